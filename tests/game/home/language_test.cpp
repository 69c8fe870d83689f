/*
 * Checks how the game picks its start language from the device and how the settings panel changes
 * it. StartServices sets the device language and then builds the manager, which chooses its
 * language from it and passes it on to Localization; MakePanel builds a hidden panel whose
 * highlights are set when it is activated. The tests compare three things that must agree: the
 * manager's setting, the language of the texts and the lit buttons. Settings and Localization are
 * global, so the fixture resets them before and after each test.
 */
#include <gtest/gtest.h>

#include "game/home/language_manager.h"
#include "game/home/language_setting.h"
#include "game/publisher/nuvo.h"
#include "game/settings/settings.h"
#include "platform/engine/io/engine_settings.h"
#include "platform/engine/io/localization.h"
#include "platform/engine/ui/graphic.h"
#include "platform/engine/ui/ui_lookup.h"
#include "support/test_world.h"

using namespace bb;
using Languages = LanguageManager::Languages;

class LanguageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Settings::Reset();
    Localization::SetLanguage("English");
  }
  void TearDown() override {
    Settings::Reset();
    Localization::SetLanguage("English");
  }
  // The services object as the game carries it: the channel configuration and the language manager.
  LanguageManager* StartServices(const std::string& deviceLanguage) {
    // Has to be set before the manager is built, since the tests read the chosen language straight
    // after this call returns.
    EngineSettings::Get().languageOverride = deviceLanguage;
    BuildScope scope;
    GameObject* root = tw.Make("services");
    auto* nuvo = root->AddComponent<Nuvo>();
    auto* manager = root->AddComponent<LanguageManager>();
    nuvo->languageManager = manager;
    return manager;
  }
  // The settings panel, hidden like the scene's until it is opened.
  LanguageSetting* MakePanel() {
    BuildScope scope;
    GameObject* panel = tw.Make("settingUI");
    auto* setting = panel->AddComponent<LanguageSetting>();
    // One button for each entry, stored through the entry's member pointer, so a language added to
    // Entries() gets its button here without further changes.
    for (const LanguageSetting::Entry& e : LanguageSetting::Entries()) {
      GameObject* b = tw.Make(LanguageName(e.language) + "Btn", panel->transform());
      // The highlight is the colour of this Image, so each button needs one.
      b->AddComponent<Image>();
      setting->*e.button = b->AddComponent<Button>();
    }
    panel->SetActive(false);
    return setting;
  }
  // Collects every lit button, in the order of Entries(), instead of stopping at the first.
  // Comparing the whole list is what catches an old highlight left on beside the new one.
  static std::vector<Languages> Highlighted(const LanguageSetting& s) {
    std::vector<Languages> out;
    for (const LanguageSetting::Entry& e : LanguageSetting::Entries())
      if ((s.*e.button)->GetComponent<Image>()->color == s.selectedColor) out.push_back(e.language);
    return out;
  }
  // Goes through UI::Click, so a tap that cannot reach the button fails the test. The assertion
  // leaves only this function; the calling test carries on.
  static void Tap(LanguageSetting& s, Languages l) { ASSERT_EQ(UI::Click(s.ButtonOf(l)->gameObject()), ""); }
  TestWorld tw;
};

// The rows include a bare code (th), an encoding suffix (zh_CN.UTF-8) and a script tag with
// hyphens (zh-Hant-TW). Persian and Uzbek can be chosen in the panel, yet fa_IR and uz_UZ devices
// start in English.
TEST_F(LanguageTest, DeviceLanguageChoosesTheStartLanguage) {
  struct Row {
    const char* device;
    Languages expected;
  } rows[] = {
      {"ar_SA", Languages::Arabic},
      {"fr_FR", Languages::French},
      {"de_DE", Languages::German},
      {"id_ID", Languages::Indonesian},
      {"ja_JP", Languages::Japanese},
      {"ko_KR", Languages::Korean},
      {"pt_BR", Languages::Portuguese},
      {"ru_RU", Languages::Russian},
      {"es_ES", Languages::Spanish},
      {"th", Languages::Thai},
      {"tr_TR", Languages::Turkish},
      {"uk_UA", Languages::Ukrainian},
      {"vi_VN", Languages::Vietnamese},
      {"zh_CN.UTF-8", Languages::ChineseSimplified},
      {"zh-Hant-TW", Languages::ChineseTraditional},
      // Everything else starts in English.
      {"zh", Languages::English},  // Chinese without a script
      {"fa_IR", Languages::English},
      {"uz_UZ", Languages::English},
      {"en_US", Languages::English},
      {"xx_YY", Languages::English},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.device);
    TestWorld world;
    // Starting from Korean shows that the English rows really set English and do not just keep a
    // default.
    Localization::SetLanguage("Korean");  // whatever a previous run left
    LanguageManager* m = StartServices(r.device);
    EXPECT_EQ(m->settingLanguage, r.expected);
    EXPECT_EQ(Localization::CurrentLanguage(), LanguageName(r.expected));
  }
  // An unknown override falls back to the environment's locale; an unrecognised language itself is English.
  EXPECT_EQ(LanguageForSystem(SystemLanguage::Unknown), Languages::English);
  EXPECT_EQ(LanguageForSystem(SystemLanguage::Chinese), Languages::English);
}

