#include "game/combat/point_pick.h"

using namespace bb;

Transform* PickPointBelow(Transform* root) {
  if (!root) return nullptr;
  // The root comes first in the list; it is never a candidate.
  std::vector<Transform*> all = root->gameObject()->GetComponentsInChildren<Transform>();
  if (all.size() < 2) return nullptr;
  return all[static_cast<size_t>(Random::RangeInt(1, static_cast<int>(all.size()) - 1))];
}

Transform* PickPointBelowTagged(std::string_view rootTag) {
  GameObject* root = GameObject::FindWithTag(rootTag);
  return root ? PickPointBelow(root->transform()) : nullptr;
}
