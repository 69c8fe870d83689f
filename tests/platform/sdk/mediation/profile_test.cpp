/*
 * Parses test-ad settings from JSON and looks them up by placement ID or by format. A profile
 * holds one default per format plus entries for single placements, and the parser overlays just
 * the fields it finds. Bad input must leave the target profile exactly as it was.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/sdk/mediation/test_ad_profile.h"

using namespace bb::mediation;
using nlohmann::json;

namespace {

TEST(TestAdProfile, LookupPrefersThePlacementIdOverItsFormat) {
  TestAdProfile p;
  p.interstitial.seconds = 7;
  p.placements["vid"].seconds = 3;
  // The entry for "vid" wins over its format's 7; "int" has no entry and falls back to it.
  // Rewarded was never changed, so it still gives the built-in default.
  EXPECT_EQ(p.For("vid", AdFormat::Interstitial).seconds, 3);
  EXPECT_EQ(p.For("int", AdFormat::Interstitial).seconds, 7);
  EXPECT_EQ(p.For("rwd", AdFormat::Rewarded).seconds, PlacementBehaviour{}.seconds);
}

TEST(TestAdProfile, ParsesFormatsAliasesAndIds) {
  TestAdProfile p;
  std::string error;
  ASSERT_TRUE(ParseTestAdProfile(json::parse(R"({
      "video": {"fill": false},
      "interstitial": {"seconds": 2, "loadDelay": 0.25},
      "rewarded": {"reward": false, "failShow": true},
      "banner": {"impressionInterval": 12},
      "b123": {"retryDelay": 4, "rewardFlagOnly": true}})"),
                                 p, {{"video", "bvid"}}, &error))
      << error;
  EXPECT_FALSE(p.placements.at("bvid").fill);
  // The document sets no seconds for "video", so the 2 comes from its own "interstitial" section,
  // even though "video" is written first.
  EXPECT_EQ(p.placements.at("bvid").seconds, 2) << "a new id starts from the interstitial default";
  EXPECT_EQ(p.interstitial.loadDelay, 0.25f);
  EXPECT_FALSE(p.rewarded.reward);
  EXPECT_TRUE(p.rewarded.failShow);
  EXPECT_EQ(p.banner.impressionInterval, 12);
  EXPECT_EQ(p.placements.at("b123").retryDelay, 4);
  EXPECT_TRUE(p.placements.at("b123").rewardFlagOnly);
}

TEST(TestAdProfile, BadInputKeepsThePreviousProfile) {
  // Wrong types at each level, then a negative time. The last case has a valid interstitial part
  // beside a bad video part, so a parser that applied sections as it went would leave seconds at 2
  // instead of 9.
  const char* bad[] = {
      R"([1, 2])",
      R"({"rewarded": 5})",
      R"({"rewarded": {"fill": "yes"}})",
      R"({"banner": {"seconds": -1}})",
      R"({"interstitial": {"seconds": 2}, "video": {"loadDelay": "soon"}})",
  };
  for (const char* text : bad) {
    TestAdProfile p;
    p.interstitial.seconds = 9;
    std::string error;
    EXPECT_FALSE(ParseTestAdProfile(json::parse(text), p, {{"video", "bvid"}}, &error)) << text;
    EXPECT_FALSE(error.empty()) << text;
    EXPECT_EQ(p.interstitial.seconds, 9) << text;
    EXPECT_TRUE(p.placements.empty()) << text;
  }
}

TEST(TestAdProfile, APartialBehaviourOverlaysTheCurrentOne) {
  PlacementBehaviour b;
  b.seconds = 8;
  ASSERT_TRUE(ParsePlacementBehaviour(json{{"fill", false}, {"reward", false}}, b));
  EXPECT_FALSE(b.fill);
  EXPECT_FALSE(b.reward);
  EXPECT_EQ(b.seconds, 8);
}

}  // namespace
