/*
 * Deactivates `hide` before activating `show`, so an object in both ends up active.
 */
#include "game/util/tovo_ui_display.h"

#include "platform/fps/gameplay.h"

void Tovo_UIDisplay::UIHideAndShow() {
  for (auto& go : hide)
    if (go) go->SetActive(false);
  for (auto& go : show)
    if (go) go->SetActive(true);
  bb::Gameplay::isPaused = false;
}
