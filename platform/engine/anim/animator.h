#pragma once
// Animator component: parameters by id or name, a state machine from its
// controller, clip events delivered through the object's SendMessage. Runs on
// game time in the animation pass of the frame; a time scale of 0 freezes it.
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/engine/anim/animator_controller.h"
#include "platform/engine/core/component.h"

namespace bb {

struct AnimatorStateInfo {
  std::string name;
  int shortNameHash = 0;
  float normalizedTime = 0;  // loops count up past 1 for looping clips
  float length = 0;          // seconds
  bool loop = false;
  bool IsName(std::string_view n) const { return name == n; }
};

class Animator : public Component {
 public:
  Animator() = default;
  explicit Animator(AnimatorControllerPtr controller) : runtimeAnimatorController(std::move(controller)) {}

  static int StringToHash(std::string_view name);

  AnimatorControllerPtr runtimeAnimatorController;
  float speed = 1;

  void SetTrigger(int id);
  void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }
  void ResetTrigger(int id);
  void ResetTrigger(std::string_view name) { ResetTrigger(StringToHash(name)); }
  void SetBool(int id, bool value);
  void SetBool(std::string_view name, bool value) { SetBool(StringToHash(name), value); }
  bool GetBool(int id) const;
  bool GetBool(std::string_view name) const { return GetBool(StringToHash(name)); }
  void SetFloat(int id, float value);
  void SetFloat(std::string_view name, float value) { SetFloat(StringToHash(name), value); }
  // Moves towards `value`, smoothed over about `dampTime` seconds by `deltaTime`.
  void SetFloat(int id, float value, float dampTime, float deltaTime);
  void SetFloat(std::string_view name, float value, float dampTime, float deltaTime) {
    SetFloat(StringToHash(name), value, dampTime, deltaTime);
  }
  float GetFloat(int id) const;
  float GetFloat(std::string_view name) const { return GetFloat(StringToHash(name)); }
  void SetInteger(int id, int value);
  void SetInteger(std::string_view name, int value) { SetInteger(StringToHash(name), value); }
  int GetInteger(int id) const;
  int GetInteger(std::string_view name) const { return GetInteger(StringToHash(name)); }

  // Jumps to a state by name (normalizedTime in [0, 1]); unknown names log and change nothing.
  void Play(std::string_view stateName, float normalizedTime = 0);
  bool HasState(std::string_view stateName) const { return StateNamed(stateName) != nullptr; }
  AnimatorStateInfo GetCurrentAnimatorStateInfo() const;
  // Back to the default state with the controller's default parameters.
  void Rebind();

  // One animation step of `dt` seconds (the service calls it).
  void Advance(float dt);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Param {
    AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
    float f = 0;
    int i = 0;
    bool b = false;
    float velocity = 0;  // of the damped float
  };
  Param& Slot(int id, AnimatorControllerParameterType type);
  const Param* Find(int id) const {
    auto it = params_.find(id);
    return it == params_.end() ? nullptr : &it->second;
  }
  const AnimatorState* StateNamed(std::string_view n) const;
  bool ConditionsHold(const AnimatorStateTransition& t) const;
  void ConsumeTriggers(const AnimatorStateTransition& t);
  void Enter(const AnimatorState* s, float startSeconds);
  void FireEvents(float from, float to, bool includeFrom);
  float StateLength() const;

  std::unordered_map<int, Param> params_;
  const AnimatorState* state_ = nullptr;
  float stateTime_ = 0;     // seconds since the state was entered (scaled by its speed)
  bool freshState_ = true;  // events at the entry time still to fire
  bool everEnabled_ = false;
};

}  // namespace bb
