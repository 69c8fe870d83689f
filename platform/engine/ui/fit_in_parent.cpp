#include "platform/engine/ui/fit_in_parent.h"

#include <algorithm>

#include "platform/engine/core/game_object.h"
#include "platform/engine/core/transform.h"
#include "platform/engine/ui/rect_transform.h"

namespace bb {

void FitInParent::Fit() {
  Transform* parent = transform()->parent();
  auto* self = GetComponent<RectTransform>();
  if (!parent || !self || size.x <= 0 || size.y <= 0) return;
  auto* box = parent->GetComponent<RectTransform>();
  if (!box) return;
  Rect room = box->rect();
  float height = std::max(room.height - bottomMargin, 1.0f);
  float s = std::min({1.0f, room.width / size.x, height / size.y});
  transform()->SetLocalScale({s, s, 1});
  // Centred in what is left above the margin, and only lifted as far as that needs.
  self->anchoredPosition.y = s < 1 ? bottomMargin * 0.5f : 0;
}

}  // namespace bb
