/*
 * Tracks the enabled cameras of the current world and converts points between world, viewport and
 * screen space. OnEnable and OnDisable maintain the shared list, which main() and allCameras()
 * filter again by active state on each call. The viewport conversions do the perspective math from
 * the transform, field of view and screen aspect, while the screen variants only rescale by the
 * screen size and delegate to them.
 */
#include "platform/engine/ui/camera.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/core/game_object.h"
#include "platform/engine/core/world.h"
#include "platform/engine/ui/screen.h"

namespace bb {

namespace {
// Enabled cameras of a world in the order they were enabled.
struct CameraService : WorldService {
  std::vector<Camera*> cameras;
};

// Null without a current world. With `create` false it is also null until some camera has been
// enabled there, so lookups never add the service themselves.
CameraService* Cameras(bool create) {
  auto* w = World::CurrentOrNull();
  if (!w) return nullptr;
  return create ? &w->Service<CameraService>() : w->FindService<CameraService>();
}
}  // namespace

void Camera::OnEnable() {
  auto& list = Cameras(true)->cameras;
  if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
}

void Camera::OnDisable() {
  if (auto* s = Cameras(false)) std::erase(s->cameras, this);
}

Camera* Camera::main() {
  auto* s = Cameras(false);
  if (!s) return nullptr;
  // Two passes, so a tagged camera wins even over untagged ones enabled before it.
  for (Camera* c : s->cameras)
    if (c->isActiveAndEnabled() && c->CompareTag("MainCamera")) return c;
  for (Camera* c : s->cameras)
    if (c->isActiveAndEnabled()) return c;
  return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
  auto* s = Cameras(false);
  if (!s) return {};
  std::vector<Camera*> out;
  for (Camera* c : s->cameras)
    if (c->isActiveAndEnabled()) out.push_back(c);
  // Stable, so cameras of equal depth keep the order in which they were enabled.
  std::stable_sort(out.begin(), out.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  return out;
}

float Camera::aspect() const { return Screen::aspect(); }

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
  Vector3 local = transform()->rotation().Inverse() * (world - transform()->position());
  float tanHalf = std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
  float z = local.z;
  // Keeps the division finite for a point in the camera's own plane. The returned z stays
  // unclamped, so a negative one still marks a point behind the camera.
  float dz = std::fabs(z) > 1e-6f ? z : 1e-6f;
  float nx = local.x / (dz * tanHalf * aspect());
  float ny = local.y / (dz * tanHalf);
  return {(nx + 1) * 0.5f, (ny + 1) * 0.5f, z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 vp) const {
  float tanHalf = std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
  float nx = vp.x * 2 - 1, ny = vp.y * 2 - 1;
  // At 60 degrees, viewport (0.5, 1, 10) has ny = 1 and tanHalf = 0.577, so the local point is (0,
  // 5.77, 10).
  Vector3 local{nx * vp.z * tanHalf * aspect(), ny * vp.z * tanHalf, vp.z};
  return transform()->position() + transform()->rotation() * local;
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
  Vector3 v = WorldToViewportPoint(world);
  return {v.x * static_cast<float>(Screen::width()), v.y * static_cast<float>(Screen::height()), v.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 s) const {
  return ViewportToWorldPoint(
      {s.x / static_cast<float>(Screen::width()), s.y / static_cast<float>(Screen::height()), s.z});
}

Ray Camera::ViewportPointToRay(Vector3 vp) const {
  // The incoming z is ignored: the ray starts on the near plane and runs towards the same viewport
  // point one unit deeper.
  Vector3 nearPoint = ViewportToWorldPoint({vp.x, vp.y, nearClipPlane});
  Vector3 farPoint = ViewportToWorldPoint({vp.x, vp.y, nearClipPlane + 1});
  return Ray(nearPoint, farPoint - nearPoint);
}

Ray Camera::ScreenPointToRay(Vector3 s) const {
  return ViewportPointToRay({s.x / static_cast<float>(Screen::width()), s.y / static_cast<float>(Screen::height()), 0});
}

Matrix4x4 Camera::projectionMatrix() const {
  return Matrix4x4::Perspective(fieldOfView, aspect(), nearClipPlane, farClipPlane);
}

Matrix4x4 Camera::worldToCameraMatrix() const {
  return Matrix4x4::View(transform()->position(), transform()->rotation());
}

}  // namespace bb
