// deps: bb_game_util bb_game_state bb_audio bb_core
// Pooled spawn+despawn once warm: a player bullet (immediate despawn) and a
// sound emitter (played, then returned by the pool's despawn timer), with the
// heap allocations each costs.
#include <benchmark/benchmark.h>

#include "bench_alloc_count.h"
#include "game/util/my_pool_manager.h"
#include "game/util/sound_manager.h"
#include "platform/engine/audio/audio_source.h"
#include "support/test_world.h"

using namespace bb;

namespace {
struct BulletProbe : Component {};

// The argument is how many copies wait in the pool: take and return cost the same for any.
void BM_PooledBulletSpawnDespawn(benchmark::State& state) {
  TestWorld tw;
  tw.Make("pool")->AddComponent<MyPoolManager>();
  const Template* bullet = Templates::Register("benchBullet", [](GameObject& r) { r.AddComponent<BulletProbe>(); });
  MyPoolManager::CreatePoolObj(MyPoolManager::MyPreloadTemplate{bullet, static_cast<int>(state.range(0)), 0});
  for (int i = 0; i < 16; ++i) MyPoolManager::Despawn(MyPoolManager::Spawn(bullet, {1, 2, 3}));
  long before = gAllocs.load();
  for (auto _ : state) {
    GameObject* go = MyPoolManager::Spawn(bullet, {1, 2, 3}, Quaternion::identity());
    MyPoolManager::Despawn(go);
    benchmark::DoNotOptimize(go);
  }
  state.counters["allocs/op"] = AllocsPerIteration(state, before);
  state.counters["waiting"] = static_cast<double>(MyPoolManager::Instance()->AvailableCount("benchBullet"));
}
BENCHMARK(BM_PooledBulletSpawnDespawn)->Arg(10)->Arg(1024);

// PlaySound spawns and schedules the return; the pool's Update hands it back.
void BM_PooledSoundEmitter(benchmark::State& state) {
  TestWorld tw;
  auto* pool = tw.Make("pool")->AddComponent<MyPoolManager>();
  auto* sm = tw.Make("SoundManager")->AddComponent<SoundManager>();
  sm->audioSourceTemplate = SoundEmitterTemplate();
  AudioClipPtr clip = AudioClip::Create("blip", std::vector<float>(10, 0.1f), 1000);  // 0.01 s
  Transform* at = tw.Make("at")->transform();
  for (int i = 0; i < 16; ++i) {
    SoundManager::PlaySound(clip, at);
    tw.StepFrames(2);
  }
  tw.StepFrames(2);
  long before = gAllocs.load();
  for (auto _ : state) {
    SoundManager::PlaySound(clip, at);
    Time::timeD += 1.0;  // the clip is over
    pool->Update();      // the despawn timer fires
  }
  state.counters["allocs/op"] = AllocsPerIteration(state, before);
  state.counters["pooled"] = static_cast<double>(pool->AvailableCount("audioSourceTemplate"));
}
BENCHMARK(BM_PooledSoundEmitter);

// Reference: a fresh copy and its destruction, what the pools avoid.
void BM_InstantiateDestroy(benchmark::State& state) {
  TestWorld tw;
  const Template* bullet = Templates::Register("benchBullet2", [](GameObject& r) { r.AddComponent<BulletProbe>(); });
  long before = gAllocs.load();
  for (auto _ : state) {
    GameObject* go = Instantiate(bullet, {1, 2, 3}, Quaternion::identity());
    DestroyImmediate(go);
  }
  state.counters["allocs/op"] = AllocsPerIteration(state, before);
}
BENCHMARK(BM_InstantiateDestroy);
}  // namespace
