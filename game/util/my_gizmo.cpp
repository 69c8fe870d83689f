/*
 * Registers a drawer on waking that, while the component is active, draws the marker and may also
 * move the object.
 */
#include "game/util/my_gizmo.h"

#include "platform/engine/core/transform.h"
#include "platform/engine/physics/physics.h"

using namespace bb;

void MyGizmo::Awake() {
  ImmediateGui::Get().AddGizmoDrawer(this, [this] {
    if (isActiveAndEnabled()) OnDrawGizmos();
  });
}

void MyGizmo::OnDrawGizmos() {
  ImmediateGui& gui = ImmediateGui::Get();
  Vector3 p = transform()->position();
  if (gizmoType == GizmoType::Sphere)
    gui.DrawSphere(p, Sphere_radius, _color);
  else
    gui.DrawCube(p, {Cube_x, Cube_y, Cube_z}, _color);
  if (showForward) gui.DrawRay(p, transform()->forward() * length, Color::red());
  if (setHeight) {
    RaycastHit hit;
    // Searches 20 units down: ground at y 1 with height 2 puts the object at y 3.
    if (Physics::Raycast(p, Vector3::down(), hit, 20, groundLayer))
      transform()->SetPosition(hit.point + Vector3::up() * height);
  }
}
