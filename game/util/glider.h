#pragma once
// Base of the small tween components that animate one property of the widget
// they sit on. Each leg is a tween of the tween library; completion callbacks
// chain the next leg, so a component keeps no state about running tweens.
#include <functional>

#include "platform/engine/core/component.h"

using GliderComplete = std::function<void()>;

class Glider : public bb::Component {
 public:
  enum class Style { Once = 0, Loop = 1, Repeatedly = 2, PingPong = 3 };
  enum class EaseType { Default = 0, Linear = 1 };

  EaseType myEasyType = EaseType::Default;
  bool IsStartRun = true;
  Style style = Style::Once;
  GliderComplete OnComplete;

  virtual void DoInit() {}
  virtual void DoBegin() {}
  virtual void PlayForward() {}
  virtual void PlayReverse() {}
  virtual void StartValue() {}
  virtual void EndValue() {}
  virtual void SetAlpha(float /*startalpha*/, float /*alpha*/, float /*animTime*/, Style /*style*/) {}

  void TweenAnim() {}

  void Awake() override;
  void Start() override;

 protected:
  // What a finished Once tween calls: the handler set at that moment.
  std::function<void()> CompleteHandler();
};
