/*
 * Reads a transform argument, giving null when another kind is held or its target is gone.
 */
#include "platform/engine/core/message.h"

#include "platform/engine/core/transform.h"

namespace bb {

Transform* ArgTransform(const MessageArg& a) {
  auto* r = std::get_if<Ref<Transform>>(&a);
  return r ? r->get() : nullptr;
}

}  // namespace bb
