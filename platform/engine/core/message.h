#pragma once
// Named messages: a call by name to every component of one object.
#include <any>
#include <string_view>
#include <variant>

#include "platform/engine/core/object.h"

namespace bb {

class Transform;

// none, int, float, a transform, or any other record (the framework's damage record).
using MessageArg = std::variant<std::monostate, int, float, Ref<Transform>, std::any>;

inline const int* ArgInt(const MessageArg& a) { return std::get_if<int>(&a); }
inline const float* ArgFloat(const MessageArg& a) { return std::get_if<float>(&a); }
Transform* ArgTransform(const MessageArg& a);
template <class T>
const T* ArgRecord(const MessageArg& a) {
  auto* any = std::get_if<std::any>(&a);
  return any ? std::any_cast<T>(any) : nullptr;
}

}  // namespace bb
