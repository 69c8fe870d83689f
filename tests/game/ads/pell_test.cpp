/*
 * Checks the event records and the player segment policy behind the two PellSDK singletons. The
 * event tests call the logging methods, then read what was sent through the fixture's Records()
 * and compare order, kind and fields. The segment tests feed completed and skipped videos to
 * PellAds and watch the current segment, the skip counter, its saved copy and the ads rate change
 * together.
 */
#include "tests/game/ads/ads_fixture.h"

using namespace bb;
using PellSDK::PellAds;
using PellSDK::PellEvents;
using PlayerType = PellAds::PlayerType;

TEST_F(AdsTest, RwdUIClickedSendsADesignEventThenAMomoyuClick) {
  // The click call yields two records, a design event followed by an ad event, and the show call
  // adds one, which makes the three expected below.
  PellEvents::Instance()->LogRwdUIClicked("RwdAddFullHealth");
  PellEvents::Instance()->LogRwdUIShow("RwdContinueGame");
  auto records = Records();
  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(records[0]["kind"], "design");
  EXPECT_EQ(records[0]["eventId"], "RwdUI:Clicked:RwdAddFullHealth");
  EXPECT_EQ(records[1]["kind"], "ad");
  EXPECT_EQ(records[1]["action"], "clicked");
  EXPECT_EQ(records[1]["adType"], "rewardedVideo");
  EXPECT_EQ(records[1]["sdkName"], "momoyu");
  EXPECT_EQ(records[1]["placement"], "RwdAddFullHealth");
  EXPECT_EQ(records[2]["eventId"], "RwdUI:Show:RwdContinueGame");
}

TEST_F(AdsTest, EventVocabularyMapsToTheRecordKinds) {
  PellEvents& e = *PellEvents::Instance();
  e.LogLevelStartEvent("MazeWall_1");
  e.LogLevelCompleteEvent("MazeWall_1");
  e.LogLevelFailEvent("MazeWall_2");
  e.LogRwdAdFailedShow("topon", "p");
  e.LogVdoAdFailedShow("topon", "p");
  e.LogIntAdFailedShow("topon", "p");
  e.LogVdoAdClick("topon", "p");
  e.LogIntAdClick("topon", "p");
  e.LogBnrAdClick("topon", "p");
  std::vector<std::string> got;
  // Progression records carry a status and a progression while ad records carry an action and an
  // adType, so the kind decides which pair is joined.
  for (auto& r : Records())
    got.push_back(r["kind"] == "progression"
                      ? r["status"].get<std::string>() + ":" + r["progression"].get<std::string>()
                      : r["action"].get<std::string>() + ":" + r["adType"].get<std::string>());
  EXPECT_EQ(got, (std::vector<std::string>{"start:MazeWall_1", "complete:MazeWall_1", "fail:MazeWall_2",
                                           "failedShow:rewardedVideo", "failedShow:video", "failedShow:interstitial",
                                           "clicked:video", "clicked:interstitial", "clicked:banner"}));
}

TEST_F(AdsTest, PlayerSegmentWalk) {
  PellAds& p = *PellAds::Instance();
  auto saved = [] { return SaveGame::LoadInt("rwdAdSkippedTime"); };
  p.OnRwdAdCompleted();
  EXPECT_EQ(PellAds::curPlayerType, PlayerType::RwdPlayer);
  EXPECT_EQ(p.adsRate(), 270);
  // Two declines only raise the counter; the third steps the segment down once and clears the
  // counter both in memory and in the save.
  p.OnRwdAdSkipped();
  p.OnRwdAdSkipped();
  EXPECT_EQ(saved(), 2);
  EXPECT_EQ(PellAds::curPlayerType, PlayerType::RwdPlayer);
  p.OnRwdAdSkipped();
  EXPECT_EQ(PellAds::curPlayerType, PlayerType::XPlayer);
  EXPECT_EQ(p.rwdAdSkippedTime, 0);
  EXPECT_EQ(saved(), 0);
  EXPECT_EQ(p.adsRate(), 180);
  for (int i = 0; i < 3; ++i) p.OnRwdAdSkipped();
  EXPECT_EQ(PellAds::curPlayerType, PlayerType::NoRwdPlayer);
  EXPECT_EQ(p.rwdAdSkippedTime, 0);
  EXPECT_EQ(p.adsRate(), 90);
  for (int i = 0; i < 4; ++i) p.OnRwdAdSkipped();
  EXPECT_EQ(PellAds::curPlayerType, PlayerType::NoRwdPlayer) << "steady decliners only count up";
  EXPECT_EQ(saved(), 4);
  // One completed video goes straight from the lowest segment to the highest, without stopping at
  // XPlayer.
  p.OnRwdAdCompleted();
  EXPECT_EQ(PellAds::curPlayerType, PlayerType::RwdPlayer);
  EXPECT_EQ(p.rwdAdSkippedTime, 0);
  EXPECT_EQ(saved(), 0);
}

TEST_F(AdsTest, LoweredThresholdTakesEffectAtTheNextDecline) {
  PellAds& p = *PellAds::Instance();
  p.OnRwdAdSkipped();
  p.OnRwdAdSkipped();
  // Two declines are already counted, more than the new threshold of 1, yet the segment holds
  // until the next skip compares them.
  p.xToNoRwdTime = 1;
  EXPECT_EQ(PellAds::curPlayerType, PlayerType::XPlayer);
  p.OnRwdAdSkipped();
  EXPECT_EQ(PellAds::curPlayerType, PlayerType::NoRwdPlayer);
}

TEST_F(AdsTest, PolicyAndEventsLiveOnTheirNamedSingletonObjects) {
  EXPECT_EQ(PellAds::Instance()->gameObject()->name, "(singleton) PellSDK.PellAds");
  EXPECT_EQ(PellEvents::Instance()->gameObject()->name, "(singleton) PellSDK.PellEvents");
}
