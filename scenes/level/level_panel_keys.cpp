/*
 * Turns key and mouse presses into clicks on the level's buttons, once per Update. The checks run
 * in order of precedence: the quit dialog and a waiting key binding, then the screenshot, then the
 * controls panel, then the remaining keys.
 */
#include "scenes/level/level_panel_keys.h"

#include "game/ads/ads.h"
#include "game/level/controls_panel.h"
#include "game/level/tovo_game_ui.h"
#include "game/publisher/nuvo.h"
#include "game/publisher/tovo_social_share.h"
#include "platform/engine/app/input.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/ui_lookup.h"
#include "platform/fps/key_bindings.h"

using namespace bb;

namespace {
bool Shown(const Ref<GameObject>& go) { return go && go->activeInHierarchy(); }
void Press(const Ref<Button>& b) {
  if (b) UI::Click(b->gameObject());
}
void Press(const Ref<GameObject>& go) {
  if (go) UI::Click(go.get());
}
bool Pressed(KeyAction a) { return Input::GetKeyDown(KeyBindings::Get(a)); }

bool QuitDialogAsks() {
  Nuvo* nuvo = Nuvo::Instance.get();
  return nuvo && nuvo->ads && nuvo->ads->QuitDialogShown();
}
}  // namespace

void LevelPanelKeys::Update() {
  Tovo_GameUI* c = ui.get();
  if (!c || QuitDialogAsks() || Input::keysTaken()) return;
  // A picture at any moment of play, but not of its own preview.
  if (Tovo_SocialShare* shot = screenshot.get(); shot && Input::GetKeyDown(KeyCode::F12) && !Shown(shot->shareUI))
    shot->TakeScreenshot();
  if (controls) {
    if (Pressed(KeyAction::Controls)) controls->Toggle();
    // While the panel is open the pause, zoom and ammunition keys do nothing; the picture key was
    // handled before it.
    if (controls->shown()) return;
  }
  if (Pressed(KeyAction::Pause)) {
    // One key works both ways, and the panel actually on screen decides which button gets the
    // click.
    if (Shown(c->pauseUI))
      Press(c->pauseResumeBtn);
    else
      Press(c->pauseBtn);
  }
  if (Pressed(KeyAction::Zoom) || Input::GetMouseButtonDown(1)) {
    if (Shown(c->zoomUI))
      Press(quitZoomBtn);
    else
      Press(c->zoomBtn);
  }
  if (Pressed(KeyAction::Ammo)) Press(c->addBulletBtn);
}
