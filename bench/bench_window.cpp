// deps: bb_window bb_launch bb_render_gl
// The window's cost under Xvfb (or SDL's offscreen driver) with Mesa: one drawn
// frame of the "MazeWall" level (simulation, scene and interface, no frame cap,
// no vsync), the time from start-up to the first frame on screen, and the peak
// memory of the process after it.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>

#include "app/launch/game_start.h"
#include "platform/engine/core/engine.h"
#include "platform/engine/io/localization.h"
#include "platform/engine/io/prefs.h"
#include "platform/engine/render/gl/renderer.h"

using namespace bb;

namespace {

double PeakMegabytes() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_maxrss) / 1024.0;
}

CommandLine Options() {
  if (!std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
  CommandLine o;
  o.play = true;
  o.map = "MazeWall";
  o.seed = 1;
  o.dataDir = (std::filesystem::temp_directory_path() / "bb_bench_window").string();
  return o;
}

RendererOptions Uncapped() {
  RendererOptions ro;
  ro.window.vsync = false;
  ro.targetFrameRate = 0;  // measure the work, not the cap
  ro.uiTexts = Localization::AllTexts();
  return ro;
}

}  // namespace

// Start-up to the first presented frame: settings, stores, scenes, the level's
// build, the window with its font, one frame.
static void BM_StartToFirstFrame(benchmark::State& state) {
  CommandLine o = Options();
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    World world;
    std::string first, error;
    if (!PrepareGame(o, first, error)) return state.SkipWithError(error.c_str());
    world.SwitchSceneNow(first);
    Renderer r;
    if (!r.Open(Uncapped())) return state.SkipWithError(("no window: " + r.error()).c_str());
    world.Step(1.0f / 60.0f);
    r.Render(world);
    r.Present();
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
  }
  state.counters["peak_MB"] = PeakMegabytes();
}
BENCHMARK(BM_StartToFirstFrame)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

// A steady frame of level 1 in the window, after the offer has been closed.
static void BM_WindowFrame(benchmark::State& state) {
  CommandLine o = Options();
  World world;
  std::string first, error;
  if (!PrepareGame(o, first, error)) return state.SkipWithError(error.c_str());
  PlayerPrefs::SetInt("showPrivacy", 1);
  world.SwitchSceneNow(first);
  Renderer r;
  if (!r.Open(Uncapped())) return state.SkipWithError(("no window: " + r.error()).c_str());
  for (int i = 0; i < 120; ++i) world.Step(1.0f / 60.0f);  // the level is up, the offer waits
  Time::timeScale = 1;                                      // play on behind the offer
  for (auto _ : state) {
    world.Step(1.0f / 60.0f);
    r.Render(world);
    r.Present();
  }
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["peak_MB"] = PeakMegabytes();
}
BENCHMARK(BM_WindowFrame)->UseRealTime()->Unit(benchmark::kMillisecond);  // the GPU works while the CPU waits
