// The icon button, the video panel and the list numbering.
#include "game/ads/more_games_id_value.h"
#include "game/ads/my_icon_ad.h"
#include "game/ads/my_video_ad.h"
#include "game/util/my_pool_manager.h"
#include "game/util/sound_manager.h"
#include "platform/engine/app/input.h"
#include "platform/engine/audio/audio_source.h"
#include "platform/engine/render/immediate_gui.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/graphic.h"
#include "platform/engine/ui/video_player.h"
#include "tests/game/ads/my_ads_fixture.h"

using namespace bb;

// Adds the scene objects these tests need to the configuration and download helpers inherited from
// MyAdsLinksTest. The component fields are wired by hand here, so a test can reach each button,
// text and player directly. A test calls WithIcons or WithVideo first, builds the matching panel
// second, and then drives time through tw.
class MyAdsPanelsTest : public MyAdsLinksTest {
 protected:
  void TearDown() override {
    // soundVolume is static and outlives the test object. One test lowers it to 0.4, and without
    // this line later tests would start at that volume.
    SoundManager::soundVolume = 1;
    MyAdsLinksTest::TearDown();
  }

  // Builds the button with its image on the same object and the name text below it. The fields are
  // all assigned before the scope closes, so the component is completely wired when the function
  // returns.
  MyIconAD* BuildIcon() {
    BuildScope scope;
    GameObject* root = GameObject::Create("MyIconAD");
    auto* icon = root->AddComponent<MyIconAD>();
    GameObject* btn = GameObject::Create("myIconADBtn", root->transform());
    icon->myIconADImage = btn->AddComponent<Image>();
    icon->myIconADBtn = btn->AddComponent<Button>();
    icon->myIconADName = GameObject::Create("name", btn->transform())->AddComponent<Text>();
    // Starting inactive matters: a test that later finds the button active knows that ShowMyIconAD
    // turned it on.
    btn->SetActive(false);
    return icon;
  }

  // Builds two panels of the same shape, HPAD and SPAD: the panel holds the card and the close
  // button, and the card holds video, name and title. The audio source is added beside the player
  // but assigned to no field. The volume check reads HPADAudioSource and SPADAudioSource, so the
  // component has to fill those itself.
  MyVideoAD* BuildVideo() {
    BuildScope scope;
    GameObject* root = GameObject::Create("MyVideoAD");
    auto* ad = root->AddComponent<MyVideoAD>();
    for (const char* p : {"HPAD", "SPAD"}) {
      GameObject* panel = GameObject::Create(p, root->transform());
      auto* card = GameObject::Create(std::string(p) + "Btn", panel->transform())->AddComponent<Button>();
      GameObject* videoGo = GameObject::Create("video", card->transform());
      auto* player = videoGo->AddComponent<VideoPlayer>();
      videoGo->AddComponent<AudioSource>();
      auto* name = GameObject::Create("name", card->transform())->AddComponent<Text>();
      auto* title = GameObject::Create("title", card->transform())->AddComponent<Text>();
      auto* close = GameObject::Create("close", panel->transform())->AddComponent<Button>();
      // Both panels start hidden, which lets the tests tell the chosen layout from the other one.
      panel->SetActive(false);
      bool h = std::string(p) == "HPAD";
      (h ? ad->HPADBtn : ad->SPADBtn) = card;
      (h ? ad->HPADVideoPlayer : ad->SPADVideoPlayer) = player;
      (h ? ad->HPADNameText : ad->SPADNameText) = name;
      (h ? ad->HPADTitleText : ad->SPADTitleText) = title;
      (h ? ad->CloseHPADBtn : ad->CloseSPADBtn) = close;
    }
    return ad;
  }
  // Relies on the card being a direct child of its panel, as BuildVideo makes it. An extra level
  // in between would make this return the wrong object.
  static GameObject* PanelOf(const Ref<Button>& b) { return b->transform()->parent()->gameObject(); }

  // Three downloaded icons: priorities 150 ("top"), 120 ("mid") and 50 ("low").
  MyAds* WithIcons() {
    // The files are served before the configuration naming them is read. Ids follow the line
    // order, so "low" is 1, "top" is 2 and "mid" is 3. The number given to ServeIcon comes back as
    // the pixel value, which lets a test recognise the picture.
    MyAds* my = Build();
    ServeIcon("/i50.png", 50);
    ServeIcon("/i150.png", 150);
    ServeIcon("/i120.png", 120);
    ReadIcons(my, "h\n" + IconLine("low", "GP", "/i50.png", "com.other.low", "50") + "\n" +
                      IconLine("top", "GP", "/i150.png", "com.other.top", "150") + "\n" +
                      IconLine("mid", "GP", "/i120.png", "com.other.mid", "120") + "\n");
    EXPECT_TRUE(Settle());
    // Turned on here by hand, because these tests have no remote configuration that would do it.
    my->showIconAD = true;
    return my;
  }
  // The layout text goes into the video line unchanged: "1" selects the HPAD panel, "0" and an
  // empty text the SPAD panel.
  MyAds* WithVideo(const std::string& layout) {
    MyAds* my = Build();
    ServeVideo("/v.mp4", "video");
    ReadVideos(my, "h\n" + VideoLine("game", layout, "/v.mp4", "20") + "\n");
    EXPECT_TRUE(Settle());
    my->showVideoAD = true;
    return my;
  }
};

