// deps: bb_scenes
// Frames of a flat level with walking skeletons and spiders from their
// templates: guarding between cover points with the player out of sight,
// and all of them chasing a player who stands in their midst.
#include <benchmark/benchmark.h>

#include "game/combat/combat_layers.h"
#include "game/combat/enemy.h"
#include "game/combat/spider_ai.h"
#include "game/level/tovo_game_ui.h"
#include "game/state/my_data.h"
#include "platform/engine/nav/nav_mesh.h"
#include "platform/engine/physics/physics.h"
#include "scenes/enemies/enemy_templates.h"
#include "support/test_world.h"

using namespace bb;

namespace {

GameObject* PointRoot(const char* tag, int count, float z) {
  GameObject* root = GameObject::Create(tag);
  root->tag = tag;
  for (int i = 0; i < count; ++i) {
    GameObject* p = GameObject::Create("point", root->transform());
    p->transform()->SetPosition({static_cast<float>(i % 5) * 8 - 16, 0, z + static_cast<float>(i / 5) * 8});
  }
  return root;
}

void Enemies(benchmark::State& state, bool chasing) {
  TestWorld tw(1.0f / 30.0f);
  CombatLayers::Ensure();
  MyData::hasFindPlayer = chasing;
  GameObject* floor = GameObject::Create("floor");
  floor->layer = CombatLayers::Map;
  floor->transform()->SetPosition({0, -0.5f, 0});
  floor->AddComponent<BoxCollider>(Vector3{80, 1, 80})->navStatic = true;
  NavMesh::Build();
  PointRoot("EnemyBornPosRoot", 10, -30);
  PointRoot("CoverNodeRoot", 15, -10);
  GameObject* player = GameObject::Create("player");
  player->tag = "Player";
  player->layer = CombatLayers::LocalPlayer;
  player->transform()->SetPosition(chasing ? Vector3(0, 0, -20) : Vector3(0, 0, 39));
  GameObject* uiGo = GameObject::Create("gameUI");
  uiGo->SetActive(false);  // only the start-move event
  Tovo_GameUI::Instance = uiGo->AddComponent<Tovo_GameUI>();

  RegisterEnemyTemplates();
  const int n = static_cast<int>(state.range(0));
  for (int i = 0; i < n; ++i) {
    SpawnWalkingSkeleton(Vector3::zero(), Quaternion::identity());
    Instantiate(Templates::Find(kSpiderTemplate), Vector3::zero(), Quaternion::identity());
  }
  Tovo_GameUI::Instance->OnEnemyStartMove.Raise();
  tw.StepSeconds(2);  // detection has run, the chase is on
  for (auto _ : state) tw.StepFrames(1);
  // How many were after the player at the end (tracing or attacking).
  int after = 0;
  for (Enemy* e : FindObjectsOfType<Enemy>())
    after += e->myCurrentState == Enemy::CurrentState::Trace || e->myCurrentState == Enemy::CurrentState::Attack;
  for (SpiderAI* s : FindObjectsOfType<SpiderAI>())
    after += s->myCurrentState == SpiderAI::CurrentState::Trace || s->myCurrentState == SpiderAI::CurrentState::Attack;
  state.SetLabel(std::to_string(n) + " skeletons + " + std::to_string(n) + " spiders, " +
                 (chasing ? "chasing" : "guarding at first") + ", " + std::to_string(after) + " after the player");
  Tovo_GameUI::Instance = nullptr;
  MyData::hasFindPlayer = false;
}

void BM_EnemiesGuarding(benchmark::State& state) { Enemies(state, false); }
void BM_EnemiesChasing(benchmark::State& state) { Enemies(state, true); }

}  // namespace

BENCHMARK(BM_EnemiesGuarding)->Arg(1)->Arg(8)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EnemiesChasing)->Arg(1)->Arg(8)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
