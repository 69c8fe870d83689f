#pragma once
// The test network's ads as the window shows them: a full-screen card
// (placement, seconds left, a close button once it may be closed) and a banner
// strip with its own close button. Clicks on them go back to the network.
struct ImDrawList;

namespace bb {
struct WindowInput;
}

class AdCards {
 public:
  // Draws the current ads over the frame.
  void Draw(ImDrawList& list, int width, int height);
  // A press on a card's close button (or the card); true when an ad took it.
  bool HandlePointer(const bb::WindowInput& in, int width, int height);
  bool fullScreenShowing() const;
  // The autoplay's tap on the card's close button once it shows (true when it closed one).
  bool TapCloseWhenShown();
};
