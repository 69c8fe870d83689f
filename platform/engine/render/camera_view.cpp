/*
 * Builds a camera pose and lens from a transform or camera, then derives the projection and
 * viewport positions from it. Both calculations limit the field of view and replace a non-positive
 * aspect with 1, so they agree on odd input.
 */
#include "platform/engine/render/camera_view.h"

#include "platform/engine/core/game_object.h"
#include "platform/engine/ui/camera.h"

namespace bb {

CameraView CameraView::FromTransform(const Transform* t, float fov) {
  CameraView v;
  if (t) {
    v.position = t->position();
    v.rotation = t->rotation();
  }
  v.fieldOfView = fov;
  return v;
}

CameraView CameraView::FromCamera(const Camera& c) {
  CameraView v = FromTransform(c.transform(), c.fieldOfView);
  v.nearClipPlane = c.nearClipPlane;
  v.farClipPlane = c.farClipPlane;
  return v;
}

CameraView CameraView::Main(const Transform* fallback) {
  if (const Camera* c = Camera::main()) return FromCamera(*c);
  return FromTransform(fallback);
}

Matrix4x4 CameraView::ProjectionMatrix(float aspect) const {
  float fov = Mathf::Clamp(fieldOfView, 1.0f, 179.0f);
  float n = nearClipPlane > 0 ? nearClipPlane : 0.01f;
  // Keeps far beyond near: near 0.1 with far 0.05 gives far 1.1.
  float f = farClipPlane > n ? farClipPlane : n + 1.0f;
  return Matrix4x4::Perspective(fov, aspect > 0 ? aspect : 1.0f, n, f);
}

Vector3 CameraView::WorldToViewportPoint(Vector3 world, float aspect) const {
  Vector3 local = rotation.Inverse() * (world - position);
  // Points level with or behind the camera return the view centre, so callers must check z before
  // using x and y.
  if (local.z <= 1e-6f) return {0.5f, 0.5f, local.z};
  // At 90 degrees t is 1, so with aspect 1 a local point (1, 0, 2) lands at x 0.75, y 0.5.
  float t = 1.0f / std::tan(Mathf::Clamp(fieldOfView, 1.0f, 179.0f) * Mathf::Deg2Rad * 0.5f);
  float x = local.x * t / (aspect > 0 ? aspect : 1.0f) / local.z;
  float y = local.y * t / local.z;
  return {x * 0.5f + 0.5f, y * 0.5f + 0.5f, local.z};
}

}  // namespace bb
