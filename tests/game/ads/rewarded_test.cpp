/*
 * Plays rewarded videos on the network behind net() and checks when shouldGetRewards is set, kept
 * and cleared. A test builds the services, waits until ads are ready, shows a video and steps
 * until it has closed. ClosedWatcher samples the flag inside the closed event, which is when a
 * listening screen would act on it. SetBehaviour and FailNextShow change how a video ends, and the
 * last test follows the records and log lines of one complete show.
 */
#include "tests/game/ads/ads_fixture.h"

using namespace bb;

namespace {
// What a listening screen sees: the flag at each closed event.
struct ClosedWatcher {
  // The lambda captures this, so the watcher must stay where it was built until its destructor
  // removes the subscription by its token.
  explicit ClosedWatcher(Ads* ads) : ads_(ads) {
    token_ = ads->OnRewardedVideoClosedEvent.Add([this] { flags.push_back(ads_->shouldGetRewards); });
  }
  // The Ref tests false once the services object is gone, and then there is no event left to
  // unsubscribe from.
  ~ClosedWatcher() {
    if (ads_) ads_->OnRewardedVideoClosedEvent.Remove(token_);
  }
  Ref<Ads> ads_;
  EventToken token_ = 0;
  std::vector<bool> flags;
};
}  // namespace

TEST_F(AdsTest, RewardFlagFollowsEachVideo) {
  Ads* ads = BuildConsented();
  ClosedWatcher watcher(ads);
  ASSERT_TRUE(WaitAdsReady(ads));
  GameData::CurrentRwdPlacement = GameData::AdPlacement::RwdContinueGame;
  ads->ShowRewardedAd();
  ASSERT_TRUE(tw.StepUntil([&] { return watcher.flags.size() == 1; }, 3));
  EXPECT_TRUE(watcher.flags[0]);
  EXPECT_TRUE(ads->shouldGetRewards) << "kept after the close";

  // Starts from the current rewarded profile and changes only the reward, so the rest of the
  // video's behaviour stays as it was.
  mediation::PlacementBehaviour noReward = net().profile().rewarded;
  noReward.reward = false;
  net().SetBehaviour("rewarded", noReward);
  // The second show has to wait until another ad is loaded after the first one was used.
  ASSERT_TRUE(tw.StepUntil([&] { return ads->HasRewardedAd(); }, 3));
  ads->ShowRewardedAd();
  ASSERT_TRUE(tw.StepUntil([&] { return watcher.flags.size() == 2; }, 3));
  EXPECT_FALSE(watcher.flags[1]) << "cleared when the second video started";
  EXPECT_TRUE(tw.Logged("Developer onRewardedVideoAdPlayClosed------isReward:False"));
}

TEST_F(AdsTest, ClosedWithTheNetworksFlagButNoRewardGrantsNothing) {
  mediation::PlacementBehaviour quirk = net().profile().rewarded;
  quirk.reward = false;
  // The close callback now reports a reward although none is granted, so the log says True while
  // shouldGetRewards must stay false.
  quirk.rewardFlagOnly = true;
  net().SetBehaviour("rewarded", quirk);
  Ads* ads = BuildConsented();
  ClosedWatcher watcher(ads);
  ASSERT_TRUE(WaitAdsReady(ads));
  ads->ShowRewardedAd();
  ASSERT_TRUE(tw.StepUntil([&] { return watcher.flags.size() == 1; }, 3));
  EXPECT_TRUE(tw.Logged("Developer onRewardedVideoAdPlayClosed------isReward:True"));
  EXPECT_FALSE(watcher.flags[0]);
}

TEST_F(AdsTest, PlayFailureClosesWithoutAStaleReward) {
  Ads* ads = BuildConsented();
  ClosedWatcher watcher(ads);
  ASSERT_TRUE(WaitAdsReady(ads));
  ads->ShowRewardedAd();
  ASSERT_TRUE(tw.StepUntil([&] { return watcher.flags.size() == 1; }, 3));
  // The flag has to be true here, or the false value seen after the failed show would prove
  // nothing.
  ASSERT_TRUE(ads->shouldGetRewards);
  ASSERT_TRUE(tw.StepUntil([&] { return ads->HasRewardedAd(); }, 3));
  net().FailNextShow("rewarded");
  ads->ShowRewardedAd();
  // A failed show still raises the closed event, and the shorter limit fits because no video has
  // to play first.
  ASSERT_TRUE(tw.StepUntil([&] { return watcher.flags.size() == 2; }, 1));
  EXPECT_FALSE(watcher.flags[1]);
  EXPECT_TRUE(tw.Logged("Developer onRewardedVideoAdPlayFail------code:4003---message:the ad failed to show"));
}

TEST_F(AdsTest, RewardedShowsClicksAndRewardsAreReported) {
  Ads* ads = BuildConsented();
  ASSERT_TRUE(WaitAdsReady(ads));
  // Reading the records here drops those gathered so far, so the comparison below begins with the
  // show.
  Records();
  ads->ShowRewardedAd();  // no placement set yet
  tw.StepFrames(1);
  // The placement changes while the video is up: the show record has already gone out as "Null",
  // and the click and the reward carry the new name.
  GameData::CurrentRwdPlacement = GameData::AdPlacement::RwdGetWeaponA;
  ASSERT_TRUE(net().ClickFullScreenAd());
  ASSERT_TRUE(tw.StepUntil([&] { return !net().CurrentFullScreenAd(); }, 3));
  tw.StepFrames(1);
  std::vector<std::string> got;
  for (auto& r : Records()) got.push_back(r["action"].get<std::string>() + "/" + r["placement"].get<std::string>());
  EXPECT_EQ(got, (std::vector<std::string>{"show/Null", "clicked/RwdGetWeaponA", "rewardReceived/RwdGetWeaponA"}))
      << "names are taken when each event is sent";
  for (const char* line : {"Developer onRewardedVideoAdPlayStart------", "Developer onRewardVideoAdPlayClicked------",
                           "Developer onReward------", "Developer onRewardedVideoAdPlayEnd------",
                           "Developer onRewardedVideoAdLoaded------", "Developer startBiddingADSource------",
                           "Developer finishLoadingADSource------"})
    EXPECT_TRUE(tw.Logged(line)) << line;
  EXPECT_TRUE(tw.Logged("Developer init video....placementId:" + Settings::Get().rewardedId));
}
