// Every text the scenes show comes from the localization table in the player's language, or is a
// fixed one that no language changes (numbers, signs, the languages' own names). The language
// follows the device at start and the language buttons at once, in every open screen and in the
// scenes loaded after.
#include <set>
#include <string>
#include <vector>

#include "game/home/language_manager.h"
#include "game/home/localized_text.h"
#include "game/level/tovo_game_ui.h"
#include "game/util/key_cap_label.h"
#include "platform/engine/io/engine_settings.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/rect_transform.h"
#include "platform/engine/ui/slider.h"
#include "scenes/level/level_scenes.h"
#include "scenes/ui_style.h"
#include "tests/scenes/home/home_fixture.h"

using namespace bb;

namespace {

// Texts that read the same in every language: the language buttons' own names, two signs and the
// game's name (the screenshot's watermark).
const std::set<std::string> kFixed = {"English",          "Español",    "Türkçe",    "Français",
                                      "Bahasa Indonesia", "Tiếng Việt", "Português", "Deutsch",
                                      "Oʻzbekcha",        "II",         "X",         "Boneblast"};

bool HasLatinLetter(const std::string& s) {
  for (char c : s)
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) return true;
  return false;
}

std::string PathOf(const GameObject* go) {
  std::string path = go->name;
  for (Transform* t = go->transform()->parent(); t; t = t->parent()) path = t->gameObject()->name + "/" + path;
  return path;
}

std::vector<std::string> AllLanguages() {
  std::vector<std::string> out;
  for (int i = 0; i < LanguageManager::kLanguageCount; ++i)
    out.push_back(LanguageName(static_cast<LanguageManager::Languages>(i)));
  return out;
}

}  // namespace

class SceneTextsTest : public HomeSceneTest {
 protected:
  void SetUp() override {
    RegisterLevelScenes();  // before the fixture, which only fills in missing scenes
    HomeSceneTest::SetUp();
  }

  // Every label of the open scenes, shown or not: a table key that exists, or a fixed text.
  void ExpectEveryTextLocalizedOrFixed(const std::string& scene) {
    int localized = 0;
    for (Text* t : FindObjectsOfType<Text>(true)) {
      const std::string where = scene + ": " + PathOf(t->gameObject());
      if (auto* l = t->gameObject()->GetComponent<LocalizedText>()) {
        ++localized;
        EXPECT_TRUE(Localization::HasKey(l->key)) << where << " names no key \"" << l->key << "\"";
        continue;
      }
      // A key cap ("R", "F1", "Space") or gamepad button ("LB") reads the same in every language.
      if (t->GetComponent<KeyCapLabel>()) continue;
      EXPECT_TRUE(!HasLatinLetter(t->text) || kFixed.count(t->text)) << where << " shows \"" << t->text << "\"";
    }
    EXPECT_GT(localized, 10) << scene;
  }

  // In each language, every shown label reads the table's text, never a key, and never the English
  // text where the language has its own.
  void ExpectShownTextsInEachLanguage(const std::string& scene) {
    std::set<std::string> english;
    Localization::SetLanguage("English");
    for (const std::string& key : Localization::Keys()) english.insert(Localization::Get(key));
    for (const std::string& language : AllLanguages()) {
      ASSERT_TRUE(Localization::SetLanguage(language));
      tw.StepFrames(1);
      for (Text* t : FindObjectsOfType<Text>()) {
        if (t->text.empty()) continue;
        const std::string where = scene + " " + language + ": " + PathOf(t->gameObject());
        EXPECT_FALSE(Localization::HasKey(t->text)) << where << " shows the key \"" << t->text << "\"";
        auto* l = t->gameObject()->GetComponent<LocalizedText>();
        if (!l || language == "English") continue;
        const std::string own = Localization::Get(l->key);
        EXPECT_EQ(t->text, own) << where;
        if (english.count(t->text)) {
          Localization::SetLanguage("English");
          const bool same = Localization::Get(l->key) == own;  // a word both languages share ("Video")
          Localization::SetLanguage(language);
          EXPECT_TRUE(same) << where << " is still English: \"" << t->text << "\"";
        }
      }
    }
    Localization::SetLanguage("English");
  }
};

TEST_F(SceneTextsTest, HomeTextsAreLocalizedInEveryLanguage) {
  PlayerPrefs::SetInt("showPrivacy", 0);  // the consent panel is up too
  LoadHome();
  tw.StepFrames(2);
  ExpectEveryTextLocalizedOrFixed("Home");
  ExpectShownTextsInEachLanguage("Home");
}

TEST_F(SceneTextsTest, LevelTextsAreLocalizedInEveryLanguage) {
  for (const char* scene : {"Center", "Bridge", "MazeWall"}) {
    ASSERT_TRUE(tw.LoadScene(scene));
    tw.StepFrames(3);
    ExpectEveryTextLocalizedOrFixed(scene);
  }
  ASSERT_TRUE(tw.StepUntil([] { return Active("chooseWeaponUI"); }, 3));
  // The panels that come up during play, shown one by one.
  ExpectShownTextsInEachLanguage("MazeWall offer");
  Tovo_GameUI* ui = Tovo_GameUI::Instance.get();
  ASSERT_NE(ui, nullptr);
  for (const Ref<GameObject>* panel : {&ui->pauseUI, &ui->gameOverUI, &ui->winUI, &ui->addAmmoPanel, &ui->addHealthUI,
                                       &ui->continueUI, &ui->passLevelUI}) {
    ASSERT_TRUE(*panel);
    (*panel)->SetActive(true);
    if (*panel == ui->passLevelUI) {
      ui->passLevelInfoUI->SetActive(true);
      ui->levelCompleteUI->SetActive(true);
    }
    ExpectShownTextsInEachLanguage((*panel)->name);
    (*panel)->SetActive(false);
  }
}

