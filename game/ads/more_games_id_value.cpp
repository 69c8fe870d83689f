/*
 * Writes the number into the Text on this component's own object; an entry whose parent has
 * sibling index 0 reads "NO.1".
 */
#include "game/ads/more_games_id_value.h"

#include "platform/engine/render/immediate_gui.h"
#include "platform/engine/ui/graphic.h"

void MoreGamesIDValue::Awake() {
  Number();
  bb::ImmediateGui::Get().AddGizmoDrawer(this, [this] {
    if (isActiveAndEnabled()) Number();
  });
}

void MoreGamesIDValue::Number() {
  auto* text = gameObject()->GetComponent<bb::Text>();
  bb::Transform* parent = transform()->parent();
  if (!text || !parent) return;
  text->text = "NO." + std::to_string(parent->GetSiblingIndex() + 1);
}
