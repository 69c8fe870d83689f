#include "platform/engine/core/object.h"

#include <atomic>

namespace bb {

Object::~Object() { Invalidate(); }

const std::shared_ptr<detail::Handle>& Object::Handle() {
  if (!handle_) {
    handle_ = std::make_shared<detail::Handle>();
    handle_->target = destroyed_ ? nullptr : this;
  }
  return handle_;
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
