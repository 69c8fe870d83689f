// deps: bb_core bb_physics bb_ragdoll
// Frames of a level with humanoid puppets: alive ones following a walking
// character, dead ones lying on the floor once at rest; 1 to 128 of them, with
// the cost per puppet and how many are posed on their animation or asleep.
#include <benchmark/benchmark.h>

#include "platform/ragdoll/ragdoll.h"
#include "support/test_world.h"

using namespace bb;

namespace {

// One measured frame, apart so that callgrind can count it alone
// (`--collect-atstart=no --toggle-collect='*MeasuredFrame*'`).
[[gnu::noinline]] void MeasuredFrame(TestWorld& tw) { tw.StepFrames(1); }

void Puppets(benchmark::State& state, bool dead) {
  TestWorld tw(1.0f / 50.0f);
  GameObject* floor = GameObject::Create("floor");
  floor->transform()->SetPosition({0, -0.5f, 0});
  floor->AddComponent<BoxCollider>(Vector3{60, 1, 60});
  std::vector<HumanoidPuppet> puppets;
  // Rows of four up to eight puppets, a square 3 m apart beyond (128 fit on the floor).
  const int n = static_cast<int>(state.range(0));
  int cols = 4;
  while (cols * cols < n) ++cols;
  const float zOffset = cols > 4 ? (cols - 1) * 1.5f : 0;
  for (int i = 0; i < n; ++i) {
    GameObject* root = GameObject::Create("skeleton");
    root->transform()->SetPosition({(i % cols) * 3.0f - (cols - 1) * 1.5f, 0, (i / cols) * 3.0f - zOffset});
    puppets.push_back(BuildHumanoidPuppet(root->transform()));
  }
  auto asleep = [&] {
    int count = 0;
    for (auto& p : puppets) count += p.controller->isAsleep();
    return count;
  };
  auto posed = [&] {
    int count = 0;
    for (auto& p : puppets) count += p.controller->isPosed();
    return count;
  };
  // Standing still, a living puppet is posed on its animation within a third of a second.
  tw.StepUntil([&] { return posed() == n; }, 5);
  if (dead) {
    for (auto& p : puppets) p.controller->Kill();
    // Lying down: a puppet at rest is put to sleep a few seconds after its death.
    tw.StepUntil([&] { return asleep() == n; }, 20);
  }
  float dz = 0.04f;
  for (auto _ : state) {
    if (!dead)
      for (auto& p : puppets) p.character->Translate({0, 0, dz}, Space::World);
    MeasuredFrame(tw);  // one fixed step per frame
    dz = -dz;
  }
  state.SetLabel(dead ? "dead" : "alive, walking");
  state.counters["asleep"] = asleep();
  if (!dead) state.counters["posed"] = posed();
  // Per puppet and frame: linear scaling keeps this flat from 8 to 128.
  state.counters["per_puppet"] = benchmark::Counter(
      static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_PuppetsAlive(benchmark::State& state) { Puppets(state, false); }
void BM_PuppetsDead(benchmark::State& state) { Puppets(state, true); }

}  // namespace

BENCHMARK(BM_PuppetsAlive)->Arg(1)->Arg(8)->Arg(32)->Arg(128)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PuppetsDead)->Arg(8)->Arg(32)->Arg(128)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
