#pragma once
// Clears a set of objects each time its object is shown again (not the first time).
#include <vector>

#include "platform/engine/core/component.h"
#include "platform/engine/core/game_object.h"

class Tovo_MaceSet : public bb::Component {
 public:
  std::vector<bb::Ref<bb::GameObject>> Weapons;
  bool firstTime_b = true;

  void OnEnable() override;
};
