/*
 * Draws a gathered frame with OpenGL: a depth map of the moving casters seen from the sun, then
 * the opaque items, the sky and the blended items, and on request a widget's 3-D pictures. Each
 * item list goes through the same steps: it is copied into `scratch_`, ordered or culled, packed
 * by Prepare into one instance buffer and a list of batches, and drawn by DrawBatches. UseScene
 * picks the shader variant and points `u_` at its uniforms, so it has to succeed before any method
 * that sets camera, light or material. Init must come first and Release last, both with the
 * context current.
 */
#include "platform/engine/render/gl/scene_pass.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>

#include "platform/engine/render/gl/scene_shaders.h"
#include "platform/engine/render/render_settings.h"

namespace bb {
namespace {

// Texture units: 0 surface, 2 shadow map, 3 occlusion.
constexpr int kSurfaceUnit = 0, kShadowUnit = 2, kOcclusionUnit = 3;

// Decides whether two items may share a batch. BindMaterial sees only the first item's material,
// so any field not compared here has to be equal whenever the ids are.
bool SameMaterial(const MaterialParams& a, const MaterialParams& b) {
  return a.id == b.id && a.lit == b.lit && a.specular == b.specular && a.shininess == b.shininess;
}

// True when the model matrix turns shapes inside out, read from the sign of its 3x3 determinant.
// Scale (-1, 1, 1) gives -1 and counts as mirrored; (-1, -1, 1) gives 1 and does not, as two flips
// cancel out.
bool Mirrored(const Matrix4x4& m) {
  const float* a = m.m;
  float det =
      a[0] * (a[5] * a[10] - a[9] * a[6]) - a[4] * (a[1] * a[10] - a[9] * a[2]) + a[8] * (a[1] * a[6] - a[5] * a[2]);
  return det < 0;
}

// The sun's view: an orthographic box `radius` wide either side of `centre`, deep enough for
// tall walls behind it, looking along `dir`.
Matrix4x4 SunViewProj(Vector3 dir, Vector3 centre, float radius) {
  Vector3 f = dir.normalized();
  // Up crossed with a nearly vertical direction is close to zero and cannot be normalised, so a
  // steep sun uses the z axis instead.
  Vector3 r = Vector3::Cross(std::fabs(f.y) > 0.99f ? Vector3{0, 0, 1} : Vector3::up(), f).normalized();
  Vector3 u = Vector3::Cross(f, r);
  const float depth = 80.0f;
  // Texel-sized steps, so the shadows' edges stay put while the camera moves.
  const float texel = 2 * radius / static_cast<float>(ScenePass::kShadowMapSize);
  // With texels of 0.5, a centre at 3.7 snaps to 3.5 and stays there until it reaches 4.0. The
  // distance along the sun is left unsnapped, as it shifts depths and not edges.
  float cr = std::floor(Vector3::Dot(r, centre) / texel) * texel;
  float cu = std::floor(Vector3::Dot(u, centre) / texel) * texel;
  float cf = Vector3::Dot(f, centre);
  Matrix4x4 m;
  const Vector3 rows[3] = {r / radius, u / radius, f / depth};
  const float offsets[3] = {-cr / radius, -cu / radius, -cf / depth};
  // Each row measures the distance from the centre along one axis and divides it by the half-size,
  // so the box's faces land on -1 and 1; a point 40 further along the sun gets depth 40 / 80 =
  // 0.5. The last row is left as constructed and has to be 0, 0, 0, 1.
  for (int i = 0; i < 3; ++i) {
    m.at(i, 0) = rows[i].x;
    m.at(i, 1) = rows[i].y;
    m.at(i, 2) = rows[i].z;
    m.at(i, 3) = offsets[i];
  }
  return m;
}

}  // namespace

// Builds the plain scene variant, the shadow and the sky programs, then the buffers. A program
// that fails to build returns false with `error_` set, and what was made so far waits for Release.
// The other scene variants are built when first asked for.
bool ScenePass::Init() {
  if (!UseScene(0)) return false;
  glUseProgram(0);
  if (!shadowShader_.Build(shaders::kShadowVertex, shaders::kShadowFragment)) {
    error_ = "shadow: " + shadowShader_.error();
    return false;
  }
  if (!skyShader_.Build(shaders::kSkyVertex, shaders::kSkyFragment)) {
    error_ = "sky: " + skyShader_.error();
    return false;
  }
  shadowViewProj_ = shadowShader_.Uniform("uViewProj");
  skyInverse_ = skyShader_.Uniform("uInverseViewProj");
  skyZenith_ = skyShader_.Uniform("uZenith");
  skyHorizon_ = skyShader_.Uniform("uHorizon");
  skyGround_ = skyShader_.Uniform("uGround");
  skySunDir_ = skyShader_.Uniform("uSunDir");
  skySunColor_ = skyShader_.Uniform("uSunColor");

  meshes_.Upload();
  glGenBuffers(1, &instanceBuffer_);
  // Stays empty, as the sky has no vertex buffer, but a core profile refuses to draw without a
  // vertex array bound.
  glGenVertexArrays(1, &skyVao_);

  glGenTextures(1, &shadowMap_);
  glBindTexture(GL_TEXTURE_2D, shadowMap_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kShadowMapSize, kShadowMapSize, 0, GL_DEPTH_COMPONENT,
               GL_UNSIGNED_INT, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);  // with the compare: 2x2 filtered edges
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glGenFramebuffers(1, &shadowFbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowMap_, 0);
  // There is no colour attachment, and in GL 3.3 a framebuffer whose draw or read buffer names a
  // missing one is incomplete. The setting belongs to this framebuffer, so once is enough.
  glDrawBuffer(GL_NONE);
  glReadBuffer(GL_NONE);
  const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glBindTexture(GL_TEXTURE_2D, 0);
  if (!complete) {
    // Shadows off rather than no window.
    glDeleteFramebuffers(1, &shadowFbo_);
    // Zero is what Draw tests before it tries a shadow map. The texture stays until Release.
    shadowFbo_ = 0;
  }
  return true;
}

// Makes the variant for these feature bits current, building it on first use. On success the
// program is bound and `u_` and `scene_current_` match it; on failure those two keep the previous
// variant. A variant that failed keeps its error text, so later calls return false at once without
// compiling again each frame.
bool ScenePass::UseScene(unsigned features) {
  const unsigned v = features % kSceneVariants;
  ShaderProgram& s = scene_[v];
  if (s.id() == 0) {
    if (!s.error().empty()) return false;  // tried once already
    // The defines go after the version line, which must come first.
    auto source = [&](const char* text) {
      std::string t = text;
      std::string defines;
      if (v & kMovingShadows) defines += "#define MOVING_SHADOWS\n";
      if (v & kPointLights) defines += "#define POINT_LIGHTS\n";
      t.insert(t.find('\n') + 1, defines);
      return t;
    };
    if (!s.Build(source(shaders::kSceneVertex).c_str(), source(shaders::kSceneFragment).c_str())) {
      error_ = s.error();
      return false;
    }
    // Designated, so a field and its uniform cannot drift apart.
    sceneUniforms_[v] = {
        .viewProj = s.Uniform("uViewProj"),
        .shadowMatrix = s.Uniform("uShadowMatrix"),
        .textured = s.Uniform("uTextured"),
        .worldUv = s.Uniform("uWorldUv"),
        .tiling = s.Uniform("uTiling"),
        .lit = s.Uniform("uLit"),
        .surface = s.Uniform("uSurface"),
        .baseColor = s.Uniform("uBaseColor"),
        .bump = s.Uniform("uBump"),
        .specular = s.Uniform("uSpecular"),
        .shininess = s.Uniform("uShininess"),
        .emissive = s.Uniform("uEmissive"),
        .lightDir = s.Uniform("uLightDir"),
        .lightColor = s.Uniform("uLightColor"),
        .ambient = s.Uniform("uAmbient"),
        .groundAmbient = s.Uniform("uGroundAmbient"),
        .shadowStrength = s.Uniform("uShadowStrength"),
        .shadowMap = s.Uniform("uShadowMap"),
        .occlusion = s.Uniform("uOcclusion"),
        .occlusionMap = s.Uniform("uOcclusionMap"),
        .occlusionRect = s.Uniform("uOcclusionRect"),
        .occlusionHeight = s.Uniform("uOcclusionHeight"),
        .pointCount = s.Uniform("uPointCount"),
        .pointPos = s.Uniform("uPointPos"),
        .pointColor = s.Uniform("uPointColor"),
        .fog = s.Uniform("uFog"),
        .fogColor = s.Uniform("uFogColor"),
        .fogDensity = s.Uniform("uFogDensity"),
        .cameraPos = s.Uniform("uCameraPos"),
        .accentColor = s.Uniform("uAccentColor"),
        .bakedShadow = s.Uniform("uBakedShadow"),
        .shadowRange = s.Uniform("uShadowRange"),
    };
    // Uniforms can only be set on the program in use. The texture units are stored in the program,
    // so they are set once here and not on every draw.
    s.Use();
    glUniform1i(sceneUniforms_[v].surface, kSurfaceUnit);
    glUniform1i(sceneUniforms_[v].shadowMap, kShadowUnit);
    glUniform1i(sceneUniforms_[v].occlusionMap, kOcclusionUnit);
  }
  s.Use();
  // Locations can differ from one variant to the next, so the copy has to change together with the
  // program.
  u_ = sceneUniforms_[v];
  scene_current_ = static_cast<int>(v);
  return true;
}

// Deletes the GL objects and zeroes their names, so a second call deletes nothing twice and Init
// can run again. Forgetting the occlusion source makes the next BindOcclusion upload the grid
// anew.
void ScenePass::Release() {
  surfaces_.Release();
  meshes_.Release();
  if (instanceBuffer_) glDeleteBuffers(1, &instanceBuffer_);
  if (skyVao_) glDeleteVertexArrays(1, &skyVao_);
  if (shadowFbo_) glDeleteFramebuffers(1, &shadowFbo_);
  if (shadowMap_) glDeleteTextures(1, &shadowMap_);
  if (occlusionMap_) glDeleteTextures(1, &occlusionMap_);
  instanceBuffer_ = skyVao_ = shadowFbo_ = shadowMap_ = occlusionMap_ = 0;
  occlusionSource_ = nullptr;
  for (ShaderProgram& p : scene_) p.Release();
  for (Uniforms& u : sceneUniforms_) u = {};
  u_ = {};
  shadowShader_.Release();
  skyShader_.Release();
}

// Packs the items into the instance buffer in their order and joins neighbours that can be drawn
// in one call. Only neighbours merge: meshes A A B A give three batches, starting at 0, 2 and 3
// with counts 2, 1 and 1, so callers sort first where order is free. Batches point into `items`,
// which must stay unchanged until DrawBatches is done.
void ScenePass::Prepare(const std::vector<DrawItem>& items, bool byMaterial) {
  instances_.resize(items.size());
  batches_.clear();
  for (size_t i = 0; i < items.size(); ++i) {
    const DrawItem& d = items[i];
    InstanceData& in = instances_[i];
    std::copy(std::begin(d.model.m), std::end(d.model.m), in.model);
    in.color[0] = d.color.r;
    in.color[1] = d.color.g;
    in.color[2] = d.color.b;
    in.color[3] = d.color.a;
    const bool mirrored = Mirrored(d.model);
    if (!batches_.empty()) {
      Batch& b = batches_.back();
      if (b.item->primitive == d.primitive && b.item->mesh == d.mesh && b.mirrored == mirrored &&
          (!byMaterial || SameMaterial(b.item->material, d.material))) {
        ++b.count;
        continue;
      }
    }
    batches_.push_back({&d, i, 1, mirrored});
  }
  // The buffer gets new storage each time, so draws already queued from the previous list, such as
  // the shadow pass, keep the data they were issued with.
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances_.size() * sizeof(InstanceData)), instances_.data(),
               GL_STREAM_DRAW);
}

