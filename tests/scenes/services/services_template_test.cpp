/*
 * Loads the services scene into a test world and checks the object it builds: the links between
 * its components, the names of its dialogs and buttons, the channel and its survival across scene
 * loads. Each test starts from default settings and an emptied store, which makes it a first
 * start. The scene is only registered during set-up and is built when a test loads it, so a test
 * can still change the settings before that.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "game/ads/ads.h"
#include "game/ads/my_mediation_ads.h"
#include "game/ads/pell_events.h"
#include "game/publisher/nuvo.h"
#include "game/settings/settings.h"
#include "platform/engine/io/prefs.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/ui_lookup.h"
#include "scenes/services/services_template.h"
#include "support/test_folder.h"
#include "support/test_world.h"

using namespace bb;

class ServicesTemplateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = bbtest::FreshTestFolder("bb_services_");
    Settings::Reset();
    PlayerPrefs::Open((dir_ / "prefs.sqlite").string());
    // Without stored consent the services behave as on a first start, which the check of the
    // consent dialog relies on.
    PlayerPrefs::DeleteAll();
    PellSDK::PellEvents::ResetForNewRun();
    RegisterServicesTemplate();
    SceneManager::Register("ServicesScene", [] { InstantiateServices(); });
  }
  void TearDown() override {
    PlayerPrefs::Close();
    Settings::Reset();
    std::filesystem::remove_all(dir_);
  }
  // As a member, the world is destroyed only after TearDown has closed the store and removed the
  // folder.
  TestWorld tw;
  std::filesystem::path dir_;
};

TEST_F(ServicesTemplateTest, ObjectsAreNamedAfterTheFieldsThatReferToThem) {
  ASSERT_TRUE(tw.LoadScene("ServicesScene"));
  GameObject* root = UI::FindByPath("services");
  ASSERT_NE(root, nullptr);
  Ads* ads = root->GetComponent<Ads>();
  ASSERT_NE(ads, nullptr);
  EXPECT_EQ(Nuvo::Instance->ads.get(), ads);
  EXPECT_EQ(ads->myMediationAds.get(), root->GetComponent<MyMediationAds>());
  struct Field {
    const char* name;
    GameObject* object;
  };
  for (Field f :
       {Field{"healthTips", ads->healthTips.get()}, Field{"showAdsTips", ads->showAdsTips.get()},
        Field{"RequestPrivacy01UI", ads->RequestPrivacy01UI.get()}, Field{"QuitGameUI", ads->QuitGameUI.get()},
        Field{"QuitPanelAgeCheckUI", ads->QuitPanelAgeCheckUI.get()}, Field{"RejectBtn", ads->RejectBtn->gameObject()},
        Field{"EnterBtn", ads->EnterBtn->gameObject()}, Field{"PrivacyPolicyBtn", ads->PrivacyPolicyBtn->gameObject()},
        Field{"TermsConditionsBtn", ads->TermsConditionsBtn->gameObject()}, Field{"yesBtn", ads->yesBtn->gameObject()},
        Field{"noBtn", ads->noBtn->gameObject()}, Field{"quitGameAgeCheckBtn", ads->quitGameAgeCheckBtn->gameObject()},
        Field{"recheckAgeCheckBtn", ads->recheckAgeCheckBtn->gameObject()}}) {
    SCOPED_TRACE(f.name);
    ASSERT_NE(f.object, nullptr);
    // Comparing the objects themselves catches a reference wired to the wrong dialog, and also
    // another object of the same name that the search meets first.
    EXPECT_EQ(UI::FindByName(f.name, true), f.object);
  }
  tw.StepFrames(1);
  EXPECT_TRUE(ads->RequestPrivacy01UI->activeSelf()) << "first start asks for consent";
  EXPECT_EQ(UI::Click(UI::FindByPath("services/canvas/RequestPrivacy01UI/EnterBtn")), "");
  EXPECT_FALSE(ads->RequestPrivacy01UI->activeSelf());
  // Looked at only after consent, so this does not tell whether the callback was already set
  // before the click.
  EXPECT_NE(ads->myMediationAds->bannerCallback, nullptr);
}

TEST_F(ServicesTemplateTest, ChannelComesFromTheSettings) {
  // The text from the settings must arrive as the enum value of the same name; it is set before
  // the load that creates the facade.
  Settings::Get().channel = "a4399";
  ASSERT_TRUE(tw.LoadScene("ServicesScene"));
  ASSERT_TRUE(Nuvo::Instance);
  EXPECT_EQ(Nuvo::Instance->currentChannel, Nuvo::Channel::a4399);
}

TEST_F(ServicesTemplateTest, OneServicesObjectAcrossSceneLoads) {
  ASSERT_TRUE(tw.LoadScene("ServicesScene"));
  // Kept from the first load, so the checks below can tell the surviving original from a
  // replacement.
  Ref<Ads> first = Nuvo::Instance->ads;
  ASSERT_TRUE(tw.LoadScene("ServicesScene"));
  // The second load runs the scene's builder again; the frame gives a duplicate time to go before
  // the components are counted.
  tw.StepFrames(1);
  ASSERT_TRUE(first);
  EXPECT_EQ(FindObjectsOfType<Ads>(true).size(), 1u);
  EXPECT_EQ(FindObjectsOfType<MyMediationAds>(true).size(), 1u);
  EXPECT_EQ(Nuvo::Instance->ads, first);
}
