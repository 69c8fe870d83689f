#pragma once
// The builders every screen of the scenes starts from; each screen adds its own
// texts and buttons on top, in its own sizes and colours.
#include <string>

#include "platform/engine/core/engine.h"
#include "platform/engine/ui/graphic.h"

namespace scene_widgets {

// An interface object of the given size at an anchored position.
bb::GameObject* Widget(const std::string& name, bb::Transform* parent, bb::Vector2 size, bb::Vector2 position = {});
// Pins a widget to one point of its parent (0..1 each way); its position is then measured from there.
void AnchorTo(bb::GameObject* go, bb::Vector2 anchor);
// A panel over the whole parent with a backdrop colour.
bb::GameObject* MakePanel(const std::string& name, bb::Transform* parent, bb::Color color, bool active = false);
// A block in the middle of a full-screen panel for contents laid out in `size`, shrunk whole where
// the screen is shorter or narrower than that and kept above the banner strip `bottomMargin`.
bb::Transform* FittedContent(bb::GameObject* panel, bb::Vector2 size, float bottomMargin);
// Makes `text` follow the localization table's text of `key` in the current language.
bb::Text* Localize(bb::Text* text, const std::string& key);
// Lays `go`'s children out mirrored while the language reads right to left.
bb::GameObject* MirrorForRightToLeft(bb::GameObject* go);

}  // namespace scene_widgets