// Sets the surface uniforms of the current scene variant, so UseScene comes first.
void ScenePass::BindMaterial(const MaterialParams& m) {
  glUniform1i(u_.lit, m.lit ? 1 : 0);
  // Matte surfaces (rough 0.7 and up) get no highlight at all, which spares its cost per pixel.
  const float gloss = std::max(0.0f, 0.7f - m.roughness) / 0.7f;
  // An explicit specular value wins; otherwise both numbers come from roughness. Roughness 0.35
  // gives gloss 0.5, so strength 0.25 * 0.6 = 0.15 and shininess 8 + 28 = 36.
  glUniform1f(u_.specular, m.specular > 0 ? m.specular : gloss * gloss * 0.6f);
  glUniform1f(u_.shininess, m.specular > 0 ? m.shininess : 8.0f + 56.0f * gloss);
  glUniform3f(u_.emissive, m.emissive.r, m.emissive.g, m.emissive.b);
  const unsigned tex = surfaces_.Get(m);
  glUniform1i(u_.textured, tex ? 1 : 0);
  // The remaining uniforms and the bound texture are left over from an earlier material, which is
  // why `uTextured` is written before this return.
  if (!tex) return;
  glUniform1i(u_.worldUv, m.worldSpace ? 1 : 0);
  // A tiling of zero, or next to it, would stretch one texel over the whole surface, so it counts
  // as 1.
  glUniform1f(u_.tiling, m.tiling > 0.01f ? m.tiling : 1.0f);
  glUniform1f(u_.bump, m.bump);
  glUniform3f(u_.baseColor, m.baseColor.r, m.baseColor.g, m.baseColor.b);
  glUniform3f(u_.accentColor, m.accentColor.r, m.accentColor.g, m.accentColor.b);
  glActiveTexture(GL_TEXTURE0 + kSurfaceUnit);
  glBindTexture(GL_TEXTURE_2D, tex);
}

