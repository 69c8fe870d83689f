// The level's head-up display at the screen shapes players have: every read-out and button on
// screen, above the banner strip and none lying over another, whatever the window's aspect.
#include "level_scene_fixture.h"

#include "platform/engine/app/screen.h"
#include "platform/engine/ui/rect_transform.h"

using namespace levelscene;

namespace {
bool Overlap(const Rect& a, const Rect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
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

  struct Shape {
    const char* name;
    int width, height;
  };
  const Shape shapes[] = {{"16:9", 1280, 720}, {"4:3", 1024, 768}, {"5:4", 900, 720}, {"21:9", 2520, 1080}};
  for (const Shape& shape : shapes) {
    Screen::SetSize(shape.width, shape.height);
    std::vector<std::pair<std::string, Rect>> rects;
    for (GameObject* go : pieces) rects.emplace_back(go->name, go->GetComponent<RectTransform>()->GetScreenRect());
    for (size_t i = 0; i < rects.size(); ++i) {
      const Rect& r = rects[i].second;
      EXPECT_GE(r.x, 0) << shape.name << " " << rects[i].first;
      // Clear of the banner strip along the bottom (50 points of a 720-point screen).
      EXPECT_GE(r.y, shape.height * 50.0f / 720.0f) << shape.name << " " << rects[i].first;
      EXPECT_LE(r.x + r.width, shape.width + 0.5f) << shape.name << " " << rects[i].first;
      EXPECT_LE(r.y + r.height, shape.height + 0.5f) << shape.name << " " << rects[i].first;
      for (size_t j = i + 1; j < rects.size(); ++j)
        EXPECT_FALSE(Overlap(r, rects[j].second)) << shape.name << ": " << rects[i].first << " over " << rects[j].first;
    }
  }
  Screen::Reset();
}
