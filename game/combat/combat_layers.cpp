/*
 * Gives the combat layers their names on demand. Of runs Ensure first, so lookups need no setup
 * call, and repeated runs change nothing.
 */
#include "game/combat/combat_layers.h"

namespace CombatLayers {

void Ensure() {
  struct Entry {
    int layer;
    const char* name;
  };
  static constexpr Entry kLayers[] = {
      {Enemy, "Enemy"}, {Ragdoll, "Ragdoll"}, {LocalPlayer, "LocalPlayer"}, {Map, "Map"}, {Shell, "Shell"}};
  // Both the name and the number must be free; an earlier definition of either wins, so Of may
  // return a number other than the constant.
  for (const Entry& e : kLayers)
    if (bb::LayerMask::NameToLayer(e.name) < 0 && bb::LayerMask::LayerToName(e.layer).empty())
      bb::LayerMask::Define(e.layer, e.name);
}

int Of(const char* name) {
  Ensure();
  return bb::LayerMask::NameToLayer(name);
}

}  // namespace CombatLayers