TEST_F(MyAdsPanelsTest, IconPopsInAndChangesEveryFourSeconds) {
  WithIcons();
  MyIconAD* icon = BuildIcon();
  GameObject* btn = icon->myIconADBtn->gameObject();
  icon->ShowMyIconAD();
  EXPECT_TRUE(icon->showIconAD);
  EXPECT_TRUE(btn->activeSelf());
  EXPECT_EQ(icon->myIconADName->text, "top");
  EXPECT_EQ(icon->myIconADImage->texture->pixels[0], 150);
  // Half of the 0.3 s pop. Out-quad gives 1 - (1 - 0.5)^2 = 0.75 there, between the two limits
  // below, while a linear pop would give 0.5 and fail the first.
  tw.StepSeconds(0.15f);
  float half = btn->transform()->localScale().x;
  EXPECT_GT(half, 0.5f);  // out-quad: past half way at half time
  EXPECT_LT(half, 1.0f);
  tw.StepSeconds(0.2f);
  EXPECT_FLOAT_EQ(btn->transform()->localScale().x, 1.0f);

  // 0.15 + 0.2 + 3.7 = 4.05 s since the start, just past the first change. "mid" follows "top"
  // because 120 is the next highest priority.
  tw.StepSeconds(3.7f);
  EXPECT_EQ(icon->myIconADName->text, "mid");
  EXPECT_TRUE(btn->activeSelf());
  // Then random picks among all three.
  tw.StepSeconds(4.0f);
  EXPECT_TRUE(btn->activeSelf());
  const std::string& third = icon->myIconADName->text;
  EXPECT_TRUE(third == "top" || third == "mid" || third == "low") << third;
}

TEST_F(MyAdsPanelsTest, IconTapOpensTheStoreAndEndsTheCycle) {
  WithIcons();
  MyIconAD* icon = BuildIcon();
  icon->ShowMyIconAD();
  icon->myIconADBtn->Click();
  EXPECT_EQ(opened, (std::vector<std::string>{"https://store.example.com/top"}));
  EXPECT_FALSE(icon->showIconAD);
  EXPECT_FALSE(icon->myIconADBtn->gameObject()->activeSelf());
  // Nine seconds cover two more changes of four seconds each. A cycle that survived the tap would
  // have shown the button again by then.
  tw.StepSeconds(9);
  EXPECT_FALSE(icon->myIconADBtn->gameObject()->activeSelf());
}

TEST_F(MyAdsPanelsTest, IconStaysAwayWhenSwitchedOffOrNothingIsUsable) {
  MyAds* my = WithIcons();
  MyIconAD* icon = BuildIcon();
  // The icons are already downloaded at this point, so the switch alone keeps the button away.
  my->showIconAD = false;
  icon->ShowMyIconAD();
  EXPECT_FALSE(icon->showIconAD);
  EXPECT_FALSE(icon->myIconADBtn->gameObject()->activeSelf());

  // Every cached file broken: each cycle shows nothing and the cycle goes on.
  my->showIconAD = true;
  // The downloads have finished, so overwriting the cached files replaces good pictures with one
  // byte that cannot be decoded. Ids are line numbers, hence 1 to 3.
  for (int id = 1; id <= 3; ++id) std::ofstream(my->IconADLocalURL(id), std::ios::trunc) << "x";
  icon->ShowMyIconAD();
  // The flag says that the cycle runs, not that something is visible: it is true here while the
  // button stays hidden.
  EXPECT_TRUE(icon->showIconAD);
  EXPECT_FALSE(icon->myIconADBtn->gameObject()->activeSelf());
  // Passes the change at 4 s with the files still broken. The next step ends at 8.5 s and passes
  // the change at 8 s, after the files are repaired.
  tw.StepSeconds(4.5f);
  EXPECT_FALSE(icon->myIconADBtn->gameObject()->activeSelf());
  // A good file again: the next cycle shows it.
  auto png = IconPng(77);
  // All three files get the same picture, so the pixel check holds whichever entry the next cycle
  // picks.
  for (int id = 1; id <= 3; ++id)
    std::ofstream(my->IconADLocalURL(id), std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(png.data()), png.size());
  tw.StepSeconds(4.0f);
  EXPECT_TRUE(icon->myIconADBtn->gameObject()->activeSelf());
  EXPECT_EQ(icon->myIconADImage->texture->pixels[0], 77);

  icon->HideMyIconAD();
  EXPECT_FALSE(icon->myIconADBtn->gameObject()->activeSelf());
}

