/*
 * Builds a playable level scene with its services and panels, and hands the tests direct access to
 * the controller, the player's parts and the test ads. SetUp resets the static state that would
 * otherwise carry over between tests, and TearDown releases what points back into the fixture.
 * LoadPanels is the way in: it sets the ad behaviour, registers a scene builder, loads the scene
 * and stores the controller in ui. The builder runs in a fixed order, services, level, panels,
 * because the panels attach to objects the level has made. Tests then click the widgets and step
 * the world.
 */
#pragma once
// The level fixture with what the panels and rewarded videos need: the
// persistent services (channel configuration, ad facade and its adapter on
// the test-ad network, consent already given), the panels and buttons the
// controller's handlers touch, a main and a weapon camera, and a pick-up
// inventory that counts its grants.
#include <nlohmann/json.hpp>

#include "game/ads/ads.h"
#include "game/ads/my_mediation_ads.h"
#include "game/ads/pell_ads.h"
#include "game/ads/pell_events.h"
#include "game/combat/player_born.h"
#include "game/level/tovo_player_inventory.h"
#include "game/publisher/nuvo.h"
#include "game/settings/settings.h"
#include "level_fixture.h"
#include "platform/engine/app/application.h"
#include "platform/engine/app/share_sheet.h"
#include "platform/engine/ui/camera.h"
#include "platform/sdk/mediation/test_ad_network.h"

namespace leveltest {

// Counts the grants without the real inventory's gun bookkeeping.
struct CountingInventory : Tovo_PlayerInventory {
  // Grants no ammunition, so tests check the inherited counter and not a reserve.
  void RandomGetBullet() override { ++randomGetBulletCalls; }
};

class PanelsTest : public LevelTest {
 public:
  void SetUp() override {
    LevelTest::SetUp();
    Settings::Reset();
    // Uses the base fixture's dir_, one reason why the base SetUp runs first.
    SaveGame::Open((dir_ / "savegame.sqlite").string());
    PellSDK::PellEvents::ResetForNewRun();
    PellSDK::PellAds::ResetForNewRun();
    PlayerPrefs::SetInt("showPrivacy", 1);
    // The pending placement is static and decides what the next reward grants, so one left by an
    // earlier test must not survive.
    GameData::CurrentRwdPlacement = GameData::AdPlacement::Null;
    ShareSheet::Reset();
    Application::SetUrlLauncher([this](const std::string& url) {
      opened.push_back(url);
      return true;
    });
    // Quick ads: answers in 0.1 s, videos of 0.5 s.
    quick.loadDelay = 0.1f;
    // The rewarded-video tests step fixed times that rely on these values, such as 0.8 s for a
    // video of 0.5 s; longer ones would outlast their waits.
    quick.seconds = 0.5f;
    quick.retryDelay = 0.2f;
    quick.impressionInterval = 0;
  }
  void TearDown() override {
    // The launcher captures this fixture, so it has to be dropped before the fixture is destroyed.
    Application::SetUrlLauncher({});
    SaveGame::Close();
    Settings::Reset();
    GameData::CurrentRwdPlacement = GameData::AdPlacement::Null;
    LevelTest::TearDown();
  }

  // Dereferenced directly: a current network has to exist before LoadPanels, which sets the
  // behaviours ahead of the scene.
  mediation::TestAdNetwork& net() { return *mediation::CurrentTestAdNetwork(); }
  void Rewarded(bool fill, bool reward) {
    // Works on a copy, so the quick timings are kept and a later call starts from them again.
    mediation::PlacementBehaviour b = quick;
    b.fill = fill;
    b.reward = reward;
    net().SetBehaviour("rewarded", b);
  }

  // The scene `map` with services and panels; rewarded videos fill (or not) from the start.
  // It asserts: tests call it inside ASSERT_NO_FATAL_FAILURE, so a failed set-up stops the test.
  void LoadPanels(const std::string& map, bool videoFills = true, bool videoRewards = true,
                  Nuvo::Channel channel = Nuvo::Channel::TapTap) {
    // Set before the scene loads, so that the first ad requests already meet the chosen behaviour.
    Rewarded(videoFills, videoRewards);
    net().SetBehaviour("interstitial", quick);
    net().SetBehaviour("banner", quick);
    // A name other than Bridge or Center selects MazeWall.
    MyData::CurrentSelectedMap = map == "Bridge"   ? MyData::MyMap::Bridge
                                 : map == "Center" ? MyData::MyMap::Center
                                                   : MyData::MyMap::MazeWall;
    // The channel is captured by value because the builder stays registered after this call
    // returns. Build has to precede BuildPanels, which looks up the controller and the player by
    // name.
    SceneManager::Register(map, [this, channel] {
      BuildServices(channel);
      Build();
      BuildPanels();
    });
    ASSERT_TRUE(tw.LoadScene(map));
    tw.StepFrames(1);
    ui = Tovo_GameUI::Instance.get();
    ASSERT_NE(ui, nullptr);
    // With no fill a rewarded ad would never become ready, so the wait is left out and the test
    // starts without a video.
    if (videoFills) {
      ASSERT_TRUE(tw.StepUntil([] { return LevelAds::HasRewardedAd(); }, 3));
    }
  }

