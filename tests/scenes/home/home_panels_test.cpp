// The home screen's dialogs and buttons: exit, no-ads, settings, share, rate,
// update and the self-promotion ads.
#include <algorithm>
#include <chrono>
#include <functional>
#include <map>
#include <set>
#include <thread>

#include "game/util/sound_manager.h"
#include "platform/engine/app/input.h"
#include "platform/engine/audio/audio_source.h"
#include "platform/engine/io/engine_settings.h"
#include "platform/engine/io/image.h"
#include "platform/fps/gameplay.h"
#include "support/mini_mp4.h"
#include "support/test_http_server.h"
#include "tests/scenes/home/home_fixture.h"

using namespace bb;

// The dialog is opened twice, so it is also shown that "No" leaves it ready to come up again.
TEST_F(HomeSceneTest, BackShowsTheExitDialogAndNoRestoresTheTimeScale) {
  LoadHome();
  tw.StepFrames(2);
  EXPECT_FALSE(Active("exitUI"));
  Input::TapKey(KeyCode::Escape);
  // The key is only queued by TapKey; the screen reacts to it while frames run.
  tw.StepFrames(2);
  EXPECT_TRUE(Active("exitUI"));
  // Set to 0 by hand so that the return to 1 can only come from the "No" button.
  Time::timeScale = 0;
  ASSERT_EQ(Click("exitNoBtn"), "");
  EXPECT_FALSE(Active("exitUI"));
  EXPECT_EQ(Time::timeScale, 1);
  EXPECT_FALSE(Application::isQuitRequested());
  Input::TapKey(KeyCode::Escape);
  tw.StepFrames(2);
  ASSERT_EQ(Click("exitYesBtn"), "");
  // Quitting is only noted as a request, which the test can read and the fixture's SetUp clears.
  EXPECT_TRUE(Application::isQuitRequested());
}

