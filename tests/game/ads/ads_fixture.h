#pragma once
// The facade's object as the services template builds it (Nuvo, Ads,
// MyMediationAds and the canvas objects its fields name), fresh stores in a
// temporary folder, a quick test-ad network and a loopback time server.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "game/ads/ads.h"
#include "game/ads/my_mediation_ads.h"
#include "game/ads/pell_ads.h"
#include "game/ads/pell_events.h"
#include "game/publisher/anti_addiction_bridge.h"
#include "game/publisher/nuvo.h"
#include "game/settings/settings.h"
#include "game/state/game_data.h"
#include "platform/engine/app/application.h"
#include "platform/engine/io/prefs.h"
#include "platform/engine/ui/ui_lookup.h"
#include "platform/sdk/mediation/test_ad_network.h"
#include "support/test_folder.h"
#include "support/test_world.h"
#include "support/wall_clock.h"

// The facade's object is built in ads_fixture_build.cpp; the analytics and time-server parts
// live in ads_fixture_io.cpp.
namespace bb {
class TestHttpServer;
}

// Stands in for the anti-addiction login on the facade's object.
class FakeLogin : public AntiAddictionBridge {
 public:
  int started = 0;
  void InitSDK() override { ++started; }
};

class AdsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = bbtest::FreshTestFolder("bb_ads_");
    bb::Settings::Reset();
    bb::PlayerPrefs::Open((dir_ / "prefs.sqlite").string());
    bb::SaveGame::Open((dir_ / "savegame.sqlite").string());
    PellSDK::PellEvents::ResetForNewRun();
    PellSDK::PellAds::ResetForNewRun();
    PellSDK::PellAds::curPlayerType = PellSDK::PellAds::PlayerType::XPlayer;
    GameData::CurrentRwdPlacement = GameData::AdPlacement::Null;
    bb::Application::ResetQuit();
    bb::Application::SetUrlLauncher([this](const std::string& url) {
      opened.push_back(url);
      return true;
    });
    InitAnalytics();
    // Quick ads: answers in 0.1 s, videos of 0.5 s.
    bb::mediation::PlacementBehaviour quick;
    quick.loadDelay = 0.1f;
    quick.seconds = 0.5f;
    quick.retryDelay = 0.2f;
    quick.impressionInterval = 0;
    net().SetBehaviour("rewarded", quick);
    net().SetBehaviour("interstitial", quick);
    net().SetBehaviour("banner", quick);
  }
  void TearDown() override {
    bb::Application::SetUrlLauncher({});
    bb::SaveGame::Close();
    bb::PlayerPrefs::Close();
    bb::Settings::Reset();
    GameData::CurrentRwdPlacement = GameData::AdPlacement::Null;
    std::filesystem::remove_all(dir_);
  }

  bb::mediation::TestAdNetwork& net() { return *bb::mediation::CurrentTestAdNetwork(); }

  // The facade's object. `prepare` runs after the fields are set and before anything wakes.
  Ads* Build(Nuvo::Channel channel = Nuvo::Channel::TapTap, bool withLogin = false,
             const std::function<void(Ads&)>& prepare = {});
  // Built with the consent already answered in an earlier run, and started.
  Ads* BuildConsented(Nuvo::Channel channel = Nuvo::Channel::TapTap) {
    bb::PlayerPrefs::SetInt("showPrivacy", 1);
    Ads* ads = Build(channel);
    tw.StepFrames(1);
    return ads;
  }
  MyMediationAds* adapter(Ads* ads) { return ads->myMediationAds.get(); }

  // Steps frames until pred() holds, letting worker threads (HTTP) run.
  template <class F>
  bool StepUntilWall(F&& pred, double wallSeconds = 5) {
    return bbtest::StepUntilWall(tw, std::forward<F>(pred), wallSeconds);
  }
  // Rewarded and interstitial placements ready.
  bool WaitAdsReady(Ads* ads) {
    return tw.StepUntil(
        [&] { return ads->HasRewardedAd() && adapter(ads)->HasInterstitialAd() && adapter(ads)->HasVideoAd(); }, 3);
  }

  void InitAnalytics();
  // Analytics records written since the last call.
  std::vector<nlohmann::json> Records();
  // Serves the time at "/time" (default: 200 with a Date header) and points the settings at it.
  void ServeTime(bb::TestHttpServer& server);
  void ServeTime(bb::TestHttpServer& server, int status, bool dateHeader);

  bb::TestWorld tw;
  std::filesystem::path dir_;
  std::vector<std::string> opened;
  FakeLogin* login = nullptr;
};
