#pragma once
// Shows one of its spider bodies, drawn at random at every enable.
#include <vector>

#include "platform/engine/core/engine.h"

class Tovo_RandomSpider : public bb::Component {
 public:
  std::vector<bb::Ref<bb::GameObject>> SpiderTypes;

  void OnEnable() override;
};
