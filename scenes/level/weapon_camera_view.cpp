#include "scenes/level/weapon_camera_view.h"

#include "platform/engine/render/mesh_renderer.h"
#include "platform/engine/ui/camera.h"
#include "platform/fps/weapon.h"

using namespace bb;

void WeaponCameraView::LateUpdate() {
  auto* camera = GetComponent<Camera>();
  const bool on = camera && camera->enabled();
  if (on == shown_ || !heldGuns) return;
  shown_ = on;
  // Inactive guns too: one drawn later must come up in the current state.
  for (Weapon* gun : heldGuns->gameObject()->GetComponentsInChildren<Weapon>(true))
    for (MeshRenderer* r : gun->GetComponentsInChildren<MeshRenderer>(true)) r->visible = on;
}
