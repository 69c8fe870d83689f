/*
 * Holds the GLSL sources for three programs: the lit meshes, the depth-only casters and the sky.
 * For meshes, the vertex stage turns the instance matrix into a world position, a normal, texture
 * axes and coordinates, and the fragment stage adds up sun, ambient, point and emitted light
 * before fog. The slot constants repeat the layout numbers written inside the strings, so both
 * must change together; the model matrix fills four slots, 2 to 5, which is why colour starts at
 * 6. MOVING_SHADOWS has to be defined for both stages or neither, since vShadow links them, and
 * after the #version line, which GLSL wants first.
 */
#pragma once
// GLSL of the scene pass. Meshes come instanced: the model matrix and colour per instance.
// Fog matches FogFactor (exponential squared). The software renderer runs both sides of a branch
// under a mask, so the moving casters' shadow map is a compiled variant (MOVING_SHADOWS), not a
// uniform switch: frames without a caster near pay nothing for it. The same holds for the point
// lights (POINT_LIGHTS): the compiler unrolls their loop to its four places and runs every one
// under a mask, lights or not.

namespace bb::shaders {

// Attribute slots shared by the mesh cache and the shaders.
inline constexpr int kPositionSlot = 0, kNormalSlot = 1, kModelSlot = 2, kColorSlot = 6, kVertexColorSlot = 7,
                     kUvSlot = 8, kTangentSlot = 9;

inline constexpr const char* kSceneVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 iModel0;
layout(location = 3) in vec4 iModel1;
layout(location = 4) in vec4 iModel2;
layout(location = 5) in vec4 iModel3;
layout(location = 6) in vec4 iColor;
layout(location = 7) in vec4 aColor;  // a mesh's own paint, white on primitives
layout(location = 8) in vec2 aUv;     // metres, on curved surfaces (see mesh_data.h)
layout(location = 9) in vec4 aTangent;  // xyz: where u grows; w: handedness, 0 = box-map
uniform mat4 uViewProj;
#ifdef MOVING_SHADOWS
uniform mat4 uShadowMatrix;
out vec3 vShadow;
#endif
uniform int uWorldUv;
uniform float uTiling;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
out vec2 vUv;
out vec3 vTangent;
out vec3 vBitangent;
void main() {
  mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
  vec4 world = model * vec4(aPosition, 1.0);
  mat3 m = mat3(model);
  vec3 s2 = vec3(dot(m[0], m[0]), dot(m[1], m[1]), dot(m[2], m[2]));
  // Rotation times scale: the inverse transpose divides each axis by its squared length.
  vec3 n = normalize(mat3(m[0] / s2.x, m[1] / s2.y, m[2] / s2.z) * aNormal);
  vNormal = n;
  vWorld = world.xyz;
  vColor = iColor * aColor;
  if (aTangent.w != 0.0) {
    // Curved surfaces bring their own coordinates, fixed to the object: u runs round the mesh's
    // Y axis and stretches with its X and Z scale, v along it with its Y scale.
    vec3 sc = sqrt(s2);
    vUv = aUv * vec2(0.5 * (sc.x + sc.z), sc.y);
    vTangent = normalize(m * aTangent.xyz);
    vBitangent = normalize(m * (cross(aNormal, aTangent.xyz) * aTangent.w));
  } else {
    // Box mapping in metres: the plane across the dominant axis of the normal (flat faces, so
    // one choice per vertex holds for the whole face).
    vec3 p, an, ax, ay, az;
    if (uWorldUv != 0) {
      p = world.xyz; an = abs(n); ax = vec3(1, 0, 0); ay = vec3(0, 1, 0); az = vec3(0, 0, 1);
    } else {
      p = aPosition * sqrt(s2); an = abs(aNormal);
      ax = m[0] * inversesqrt(s2.x); ay = m[1] * inversesqrt(s2.y); az = m[2] * inversesqrt(s2.z);
    }
    if (an.x >= an.y && an.x >= an.z) { vUv = p.zy; vTangent = az; vBitangent = ay; }
    else if (an.y >= an.z) { vUv = p.xz; vTangent = ax; vBitangent = az; }
    else { vUv = p.xy; vTangent = ax; vBitangent = ay; }
  }
  vUv /= uTiling;
#ifdef MOVING_SHADOWS
  // A little along the normal, so a lit face does not shadow itself.
  vShadow = (uShadowMatrix * vec4(world.xyz + n * 0.04, 1.0)).xyz;
#endif
  gl_Position = uViewProj * world;
}
)";

