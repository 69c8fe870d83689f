/*
 * Rewrites the sibling Text when LateUpdate sees that the reader's language has changed.
 */
#include "game/home/localized_text.h"

#include "platform/engine/core/game_object.h"
#include "platform/engine/io/localization.h"
#include "platform/engine/ui/graphic.h"

void LocalizedText::LateUpdate() {
  if (bb::Localization::CurrentLanguage() != shownLanguage_) Refresh();
}

void LocalizedText::Refresh() {
  // Recorded before the early returns, so a missing or foreign text is not retried every frame.
  shownLanguage_ = bb::Localization::CurrentLanguage();
  auto* text = GetComponent<bb::Text>();
  if (!text) return;
  if (shown_ && text->text != shownText_) return;  // someone else's text now
  shownText_ = bb::Localization::Get(key);
  text->text = shownText_;
  shown_ = true;
}