  void BuildServices(Nuvo::Channel channel) {
    GameObject* root = GameObject::Create("services");
    auto* nuvo = root->AddComponent<Nuvo>();
    nuvo->currentChannel = channel;
    nuvo->ads = root->AddComponent<Ads>();
    root->AddComponent<MyMediationAds>();
  }

  // Expects Build to have set gameUI, hasHealthCountText, addAmmoPanel, levelCompleteUI, winUI and
  // gameOverUI already; the other widgets are created here.
  void BuildPanels() {
    auto* c = GameObject::Find("Tovo_GameUI")->GetComponent<Tovo_GameUI>();
    GameObject* player = GameObject::Find("Player");
    inventory = player->AddComponent<CountingInventory>();
    c->myTovo_PlayerInventory = inventory;
    born = player->AddComponent<PlayerBornPos>();
    GameObject* bornAt = GameObject::Create("PlayerBornPos");
    bornAt->tag = "PlayerBornPos";
    bornAt->transform()->SetPosition(bornPosition);
    GameObject* cam = GameObject::Create("camera", player->transform());
    c->myMainCamera = cam->AddComponent<Camera>();
    c->myWeaponCamera = GameObject::Create("myWeaponCamera", cam->transform())->AddComponent<Camera>();
    // Panels made below become siblings of the HUD, so hiding the HUD does not hide them.
    Transform* t = c->gameUI->transform()->parent();
    Transform* hud = c->gameUI->transform();
    c->pauseBtn = Widget<Button>("pauseBtn", hud);
    c->nextWeaponBtn = Widget<Button>("nextWeaponBtn", hud);
    c->reloadBtn = Widget<Button>("reloadBtn", hud);
    c->zoomBtn = Widget<Button>("zoomBtn", hud);
    c->hasHealthCountText->transform()->SetParent(hud);
    c->pauseUI = Panel("pauseUI", t);
    c->pauseExitBtn = Widget<Button>("pauseExitBtn", c->pauseUI->transform());
    c->pauseResumeBtn = Widget<Button>("pauseResumeBtn", c->pauseUI->transform());
    c->zoomUI = Panel("zoomUI", t);
    c->zoomSlider = Widget<Slider>("zoomSlider", c->zoomUI->transform());
    c->lowHealthUI = Panel("lowHealthUI", t);
    c->addHealthUI = Panel("addHealthUI", t);
    c->freeAddHealthBtn = Widget<Button>("freeAddHealthBtn", c->addHealthUI->transform());
    c->videoAddHealthBtn = Widget<Button>("videoAddHealthBtn", c->addHealthUI->transform());
    c->videoAdd3XBulletBtn = Widget<Button>("videoAdd3XBulletBtn", c->addAmmoPanel->transform());
    c->tipsUI = Panel("tipsUI", t);
    c->tipsText = Widget<Text>("tipsText", c->tipsUI->transform());
    c->continueUI = Panel("continueUI", t);
    c->timeCountText_ContinueUI = Widget<Text>("timeCountText_ContinueUI", c->continueUI->transform());
    c->continueBtn = Widget<Button>("continueBtn", c->continueUI->transform());
    c->backHomeBtn = Widget<Button>("backHomeBtn", c->levelCompleteUI->transform());
    c->winRateBtn = Widget<Button>("winRateBtn", c->winUI->transform());
    c->winShareBtn = Widget<Button>("winShareBtn", c->winUI->transform());
    c->gameOverExitBtn = Widget<Button>("gameOverExitBtn", c->gameOverUI->transform());
    c->gameOverShareBtn = Widget<Button>("gameOverShareBtn", c->gameOverUI->transform());
  }

  // Shows a panel as its opener would (the panel's buttons are then clickable).
  static void Open(const Ref<GameObject>& panel) { panel->SetActive(true); }
  // Looks at the object's own flag and ignores its parents. A null reference counts as not shown,
  // so a panel that was never assigned also passes EXPECT_FALSE.
  bool Shown(const Ref<GameObject>& go) const { return go && go->activeSelf(); }
  bool GameOverShown() const { return Shown(ui->gameOverUI); }

  mediation::PlacementBehaviour quick;
  std::vector<std::string> opened;
  // Not owned: this and born belong to the scene's player, and another LoadPanels replaces them.
  CountingInventory* inventory = nullptr;
  PlayerBornPos* born = nullptr;
  Vector3 bornPosition{20, 1, 30};
};

}  // namespace leveltest
