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
class Mesh;
struct OcclusionGrid;

struct DrawItem {
  PrimitiveType primitive = PrimitiveType::Box;
  // MeshRenderer::mesh, or the coarser version its distance calls for (MeshDetail); its renderer
  // keeps it alive for the frame.
  const Mesh* mesh = nullptr;
  Matrix4x4 model;
  Color color;
  MaterialParams material;
  const GameObject* overWidget = nullptr;  // MeshRenderer::overWidget
  bool castShadows = true;
  const Mesh* shadowMesh = nullptr;  // set: the shadow map draws this instead of `mesh`
};

struct PointLightData {
  Vector3 position;
  Color color;  // intensity folded in
  float range = 1;
};

struct SceneLighting {
  Vector3 lightDirection{0, -1, 0};          // normalised, the way the light travels
  Color lightColor{1, 1, 1, 1};              // intensity folded in
  Color ambient{0.3f, 0.3f, 0.3f, 1};        // from the sky, on up-facing surfaces
  Color groundAmbient{0.2f, 0.2f, 0.2f, 1};  // from below, on down-facing ones
  bool shadows = true;
  float shadowStrength = 0.8f;
  Color skyColor{0.47f, 0.62f, 0.80f, 1};  // the sky's zenith
  Color horizonColor{0.72f, 0.78f, 0.84f, 1};
  Color groundColor{0.3f, 0.3f, 0.32f, 1};
  bool fog = false;
  Color fogColor{0.5f, 0.5f, 0.5f, 1};
  float fogDensity = 0;
  const OcclusionGrid* occlusion = nullptr;  // the RenderSettings' grid, when it has one
};

inline constexpr int kMaxPointLights = 4;

struct FrameData {
  std::vector<DrawItem> opaque;
  std::vector<DrawItem> transparent;        // farthest first
  std::vector<DrawItem> overInterface;      // drawn within the interface, after their widget
  std::vector<PointLightData> pointLights;  // the nearest kMaxPointLights to the camera
  SceneLighting lighting;
};

// Active, enabled, visible renderers (less those `hidden` names), each mesh at the version its
// distance from `camera` calls for (widgets' pictures at full detail); the first
// active Light and RenderSettings (defaults of those components when a scene has none).
// Into `out`, whose lists keep their room: a window gathering every frame allocates nothing.
void CollectFrame(const World& world, const CameraView& camera, FrameData& out,
                  const std::function<bool(const GameObject&)>& hidden = {});
inline FrameData CollectFrame(const World& world, const CameraView& camera,
                              const std::function<bool(const GameObject&)>& hidden = {}) {
  FrameData f;
  CollectFrame(world, camera, f, hidden);
  return f;
}

// Share of the surface colour left after fog at `distance` (exponential squared).
float FogFactor(float density, float distance);

// How far a model looks from `camera` for choosing its version (MeshLod::distance): the distance
// to `model`'s origin through a 60 degree lens, over the model's scale.
float DetailDistance(const Matrix4x4& model, const CameraView& camera);

// Centre and radius of a sphere around the item's mesh in world space.
void BoundingSphere(const DrawItem& item, Vector3& centre, float& radius);
// The camera's view volume (a frustum of `aspect`): its four side planes and the far plane.
struct ViewFrustum {
  ViewFrustum(const CameraView& camera, float aspect);
  bool Touches(Vector3 centre, float radius) const;  // a sphere reaching into the view

  Quaternion toCamera;
  Vector3 eye;
  float cx, sx, cy, sy, far;
};
// Keeps only the items whose bounds reach into the camera's view (a frustum of `aspect`).
void CullToView(std::vector<DrawItem>& items, const CameraView& camera, float aspect);
// Whether a caster's shadow can fall into the view: the sphere's sweep along the sun (`sunDir`,
// pointing down) over `drop` metres of height below it, and the caster itself.
bool ShadowMayReachView(const ViewFrustum& view, Vector3 sunDir, Vector3 centre, float radius, float drop);
// Opaque items ordered for drawing: by material (fewer state changes), then near to far within
// one (hidden pixels fail the depth test before they are shaded).
void SortOpaque(std::vector<DrawItem>& items, const CameraView& camera);

}  // namespace bb
