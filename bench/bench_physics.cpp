// deps: bb_core bb_physics
// Ray casts in a level-sized world: a 60 x 60 m floor, 40 walls and 120 crates.
#include <benchmark/benchmark.h>

#include "platform/engine/physics/physics.h"
#include "support/test_world.h"

using namespace bb;

namespace {

// The floor's top is at y = 0 (centre -0.5, half height 0.5). Walls reach up to 3 m and crates to
// 1 m; positions are drawn independently, so boxes may overlap.
void BuildLevel() {
  auto box = [](Vector3 p, Vector3 s) {
    GameObject* go = GameObject::Create("box");
    go->transform()->SetPosition(p);
    go->AddComponent<BoxCollider>(s);
  };
  box({0, -0.5f, 0}, {60, 1, 60});
  // Even walls run along z and odd ones along x, twenty of each.
  for (int i = 0; i < 40; ++i)
    box({Random::RangeFloat(-28, 28), 1.5f, Random::RangeFloat(-28, 28)},
        i % 2 ? Vector3{8, 3, 0.5f} : Vector3{0.5f, 3, 8});
  for (int i = 0; i < 120; ++i) box({Random::RangeFloat(-28, 28), 0.5f, Random::RangeFloat(-28, 28)}, {1, 1, 1});
}

void BM_Raycast1000(benchmark::State& state) {
  TestWorld tw;
  BuildLevel();
  std::vector<Ray> rays;
  for (int i = 0; i < 1000; ++i) {
    Vector3 o{Random::RangeFloat(-25, 25), 1.2f, Random::RangeFloat(-25, 25)};
    // Mostly downward: from 1.2 m up, a direction of (1, -0.2, 0) passes over the 1 m crates at
    // first and meets the floor 6 m on.
    Vector3 d{Random::RangeFloat(-1, 1), Random::RangeFloat(-0.2f, 0.05f), Random::RangeFloat(-1, 1)};
    rays.emplace_back(o, d);
  }
  // Done before the clock starts, so the first timed ray does not pay for taking in the 161 new
  // boxes.
  Physics::SyncTransforms();
  int hits = 0;
  for (auto _ : state) {
    for (const Ray& r : rays) {
      RaycastHit hit;
      hits += Physics::Raycast(r, hit, 50);
    }
  }
  // Using the sum keeps the compiler from dropping the casts.
  benchmark::DoNotOptimize(hits);
  state.SetItemsProcessed(state.iterations() * 1000);
  // The inverted rate is in seconds per ray: 10 iterations in 2 ms are 10 000 rays, so 2e-7,
  // printed as 200n.
  state.counters["ns_per_ray"] = benchmark::Counter(static_cast<double>(state.iterations()) * 1000,
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Raycast1000)->Unit(benchmark::kMicrosecond);

// A ray after something moved pays for bringing the world up to date.
void BM_RaycastAfterMove(benchmark::State& state) {
  TestWorld tw;
  BuildLevel();
  GameObject* mover = GameObject::Create("mover");
  mover->AddComponent<SphereCollider>(0.5f);
  float x = 0;
  for (auto _ : state) {
    // The position changes in every iteration, so each cast follows a move.
    mover->transform()->SetPosition({x += 0.001f, 1, 0});
    RaycastHit hit;
    benchmark::DoNotOptimize(Physics::Raycast({0, 1.2f, -20}, {0, 0, 1}, hit, 50));
  }
}
BENCHMARK(BM_RaycastAfterMove);

void BM_StepTwentyBodies(benchmark::State& state) {
  TestWorld tw;
  BuildLevel();
  for (int i = 0; i < 20; ++i) {
    GameObject* go = GameObject::Create("crate");
    go->transform()->SetPosition({Random::RangeFloat(-20, 20), 3, Random::RangeFloat(-20, 20)});
    go->AddComponent<BoxCollider>();
    go->AddComponent<Rigidbody>();
  }
  auto& pw = tw.world().Service<PhysicsWorld>();
  // The world is not reset between iterations: 50 of them are one simulated second, so the mean
  // covers the fall from 3 m and whatever follows it.
  for (auto _ : state) pw.Simulate(0.02f);
}
BENCHMARK(BM_StepTwentyBodies)->Unit(benchmark::kMicrosecond);

}  // namespace
