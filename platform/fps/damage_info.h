#pragma once
// The framework's own damage record, sent as the argument of "Damage" beside
// the plain whole-number form.
#include "platform/engine/core/engine.h"

namespace bb {

struct DamageInfo {
  float damage = 0;
  Ref<Transform> source;  // who dealt it (may be unset)
};

inline MessageArg DamageArg(DamageInfo info) { return MessageArg(std::any(std::move(info))); }

// The amount of a "Damage" argument: an int, a float or a DamageInfo; false otherwise.
inline bool ReadDamage(const MessageArg& arg, float& amount, bool& isRecord) {
  isRecord = false;
  if (auto* i = ArgInt(arg)) {
    amount = static_cast<float>(*i);
    return true;
  }
  if (auto* f = ArgFloat(arg)) {
    amount = *f;
    return true;
  }
  if (auto* d = ArgRecord<DamageInfo>(arg)) {
    amount = d->damage;
    isRecord = true;
    return true;
  }
  return false;
}

}  // namespace bb
