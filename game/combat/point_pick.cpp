/*
 * Collects the transforms under a root and picks one at random. A missing root or tag gives an
 * empty list, which the pick turns into null, so callers have one failure case to check.
 */
#include "game/combat/point_pick.h"

using namespace bb;

std::vector<Ref<Transform>> PointsBelow(Transform* root) {
  std::vector<Ref<Transform>> out;
  if (!root) return out;
  for (Transform* t : root->gameObject()->GetComponentsInChildren<Transform>()) out.emplace_back(t);
  return out;
}

std::vector<Ref<Transform>> PointsUnderTag(std::string_view rootTag) {
  GameObject* root = GameObject::FindWithTag(rootTag);
  return PointsBelow(root ? root->transform() : nullptr);
}

int PickPointIndex(const std::vector<Ref<Transform>>& points) {
  // Entry 0 is the root, so a single entry means no points; four entries give 1 to 3.
  if (points.size() < 2) return -1;
  return Random::RangeInt(1, static_cast<int>(points.size()) - 1);
}

Transform* PickPoint(const std::vector<Ref<Transform>>& points, int& index) {
  int pick = PickPointIndex(points);
  // Leaves before index is written, also when the chosen reference is empty.
  if (pick < 1 || !points[static_cast<size_t>(pick)]) return nullptr;
  index = pick;
  return points[static_cast<size_t>(pick)].get();
}

Transform* PickPointBelow(Transform* root) {
  int index = 0;
  return PickPoint(PointsBelow(root), index);
}

Transform* PickPointBelowTagged(std::string_view rootTag) {
  int index = 0;
  return PickPoint(PointsUnderTag(rootTag), index);
}
