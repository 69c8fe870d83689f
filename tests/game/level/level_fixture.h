/*
 * Builds a complete level scene in memory for each test and drives the real controller through it.
 * SetUp gives the test an empty preference store, reset statics and three pool templates, and Load
 * then registers Build under a map name, loads that scene and steps one frame so the controller
 * has started. Build wires the controller's fields by hand and keeps raw pointers to the player's
 * components, which tests use to cause damage or read applied settings. The other helpers move
 * time, levels and kills forward or count what stands in the scene. Load has to run before any
 * helper that reads `ui`.
 */
#pragma once
// A small level scene for the controller: a pool manager, a number of crate
// nodes, a cover root, a player with the framework's event handler, and the
// controller with the display and panels it writes. The scene is registered
// under a map's name so the controller sees which map it runs.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <string>

#include "game/level/level_ads.h"
#include "game/level/tovo_game_ui.h"
#include "game/state/game_data.h"
#include "game/state/my_data.h"
#include "game/state/state_flow.h"
#include "game/util/my_pool_manager.h"
#include "platform/engine/io/prefs.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/graphic.h"
#include "platform/engine/ui/slider.h"
#include "platform/fps/fps.h"
#include "support/test_folder.h"
#include "support/test_world.h"

namespace leveltest {
using namespace bb;

// Marker that lets ActiveSkeletons find pooled skeletons by component type, so the template needs
// no real enemy behaviour.
struct SkeletonProbe : Component {};
struct CrateProbe : Component {};

class LevelTest : public ::testing::Test {
 public:
  // The preferences, the clock scale and the two events are process-wide, so whatever the previous
  // test left in them is wiped here, before a scene exists that could read it.
  void SetUp() override {
    dir_ = bbtest::FreshTestFolder("bb_level_");
    PlayerPrefs::Open((dir_ / "prefs.sqlite").string());
    PlayerPrefs::DeleteAll();
    ResetStoresToProcessStart();
    LevelAds::ResetCounters();
    Time::timeScale = 1;
    // Handlers added by an earlier test may refer to that test's locals, so they must be gone
    // before anything raises the event again.
    Tovo_GameUI::OnGameOver.Clear();
    PlayerDamageHandler::PlayerDied.Clear();
    skeleton = Reg("skeletonTemplate", [](GameObject& g) { g.AddComponent<SkeletonProbe>(); });
    crateNull = Reg("crateNullTemplate", [](GameObject& g) { g.AddComponent<CrateProbe>(); });
    crateBullet = Reg("crateGetBulletTemplate", [](GameObject& g) { g.AddComponent<CrateProbe>(); });
  }
  // A test may end while a panel holds the time scale at 0, so it goes back to 1. The store is
  // closed before its folder is deleted.
  void TearDown() override {
    Time::timeScale = 1;
    PlayerPrefs::Close();
    std::filesystem::remove_all(dir_);
  }

  // Templates outlive a single test in the registry. From the second test on, Find returns the
  // first registration and the builder `b` is dropped, so changing a builder between tests has no
  // effect.
  static const Template* Reg(const char* name, std::function<void(GameObject&)> b) {
    if (const Template* t = Templates::Find(name)) return t;
    return Templates::Register(name, std::move(b));
  }

  // Builds and wakes the scene `map` with `nodes` crate nodes; the controller has started after this.
  void Load(const std::string& map, int nodes = 24) {
    // Must be set before LoadScene, because Build reads it when the scene is built.
    nodeCount_ = nodes;
    SceneManager::Register(map, [this] { Build(); });
    ASSERT_TRUE(tw.LoadScene(map));
    tw.StepFrames(1);
    ui = Tovo_GameUI::Instance.get();
    // A failed ASSERT leaves only Load, not the calling test, which would then go on with a null
    // `ui`.
    ASSERT_NE(ui, nullptr);
  }

  template <class T>
  T* Widget(const std::string& name, Transform* parent) {
    return GameObject::Create(name, parent)->AddComponent<T>();
  }
  GameObject* Panel(const std::string& name, Transform* parent) {
    GameObject* go = GameObject::Create(name, parent);
    // Panels start hidden, so a panel found active was opened by the code under test.
    go->SetActive(false);
    return go;
  }

