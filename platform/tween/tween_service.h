#pragma once
// Runs every live tween in the animation pass of the frame.
#include <memory>
#include <vector>

#include "platform/engine/core/world.h"
#include "platform/tween/tween.h"

namespace bb {

class TweenService : public WorldService {
 public:
  ~TweenService() override;
  void Add(std::shared_ptr<detail::TweenCore> t);
  void OnAnimate() override;
  int KillTarget(const Object* target, bool complete);
  int KillAll(bool complete);
  size_t count() const { return tweens_.size(); }

  // Moves one tween by dt; false when it is over.
  static bool Step(detail::TweenCore& t, float dt);
  static void Finish(detail::TweenCore& t, bool complete);

 private:
  std::vector<std::shared_ptr<detail::TweenCore>> tweens_;
};

}  // namespace bb
