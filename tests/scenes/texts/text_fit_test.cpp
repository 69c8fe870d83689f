// Every localized label fits its box in every language at every screen shape the layout tests use,
// measured by the same text engine the window draws with: no line wider than the box, no more
// lines than its height holds, and every character drawn by some font.
#include <algorithm>
#include <string>
#include <vector>

#include "game/home/language_manager.h"
#include "game/home/localized_text.h"
#include "game/level/tovo_game_ui.h"
#include "platform/engine/app/screen.h"
#include "platform/engine/text/text_layout.h"
#include "platform/engine/ui/rect_transform.h"
#include "scenes/level/level_scenes.h"
#include "tests/scenes/home/home_fixture.h"

using namespace bb;

namespace {

struct Shape {
  const char* name;
  int width, height;
};
const Shape kShapes[] = {{"16:9", 1280, 720}, {"4:3", 1024, 768}, {"5:4", 900, 720}, {"21:9", 2520, 1080}};

std::string PathOf(const GameObject* go) {
  std::string path = go->name;
  for (Transform* t = go->transform()->parent(); t; t = t->parent()) path = t->gameObject()->name + "/" + path;
  return path;
}

// The text's words, split at spaces and line breaks; ideographs and kana break anywhere, so
// words holding them are left out (their lead bytes are 0xE3 to 0xE9).
std::vector<std::string> Words(const std::string& text) {
  std::vector<std::string> out;
  std::string word;
  for (char c : text) {
    if (c == ' ' || c == '\n') {
      if (!word.empty()) out.push_back(word);
      word.clear();
    } else {
      word += c;
    }
  }
  if (!word.empty()) out.push_back(word);
  std::erase_if(out, [](const std::string& w) {
    return std::any_of(w.begin(), w.end(), [](char c) {
      const auto b = static_cast<unsigned char>(c);
      return b >= 0xE3 && b <= 0xE9;
    });
  });
  return out;
}

}  // namespace

class TextFitTest : public HomeSceneTest {
 protected:
  void SetUp() override {
    if (text::FontChain::Interface().size() < 3) GTEST_SKIP() << "the interface fonts are not installed";
    RegisterLevelScenes();
    HomeSceneTest::SetUp();
  }
  void TearDown() override {
    Screen::Reset();
    HomeSceneTest::TearDown();
  }

  // `shown`: labels that code fills with a key's text (the tips strip with "Game.Video").
  void ExpectLabelsFit(const std::string& scene, std::vector<std::pair<Text*, std::string>> shown = {}) {
    std::vector<std::pair<Text*, std::string>> labels = std::move(shown);
    for (Text* t : FindObjectsOfType<Text>(true))
      if (auto* l = t->gameObject()->GetComponent<LocalizedText>()) labels.emplace_back(t, l->key);
    ASSERT_GT(labels.size(), 10u) << scene;
    for (int i = 0; i < LanguageManager::kLanguageCount; ++i) {
      const std::string language = LanguageName(static_cast<LanguageManager::Languages>(i));
      ASSERT_TRUE(Localization::SetLanguage(language));
      for (const Shape& shape : kShapes) {
        Screen::SetSize(shape.width, shape.height);
        for (auto& [t, key] : labels) {
          auto* rt = t->GetComponent<RectTransform>();
          const Rect r = rt->GetScreenRect();
          const float pixels = static_cast<float>(t->fontSize) * rt->ComputeFrame().scale.y;
          const std::string text = Localization::Get(key);
          const text::TextBlock b = text::Layout(text::FontChain::Interface(), text, pixels, r.width);
          const std::string where =
              scene + " " + language + " " + shape.name + ": " + PathOf(t->gameObject()) + " \"" + text + "\"";
          // Wrapping never has to cut a word: each one alone fits the width.
          for (const std::string& word : Words(text)) {
            const float w = text::Layout(text::FontChain::Interface(), word, pixels).Width();
            EXPECT_LE(w, r.width + 0.5f) << where << ": \"" << word << "\" is wider than its box";
          }
          EXPECT_LE(b.Height(), r.height + 0.5f) << where << " takes " << b.lines.size() << " lines";
          EXPECT_FALSE(b.HasMissingGlyphs()) << where << " has a character no font draws";
        }
      }
    }
    Localization::SetLanguage("English");
  }
};

TEST_F(TextFitTest, HomeAndServicesLabelsFitInEveryLanguage) {
  LoadHome();
  tw.StepFrames(2);
  ExpectLabelsFit("Home");
}

TEST_F(TextFitTest, LevelLabelsFitInEveryLanguage) {
  ASSERT_TRUE(tw.LoadScene("MazeWall"));
  tw.StepFrames(2);
  Tovo_GameUI* ui = Tovo_GameUI::Instance.get();
  ASSERT_TRUE(ui && ui->tipsText);
  ExpectLabelsFit("MazeWall", {{ui->tipsText.get(), "Game.Video"}});
}
