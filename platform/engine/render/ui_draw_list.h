#pragma once
// The interface as flat drawing commands, in draw order: root canvases by
// sorting order, then each canvas depth-first. Rectangles are in pixels from
// the top-left, as drawing APIs take them. Headless, so order and placement
// can be tested without a window.
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/core/game_object.h"
#include "platform/engine/core/math.h"
#include "platform/engine/ui/graphic.h"
#include "platform/engine/ui/ui_rect.h"

namespace bb {

class World;

// Meshes: the 3-D pictures that belong to `host` (MeshRenderer::overWidget) go here, after the
// widget and its children.
// FocusRing: a frame round the rectangle of the widget with the gamepad's or keyboard's focus.
enum class UiDrawKind { Fill, Picture, Label, SliderBar, Meshes, FocusRing };

struct UiDrawCmd {
  UiDrawKind kind = UiDrawKind::Fill;
  Rect rect;       // pixels, top-left origin, y down
  Color color;     // tint of a selectable already applied
  float fill = 1;  // share of the width drawn (filled images), slider value 0..1
  std::shared_ptr<Texture> texture;
  std::string_view text;  // the label's own text: valid while its Text component is unchanged
  float fontPixels = 14;
  TextAnchor alignment = TextAnchor::MiddleCenter;
  bool handle = false;     // slider bar: a knob to drag (display bars such as health have none)
  bool fromRight = false;  // slider bar: filled from the right end
  // A sliced picture (a frame sprite on an Image of type Sliced): its corners and edges are
  // `slice` picture pixels wide and drawn `slice * sliceScale` screen pixels wide (less on a
  // widget too small for both), only the middle stretches.
  float slice = 0;
  float sliceScale = 1;
  // Set when the widget or a parent turns about z: the rectangle's corners on
  // screen (top-left, top-right, bottom-right, bottom-left of the unturned
  // widget, pixels, y down). Labels stay upright, centred on the turned spot.
  bool turned = false;
  std::array<Vector2, 4> corners{};
  // Set when a UIGradient sits on the widget: the colour at each corner (same
  // order), the widget's colour times the gradient's.
  bool shaded = false;
  std::array<Color, 4> cornerColors{};
  const GameObject* host = nullptr;  // Meshes: the widget they belong to
};

// `screenHeight` flips the interface's bottom-left rectangles. Into `out`, which keeps its room:
// a window gathering every frame allocates nothing.
void CollectUi(const World& world, int screenHeight, std::vector<UiDrawCmd>& out);
inline std::vector<UiDrawCmd> CollectUi(const World& world, int screenHeight) {
  std::vector<UiDrawCmd> out;
  CollectUi(world, screenHeight, out);
  return out;
}

// The last command that is an opaque plain fill over the whole `width` x `height` screen (a
// full-screen notice or panel), or -1: nothing drawn before it, the 3-D view included, can be seen.
int LastScreenCover(const std::vector<UiDrawCmd>& cmds, int width, int height);

}  // namespace bb