// Draws what the last Prepare packed and adds it to `counts`. Without `materials` no surface
// uniform is touched, as the shadow program has none of them. A positive `flushEvery` hands work
// to the driver in portions: at 1000, two batches of 600 triangles flush after the second and the
// tally restarts at zero.
void ScenePass::DrawBatches(bool materials, PassCounts& counts, long flushEvery) {
  long sinceFlush = 0;
  for (const Batch& b : batches_) {
    if (materials) {
      BindMaterial(b.item->material);
      ++counts.materialBinds;
    }
    // A mirrored model reverses the winding of its triangles; without the switch, culling would
    // remove its outside and show its inside.
    glFrontFace(b.mirrored ? GL_CW : GL_CCW);
    const int triangles = meshes_.DrawInstanced(b.item->primitive, b.item->mesh, instanceBuffer_, b.first, b.count);
    if (triangles == 0) continue;
    ++counts.draws;
    counts.instances += b.count;
    counts.triangles += static_cast<long>(triangles) * b.count;
    sinceFlush += static_cast<long>(triangles) * b.count;
    if (flushEvery > 0 && sinceFlush >= flushEvery) {
      glFlush();
      sinceFlush = 0;
    }
  }
  // Back to GL's default, so a mirrored last batch does not affect later drawing.
  glFrontFace(GL_CCW);
}

