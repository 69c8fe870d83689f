/*
 * Opens and closes the panel around a saved time scale, and runs the one-time hint as a routine
 * begun in Start. The panel object's active state is the sole record of being open, so Open and
 * Close both test it before they touch time.
 */
#include "game/level/controls_panel.h"

#include "game/util/player_options.h"
#include "game/util/sound_manager.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/graphic.h"
#include "platform/engine/ui/listen.h"

using namespace bb;

void ControlsPanel::Start() {
  OnClick(openBtn.get(), this, &ControlsPanel::Open);
  OnClick(closeBtn.get(), this, &ControlsPanel::Close);
  if (hint) hint->SetActive(false);
  if (hint && !PlayerOptions::controlsHintShown) StartCoroutine(ShowHintOnce(), "ShowHintOnce");
}

void ControlsPanel::OnDisable() {
  if (hint) hint->SetActive(false);
}

Routine ControlsPanel::ShowHintOnce() {
  // Once the player is playing: not behind the weapon offer that opens the level.
  co_await WaitUntil{[] { return Time::timeScale > 0 && Time::time > 1.5f; }};
  co_await WaitForSeconds{0.5f};
  if (!hint) co_return;
  // Stored before the hint's own wait, so leaving the level midway does not bring it back next
  // time.
  PlayerOptions::SetControlsHintShown();
  hint->SetActive(true);
  co_await WaitForSeconds{hintSeconds};
  if (hint) hint->SetActive(false);
}

void ControlsPanel::Open() {
  // A second Open would save 0 as the scale behind, and Close would then leave the game stopped.
  if (!panel || shown()) return;
  SoundManager::PlayBtnSound();
  timeScaleBehind_ = Time::timeScale;
  Time::timeScale = 0;
  for (int i = 0; i < KeyBindings::kCount; ++i)
    if (keyTexts[i]) keyTexts[i]->text = KeyBindings::KeyCapName(KeyBindings::Get(static_cast<KeyAction>(i)));
  if (hint) hint->SetActive(false);
  panel->SetActive(true);
}

void ControlsPanel::Close() {
  if (!panel || !shown()) return;
  SoundManager::PlayBtnSound();
  panel->SetActive(false);
  if (timeScaleBehind_) Time::timeScale = *timeScaleBehind_;
  timeScaleBehind_.reset();
}

bool ControlsPanel::shown() const { return panel && panel->activeSelf(); }
