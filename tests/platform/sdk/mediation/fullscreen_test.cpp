/*
 * Runs rewarded and interstitial ads through loading, showing, playing and closing on the test ad
 * network, and checks the order of the callbacks. Placements load by themselves once the SDK is
 * initialised and their IDs are added, and the rewarded one loads again after each ad is used.
 * Callbacks are queued and run on a later frame, so a test must step the world between an action
 * and its expectation. The tests steer outcomes through the profile, per-placement behaviour or
 * one-time failures.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

#include <nlohmann/json.hpp>

#include "platform/sdk/mediation/mediation_sdk.h"
#include "recording_listener.h"
#include "support/test_world.h"

using namespace bb;
using namespace bb::mediation;
using namespace bb::mediation::testing;
using Lines = std::vector<std::string>;

namespace {

const std::string kRwd = "b0000000000001";
const std::string kInt = "b0000000000002";
const std::string kVid = "b0000000000003";

class FullScreen : public ::testing::Test {
 protected:
  // The profile goes in before any InitSDK, so the first load already uses it: 0.5 s to load, then
  // 2 s of play for rewarded ads and 1 s for interstitials.
  void SetUp() override {
    TestAdProfile p;
    p.rewarded.loadDelay = 0.5f;
    p.rewarded.seconds = 2;
    p.interstitial.loadDelay = 0.5f;
    p.interstitial.seconds = 1;
    net().SetProfile(p);
  }
  TestAdNetwork& net() { return tw.world().Service<TestAdNetwork>(); }
  // Sets the listener before adding the placement, because adding it starts the automatic load and
  // the first bidding events would otherwise have nobody to receive them.
  void StartRewarded() {
    MediationSDK::SetLogDebug(false);
    MediationSDK::InitSDK("a0123456789abc", "5ea0a6bff8bd0f83b8bd3eeed6c13db9");
    RewardedAutoVideo::SetListener(std::make_shared<RecRewarded>(&rec));
    RewardedAutoVideo::AddAutoLoadAdPlacementID({kRwd});
  }
  // Leaves debug logging as it is. It can follow StartRewarded in the same test; InitSDK then runs
  // a second time and the rewarded placement keeps working.
  void StartInterstitials() {
    MediationSDK::InitSDK("a0123456789abc", "k");
    InterstitialAutoAd::SetListener(std::make_shared<RecInterstitial>(&rec, ""));
    InterstitialAutoAd::AddAutoLoadAdPlacementID({kInt});
  }
  bool RewardedReady() { return RewardedAutoVideo::AutoLoadRewardedVideoReadyForPlacementID(kRwd); }

  TestWorld tw;
  Recorder rec;
};

TEST_F(FullScreen, RewardedRunsInANetworksOrderAndReloads) {
  StartRewarded();
  ASSERT_TRUE(tw.StepUntil([&] { return RewardedReady(); }, 2));
  // The full list, ad-source events included: bidding must start and finish before loading starts,
  // and "loaded" comes last.
  EXPECT_EQ(rec.lines, (Lines{"startBiddingADSource " + kRwd, "finishBiddingADSource " + kRwd,
                              "startLoadingADSource " + kRwd, "finishLoadingADSource " + kRwd, "loaded " + kRwd}));
  rec.Clear();

  RewardedAutoVideo::ShowAutoAd(kRwd);
  EXPECT_TRUE(rec.lines.empty()) << "callbacks never run inside the game's own call";
  // Showing uses up the cached ad at once, although the playStart callback waits for the next
  // frame.
  EXPECT_FALSE(RewardedReady());
  tw.StepFrames(1);
  EXPECT_EQ(rec.Main(), (Lines{"playStart " + kRwd}));
  ASSERT_TRUE(tw.StepUntil([&] { return !net().CurrentFullScreenAd(); }, 5));
  EXPECT_EQ(rec.Main(), (Lines{"playStart " + kRwd, "reward " + kRwd, "playEnd " + kRwd, "closed " + kRwd + " True"}));
  // The next ad loads after the close.
  EXPECT_TRUE(tw.StepUntil([&] { return RewardedReady(); }, 2));
}

TEST_F(FullScreen, VideosRunOnUnscaledTime) {
  StartRewarded();
  // Game time stands still from here on, so both the load delay and the 2 s of play have to run on
  // unscaled time for the test to pass.
  Time::timeScale = 0;
  ASSERT_TRUE(tw.StepUntil([&] { return RewardedReady(); }, 2));
  RewardedAutoVideo::ShowAutoAd(kRwd);
  tw.StepSeconds(2.1f);
  EXPECT_FALSE(net().CurrentFullScreenAd());
  EXPECT_EQ(rec.Main().back(), "closed " + kRwd + " True");
  // The time scale is static and not part of the fixture, so the test puts it back itself.
  Time::timeScale = 1;
}

// One reward outcome with the callbacks it should give. The expected lines write R for the
// placement ID to keep the table short. With rewardFlagOnly the closed callback says True although
// no reward callback came before it.
struct RewardCase {
  const char* name;
  bool reward;
  bool rewardFlagOnly;
  Lines expected;
};

TEST_F(FullScreen, RewardAndTheClosedFlagFollowTheProfile) {
  const RewardCase cases[] = {
      {"grants", true, false, {"playStart R", "reward R", "playEnd R", "closed R True"}},
      {"withholds", false, false, {"playStart R", "playEnd R", "closed R False"}},
      {"flag without reward", false, true, {"playStart R", "playEnd R", "closed R True"}},
  };
  StartRewarded();
  for (const auto& c : cases) {
    // Each round starts from the format's behaviour, which the overrides stored under kRwd do not
    // touch, so no case inherits the flags of the one before.
    PlacementBehaviour b = net().profile().rewarded;
    b.reward = c.reward;
    b.rewardFlagOnly = c.rewardFlagOnly;
    net().SetBehaviour(kRwd, b);
    ASSERT_TRUE(tw.StepUntil([&] { return RewardedReady(); }, 2)) << c.name;
    // Drops the bidding and loading lines, and after the first round the late lines of the reload,
    // so the list begins at playStart.
    rec.Clear();
    RewardedAutoVideo::ShowAutoAd(kRwd);
    ASSERT_TRUE(tw.StepUntil([&] { return !net().CurrentFullScreenAd(); }, 5)) << c.name;
    Lines got;
    // Takes each line by value because replace changes it. Each line here contains the ID; without
    // it, find would give npos and replace would throw.
    for (auto l : rec.Main()) got.push_back(l.replace(l.find(kRwd), kRwd.size(), "R"));
    EXPECT_EQ(got, c.expected) << c.name;
  }
}

TEST_F(FullScreen, ShowFailuresAreReportedAndNeverPlay) {
  StartRewarded();
  StartInterstitials();
  // Nothing loaded yet.
  RewardedAutoVideo::ShowAutoAd(kRwd);
  // Neither placement has had time to load. The rewarded failure carries code 4002, while the
  // interstitial callback has no error argument and records just the ID.
  InterstitialAutoAd::ShowAutoAd(kInt);
  tw.StepFrames(1);
  EXPECT_EQ(rec.Main(), (Lines{"playFail " + kRwd + " 4002", "failedToShow " + kInt}));

  // Failure on demand, once; the broken ad is replaced by a new load.
  ASSERT_TRUE(tw.StepUntil([&] { return RewardedReady(); }, 2));
  // Takes the format name, not a placement ID, and holds for one show: the second show below
  // plays.
  net().FailNextShow("rewarded");
  rec.Clear();
  RewardedAutoVideo::ShowAutoAd(kRwd);
  // A show that fails on demand still uses up its ad, so the test has to wait for a reload before
  // it tries again.
  EXPECT_FALSE(RewardedReady());
  tw.StepFrames(1);
  EXPECT_EQ(rec.Main(), (Lines{"playFail " + kRwd + " 4003"}));
  EXPECT_FALSE(net().CurrentFullScreenAd());
  ASSERT_TRUE(tw.StepUntil([&] { return RewardedReady(); }, 2));
  rec.Clear();
  RewardedAutoVideo::ShowAutoAd(kRwd);
  tw.StepFrames(1);
  EXPECT_EQ(rec.Main(), (Lines{"playStart " + kRwd}));

  // A second full-screen ad while one plays.
  ASSERT_TRUE(tw.StepUntil([&] { return InterstitialAutoAd::AutoLoadInterstitialAdReadyForPlacementID(kInt); }, 2));
  rec.Clear();
  // The rewarded ad started above lasts 2 s and is still on screen, so this show is turned down.
  // Unlike the forced failure above, this refusal does not cost the cached ad.
  InterstitialAutoAd::ShowAutoAd(kInt);
  tw.StepFrames(1);
  EXPECT_EQ(rec.Main(), (Lines{"failedToShow " + kInt}));
  EXPECT_TRUE(InterstitialAutoAd::AutoLoadInterstitialAdReadyForPlacementID(kInt)) << "the cached ad is kept";
}

TEST_F(FullScreen, NoFillRetriesAndAProfileChangeRetriesAtOnce) {
  PlacementBehaviour b = net().profile().rewarded;
  b.fill = false;
  b.retryDelay = 3;
  // Stored under the format name, so it covers every rewarded placement without an entry of its
  // own. It comes before StartRewarded so that the very first load finds no ad.
  net().SetBehaviour("rewarded", b);
  StartRewarded();
  // One second covers the first failed attempt at about 0.5 s but not the retry, which waits 3 s
  // more, so each event appears once.
  tw.StepSeconds(1);
  EXPECT_EQ(rec.lines, (Lines{"startBiddingADSource " + kRwd, "failBiddingADSource " + kRwd + " 4001",
                              "startLoadingADSource " + kRwd, "failToLoadADSource " + kRwd + " 4001",
                              "loadFail " + kRwd + " 4001"}));
  rec.Clear();
  tw.StepSeconds(3);
  EXPECT_EQ(rec.Main(), (Lines{"loadFail " + kRwd + " 4001"})) << "retried after the retry delay";
  b.fill = true;
  net().SetBehaviour("rewarded", b);
  // 0.7 s fits one 0.5 s load but not the 3 s retry delay, so success here means that the change
  // itself started a new load.
  EXPECT_TRUE(tw.StepUntil([&] { return RewardedReady(); }, 0.7f));
}

TEST_F(FullScreen, TheLastInterstitialListenerGetsEveryPlacement) {
  MediationSDK::InitSDK("a0123456789abc", "k");
  InterstitialAutoAd::SetListener(std::make_shared<RecInterstitial>(&rec, "video:"));
  InterstitialAutoAd::AddAutoLoadAdPlacementID({kVid});
  // Replaces the first listener while the kVid load is still under way. The format has one
  // listener for all its placements, so kVid's events carry the "int:" tag too.
  InterstitialAutoAd::SetListener(std::make_shared<RecInterstitial>(&rec, "int:"));
  InterstitialAutoAd::AddAutoLoadAdPlacementID({kInt});
  ASSERT_TRUE(tw.StepUntil([&] { return InterstitialAutoAd::AutoLoadInterstitialAdReadyForPlacementID(kVid); }, 2));
  InterstitialAutoAd::ShowAutoAd(kVid);
  ASSERT_TRUE(tw.StepUntil([&] { return !net().CurrentFullScreenAd(); }, 3));
  Lines got = rec.Main();
  // Must stop the test on a short list, since the sort below reaches two elements in.
  ASSERT_EQ(got.size(), 6u);
  // Sorting puts the kInt line ahead of the kVid line because the IDs differ in their last digit,
  // 2 against 3. The remaining four lines keep their arrival order, which is being tested.
  std::sort(got.begin(), got.begin() + 2);  // both loads end in the same frame
  EXPECT_EQ(got, (Lines{"int:load " + kInt, "int:load " + kVid, "int:show " + kVid, "int:videoStart " + kVid,
                        "int:videoEnd " + kVid, "int:close " + kVid}));
}

TEST_F(FullScreen, InTheWindowTheCardWaitsForItsCloseButton) {
  StartRewarded();
  // From now on an ad stays on screen after its video ends, until CloseFullScreenAd is called.
  net().SetClosesItself(false);
  ASSERT_TRUE(tw.StepUntil([&] { return RewardedReady(); }, 2));
  rec.Clear();
  RewardedAutoVideo::ShowAutoAd(kRwd);
  tw.StepSeconds(0.5f);
  ASSERT_TRUE(net().CurrentFullScreenAd());
  EXPECT_FALSE(net().CurrentFullScreenAd()->ended);
  EXPECT_TRUE(net().ClickFullScreenAd());
  // Brings the play time to 3.5 s, well past the 2 s video: the ad has ended and granted its
  // reward but is still the current one.
  tw.StepSeconds(3);
  auto view = net().CurrentFullScreenAd();
  ASSERT_TRUE(view);
  EXPECT_TRUE(view->ended);
  EXPECT_TRUE(view->rewardGranted);
  EXPECT_EQ(view->placementId, kRwd);
  EXPECT_TRUE(net().CloseFullScreenAd());
  tw.StepFrames(1);
  EXPECT_EQ(rec.Main(), (Lines{"playStart " + kRwd, "clicked " + kRwd, "reward " + kRwd, "playEnd " + kRwd,
                               "closed " + kRwd + " True"}));

  // Closed before its end: no reward.
  ASSERT_TRUE(tw.StepUntil([&] { return RewardedReady(); }, 2));
  rec.Clear();
  RewardedAutoVideo::ShowAutoAd(kRwd);
  tw.StepSeconds(0.5f);
  // Closes at 0.5 s of a 2 s video, so neither reward nor playEnd is recorded and the closed flag
  // is False.
  net().CloseFullScreenAd();
  tw.StepFrames(1);
  EXPECT_EQ(rec.Main(), (Lines{"playStart " + kRwd, "closed " + kRwd + " False"}));
}

TEST_F(FullScreen, CallbacksPostedOnAnotherThreadRunOnTheMainThread) {
  StartRewarded();
  auto main = std::this_thread::get_id();
  // The join makes sure the callback is queued before the check below, and that the worker no
  // longer uses the captured locals. Posting alone runs nothing; the next frame does.
  std::thread([&] { net().Post([&] { rec.Add("from worker"); }); }).join();
  EXPECT_TRUE(rec.lines.empty());
  tw.StepFrames(1);
  auto it = std::find(rec.lines.begin(), rec.lines.end(), "from worker");
  ASSERT_NE(it, rec.lines.end());
  // Recorder keeps lines and threads at matching indexes, so the position of the line finds the
  // thread that ran it.
  EXPECT_EQ(rec.threads[it - rec.lines.begin()], main);
}

TEST_F(FullScreen, SetUpChecksTheIdAndKeepsTheKeyOutOfTheLog) {
  RewardedAutoVideo::SetListener(std::make_shared<RecRewarded>(&rec));
  EXPECT_FALSE(MediationSDK::InitSDK("", "5ea0a6bff8bd0f83b8bd3eeed6c13db9"));
  // The placement is added while the SDK is not initialised. It is remembered, since it loads
  // after the good InitSDK below without being added again.
  RewardedAutoVideo::AddAutoLoadAdPlacementID({kRwd});
  tw.StepSeconds(1);
  EXPECT_FALSE(RewardedReady()) << "nothing loads before a good init";
  MediationSDK::SetChannel("taptap_channel");
  EXPECT_TRUE(MediationSDK::InitSDK("a0123456789abc", "5ea0a6bff8bd0f83b8bd3eeed6c13db9"));
  EXPECT_EQ(net().channel(), "taptap_channel");
  EXPECT_TRUE(tw.StepUntil([&] { return RewardedReady(); }, 1));
  bool sdkLines = false;
  for (const auto& l : Debug::Captured()) {
    EXPECT_EQ(l.text.find("5ea0a6bff8bd0f83b8bd3eeed6c13db9"), std::string::npos) << l.text;
    // rfind with position 0 matches only at the start of the text, so this asks whether an info
    // line begins with the tag. At least one must, or the key check above would have had no SDK
    // output to examine.
    sdkLines |= l.text.rfind("[mediation]", 0) == 0 && l.level == LogLevel::Info;
  }
  EXPECT_TRUE(sdkLines) << "debug logging is on until switched off";
  Debug::ClearCaptured();
  MediationSDK::SetLogDebug(false);
  RewardedAutoVideo::ShowAutoAd(kRwd);
  tw.StepSeconds(3);
  // Covers a whole show, play and reload with logging off: none of the captured lines may start
  // with the SDK's tag.
  for (const auto& l : Debug::Captured()) EXPECT_NE(l.text.rfind("[mediation]", 0), 0u) << l.text;
}

}  // namespace

namespace {

TEST_F(FullScreen, ConfigureOverlaysJsonAndRefusesBadInput) {
  StartInterstitials();
  InterstitialAutoAd::AddAutoLoadAdPlacementID({kVid});
  const std::map<std::string, std::string> aliases{{"video", kVid}};
  // The alias maps the key "video" to kVid, so the change reaches that placement alone and kInt
  // still fills. No step has run yet, so kVid's first load already sees it.
  ASSERT_TRUE(net().Configure(nlohmann::json::parse(R"({"video": {"fill": false}})"), aliases));
  tw.StepSeconds(1);
  EXPECT_TRUE(InterstitialAutoAd::AutoLoadInterstitialAdReadyForPlacementID(kInt));
  EXPECT_FALSE(InterstitialAutoAd::AutoLoadInterstitialAdReadyForPlacementID(kVid));
  // A number is not accepted for a boolean. The whole document is refused, and the earlier fill =
  // false stays in force, as the check below shows.
  EXPECT_FALSE(net().Configure(nlohmann::json::parse(R"({"video": {"fill": 1}})"), aliases));
  EXPECT_TRUE(Debug::Contains(
      "[mediation] test-ad behaviour refused (video: \"fill\" must be true or false); the previous one stays"));
  EXPECT_FALSE(net().profile().placements.at(kVid).fill);
  ASSERT_TRUE(net().Configure(nlohmann::json::parse(R"({"video": {"fill": true}})"), aliases));
  EXPECT_TRUE(tw.StepUntil([&] { return InterstitialAutoAd::AutoLoadInterstitialAdReadyForPlacementID(kVid); }, 1));
}

}  // namespace