void ScenePass::SetCamera(const CameraView& cam, int width, int height) {
  scene_[scene_current_].Use();
  // A height of zero would divide by zero, so the view is then treated as square.
  float aspect = height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.0f;
  Matrix4x4 vp = cam.ProjectionMatrix(aspect) * cam.ViewMatrix();
  glUniformMatrix4fv(u_.viewProj, 1, GL_FALSE, vp.m);
  glUniform3f(u_.cameraPos, cam.position.x, cam.position.y, cam.position.z);
}

// Sends sun, ambient, fog and point lights to the current variant. Lights beyond `kMaxPointLights`
// are dropped in list order, not by distance or brightness.
void ScenePass::SetLighting(const SceneLighting& L, const std::vector<PointLightData>& points) {
  glUniform3f(u_.lightDir, L.lightDirection.x, L.lightDirection.y, L.lightDirection.z);
  glUniform3f(u_.lightColor, L.lightColor.r, L.lightColor.g, L.lightColor.b);
  glUniform3f(u_.ambient, L.ambient.r, L.ambient.g, L.ambient.b);
  glUniform3f(u_.groundAmbient, L.groundAmbient.r, L.groundAmbient.g, L.groundAmbient.b);
  glUniform1i(u_.fog, L.fog ? 1 : 0);
  glUniform3f(u_.fogColor, L.fogColor.r, L.fogColor.g, L.fogColor.b);
  glUniform1f(u_.fogDensity, L.fogDensity);
  float pos[kMaxPointLights * 4] = {}, col[kMaxPointLights * 3] = {};
  const int n = static_cast<int>(std::min(points.size(), static_cast<size_t>(kMaxPointLights)));
  for (int i = 0; i < n; ++i) {
    const PointLightData& p = points[static_cast<size_t>(i)];
    pos[i * 4 + 0] = p.position.x;
    pos[i * 4 + 1] = p.position.y;
    pos[i * 4 + 2] = p.position.z;
    // The fourth component is the inverse of the range, 0.25 for a range of 4, so ranges must be
    // above zero.
    pos[i * 4 + 3] = 1.0f / p.range;
    col[i * 3 + 0] = p.color.r;
    col[i * 3 + 1] = p.color.g;
    col[i * 3 + 2] = p.color.b;
  }
  // Written even when it is zero, since the program still holds the count and arrays of the last
  // call.
  glUniform1i(u_.pointCount, n);
  if (n > 0) {
    glUniform4fv(u_.pointPos, n, pos);
    glUniform3fv(u_.pointColor, n, col);
  }
}

