/*
 * Checks what Nuvo answers for each sales channel, along with its single-instance rule, haptic
 * triggers and two small neighbours, the channel name parser and the star reset. The static
 * functions read the channel from Nuvo::Instance and the links from Settings, so a test changes
 * the one field or setting and asks again. Without an instance the checked answers match those for
 * an unknown channel value.
 */
#include <gtest/gtest.h>

#include "game/publisher/ad_star_reset.h"
#include "game/publisher/nuvo.h"
#include "game/settings/settings.h"
#include "platform/engine/app/haptics.h"
#include "platform/engine/io/engine_settings.h"
#include "support/test_world.h"

using namespace bb;

namespace {
// Counts the wake-ups of the object it sits on.
struct Probe : Component {
  // Static, so the count outlives the probes and adds up over scene loads; a test has to zero it
  // first.
  static inline int woke = 0;
  void Awake() override { ++woke; }
};
}  // namespace

class NuvoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Settings::Reset();
    Settings::Get().taptapStoreUrl = "https://store.example.com/taptap";
    Settings::Get().hykbStoreUrl = "https://store.example.com/hykb";
    Settings::Get().privacyUrl = "https://pages.example.com/privacy";
    Settings::Get().termsUrl = "https://pages.example.com/terms";
    Haptics::Reset();
  }
  void TearDown() override { Settings::Reset(); }
  Nuvo* MakeNuvo(Nuvo::Channel channel) {
    BuildScope scope;
    auto* nuvo = tw.Make("services")->AddComponent<Nuvo>();
    nuvo->currentChannel = channel;
    return nuvo;
  }
  TestWorld tw;
};

TEST_F(NuvoTest, PerChannelTables) {
  struct Row {
    Nuvo::Channel channel;
    const char* id;
    const char* configId;
    const char* store;
    bool rateShare;
    const char* privacy;
    bool banners;
  };
  // A value that none of the channel cases handles, used to reach the fallback answers.
  const auto other = static_cast<Nuvo::Channel>(7);
  ASSERT_NE(MakeNuvo(Nuvo::Channel::TapTap), nullptr);
  ASSERT_TRUE(Nuvo::Instance);
  // One instance serves all rows, as only its channel field changes. Three known channels have no
  // store link and no rate or share offer, and 233 alone goes without banners. The unknown channel
  // still shows banners but has no privacy link.
  for (Row r :
       {Row{Nuvo::Channel::TapTap, "taptap_channel", "TapTap", "https://store.example.com/taptap", true,
            "https://pages.example.com/privacy", true},
        Row{Nuvo::Channel::HYKB, "hykb_channel", "HYKB", "https://store.example.com/hykb", true,
            "https://pages.example.com/privacy", true},
        Row{Nuvo::Channel::MoMoYu, "momoyu_channel", "MoMoYu", "", false, "https://pages.example.com/privacy", true},
        Row{Nuvo::Channel::a233, "233_channel", "233", "", false, "https://pages.example.com/privacy", false},
        Row{Nuvo::Channel::a4399, "4399_channel", "4399", "", false, "https://pages.example.com/privacy", true},
        Row{other, "not_set", "", "", false, "", true}}) {
    SCOPED_TRACE(static_cast<int>(r.channel));
    Nuvo::Instance->currentChannel = r.channel;
    EXPECT_EQ(Nuvo::ChannelID(), r.id);
    EXPECT_EQ(Nuvo::MyAdsChannelConfigID(), r.configId);
    EXPECT_EQ(Nuvo::StoreURL(), r.store);
    EXPECT_EQ(Nuvo::ShowRateShare(), r.rateShare);
    EXPECT_EQ(Nuvo::PrivacyURL(), r.privacy);
    // Not a column of the table, because the terms link is the same for every row, even the
    // unknown channel, whose privacy link is empty.
    EXPECT_EQ(Nuvo::TermsURL(), "https://pages.example.com/terms");
    EXPECT_EQ(Nuvo::ShowsBanners(), r.banners);
  }
}

TEST_F(NuvoTest, WithoutAnInstanceAnswersAsAnUnknownChannel) {
  // Other tests create an instance, so when they run first in the same process, it must be gone
  // once their TestWorld is destroyed.
  EXPECT_FALSE(Nuvo::Instance);
  EXPECT_EQ(Nuvo::ChannelID(), "not_set");
  EXPECT_EQ(Nuvo::StoreURL(), "");
  EXPECT_TRUE(Nuvo::ShowsBanners());
}