// A downloaded icon and video in the self-promotion lists, served from a loopback server.
class HomeSelfPromotionTest : public HomeSceneTest {
 protected:
  // The base runs first because it makes dir_, which then serves as the data folder, so that what
  // is stored there goes away with the test.
  void SetUp() override {
    HomeSceneTest::SetUp();
    bb::EngineSettings::Get().dataFolder = dir_.string();
    ASSERT_TRUE(server.Start());
    // A tiny but real PNG, 2 by 2 pixels with four channels.
    bb::Texture icon(2, 2, 4);
    std::fill(icon.pixels.begin(), icon.pixels.end(), uint8_t{200});
    auto png = bb::ImageCodec::EncodePng(icon);
    bb::TestHttpServer::Route route;
    route.body.assign(png.begin(), png.end());
    route.contentType = "image/png";
    server.Serve("/icon.png", route);
    server.ServeText("/video.mp4", bbtest::MiniMp4("not really a video"));
    // A list is a header line followed by one tab-separated row for each promoted game. The video
    // row has two more fields than the icon row, the second of them the title shown above the
    // video. The store address is the one the icon's tap has to open.
    server.ServeText("/IconADConfig.txt", "header\nOther\tGP\t" + server.Url("/icon.png") +
                                              "\thttps://store.example.com/other\tcom.other\t10\tnote\n");
    server.ServeText("/VideoADConfig.txt", "header\nOther\tGP\t1\tA title\t" + server.Url("/video.mp4") +
                                               "\thttps://store.example.com/other\tcom.other\t10\tnote\n");
  }
  // The server stops first; the base then closes the stores and removes the folder.
  void TearDown() override {
    server.Stop();
    HomeSceneTest::TearDown();
  }
  // Switches both kinds on and downloads the lists and their files.
  void Download() {
    // Both tests load home before calling this, and the ASSERT stops the helper if there is no
    // MyAds yet.
    MyAds* my = MyAds::Current();
    ASSERT_TRUE(my);
    // The switches and addresses are set before the two downloads start.
    my->showIconAD = my->showVideoAD = true;
    my->iconADConfigURL = server.Url("/IconADConfig.txt");
    my->videoADConfigURL = server.Url("/VideoADConfig.txt");
    my->DownloadIconADConfigTxt();
    my->DownloadVideoADConfigTxt();
    // The requests run on the HTTP worker: wait in wall time, a frame at a time.
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // Waits until the icon and the video are both there. Each turn also steps a frame, so an
    // amount of game time that depends on the real download speed goes by; tests should not count
    // on the screen's age afterwards.
    while (!(my->HasIconAD() && my->HasDownloadedVideoADsIDList.size() == 1)) {
      ASSERT_LT(std::chrono::steady_clock::now(), end) << "the lists or files were not downloaded";
      tw.StepFrames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  static bool IconShown() { return Active("myIconADBtn"); }
  static bool VideoShown() { return Active("HPAD"); }

  bb::TestHttpServer server;
};

// The files are complete during the first visit and yet nothing shows, so it is the first visit
// that holds the ads back and not a missing download.
TEST_F(HomeSelfPromotionTest, TheFirstHomeScreenOfARunShowsNoSelfPromotionTheNextOneDoes) {
  LoadHome();
  Download();
  tw.StepSeconds(1);
  EXPECT_FALSE(IconShown());
  EXPECT_FALSE(VideoShown());
  EXPECT_FALSE(MyAds::Current()->isFirstLogin);

  // A second visit in the same run, now with the first-login flag cleared and the files on hand.
  LoadHome();
  tw.StepSeconds(0.6f);
  EXPECT_TRUE(IconShown());
  EXPECT_TRUE(VideoShown());
  EXPECT_EQ(Named("HPADTitleText")->GetComponent<Text>()->text, "A title");
  // Settings hide the video; closing them brings back the icon and the video.
  ASSERT_EQ(Click("settingBtn"), "");
  EXPECT_TRUE(Active("settingUI"));
  EXPECT_FALSE(VideoShown());
  ASSERT_EQ(Click("settingCloseBtn"), "");
  // After closing the settings, the same 0.6 s is allowed as after loading the screen.
  tw.StepSeconds(0.6f);
  EXPECT_FALSE(Active("settingUI"));
  EXPECT_TRUE(IconShown());
  EXPECT_TRUE(VideoShown());
  // A tap on the icon opens the promoted game's page.
  ASSERT_EQ(Click("myIconADBtn"), "");
  // The whole list is compared, so a second launch from one tap would fail too.
  EXPECT_EQ(opened, std::vector<std::string>{"https://store.example.com/other"});
  EXPECT_FALSE(IconShown());
}

TEST_F(HomeSelfPromotionTest, PlayEndsTheIconCycle) {
  LoadHome();
  Download();
  LoadHome();
  tw.StepSeconds(0.6f);
  ASSERT_TRUE(IconShown());
  // The video is closed by hand first, leaving only the icon for the play button to deal with.
  ASSERT_EQ(Click("CloseHPADBtn"), "");
  EXPECT_FALSE(VideoShown());
  OpenMapPanel();
  EXPECT_FALSE(IconShown());
  // A cycle still running could bring the icon back later, so a check right after the tap would
  // not be enough.
  tw.StepSeconds(5);
  EXPECT_FALSE(IconShown()) << "the icon cycle stopped";
}

TEST_F(HomeSceneTest, NoAdsPanelShowsThePeriodAndTheCountdownText) {
  LoadHome();
  tw.StepFrames(2);
  Ads* ads = Nuvo::Instance->ads.get();
  // Set before the tap, because the panel's two period texts are checked straight after it opens,
  // without a frame in between.
  ads->noAdsTime = 25;
  ASSERT_EQ(Click("noAdsBtn"), "");
  EXPECT_TRUE(Active("noAdsUI"));
  EXPECT_TRUE(Active("showAdsPanel"));
  EXPECT_FALSE(Active("noAdsPanel"));
  EXPECT_EQ(Named("noAdsTimeText")->GetComponent<Text>()->text, "25");
  EXPECT_EQ(Named("noAdsTimeText2")->GetComponent<Text>()->text, "25");
  EXPECT_TRUE(ads->hasShowRemoveAdsTipsUI);
  ads->noAdsTimeText = "12:34";
  // The countdown lines are refreshed once a second, so a little over a second is sure to include
  // a refresh.
  tw.StepSeconds(1.1f);
  EXPECT_EQ(Named("noAdsBtnLeftTimeText")->GetComponent<Text>()->text, "12:34");
  EXPECT_EQ(Named("noAdsUILeftTimeText")->GetComponent<Text>()->text, "剩余时间：12:34");
  // Each round closes the panel with one of its buttons and opens it again for the next.
  for (const char* close : {"closeNoAdsBtn", "closeNoAdsBtn3"}) {
    ASSERT_EQ(Click(close), "");
    EXPECT_FALSE(Active("noAdsUI"));
    ASSERT_EQ(Click("noAdsBtn"), "");
  }
  // The tap on the button decides which half of the panel shows, so changing the value and tapping
  // again is enough.
  ads->noAds = 1;
  ASSERT_EQ(Click("noAdsBtn"), "");
  EXPECT_FALSE(Active("showAdsPanel"));
  EXPECT_TRUE(Active("noAdsPanel"));
}

TEST_F(HomeSceneTest, TheCountdownTextsFirstChangeOneSecondAfterCreationThenEverySecond) {
  LoadHome();
  Ads* ads = Nuvo::Instance->ads.get();
  ads->noAdsTimeText = "05:00";
  auto button = [] { return Named("noAdsBtnLeftTimeText")->GetComponent<Text>()->text; };
  tw.StepSeconds(0.95f);
  EXPECT_EQ(button(), "");
  tw.StepSeconds(0.1f);
  EXPECT_EQ(button(), "05:00");
  EXPECT_EQ(Named("noAdsUILeftTimeText")->GetComponent<Text>()->text, "剩余时间：05:00");
  ads->noAdsTimeText = "04:59";
  tw.StepSeconds(0.9f);
  EXPECT_EQ(button(), "05:00");
  tw.StepSeconds(0.1f);
  EXPECT_EQ(button(), "04:59");
  ads->noAdsTimeText.reset();  // nothing to count: both lines lose the time
  tw.StepSeconds(1);
  EXPECT_EQ(button(), "");
  EXPECT_EQ(Named("noAdsUILeftTimeText")->GetComponent<Text>()->text, "剩余时间：");
}

TEST_F(HomeSceneTest, TheRemoveAdsRewardSwitchesThePanelHalfASecondAfterTheVideoCloses) {
  QuickAds();
  LoadHome();
  Ads* ads = Nuvo::Instance->ads.get();
  ASSERT_TRUE(tw.StepUntil([&] { return ads->HasRewardedAd(); }, 3));
  double closedAt = -1;
  // Notes the game time at which the video closes, since the half second is counted from there and
  // not from the tap.
  EventToken token = ads->OnRewardedVideoClosedEvent.Add([&] { closedAt = Time::timeD; });
  ASSERT_EQ(Click("noAdsBtn"), "");
  ASSERT_EQ(Click("videoRemoveAdsBtn"), "");
  // The placement is set with the tap, before the video ends, so the closing handler can tell what
  // the video was for.
  EXPECT_EQ(GameData::CurrentRwdPlacement, GameData::AdPlacement::RwdRemoveAds);
  ASSERT_TRUE(tw.StepUntil([&] { return closedAt >= 0; }, 3));
  tw.StepSeconds(0.4f);
  EXPECT_TRUE(Active("showAdsPanel")) << "not before half a second";
  EXPECT_EQ(ads->noAds, 0);
  // Now about 0.55 s after the close, just past the delay.
  tw.StepSeconds(0.15f);
  EXPECT_FALSE(Active("showAdsPanel"));
  EXPECT_TRUE(Active("noAdsPanel"));
  EXPECT_TRUE(Active("noAdsUI"));
  EXPECT_EQ(ads->noAds, 1) << "the no-ads period has started";
  // The handler refers to a local variable of this test, so it is taken off before that variable
  // goes.
  ads->OnRewardedVideoClosedEvent.Remove(token);
}

// The screen listens only while it is up: a video that closes in a level scene does not reach it.
TEST_F(HomeSceneTest, TheScreenHearsClosedVideosOnlyWhileItIsUp) {
  LoadHome();
  Ads* ads = Nuvo::Instance->ads.get();
  // One listener belongs to the home screen just loaded; the rest do not depend on it.
  size_t others = ads->OnRewardedVideoClosedEvent.Count() - 1;
  LoadHome();  // a return home: the old screen leaves, the new one listens
  EXPECT_EQ(ads->OnRewardedVideoClosedEvent.Count(), others + 1);
  ASSERT_TRUE(tw.LoadScene("Bridge"));
  EXPECT_EQ(ads->OnRewardedVideoClosedEvent.Count(), others);
  // Together with the placement below, this is what a listening home screen would answer by
  // starting the no-ads period. That noAds stays 0 therefore shows that nobody heard the event.
  ads->shouldGetRewards = true;
  GameData::CurrentRwdPlacement = GameData::AdPlacement::RwdRemoveAds;
  ads->OnRewardedVideoClosedEvent.Raise();
  tw.StepSeconds(1);
  EXPECT_EQ(ads->noAds, 0);
}

TEST_F(HomeSceneTest, AVideoWithoutRewardOrForAnotherPlacementChangesNothing) {
  // Videos do load and play, but they close without a reward.
  QuickAds(true, false);
  LoadHome();
  Ads* ads = Nuvo::Instance->ads.get();
  ASSERT_TRUE(tw.StepUntil([&] { return ads->HasRewardedAd(); }, 3));
  ASSERT_EQ(Click("noAdsBtn"), "");
  ASSERT_EQ(Click("videoRemoveAdsBtn"), "");
  // Covers the half-second video and the half-second delay after it, with time to spare.
  tw.StepSeconds(2);
  EXPECT_TRUE(Active("showAdsPanel"));
  EXPECT_FALSE(Active("noAdsPanel"));
  // A rewarded video of another placement closing while home is up.
  ads->shouldGetRewards = true;
  // The reward is there this time, but for continuing a game, so the panel must stay as it is.
  GameData::CurrentRwdPlacement = GameData::AdPlacement::RwdContinueGame;
  ads->OnRewardedVideoClosedEvent.Raise();
  tw.StepSeconds(1);
  EXPECT_TRUE(Active("showAdsPanel"));
}

TEST_F(HomeSceneTest, NoVideoReadyShowsTheTipForOneAndAHalfSeconds) {
  // No ad ever loads, so the tap finds no video ready.
  QuickAds(false);
  LoadHome();
  tw.StepSeconds(0.5f);
  ASSERT_EQ(Click("noAdsBtn"), "");
  ASSERT_EQ(Click("videoRemoveAdsBtn"), "");
  EXPECT_TRUE(Active("videoNotReadyTipsUI"));
  // No video was started, so no placement may be left behind for a later one to be taken for.
  EXPECT_EQ(GameData::CurrentRwdPlacement, GameData::AdPlacement::Null);
  // The tip is checked at 1.4 s and again at 1.6 s, on either side of its one and a half seconds.
  tw.StepSeconds(1.4f);
  EXPECT_TRUE(Active("videoNotReadyTipsUI"));
  tw.StepSeconds(0.2f);
  EXPECT_FALSE(Active("videoNotReadyTipsUI"));
  EXPECT_TRUE(Active("showAdsPanel"));
}

TEST_F(HomeSceneTest, ShareRateAndUpdateUseTheStoreAddress) {
  // Higher than the running version, and set before the screen loads, so the update button has a
  // reason to appear.
  Settings::Get().publishedVersion = "9.9.9";
  LoadHome();
  tw.StepFrames(2);
  ASSERT_TRUE(Active("shareBtn")) << "the default channel shows rate and share";
  ASSERT_EQ(Click("shareBtn"), "");
  ASSERT_TRUE(ShareSheet::lastRequest());
  EXPECT_EQ(ShareSheet::lastRequest()->text, Nuvo::ShareText() + Nuvo::StoreURL());
  ASSERT_EQ(Click("homeRateBtn"), "");
  EXPECT_EQ(opened, std::vector<std::string>{Nuvo::StoreURL()});
  // The button is not there from the start; it comes up within the next two seconds.
  EXPECT_FALSE(Active("updateBtn"));
  tw.StepSeconds(2);
  ASSERT_TRUE(Active("updateBtn")) << "a newer published version";
  ASSERT_EQ(Click("updateBtn"), "");
  EXPECT_FALSE(Active("updateBtn"));
  // The first address came from the rate button and the second from this one. Sharing goes through
  // the share sheet and adds none.
  EXPECT_EQ(opened.size(), 2u);
}

TEST_F(HomeSceneTest, UpdateButtonStaysHiddenForTheSameOrAnEmptyVersion) {
  for (std::string published : {std::string(), Application::version()}) {
    SCOPED_TRACE(published);
    LoadHome();
    // Set after loading and before the wait. For a newer version the button comes up within two
    // seconds, so 2.5 s without it means that it is not coming.
    MyAds::Current()->version = published;
    tw.StepSeconds(2.5f);
    EXPECT_FALSE(Active("updateBtn"));
  }
}

TEST_F(HomeSceneTest, TextsFollowTheDeviceLanguageAndALanguageTapAtOnce) {
  EngineSettings::Get().languageOverride = "de_DE";
  LoadHome();
  tw.StepFrames(1);
  // A button's text sits on its child named "label".
  auto label = [](const char* button) {
    return Named(button)->transform()->Find("label")->gameObject()->GetComponent<Text>()->text;
  };
  EXPECT_EQ(label("settingBtn"), "Einstellungen");
  ASSERT_EQ(Click("settingBtn"), "");
  ASSERT_EQ(Click("koreanBtn"), "");
  tw.StepFrames(1);
  EXPECT_EQ(label("settingBtn"), "설정") << "a shown text changes at once";
  // The exit dialog was hidden while the language changed, so its texts must pick up the new one
  // when they are shown.
  Input::TapKey(KeyCode::Escape);
  tw.StepFrames(2);
  EXPECT_EQ(label("exitYesBtn"), "예") << "a panel shown later is in the new language";
}

TEST_F(HomeSceneTest, AChineseWithoutScriptDeviceStartsInEnglish) {
  // The code names Chinese but not which script, Simplified or Traditional.
  EngineSettings::Get().languageOverride = "zh";
  LoadHome();
  tw.StepFrames(1);
  EXPECT_EQ(Localization::CurrentLanguage(), "English");
}

namespace {
// The clips that began to sound during `act`, by the role they play here, sorted.
std::string SoundsOf(const std::map<const AudioClip*, std::string>& roles, const std::function<void()>& act) {
  // Sources already playing before the action are remembered and left out, so music or an earlier
  // tap does not count. A source the action creates is not in the set and does count.
  std::set<AudioSource*> before;
  for (AudioSource* s : FindObjectsOfType<AudioSource>())
    if (s->isPlaying()) before.insert(s);
  act();
  std::vector<std::string> started;
  for (AudioSource* s : FindObjectsOfType<AudioSource>()) {
    if (!s->isPlaying() || before.count(s)) continue;
    // Clips are told apart by pointer. One without a role here appears under its own name, so an
    // unexpected sound shows up readably in the failure.
    auto role = roles.find(s->clip.get());
    started.push_back(role != roles.end() ? role->second : (s->clip ? s->clip->name : "none"));
  }
  // Sorted because the order in which sources are found says nothing about the order of the
  // sounds; two sounds read "btnSound warning".
  std::sort(started.begin(), started.end());
  std::string out;
  for (const std::string& r : started) out += (out.empty() ? "" : " ") + r;
  return out;
}
}  // namespace

// The shared click ("btnSound") and this screen's own clip ("buttonSound") are two different sounds;
// each tap plays the one its handler names, and a locked map plays none.
TEST_F(HomeSceneTest, EachTapPlaysTheClickItsHandlerNames) {
  QuickAds(false);
  Settings::Get().publishedVersion = "9.9.9";
  PlayerPrefs::SetInt("passedLevel", 11);
  Tovo_HomeUI* ui = LoadHome();
  // Both buttons appear only after a while, and the rows below tap them without waiting.
  ASSERT_TRUE(tw.StepUntil([] { return Active("playBtn") && Active("updateBtn"); }, 10));
  SoundManager* sm = SoundManager::Instance.get();
  ASSERT_TRUE(sm);
  const std::map<const AudioClip*, std::string> roles = {
      {sm->btnSound.get(), "btnSound"}, {ui->buttonSound.get(), "buttonSound"}, {sm->warningSOund.get(), "warning"}};
  // The ASSERT sits in an inner lambda that returns nothing, as it must; a failure there leaves
  // only that lambda.
  auto tap = [&](const char* name) { return SoundsOf(roles, [&] { ASSERT_EQ(Click(name), "") << name; }); };
  // The rows run in order on one screen and build on each other: the video button needs the panel
  // that the first row opens, and the language button needs the open settings. The play button
  // comes last because it hides itself and starts the way to the map.
  struct Row {
    const char* button;
    const char* sounds;
  } rows[] = {
      {"noAdsBtn", "btnSound"},
      {"videoRemoveAdsBtn", "btnSound warning"},  // no video: the warning, and the tip's own click
      {"closeNoAdsBtn", "btnSound"},
      {"settingBtn", "btnSound"},
      {"germanBtn", "btnSound"},
      {"settingCloseBtn", "btnSound"},
      {"shareBtn", "buttonSound"},
      {"homeRateBtn", "buttonSound"},
      {"updateBtn", "buttonSound"},
      {"playBtn", "buttonSound"},
  };
  for (const Row& r : rows) EXPECT_EQ(tap(r.button), r.sounds) << r.button;

  EXPECT_EQ(SoundsOf(roles,
                     [&] {
                       Input::TapKey(KeyCode::Escape);
                       // The key is handled in a frame, so the step belongs to the watched action.
                       tw.StepFrames(1);
                     }),
            "btnSound")
      << "the back key";
  EXPECT_EQ(tap("exitNoBtn"), "btnSound");

  ASSERT_TRUE(tw.StepUntil([] { return Active("part1UI"); }, 2));
  // Map 2 is locked here because the code is 11 and map 1 has no saved star.
  EXPECT_EQ(tap("part1Level2Btn"), "") << "a locked map is silent";
  EXPECT_EQ(tap("part1Level1Btn"), "btnSound");
}

TEST_F(HomeSceneTest, BridgeAndCenterPlayThisScreensOwnClick) {
  // Code 13 opens all maps, so both buttons react.
  PlayerPrefs::SetInt("passedLevel", 13);
  Tovo_HomeUI* ui = LoadHome();
  OpenMapPanel();
  const std::map<const AudioClip*, std::string> roles = {{SoundManager::Instance->btnSound.get(), "btnSound"},
                                                         {ui->buttonSound.get(), "buttonSound"}};
  // Both taps happen in one visit, since the map buttons stay up after the first.
  for (const char* map : {"part1Level2Btn", "part1Level3Btn"})
    EXPECT_EQ(SoundsOf(roles, [&] { ASSERT_EQ(Click(map), ""); }), "buttonSound") << map;
}

TEST_F(HomeSceneTest, CreationClearsThePauseFlagAndTheJingleFollowsOneAndAHalfSecondsLater) {
  Gameplay::isPaused = true;  // left set by a level scene
  Tovo_HomeUI* ui = LoadHome();
  EXPECT_FALSE(Gameplay::isPaused);
  // Looks for any source that is playing the screen's own jingle clip, whichever object it sits
  // on.
  auto jingleSounds = [ui] {
    for (AudioSource* s : FindObjectsOfType<AudioSource>())
      if (s->clip == ui->homeBGSound && s->isPlaying()) return true;
    return false;
  };
  // Checked at 1.4 s and 1.6 s, on either side of the one and a half seconds.
  tw.StepSeconds(1.4f);
  EXPECT_FALSE(jingleSounds());
  tw.StepSeconds(0.2f);
  EXPECT_TRUE(jingleSounds());
}

TEST_F(HomeSceneTest, RateAndShareShowOnlyOnTheChannelsThatAllowThem) {
  struct Row {
    Nuvo::Channel channel;
    bool shown;
  } rows[] = {
      {Nuvo::Channel::TapTap, true}, {Nuvo::Channel::HYKB, true},   {Nuvo::Channel::MoMoYu, false},
      {Nuvo::Channel::a233, false},  {Nuvo::Channel::a4399, false},
  };
  // Each row loads home anew, because the channel has its effect when the screen starts. Buttons
  // left over from the row before would otherwise decide the result.
  for (const Row& r : rows) {
    SCOPED_TRACE(static_cast<int>(r.channel));
    LoadHome();
    // Has to stand between loading and the first frame: any later, and the screen would already
    // have made its choice.
    Nuvo::Instance->currentChannel = r.channel;  // read when the screen first starts
    tw.StepFrames(2);
    EXPECT_EQ(Active("shareBtn"), r.shown);
    EXPECT_EQ(Active("homeRateBtn"), r.shown);
  }
}
