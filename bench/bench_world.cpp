// deps: bb_tween bb_audio bb_ui bb_core
// Frame cost of 1 000 running tweens, and of mixing 32 playing sources for
// one 60 Hz frame of 44.1 kHz stereo.
#include <benchmark/benchmark.h>

#include "platform/engine/audio/audio_listener.h"
#include "platform/engine/audio/audio_mixer.h"
#include "platform/engine/audio/audio_source.h"
#include "platform/engine/audio/audio_synth.h"
#include "platform/tween/shortcuts.h"
#include "platform/tween/tween_service.h"
#include "support/test_world.h"

using namespace bb;

static void BM_Tweens1000(benchmark::State& state) {
  TestWorld tw(1.0f / 60.0f);
  std::vector<GameObject*> objects;
  for (int i = 0; i < 1000; ++i) objects.push_back(tw.Make("t"));
  // A leg of 1e6 seconds takes 60 million frames at 1/60 s, so in practice no tween reaches its
  // end and the loop measures plain updating.
  for (size_t i = 0; i < objects.size(); ++i) DOScale(objects[i]->transform(), 2, 1e6f).SetLoops(-1, LoopType::Yoyo);
  auto& service = World::Current().Service<TweenService>();
  // Set by hand because the loop calls OnAnimate directly instead of stepping the world.
  Time::deltaTime = 1.0f / 60.0f;
  for (auto _ : state) service.OnAnimate();
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_Tweens1000);

namespace {
struct SinkBackend : AudioBackend {
  const char* name() const override { return "sink"; }
  bool wantsSamples() const override { return true; }
  // Passing one mixed sample to DoNotOptimize keeps the result observable without the cost of a
  // real output.
  void Queue(const float* s, int frames) override { benchmark::DoNotOptimize(s[frames > 0 ? 1 : 0]); }
};
}  // namespace

static void BM_AudioMix32Sources(benchmark::State& state) {
  TestWorld tw(1.0f / 60.0f);
  auto& mixer = World::Current().Service<AudioMixer>();
  mixer.SetBackend(std::make_unique<SinkBackend>());
  tw.Make("listener")->AddComponent<AudioListener>();
  auto clip = AudioSynth::AmbienceLoop(2);
  for (int i = 0; i < 32; ++i) {
    auto* go = tw.Make("src");
    // Eight columns by four rows: source 31 sits at (7, 0, 9), about 11.4 units from the origin
    // and so within the maxDistance of 15 set below.
    go->transform()->SetPosition({static_cast<float>(i % 8), 0, static_cast<float>(i / 8) * 3});
    auto* s = go->AddComponent<AudioSource>(clip);
    s->loop = true;
    // Odd sources get full spatial blend and even ones none, 16 of each, so both cases are in the
    // mix.
    s->spatialBlend = i % 2 ? 1.0f : 0.0f;
    s->minDistance = 5;
    s->maxDistance = 15;
    s->Play();
  }
  Time::unscaledDeltaTime = 1.0f / 60.0f;
  for (auto _ : state) mixer.OnAnimate();
}
BENCHMARK(BM_AudioMix32Sources);
