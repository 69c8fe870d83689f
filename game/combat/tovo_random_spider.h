#pragma once
// Shows one of its spider bodies, drawn at random at every enable.
#include <vector>

#include "platform/engine/core/engine.h"

// Shows one body of `spiderTypes`, drawn uniformly, and hides the others; its
// index, or -1 when there is none.
int ShowOneSpiderType(const std::vector<bb::Ref<bb::GameObject>>& spiderTypes);

class Tovo_RandomSpider : public bb::Component {
 public:
  std::vector<bb::Ref<bb::GameObject>> SpiderTypes;

  void OnEnable() override;
};
