#pragma once
// Swaps two sets of panels and lets the player move again.
#include <vector>

#include "platform/engine/core/component.h"
#include "platform/engine/core/game_object.h"

class Tovo_UIDisplay : public bb::Component {
 public:
  std::vector<bb::Ref<bb::GameObject>> hide;
  std::vector<bb::Ref<bb::GameObject>> show;

  void UIHideAndShow();
};
