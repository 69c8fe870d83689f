#pragma once
// The one look of every panel, from the home screen to the win screen: the palette, the card a
// panel's contents sit on, button faces by role, titles and body text, icons on buttons. Every
// panel builder dresses its widgets here, so no screen keeps colours of its own.
#include <string>

#include "platform/engine/core/engine.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/graphic.h"

namespace ui_style {

// Palette.
inline constexpr bb::Color kTitle{1.0f, 0.86f, 0.56f, 1};          // warm bone gold: panel titles
inline constexpr bb::Color kBody{0.93f, 0.93f, 0.9f, 1};           // texts and button labels
inline constexpr bb::Color kMuted{0.93f, 0.93f, 0.9f, 0.75f};      // captions over read-outs
inline constexpr bb::Color kAccent{1.0f, 0.82f, 0.3f, 1};          // stars, key caps, what wants a look
inline constexpr bb::Color kHealth{0.95f, 0.36f, 0.3f, 1};         // the health cross
inline constexpr bb::Color kDark{0.1f, 0.1f, 0.12f, 1};            // text on a light face
inline constexpr bb::Color kBackdrop{0.02f, 0.03f, 0.05f, 0.68f};  // dims the game behind a panel
inline constexpr bb::Color kScreen{0.05f, 0.06f, 0.09f, 1};        // a panel that hides the game
inline constexpr bb::Color kCard{0.2f, 0.22f, 0.28f, 1};           // the card a panel's contents sit on
inline constexpr bb::Color kStrip{0.06f, 0.07f, 0.1f, 0.82f};      // tips, hints and read-out plates
inline constexpr bb::Color kTrack{0.08f, 0.09f, 0.12f, 0.9f};      // slider tracks
inline constexpr bb::Color kShade{0.04f, 0.04f, 0.06f, 0.7f};      // over what is locked

// The ad banner's strip along the bottom of the screen, in reference units: nothing that must be
// clicked goes under it.
inline constexpr float kBannerHeight = 50;

// What a button does, which gives its face colour.
enum class Role {
  Primary,  // the usual action
  Go,       // play, next level, continue: the way on
  Quiet,    // close, no, back
  Reward,   // watch a video for something
  Gift,     // something free
  Light,    // a light face with dark text (language choice)
};
bb::Color FaceColor(Role role);

// The frame sprites a panel draws with.
inline constexpr const char* kCardFrame = "frame/card";
inline constexpr const char* kButtonFrame = "frame/button";

// Gives `image` the card frame in `color`.
bb::Image* DressCard(bb::Image* image, bb::Color color = kCard);
// Gives the button its face (frame and colour by role) and the same tints for hover, press and disabled.
bb::Button* DressButton(bb::Button* button, Role role);
// A rounded face on a badge, plate or slider track that takes no clicks of its own.
bb::Image* DressFace(bb::Image* image, bb::Color color);
// A card of `size` behind a panel's contents, put first under `panel` so everything else lies on it.
bb::GameObject* Card(bb::Transform* panel, bb::Vector2 size, bb::Vector2 position = {});
// A card of `size` at `position` on `panel` (a full-screen backdrop) in a holder ("content") that the
// panel's contents go under: on a wide, short screen the holder shrinks so the card stays whole above
// the banner strip. Returns the holder.
bb::Transform* CardContent(bb::GameObject* panel, bb::Vector2 size, bb::Vector2 position = {});
// The holder CardContent made on `panel`, else the panel itself.
bb::Transform* ContentOf(bb::GameObject* panel);
bb::Text* DressTitle(bb::Text* text);
bb::Text* DressBody(bb::Text* text);
// A text straight over the 3-D view (read-outs, their captions, the play hint): body colour with a
// drop shadow, so it reads over bright walls and sky.
bb::Text* DressReadOut(bb::Text* text);
// An icon ("icon/<name>") of `size` on the left of `button`; its label moves right to make room.
bb::Image* AddIcon(bb::Button* button, const std::string& icon, float size);
// An icon alone on `button` (pause): the label, if any, is hidden.
bb::Image* IconOnly(bb::Button* button, const std::string& icon, float size);
// An icon beside a read-out, `offset` from its centre.
bb::Image* IconAt(bb::Transform* parent, const std::string& icon, float size, bb::Vector2 offset, bb::Color color);

}  // namespace ui_style
