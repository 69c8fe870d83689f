#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/engine/app/application.h"
#include "platform/engine/app/haptics.h"
#include "platform/engine/app/screen.h"
#include "platform/engine/app/share_sheet.h"
#include "platform/engine/io/engine_settings.h"
#include "support/test_world.h"

namespace bb {
namespace {

// The script outranks the territory: zh-Hant-CN is Traditional although CN alone means Simplified.
// With neither, zh stays plain Chinese. Encoding and modifier suffixes are ignored, "in" is the
// old code for Indonesian, and full language names work as well. C, POSIX, unknown codes and an
// empty string all give Unknown.
TEST(SystemLanguageTest, LocalesMapToLanguages) {
  struct Case {
    const char* locale;
    SystemLanguage expected;
  } cases[] = {
      {"zh_CN.UTF-8", SystemLanguage::ChineseSimplified},
      {"zh-Hans", SystemLanguage::ChineseSimplified},
      {"zh_SG", SystemLanguage::ChineseSimplified},
      {"zh_TW.UTF-8", SystemLanguage::ChineseTraditional},
      {"zh_HK", SystemLanguage::ChineseTraditional},
      {"zh-Hant-CN", SystemLanguage::ChineseTraditional},
      {"zh", SystemLanguage::Chinese},
      {"fa_IR.UTF-8", SystemLanguage::Persian},
      {"uz_UZ@cyrillic", SystemLanguage::Uzbek},
      {"en_US.UTF-8", SystemLanguage::English},
      {"ru_RU", SystemLanguage::Russian},
      {"es_MX", SystemLanguage::Spanish},
      {"tr", SystemLanguage::Turkish},
      {"ar_EG", SystemLanguage::Arabic},
      {"fr_CA", SystemLanguage::French},
      {"id_ID", SystemLanguage::Indonesian},
      {"in_ID", SystemLanguage::Indonesian},
      {"uk_UA", SystemLanguage::Ukrainian},
      {"vi_VN", SystemLanguage::Vietnamese},
      {"th_TH", SystemLanguage::Thai},
      {"pt_BR", SystemLanguage::Portuguese},
      {"ja_JP", SystemLanguage::Japanese},
      {"ko_KR", SystemLanguage::Korean},
      {"de_AT.UTF-8", SystemLanguage::German},
      {"German", SystemLanguage::German},
      {"chinesetraditional", SystemLanguage::ChineseTraditional},
      {"C", SystemLanguage::Unknown},
      {"POSIX", SystemLanguage::Unknown},
      {"xx_YY", SystemLanguage::Unknown},
      {"", SystemLanguage::Unknown},
  };
  for (const auto& c : cases) EXPECT_EQ(SystemLanguageFromLocale(c.locale), c.expected) << c.locale;
}

TEST(SystemLanguageTest, TheOverrideWinsOverTheEnvironment) {
  EngineSettings::Reset();
  // LANGUAGE holds a list of preferences parted by colons, and the first entry, Japanese, is the
  // one taken.
  setenv("LANGUAGE", "ja_JP:en", 1);
  EXPECT_EQ(Application::systemLanguage(), SystemLanguage::Japanese);
  EngineSettings::Get().languageOverride = "de_DE";
  EXPECT_EQ(Application::systemLanguage(), SystemLanguage::German);
  // An override that names no known language does not lead to Unknown; the lookup falls back to
  // the environment and gives Japanese again.
  EngineSettings::Get().languageOverride = "Klingon";
  EXPECT_EQ(Application::systemLanguage(), SystemLanguage::Japanese);
  unsetenv("LANGUAGE");
  EngineSettings::Reset();
}

class OpenUrlTest : public ::testing::Test {
 protected:
  // A test's launcher may hold references to its local variables, so it must not stay installed
  // after the test. A null launcher brings back the normal route, which the xdg-open test relies
  // on.
  void TearDown() override { Application::SetUrlLauncher(nullptr); }
};

// Schemes are matched without regard to case, so HTTP passes. An allowed scheme is not enough by
// itself: a space, a line break or a missing host also has the address refused.
TEST_F(OpenUrlTest, OnlyBrowserAndStoreSchemesAreHandedOn) {
  std::vector<std::string> launched;
  Application::SetUrlLauncher([&](const std::string& u) {
    launched.push_back(u);
    return true;
  });
  for (const char* ok : {"https://example.com/store?id=1", "HTTP://example.com", "market://details?id=com.x",
                         "itms-apps://itunes.apple.com/app/id1"})
    EXPECT_TRUE(Application::OpenURL(ok)) << ok;
  // Emptied here so that the message looked for at the end can come only from the refused
  // addresses.
  Debug::ClearCaptured();
  for (const char* bad : {"file:///etc/passwd", "javascript:alert(1)", "sms:123", "/usr/bin/xterm", "-e xterm",
                          "https://example.com/a b", "https:/nohost", "https://x\n--help", ""})
    EXPECT_FALSE(Application::OpenURL(bad)) << bad;
  // Refused addresses never reach the launcher, so the count stays at the four accepted ones. The
  // last opened address likewise remains the last accepted one.
  EXPECT_EQ(launched.size(), 4u);
  EXPECT_EQ(Application::lastOpenedUrl(), "itms-apps://itunes.apple.com/app/id1");
  EXPECT_TRUE(Debug::Contains("OpenURL: refused an address of scheme \"file\""));
}

// A small script named xdg-open, placed first on PATH, notes how many arguments it got and what
// the first one was. The address contains a semicolon, ${IFS} and $(id), which a shell would split
// or expand, so reading back "1|" and the unchanged address shows that no shell came between.
TEST_F(OpenUrlTest, TheBrowserGetsTheAddressAsOneArgumentWithoutAShell) {
  namespace fs = std::filesystem;
  fs::path dir = fs::temp_directory_path() / ("bb_open_" + std::to_string(getpid()));
  fs::create_directories(dir);
  fs::path out = dir / "args.txt";
  fs::path script = dir / "xdg-open";
  // The script writes to a .tmp file and then renames it. The wait loop looks only for the final
  // name, so it cannot read a half-written line.
  std::ofstream(script) << "#!/bin/sh\nprintf '%s|%s\\n' \"$#\" \"$1\" > '" << out.string() << ".tmp'\nmv '"
                        << out.string() << ".tmp' '" << out.string() << "'\n";
  // Without the execute bit the search along PATH would pass over the script.
  chmod(script.c_str(), 0755);
  std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
  setenv("PATH", (dir.string() + ":" + oldPath).c_str(), 1);
  const std::string url = "https://example.com/?a=1;touch${IFS}pwned&b=$(id)";
  EXPECT_TRUE(Application::OpenURL(url));
  setenv("PATH", oldPath.c_str(), 1);
  // The script runs as a process of its own and may finish after OpenURL returns. The loop waits 5
  // ms up to 200 times, about one second; if the file never comes, the line stays empty and the
  // comparison fails.
  for (int i = 0; i < 200 && !fs::exists(out); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  std::string line;
  std::getline(std::ifstream(out), line);
  EXPECT_EQ(line, "1|" + url);
  fs::remove_all(dir);
}

TEST(ApplicationTest, IdentityAndFrameRateComeFromTheSettings) {
  EngineSettings::Reset();
  EngineSettings::Get().applicationIdentifier = "com.example.bb";
  EngineSettings::Get().version = "3.4.5";
  EngineSettings::Get().targetFrameRate = 45;
  EXPECT_EQ(Application::identifier(), "com.example.bb");
  EXPECT_EQ(Application::version(), "3.4.5");
  EXPECT_EQ(Application::targetFrameRate(), 45);
  // A rate set at run time takes precedence over the 45 from the settings.
  Application::SetTargetFrameRate(30);
  EXPECT_EQ(Application::targetFrameRate(), 30);
  EngineSettings::Reset();
}

TEST(ApplicationTest, QuitAsksTheWorldToStop) {
  TestWorld tw;
  // The quit flag is static and could still be set from earlier, so it is cleared before the call
  // as well as after. The world has to exist first, since Quit also marks the current world.
  Application::ResetQuit();
  Application::Quit();
  EXPECT_TRUE(Application::isQuitRequested());
  EXPECT_TRUE(tw.world().quitRequested());
  Application::ResetQuit();
}

TEST(ScreenTest, HeadlessResolutionRequestsAreRecorded) {
  Screen::Reset();
  EXPECT_GT(Screen::width(), 0);
  Screen::SetResolution(1920, 1080, true);
  EXPECT_EQ(Screen::width(), 1920);
  EXPECT_EQ(Screen::height(), 1080);
  EXPECT_TRUE(Screen::fullScreen());
  Screen::SetResolution(0, 100, false);  // ignored
  // A request with a zero side is dropped as a whole, so the width from the earlier request still
  // stands.
  EXPECT_EQ(Screen::width(), 1920);
  Screen::SetSleepTimeout(Screen::kNeverSleep);
  EXPECT_EQ(Screen::sleepTimeout(), Screen::kNeverSleep);
  Screen::Reset();
}

TEST(ShareSheetTest, TheLastShareIsKeptAndItsTextCopied) {
  ShareSheet::Reset();
  ShareSheet::Share({"Come and play", "Boneblast!", "https://example.com/store"});
  ASSERT_TRUE(ShareSheet::lastRequest());
  EXPECT_EQ(ShareSheet::lastRequest()->subject, "Boneblast!");
  // Text and link are joined by one space, and the subject is left out. With an empty link no
  // space is added, as the next share shows.
  EXPECT_EQ(ShareSheet::clipboardText(), "Come and play https://example.com/store");
  ShareSheet::Share({"Only text", "", ""});
  EXPECT_EQ(ShareSheet::clipboardText(), "Only text");
  ShareSheet::Reset();
}

TEST(HapticsTest, EveryTypeAndVibrationIsRecorded) {
  Haptics::Reset();
  Haptics::Initialize();
  EXPECT_TRUE(Haptics::isInitialized());
  for (HapticType t : {HapticType::Selection, HapticType::Success, HapticType::Warning, HapticType::Failure,
                       HapticType::LightImpact, HapticType::MediumImpact, HapticType::HeavyImpact})
    Haptics::Play(t);
  Haptics::Vibrate();
  // Handheld vibration goes into the same history under a name of its own, so the two calls can be
  // told apart in the list below.
  Handheld::Vibrate();
  std::vector<std::string> seen;
  for (auto& e : Haptics::history()) seen.push_back(e.what);
  EXPECT_EQ(seen, (std::vector<std::string>{"Selection", "Success", "Warning", "Failure", "LightImpact", "MediumImpact",
                                            "HeavyImpact", "Vibrate", "DeviceVibrate"}));
  Haptics::Reset();
}

}  // namespace
}  // namespace bb
