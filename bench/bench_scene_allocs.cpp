// deps: bb_launch bb_scenes bb_render bb_render_gl bb_window
// Heap allocations per warm frame (every allocator: new, malloc, calloc,
// realloc, the aligned ones) in each of the game's scenes, headless: the home
// screen, each map in play, the pause panel open, the player firing, and the
// frames after a level is passed (its panels up, the saves done). Each case
// warms first (pools filled, first-use caches made: five seconds at home (its pulsing hint starts after 2.6 s),
// fifteen in a level, where the skeletons come to blows), then counts. allocs_per_frame is the figure to hold at 0;
// frames_allocating says how many of the measured frames allocated at all. The player is a returning
// one (the consent given: no consent panel over everything). With a panel up a
// banner shows and refreshes every 30 s: those cases warm past the first refresh (its routine and
// callbacks' first room) and count 40 s, which hold the second.
// BM_WindowFrameAllocations: the same scenes drawn in a hidden 1280x720 window as the game's
// window draws them (events, frame, scene, interface, mini-map, ad cards, swap); program_allocs
// are this program's own, library_allocs those made inside shared libraries (the GL driver, SDL,
// X), named in the label. Under Xvfb (DISPLAY set) or SDL's offscreen driver.
//   bench/bench_scene_allocs
//   BB_ALLOC_TRACE=20 bench/bench_scene_allocs --benchmark_filter=Firing   (call stacks of the first 20)
#include <benchmark/benchmark.h>

#include <functional>
#include <string>
#include <vector>

#include "app/window/ad_cards.h"
#include "app/window/mini_map.h"
#include "bench_alloc_count.h"
#include "bench_level_scenes.h"
#include "game/combat/new_enemy.h"
#include "game/level/tovo_game_ui.h"
#include "game/level/tovo_player_inventory.h"
#include "game/state/weapons.h"
#include "platform/engine/physics/physics_world.h"
#include "platform/engine/render/camera_view.h"
#include "platform/engine/render/frame_data.h"
#include "platform/engine/render/gl/frame_overlays.h"
#include "platform/engine/render/gl/renderer.h"
#include "platform/engine/render/ui_draw_list.h"
#include "platform/engine/ui/ui_lookup.h"
#include "platform/fps/fps.h"
#include "support/offscreen_video.h"
#include "support/test_world.h"

using namespace bb;

namespace {
constexpr float kFrame = 1.0f / 60.0f;

std::vector<NewEnemy*> LiveSkeletons() {
  std::vector<NewEnemy*> live;
  for (NewEnemy* e : FindObjectsOfType<NewEnemy>())
    if (!e->isDie && e->gameObject()->activeInHierarchy()) live.push_back(e);
  return live;
}

// A level with the AK47 in slot A and the offer closed; the player cannot die.
bool StartLevel(TestWorld& tw, const char* map, std::string& error) {
  if (!StartLevelWithAk47(tw, map, error)) return false;
  Tovo_GameUI* ui = Tovo_GameUI::Instance.get();
  if (ui->myDamageHandler) ui->myDamageHandler->SetEnabled(false);
  return true;
}

void KeepFiring() {
  Tovo_PlayerInventory* p = Tovo_GameUI::Instance ? Tovo_GameUI::Instance->myTovo_PlayerInventory.get() : nullptr;
  if (!p) return;
  if (UnitBank* m = p->myInventory->GetUnitBank(p->AK47, static_cast<int>(Weapons::AK47))) m->count = 30;
}

enum Scene { kHome, kMazeWall, kBridge, kCenter, kPaused, kFiring, kPassed };
const char* const kMaps[] = {"MazeWall", "Bridge", "Center"};

// Builds the case's scene and warms it; `perFrame` runs before every frame (warm and measured),
// `draw` after each warming frame.
bool Prepare(
    TestWorld& tw, Scene scene, std::function<void()>& perFrame, std::string& error,
    const std::function<void()>& draw = [] {}, double warmSeconds = 15) {
  perFrame = [] {};
  if (scene == kHome) {
    if (!tw.LoadScene("Home")) return (error = "no Home scene"), false;
  } else {
    const char* map = scene <= kCenter ? kMaps[scene - kMazeWall] : "MazeWall";
    if (!StartLevel(tw, map, error)) return false;
    tw.StepSeconds(2);  // the first skeleton on its way
  }
  if (scene == kFiring) {
    auto* player = FindObjectOfType<PlayerController>();
    auto* input = FindObjectOfType<PlayerInput>();
    if (!player || !input) return (error = "no player"), false;
    player->SetLook(0, -60);  // into the floor: every bullet hits and leaves an effect
    input->held.fire = true;
    perFrame = KeepFiring;
  }
  if (scene == kPaused) {
    Tovo_GameUI::Instance->OnClickGameUIPauseBtn();
    if (!tw.StepUntil([] { return Time::timeScale == 0; }, 2))
      return (error = "the pause panel did not stop the game"), false;
  }
  if (scene == kPassed) {
    for (NewEnemy* e : LiveSkeletons()) e->DoDamage(100000, nullptr, 0, 0, Ray{}, RaycastHit{});
    if (!tw.StepUntil([] { return Tovo_GameUI::Instance->isLevelPassed; }, 5))
      return (error = "the level was not passed"), false;
  }
  // Long enough for the skeletons to reach the player and strike: their first blows fill pools too.
  for (double end = Time::unscaledTimeD + (scene == kHome ? 5 : warmSeconds); Time::unscaledTimeD < end;) {
    perFrame();
    tw.world().Step(kFrame);
    draw();
  }
  return true;
}

}  // namespace

// A returning player's game: the consent was given, no panel covers the view.
void PrepareReturningPlayer() {
  PrepareScenes("bb_bench_scene_allocs");
  PlayerPrefs::SetInt("showPrivacy", 1);
}

