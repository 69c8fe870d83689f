#include "game/combat/tovo_random_spider.h"

#include "game/util/tovo_utility.h"

void Tovo_RandomSpider::OnEnable() {
  if (SpiderTypes.empty()) return;
  int chosen = bb::Random::RangeInt(0, static_cast<int>(SpiderTypes.size()) - 1);
  for (size_t i = 0; i < SpiderTypes.size(); ++i)
    Tovo_Utility::Activate(SpiderTypes[i].get(), static_cast<int>(i) == chosen);
}
