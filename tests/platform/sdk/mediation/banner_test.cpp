/*
 * Loads, shows, hides and destroys one banner placement on the test ad network and compares the
 * recorded callbacks with exact lists. The network belongs to the TestWorld, and time moves only
 * when a test steps it. SetUp installs short delays before InitSDK and sets the listener before
 * any load, so the recorder sees every event from the first load on. Tests usually load, clear the
 * recorder, then show, which makes each expected list begin at the show.
 */
#include <gtest/gtest.h>

#include "platform/sdk/mediation/mediation_sdk.h"
#include "recording_listener.h"
#include "support/test_world.h"

using namespace bb;
using namespace bb::mediation;
using namespace bb::mediation::testing;
using Lines = std::vector<std::string>;

namespace {

const std::string kBnr = "b00000000000aa";

class Banner : public ::testing::Test {
 protected:
  void SetUp() override {
    TestAdProfile p;
    p.banner.loadDelay = 0.5f;
    p.banner.impressionInterval = 4;
    net().SetProfile(p);
    MediationSDK::SetLogDebug(false);
    MediationSDK::InitSDK("a0123456789abc", "k");
    BannerAd::SetListener(std::make_shared<RecBanner>(&rec));
  }
  TestAdNetwork& net() { return tw.world().Service<TestAdNetwork>(); }
  // Loads the banner and waits 0.6 s, just past the 0.5 s load delay, then clears the recorder. A
  // failed ASSERT here leaves this helper but not the calling test, which then goes on with
  // uncleared lines.
  void LoadAndWait() {
    BannerAd::LoadBannerAd(kBnr, MakeBannerExtras(720, 200, BannerExtra::kOrientationCurrent));
    tw.StepSeconds(0.6f);
    ASSERT_EQ(rec.Main(), (Lines{"load " + kBnr}));
    rec.Clear();
  }

  TestWorld tw;
  Recorder rec;
};

TEST_F(Banner, ALoadedBannerStaysHiddenUntilShown) {
  BannerAd::ShowBannerAd(kBnr, BannerPosition::Bottom);  // while loading: ignored
  BannerAd::LoadBannerAd(kBnr, MakeBannerExtras(720, 200, BannerExtra::kOrientationCurrent));
  // A show during loading is dropped rather than remembered, which is why nothing is visible once
  // the load ends.
  BannerAd::ShowBannerAd(kBnr, BannerPosition::Bottom);
  tw.StepSeconds(0.6f);
  EXPECT_EQ(rec.Main(), (Lines{"load " + kBnr}));
  EXPECT_FALSE(net().VisibleBanner());
  // Five seconds is longer than the 4 s impression interval, so a hidden banner that still counted
  // time would add a line here.
  tw.StepSeconds(5);
  EXPECT_EQ(rec.Main(), (Lines{"load " + kBnr})) << "no impression while hidden";
}

TEST_F(Banner, ImpressionsComeAtShowAndEveryIntervalWhileVisible) {
  LoadAndWait();
  BannerAd::ShowBannerAd(kBnr, BannerPosition::Bottom);
  auto view = net().VisibleBanner();
  ASSERT_TRUE(view);
  EXPECT_EQ(view->width, 720);
  EXPECT_EQ(view->height, 200);
  EXPECT_EQ(view->position, BannerPosition::Bottom);
  // One impression comes with the show. At 4 s the banner refreshes and then reports the second;
  // the extra 0.05 s leaves room for the frame that delivers them.
  tw.StepSeconds(4.05f);
  EXPECT_EQ(rec.Main(), (Lines{"impress " + kBnr, "refresh " + kBnr, "impress " + kBnr}));

  rec.Clear();
  BannerAd::HideBannerAd(kBnr);
  // Nine seconds spans two full intervals, so an interval timer running while hidden would be
  // noticed.
  tw.StepSeconds(9);
  EXPECT_TRUE(rec.Main().empty());
  BannerAd::ShowBannerAd(kBnr);  // again, where it was
  EXPECT_EQ(net().VisibleBanner()->position, BannerPosition::Bottom);
  tw.StepFrames(1);
  EXPECT_EQ(rec.Main(), (Lines{"impress " + kBnr}));
}

TEST_F(Banner, CloseButtonThenDestroy) {
  EXPECT_FALSE(net().TapBannerCloseButton()) << "no banner on screen";
  LoadAndWait();
  BannerAd::ShowBannerAd(kBnr, BannerPosition::Bottom);
  EXPECT_TRUE(net().ClickBanner());
  EXPECT_TRUE(net().TapBannerCloseButton());
  tw.StepFrames(1);
  BannerAd::CleanBannerAd(kBnr);
  EXPECT_FALSE(net().VisibleBanner());
  // Runs past another interval, so the exact list below also proves that a destroyed banner
  // reports no more impressions.
  tw.StepSeconds(5);
  EXPECT_EQ(rec.Main(), (Lines{"impress " + kBnr, "click " + kBnr, "closeTapped " + kBnr, "close " + kBnr}));
  // A destroyed banner shows only after a new load.
  rec.Clear();
  BannerAd::ShowBannerAd(kBnr);
  EXPECT_FALSE(net().VisibleBanner());
  LoadAndWait();
  BannerAd::ShowBannerAd(kBnr);
  EXPECT_TRUE(net().VisibleBanner());
}

TEST_F(Banner, FailuresAndImpressionsOnDemand) {
  // The failure applies to one load: LoadAndWait below succeeds without any reset.
  net().FailNextLoad("banner");
  BannerAd::LoadBannerAd(kBnr, {});
  tw.StepSeconds(0.6f);
  EXPECT_EQ(rec.Main(), (Lines{"loadFail " + kBnr + " 4001"}));
  tw.StepSeconds(15);
  EXPECT_EQ(rec.Main().size(), 1u) << "banners do not retry by themselves";

  rec.Clear();
  LoadAndWait();
  net().ReportImpression(kBnr);  // hidden, yet reported
  tw.StepFrames(1);
  EXPECT_EQ(rec.Main(), (Lines{"impress " + kBnr}));

  // Starts from a copy of the format's behaviour, so the short delays stay and just the refresh
  // outcome changes. It is stored under the placement ID and then applies to this banner.
  PlacementBehaviour b = net().profile().banner;
  b.failRefresh = true;
  net().SetBehaviour(kBnr, b);
  BannerAd::LoadBannerAd(kBnr, {{BannerExtra::kSize, "wide"}});
  EXPECT_TRUE(Debug::Contains("[mediation] banner size \"wide\" is not <width>x<height>; default used"));
  tw.StepSeconds(0.6f);
  rec.Clear();
  BannerAd::ShowBannerAd(kBnr, BannerPosition::Top);
  // The refresh due at 4 s fails, so refreshFail takes the place of both the refresh and the
  // second impression.
  tw.StepSeconds(4.05f);
  EXPECT_EQ(rec.Main(), (Lines{"impress " + kBnr, "refreshFail " + kBnr + " 4005"}));
  EXPECT_EQ(net().VisibleBanner()->width, 1080) << "default size after a bad size extra";
}

}  // namespace
