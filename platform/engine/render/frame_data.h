#pragma once
// Everything one frame draws, read from the scene: the visible meshes and the
// lighting. Gathering is headless; the window only turns it into GL calls.
#include <functional>
#include <vector>

#include "platform/engine/core/math.h"
#include "platform/engine/render/camera_view.h"
#include "platform/engine/render/material.h"
#include "platform/engine/render/primitive_type.h"

namespace bb {

class World;
class GameObject;

struct DrawItem {
  PrimitiveType primitive = PrimitiveType::Box;
  Matrix4x4 model;
  Color color;
  MaterialParams material;
  const GameObject* overWidget = nullptr;  // MeshRenderer::overWidget
};

struct SceneLighting {
  Vector3 lightDirection{0, -1, 0};  // normalised, the way the light travels
  Color lightColor{1, 1, 1, 1};      // intensity folded in
  Color ambient{0.3f, 0.3f, 0.3f, 1};
  Color skyColor{0.47f, 0.62f, 0.80f, 1};
  bool fog = false;
  Color fogColor{0.5f, 0.5f, 0.5f, 1};
  float fogDensity = 0;
};

struct FrameData {
  std::vector<DrawItem> opaque;
  std::vector<DrawItem> transparent;  // farthest first
  std::vector<DrawItem> overInterface;  // drawn within the interface, after their widget
  SceneLighting lighting;
};

// Active, enabled, visible renderers (less those `hidden` names); the first
// active Light and RenderSettings (defaults of those components when a scene has none).
FrameData CollectFrame(const World& world, const CameraView& camera,
                       const std::function<bool(const GameObject&)>& hidden = {});

// Share of the surface colour left after fog at `distance` (exponential squared).
float FogFactor(float density, float distance);

}  // namespace bb