// Unlit meshes return first, without fog or emission. A texel of 0.5 in r, g and b means a flat
// normal and unchanged brightness. Outside the shadow map's unit cube the surface stays lit. The
// baked shadow fades in over 25 cm: nothing 12.5 cm above its top, half at the top, full 12.5 cm
// below. Taking the min with the moving shadow keeps overlapping shadows from darkening twice. A
// point light at half its range gives (1 - 0.5)^2 = 0.25 of its colour; uPointCount must not pass
// 4, the arrays' size. uLightDir must have unit length and points away from the sun.
inline constexpr const char* kSceneFragment = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
in vec2 vUv;
in vec3 vTangent;
in vec3 vBitangent;
uniform int uLit;
uniform int uTextured;
uniform sampler2D uSurface;
uniform vec3 uBaseColor;
uniform vec3 uAccentColor;
uniform float uBump;
uniform float uSpecular;   // highlight strength: 0 for matte surfaces (no highlight computed)
uniform float uShininess;
uniform vec3 uEmissive;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uGroundAmbient;
uniform float uShadowStrength;
#ifdef MOVING_SHADOWS
in vec3 vShadow;
uniform sampler2DShadow uShadowMap;
#endif
uniform int uOcclusion;
uniform sampler2D uOcclusionMap;
uniform vec4 uOcclusionRect;    // origin x, z; 1 / extent x, z
uniform vec2 uOcclusionHeight;  // ground height, 1 / fade height
uniform int uBakedShadow;
uniform vec2 uShadowRange;      // lowest baked height, span
uniform int uPointCount;
uniform vec4 uPointPos[4];      // xyz, 1 / range
uniform vec3 uPointColor[4];
uniform int uFog;
uniform vec3 uFogColor;
uniform float uFogDensity;
uniform vec3 uCameraPos;
out vec4 fragColor;
void main() {
  vec3 albedo = vColor.rgb;
  if (uLit == 0) { fragColor = vColor; return; }
  vec3 n = normalize(vNormal);
  float highlight = 1.0;
  if (uTextured != 0) {
    // One fetch: normal x, y; brightness; accent-to-base (see texture_synth.h).
    vec4 t = texture(uSurface, vUv);
    albedo *= mix(uAccentColor, uBaseColor, t.a) * (t.b * 2.0);
    vec2 slope = t.rg * 2.0 - 1.0;
    float up = sqrt(max(1.0 - dot(slope, slope), 0.0));
    n = normalize(vTangent * (slope.x * uBump) + vBitangent * (slope.y * uBump) + n * up);
    // Joints and seams (accent) are duller.
    highlight *= t.a;
  }
  vec3 toLight = -uLightDir;
  float diffuse = max(dot(n, toLight), 0.0);
  float lit = 1.0;
#ifdef MOVING_SHADOWS
  if (diffuse > 0.0 && all(lessThan(abs(vShadow - 0.5), vec3(0.5))))
    lit = 1.0 - uShadowStrength * (1.0 - texture(uShadowMap, vShadow));
#endif
  vec3 ambient = mix(uGroundAmbient, uAmbient, n.y * 0.5 + 0.5);
  if (uOcclusion != 0) {
    vec2 grid = texture(uOcclusionMap, (vWorld.xz - uOcclusionRect.xy) * uOcclusionRect.zw).rg;
    float occ = grid.r;
    float fade = clamp(1.0 - (vWorld.y - uOcclusionHeight.x) * uOcclusionHeight.y, 0.0, 1.0);
    if (uBakedShadow != 0) {
      float below = uShadowRange.x + grid.g * uShadowRange.y - vWorld.y;  // > 0: under the shadow's top
      lit = min(lit, 1.0 - uShadowStrength * clamp(below * 4.0 + 0.5, 0.0, 1.0));
    }
    ambient *= 1.0 - occ * fade;
    lit *= 1.0 - 0.5 * occ * fade;
  }
  if (uSpecular > 0.0 && diffuse > 0.0) {
    vec3 toEye = normalize(uCameraPos - vWorld);
    highlight *= pow(max(dot(n, normalize(toLight + toEye)), 0.0), uShininess) * uSpecular;
  } else {
    highlight = 0.0;
  }
  vec3 colour = albedo * (ambient + uLightColor * diffuse * lit) + uLightColor * highlight * lit;
#ifdef POINT_LIGHTS
  for (int i = 0; i < uPointCount; ++i) {
    vec3 d = uPointPos[i].xyz - vWorld;
    float dd = dot(d, d), inv = inversesqrt(max(dd, 1e-8));  // one root gives the length and the direction
    float fall = max(1.0 - dd * inv * uPointPos[i].w, 0.0);
    colour += albedo * uPointColor[i] * (fall * fall * max(dot(n, d) * inv, 0.0));
  }
#endif
  colour += uEmissive;
  if (uFog != 0) {
    vec3 e = uCameraPos - vWorld;  // exp(-(distance * density)^2) without the root
    colour = mix(uFogColor, colour, exp(-dot(e, e) * (uFogDensity * uFogDensity)));
  }
  fragColor = vec4(colour, vColor.a);
}
)";

