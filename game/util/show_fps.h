#pragma once
// Frame-rate overlay: frames per second over half-second windows of real
// time, and the screen's size, as three green labels.
#include "platform/engine/core/component.h"
#include "platform/engine/render/immediate_gui.h"

class ShowFPS : public bb::Component {
 public:
  float updateInterval = 0.5f;
  double lastInterval = 0;
  int frames = 0;
  float currFPS = 0;

  void Start() override;
  void Update() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnGUI();

 private:
  bb::ImmediateGui::Token drawer_ = 0;
};
