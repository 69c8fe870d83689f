// The level's head-up display and panels at the screen shapes players have: every read-out, title
// and button on screen, above the banner strip and none lying over another, whatever the aspect.
#include "level_scene_fixture.h"

#include "platform/engine/app/screen.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/fit_in_parent.h"
#include "platform/engine/ui/graphic.h"
#include "platform/engine/ui/rect_transform.h"
#include "platform/engine/ui/slider.h"

using namespace levelscene;

namespace {
bool Overlap(const Rect& a, const Rect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

struct Shape {
  const char* name;
  int width, height;
};
const Shape kShapes[] = {{"16:9", 1280, 720}, {"4:3", 1024, 768}, {"5:4", 900, 720}, {"21:9", 2520, 1080}};

void ExpectOnScreenAndApart(const std::string& what, const std::vector<GameObject*>& pieces) {
  for (const Shape& shape : kShapes) {
    Screen::SetSize(shape.width, shape.height);
    // What a frame's late update does: blocks that shrink to fit follow the new size.
    for (GameObject* go : pieces)
      for (Transform* t = go->transform(); t; t = t->parent())
        if (auto* fit = t->GetComponent<FitInParent>()) fit->Fit();
    std::vector<std::pair<std::string, Rect>> rects;
    for (GameObject* go : pieces) rects.emplace_back(go->name, go->GetComponent<RectTransform>()->GetScreenRect());
    for (size_t i = 0; i < rects.size(); ++i) {
      const Rect& r = rects[i].second;
      const std::string where = what + " " + shape.name + " " + rects[i].first;
      EXPECT_GE(r.x, 0) << where;
      // Clear of the banner strip along the bottom (50 points of a 720-point screen).
      EXPECT_GE(r.y, shape.height * 50.0f / 720.0f) << where;
      EXPECT_LE(r.x + r.width, shape.width + 0.5f) << where;
      EXPECT_LE(r.y + r.height, shape.height + 0.5f) << where;
      for (size_t j = i + 1; j < rects.size(); ++j)
        EXPECT_FALSE(Overlap(r, rects[j].second)) << where << " over " << rects[j].first;
    }
  }
  Screen::Reset();
}
}  // namespace

TEST_F(LevelSceneTest, HudWidgetsStayOnScreenAndApartAtEveryAspect) {
  ASSERT_TRUE(tw.LoadScene("MazeWall"));
  tw.StepFrames(2);
  GameObject* hud = UI::FindByName("gameUI", true);
  ASSERT_NE(hud, nullptr);
  hud->SetActive(true);
  // Every HUD piece at once, also the ones that only show at times (zoom, "+ Ammo").
  std::vector<GameObject*> pieces;
  for (Transform* child : hud->transform()->children()) {
    child->gameObject()->SetActive(true);
    pieces.push_back(child->gameObject());
  }
  ASSERT_GE(pieces.size(), 10u);
  ExpectOnScreenAndApart("HUD", pieces);
}

// Each panel's title, sliders and buttons, with the tips strip that can show over any of them.
TEST_F(LevelSceneTest, PanelTitlesButtonsAndTipsStayOnScreenAndApartAtEveryAspect) {
  ASSERT_TRUE(tw.LoadScene("MazeWall"));
  tw.StepFrames(2);
  ASSERT_NE(Tovo_GameUI::Instance.get(), nullptr);
  GameObject* tips = Tovo_GameUI::Instance->tipsUI.get();
  ASSERT_NE(tips, nullptr);
  const char* panels[] = {"pauseUI",      "continueUI",       "gameOverUI",      "winUI",
                          "addAmmoPanel", "addHealthUI",      "passLevelInfoUI", "levelCompleteUI",
                          "zoomUI",       "chooseWeaponRoot", "chooseBulletRoot"};
  for (const char* name : panels) {
    GameObject* panel = UI::FindByName(name, true);
    ASSERT_NE(panel, nullptr) << name;
    std::vector<GameObject*> pieces{tips};
    for (Transform* child : panel->transform()->children()) {
      GameObject* go = child->gameObject();
      if (go->name == "title" || go->GetComponent<Button>() || go->GetComponent<Slider>()) pieces.push_back(go);
    }
    if (std::string(name).rfind("choose", 0) == 0) pieces.push_back(UI::FindByName("CloseChooseWeaponBtn", true));
    ExpectOnScreenAndApart(name, pieces);
  }
}

// The two tall full-screen panels shrink on a short screen instead of losing their title or their
// Close button under the banner.
TEST_F(LevelSceneTest, OptionsAndControlsPanelsStayWholeAboveTheBannerAtEveryAspect) {
  ASSERT_TRUE(tw.LoadScene("MazeWall"));
  tw.StepFrames(2);
  for (const char* name : {"optionsUI", "controlsUI"}) {
    GameObject* panel = UI::FindByName(name, true);
    ASSERT_NE(panel, nullptr) << name;
    panel->SetActive(true);
    std::vector<GameObject*> pieces;
    for (Button* b : panel->GetComponentsInChildren<Button>(true)) pieces.push_back(b->gameObject());
    for (Slider* sl : panel->GetComponentsInChildren<Slider>(true)) pieces.push_back(sl->gameObject());
    for (bb::Text* t : panel->GetComponentsInChildren<bb::Text>(true))
      if (t->gameObject()->name == "title") pieces.push_back(t->gameObject());
    ASSERT_GE(pieces.size(), 2u) << name;
    ExpectOnScreenAndApart(name, pieces);
    panel->SetActive(false);
  }
}