static void BM_WarmFrameAllocations(benchmark::State& state, Scene scene) {
  PrepareReturningPlayer();
  TestWorld tw(kFrame);
  std::function<void()> perFrame;
  std::string error;
  const bool banner = scene == kPaused || scene == kPassed;
  if (!Prepare(
          tw, scene, perFrame, error, [] {}, banner ? 35 : 15))
    return state.SkipWithError(error.c_str());
  long allocs = 0, framesAllocating = 0, gathered = 0;
  // What the window gathers every frame, into lists kept as the renderer keeps them.
  FrameData frame;
  std::vector<UiDrawCmd> widgets;
  CollectFrame(tw.world(), CameraView::Main(), frame);
  CollectUi(tw.world(), 720, widgets);
  ArmAllocTrace();
  for (auto _ : state) {
    perFrame();
    const long before = gAllocs.load(std::memory_order_relaxed);
    tw.world().Step(kFrame);
    const long made = gAllocs.load(std::memory_order_relaxed) - before;
    allocs += made;
    framesAllocating += made > 0;
    const int traceLeft = gAllocTraceLeft.exchange(0);  // the frame's stacks only
    const long beforeGather = gAllocs.load(std::memory_order_relaxed);
    CollectFrame(tw.world(), CameraView::Main(), frame);
    CollectUi(tw.world(), 720, widgets);
    benchmark::DoNotOptimize(frame.opaque.data());
    benchmark::DoNotOptimize(widgets.data());
    gathered += gAllocs.load(std::memory_order_relaxed) - beforeGather;
    gAllocTraceLeft = traceLeft;
  }
  DisarmAllocTrace();
  state.counters["gather_allocs_per_frame"] = static_cast<double>(gathered) / static_cast<double>(state.iterations());
  state.counters["allocs_per_frame"] = static_cast<double>(allocs) / static_cast<double>(state.iterations());
  state.counters["frames_allocating"] = static_cast<double>(framesAllocating);
}
#define BB_SCENE_CASE(name, scene, frames) \
  BENCHMARK_CAPTURE(BM_WarmFrameAllocations, name, scene)->Iterations(frames)->Unit(benchmark::kMicrosecond)
BB_SCENE_CASE(Home, kHome, 1200);
BB_SCENE_CASE(MazeWall, kMazeWall, 1200);
BB_SCENE_CASE(Bridge, kBridge, 1200);
BB_SCENE_CASE(Center, kCenter, 1200);
BB_SCENE_CASE(PausePanel, kPaused, 2400);
BB_SCENE_CASE(Firing, kFiring, 1200);
BB_SCENE_CASE(LevelPassed, kPassed, 2400);

static void BM_WindowFrameAllocations(benchmark::State& state, Scene scene) {
  PrepareReturningPlayer();
  bbtest::UseOffscreenVideoWithoutDisplay();
  TestWorld tw(kFrame);
  Renderer r;
  RendererOptions ro;
  ro.window.width = 1280;
  ro.window.height = 720;
  ro.window.hidden = true;
  ro.window.vsync = false;
  ro.targetFrameRate = 0;
  ro.uiTexts = {kImmediateGuiGlyphs};
  if (!r.Open(ro)) return state.SkipWithError(("no window: " + r.error()).c_str());
  // The game window's own overlays.
  AdCards ads;
  r.SetHiddenInView(IsMiniMapMarker);
  r.SetOverlay([&](ImDrawList& l) {
    DrawMiniMap(l, r.width(), r.height());
    DrawImmediateGui(l, tw.world(), r.width(), r.height(), r.ui().font());
    ads.Draw(l, r.width(), r.height());
  });
  auto frame = [&] {
    r.PollInput(&tw.world());
    tw.world().Step(kFrame);
    r.Render(tw.world());
    r.Present();
  };
  std::function<void()> perFrame;
  std::string error;
  if (!Prepare(tw, scene, perFrame, error, [&] {
        r.Render(tw.world());
        r.Present();
      }))
    return state.SkipWithError(error.c_str());
  long framesAllocating = 0;
  ArmAllocOrigins();
  ArmAllocTrace();
  const long before = gAllocs.load();
  for (auto _ : state) {
    perFrame();
    const long start = gAllocs.load(std::memory_order_relaxed);
    frame();
    framesAllocating += gAllocs.load(std::memory_order_relaxed) > start;
  }
  const long all = gAllocs.load() - before;
  DisarmAllocTrace();
  DisarmAllocOrigins();
  const auto perIteration = [&](long n) { return static_cast<double>(n) / static_cast<double>(state.iterations()); };
  state.counters["allocs_per_frame"] = perIteration(all);
  state.counters["program_allocs_per_frame"] = perIteration(AllocsOf(-1));
  state.counters["library_allocs_per_frame"] = perIteration(LibraryAllocTotal());
  state.counters["frames_allocating"] = static_cast<double>(framesAllocating);
  state.counters["opaque_draws"] = r.scene().counts().opaque.draws;  // 0: the 3-D view was not drawn
  state.SetLabel("libraries: " + LibraryAllocs());
}
#define BB_WINDOW_CASE(name, scene) \
  BENCHMARK_CAPTURE(BM_WindowFrameAllocations, name, scene)->Iterations(600)->Unit(benchmark::kMillisecond)
BB_WINDOW_CASE(Home, kHome);
BB_WINDOW_CASE(MazeWall, kMazeWall);
BB_WINDOW_CASE(Bridge, kBridge);
BB_WINDOW_CASE(Center, kCenter);
BB_WINDOW_CASE(PausePanel, kPaused);
BB_WINDOW_CASE(Firing, kFiring);
BB_WINDOW_CASE(LevelPassed, kPassed);