TEST_F(NuvoTest, ShareTextFollowsTheSystemLanguage) {
  struct Case {
    const char* locale;
    bool chinese;
  };
  // Only the language part decides: "zh" counts alone, before a hyphen and before an underscore,
  // and the Taiwan locale gets the same text as the mainland one.
  for (Case c : {Case{"zh-Hant-TW", true}, Case{"zh_CN.UTF-8", true}, Case{"zh", true}, Case{"ja_JP", false},
                 Case{"en_US", false}, Case{"de", false}}) {
    SCOPED_TRACE(c.locale);
    EngineSettings::Get().languageOverride = c.locale;
    EXPECT_EQ(Nuvo::ShareText(), c.chinese ? "告诉你一个好玩的游戏，快一起来玩！" : "This shooting game is cool.");
  }
}

TEST_F(NuvoTest, FirstInstanceSurvivesAndLaterCopiesRemoveTheirObject) {
  // Nuvo is added before Probe, so in a copy it wakes first and can remove the object before the
  // probe's turn. The first load brings the count to 1 and the second leaves it there.
  SceneManager::Register("NuvoScene", [] {
    GameObject* go = GameObject::Create("services");
    go->AddComponent<Nuvo>();
    go->AddComponent<Probe>();
  });
  Probe::woke = 0;
  ASSERT_TRUE(tw.LoadScene("NuvoScene"));
  Ref<Nuvo> first = Nuvo::Instance;
  ASSERT_TRUE(first);
  EXPECT_TRUE(first->gameObject()->isSurviving());
  ASSERT_TRUE(tw.LoadScene("NuvoScene"));
  tw.StepFrames(1);
  EXPECT_EQ(Nuvo::Instance, first.get());
  EXPECT_EQ(FindObjectsOfType<Nuvo>(true).size(), 1u);
  EXPECT_EQ(Probe::woke, 1) << "the copy's other components never wake";
}

TEST_F(NuvoTest, HapticTriggersAndStartUp) {
  Nuvo* nuvo = MakeNuvo(Nuvo::Channel::TapTap);
  tw.StepFrames(1);
  EXPECT_TRUE(Haptics::isInitialized());
  nuvo->TriggerDefault();
  nuvo->TriggerVibrate();
  nuvo->TriggerSelection();
  nuvo->TriggerSuccess();
  nuvo->TriggerWarning();
  nuvo->TriggerFailure();
  nuvo->TriggerLightImpact();
  nuvo->TriggerMediumImpact();
  nuvo->TriggerHeavyImpact();
  std::vector<std::string> got;
  for (auto& e : Haptics::history()) got.push_back(e.what);
  // Comparing the whole history catches a missing, extra or misplaced call: nine triggers give
  // nine entries in call order. TriggerDefault and TriggerVibrate look alike but are recorded
  // under different names.
  EXPECT_EQ(got, (std::vector<std::string>{"DeviceVibrate", "Vibrate", "Selection", "Success", "Warning", "Failure",
                                           "LightImpact", "MediumImpact", "HeavyImpact"}));
}

TEST_F(NuvoTest, ChannelNamesOfTheSettings) {
  // Both the prefixed spelling "a233" and the bare number "4399" are understood. An unknown name
  // gives an empty result, not a default channel, so a caller has to test it before use.
  EXPECT_EQ(ChannelFromName("a233"), Nuvo::Channel::a233);
  EXPECT_EQ(ChannelFromName("4399"), Nuvo::Channel::a4399);
  EXPECT_EQ(ChannelFromName("HYKB"), Nuvo::Channel::HYKB);
  EXPECT_FALSE(ChannelFromName("Official"));
}

TEST_F(NuvoTest, StarIconRotationResetsOnEachEnable) {
  GameObject* star = tw.Make("star");
  star->AddComponent<ADStarReset>();
  star->transform()->SetEulerAngles({10, 45, 90});
  // The star is already active, so it must be switched off first for the next line to count as an
  // enable.
  star->SetActive(false);
  star->SetActive(true);
  // The angle to the identity covers all three axes in one number; the tolerance allows for float
  // rounding.
  EXPECT_NEAR(Quaternion::Angle(star->transform()->rotation(), Quaternion::identity()), 0, 1e-3);
}
