#include "scenes/level/level_panel_keys.h"

#include "game/level/tovo_game_ui.h"
#include "platform/engine/app/input.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/ui_lookup.h"

using namespace bb;

namespace {
bool Shown(const Ref<GameObject>& go) { return go && go->activeInHierarchy(); }
void Press(const Ref<Button>& b) {
  if (b) UI::Click(b->gameObject());
}
}  // namespace

void LevelPanelKeys::Update() {
  Tovo_GameUI* c = ui.get();
  if (!c) return;
  if (Input::GetKeyDown(KeyCode::P)) {
    if (Shown(c->pauseUI))
      Press(c->pauseResumeBtn);
    else
      Press(c->pauseBtn);
  }
  if (Input::GetKeyDown(KeyCode::Z)) {
    if (Shown(c->zoomUI)) {
      if (quitZoomBtn) UI::Click(quitZoomBtn.get());
    } else {
      Press(c->zoomBtn);
    }
  }
}
