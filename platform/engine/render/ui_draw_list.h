#pragma once
// The interface as flat drawing commands, in draw order: root canvases by
// sorting order, then each canvas depth-first. Rectangles are in pixels from
// the top-left, as drawing APIs take them. Headless, so order and placement
// can be tested without a window.
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/core/game_object.h"
#include "platform/engine/core/math.h"
#include "platform/engine/ui/graphic.h"
#include "platform/engine/ui/ui_rect.h"

namespace bb {

class World;

enum class UiDrawKind { Fill, Picture, Label, SliderBar };

struct UiDrawCmd {
  UiDrawKind kind = UiDrawKind::Fill;
  Rect rect;                     // pixels, top-left origin, y down
  Color color;                   // tint of a selectable already applied
  float fill = 1;                // share of the width drawn (filled images), slider value 0..1
  std::shared_ptr<Texture> texture;
  std::string text;
  float fontPixels = 14;
  TextAnchor alignment = TextAnchor::MiddleCenter;
};

// `screenHeight` flips the interface's bottom-left rectangles.
std::vector<UiDrawCmd> CollectUi(const World& world, int screenHeight);

}  // namespace bb