  // Runs as the scene's builder on each load. The player comes before the controller because the
  // controller's fields take the component pointers gathered from it.
  void Build() {
    GameObject::Create("MyPoolManager")->AddComponent<MyPoolManager>();
    GameObject* nodesRoot = GameObject::Create("nodes");
    for (int i = 0; i < nodeCount_; ++i) {
      GameObject* n = GameObject::Create("CrateNode", nodesRoot->transform());
      n->tag = "CrateRespawnPoint";
      // Nodes stand 2 apart along x, so node 3 is at x = 6 and each node has its own position.
      // CratePlaces relies on this to tell them apart.
      n->transform()->SetPosition({static_cast<float>(i) * 2, 0.5f, 0});
      n->AddComponent<NewCrateNode>();
    }
    GameObject* player = GameObject::Create("Player");
    player->tag = "Player";
    player->AddComponent<PlayerInput>();
    player->AddComponent<Inventory>();
    damage = player->AddComponent<PlayerDamageHandler>();
    events = player->AddComponent<PlayerEventHandler>();
    look = player->AddComponent<TouchLook>();
    touch = player->AddComponent<TouchInput>();
    player->AddComponent<WeaponHandler>();

    GameObject* root = GameObject::Create("GameUIRoot");
    GameObject* go = GameObject::Create("Tovo_GameUI", root->transform());
    // The component is added first and its fields are filled afterwards, so its start must not run
    // before Build has returned.
    auto* c = go->AddComponent<Tovo_GameUI>();
    Transform* t = root->transform();
    c->gameUI = GameObject::Create("gameUI", t);
    c->currentLevelCountText = Widget<Text>("currentLevelCountText", t);
    c->hasAmmoCountText = Widget<Text>("hasAmmoCountText", t);
    c->hasHealthCountText = Widget<Text>("hasHealthCountText", t);
    c->hasEnemyCountText = Widget<Text>("hasEnemyCountText", t);
    c->healthSlider = Widget<Slider>("healthSlider", t);
    c->enemySlider = Widget<Slider>("enemySlider", t);
    c->passLevelUI = Panel("passLevelUI", t);
    // The two pass views are children of passLevelUI, so they are visible only while that panel is
    // active too. Tests read activeSelf to check each switch separately.
    c->passLevelInfoUI = Panel("passLevelInfoUI", c->passLevelUI->transform());
    c->levelCompleteUI = Panel("levelCompleteUI", c->passLevelUI->transform());
    c->passLevelSlider = Widget<Slider>("passLevelSlider", c->passLevelInfoUI->transform());
    c->star1 = Panel("star1", c->passLevelInfoUI->transform());
    c->star2 = Panel("star2", c->passLevelInfoUI->transform());
    c->killCount1Text = Widget<Text>("killCount1Text", c->passLevelInfoUI->transform());
    c->killCount2Text = Widget<Text>("killCount2Text", c->levelCompleteUI->transform());
    c->closePassLevelInfoBtn = Widget<Button>("closePassLevelInfoBtn", c->passLevelInfoUI->transform());
    c->winUI = Panel("winUI", t);
    c->gameOverUI = Panel("gameOverUI", t);
    c->addAmmoPanel = Panel("addAmmoPanel", t);
    c->closeAddAmmoPanelBtn = Widget<Button>("closeAddAmmoPanelBtn", c->addAmmoPanel->transform());
    c->lookSlider = Widget<Slider>("lookSlider", t);
    c->smoothSlider = Widget<Slider>("smoothSlider", t);
    c->lookValueText = Widget<Text>("lookValueText", t);
    c->smoothValueText = Widget<Text>("smoothValueText", t);
    c->LookSensitivityControl = look;
    c->PlayerTouchSmooth = touch;
    c->MoveCollider = GameObject::Create("MoveCollider", t);
    c->ShootCollider = GameObject::Create("ShootCollider", t);
    c->skeletonTemplate = skeleton;
    c->crateNullTemplate = crateNull;
    c->crateGetBulletTemplate = crateBullet;
    c->Player = player;
    c->myPlayerEvent = events;
    c->myDamageHandler = damage;
  }

  // Counts only skeletons active in the hierarchy, so one that was returned to the pool and
  // switched off adds nothing.
  int ActiveSkeletons() const {
    int n = 0;
    for (auto* s : FindObjectsOfType<SkeletonProbe>()) n += s->gameObject()->activeInHierarchy();
    return n;
  }
  // Occupied nodes, checking that every listed crate stands on its own node.
  std::set<std::pair<float, float>> CratePlaces() const {
    // Keyed by x and z. Two crates on one node collapse into a single entry, so callers detect
    // sharing by comparing this size with the number of crates.
    std::set<std::pair<float, float>> at;
    for (auto& c : ui->CrateList)
      if (c) at.insert({c->transform()->position().x, c->transform()->position().z});
    return at;
  }
  // Kills every skeleton of the level as a skeleton reports its death.
  void KillAll() {
    while (ui->currentLevelEnemyCount > 0) ui->OnEnemyDie();
  }
  // Plays level `level` from its load to the pass routine's end.
  void PlayTo(int level) {
    tw.StepSeconds(0.5f);  // the running level's spawn routines end first, as in play
    // Jumps straight to the wanted level by setting the counter that LoadLevel reads; the levels
    // between are not played.
    ui->currentLevelCount = level;
    ui->LoadLevel();
    // Long enough for the slowest spawn: level 9 brings eight skeletons 0.2 s apart, which takes
    // 1.6 s.
    tw.StepSeconds(2.0f);
  }

  TestWorld tw;
  std::filesystem::path dir_;
  // The default leaves 4 nodes free, since a level places 20 crates.
  int nodeCount_ = 24;
  const Template* skeleton = nullptr;
  const Template* crateNull = nullptr;
  const Template* crateBullet = nullptr;
  // Set by Load and owned by the scene. Loading again replaces it, so a pointer or reference taken
  // from it earlier must be fetched anew.
  Tovo_GameUI* ui = nullptr;
  PlayerDamageHandler* damage = nullptr;
  PlayerEventHandler* events = nullptr;
  TouchLook* look = nullptr;
  TouchInput* touch = nullptr;
};

}  // namespace leveltest
