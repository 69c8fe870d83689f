// deps: bb_game_util bb_render bb_tween bb_ui bb_core
// The interface's draw commands for 200 widgets, still and with half of them
// inside a turning ring; and a frame of 200 chained ping-pong scale tweens
// (each leg a new tween) against the library's own yoyo loop.
#include <benchmark/benchmark.h>

#include "game/util/lume_tween_scale.h"
#include "platform/engine/render/ui_draw_list.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/graphic.h"
#include "platform/engine/ui/rect_transform.h"
#include "platform/engine/ui/screen.h"
#include "platform/tween/shortcuts.h"
#include "support/test_world.h"

using namespace bb;

namespace {
GameObject* Dot(Transform* parent, int i) {
  // Places dot i on a grid 20 wide with 30 units between neighbours: i = 0 lands at (-300, -150)
  // and i = 99 at (270, -30). Positions are relative to the parent, so equal indices under the
  // canvas and the ring give the same local layout.
  GameObject* go = GameObject::Create("dot", parent);
  auto* rt = go->AddComponent<RectTransform>();
  rt->sizeDelta = {16, 16};
  rt->anchoredPosition = {static_cast<float>(i % 20) * 30 - 300, static_cast<float>(i / 20) * 30 - 150};
  go->AddComponent<Image>();
  return go;
}

void CollectUi200(benchmark::State& state, bool turned) {
  TestWorld tw;
  Screen::SetSize(1280, 720);
  GameObject* canvas = tw.Make("canvas");
  canvas->AddComponent<RectTransform>();
  canvas->AddComponent<Canvas>();
  GameObject* ring = GameObject::Create("ring", canvas->transform());
  ring->AddComponent<RectTransform>();
  // The ring exists in both variants, so the hierarchy stays the same and only its 30 degree turn
  // differs between the two results.
  if (turned) ring->transform()->SetLocalEulerAngles({0, 0, 30});
  for (int i = 0; i < 100; ++i) Dot(canvas->transform(), i);
  for (int i = 0; i < 100; ++i) Dot(ring->transform(), i);
  // The world is not stepped between rounds, so the loop times collection alone, over an
  // unchanging tree.
  for (auto _ : state) benchmark::DoNotOptimize(CollectUi(tw.world(), 720));
  // Counts the 100 dots on the canvas and the 100 in the ring; the canvas and ring objects
  // themselves are left out.
  state.SetItemsProcessed(state.iterations() * 200);
}
}  // namespace

static void BM_CollectUi200Still(benchmark::State& state) { CollectUi200(state, false); }
BENCHMARK(BM_CollectUi200Still);
static void BM_CollectUi200HalfTurned(benchmark::State& state) { CollectUi200(state, true); }
BENCHMARK(BM_CollectUi200HalfTurned);

static void BM_ScalePingPong200Chained(benchmark::State& state) {
  TestWorld tw(1.0f / 60.0f);
  for (int i = 0; i < 200; ++i) {
    auto* s = tw.Make("star")->AddComponent<LumeTweenScale>();
    s->Form = Vector3::one();
    s->To = Vector3::one() * 1.15f;
    s->Time = 0.25f;  // a new leg every 15 frames
    s->style = Glider::Style::PingPong;
  }
  // No frame is stepped before the loop, so whatever the first step sets up is timed too.
  for (auto _ : state) tw.StepFrames(1);
  state.SetItemsProcessed(state.iterations() * 200);
}
BENCHMARK(BM_ScalePingPong200Chained);

static void BM_ScaleYoyo200(benchmark::State& state) {
  TestWorld tw(1.0f / 60.0f);
  // Object count, end scale and leg time match the chained benchmark; change them together or the
  // two results stop being comparable. Each object gets its one tween here, before timing starts.
  for (int i = 0; i < 200; ++i) DOScale(tw.Make("star")->transform(), 1.15f, 0.25f).SetLoops(-1, LoopType::Yoyo);
  for (auto _ : state) tw.StepFrames(1);
  state.SetItemsProcessed(state.iterations() * 200);
}
BENCHMARK(BM_ScaleYoyo200);
