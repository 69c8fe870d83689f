#pragma once
// Checks that a canvas follows the interface's one style: every button wears a frame face, and every
// card holds its panel's title and buttons and stays on screen at the shapes players have.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/engine/app/screen.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/fit_in_parent.h"
#include "platform/engine/ui/graphic.h"
#include "platform/engine/ui/rect_transform.h"
#include "scenes/ui_style.h"

namespace bbtest {

// Every button under `root`, hidden ones too, except those named in `pictures` (buttons that show a
// picture of their own, such as a promoted game's icon).
inline void ExpectButtonsWearFrames(const bb::GameObject& root, const std::set<std::string>& pictures = {}) {
  int seen = 0;
  for (bb::Button* b : root.GetComponentsInChildren<bb::Button>(true)) {
    if (pictures.count(b->gameObject()->name)) continue;
    ++seen;
    auto* face = dynamic_cast<bb::Image*>(b->targetGraphic.get());
    ASSERT_NE(face, nullptr) << b->gameObject()->name << " has no face";
    const bool framed = face->sprite == ui_style::kButtonFrame || face->sprite == ui_style::kCardFrame;
    EXPECT_TRUE(framed) << b->gameObject()->name << " wears \"" << face->sprite << "\"";
    EXPECT_EQ(face->type, bb::ImageType::Sliced) << b->gameObject()->name;
    EXPECT_LT(b->colors.disabledColor.a, 1.0f) << b->gameObject()->name << " looks pressable when disabled";
  }
  EXPECT_GT(seen, 0);
}

struct ScreenShape {
  const char* name;
  int width, height;
};
inline constexpr ScreenShape kScreenShapes[] = {
    {"16:9", 1280, 720}, {"4:3", 1024, 768}, {"5:4", 900, 720}, {"21:9", 2520, 1080}};

inline bool Holds(const bb::Rect& outer, const bb::Rect& inner) {
  constexpr float kSlack = 0.5f;
  return inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack &&
         inner.x + inner.width <= outer.x + outer.width + kSlack &&
         inner.y + inner.height <= outer.y + outer.height + kSlack;
}

// The card of `panel` (the first child of its holder "content", else of the panel) lies on screen, clear
// of the banner strip along the bottom (50 points of a 720-point screen), and holds every title and
// button below the panel (those named in `outside` excepted), at every screen shape.
inline void ExpectCardHoldsPanel(bb::GameObject& panel, const std::set<std::string>& outside = {}) {
  bb::Transform* holder = ui_style::ContentOf(&panel);
  ASSERT_GT(holder->childCount(), 0) << panel.name;
  bb::Transform* card = holder->GetChild(0);
  ASSERT_EQ(card->gameObject()->name, "card") << panel.name << " has no card under its contents";
  const bool was = panel.activeSelf();
  panel.SetActive(true);
  for (const ScreenShape& shape : kScreenShapes) {
    bb::Screen::SetSize(shape.width, shape.height);
    // What a frame's late update does: a holder that shrinks to fit follows the new size.
    if (auto* fit = holder->GetComponent<bb::FitInParent>()) fit->Fit();
    const bb::Rect c = card->GetComponent<bb::RectTransform>()->GetScreenRect();
    const std::string where = panel.name + " " + shape.name;
    EXPECT_TRUE(Holds({0, 0, static_cast<float>(shape.width), static_cast<float>(shape.height)}, c))
        << where << ": the card runs off the screen";
    EXPECT_GE(c.y, static_cast<float>(shape.height) * ui_style::kBannerHeight / 720.0f - 0.5f)
        << where << ": the card runs under the banner";
    std::vector<bb::GameObject*> pieces;
    for (bb::Button* b : panel.GetComponentsInChildren<bb::Button>(true)) pieces.push_back(b->gameObject());
    for (bb::Text* t : panel.GetComponentsInChildren<bb::Text>(true))
      if (t->gameObject()->name == "title") pieces.push_back(t->gameObject());
    for (bb::GameObject* go : pieces) {
      if (outside.count(go->name)) continue;
      EXPECT_TRUE(Holds(c, go->GetComponent<bb::RectTransform>()->GetScreenRect()))
          << where << ": " << go->name << " pokes out of the card";
    }
  }
  bb::Screen::Reset();
  panel.SetActive(was);
}

}  // namespace bbtest
