// deps: bb_launch bb_autoplay bb_drive bb_scenes
// One headless frame of the "MazeWall" level scene (the simulation without
// drawing), idle and with the autoplay bot steering, and the scene's build.
#include <benchmark/benchmark.h>

#include "app/autoplay/autoplay.h"
#include "bench_level_scenes.h"
#include "support/test_world.h"

using namespace bb;

namespace {

bool LoadLevel(TestWorld& tw) {
  if (!SceneManager::Exists("MazeWall")) return false;
  tw.LoadScene("MazeWall");
  tw.StepSeconds(2);  // past the spawn of level 1
  return true;
}

}  // namespace

static void BM_LevelFrameIdle(benchmark::State& state) {
  PrepareScenes("bb_bench_frame");
  TestWorld tw(1.0f / 60.0f);
  if (!LoadLevel(tw)) return state.SkipWithError("no MazeWall scene");
  for (auto _ : state) tw.world().Step(tw.fixedDelta());
  state.counters["objects"] = static_cast<double>(tw.world().objectCount());
}
BENCHMARK(BM_LevelFrameIdle)->Unit(benchmark::kMicrosecond);

static void BM_LevelFrameAutoplay(benchmark::State& state) {
  PrepareScenes("bb_bench_frame");
  TestWorld tw(1.0f / 60.0f);
  if (!LoadLevel(tw)) return state.SkipWithError("no MazeWall scene");
  Autoplay bot([](const std::string&) {});
  for (auto _ : state) {
    bot.BeforeFrame();
    tw.world().Step(tw.fixedDelta());
  }
}
BENCHMARK(BM_LevelFrameAutoplay)->Unit(benchmark::kMicrosecond);

static void BM_LevelSceneBuild(benchmark::State& state) {
  PrepareScenes("bb_bench_frame");
  TestWorld tw(1.0f / 60.0f);
  if (!SceneManager::Exists("MazeWall")) return state.SkipWithError("no MazeWall scene");
  for (auto _ : state) tw.LoadScene("MazeWall");
}
BENCHMARK(BM_LevelSceneBuild)->Unit(benchmark::kMillisecond);
