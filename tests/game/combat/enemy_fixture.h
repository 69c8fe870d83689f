#pragma once
// A small level for the enemies: a floor with a navigation mesh on a layer
// that sight lines ignore, birth and cover points under their tagged roots,
// the player, and a level controller that only counts deaths.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "game/combat/combat_layers.h"
#include "game/combat/tovo_damage_handler.h"
#include "game/level/tovo_game_ui.h"
#include "game/state/my_data.h"
#include "platform/engine/anim/animator.h"
#include "platform/engine/io/prefs.h"
#include "platform/engine/nav/nav_mesh.h"
#include "platform/engine/nav/nav_mesh_agent.h"
#include "platform/engine/physics/physics.h"
#include "platform/fps/player_damage_handler.h"
#include "support/test_folder.h"
#include "support/test_world.h"

namespace enemy_test {

inline bb::AnimatorControllerPtr TriggerController(std::initializer_list<const char*> triggers) {
  auto c = std::make_shared<bb::AnimatorController>();
  for (const char* t : triggers) c->AddParameter(t, bb::AnimatorControllerParameterType::Trigger);
  c->AddState("Idle", nullptr);
  return c;
}

class EnemyFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = bbtest::FreshTestFolder("bb_enemies_");
    bb::PlayerPrefs::Open((dir_ / "prefs.sqlite").string());
    bb::PlayerPrefs::DeleteAll();
    CombatLayers::Ensure();
    MyData::hasFindPlayer = MyData::isPlayerDie = MyData::isPlayerReborn = false;
    MyData::CurrentSkeletonType = MyData::SkeletonType::Skeleton_None;
    bb::Time::timeScale = 1;
    Tovo_GameUI::OnGameOver.Clear();
    bb::PlayerDamageHandler::PlayerDied.Clear();

    auto* floor = tw.Make("floor");
    floor->layer = CombatLayers::Map;  // walkable, but no sight blocker
    floor->transform()->SetPosition({0, -0.5f, 0});
    floor->AddComponent<bb::BoxCollider>(bb::Vector3(40, 1, 100))->navStatic = true;
    EXPECT_TRUE(bb::NavMesh::Build());

    bornRoot = Root("EnemyBornPosRoot", {0, 0, -20});
    for (float x : {-6.0f, 0.0f, 6.0f}) Point(bornRoot, {x, 0, -10});
    coverRoot = Root("CoverNodeRoot", {10, 0, 20});
    Point(coverRoot, {-10, 0, -30});
    Point(coverRoot, {10, 0, -30});

    player = tw.Make("player");
    player->tag = "Player";
    player->layer = CombatLayers::LocalPlayer;
    player->transform()->SetPosition({0, 0, 40});

    auto* uiGo = tw.Make("gameUI");
    uiGo->SetActive(false);  // counts deaths only; its level flow never starts
    ui = uiGo->AddComponent<Tovo_GameUI>();
    Tovo_GameUI::Instance = ui;
    ui->currentLevelMaxEnemyCount = ui->currentLevelEnemyCount = 10;
  }
  void TearDown() override {
    Tovo_GameUI::Instance = nullptr;
    Tovo_GameUI::OnGameOver.Clear();
    MyData::hasFindPlayer = MyData::isPlayerDie = MyData::isPlayerReborn = false;
    bb::PlayerPrefs::Close();
    std::filesystem::remove_all(dir_);
  }

  bb::GameObject* Root(const char* tag, bb::Vector3 at) {
    auto* go = tw.Make(tag);
    go->tag = tag;
    go->transform()->SetPosition(at);
    return go;
  }
  bb::Transform* Point(bb::GameObject* root, bb::Vector3 at) {
    auto* go = bb::GameObject::Create("point", root->transform());
    go->transform()->SetPosition(at);
    return go->transform();
  }
  // Puts an enemy at `at` facing +Z, on the mesh.
  static void Place(bb::GameObject* enemy, bb::Vector3 at) {
    enemy->transform()->SetPositionAndRotation(at, bb::Quaternion::identity());
    if (auto* agent = enemy->GetComponent<bb::NavMeshAgent>()) agent->Warp(at);
  }
  // The player `offset` away from the enemy's own position (same height).
  void PlayerAt(bb::GameObject* enemy, bb::Vector3 offset) {
    player->transform()->SetPosition(enemy->transform()->position() + offset);
  }
  bb::GameObject* Wall(bb::Vector3 at) {
    auto* go = tw.Make("wall");
    go->transform()->SetPosition(at);
    go->AddComponent<bb::BoxCollider>(bb::Vector3(4, 6, 0.5f));
    return go;
  }

  bb::TestWorld tw;
  bb::GameObject* bornRoot = nullptr;
  bb::GameObject* coverRoot = nullptr;
  bb::GameObject* player = nullptr;
  Tovo_GameUI* ui = nullptr;
  std::filesystem::path dir_;
};

}  // namespace enemy_test
