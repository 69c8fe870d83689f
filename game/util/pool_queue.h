#pragma once
// The waiting copies of one pool, oldest first: a ring, so taking the oldest
// and returning one are O(1) whatever the pool's size, with no heap call once
// the ring has room for the most copies that ever waited at once. Its size is
// a power of two, so a slot is found with a mask rather than a division.
#include <cstddef>
#include <utility>
#include <vector>

#include "platform/engine/core/engine.h"

class PoolQueue {
 public:
  bool empty() const { return count_ == 0; }
  size_t size() const { return count_; }

  void push_back(bb::GameObject* go) {
    if (count_ == ring_.size()) Grow();
    ring_[(head_ + count_) & (ring_.size() - 1)] = go;
    ++count_;
  }
  // The oldest waiting copy's handle (it may have been destroyed meanwhile).
  bb::Ref<bb::GameObject> pop_front() {
    bb::Ref<bb::GameObject> front = std::move(ring_[head_]);
    ring_[head_].reset();
    head_ = (head_ + 1) & (ring_.size() - 1);
    --count_;
    return front;
  }

 private:
  void Grow() {
    std::vector<bb::Ref<bb::GameObject>> bigger(ring_.empty() ? 8 : ring_.size() * 2);
    for (size_t i = 0; i < count_; ++i) bigger[i] = std::move(ring_[(head_ + i) & (ring_.size() - 1)]);
    ring_ = std::move(bigger);
    head_ = 0;
  }

  std::vector<bb::Ref<bb::GameObject>> ring_;
  size_t head_ = 0;
  size_t count_ = 0;
};
