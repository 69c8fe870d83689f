#include "game/ads/more_games_id_value.h"

#include "platform/engine/ui/graphic.h"

void MoreGamesIDValue::Awake() {
  auto* text = gameObject()->GetComponent<bb::Text>();
  bb::Transform* parent = transform()->parent();
  if (!text || !parent) return;
  text->text = "NO." + std::to_string(parent->GetSiblingIndex() + 1);
}
