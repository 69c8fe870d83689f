#include "game/home/localized_text.h"

#include "platform/engine/core/game_object.h"
#include "platform/engine/io/localization.h"
#include "platform/engine/ui/graphic.h"

void LocalizedText::LateUpdate() {
  if (bb::Localization::CurrentLanguage() != shownLanguage_) Refresh();
}

void LocalizedText::Refresh() {
  shownLanguage_ = bb::Localization::CurrentLanguage();
  if (auto* text = GetComponent<bb::Text>()) text->text = bb::Localization::Get(key);
}