TEST_F(SceneTextsTest, DeviceLanguageSetsTheConsentAndHomeTexts) {
  EngineSettings::Get().languageOverride = "ja_JP";
  PlayerPrefs::SetInt("showPrivacy", 0);
  LoadHome();
  tw.StepFrames(2);
  ASSERT_TRUE(Active("RequestPrivacy01UI"));
  EXPECT_EQ(Localization::CurrentLanguage(), "Japanese");
  EXPECT_EQ(Named("EnterBtn")->transform()->Find("label")->GetComponent<Text>()->text, "同意する");
  EXPECT_EQ(Named("playBtn")->transform()->Find("label")->GetComponent<Text>()->text, Localization::Get("Home.Play"));
}

TEST_F(SceneTextsTest, LanguageButtonChangesOpenScreensAtOnceAndTheNextScene) {
  LoadHome();
  tw.StepFrames(2);
  ASSERT_EQ(Click("settingBtn"), "");
  ASSERT_EQ(Click("russianBtn"), "");
  tw.StepFrames(1);
  auto label = [](const char* button) { return Named(button)->transform()->Find("label")->GetComponent<Text>()->text; };
  EXPECT_EQ(label("settingCloseBtn"), "Закрыть");
  EXPECT_EQ(label("settingBtn"), Localization::Get("Home.Settings")) << "the screen under the panel changes too";
  // The services object's dialogs, hidden now, open in the new language.
  Named("QuitGameUI")->SetActive(true);
  tw.StepFrames(1);
  EXPECT_EQ(label("noBtn"), Localization::Get("Home.No"));
  Named("QuitGameUI")->SetActive(false);

  SceneManager::LoadScene("MazeWall");
  ASSERT_TRUE(tw.StepUntil([] { return Active("chooseWeaponUI"); }, 3));
  EXPECT_EQ(Localization::CurrentLanguage(), "Russian");
  EXPECT_EQ(Named("chooseWeaponRoot")->transform()->Find("title")->GetComponent<Text>()->text, "Выбери оружие");
  // The choice lives in the reader only: nothing of it is stored for the next start.
  EXPECT_FALSE(PlayerPrefs::HasKey("language"));
  EXPECT_FALSE(PlayerPrefs::HasKey("Language"));
}

TEST_F(SceneTextsTest, AGunNameWrittenOverTheHintSurvivesALanguageChange) {
  ASSERT_TRUE(tw.LoadScene("MazeWall"));
  ASSERT_TRUE(tw.StepUntil([] { return Active("chooseWeaponUI"); }, 3));
  ASSERT_EQ(Click("chooseWeaponABtn"), "");
  tw.StepFrames(1);
  Tovo_GameUI* ui = Tovo_GameUI::Instance.get();
  ASSERT_TRUE(ui && ui->chooseWeaponAText);
  const std::string gun = ui->chooseWeaponAText->text;
  ASSERT_FALSE(gun.empty());
  ASSERT_NE(gun, Localization::Get("Offer.TapToDraw"));
  Localization::SetLanguage("Thai");
  tw.StepFrames(1);
  EXPECT_EQ(ui->chooseWeaponAText->text, gun) << "the gun's name stays";
  EXPECT_EQ(ui->chooseWeaponBText->text, Localization::Get("Offer.TapToDraw")) << "the untouched hint follows";
  Localization::SetLanguage("English");
}

// Arabic and Persian readers start at the right: the panel's first button and the slider names move
// there, and come back when the language does.
TEST_F(SceneTextsTest, RightToLeftLanguagesMirrorPanelsAndSwitchBack) {
  ASSERT_TRUE(tw.LoadScene("MazeWall"));
  tw.StepFrames(2);
  Tovo_GameUI* ui = Tovo_GameUI::Instance.get();
  ASSERT_NE(ui, nullptr);
  ui->pauseUI->SetActive(true);
  auto x = [](const Ref<Button>& b) { return b->GetComponent<RectTransform>()->GetScreenRect().center().x; };
  auto labelX = [&] {
    return ui_style::ContentOf(ui->pauseUI.get())
        ->Find("lookLabel")
        ->GetComponent<RectTransform>()
        ->GetScreenRect()
        .center()
        .x;
  };
  tw.StepFrames(1);
  ASSERT_LT(x(ui->pauseResumeBtn), x(ui->pauseExitBtn));
  const float sliderX = ui->lookSlider->GetComponent<RectTransform>()->GetScreenRect().center().x;
  ASSERT_LT(labelX(), sliderX);
  for (const char* language : {"Arabic", "Persian"}) {
    Localization::SetLanguage(language);
    tw.StepFrames(1);
    EXPECT_GT(x(ui->pauseResumeBtn), x(ui->pauseExitBtn)) << language;
    EXPECT_GT(labelX(), sliderX) << language;
    EXPECT_TRUE(ui->lookSlider->rightToLeft) << language << ": the slider runs from the right";
  }
  Localization::SetLanguage("German");
  tw.StepFrames(1);
  EXPECT_LT(x(ui->pauseResumeBtn), x(ui->pauseExitBtn));
  EXPECT_LT(labelX(), sliderX);
  EXPECT_FALSE(ui->lookSlider->rightToLeft);
  // A panel opened for the first time while Arabic is on comes up mirrored.
  ui->pauseUI->SetActive(false);
  Localization::SetLanguage("Arabic");
  tw.StepFrames(1);
  ui->gameOverUI->SetActive(true);
  EXPECT_GT(x(ui->gameOverShareBtn), x(ui->gameOverExitBtn));
  Localization::SetLanguage("English");
}