// Binds the baked occlusion grid, or switches it off when there is none. The texture is uploaded
// again only when the grid's address or its `version` changes, so whoever edits the values in
// place has to change the version too.
void ScenePass::BindOcclusion(const SceneLighting& L) {
  const OcclusionGrid* g = L.occlusion;
  glUniform1i(u_.occlusion, g ? 1 : 0);
  glUniform1i(u_.bakedShadow, g && L.shadows && g->hasShadows() ? 1 : 0);
  if (!g) return;
  glActiveTexture(GL_TEXTURE0 + kOcclusionUnit);
  if (!occlusionMap_) glGenTextures(1, &occlusionMap_);
  glBindTexture(GL_TEXTURE_2D, occlusionMap_);
  if (occlusionSource_ != g || occlusionVersion_ != g->version) {
    // Occlusion in red, the baked shadow's height in green: one read gives both.
    std::vector<uint8_t> texels(g->values.size() * 2);
    for (size_t i = 0; i < g->values.size(); ++i) {
      texels[i * 2] = g->values[i];
      texels[i * 2 + 1] = g->hasShadows() ? g->shadowHeights[i] : 0;
    }
    // Rows are tightly packed at two bytes a texel: a width of 5 makes 10 bytes, while GL's
    // default alignment of 4 would step 12 and skew the picture.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RG8, g->width, g->height, 0, GL_RG, GL_UNSIGNED_BYTE, texels.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    occlusionSource_ = g;
    occlusionVersion_ = g->version;
  }
  // The grid's extent in world units; its inverse turns a distance from the origin into 0 to 1
  // across the texture. 40 texels of 0.5 span 20, so the factor is 0.05.
  const float ex = g->texel * static_cast<float>(g->width), ez = g->texel * static_cast<float>(g->height);
  glUniform4f(u_.occlusionRect, g->origin.x, g->origin.z, 1.0f / ex, 1.0f / ez);
  glUniform2f(u_.occlusionHeight, g->baseHeight, 1.0f / std::max(0.01f, g->fadeHeight));
  glUniform2f(u_.shadowRange, g->shadowLow, g->shadowHigh - g->shadowLow);
}

