// Real screens in the window, one language of each script family: every label's glyphs come from
// a font (no missing-glyph boxes) and leave ink where the label stands. The captures are written to
// the test folder to be looked at.
#include <algorithm>
#include <string>

#include "game/level/tovo_game_ui.h"
#include "platform/engine/app/screen.h"
#include "platform/engine/io/engine_settings.h"
#include "platform/engine/render/ui_draw_list.h"
#include "platform/engine/ui/rect_transform.h"
#include "scenes/level/level_scenes.h"
#include "support/hidden_window.h"
#include "tests/scenes/home/home_fixture.h"

using namespace bb;

namespace {

constexpr int kW = 960, kH = 540;

struct Case {
  const char* family;
  const char* locale;    // the device's language
  const char* language;  // the table column it picks
};
const Case kCases[] = {{"Latin", "vi_VN", "Vietnamese"},
                       {"Cyrillic", "ru_RU", "Russian"},
                       {"CJK", "ja_JP", "Japanese"},
                       {"Thai", "th_TH", "Thai"},
                       {"Arabic", "ar_SA", "Arabic"}};

}  // namespace

class ScreenScriptsWindowTest : public HomeSceneTest, public ::testing::WithParamInterface<Case> {
 protected:
  static void SetUpTestSuite() { renderer_ = bbtest::OpenHiddenRenderer(kW, kH, {}, skip_); }
  static void TearDownTestSuite() { bbtest::CloseHiddenRenderer(renderer_); }
  void SetUp() override {
    if (!renderer_) GTEST_SKIP() << skip_;
    RegisterLevelScenes();
    HomeSceneTest::SetUp();
  }
  void TearDown() override {
    if (!renderer_) return;
    Screen::Reset();
    HomeSceneTest::TearDown();
  }

  // Renders the world twice (the first frame sets the screen size the layout reads), checks every
  // shown label, and counts bright pixels inside the rectangle of `inkWidget`'s label.
  void ExpectGlyphsDrawn(const std::string& what, const std::string& inkWidget) {
    renderer_->Render(tw.world());
    renderer_->Present();
    tw.StepFrames(1);
    renderer_->Render(tw.world());
    FrameImage img = renderer_->Capture();
    renderer_->Present();
    WritePng(img, ::testing::TempDir() + "screen_" + what + ".png");
    int labels = 0;
    for (const UiDrawCmd& c : CollectUi(tw.world(), kH)) {
      if (c.kind != UiDrawKind::Label || c.text.empty()) continue;
      ++labels;
      EXPECT_FALSE(renderer_->text().LayoutOf(c).HasMissingGlyphs()) << what << ": \"" << c.text << "\"";
    }
    EXPECT_GT(labels, 3) << what;
    GameObject* go = Named(inkWidget);
    ASSERT_NE(go, nullptr) << inkWidget;
    Transform* label = go->GetComponent<Text>() ? go->transform() : go->transform()->Find("label");
    ASSERT_NE(label, nullptr) << inkWidget;
    const Rect r = label->GetComponent<RectTransform>()->GetScreenRect();  // y up from the bottom
    int ink = 0;
    for (int y = std::max(0, static_cast<int>(r.y)); y < std::min(kH, static_cast<int>(r.y + r.height)); ++y)
      for (int x = std::max(0, static_cast<int>(r.x)); x < std::min(kW, static_cast<int>(r.x + r.width)); ++x) {
        const Color p = img.Pixel(x, kH - 1 - y);
        ink += p.r > 0.75f && p.g > 0.75f && p.b > 0.75f;
      }
    EXPECT_GT(ink, 40) << what << ": the text of " << inkWidget << " left no glyph pixels";
  }

  static inline Renderer* renderer_ = nullptr;
  static inline std::string skip_;
};

// The first screen a new user sees, in the device's language, once the health advice has gone.
TEST_P(ScreenScriptsWindowTest, ConsentPanelShowsItsGlyphs) {
  const Case& c = GetParam();
  PlayerPrefs::SetInt("showPrivacy", 0);
  EngineSettings::Get().languageOverride = c.locale;
  LoadHome();
  ASSERT_TRUE(tw.StepUntil([] { return Named("healthTips") == nullptr; }, 3));
  ASSERT_EQ(Localization::CurrentLanguage(), c.language);
  ASSERT_TRUE(Active("RequestPrivacy01UI"));
  ExpectGlyphsDrawn(std::string("consent_") + c.family, "RequestPrivacy01UI");
}

TEST_P(ScreenScriptsWindowTest, PausePanelShowsItsGlyphs) {
  const Case& c = GetParam();
  EngineSettings::Get().languageOverride = c.locale;
  ASSERT_TRUE(tw.LoadScene("MazeWall"));
  ASSERT_TRUE(tw.StepUntil([] { return Named("healthTips") == nullptr; }, 3));
  ASSERT_EQ(Localization::CurrentLanguage(), c.language);
  Tovo_GameUI* ui = Tovo_GameUI::Instance.get();
  ASSERT_NE(ui, nullptr);
  if (GameObject* offer = Named("chooseWeaponUI")) offer->SetActive(false);
  ui->pauseUI->SetActive(true);
  ExpectGlyphsDrawn(std::string("pause_") + c.family, "pauseResumeBtn");
}

INSTANTIATE_TEST_SUITE_P(ScriptFamilies, ScreenScriptsWindowTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.family); });
