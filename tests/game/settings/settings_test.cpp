/*
 * Checks how a JSON text or file becomes the game's Settings and the engine's EngineSettings, and
 * how the folders follow from them. A document that parses is applied key by key: good values
 * replace defaults, while wrong types and unknown keys only leave a warning. A document that is
 * malformed, too deep, too large or not an object is refused whole and changes neither part. Both
 * settings objects are global, hence the reset around each test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "game/settings/settings.h"
#include "platform/engine/core/log.h"
#include "platform/engine/io/engine_settings.h"
#include "platform/engine/io/paths.h"
#include "support/test_folder.h"

namespace bb {
namespace {

// Builds arrays inside arrays; a depth of 3 gives "[[[]]]".
std::string Nested(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

class SettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Settings::Reset();
    // Warnings of earlier tests would otherwise fail the check for an empty log.
    Debug::ClearCaptured();
  }
  void TearDown() override { Settings::Reset(); }
};

TEST_F(SettingsTest, ValuesOverlayTheDefaults) {
  ASSERT_TRUE(Settings::LoadJson(
      R"({"channel":"HYKB","timeServerUrl":"http://127.0.0.1:1/","applicationIdentifier":"com.example.bb",
      "ads":{"bannerId":"b-1"},"testAds":{"rewarded":{"fill":false,"seconds":2.5}},"targetFrameRate":30})"));
  const Settings& s = Settings::Get();
  EXPECT_EQ(s.channel, "HYKB");
  EXPECT_EQ(s.timeServerUrl, "http://127.0.0.1:1/");
  EXPECT_EQ(s.bannerId, "b-1");
  EXPECT_FALSE(s.testRewarded.fill);
  // The JSON gives "rewarded" a fill and a time but no "reward", so this field keeps its default;
  // a partial object does not wipe its neighbours.
  EXPECT_TRUE(s.testRewarded.reward);
  EXPECT_FLOAT_EQ(s.testRewarded.seconds, 2.5f);
  EXPECT_EQ(EngineSettings::Get().targetFrameRate, 30);
  EXPECT_EQ(EngineSettings::Get().applicationIdentifier, "com.example.bb");
  EXPECT_EQ(EngineSettings::Get().version, EngineSettings{}.version);
  EXPECT_TRUE(Debug::Captured().empty());
}

TEST_F(SettingsTest, WrongTypesAreRefusedByKeyAndUnknownKeysWarned) {
  // The load succeeds despite the bad values, as each one is refused alone and "version" beside
  // them is still taken.
  ASSERT_TRUE(Settings::LoadJson(R"({"targetFrameRate":"fast","version":"2.0","ads":{"appKey":5},
      "testAds":{"banner":{"fill":1}},"colour":"red","ads.x":1})"));
  const Settings& s = Settings::Get();
  EXPECT_EQ(EngineSettings::Get().targetFrameRate, EngineSettings{}.targetFrameRate);
  EXPECT_EQ(EngineSettings::Get().version, "2.0");
  // The default is also true, so this line could not tell a refused 1 from one converted to true;
  // the warning checked below does.
  EXPECT_TRUE(s.testBanner.fill);
  EXPECT_TRUE(Debug::Contains("Settings: \"targetFrameRate\" has the wrong type; keeping its default"));
  EXPECT_TRUE(Debug::Contains("Settings: \"ads.appKey\" has the wrong type; keeping its default"));
  EXPECT_TRUE(Debug::Contains("Settings: \"testAds.banner.fill\" has the wrong type; keeping its default"));
  EXPECT_TRUE(Debug::Contains("Settings: unknown key \"colour\""));
}

TEST_F(SettingsTest, SecretsNeverReachTheLog) {
  // Room for many lines, so that a leaking one is not pushed out before the scan.
  Debug::SetCaptureLimit(10000);
  // Each secret stands under a known key and again under an unknown one, because the unknown-key
  // warning may name the key but not its value. The scan looks for just the start of each secret,
  // so a shortened copy is caught too.
  ASSERT_TRUE(Settings::LoadJson(R"({"ads":{"appKey":"s3cr3t-key","nope":"s3cr3t-key"},
      "antiAddiction":{"defaultPassword":"hunter2-pass"},"unknown":"hunter2-pass"})"));
  EXPECT_EQ(Settings::Get().adAppKey, "s3cr3t-key");
  EXPECT_EQ(Settings::Get().antiAddictionDefaultPassword, "hunter2-pass");
  for (auto& line : Debug::Captured()) {
    EXPECT_EQ(line.text.find("s3cr3t"), std::string::npos) << line.text;
    EXPECT_EQ(line.text.find("hunter2"), std::string::npos) << line.text;
  }
}

TEST_F(SettingsTest, MalformedInputKeepsThePreviousSettings) {
  ASSERT_TRUE(Settings::LoadJson(R"({"channel":"Taptap","version":"2.1"})"));
  // The closing brace is missing after two valid keys, so a loader that applied values while still
  // parsing would already have changed the channel.
  EXPECT_FALSE(Settings::LoadJson(R"({"channel":"HYKB","version":"3.0")"));
  // Valid JSON, but an array at the top level instead of an object.
  EXPECT_FALSE(Settings::LoadJson("[1,2]"));
  EXPECT_FALSE(Settings::LoadFile("/nonexistent/settings.json"));
  EXPECT_EQ(Settings::Get().channel, "Taptap");
  EXPECT_EQ(EngineSettings::Get().version, "2.1") << "the engine's part is kept with the game's";
}

TEST_F(SettingsTest, FoldersFollowTheSettingsAndTheOverride) {
  namespace fs = std::filesystem;
  fs::path base = fs::temp_directory_path() / ("bb_paths_" + std::to_string(::getpid()));
  fs::remove_all(base);
  std::string path = (base / "settings.json").string();
  fs::create_directories(base);
  // The temporary stream closes at the end of this statement, so the file is complete before
  // LoadFile opens it.
  std::ofstream(path) << R"({"dataFolder":")" + (base / "data").string() + R"("})";
  ASSERT_TRUE(Settings::LoadFile(path));
  // Holds only while no override is set, since an override wins over "dataFolder", as the lines
  // below show.
  EXPECT_EQ(Paths::PersistentDataPath(), (base / "data").string());
  EXPECT_EQ(Paths::TemporaryCachePath(), (base / "data" / "cache").string());
  EXPECT_TRUE(fs::is_directory(base / "data" / "cache"));
  Paths::SetDataDirOverride((base / "cli").string());
  EXPECT_EQ(Paths::PersistentDataPath(), (base / "cli").string());
  EXPECT_EQ(Paths::TemporaryCachePath(), (base / "cli" / "cache").string());
  Paths::SetDataDirOverride("");
  fs::remove_all(base);
}

TEST_F(SettingsTest, ADeepOrHugeFileIsRefusedAndThePreviousSettingsKept) {
  auto dir = bbtest::FreshTestFolder("bb_bounded_json_");
  Settings::Get().channel = "HYKB";
  // The two texts test separate limits. The first is only about 130 KB but 65000 levels deep; the
  // second is shallow but holds a string of 2 << 20 = 2097152 characters, and would change the
  // channel if accepted.
  for (const std::string& text :
       {"{\"a\":" + Nested(65000) + "}", "{\"channel\":\"" + std::string(2 << 20, 'x') + "\"}"}) {
    std::ofstream(dir / "settings.json") << text;
    EXPECT_FALSE(Settings::LoadFile((dir / "settings.json").string()));
    EXPECT_EQ(Settings::Get().channel, "HYKB");
  }
  std::filesystem::remove_all(dir);
}

TEST_F(SettingsTest, HugeNumbersAreClampedNotUndefined) {
  // 1e300 is beyond the range of a float, where a plain conversion is undefined, so it is limited
  // to 3600 first. The -5 ends up as 65536 bytes.
  ASSERT_TRUE(Settings::LoadJson(R"({"testAds": {"banner": {"seconds": 1e300}}, "httpMaxTextBytes": -5})"));
  EXPECT_FLOAT_EQ(Settings::Get().testBanner.seconds, 3600.0f);
  EXPECT_EQ(EngineSettings::Get().httpMaxTextBytes, 64 * 1024) << "a negative cap is refused";
}

}  // namespace
}  // namespace bb
