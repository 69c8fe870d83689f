#pragma once
// Draws a gathered frame: sky clear, lit opaque meshes, then blended ones, with fog.
#include "platform/engine/render/camera_view.h"
#include "platform/engine/render/frame_data.h"
#include "platform/engine/render/gl/mesh_cache.h"
#include "platform/engine/render/gl/shader.h"

namespace bb {

class ScenePass {
 public:
  bool Init();  // needs a current context; false with `error()` set
  void Draw(const FrameData& frame, const CameraView& camera, int width, int height);
  // The frame's meshes that belong to `host` on what is already drawn: depth cleared, no fog, a
  // fixed light from behind the viewer's shoulder so they read the same in a dark corridor.
  void DrawOverWidget(const FrameData& frame, const GameObject* host, const CameraView& camera, int width, int height);
  void Release() {
    meshes_.Release();
    shader_.Release();
  }
  const std::string& error() const { return shader_.error(); }

 private:
  void DrawItems(const std::vector<DrawItem>& items);
  void SetCamera(const CameraView& camera, int width, int height);
  ShaderProgram shader_;
  MeshCache meshes_;
  int uModel_ = -1, uViewProj_ = -1, uColor_ = -1, uLit_ = -1, uSpecular_ = -1, uShininess_ = -1;
  int uLightDir_ = -1, uLightColor_ = -1, uAmbient_ = -1, uFog_ = -1, uFogColor_ = -1, uFogDensity_ = -1;
  int uCameraPos_ = -1;
};

}  // namespace bb
