#include <gtest/gtest.h>

#include "ui_fixture.h"

using namespace bb;

namespace {
void ExpectRect(Rect r, Rect want) {
  EXPECT_NEAR(r.x, want.x, 1e-3f);
  EXPECT_NEAR(r.y, want.y, 1e-3f);
  EXPECT_NEAR(r.width, want.width, 1e-3f);
  EXPECT_NEAR(r.height, want.height, 1e-3f);
}
}  // namespace

TEST(UiLayout, AnchorsPivotScaleAndReferenceResolution) {
  bbtest::UiFixture f;
  auto* centre = f.Widget("centre", f.canvas->transform(), {0, 0}, {200, 100});
  ExpectRect(centre->GetComponent<RectTransform>()->GetScreenRect(), {540, 310, 200, 100});

  // A full-screen panel and a corner badge anchored to its top right with its pivot there.
  auto* panel = f.Widget("panel", f.canvas->transform(), {}, {});
  panel->GetComponent<RectTransform>()->Stretch();
  auto* badge = f.Widget("badge", panel->transform(), {-10, -10}, {50, 40});
  auto* brt = badge->GetComponent<RectTransform>();
  brt->anchorMin = brt->anchorMax = brt->pivot = {1, 1};
  ExpectRect(brt->GetScreenRect(), {1280 - 60, 720 - 50, 50, 40});

  // Scaling the panel by 2 about its centre pushes the badge out and doubles it.
  panel->transform()->SetLocalScale({2, 2, 1});
  ExpectRect(brt->GetScreenRect(), {640 + (1280 - 60 - 640) * 2.0f, 360 + (720 - 50 - 360) * 2.0f, 100, 80});
  panel->transform()->SetLocalScale({1, 1, 1});

  // A 1280x720 reference on a 2560x1440 screen doubles everything.
  f.canvas->GetComponent<Canvas>()->referenceResolution = {1280, 720};
  Screen::SetSize(2560, 1440);
  ExpectRect(centre->GetComponent<RectTransform>()->GetScreenRect(), {1080, 620, 400, 200});
  Screen::SetSize(1280, 720);
}
