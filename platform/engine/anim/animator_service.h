#pragma once
// Steps every enabled animator once per frame in the animation pass.
#include <vector>

#include "platform/engine/core/world.h"

namespace bb {

class Animator;

class AnimatorService : public WorldService {
 public:
  void Add(Animator* a);
  void Remove(Animator* a);
  void OnAnimate() override;
  size_t count() const;

 private:
  std::vector<Animator*> animators_;
  bool iterating_ = false;
};

}  // namespace bb
