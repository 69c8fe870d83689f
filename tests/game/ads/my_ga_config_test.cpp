// The remote configuration applied to the facade, PellAds and the self-promotion switches.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "game/ads/ads.h"
#include "game/ads/my_ads.h"
#include "game/ads/my_ga_config.h"
#include "game/ads/my_mediation_ads.h"
#include "game/ads/pell_ads.h"
#include "game/publisher/nuvo.h"
#include "game/settings/settings.h"
#include "platform/engine/io/engine_settings.h"
#include "platform/engine/io/prefs.h"
#include "platform/sdk/analytics/analytics.h"
#include "support/test_folder.h"
#include "support/test_world.h"
#include "support/wall_clock.h"

using namespace bb;
using PellSDK::PellAds;

// Feeds remote values to MyGAConfig through a JSON file in a fresh folder and checks where they
// arrive. Build creates the services and lets them read the file; Reread replaces the file and
// triggers another arrival.
class MyGAConfigTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Requests an earlier test left in flight (to unreachable hosts) would count as pending here.
    for (auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
         Http::Pending() > 0 && std::chrono::steady_clock::now() < end;) {
      Http::DeliverCompleted();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    dir_ = bbtest::FreshTestFolder("bb_gaconfig_");
    // Reset comes before the lines that point data folder and remote source at the test folder,
    // since it would discard them afterwards.
    Settings::Reset();
    EngineSettings::Get().dataFolder = dir_.string();
    Settings::Get().remoteConfigSource = (dir_ / "remote.json").string();
    // Several tests ask hosts that do not answer; a short timeout keeps them quick.
    EngineSettings::Get().httpTimeoutSeconds = 1;
    PlayerPrefs::Open((dir_ / "prefs.sqlite").string());
    SaveGame::Open((dir_ / "savegame.sqlite").string());
    PlayerPrefs::SetInt("showPrivacy", 1);
    // PellAds is reached through a static Instance(), so rates set by one test would otherwise be
    // seen by the next.
    PellAds::ResetForNewRun();
  }
  void TearDown() override {
    // Both databases live in the folder removed below, so they are closed first.
    SaveGame::Close();
    PlayerPrefs::Close();
    Settings::Reset();
    std::filesystem::remove_all(dir_);
  }

  // Writes the remote values; the next read picks them up.
  void Remote(const std::string& json) { std::ofstream(dir_ / "remote.json", std::ios::trunc) << json; }

  // The services object with the promotion parts; the first frames read the remote values.
  void Build(const std::string& json, Nuvo::Channel channel = Nuvo::Channel::HYKB) {
    // Written before the objects exist, because the first frames already read it.
    Remote(json);
    {
      BuildScope scope;
      GameObject* root = GameObject::Create("services");
      auto* nuvo = root->AddComponent<Nuvo>();
      // Set while the scope is still open. The channel later becomes a part of the configuration
      // addresses.
      nuvo->currentChannel = channel;
      ads = root->AddComponent<Ads>();
      root->AddComponent<MyMediationAds>();
      my = root->AddComponent<MyAds>();
      root->AddComponent<MyGAConfig>();
      nuvo->ads = ads;
      nuvo->myAds = my;
    }
    tw.StepFrames(2);
  }
  // The new text replaces the whole file, so a key left out here is missing from the next arrival
  // and falls back to its default.
  void Reread(const std::string& json) {
    Remote(json);
    World::Current().Service<analytics::AnalyticsService>().Refresh();
    tw.StepFrames(2);
  }

  TestWorld tw;
  std::filesystem::path dir_;
  Ads* ads = nullptr;
  MyAds* my = nullptr;
};

TEST_F(MyGAConfigTest, InitialValuesStandUntilTheConfigurationArrives) {
  Remote("{}");
  // Without a source no configuration arrives, although Build still writes the file.
  Settings::Get().remoteConfigSource.clear();
  Build("{}");
  EXPECT_TRUE(analytics::Analytics::IsInitialized());
  EXPECT_FALSE(analytics::Analytics::IsRemoteConfigsReady());
  // Called by hand before the values are ready, the update must change nothing. 90, 120 and 20 are
  // the facade's own values; an update with missing keys would have set 300, 30 and 10.
  MyGAConfig::MyOnRemoteConfigsUpdateFunction();
  EXPECT_EQ(ads->iAdsRate, 90);
  EXPECT_EQ(ads->bAdsRate, 120);
  EXPECT_EQ(ads->noAdsTime, 20);
}

