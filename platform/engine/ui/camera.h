#pragma once
// A perspective camera looking along its transform's +Z. Screen points are in
// pixels from the bottom left; viewport points in 0..1; z is the distance
// along the view direction.
#include <vector>

#include "platform/engine/core/component.h"
#include "platform/engine/core/math.h"

namespace bb {

class Camera : public Component {
 public:
  float fieldOfView = 60;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;
  float depth = 0;  // higher draws later
  Color backgroundColor{0.19f, 0.30f, 0.47f, 1};

  // The enabled camera tagged "MainCamera", else the first enabled one.
  static Camera* main();
  // Enabled cameras by depth.
  static std::vector<Camera*> allCameras();

  float aspect() const;
  Vector3 WorldToViewportPoint(Vector3 world) const;
  Vector3 ViewportToWorldPoint(Vector3 viewport) const;
  Vector3 WorldToScreenPoint(Vector3 world) const;
  Vector3 ScreenToWorldPoint(Vector3 screen) const;
  Ray ViewportPointToRay(Vector3 viewport) const;
  Ray ScreenPointToRay(Vector3 screen) const;
  Matrix4x4 projectionMatrix() const;
  Matrix4x4 worldToCameraMatrix() const;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace bb