// Draws the moving casters' depth as the sun sees it and returns the matrix from world to
// shadow-map coordinates, or nothing when no caster qualifies. It leaves the viewport at the map's
// size and culling off, so Draw sets both afterwards.
std::optional<Matrix4x4> ScenePass::DrawShadowMap(const FrameData& f, const CameraView& cam, const ViewFrustum& view) {
  // What casts here (the static world's shadow is baked): lit casters near the eye whose shadow can
  // fall into the view. Seen along the sun a shadow lies where its caster does, so a box round the
  // casters' own bounds is the map.
  const Vector3 dir = f.lighting.lightDirection.normalized();
  // The same axes as SunViewProj builds; if the two differed, the box measured here would not fit
  // the casters in the map.
  const Vector3 r = Vector3::Cross(std::fabs(dir.y) > 0.99f ? Vector3{0, 0, 1} : Vector3::up(), dir).normalized();
  const Vector3 u = Vector3::Cross(dir, r);
  // Starts inside out, so the first caster sets all four bounds.
  float lo[2] = {1e9f, 1e9f}, hi[2] = {-1e9f, -1e9f};
  scratch_.clear();
  for (const DrawItem& d : f.opaque) {
    if (!d.material.lit || !d.castShadows) continue;  // flashes, markers and baked pieces cast nothing here
    Vector3 c;
    float rad = 0;
    BoundingSphere(d, c, rad);
    if ((c - cam.position).sqrMagnitude() > kShadowReach * kShadowReach) continue;
    if (!ShadowMayReachView(view, dir, c, rad, kShadowDrop)) continue;
    const float pr = Vector3::Dot(r, c), pu = Vector3::Dot(u, c);
    lo[0] = std::min(lo[0], pr - rad);
    hi[0] = std::max(hi[0], pr + rad);
    lo[1] = std::min(lo[1], pu - rad);
    hi[1] = std::max(hi[1], pu + rad);
    scratch_.push_back(d);
    if (d.shadowMesh) scratch_.back().mesh = d.shadowMesh;  // a coarse stand-in casts the same shadow
  }
  if (scratch_.empty()) return {};  // nothing to cast: no map drawn, none read
  // Whole metres, so the texel size holds still while things move.
  const float radius = std::ceil(std::max({hi[0] - lo[0], hi[1] - lo[1], 2.0f}) * 0.5f + 0.5f);
  // Across the sun the box is centred on the casters, along it on the camera, so depth covers 80
  // units either side of the eye.
  const Vector3 centre =
      r * ((lo[0] + hi[0]) * 0.5f) + u * ((lo[1] + hi[1]) * 0.5f) + dir * Vector3::Dot(dir, cam.position);
  const Matrix4x4 vp = SunViewProj(dir, centre, radius);
  // Depth only: the order within one mesh changes nothing drawn (and an unstable sort needs no buffer).
  std::sort(scratch_.begin(), scratch_.end(), [](const DrawItem& a, const DrawItem& b) {
    if (a.primitive != b.primitive) return a.primitive < b.primitive;
    return std::less<const Mesh*>()(a.mesh, b.mesh);
  });
  glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
  glViewport(0, 0, kShadowMapSize, kShadowMapSize);
  // Clearing depth obeys the depth mask, so writing has to be on before the clear.
  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT);
  glDisable(GL_CULL_FACE);  // thin and open shapes cast from both sides
  glEnable(GL_POLYGON_OFFSET_FILL);
  // Pushes the stored depths slightly away from the sun, so lit surfaces do not shade themselves
  // in stripes.
  glPolygonOffset(1.5f, 3.0f);
  shadowShader_.Use();
  glUniformMatrix4fv(shadowViewProj_, 1, GL_FALSE, vp.m);
  Prepare(scratch_, false);
  DrawBatches(false, counts_.shadow);
  glFlush();  // rasterised while the view's draws are set up
  glDisable(GL_POLYGON_OFFSET_FILL);
  glBindFramebuffer(GL_FRAMEBUFFER, target_);
  // Clip space to texture space.
  Matrix4x4 bias;
  // Halves and shifts, so clip coordinates -1, 0 and 1 become 0, 0.5 and 1. Being on the left of
  // the product, it applies after the projection.
  bias.at(0, 0) = bias.at(1, 1) = bias.at(2, 2) = 0.5f;
  bias.at(0, 3) = bias.at(1, 3) = bias.at(2, 3) = 0.5f;
  return bias * vp;
}