TEST_F(LanguageTest, EveryLanguageNameIsAColumnOfTheTable) {
  StartServices("en");
  std::vector<std::string> columns = Localization::Languages();
  // Relies on the enum running without gaps from 0 to kLanguageCount - 1.
  for (int i = 0; i < LanguageManager::kLanguageCount; ++i) {
    auto l = static_cast<Languages>(i);
    EXPECT_NE(std::find(columns.begin(), columns.end(), LanguageName(l)), columns.end()) << LanguageName(l);
    // The name must also lead back to the same value, so two languages cannot share one.
    EXPECT_EQ(LanguageFromName(LanguageName(l)), l);
  }
  EXPECT_EQ(LanguageName(Languages::Thai), "Thai");
  // Pins the enum's numbering: a language inserted before German would move it off 17.
  EXPECT_EQ(static_cast<int>(Languages::German), 17);
}

TEST_F(LanguageTest, OpeningThePanelHighlightsTheCurrentLanguage) {
  StartServices("ru_RU");
  LanguageSetting* s = MakePanel();
  // MakePanel leaves the panel inactive; this first activation is what sets the highlight.
  s->gameObject()->SetActive(true);
  EXPECT_EQ(Highlighted(*s), std::vector<Languages>{Languages::Russian});
  EXPECT_EQ(s->ButtonOf(Languages::English)->GetComponent<Image>()->color, s->defaultColor);
}

TEST_F(LanguageTest, OnlyTheLastTappedLanguageStaysHighlighted) {
  LanguageManager* m = StartServices("en");
  LanguageSetting* s = MakePanel();
  s->gameObject()->SetActive(true);
  Tap(*s, Languages::German);
  EXPECT_EQ(Localization::CurrentLanguage(), "German");
  // German is still lit at this moment, so the tap has to clear it as well as light Uzbek.
  Tap(*s, Languages::Uzbek);
  EXPECT_EQ(Highlighted(*s), std::vector<Languages>{Languages::Uzbek});
  EXPECT_EQ(Localization::CurrentLanguage(), "Uzbek");
  // The same language again keeps it and its highlight.
  Tap(*s, Languages::Uzbek);
  EXPECT_EQ(Highlighted(*s), std::vector<Languages>{Languages::Uzbek});
  // Reopened, the panel matches the texts.
  s->gameObject()->SetActive(false);
  // Activation sets the highlights anew, and they must show the tapped language, not the one the
  // device started with.
  s->gameObject()->SetActive(true);
  EXPECT_EQ(m->settingLanguage, Languages::Uzbek);
  EXPECT_EQ(Highlighted(*s), std::vector<Languages>{Languages::Uzbek});
}

TEST_F(LanguageTest, EveryButtonSetsItsOwnLanguage) {
  StartServices("en");
  LanguageSetting* s = MakePanel();
  s->gameObject()->SetActive(true);
  // The panel stays open throughout, so every tap after the first also has to clear the highlight
  // of the one before.
  for (const LanguageSetting::Entry& e : LanguageSetting::Entries()) {
    Tap(*s, e.language);
    EXPECT_EQ(Localization::CurrentLanguage(), LanguageName(e.language));
    EXPECT_EQ(Highlighted(*s), std::vector<Languages>{e.language});
  }
}

TEST_F(LanguageTest, WithoutAManagerThePanelHighlightsEnglishAndButtonsStillWork) {
  // StartServices is not called, so there is no manager to ask for the current language. The panel
  // falls back to English, and a tap must still move the highlight.
  LanguageSetting* s = MakePanel();
  s->gameObject()->SetActive(true);
  EXPECT_EQ(Highlighted(*s), std::vector<Languages>{Languages::English});
  Tap(*s, Languages::Persian);
  EXPECT_EQ(Highlighted(*s), std::vector<Languages>{Languages::Persian});
}