// A missing key is not left alone: its default is applied. bAdsRate, for example, goes from the
// initial 120 to 30.
TEST_F(MyGAConfigTest, AConfigurationWithoutKeysAppliesTheDefaults) {
  Build("{}");
  ASSERT_TRUE(analytics::Analytics::IsRemoteConfigsReady());
  EXPECT_EQ(ads->iAdsRate, 300);
  EXPECT_EQ(ads->vAdsRate, 180);
  EXPECT_EQ(ads->bAdsRate, 30);
  EXPECT_EQ(ads->bAdsCD, 300);
  EXPECT_EQ(ads->noAdsTime, 10);
  PellAds* pell = PellAds::Instance();
  EXPECT_EQ(pell->rwdAdsRate, 270);
  EXPECT_EQ(pell->xAdsRate, 180);
  EXPECT_EQ(pell->noRwdAdsRate, 90);
  EXPECT_EQ(pell->rwdToXTime, 3);
  EXPECT_EQ(pell->xToNoRwdTime, 3);
  EXPECT_FALSE(my->showIconAD);
  EXPECT_FALSE(my->showVideoAD);
  EXPECT_FALSE(my->iconADConfigURL);
  EXPECT_FALSE(my->videoADConfigURL);
  // With both switches off no request is started. This count is why SetUp first waits for requests
  // of earlier tests.
  EXPECT_EQ(Http::Pending(), 0u);
}

TEST_F(MyGAConfigTest, EveryKeyReachesItsTarget) {
  // The values mix text with spaces, a plus sign, plain text and a bare negative JSON number; each
  // form is accepted as an integer.
  Build(R"({"iAdsRate":" 45 ","vAdsRate":"+60","bAdsRate":-5,"bAdsCD":"12","noAdsTime":"7","rwdAdsRate":"1",
            "xAdsRate":"2","noRwdAdsRate":"3","rwdToXTime":"4","xToNoRwdTime":"5"})");
  EXPECT_EQ(ads->iAdsRate, 45);
  EXPECT_EQ(ads->vAdsRate, 60);
  EXPECT_EQ(ads->bAdsRate, -5);
  EXPECT_EQ(ads->bAdsCD, 12);
  EXPECT_EQ(ads->noAdsTime, 7);
  PellAds* pell = PellAds::Instance();
  EXPECT_EQ(pell->rwdAdsRate, 1);
  EXPECT_EQ(pell->xAdsRate, 2);
  EXPECT_EQ(pell->noRwdAdsRate, 3);
  EXPECT_EQ(pell->rwdToXTime, 4);
  EXPECT_EQ(pell->xToNoRwdTime, 5);

  // Each arrival applies every key again.
  Reread(R"({"iAdsRate":"46"})");
  EXPECT_EQ(ads->iAdsRate, 46);
  // vAdsRate was 60, but the second file does not mention it, so it returns to the default of 180.
  EXPECT_EQ(ads->vAdsRate, 180);
}

TEST_F(MyGAConfigTest, OnlyOneSwitchesAKindOn) {
  Build("{}");
  struct Case {
    const char* value;
    bool on;
  };
  // The switch compares the exact text, without the trimming that the integers get. "1" comes
  // first, so the next case also proves that a switch goes off again.
  for (const Case& c : {Case{"1", true}, Case{"true", false}, Case{"01", false}, Case{" 1", false}, Case{"0", false},
                        Case{"yes", false}}) {
    // An unreachable host: the switch is what is checked here, the download just fails.
    Reread(std::string(R"({"webName":"127.0.0.1:1","showIconAD":")") + c.value + R"(","showVideoAD":")" + c.value +
           "\"}");
    EXPECT_EQ(my->showIconAD, c.on) << c.value;
    EXPECT_EQ(my->showVideoAD, c.on) << c.value;
  }
}

TEST_F(MyGAConfigTest, ANonIntegerStopsTheUpdateAtItsKey) {
  Build(R"({"showIconAD":"1","webName":"127.0.0.1:1","iAdsRate":"45","vAdsRate":"60","bAdsRate":"2.5",
            "bAdsCD":"77","noAdsTime":"3","xToNoRwdTime":"9"})");
  EXPECT_TRUE(my->showIconAD);  // applied before the bad key
  EXPECT_EQ(ads->iAdsRate, 45);
  EXPECT_EQ(ads->vAdsRate, 60);
  // The switches and the first two rates come before bAdsRate in the update, and "2.5" ends it
  // there. The value stays 120 and does not become the default of 30, and the 77 given for bAdsCD
  // is not applied.
  EXPECT_EQ(ads->bAdsRate, 120);  // the facade's own values stay from here on
  EXPECT_EQ(ads->bAdsCD, 300);
  EXPECT_EQ(ads->noAdsTime, 20);
  EXPECT_EQ(PellAds::Instance()->xToNoRwdTime, 3);
  // The addresses are set after the integers, so a valid host name has no effect here.
  EXPECT_FALSE(my->iconADConfigURL);  // and no download starts
}

