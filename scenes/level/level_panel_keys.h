#pragma once
// Keyboard ways to the head-up display's buttons for the desktop window, where
// the pointer belongs to the look while playing: P pauses and resumes, Z enters
// and leaves the sniper's zoom view. Each press clicks the same button a finger
// would, so a button that is hidden or off refuses it.
#include "platform/engine/core/engine.h"

class Tovo_GameUI;

class LevelPanelKeys : public bb::Component {
 public:
  bb::Ref<Tovo_GameUI> ui;
  bb::Ref<bb::GameObject> quitZoomBtn;

  void Update() override;
};
