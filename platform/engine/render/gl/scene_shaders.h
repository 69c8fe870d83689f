#pragma once
// GLSL of the scene pass. Fog matches FogFactor (exponential squared).

namespace bb::shaders {

inline constexpr const char* kSceneVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uModel;
uniform mat4 uViewProj;
out vec3 vWorld;
out vec3 vNormal;
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  vNormal = transpose(inverse(mat3(uModel))) * aNormal;
  gl_Position = uViewProj * world;
}
)";

inline constexpr const char* kSceneFragment = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
uniform vec4 uColor;
uniform int uLit;
uniform float uSpecular;
uniform float uShininess;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform int uFog;
uniform vec3 uFogColor;
uniform float uFogDensity;
uniform vec3 uCameraPos;
out vec4 fragColor;
void main() {
  vec3 colour = uColor.rgb;
  if (uLit != 0) {
    vec3 n = normalize(vNormal);
    vec3 toLight = -normalize(uLightDir);
    float diffuse = max(dot(n, toLight), 0.0);
    vec3 toEye = normalize(uCameraPos - vWorld);
    float shine = uSpecular > 0.0 ? pow(max(dot(n, normalize(toLight + toEye)), 0.0), uShininess) * uSpecular : 0.0;
    colour = colour * (uAmbient + uLightColor * diffuse) + uLightColor * shine;
    if (uFog != 0) {
      float d = length(uCameraPos - vWorld) * uFogDensity;
      colour = mix(uFogColor, colour, clamp(exp(-d * d), 0.0, 1.0));
    }
  }
  fragColor = vec4(colour, uColor.a);
}
)";

}  // namespace bb::shaders