TEST_F(MyGAConfigTest, SwitchedOnKindsGetTheirAddressesAndStartDownloading) {
  Build(R"({"showIconAD":"1","showVideoAD":"1","webName":"127.0.0.1:1"})", Nuvo::Channel::HYKB);
  ASSERT_TRUE(my->iconADConfigURL);
  ASSERT_TRUE(my->videoADConfigURL);
  EXPECT_EQ(*my->iconADConfigURL, "https://127.0.0.1:1/Configs/HYKB/IconADConfig.txt");
  EXPECT_EQ(*my->videoADConfigURL, "https://127.0.0.1:1/Configs/HYKB/VideoADConfig.txt");
  // Both requests go out and fail (nothing listens there): the lists stay empty.
  bool iconFailed = false, videoFailed = false;
  // The flags are collected over many frames, because the two failures can arrive at different
  // times. Three seconds leave room for the one-second request timeout.
  bbtest::StepUntilWall(
      tw,
      [&] {
        // Only the start of each line is compared, so the reason that follows may vary.
        for (const auto& line : Debug::Captured()) {
          iconFailed = iconFailed || line.text.rfind("MyAds: icon configuration not downloaded", 0) == 0;
          videoFailed = videoFailed || line.text.rfind("MyAds: video configuration not downloaded", 0) == 0;
        }
        return iconFailed && videoFailed;
      },
      3);
  EXPECT_TRUE(iconFailed);
  EXPECT_TRUE(videoFailed);
  EXPECT_TRUE(my->CurrentPlatformIconADsIDList.empty());

  // Each kind keeps its own address: the video address moves to port 2, while the icon address
  // still has port 1 from the first arrival.
  Reread(R"({"showVideoAD":"1","webName":"127.0.0.1:2"})");
  EXPECT_EQ(*my->videoADConfigURL, "https://127.0.0.1:2/Configs/HYKB/VideoADConfig.txt");
  EXPECT_EQ(*my->iconADConfigURL, "https://127.0.0.1:1/Configs/HYKB/IconADConfig.txt");  // icons off: untouched
}

TEST_F(MyGAConfigTest, ABadWebNameStartsNothing) {
  Build("{}");
  for (const char* json :
       {R"({"showIconAD":"1"})", R"({"showIconAD":"1","webName":""})",
        R"({"showIconAD":"1","webName":"evil.com/../../x"})", R"({"showIconAD":"1","webName":"user@evil.com"})",
        R"({"showIconAD":"1","webName":"a.com:80:90"})", R"({"showIconAD":"1","webName":"a.com:"})",
        R"({"showIconAD":"1","webName":"a.com?x=1"})", R"({"showIconAD":"1","webName":"a b.com"})"}) {
    // Cleared for each case, so the message found below comes from this case and not from the one
    // before.
    Debug::ClearCaptured();
    Reread(json);
    EXPECT_TRUE(my->showIconAD) << json;
    // The same MyAds serves all cases. One accepted name would leave an address behind and fail
    // the later cases too.
    EXPECT_FALSE(my->iconADConfigURL) << json;
    EXPECT_TRUE(Debug::Contains("MyGAConfig: \"webName\" is missing or not a host name; no self-promotion download"))
        << json;
  }
}

TEST(MyGAConfigWebName, HostNamesWithAnOptionalPort) {
  for (const char* ok : {"promo.example.com", "a-b.example.com:8443", "127.0.0.1:1", "localhost"})
    EXPECT_TRUE(IsValidWebName(ok)) << ok;
  // Refused are an empty host, an empty, non-numeric or six-digit port, and characters that could
  // change the address, such as slashes, backslashes, percent signs and brackets.
  for (const char* bad : {"", ":80", "a.com:", "a.com:123456", "a.com:8a", "a/b", "a.com\\x", "a%2e.com", "[::1]"})
    EXPECT_FALSE(IsValidWebName(bad)) << bad;
  EXPECT_EQ(MyAdsConfigURL("h.com", "4399", "IconADConfig.txt"), "https://h.com/Configs/4399/IconADConfig.txt");
}

TEST_F(MyGAConfigTest, ALaterCopyOfTheServicesDoesNotApplyTheConfigurationAgain) {
  Build("{}");
  // The second Build overwrites ads with the pointer of the copy, so the first facade is
  // remembered here.
  Ads* firstAds = ads;
  Build("{}");  // the services object of a scene loaded again
  tw.StepFrames(1);
  ASSERT_EQ(FindObjectsOfType<MyGAConfig>().size(), 1u) << "the copy removes itself";
  // Drops the lines logged by the two builds, so the count below covers one arrival.
  Debug::ClearCaptured();
  Reread(R"({"iAdsRate":"47"})");
  EXPECT_EQ(firstAds->iAdsRate, 47);
  int applied = 0;
  // Adds 1 for each exact match. A second component still listening would bring the sum to 2.
  for (auto& line : Debug::Captured()) applied += line.text == "MyGAConfig: remote configuration applied";
  EXPECT_EQ(applied, 1) << "one arrival, one update";
}
