// deps: bb_core
// Frame cost of the engine core: Update dispatch, waiting routines, routine
// resumes, heap allocations per frame once warm, and the cost of making and
// destroying an object in a full world.
#include <benchmark/benchmark.h>

#include "bench_alloc_count.h"
#include "support/test_world.h"

using namespace bb;

namespace {
struct Empty : Component {
  void Update() override {}
};

struct Waiter : Component {
  Routine Wait() {
    for (;;) co_await WaitForSeconds{1e9f};
  }
};

struct Ticker : Component {
  Routine Tick() {
    for (;;) co_await NextFrame{};
  }
};

// Warm frames of `tw` as the measured loop: the allocations per frame and,
// when `perItem` names it, the time per one of `n` items.
void MeasureFrames(benchmark::State& state, TestWorld& tw, int n = 0, const char* perItem = nullptr) {
  tw.StepFrames(3);
  long before = gAllocs.load();
  for (auto _ : state) tw.world().Step(1.0f / 60);
  if (perItem)
    state.counters[perItem] = benchmark::Counter(static_cast<double>(state.iterations()) * n,
                                                 benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["allocs_per_frame"] = AllocsPerIteration(state, before);
}

void BM_UpdateDispatch(benchmark::State& state) {
  TestWorld tw;
  const int n = static_cast<int>(state.range(0));
  for (int i = 0; i < n; ++i) tw.Make("o")->AddComponent<Empty>();
  MeasureFrames(state, tw, n, "ns_per_object");
}
BENCHMARK(BM_UpdateDispatch)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_WaitingRoutines(benchmark::State& state) {
  TestWorld tw;
  const int n = static_cast<int>(state.range(0));
  auto* w = tw.Make("w")->AddComponent<Waiter>();
  for (int i = 0; i < n; ++i) w->StartCoroutine(w->Wait());
  MeasureFrames(state, tw, n, "ns_per_routine");
}
BENCHMARK(BM_WaitingRoutines)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Every routine resumes each frame: the per-resume cost.
void BM_RoutineResume(benchmark::State& state) {
  TestWorld tw;
  const int n = static_cast<int>(state.range(0));
  auto* t = tw.Make("t")->AddComponent<Ticker>();
  for (int i = 0; i < n; ++i) t->StartCoroutine(t->Tick());
  MeasureFrames(state, tw, n, "ns_per_resume");
}
BENCHMARK(BM_RoutineResume)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_IdleScene(benchmark::State& state) {
  TestWorld tw;
  for (int i = 0; i < 100; ++i) tw.Make("o")->AddComponent<Empty>();
  MeasureFrames(state, tw);
}
BENCHMARK(BM_IdleScene);

// Objects waiting on a timed destroy must not make an idle frame allocate.
void BM_IdleSceneWithTimedDestroys(benchmark::State& state) {
  TestWorld tw;
  for (int i = 0; i < 100; ++i) tw.Make("o")->AddComponent<Empty>();
  for (int i = 0; i < 20; ++i) Destroy(tw.Make("effect"), 1e9f);
  MeasureFrames(state, tw);
}
BENCHMARK(BM_IdleSceneWithTimedDestroys);

struct Probe : Component {};

// A fresh copy (a root and a child, one component each) and its immediate
// destruction, in a world already holding range(0) objects: the cost must not
// grow with the world. A frame passes every 256 copies, as in a game.
void BM_InstantiateDestroyImmediate(benchmark::State& state) {
  TestWorld tw;
  const int n = static_cast<int>(state.range(0));
  for (int i = 0; i < n; ++i) tw.Make("o")->AddComponent<Probe>();
  const Template* copy = Templates::Register("benchCopy", [](GameObject& r) {
    r.AddComponent<Probe>();
    GameObject::Create("child", r.transform())->AddComponent<Probe>();
  });
  tw.StepFrames(3);
  long before = gAllocs.load();
  int made = 0;
  for (auto _ : state) {
    GameObject* go = Instantiate(copy, {1, 2, 3}, Quaternion::identity());
    DestroyImmediate(go);
    if (++made % 256 == 0) {
      state.PauseTiming();
      tw.world().Step(1.0f / 60);
      state.ResumeTiming();
    }
  }
  state.counters["allocs_per_copy"] = AllocsPerIteration(state, before);
}
BENCHMARK(BM_InstantiateDestroyImmediate)->Arg(0)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Type searches as the renderer and the interface run them every frame: a
// level-sized world of 2 000 objects with components of eight kinds (two each,
// a base and a derived kind), one kind in eight searched for.
template <int K>
struct KindBase : Component {};
template <int K>
struct Kind : KindBase<K> {};

void MakeKinds(int n) {
  for (int i = 0; i < n; ++i) {
    GameObject* go = GameObject::Create("o");
    switch (i % 8) {
      case 0:
        go->AddComponent<Kind<0>>();
        go->AddComponent<Kind<1>>();
        break;
      case 1:
        go->AddComponent<Kind<1>>();
        go->AddComponent<Kind<2>>();
        break;
      case 2:
        go->AddComponent<Kind<2>>();
        go->AddComponent<Kind<3>>();
        break;
      case 3:
        go->AddComponent<Kind<3>>();
        go->AddComponent<Kind<4>>();
        break;
      case 4:
        go->AddComponent<Kind<4>>();
        go->AddComponent<Kind<5>>();
        break;
      case 5:
        go->AddComponent<Kind<5>>();
        go->AddComponent<Kind<6>>();
        break;
      case 6:
        go->AddComponent<Kind<6>>();
        go->AddComponent<Kind<7>>();
        break;
      default:
        go->AddComponent<Kind<7>>();
        go->AddComponent<Probe>();
        break;
    }
  }
}

void BM_FindObjectsOfType(benchmark::State& state) {
  TestWorld tw;
  MakeKinds(2000);
  size_t found = 0;
  for (auto _ : state) found += FindObjectsOfType<KindBase<3>>().size();
  benchmark::DoNotOptimize(found);
  state.counters["found"] = static_cast<double>(FindObjectsOfType<KindBase<3>>().size());
}
BENCHMARK(BM_FindObjectsOfType)->Unit(benchmark::kMicrosecond);

// GetComponent of a kind the object does not have: every component is tested.
void BM_GetComponentMissing(benchmark::State& state) {
  TestWorld tw;
  GameObject* go = tw.Make("o");
  go->AddComponent<Kind<0>>();
  go->AddComponent<Kind<1>>();
  go->AddComponent<Kind<2>>();
  go->AddComponent<Kind<3>>();
  for (auto _ : state) benchmark::DoNotOptimize(go->GetComponent<KindBase<5>>());
}
BENCHMARK(BM_GetComponentMissing);

void BM_GetComponentLast(benchmark::State& state) {
  TestWorld tw;
  GameObject* go = tw.Make("o");
  go->AddComponent<Kind<0>>();
  go->AddComponent<Kind<1>>();
  go->AddComponent<Kind<2>>();
  go->AddComponent<Kind<3>>();
  for (auto _ : state) benchmark::DoNotOptimize(go->GetComponent<KindBase<3>>());
}
BENCHMARK(BM_GetComponentLast);
}  // namespace
