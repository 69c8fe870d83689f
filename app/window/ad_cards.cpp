/*
 * Draws the test network's current banner and full-screen ad with ImGui and turns presses on them
 * into calls on that network. The class holds no state: each method asks for the network and its
 * ads afresh and does nothing without a network. Drawing and hit testing share the box helpers, so
 * both must be given the same window size. The banner is drawn under the card, and a press is
 * offered to the card first.
 */
#include "app/window/ad_cards.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include <imgui.h>

#include "platform/engine/render/gl/input_map.h"
#include "platform/sdk/mediation/test_ad_network.h"

namespace {

struct Box {
  float x0, y0, x1, y1;
  bool Contains(float x, float y) const { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }
};

// The rewarded card may be closed once its video ended; an interstitial at once.
bool Closable(const bb::mediation::FullScreenAdView& ad) {
  return ad.ended || ad.format != bb::mediation::AdFormat::Rewarded;
}

// A 50 pixel square, 20 pixels from the top and right edges: x 1210 to 1260 in a window 1280 wide.
Box CardClose(int w, int) { return {w - 70.0f, 20.0f, w - 20.0f, 70.0f}; }

Box BannerBox(const bb::mediation::BannerView& b, int w, int h) {
  // A phone's banner is a thin strip, 50 points on a 720-point-high screen, whatever size was asked.
  int most = std::max(30, h * 50 / 720);
  // At h = 720 `most` is 50, so a height of 90 becomes 50, 10 becomes 20, and 0 takes 50. `most`
  // is at least 30, which keeps the clamp's bounds in order.
  float bh = static_cast<float>(std::clamp(b.height > 0 ? b.height : most, 20, most));
  float bw = static_cast<float>(std::min(b.width > 0 ? b.width : w, w));
  float x0 = (w - bw) * 0.5f;
  if (b.position == bb::mediation::BannerPosition::Top) return {x0, 0, x0 + bw, bh};
  return {x0, h - bh, x0 + bw, static_cast<float>(h)};
}

Box BannerClose(const Box& b) { return {b.x1 - 28, b.y0 + 4, b.x1 - 4, b.y0 + 28}; }

void Cross(ImDrawList& l, const Box& b) {
  l.AddRectFilled({b.x0, b.y0}, {b.x1, b.y1}, IM_COL32(40, 40, 40, 230), 4);
  float m = (b.x1 - b.x0) * 0.28f;
  l.AddLine({b.x0 + m, b.y0 + m}, {b.x1 - m, b.y1 - m}, IM_COL32_WHITE, 3);
  l.AddLine({b.x1 - m, b.y0 + m}, {b.x0 + m, b.y1 - m}, IM_COL32_WHITE, 3);
}

}  // namespace

bool AdCards::fullScreenShowing() const {
  auto* n = bb::mediation::CurrentTestAdNetwork();
  return n && n->CurrentFullScreenAd().has_value();
}

void AdCards::Draw(ImDrawList& l, int w, int h) {
  auto* n = bb::mediation::CurrentTestAdNetwork();
  if (!n) return;
  if (auto b = n->VisibleBanner()) {
    Box box = BannerBox(*b, w, h);
    l.AddRectFilled({box.x0, box.y0}, {box.x1, box.y1}, IM_COL32(245, 245, 240, 240));
    l.AddRect({box.x0, box.y0}, {box.x1, box.y1}, IM_COL32(120, 120, 120, 255));
    float ty = box.y0 + (box.y1 - box.y0 - ImGui::GetFontSize()) * 0.5f;
    char text[128];  // drawn every frame the banner shows: no string made for it
    // The id is printed by its length, and a long one is cut to fit the buffer.
    std::snprintf(text, sizeof text, "Test banner  %.*s", static_cast<int>(b->placementId.size()),
                  b->placementId.data());
    l.AddText({box.x0 + 12, ty}, IM_COL32(40, 40, 40, 255), text);
    Cross(l, BannerClose(box));
  }
  if (auto ad = n->CurrentFullScreenAd()) {
    l.AddRectFilled({0, 0}, {static_cast<float>(w), static_cast<float>(h)}, IM_COL32(20, 24, 40, 245));
    const char* kind = ad->format == bb::mediation::AdFormat::Rewarded ? "Test rewarded video" : "Test interstitial";
    char line[160];
    // Held at zero or more, and rounded up when printed: 4.2 s left shows as 5.
    float left = std::max(0.0f, ad->length - ad->elapsed);
    // Drawn every frame the card shows: into the stack buffer, no strings made.
    if (ad->ended)
      std::snprintf(line, sizeof line, "%s\nplacement %.*s\nfinished", kind, static_cast<int>(ad->placementId.size()),
                    ad->placementId.data());
    else
      std::snprintf(line, sizeof line, "%s\nplacement %.*s\n%d s left", kind, static_cast<int>(ad->placementId.size()),
                    ad->placementId.data(), static_cast<int>(std::ceil(left)));
    l.AddText(nullptr, 32.0f, {w * 0.5f - 180, h * 0.5f - 60}, IM_COL32_WHITE, line);
    if (Closable(*ad)) Cross(l, CardClose(w, h));
  }
}

bool AdCards::TapCloseWhenShown() {
  auto* n = bb::mediation::CurrentTestAdNetwork();
  if (!n) return false;
  auto ad = n->CurrentFullScreenAd();
  // Evaluated left to right, so the network is asked to close only an ad that exists and may be
  // closed.
  return ad && Closable(*ad) && n->CloseFullScreenAd();
}

bool AdCards::HandlePointer(const bb::WindowInput& in, int w, int h) {
  auto* n = bb::mediation::CurrentTestAdNetwork();
  if (!n || !in.pointerPressed) return false;
  float x = in.pointer.x, y = in.pointer.y;
  if (auto ad = n->CurrentFullScreenAd()) {
    // Until a rewarded video has ended, a press where the cross will appear counts as a click on
    // the ad, like a press anywhere else.
    if (Closable(*ad) && CardClose(w, h).Contains(x, y))
      n->CloseFullScreenAd();
    else
      n->ClickFullScreenAd();
    return true;  // the card covers everything
  }
  if (auto b = n->VisibleBanner()) {
    Box box = BannerBox(*b, w, h);
    // The cross overlaps the strip, so it is tested first; otherwise closing would count as a
    // click on the banner.
    if (BannerClose(box).Contains(x, y)) return n->TapBannerCloseButton(), true;
    if (box.Contains(x, y)) return n->ClickBanner(), true;
  }
  return false;
}