TEST_F(MyAdsPanelsTest, VideoShowsInItsLayoutAfterHalfASecond) {
  struct Case {
    const char* flag;
    bool hpad;
  };
  for (const Case& c : {Case{"1", true}, Case{"0", false}, Case{"", false}}) {
    MyAds* my = WithVideo(c.flag);
    MyVideoAD* ad = BuildVideo();
    // Differs from the normal volume of 1, so the check below shows that the panel passes the
    // setting on to its audio source.
    SoundManager::soundVolume = 0.4f;
    ASSERT_TRUE(ad->HasVideoAD());
    ad->ShowMyVideoAD();
    GameObject* shown = PanelOf(c.hpad ? ad->HPADBtn : ad->SPADBtn);
    GameObject* other = PanelOf(c.hpad ? ad->SPADBtn : ad->HPADBtn);
    // Steps to 0.4 s and then to 0.6 s, one on each side of the half second, so a panel that opens
    // too early fails as well as one that opens too late.
    tw.StepSeconds(0.4f);
    EXPECT_FALSE(shown->activeSelf()) << c.flag;
    tw.StepSeconds(0.2f);
    EXPECT_TRUE(shown->activeSelf()) << c.flag;
    EXPECT_FALSE(other->activeSelf()) << c.flag;
    VideoPlayer* player = (c.hpad ? ad->HPADVideoPlayer : ad->SPADVideoPlayer).get();
    EXPECT_EQ(player->url, my->currentVideoPlayerURL);
    EXPECT_TRUE(player->isPlaying());
    EXPECT_EQ((c.hpad ? ad->HPADNameText : ad->SPADNameText)->text, "game");
    EXPECT_EQ((c.hpad ? ad->HPADTitleText : ad->SPADTitleText)->text, "Title of game");
    EXPECT_FLOAT_EQ((c.hpad ? ad->HPADAudioSource : ad->SPADAudioSource)->volume, 0.4f);

    (c.hpad ? ad->CloseHPADBtn : ad->CloseSPADBtn)->Click();
    EXPECT_FALSE(shown->activeSelf());
    // Each pass builds its own services object and panel. Leaving these alive would let two of
    // them exist in the next pass.
    DestroyImmediate(ad->gameObject());
    DestroyImmediate(my->gameObject());
  }
}

TEST_F(MyAdsPanelsTest, VideoTapLogsOpensTheStoreAndHides) {
  WithVideo("1");
  MyVideoAD* ad = BuildVideo();
  ad->ShowMyVideoAD();
  tw.StepSeconds(0.6f);
  ASSERT_TRUE(PanelOf(ad->HPADBtn)->activeSelf());
  ad->HPADBtn->Click();
  EXPECT_TRUE(tw.Logged("323232323"));
  EXPECT_EQ(opened, (std::vector<std::string>{"https://store.example.com/game"}));
  // Both panels are checked, since hiding covers the pair and not just the layout that was
  // showing.
  EXPECT_FALSE(PanelOf(ad->HPADBtn)->activeSelf());
  EXPECT_FALSE(PanelOf(ad->SPADBtn)->activeSelf());
}

// Hidden within its half second (Play pressed right after the settings closed),
// the video does not pop up afterwards.
TEST_F(MyAdsPanelsTest, AVideoHiddenBeforeItShowsStaysHidden) {
  for (const char* flag : {"1", "0"}) {
    MyAds* my = WithVideo(flag);
    MyVideoAD* ad = BuildVideo();
    ad->ShowMyVideoAD();
    // At 0.3 s the delayed show is still waiting. Hiding has to cancel it, because the panels are
    // inactive already and merely hiding them would change nothing.
    tw.StepSeconds(0.3f);
    ad->HideMyVideoAD();
    tw.StepSeconds(2);
    EXPECT_FALSE(PanelOf(ad->HPADBtn)->activeSelf()) << flag;
    EXPECT_FALSE(PanelOf(ad->SPADBtn)->activeSelf()) << flag;
    DestroyImmediate(ad->gameObject());
    DestroyImmediate(my->gameObject());
  }
}

