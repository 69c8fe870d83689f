/*
 * Counts frames in Update and turns them into a rate each time a window of real time ends, while a
 * drawer registered for as long as the component is enabled prints the latest rate.
 */
#include "game/util/show_fps.h"

#include <cstdio>

#include "platform/engine/app/screen.h"
#include "platform/engine/core/time.h"

using namespace bb;

void ShowFPS::Start() {
  lastInterval = Time::realtimeSinceStartup;
  frames = 0;
}

void ShowFPS::Update() {
  ++frames;
  double now = Time::realtimeSinceStartup;
  // Divides by the time really elapsed, not by the interval: 30 frames in 0.6 s give 50.
  if (lastInterval + updateInterval < now) {
    currFPS = static_cast<float>(frames / (now - lastInterval));
    frames = 0;
    lastInterval = now;
  }
}

void ShowFPS::OnEnable() {
  drawer_ = ImmediateGui::Get().AddGuiDrawer(this, [this] { OnGUI(); });
}

void ShowFPS::OnDisable() {
  // The service may be absent here, so it is looked up and tested first.
  if (auto* gui = World::Current().FindService<ImmediateGui>()) gui->Remove(drawer_);
}

void ShowFPS::OnGUI() {
  char fps[32];
  std::snprintf(fps, sizeof fps, "%.2f", currFPS);
  const Color green = Color::green();
  ImmediateGui& gui = ImmediateGui::Get();
  gui.Label({10, 10, 600, 60}, std::string("FPS:") + fps, green, 50);
  // The labels read "width" and "height" in Chinese.
  gui.Label({10, 70, 600, 60}, "宽: " + std::to_string(Screen::width()), green, 50);
  gui.Label({10, 130, 600, 60}, "高: " + std::to_string(Screen::height()), green, 50);
}
