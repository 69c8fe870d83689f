#pragma once
// A clip as the animator sees it: a length, a loop flag and timed events that
// call a method of the object's components by name.
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/core/message.h"

namespace bb {

struct AnimationEvent {
  float time = 0;            // seconds from the clip's start
  std::string functionName;  // delivered as OnMessage(functionName, arg)
  MessageArg arg;
};

struct AnimationClip {
  std::string name;
  float length = 1;  // seconds
  bool loop = false;
  std::vector<AnimationEvent> events;
};

using AnimationClipPtr = std::shared_ptr<const AnimationClip>;

}  // namespace bb
