// The low-health warning, the add-health panel (once per level scene) and the
// health top-up routine with the health text's pulse.
#include "game/level/level_ads.h"
#include "game/level/tovo_game_ui.h"
#include "game/state/my_data.h"
#include "game/util/sound_manager.h"
#include "platform/engine/core/show.h"
#include "platform/engine/ui/graphic.h"
#include "platform/fps/player_event_handler.h"
#include "platform/tween/shortcuts.h"

using namespace bb;

namespace {
bool Shown(const Ref<GameObject>& go) { return go && go->activeSelf(); }
constexpr double kAddHealthStep = 0.05;

void ScaleText(const Ref<Text>& text, float scale) {
  if (text) DOScale(text->transform(), scale, 0.5f);
}
}  // namespace

// The lethal hit also reports its health after the death: a dead player gets neither the warning
// (the death has just stopped its beep) nor the panel (it would freeze the continue countdown).
void Tovo_GameUI::OnShowLowHealthUI() {
  if (MyData::isPlayerDie) return;
  if (!lowHealthUI || lowHealthUI->activeSelf()) return;
  StartCoroutine(ShowLowHealthUI(), "ShowLowHealthUI");
}

Routine Tovo_GameUI::ShowLowHealthUI() {
  Show(lowHealthUI, true);
  while (Shown(lowHealthUI)) {
    SoundManager::PlaySound(lowHealthSound);
    ++lowHealthBeeps;
    co_await WaitForSeconds{1.0f};
  }
}

void Tovo_GameUI::OnShowAddHealthUI() {
  if (MyData::isPlayerDie) return;
  if (!addHealthUI || addHealthUI->activeSelf() || hasShowAddHealth) return;
  Show(addHealthUI, true);
  hasShowAddHealth = true;
  Time::timeScale = 0;
}

void Tovo_GameUI::OnClickFreeAddHealthBtn() {
  SoundManager::PlayBtnSound();
  Show(addHealthUI, false);
  StartCoroutine(AddHealth(30), "AddHealth");
  Time::timeScale = 1;
  LevelAds::ReportSkippedRewardedVideo();
}

Routine Tovo_GameUI::AddHealth(int n) {
  ScaleText(hasHealthCountText, 2);
  Show(lowHealthUI, false);
  int i = 0;
  bool scaledBack = false;
  // Points fall due on a fixed 0.05 s schedule: waiting 0.05 s after each frame-aligned wake-up would
  // round every step up to whole frames and stretch the top-up.
  double due = Time::timeD;
  // A death ends the top-up: the game-over screen must not show the health climbing.
  while (i < n && myPlayerEvent && myPlayerEvent->Health() < 100 && !MyData::isPlayerDie) {
    due += kAddHealthStep;
    if (Time::timeD < due) co_await WaitForSeconds{static_cast<float>(due - Time::timeD)};
    if (!myPlayerEvent || MyData::isPlayerDie) break;
    myPlayerEvent->SetHealth(myPlayerEvent->Health() + 1);
    ++i;
    if (i == n - 2) {
      ScaleText(hasHealthCountText, 1);
      scaledBack = true;
    }
  }
  // A top-up cut short at 100 never reached that step: the text must not stay doubled.
  if (!scaledBack) ScaleText(hasHealthCountText, 1);
}
