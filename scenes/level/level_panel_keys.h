#pragma once
// Keyboard and mouse ways to the head-up display's buttons for the desktop
// window, where the pointer belongs to the look while playing: the pause key
// (P) pauses and resumes, the zoom key (Z) or the right mouse button enters and
// leaves the sniper's zoom view, the ammunition key (B) presses "+ Ammo", the
// controls key (F1) opens and closes the controls panel, F12 takes a picture. Each press clicks the
// same button a finger would, so a button that is hidden or off refuses it.
// Nothing reaches the level while the quit dialog asks or a key binding waits for its key.
#include "platform/engine/core/engine.h"

class Tovo_GameUI;
class ControlsPanel;
class Tovo_SocialShare;

class LevelPanelKeys : public bb::Component {
 public:
  bb::Ref<Tovo_GameUI> ui;
  bb::Ref<bb::GameObject> quitZoomBtn;
  bb::Ref<ControlsPanel> controls;
  bb::Ref<Tovo_SocialShare> screenshot;

  void Update() override;
};
