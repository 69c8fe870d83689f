#pragma once
// An authoring marker: a sphere or box at the object, optionally its forward
// ray, and optionally snapping the object to a height above the ground below.
// Drawn (and snapped) only while the window's gizmo overlay is on.
#include "platform/engine/core/component.h"
#include "platform/engine/core/layers.h"
#include "platform/engine/core/math.h"
#include "platform/engine/render/immediate_gui.h"

class MyGizmo : public bb::Component {
 public:
  enum class GizmoType { Sphere = 0, Cube = 1 };

  bb::Color _color{1, 0.92f, 0.016f, 1};  // yellow
  float Sphere_radius = 0.5f;
  float Cube_x = 1;
  float Cube_y = 1;
  float Cube_z = 1;
  bool showForward = false;
  float length = 3;
  bool setHeight = false;
  float height = 2;
  int groundLayer = bb::LayerMask::Everything;
  GizmoType gizmoType = GizmoType::Cube;

  void Awake() override;
  void OnDrawGizmos();
};
