#pragma once
// Draws a gathered frame: the sun's shadow map of what casts (the scene bakes the rest), lit opaque meshes (culled to
// the view, sorted by material and near to far, instanced), the sky gradient behind them, then blended ones, with fog.
#include <optional>
#include <vector>

#include "platform/engine/render/camera_view.h"
#include "platform/engine/render/frame_data.h"
#include "platform/engine/render/gl/mesh_cache.h"
#include "platform/engine/render/gl/shader.h"
#include "platform/engine/render/gl/surface_textures.h"

namespace bb {

class ScenePass {
 public:
  // What one pass of the last frame sent to the driver.
  struct PassCounts {
    int draws = 0;
    int instances = 0;
    int materialBinds = 0;  // draws that set a material's uniforms and texture
    long triangles = 0;
  };
  struct FrameCounts {
    PassCounts shadow, opaque, blended, pictures;  // pictures: meshes drawn over widgets
  };

  bool Init();  // needs a current context; false with `error()` set
  // Into `framebuffer` (0: the window), `width` x `height` pixels.
  void Draw(const FrameData& frame, const CameraView& camera, int width, int height, unsigned framebuffer = 0);
  // The frame's meshes that belong to `host` on what is already drawn: depth cleared, no fog, a
  // fixed light from behind the viewer's shoulder so they read the same in a dark corridor.
  void DrawOverWidget(const FrameData& frame, const GameObject* host, const CameraView& camera, int width, int height);
  void Release();
  const std::string& error() const { return error_; }
  const FrameCounts& counts() const { return counts_; }
  // A frame that draws no view: it sends nothing, and the copies of meshes gone since are freed as
  // a drawn frame frees them.
  void SkipFrame() {
    counts_ = {};
    meshes_.DropReleased();
  }

  static constexpr int kShadowMapSize = 512;
  static constexpr float kShadowReach = 25.0f;  // metres from the eye within which things cast into the map
  // How far below a caster its shadow is looked for: a caster out of view whose shadow could land in
  // it from this high still casts (a skeleton on a bridge over the gorge's floor).
  static constexpr float kShadowDrop = 6.0f;

 private:
  struct Batch {
    const DrawItem* item;  // the first; the rest share its mesh and material
    size_t first;
    int count;
    bool mirrored;  // negative scale: the winding turns round
  };
  // Fills the instance buffer with `items` and groups them into draws; `byMaterial` false groups
  // by mesh only (the shadow map).
  void Prepare(const std::vector<DrawItem>& items, bool byMaterial);
  // `flushEvery` > 0: the driver is handed the draws every so many triangles. A software renderer
  // bins draws on this thread and shades only what it was handed, so its threads start on the
  // first part of the view while this one sets up the rest.
  void DrawBatches(bool materials, PassCounts& counts, long flushEvery = 0);
  static constexpr long kFlushTriangles = 1500;
  void BindMaterial(const MaterialParams& m);
  void SetCamera(const CameraView& camera, int width, int height);
  void SetLighting(const SceneLighting& lighting, const std::vector<PointLightData>& points);
  // The map's texture-space matrix, or nothing when no caster is near (no map drawn).
  std::optional<Matrix4x4> DrawShadowMap(const FrameData& frame, const CameraView& camera, const ViewFrustum& view);
  void DrawSky(const SceneLighting& lighting, const CameraView& camera, int width, int height);
  void BindOcclusion(const SceneLighting& lighting);
  // The scene program's compiled variants: a bit set of what the frame needs.
  static constexpr unsigned kMovingShadows = 1, kPointLights = 2, kSceneVariants = 4;
  // Makes the scene program with `features` current (built on first use, so start-up compiles only
  // the one the first frame needs); false when it does not build.
  bool UseScene(unsigned features);

  ShaderProgram scene_[kSceneVariants], shadowShader_, skyShader_;
  MeshCache meshes_;
  SurfaceTextureCache surfaces_;
  std::vector<InstanceData> instances_;
  std::vector<Batch> batches_;
  std::vector<DrawItem> scratch_;
  std::vector<PointLightData> lightsInView_;
  unsigned target_ = 0;  // the framebuffer this frame's view goes into
  unsigned instanceBuffer_ = 0, shadowFbo_ = 0, shadowMap_ = 0, occlusionMap_ = 0, skyVao_ = 0;
  const void* occlusionSource_ = nullptr;
  uint32_t occlusionVersion_ = 0;
  std::string error_;
  FrameCounts counts_;
  struct Uniforms {
    int viewProj, shadowMatrix, textured, worldUv, tiling, lit, surface, baseColor, bump, specular, shininess, emissive,
        lightDir, lightColor, ambient, groundAmbient, shadowStrength, shadowMap, occlusion, occlusionMap, occlusionRect,
        occlusionHeight, pointCount, pointPos, pointColor, fog, fogColor, fogDensity, cameraPos, accentColor,
        bakedShadow, shadowRange;
  };
  Uniforms sceneUniforms_[kSceneVariants]{};
  Uniforms u_{};  // the current scene program's
  int scene_current_ = 0;
  int shadowViewProj_ = -1;
  int skyInverse_ = -1, skyZenith_ = -1, skyHorizon_ = -1, skyGround_ = -1, skySunDir_ = -1, skySunColor_ = -1;
};

}  // namespace bb
