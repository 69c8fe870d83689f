/*
 * Looks up an effect template by impact event and surface name, falling back to the event's entry
 * with an empty surface, and spawns it where a hit lands.
 */
#include "platform/fps/surface_effects.h"

#include "platform/fps/fps_hooks.h"

namespace bb {

void SurfaceEffects::Register(std::string impactEvent, const Template* effect, std::string surface) {
  // Registering the same pair again replaces the template. Only the pointer is stored, so the
  // template must outlive its entry.
  effects_[{std::move(impactEvent), std::move(surface)}] = effect;
}

const Template* SurfaceEffects::Find(std::string_view impactEvent, std::string_view surface) const {
  auto it = effects_.find(std::make_pair(std::string(impactEvent), std::string(surface)));
  if (it == effects_.end() && !surface.empty())
    it = effects_.find(std::make_pair(std::string(impactEvent), std::string()));
  return it == effects_.end() ? nullptr : it->second;
}

GameObject* SurfaceEffects::SpawnHitEffect(std::string_view impactEvent, Vector3 point, Vector3 normal,
                                           GameObject* struck) {
  std::string surface;
  if (struck)
    if (auto* s = struck->GetComponent<SurfaceType>()) surface = s->surface;
  const Template* t = Find(impactEvent, surface);
  if (!t) return nullptr;
  // A near-zero normal gives no direction to look along, so the effect then keeps the identity
  // rotation.
  Quaternion rot = normal.sqrMagnitude() > 1e-8f ? Quaternion::LookRotation(normal) : Quaternion::identity();
  return FpsSpawn(t, point, rot);
}

}  // namespace bb