TEST_F(MyAdsPanelsTest, VideoStaysAwayWhenSwitchedOff) {
  MyAds* my = WithVideo("1");
  // WithVideo has downloaded the video and turned the switch on, so turning it off is the single
  // reason left for HasVideoAD to answer false.
  my->showVideoAD = false;
  MyVideoAD* ad = BuildVideo();
  EXPECT_FALSE(ad->HasVideoAD());
  ad->ShowMyVideoAD();
  tw.StepSeconds(1);
  EXPECT_FALSE(PanelOf(ad->HPADBtn)->activeSelf());
  // "1" would use the HPAD player. Its empty address shows that the video was not even prepared,
  // beyond the panel staying closed.
  EXPECT_TRUE(ad->HPADVideoPlayer->url.empty());
}

// Every tap on the promotions plays the shared click once.
TEST_F(MyAdsPanelsTest, EveryTapPlaysTheClick) {
  SoundManager* sm = nullptr;
  {
    BuildScope scope;
    GameObject::Create("MyPoolManager")->AddComponent<MyPoolManager>();
    sm = GameObject::Create("SoundManager")->AddComponent<SoundManager>();
    sm->audioSourceTemplate = SoundEmitterTemplate();
    sm->UseSynthClips();
  }
  // Counts sources that are playing the button clip right now. A video's own source does not
  // count, and a click played twice gives 2 and fails the test.
  auto clicks = [&] {
    int n = 0;
    for (AudioSource* s : FindObjectsOfType<AudioSource>())
      if (s->isPlaying() && s->clip == sm->btnSound) ++n;
    return n;
  };
  MyAds* icons = WithIcons();
  MyIconAD* icon = BuildIcon();
  icon->ShowMyIconAD();
  icon->myIconADBtn->Click();
  EXPECT_EQ(clicks(), 1) << "icon";
  DestroyImmediate(icon->gameObject());
  DestroyImmediate(icons->gameObject());  // one services object at a time

  struct Case {
    const char* flag;
    const char* tap;  // "card" or "close"
  };
  // Card and close button of both layouts are four separate buttons, each with its own handler to
  // check.
  for (const Case& c : {Case{"1", "card"}, Case{"1", "close"}, Case{"0", "card"}, Case{"0", "close"}}) {
    SCOPED_TRACE(std::string("layout ") + c.flag + ", " + c.tap);
    tw.StepSeconds(1);  // the earlier clicks end
    ASSERT_EQ(clicks(), 0);
    MyAds* my = WithVideo(c.flag);
    MyVideoAD* ad = BuildVideo();
    ad->ShowMyVideoAD();
    tw.StepSeconds(0.6f);
    const bool h = std::string(c.flag) == "1";
    ASSERT_TRUE(PanelOf(h ? ad->HPADBtn : ad->SPADBtn)->activeSelf());
    if (std::string(c.tap) == "card")
      (h ? ad->HPADBtn : ad->SPADBtn)->Click();
    else
      (h ? ad->CloseHPADBtn : ad->CloseSPADBtn)->Click();
    EXPECT_EQ(clicks(), 1);
    EXPECT_FALSE(PanelOf(h ? ad->HPADBtn : ad->SPADBtn)->activeSelf());
    DestroyImmediate(ad->gameObject());
    DestroyImmediate(my->gameObject());
  }
}

TEST_F(MyAdsPanelsTest, MoreGamesEntriesAreNumberedFromOne) {
  std::vector<Text*> labels;
  {
    BuildScope scope;
    GameObject* list = GameObject::Create("list");
    for (int i = 0; i < 3; ++i) {
      GameObject* entry = GameObject::Create("entry", list->transform());
      GameObject* label = GameObject::Create("id", entry->transform());
      labels.push_back(label->AddComponent<Text>());
      // Added after the Text on the same object, which is where the number appears. It comes from
      // the position of the entry, the label's parent: each label is the first child of its entry,
      // so its own position would give 1 three times.
      label->AddComponent<MoreGamesIDValue>();
    }
  }
  EXPECT_EQ(labels[0]->text, "NO.1");
  EXPECT_EQ(labels[2]->text, "NO.3");

  // Moved entries are numbered again when the gizmo overlay draws.
  labels[2]->transform()->parent()->SetSiblingIndex(0);
  // The third entry now comes first, but a frame with the overlay off leaves the old text in
  // place.
  tw.StepFrames(1);
  EXPECT_EQ(labels[2]->text, "NO.3") << "overlay off";
  Input::TapKey(ImmediateGui::Get().toggleKey);
  tw.StepFrames(1);
  // The order is now third, first, second. The moved entry has index 0 and reads NO.1, and the
  // former first has index 1 and reads NO.2.
  EXPECT_EQ(labels[2]->text, "NO.1");
  EXPECT_EQ(labels[0]->text, "NO.2");
}
