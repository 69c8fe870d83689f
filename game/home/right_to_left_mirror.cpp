/*
 * Flips the children once per change of reading direction: Apply runs each frame but returns at
 * once while the wanted direction equals the stored one.
 */
#include "game/home/right_to_left_mirror.h"

#include <string_view>

#include "platform/engine/core/game_object.h"
#include "platform/engine/io/localization.h"
#include "platform/engine/ui/rect_transform.h"
#include "platform/engine/ui/slider.h"

bool IsRightToLeftLanguage(std::string_view language) { return language == "Arabic" || language == "Persian"; }

void RightToLeftMirror::Apply() {
  const bool want = IsRightToLeftLanguage(bb::Localization::CurrentLanguage());
  if (want == mirrored_) return;
  mirrored_ = want;
  for (bb::Transform* child : transform()->children()) {
    auto* rt = child->GetComponent<bb::RectTransform>();
    if (!rt) continue;
    rt->anchoredPosition.x = -rt->anchoredPosition.x;
    const float lo = rt->anchorMin.x;
    // The two edges trade places so min stays below max: 0.1 to 0.4 becomes 0.6 to 0.9.
    rt->anchorMin.x = 1 - rt->anchorMax.x;
    rt->anchorMax.x = 1 - lo;
    rt->pivot.x = 1 - rt->pivot.x;
    if (auto* slider = child->GetComponent<bb::Slider>()) slider->rightToLeft = want;
  }
}
