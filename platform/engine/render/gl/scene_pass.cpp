#include "platform/engine/render/gl/scene_pass.h"

#include <epoxy/gl.h>

#include "platform/engine/render/gl/scene_shaders.h"

namespace bb {

bool ScenePass::Init() {
  if (!shader_.Build(shaders::kSceneVertex, shaders::kSceneFragment)) return false;
  uModel_ = shader_.Uniform("uModel");
  uViewProj_ = shader_.Uniform("uViewProj");
  uColor_ = shader_.Uniform("uColor");
  uLit_ = shader_.Uniform("uLit");
  uSpecular_ = shader_.Uniform("uSpecular");
  uShininess_ = shader_.Uniform("uShininess");
  uLightDir_ = shader_.Uniform("uLightDir");
  uLightColor_ = shader_.Uniform("uLightColor");
  uAmbient_ = shader_.Uniform("uAmbient");
  uFog_ = shader_.Uniform("uFog");
  uFogColor_ = shader_.Uniform("uFogColor");
  uFogDensity_ = shader_.Uniform("uFogDensity");
  uCameraPos_ = shader_.Uniform("uCameraPos");
  meshes_.Upload();
  return true;
}

void ScenePass::DrawItems(const std::vector<DrawItem>& items) {
  for (const DrawItem& d : items) {
    glUniformMatrix4fv(uModel_, 1, GL_FALSE, d.model.m);
    glUniform4f(uColor_, d.color.r, d.color.g, d.color.b, d.color.a);
    glUniform1i(uLit_, d.material.lit ? 1 : 0);
    glUniform1f(uSpecular_, d.material.specular);
    glUniform1f(uShininess_, d.material.shininess);
    meshes_.Draw(d.primitive);
  }
}

void ScenePass::SetCamera(const CameraView& cam, int width, int height) {
  shader_.Use();
  float aspect = height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.0f;
  Matrix4x4 vp = cam.ProjectionMatrix(aspect) * cam.ViewMatrix();
  glUniformMatrix4fv(uViewProj_, 1, GL_FALSE, vp.m);
  glUniform3f(uCameraPos_, cam.position.x, cam.position.y, cam.position.z);
}

void ScenePass::DrawOverWidget(const FrameData& f, const GameObject* host, const CameraView& cam, int width,
                               int height) {
  std::vector<DrawItem> items;
  for (const DrawItem& d : f.overInterface)
    if (d.overWidget == host) items.push_back(d);
  if (items.empty()) return;
  glViewport(0, 0, width, height);
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT);
  SetCamera(cam, width, height);
  const Vector3 light = (cam.rotation * Vector3{0.35f, -0.6f, 1.0f}).normalized();
  glUniform3f(uLightDir_, light.x, light.y, light.z);
  glUniform3f(uLightColor_, 0.85f, 0.85f, 0.85f);
  glUniform3f(uAmbient_, 0.5f, 0.5f, 0.52f);
  glUniform1i(uFog_, 0);
  DrawItems(items);
  glDisable(GL_DEPTH_TEST);
  glBindVertexArray(0);
  glUseProgram(0);
}

void ScenePass::Draw(const FrameData& f, const CameraView& cam, int width, int height) {
  const SceneLighting& L = f.lighting;
  glViewport(0, 0, width, height);
  glClearColor(L.skyColor.r, L.skyColor.g, L.skyColor.b, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  // Our view space is left-handed, so winding flips against GL's default;
  // primitives are drawn two-sided instead of culled (scenes are small).
  glDisable(GL_CULL_FACE);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);

  SetCamera(cam, width, height);
  glUniform3f(uLightDir_, L.lightDirection.x, L.lightDirection.y, L.lightDirection.z);
  glUniform3f(uLightColor_, L.lightColor.r, L.lightColor.g, L.lightColor.b);
  glUniform3f(uAmbient_, L.ambient.r, L.ambient.g, L.ambient.b);
  glUniform1i(uFog_, L.fog ? 1 : 0);
  glUniform3f(uFogColor_, L.fogColor.r, L.fogColor.g, L.fogColor.b);
  glUniform1f(uFogDensity_, L.fogDensity);

  DrawItems(f.opaque);
  if (!f.transparent.empty()) {
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    DrawItems(f.transparent);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
  }
  glBindVertexArray(0);
  glUseProgram(0);
}

}  // namespace bb
