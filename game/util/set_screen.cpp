/*
 * Works out a smaller render size once, applies it at the start and again on each return from
 * pause, and books the panel to be shown after every call.
 */
#include "game/util/set_screen.h"

#include <cmath>

#include "game/util/tovo_utility.h"
#include "platform/engine/app/screen.h"

using namespace bb;

DesignSize DesignSizeFor(int w, int h) {
  if (w <= 0 || h <= 0) return {};
  float r = static_cast<float>(w) / static_cast<float>(h);
  int dw = 960, dh = 640;
  if (r > 1.5f)
    dw = static_cast<int>(std::floor(r * 640));
  else if (r < 1.5f)
    dh = static_cast<int>(std::floor(960 / r));
  // 1920 x 1080 has a ratio of about 1.78, so the width becomes 1137 and the height stays 640;
  // 1137 is below 1920, so that size is used.
  if (static_cast<float>(dw) / static_cast<float>(w) < 1) return {dw, dh};
  return {};
}

void SetScreen::Start() {
  Tovo_Utility::Activate(Panel.get(), false);
  SetDesignContentScale();
}

void SetScreen::OnApplicationPause(bool paused) {
  if (!paused) SetDesignContentScale();
}

void SetScreen::SetDesignContentScale() {
  // Later calls reuse the stored size, which then alternates, for example 1137, 1136, 1137.
  // Measuring again would read the already lowered screen.
  if (scaleWidth == 0 && scaleHeight == 0) {
    DesignSize d = DesignSizeFor(Screen::width(), Screen::height());
    scaleWidth = d.width;
    scaleHeight = d.height;
  }
  if (scaleWidth >= 1 && scaleHeight >= 1) {
    // A step of one column each call, so every call is a real change of resolution.
    scaleWidth += (scaleWidth % 2 == 1) ? -1 : 1;
    Screen::SetResolution(scaleWidth, scaleHeight, true);
  }
  Invoke(
      "OnShow", [this] { OnShow(); }, 0.5f);
}

void SetScreen::OnShow() { Tovo_Utility::Activate(Panel.get(), true); }
