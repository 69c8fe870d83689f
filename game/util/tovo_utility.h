#pragma once
// Creation, activation and destruction through Tovo_PoolManager when it runs,
// name search in a hierarchy, unique ids and look-at rotations.
#include <string_view>
#include <unordered_map>

#include "platform/engine/core/engine.h"

struct Tovo_Utility {
  // Ids handed out so far (only the keys matter).
  static inline std::unordered_map<int, int> m_UniqueIDs;

  static void Activate(bb::GameObject* obj, bool active);
  static bool IsActive(const bb::GameObject* obj);  // its own flag, not its parents'

  static bb::GameObject* Instantiate(const bb::Template* original);
  // Pool spawn while the pool runs; otherwise a plain copy, without a parent.
  static bb::GameObject* Instantiate(const bb::Template* original, bb::Vector3 position, bb::Quaternion rotation,
                                     bb::Transform* parentTransform);
  static void Destroy(bb::Object* obj);
  static void Destroy(bb::Object* obj, float t);

  // Depth-first, pre-order below `trans` (never `trans` itself); names compared ignoring case.
  static bb::Transform* GetTransformByNameInChildren(bb::Transform* trans, std::string_view name, bool includeInactive,
                                                     bool subString);

  static int UniqueID();
  static void ClearUniqueIDs();

  static bb::Vector3 GetLookAtEuler(bb::Vector3 originalPoint, bb::Vector3 targetPoint);
  static bb::Quaternion GetLookAtRotation(bb::Vector3 originalPoint, bb::Vector3 targetPoint);

  // The pool counts as running when it is registered and enabled, tested on each call.
  static bool PoolRunning();
};
