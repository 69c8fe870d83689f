#pragma once
// The state machine an animator runs: parameters, states holding clips and
// transitions on trigger/bool/float/int conditions. Plain data, shared by
// every animator that uses it.
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/anim/animation_clip.h"

namespace bb {

enum class AnimatorControllerParameterType { Float, Int, Bool, Trigger };

struct AnimatorControllerParameter {
  std::string name;
  AnimatorControllerParameterType type = AnimatorControllerParameterType::Trigger;
  float defaultFloat = 0;
  int defaultInt = 0;
  bool defaultBool = false;
};

enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
  AnimatorConditionMode mode = AnimatorConditionMode::If;
  std::string parameter;
  float threshold = 0;
};

struct AnimatorState {
  std::string name;
  AnimationClipPtr clip;  // may be empty: the state then lasts 1 s
  float speed = 1;
};

struct AnimatorStateTransition {
  std::string from;  // empty: from any state
  std::string to;
  std::vector<AnimatorCondition> conditions;  // all must hold
  bool hasExitTime = false;
  float exitTime = 1;               // normalized time of the source state
  bool canTransitionToSelf = true;  // any-state transitions only
};

struct AnimatorController {
  std::string name;
  std::vector<AnimatorControllerParameter> parameters;
  std::vector<AnimatorState> states;
  std::string defaultState;  // empty: the first state
  std::vector<AnimatorStateTransition> transitions;

  // Builder helpers for scenes and tests.
  AnimatorController& AddParameter(std::string n, AnimatorControllerParameterType t) {
    parameters.push_back({std::move(n), t});
    return *this;
  }
  AnimatorController& AddState(std::string n, AnimationClipPtr c, float spd = 1) {
    states.push_back({std::move(n), std::move(c), spd});
    return *this;
  }
  // A transition from `fromState` (empty: any state) when the trigger/bool `parameter` is set.
  AnimatorController& AddTransition(std::string fromState, std::string toState, std::string parameter,
                                    AnimatorConditionMode mode = AnimatorConditionMode::If) {
    AnimatorStateTransition t;
    t.from = std::move(fromState);
    t.to = std::move(toState);
    if (!parameter.empty()) t.conditions.push_back({mode, std::move(parameter), 0});
    transitions.push_back(std::move(t));
    return *this;
  }
  // Leaves `fromState` for `toState` once its clip has played to `exitTime`.
  AnimatorController& AddExitTransition(std::string fromState, std::string toState, float exitTime = 1) {
    AnimatorStateTransition t;
    t.from = std::move(fromState);
    t.to = std::move(toState);
    t.hasExitTime = true;
    t.exitTime = exitTime;
    transitions.push_back(std::move(t));
    return *this;
  }
};

using AnimatorControllerPtr = std::shared_ptr<const AnimatorController>;

}  // namespace bb
