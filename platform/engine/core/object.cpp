/*
 * Clears an object's shared handle when it is destroyed, so that outstanding Refs read null.
 */
#include "platform/engine/core/object.h"

#include <atomic>

namespace bb {

void detail::HandlePtr::Free(Handle* h) { delete h; }

Object::~Object() { Invalidate(); }

void Object::MakeHandle() {
  handle_ = detail::HandlePtr(new detail::Handle());
  // A handle first asked for after Invalidate starts out null too.
  handle_->target = destroyed_ ? nullptr : this;
}

void Object::Invalidate() {
  destroyed_ = true;
  if (handle_) handle_->target = nullptr;
}

uint64_t Object::NextId() {
  static std::atomic<uint64_t> next{1};
  return next++;
}

}  // namespace bb
