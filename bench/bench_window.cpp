// deps: bb_window bb_launch bb_render_gl
// The window's cost under Xvfb (or SDL's offscreen driver) with Mesa: one drawn
// frame of the "MazeWall" level (simulation, scene and interface, no frame cap,
// no vsync), the heaviest view of each map at 1280x720 and 1920x1080, the time
// from start-up to the first frame on screen, and the peak memory of the process after it.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "app/launch/game_start.h"
#include "platform/engine/core/engine.h"
#include "platform/engine/io/localization.h"
#include "platform/engine/io/prefs.h"
#include "platform/engine/render/gl/renderer.h"
#include "platform/engine/render/mesh_renderer.h"
#include "platform/engine/render/quality_settings.h"
#include "platform/engine/ui/ui_lookup.h"
#include "platform/fps/player_controller.h"

#include "callgrind_marks.h"

using namespace bb;

namespace {

// Every thread of the process (the software renderer's included), in seconds.
double ProcessCpuSeconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  auto sec = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6; };
  return sec(u.ru_utime) + sec(u.ru_stime);
}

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

RendererOptions Uncapped(int width = 1280, int height = 720) {
  RendererOptions ro;
  ro.window.width = width;
  ro.window.height = height;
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
  Time::timeScale = 1;                                     // play on behind the offer
  for (auto _ : state) {
    world.Step(1.0f / 60.0f);
    r.Render(world);
    r.Present();
  }
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["peak_MB"] = PeakMegabytes();
}
BENCHMARK(BM_WindowFrame)->UseRealTime()->Unit(benchmark::kMillisecond);  // the GPU works while the CPU waits

namespace {

const char* const kMaps[] = {"MazeWall", "Bridge", "Center"};

// The view from the first player start with the most meshes ahead (within 35 degrees either side
// and 60 m): the yaw, out of sixteen, that gives the scene pass the most to do.
float HeaviestYaw(Vector3 eye) {
  float best = 0;
  int most = -1;
  for (int i = 0; i < 16; ++i) {
    const float yaw = static_cast<float>(i) * 22.5f;
    const Vector3 ahead{std::sin(yaw * Mathf::Deg2Rad), 0, std::cos(yaw * Mathf::Deg2Rad)};
    int n = 0;
    for (MeshRenderer* r : FindObjectsOfType<MeshRenderer>()) {
      Vector3 d = r->transform()->position() - eye;
      d.y = 0;
      const float len = d.magnitude();
      if (len < 60 && len > 0.1f && Vector3::Dot(d / len, ahead) > std::cos(35 * Mathf::Deg2Rad)) ++n;
    }
    if (n > most) {
      most = n;
      best = yaw;
    }
  }
  return best;
}

}  // namespace

// A steady frame of each map's heaviest view in play (the offer taken and closed): simulation,
// scene and interface, at each quality. Run with LP_NUM_THREADS=2 for the 1280x720 goal.
static void BM_MapView(benchmark::State& state) {
  CommandLine o = Options();
  o.map = kMaps[state.range(0)];
  World world;
  std::string first, error;
  if (!PrepareGame(o, first, error)) return state.SkipWithError(error.c_str());
  PlayerPrefs::SetInt("showPrivacy", 1);
  world.SwitchSceneNow(first);
  Renderer r;
  if (!r.Open(Uncapped(static_cast<int>(state.range(1)), static_cast<int>(state.range(2)))))
    return state.SkipWithError(("no window: " + r.error()).c_str());
  const auto quality = state.range(3) ? QualitySettings::Level::High : QualitySettings::Level::Low;
  QualitySettings::SetLevel(quality);
  for (int i = 0; i < 120; ++i) world.Step(1.0f / 60.0f);
  for (const char* button : {"chooseWeaponABtn", "chooseWeaponBBtn", "CloseChooseWeaponBtn"})
    if (GameObject* b = GameObject::Find(button)) UI::Click(b);
  for (int i = 0; i < 10; ++i) world.Step(1.0f / 60.0f);
  GameObject* player = GameObject::FindWithTag("Player");
  auto* pc = player ? player->GetComponent<PlayerController>() : nullptr;
  if (!pc) return state.SkipWithError("no player");
  const Vector3 start = player->transform()->position();
  const float yaw = HeaviestYaw(start);
  // Warm: the software renderer compiles its shader variants on the first draws.
  for (int i = 0; i < 20; ++i) {
    world.Step(1.0f / 60.0f);
    pc->Teleport(start);
    pc->SetLook(yaw, -5);
    r.ShowFrame(world);
  }
  const double cpu0 = ProcessCpuSeconds();
  // Under callgrind (with LP_NUM_THREADS=0, so the rasterizer runs on this thread) the measured frames
  // are dumped on their own: instruction counts that a busy machine does not disturb.
  CALLGRIND_ZERO_STATS;
  for (auto _ : state) {
    world.Step(1.0f / 60.0f);
    pc->Teleport(start);  // the same view every frame, whatever the level does
    pc->SetLook(yaw, -5);
    r.ShowFrame(world);  // as the game's loop
  }
  CALLGRIND_DUMP_STATS_AT("measured frames");
  // Steadier than the wall time on a shared machine: the work of every thread per frame.
  state.counters["all_threads_cpu_ms"] =
      (ProcessCpuSeconds() - cpu0) * 1000.0 /
      static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
  // What the last frame sent to the driver, per pass.
  const ScenePass::FrameCounts& n = r.scene().counts();
  for (const auto& [name, c] : {std::pair{"shadow", n.shadow}, {"opaque", n.opaque}, {"blended", n.blended}}) {
    state.counters[std::string(name) + "_draws"] = c.draws;
    state.counters[std::string(name) + "_tris"] = static_cast<double>(c.triangles);
  }
  state.counters["opaque_instances"] = n.opaque.instances;
  state.counters["opaque_binds"] = n.opaque.materialBinds;
  state.counters["shadow_instances"] = n.shadow.instances;
  state.counters["ui_draws"] = r.ui().counts().draws;
  state.counters["ui_tris"] = r.ui().counts().triangles;
  QualitySettings::ClearChoice();
  state.SetLabel(std::string(kMaps[state.range(0)]) + " yaw " + std::to_string(static_cast<int>(yaw)) +
                 (quality == QualitySettings::Level::High ? " high" : " low"));
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
// The last argument: quality Low (0) or High (1).
BENCHMARK(BM_MapView)
    ->ArgsProduct({{0, 1, 2}, {1280}, {720}, {0, 1}})
    ->ArgsProduct({{0, 1, 2}, {1920}, {1080}, {0, 1}})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