// Fills what the opaque items left open, with a single triangle and no vertex data. The inverse
// matrix leads from the screen back to directions in the world. It leaves the sky program in use
// and culling off.
void ScenePass::DrawSky(const SceneLighting& L, const CameraView& cam, int width, int height) {
  float aspect = height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.0f;
  Matrix4x4 inv = (cam.ProjectionMatrix(aspect) * cam.ViewMatrix()).Inverse();
  skyShader_.Use();
  glUniformMatrix4fv(skyInverse_, 1, GL_FALSE, inv.m);
  glUniform3f(skyZenith_, L.skyColor.r, L.skyColor.g, L.skyColor.b);
  glUniform3f(skyHorizon_, L.horizonColor.r, L.horizonColor.g, L.horizonColor.b);
  glUniform3f(skyGround_, L.groundColor.r, L.groundColor.g, L.groundColor.b);
  glUniform3f(skySunDir_, L.lightDirection.x, L.lightDirection.y, L.lightDirection.z);
  glUniform3f(skySunColor_, L.lightColor.r, L.lightColor.g, L.lightColor.b);
  // The cleared depth is 1, and GL_LESS would reject a sky lying exactly at the far plane. Depth
  // writing is off, so the sky leaves the depth buffer as it was.
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glBindVertexArray(skyVao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glDepthMask(GL_TRUE);
  glDepthFunc(GL_LESS);
}

// Draws the items tied to one widget into whatever framebuffer is bound. It runs in the middle of
// the interface's drawing, so it sets each state it needs instead of relying on what Draw left
// behind.
void ScenePass::DrawOverWidget(const FrameData& f, const GameObject* host, const CameraView& cam, int width,
                               int height) {
  scratch_.clear();
  for (const DrawItem& d : f.overInterface)
    if (d.overWidget == host) scratch_.push_back(d);
  if (scratch_.empty()) return;
  glViewport(0, 0, width, height);
  // A clear is cut to the scissor box, so one left by the interface would keep old depth outside
  // it.
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT);
  if (!UseScene(0)) return;
  SetCamera(cam, width, height);
  SceneLighting studio;
  // Turned with the camera, so the pictures are lit from the same side whichever way the view
  // faces.
  studio.lightDirection = (cam.rotation * Vector3{0.35f, -0.6f, 1.0f}).normalized();
  studio.lightColor = {0.85f, 0.85f, 0.85f, 1};
  studio.ambient = {0.55f, 0.55f, 0.57f, 1};
  studio.groundAmbient = {0.4f, 0.4f, 0.42f, 1};
  studio.fog = false;
  SetLighting(studio, {});
  // Draw may have used this same variant and left the grid switched on in it; the pictures do not
  // stand in the world the grid describes.
  glUniform1i(u_.occlusion, 0);
  glUniform1i(u_.bakedShadow, 0);
  SortOpaque(scratch_, cam);
  Prepare(scratch_, true);
  DrawBatches(true, counts_.pictures);
  glDisable(GL_CULL_FACE);
  glDisable(GL_DEPTH_TEST);
  glBindVertexArray(0);
  glUseProgram(0);
}