// The shadow map: depth only, from the sun.
inline constexpr const char* kShadowVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec4 iModel0;
layout(location = 3) in vec4 iModel1;
layout(location = 4) in vec4 iModel2;
layout(location = 5) in vec4 iModel3;
uniform mat4 uViewProj;
void main() { gl_Position = uViewProj * (mat4(iModel0, iModel1, iModel2, iModel3) * vec4(aPosition, 1.0)); }
)";

// Depth is written by the rasteriser without any help from here, so main stays empty; the source
// exists because ShaderProgram::Build compiles a fragment stage for each program.
inline constexpr const char* kShadowFragment = R"(#version 330 core
void main() {}
)";

// The sky behind everything: a triangle over the screen at the far plane, coloured by the height
// of the view direction (ground below the horizon, horizon, zenith) with a glow round the sun.
inline constexpr const char* kSkyVertex = R"(#version 330 core
uniform mat4 uInverseViewProj;
out vec3 vDirection;
void main() {
  vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
  vec4 farPoint = uInverseViewProj * vec4(p, 1.0, 1.0);
  vec4 nearPoint = uInverseViewProj * vec4(p, -1.0, 1.0);
  vDirection = farPoint.xyz / farPoint.w - nearPoint.xyz / nearPoint.w;
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

// Both branches give uHorizon at d.y = 0, so no seam shows there. Above it the square root makes
// the blend quick near the horizon: at d.y = 0.25 it is already halfway to the zenith. Below, the
// ground colour is complete at d.y = -1/6, about 10 degrees down. The sun is a tight disc, at half
// strength some 1.7 degrees from its centre, inside a faint halo that halves at about 14 degrees.
// uSunDir must have unit length, or these powers would swell or vanish.
inline constexpr const char* kSkyFragment = R"(#version 330 core
in vec3 vDirection;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uGround;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
out vec4 fragColor;
void main() {
  vec3 d = normalize(vDirection);
  vec3 c = d.y >= 0.0 ? mix(uHorizon, uZenith, sqrt(d.y)) : mix(uHorizon, uGround, min(1.0, -d.y * 6.0));
  float sun = max(dot(d, -uSunDir), 0.0);
  c += uSunColor * (pow(sun, 1500.0) * 1.5 + pow(sun, 24.0) * 0.1);
  fragColor = vec4(c, 1.0);
}
)";

}  // namespace bb::shaders
