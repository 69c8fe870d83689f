/*
 * Runs the login component of the HYKB build against an SDK state object that holds the verdict to
 * give and counts the calls it receives. A test sets the verdict or its delay, calls Build, starts
 * the SDK through the consent button or InitSDK, then steps time past the delay and looks at the
 * log, the user and the age dialog. Settings, preferences, SDK state and the quit flag are shared
 * by the whole process, so the fixture sets them up before the components exist.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "game/ads/ads.h"
#include "game/publisher/anti_addiction_main.h"
#include "game/publisher/anti_addiction_setup.h"
#include "game/publisher/nuvo.h"
#include "game/settings/settings.h"
#include "platform/engine/app/application.h"
#include "platform/engine/app/input.h"
#include "platform/engine/io/prefs.h"
#include "platform/engine/ui/button.h"
#include "platform/sdk/java/union_fcm_sdk.h"
#include "support/captured_log.h"
#include "support/test_folder.h"
#include "support/test_world.h"

using namespace bb;
using bbtest::LogHas;

namespace {

class AntiAddictionTest : public ::testing::Test {
 protected:
  // The channel must be set before Build, because AddAntiAddictionLogin depends on it. The verdict
  // delay of 0.25 s is shorter than the 0.5 s the tests step, so the answer arrives within one
  // step.
  void SetUp() override {
    dir = bbtest::FreshTestFolder("bb_fcm_");
    PlayerPrefs::Open((dir / "prefs.sqlite").string());
    Settings::Reset();
    Settings::Get().channel = "HYKB";
    Settings::Get().antiAddictionGameId = "27182";
    Settings::Get().antiAddictionDefaultPassword = "9472";
    Settings::Get().antiAddictionContact = "care@example.com";
    UnionFcmState::Get().verdictSeconds = 0.25;
    Application::ResetQuit();
    Android::ResetCurrentActivity();
    HykbContext::Instance().Reset();
  }
  // The store is closed before its folder is deleted, since prefs.sqlite lies inside it.
  void TearDown() override {
    Application::ResetQuit();
    PlayerPrefs::Close();
    Settings::Reset();
    std::filesystem::remove_all(dir);
  }
  // The services object as the HYKB build has it, consent not yet answered.
  void Build() {
    BuildScope scope;
    root = tw.Make("services");
    auto* nuvo = root->AddComponent<Nuvo>();
    nuvo->currentChannel = Nuvo::Channel::HYKB;
    ads = root->AddComponent<Ads>();
    nuvo->ads = ads;
    main = AddAntiAddictionLogin(*root);
    privacy = tw.Make("RequestPrivacy01UI", root->transform());
    ads->RequestPrivacy01UI = privacy;
    ads->EnterBtn = tw.Make("EnterBtn", privacy->transform())->AddComponent<Button>();
    age = tw.Make("QuitPanelAgeCheckUI", root->transform());
    age->SetActive(false);
    ads->QuitPanelAgeCheckUI = age;
    ads->recheckAgeCheckBtn = tw.Make("recheckAgeCheckBtn", age->transform())->AddComponent<Button>();
  }

  std::filesystem::path dir;
  TestWorld tw;
  GameObject* root = nullptr;
  GameObject* privacy = nullptr;
  GameObject* age = nullptr;
  Ads* ads = nullptr;
  Main* main = nullptr;
};

TEST_F(AntiAddictionTest, ConsentStartsTheSdkWithTheSettingsAndNeverLogsThePassword) {
  Build();
  ASSERT_NE(main, nullptr);
  tw.StepFrames(1);
  EXPECT_EQ(UnionFcmState::Get().initCalls, 0) << "waits for the consent answer";
  ads->EnterBtn->Click();
  UnionFcmState& st = UnionFcmState::Get();
  EXPECT_EQ(st.initCalls, 1);
  EXPECT_EQ(st.gameId, "27182");
  EXPECT_EQ(st.contact, "care@example.com");
  EXPECT_EQ(st.orientation, 0);
  EXPECT_TRUE(st.passwordGiven);
  EXPECT_TRUE(st.debug) << "setDebug(true) after initSDK";
  tw.StepSeconds(0.5f);
  EXPECT_TRUE(LogHas("code = 100,msg = "));
  // Code 100 is the verdict that creates the user; the tests for 2005 and 1001 expect none.
  ASSERT_TRUE(main->user);
  EXPECT_FALSE(main->user->userId.empty());
  EXPECT_FALSE(LogHas("9472"));
}

TEST_F(AntiAddictionTest, RefusalShowsTheDialogWhoseRecheckOnlyClosesIt) {
  UnionFcmState::Get().verdict = 2005;
  Build();
  tw.StepFrames(1);
  // Starts the SDK directly, so this test does not depend on the consent click.
  main->InitSDK();
  tw.StepSeconds(0.5f);
  EXPECT_TRUE(LogHas("code = 2005,msg = "));
  EXPECT_TRUE(age->activeSelf());
  EXPECT_FALSE(main->user);
  ads->recheckAgeCheckBtn->Click();
  // One second is longer than the verdict delay, so a second request would have had time to reopen
  // the dialog.
  tw.StepSeconds(1);
  EXPECT_FALSE(age->activeSelf());
  EXPECT_EQ(UnionFcmState::Get().initCalls, 1) << "the SDK is not asked again";
  EXPECT_FALSE(Application::isQuitRequested());
}

TEST_F(AntiAddictionTest, OtherCodesAreOnlyLogged) {
  UnionFcmState::Get().verdict = 1001;
  Build();
  tw.StepFrames(1);
  main->InitSDK();
  tw.StepSeconds(0.5f);
  EXPECT_TRUE(LogHas("code = 1001,msg = "));
  EXPECT_FALSE(age->activeSelf());
  EXPECT_FALSE(main->user);
  EXPECT_FALSE(Application::isQuitRequested());
}

TEST_F(AntiAddictionTest, BackKeyFinishesTheActivityAndQuitsEvenBeforeTheSdkStarts) {
  Build();
  tw.StepFrames(1);
  // Neither the consent click nor InitSDK came before the key, so the exit path cannot rely on a
  // started SDK.
  Input::TapKey(KeyCode::Escape);
  tw.StepFrames(1);
  EXPECT_TRUE(Android::ActivityFinished());
  EXPECT_EQ(UnionFcmState::Get().exitCalls, 1);
  EXPECT_TRUE(Application::isQuitRequested());
}

TEST_F(AntiAddictionTest, DestroyReleasesTheSdkAndLogs) {
  // With a 5 s delay the object is destroyed while the verdict is still pending; the 6 s step
  // below then passes the moment it was due.
  UnionFcmState::Get().verdictSeconds = 5;
  Build();
  tw.StepFrames(1);
  main->InitSDK();
  Destroy(root);
  tw.StepFrames(1);
  EXPECT_EQ(UnionFcmState::Get().releaseCalls, 1);
  EXPECT_TRUE(tw.Logged("destroy : 游戏对象被销毁了"));
  tw.StepSeconds(6);
  EXPECT_FALSE(LogHas("code = ")) << "a released SDK gives no verdict";
}

TEST_F(AntiAddictionTest, OnlyHykbBuildsCarryTheLogin) {
  // These objects have no Nuvo, so the channel name in Settings alone decides whether the login is
  // added.
  for (const char* channel : {"TapTap", "MoMoYu", "a233", "a4399"}) {
    Settings::Get().channel = channel;
    GameObject* go = tw.Make(std::string("services_") + channel);
    EXPECT_EQ(AddAntiAddictionLogin(*go), nullptr) << channel;
    EXPECT_EQ(go->GetComponent<Main>(), nullptr);
  }
}

}  // namespace
