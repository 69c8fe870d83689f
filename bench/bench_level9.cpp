// deps: bb_launch bb_scenes
// Level 9 of "MazeWall" headless, once warm: eight ragdoll skeletons hunting
// the player, twenty crates, the player holding the trigger of the AK47 (ten
// shots a second, ray-cast bullets, impact effects from the pools). Whole
// frames, then the physics step and the navigation agents alone on the same
// scene, so game logic is the rest; heap allocations per frame are counted.
// Repeatable instruction counts per frame:
//   valgrind --tool=callgrind --instr-atstart=no bench/bench_level9 --benchmark_filter=Frame --benchmark_min_time=0
// (the total over the calls of bb::World::Step).
#include <benchmark/benchmark.h>

#include "bench_alloc_count.h"
#include "bench_level_scenes.h"
#include "callgrind_marks.h"
#include "game/combat/new_enemy.h"
#include "game/level/tovo_game_ui.h"
#include "game/level/tovo_player_inventory.h"
#include "game/state/weapons.h"
#include "platform/engine/nav/nav_mesh_service.h"
#include "platform/engine/physics/physics_world.h"
#include "platform/fps/fps.h"
#include "support/test_world.h"

using namespace bb;

namespace {
constexpr float kFrame = 1.0f / 60.0f;

int LiveSkeletons() {
  int n = 0;
  for (NewEnemy* e : FindObjectsOfType<NewEnemy>()) n += !e->isDie && e->gameObject()->activeInHierarchy();
  return n;
}

// The running level-9 scene with the player firing; null when it could not be set up.
struct Level9 {
  Tovo_GameUI* ui = nullptr;
  Tovo_PlayerInventory* pickUps = nullptr;

  bool Load(TestWorld& tw, std::string& error) {
    if (!StartLevelWithAk47(tw, "MazeWall", error)) return false;
    ui = Tovo_GameUI::Instance.get();
    pickUps = ui->myTovo_PlayerInventory.get();
    if (!Magazine()) return (error = "the AK47 was not given"), false;
    // The player stays alive: its hits are what is measured, not the game over.
    if (ui->myDamageHandler) ui->myDamageHandler->SetEnabled(false);
    tw.StepSeconds(1);
    ui->currentLevelCount = 9;
    ui->LoadLevel();
    if (!tw.StepUntil([] { return LiveSkeletons() >= 8; }, 20)) return (error = "level 9 spawned too few"), false;
    auto* player = FindObjectOfType<PlayerController>();
    auto* input = FindObjectOfType<PlayerInput>();
    if (!player || !input) return (error = "no player"), false;
    // Into the floor in front: every bullet flies, hits and leaves an effect.
    player->SetLook(0, -60);
    input->held.fire = true;
    tw.StepSeconds(3);  // warm: pools filled, skeletons on their way
    return true;
  }
  UnitBank* Magazine() { return pickUps->myInventory->GetUnitBank(pickUps->AK47, static_cast<int>(Weapons::AK47)); }
  void KeepFiring() {
    if (UnitBank* m = Magazine()) m->count = 30;
  }
};
}  // namespace

static void BM_Level9Frame(benchmark::State& state) {
  PrepareScenes("bb_bench_level9");
  TestWorld tw(kFrame);
  Level9 level;
  std::string error;
  if (!level.Load(tw, error)) return state.SkipWithError(error.c_str());
  long allocs = 0;
  // Under `valgrind --tool=callgrind --instr-atstart=no` only the frames are counted.
  CALLGRIND_START_INSTRUMENTATION;
  for (auto _ : state) {
    level.KeepFiring();
    const long before = gAllocs.load(std::memory_order_relaxed);
    tw.world().Step(kFrame);
    allocs += gAllocs.load(std::memory_order_relaxed) - before;
  }
  CALLGRIND_STOP_INSTRUMENTATION;
  state.counters["allocsPerFrame"] = static_cast<double>(allocs) / static_cast<double>(state.iterations());
  state.counters["skeletons"] = LiveSkeletons();
  state.counters["crates"] = static_cast<double>(level.ui->CrateList.size());
  state.counters["objects"] = static_cast<double>(tw.world().objectCount());
}
BENCHMARK(BM_Level9Frame)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

static void BM_Level9PhysicsStep(benchmark::State& state) {
  PrepareScenes("bb_bench_level9");
  TestWorld tw(kFrame);
  Level9 level;
  std::string error;
  if (!level.Load(tw, error)) return state.SkipWithError(error.c_str());
  auto& physics = tw.world().Service<PhysicsWorld>();
  for (auto _ : state) physics.OnPhysics();
}
BENCHMARK(BM_Level9PhysicsStep)->Unit(benchmark::kMicrosecond);

static void BM_Level9NavigationAgents(benchmark::State& state) {
  PrepareScenes("bb_bench_level9");
  TestWorld tw(kFrame);
  Level9 level;
  std::string error;
  if (!level.Load(tw, error)) return state.SkipWithError(error.c_str());
  auto& nav = tw.world().Service<NavMeshService>();
  for (auto _ : state) nav.OnAnimate();
}
BENCHMARK(BM_Level9NavigationAgents)->Unit(benchmark::kMicrosecond);
