#include "game/level/controls_panel.h"

#include "game/util/sound_manager.h"
#include "platform/engine/ui/button.h"

using namespace bb;

void ControlsPanel::Start() {
  Ref<ControlsPanel> self(this);
  if (openBtn)
    openBtn->onClick.AddListener([self] {
      if (self) self->Open();
    });
  if (closeBtn)
    closeBtn->onClick.AddListener([self] {
      if (self) self->Close();
    });
}

void ControlsPanel::Open() {
  if (!panel || shown()) return;
  SoundManager::PlayBtnSound();
  timeScaleBehind_ = Time::timeScale;
  Time::timeScale = 0;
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