// Draws the 3-D view. Apart from the shadow pass, which binds `framebuffer` again when it is done,
// nothing here binds it, so the caller has it bound already. If no scene variant can be used it
// returns before clearing the view.
void ScenePass::Draw(const FrameData& f, const CameraView& cam, int width, int height, unsigned framebuffer) {
  const SceneLighting& L = f.lighting;
  target_ = framebuffer;
  counts_ = {};
  meshes_.DropReleased();
  const float aspect = height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.0f;
  glDisable(GL_BLEND);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  const ViewFrustum view(cam, aspect);
  std::optional<Matrix4x4> shadowMap;
  // Comes before the view's own setup because it changes the framebuffer, viewport, program and
  // `scratch_`.
  if (L.shadows && shadowFbo_ != 0) shadowMap = DrawShadowMap(f, cam, view);
  // A light whose reach is out of view lights nothing seen.
  lightsInView_.clear();
  for (const PointLightData& p : f.pointLights)
    if (view.Touches(p.position, p.range)) lightsInView_.push_back(p);
  const unsigned lights = lightsInView_.empty() ? 0 : kPointLights;
  // Without a caster near, the program without the map (a failed build of the other drops the map).
  const bool shadows = shadowMap.has_value() && UseScene(kMovingShadows | lights);
  if (!shadows && !UseScene(lights)) return;
  const Matrix4x4 shadowMatrix = shadows ? *shadowMap : Matrix4x4{};

  // Needed each time, as the shadow pass leaves the viewport at the map's size.
  glViewport(0, 0, width, height);
  glClearColor(L.horizonColor.r, L.horizonColor.g, L.horizonColor.b, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glDepthMask(GL_TRUE);

  SetCamera(cam, width, height);
  SetLighting(L, lightsInView_);
  glUniform1f(u_.shadowStrength, L.shadowStrength);
  glUniformMatrix4fv(u_.shadowMatrix, 1, GL_FALSE, shadowMatrix.m);
  glActiveTexture(GL_TEXTURE0 + kShadowUnit);
  glBindTexture(GL_TEXTURE_2D, shadows ? shadowMap_ : 0);
  BindOcclusion(L);

  // Culling and sorting change the list, so they work on a copy; the member keeps its memory from
  // frame to frame.
  scratch_ = f.opaque;
  CullToView(scratch_, cam, aspect);
  SortOpaque(scratch_, cam);
  Prepare(scratch_, true);
  DrawBatches(true, counts_.opaque, kFlushTriangles);
  // After the opaque items, so pixels they already cover fail the depth test and are not shaded as
  // sky.
  DrawSky(L, cam, width, height);

  if (!f.transparent.empty()) {
    // The sky program is still in use. The scene program kept its camera, light and occlusion
    // uniforms, so only the materials are set again.
    scene_[scene_current_].Use();
    scratch_ = f.transparent;
    CullToView(scratch_, cam, aspect);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Blended items are tested against the opaque depth but write none, so one does not hide
    // another drawn after it. They keep the order of the list, as each blends over what is already
    // there.
    glDepthMask(GL_FALSE);
    Prepare(scratch_, true);
    DrawBatches(true, counts_.blended);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
  }
  glDisable(GL_CULL_FACE);
  // Leaves no texture bound, so the shadow map is not still attached to a unit when the next frame
  // draws into it.
  for (int unit : {kSurfaceUnit, kShadowUnit, kOcclusionUnit}) {
    glActiveTexture(GL_TEXTURE0 + unit);
    glBindTexture(GL_TEXTURE_2D, 0);
  }
  // Later code that binds a texture without choosing a unit then gets unit 0, GL's default.
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(0);
  glUseProgram(0);
}

}  // namespace bb
