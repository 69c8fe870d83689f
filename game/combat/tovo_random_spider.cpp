/*
 * Each enable draws one index and passes every body through Activate, so the previous choice is
 * replaced in the same pass.
 */
#include "game/combat/tovo_random_spider.h"

#include "game/util/tovo_utility.h"

int ShowOneSpiderType(const std::vector<bb::Ref<bb::GameObject>>& spiderTypes) {
  // Leaves before size minus 1 could give -1 as the upper bound.
  if (spiderTypes.empty()) return -1;
  int chosen = bb::Random::RangeInt(0, static_cast<int>(spiderTypes.size()) - 1);
  for (size_t i = 0; i < spiderTypes.size(); ++i)
    Tovo_Utility::Activate(spiderTypes[i].get(), static_cast<int>(i) == chosen);
  return chosen;
}

void Tovo_RandomSpider::OnEnable() { ShowOneSpiderType(SpiderTypes); }
