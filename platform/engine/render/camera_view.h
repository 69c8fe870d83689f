#pragma once
// The pose and lens the scene is drawn from. The window takes it from the main
// camera; tools and tests can build one from any transform.
#include "platform/engine/core/math.h"

namespace bb {

class Camera;
class Transform;

struct CameraView {
  Vector3 position;
  Quaternion rotation;
  float fieldOfView = 60.0f;  // vertical, degrees
  float nearClipPlane = 0.1f;
  float farClipPlane = 500.0f;

  static CameraView FromTransform(const Transform* t, float fieldOfView = 60.0f);
  static CameraView FromCamera(const Camera& camera);
  // The main camera's view; without one, the pose of `fallback` (or the origin).
  static CameraView Main(const Transform* fallback = nullptr);

  Matrix4x4 ViewMatrix() const { return Matrix4x4::View(position, rotation); }
  Matrix4x4 ProjectionMatrix(float aspect) const;
  // x, y in [0, 1] from the bottom-left of the view; z the distance in front of the camera.
  Vector3 WorldToViewportPoint(Vector3 world, float aspect) const;
};

}  // namespace bb
