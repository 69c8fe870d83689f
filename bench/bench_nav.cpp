// deps: bb_core bb_physics bb_nav
// Navigation-mesh build for a 60 x 60 m map with walls, and a crowd update with 20 agents
// (its mean, Detour's own share of it, and its worst frames).
#include <DetourCrowd.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "platform/engine/nav/nav_mesh.h"
#include "platform/engine/nav/nav_mesh_agent.h"
#include "platform/engine/nav/nav_mesh_service.h"
#include "platform/engine/physics/physics.h"
#include "support/test_world.h"

using namespace bb;

namespace {

void BuildMap() {
  auto box = [](Vector3 p, Vector3 s) {
    GameObject* go = GameObject::Create("box");
    go->transform()->SetPosition(p);
    go->AddComponent<BoxCollider>(s)->navStatic = true;
  };
  box({0, -0.5f, 0}, {60, 1, 60});
  for (int i = 0; i < 40; ++i)
    box({Random::RangeFloat(-26, 26), 1.5f, Random::RangeFloat(-26, 26)},
        i % 2 ? Vector3{8, 3, 0.5f} : Vector3{0.5f, 3, 8});
}

void BM_NavMeshBuild60x60(benchmark::State& state) {
  TestWorld tw;
  BuildMap();
  for (auto _ : state) benchmark::DoNotOptimize(NavMesh::Build());
  state.counters["polygons"] = NavMesh::polygonCount();
}
BENCHMARK(BM_NavMeshBuild60x60)->Unit(benchmark::kMillisecond);

std::vector<NavMeshAgent*> MakeAgents(int n) {
  std::vector<NavMeshAgent*> agents;
  for (int i = 0; i < n; ++i) {
    GameObject* go = GameObject::Create("agent");
    NavMeshHit hit;
    Vector3 p{Random::RangeFloat(-25, 25), 0, Random::RangeFloat(-25, 25)};
    if (NavMesh::SamplePosition(p, hit, 5)) p = hit.position;
    go->transform()->SetPosition(p);
    agents.push_back(go->AddComponent<NavMeshAgent>());
  }
  return agents;
}

void NewDestinations(const std::vector<NavMeshAgent*>& agents) {
  for (auto* a : agents) a->SetDestination({Random::RangeFloat(-25, 25), 0, Random::RangeFloat(-25, 25)});
}

// The map with its mesh built and `n` agents standing on it.
std::vector<NavMeshAgent*> CrowdOnBuiltMap(int n) {
  BuildMap();
  NavMesh::Build();
  return MakeAgents(n);
}

// One timed `step()` per iteration; new destinations every 120 frames, untimed.
template <class F>
void CrowdFrames(benchmark::State& state, const std::vector<NavMeshAgent*>& agents, F&& step) {
  int frame = 0;
  for (auto _ : state) {
    if (frame++ % 120 == 0) {
      state.PauseTiming();
      NewDestinations(agents);
      state.ResumeTiming();
    }
    step();
  }
}

void BM_CrowdUpdate20(benchmark::State& state) {
  TestWorld tw;
  std::vector<NavMeshAgent*> agents = CrowdOnBuiltMap(20);
  auto& nav = tw.world().Service<NavMeshService>();
  Time::deltaTime = 1.0f / 60;
  CrowdFrames(state, agents, [&] { nav.OnAnimate(); });
}
BENCHMARK(BM_CrowdUpdate20)->Unit(benchmark::kMicrosecond);

// Detour's crowd step alone, on the same walk: what is left is the agents'
// own share (parameters, braking, transforms, turning, arrival).
void BM_CrowdDetourStep20(benchmark::State& state) {
  TestWorld tw;
  std::vector<NavMeshAgent*> agents = CrowdOnBuiltMap(20);
  auto& nav = tw.world().Service<NavMeshService>();
  CrowdFrames(state, agents, [&] { nav.crowd()->update(1.0f / 60, nullptr); });
}
BENCHMARK(BM_CrowdDetourStep20)->Unit(benchmark::kMicrosecond);

// A frame budget is about the slow frames too: 1 200 frames (new destinations
// every 120) per iteration, reported as the median, 99th percentile and worst.
void BM_CrowdUpdate20Frames(benchmark::State& state) {
  TestWorld tw;
  std::vector<NavMeshAgent*> agents = CrowdOnBuiltMap(20);
  auto& nav = tw.world().Service<NavMeshService>();
  Time::deltaTime = 1.0f / 60;
  std::vector<double> us;
  for (auto _ : state) {
    for (int frame = 0; frame < 1200; ++frame) {
      if (frame % 120 == 0) NewDestinations(agents);
      auto start = std::chrono::steady_clock::now();
      nav.OnAnimate();
      us.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
  }
  std::sort(us.begin(), us.end());
  auto at = [&](double q) { return us[static_cast<size_t>(q * static_cast<double>(us.size() - 1))]; };
  state.counters["p50_us"] = at(0.5);
  state.counters["p99_us"] = at(0.99);
  state.counters["max_us"] = us.back();
}
BENCHMARK(BM_CrowdUpdate20Frames)->Unit(benchmark::kMillisecond);

void BM_CalculatePath(benchmark::State& state) {
  TestWorld tw;
  BuildMap();
  NavMesh::Build();
  NavMeshPath path;
  for (auto _ : state) benchmark::DoNotOptimize(NavMesh::CalculatePath({-25, 0, -25}, {25, 0, 25}, ~0, path));
}
BENCHMARK(BM_CalculatePath)->Unit(benchmark::kMicrosecond);

}  // namespace
