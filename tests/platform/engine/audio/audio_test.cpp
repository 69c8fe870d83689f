/*
 * Checks sound from both ends: play time and state on AudioSource, and the samples that the mixer
 * and the synthesizer produce. The mixer is a service of the current world and starts on a null
 * backend, which makes no sound but still moves play time on. Tests that need samples or a device
 * swap the backend and then step frames, since mixing happens as the world runs. The gain and
 * synthesizer tests need no world.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "platform/engine/audio/audio_listener.h"
#include "platform/engine/audio/audio_mixer.h"
#include "platform/engine/audio/audio_source.h"
#include "platform/engine/audio/audio_spatial.h"
#include "platform/engine/audio/audio_synth.h"
#include "support/test_world.h"

using namespace bb;

namespace {
// A flat signal makes the mixer's gain readable straight from its output. At the default rate of
// 1000, 0.5 s is 500 samples.
AudioClipPtr Constant(float seconds, float value = 1.0f, int rate = 1000) {
  return AudioClip::Create("dc", std::vector<float>(static_cast<size_t>(seconds * rate), value), rate);
}

// Keeps what the mixer hands over.
struct CaptureBackend : AudioBackend {
  // Not owned: the vector must live for as long as the mixer may still queue into it.
  std::vector<float>* out;
  explicit CaptureBackend(std::vector<float>* o) : out(o) {}
  const char* name() const override { return "capture"; }
  bool wantsSamples() const override { return true; }
  int sampleRate() const override { return 1000; }
  // Each frame is a left and right pair, so 2 * frames floats are copied. assign replaces the
  // earlier block, so only the newest one is kept.
  void Queue(const float* s, int frames) override { out->assign(s, s + 2 * frames); }
};

class AudioTest : public ::testing::Test {
 protected:
  AudioSource* MakeSource(AudioClipPtr clip, Vector3 pos = {}, bool play = false) {
    auto* go = tw.Make("sound");
    go->transform()->SetPosition(pos);
    auto* s = go->AddComponent<AudioSource>(std::move(clip));
    s->playOnAwake = play;
    return s;
  }
  TestWorld tw{1.0f / 64.0f};
};
}  // namespace

TEST_F(AudioTest, NullBackendKeepsPlayTimeAndStopsAtClipEnd) {
  auto* s = MakeSource(Constant(0.5f));
  EXPECT_EQ(std::string(World::Current().Service<AudioMixer>().backend().name()), "null");
  s->Play();
  tw.StepSeconds(0.25f);
  EXPECT_TRUE(s->isPlaying());
  EXPECT_NEAR(s->time(), 0.25f, 0.02f);
  // After 0.25 s of play, another 0.3 s passes the clip's 0.5 s end although game time stands
  // still. A source that has run out reports time 0.
  Time::timeScale = 0;  // sound keeps going while the game is paused
  tw.StepSeconds(0.3f);
  Time::timeScale = 1;
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(s->time(), 0);
}

TEST_F(AudioTest, LoopPauseDelayAndOneShot) {
  auto* looped = MakeSource(Constant(0.25f));
  looped->loop = true;
  looped->Play();
  tw.StepSeconds(1);
  EXPECT_TRUE(looped->isPlaying());
  looped->Pause();
  // Pausing keeps the position but makes isPlaying false, so that flag alone cannot tell a paused
  // source from a stopped one.
  float t = looped->time();
  tw.StepSeconds(0.2f);
  EXPECT_FALSE(looped->isPlaying());
  EXPECT_EQ(looped->time(), t);

  auto* delayed = MakeSource(Constant(0.5f));
  delayed->PlayDelayed(0.5f);
  tw.StepSeconds(0.4f);
  // A source waiting out its delay already counts as playing, with its time held at 0. Delay and
  // clip together last 1.0 s, and the two steps add up to 1.3 s.
  EXPECT_TRUE(delayed->isPlaying());
  EXPECT_EQ(delayed->time(), 0) << "still waiting";
  tw.StepSeconds(0.9f);
  EXPECT_FALSE(delayed->isPlaying()) << "delay plus length has passed";

  // One-shots bring their own clips, so the source needs none, and isPlaying stays true while they
  // sound.
  auto* shots = MakeSource(nullptr);
  shots->PlayOneShot(Constant(0.2f));
  shots->PlayOneShot(Constant(0.2f));
  EXPECT_TRUE(shots->isPlaying());
  tw.StepSeconds(0.25f);
  EXPECT_FALSE(shots->isPlaying());
}

TEST_F(AudioTest, PlayOnAwakeAndDeactivationStops) {
  auto* s = MakeSource(Constant(1), {}, true);
  s->playOnAwake = true;
  s->gameObject()->SetActive(false);
  s->gameObject()->SetActive(true);  // a pooled sound object coming back plays again
  EXPECT_TRUE(s->isPlaying());
  s->gameObject()->SetActive(false);
  EXPECT_FALSE(s->isPlaying());
}

// Gain falls in a straight line from 1 at 5 to 0 at 15: at 7.5 it is (15 - 7.5) / 10 = 0.75. With
// the default blend the position has no effect, so even a source 100 away plays in full. Fully
// spatial, a source 10 to the right gives 0.5 on the right and nothing on the left.
TEST(AudioSpatial, LinearRolloffBetweenFiveAndFifteen) {
  struct Case {
    float d, gain;
  } cases[] = {{0, 1}, {5, 1}, {7.5f, 0.75f}, {10, 0.5f}, {15, 0}, {40, 0}};
  for (auto c : cases) EXPECT_NEAR(LinearRolloff(c.d, 5, 15), c.gain, 1e-5f) << c.d;
  SpatialInput flat;
  flat.hasListener = true;
  flat.sourcePosition = {100, 0, 0};
  StereoGain g = ComputeGain(flat);
  EXPECT_FLOAT_EQ(g.left, 1);
  EXPECT_FLOAT_EQ(g.right, 1);
  SpatialInput right = flat;
  right.spatialBlend = 1;
  right.minDistance = 5;
  right.maxDistance = 15;
  right.sourcePosition = {10, 0, 0};
  g = ComputeGain(right);
  EXPECT_NEAR(g.right, 0.5f, 1e-5f);
  EXPECT_NEAR(g.left, 0, 1e-5f);
}

TEST_F(AudioTest, MixerAttenuatesByListenerDistance) {
  std::vector<float> mixed;
  World::Current().Service<AudioMixer>().SetBackend(std::make_unique<CaptureBackend>(&mixed));
  tw.Make("listener")->AddComponent<AudioListener>();
  auto* near = MakeSource(Constant(2, 0.4f), {0, 0, 10});
  near->spatialBlend = 1;
  near->minDistance = 5;
  near->maxDistance = 15;
  near->Play();
  auto* far = MakeSource(Constant(2, 1.0f), {0, 0, 30});
  far->spatialBlend = 1;
  far->minDistance = 5;
  far->maxDistance = 15;
  far->Play();
  tw.StepFrames(2);
  ASSERT_GE(mixed.size(), 4u);
  // Both sources lie straight ahead, so left and right get the same value. The near one adds 0.4 *
  // 0.5 = 0.2, and the far one, at 30, adds 0.
  EXPECT_NEAR(mixed[0], 0.2f, 1e-4f) << "half of 0.4 at 10 m, nothing from beyond 15 m";
  EXPECT_NEAR(mixed[1], 0.2f, 1e-4f);
}

TEST_F(AudioTest, SdlBackendFallsBackToDummyAndQueues) {
  auto& mixer = World::Current().Service<AudioMixer>();
  ASSERT_TRUE(mixer.UseSdlBackend(22050));
  auto* sdl = dynamic_cast<SdlAudioBackend*>(&mixer.backend());
  ASSERT_NE(sdl, nullptr);
  MakeSource(AudioSynth::Shot())->Play();
  tw.StepFrames(4);
  // Four frames of 1/64 s at 22050 samples per second come to about 1378, which leaves some margin
  // above 1000.
  EXPECT_GT(sdl->framesQueued(), 1000u);
  mixer.SetBackend(nullptr);
}

// No sound device: the game plays silent on the null backend, keeping play time.
TEST_F(AudioTest, SdlBackendWithoutADeviceStaysNull) {
  const char* asked = std::getenv("SDL_AUDIODRIVER");
  // Copied into a string because the pointer from getenv may no longer be valid once setenv has
  // changed the variable.
  const std::string before = asked ? asked : "";
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  auto& mixer = World::Current().Service<AudioMixer>();
  const bool opened = mixer.UseSdlBackend();
  // The variable is put back before anything is checked, so the driver choice cannot leak into
  // later tests. An empty value is treated like an unset one.
  if (before.empty())
    unsetenv("SDL_AUDIODRIVER");
  else
    setenv("SDL_AUDIODRIVER", before.c_str(), 1);
  EXPECT_FALSE(opened);
  EXPECT_EQ(std::string(mixer.backend().name()), "null");
  auto* s = MakeSource(Constant(0.5f));
  s->Play();
  tw.StepSeconds(0.25f);
  EXPECT_TRUE(s->isPlaying());
  EXPECT_NEAR(s->time(), 0.25f, 0.02f);
}

// The home tune is rendered with rotating phasors; it must stay the tune its formula writes.
TEST(AudioSynth, HomeMusicFollowsItsFormula) {
  // Four roots of two seconds each make the eight-second tune, and the eight steps are the
  // quarter-second notes within each bar.
  const float roots[] = {220.0f, 174.61f, 261.63f, 196.0f};
  const float steps[] = {1.0f, 1.2f, 1.5f, 2.0f, 1.5f, 1.2f, 1.0f, 0.75f};
  const double tau = 6.283185307179586;
  auto formula = [&](int i) {
    const double t = static_cast<double>(i) / AudioSynth::kRate;
    const int bar = static_cast<int>(t / 2) % 4;
    const double inBar = std::fmod(t, 2.0);
    // Notes start on whole samples: note n at n * rate / 4, rounded down.
    int n = i * 4 / AudioSynth::kRate;
    // The division above can come out one note too low where a quarter second is not a whole
    // number of samples. At a rate of 22050, note 1 starts at sample 5512, but 5512 * 4 / 22050
    // gives 0, so the next note's start is tested and n becomes 1.
    if ((n + 1) * AudioSynth::kRate / 4 <= i) ++n;
    const int note = n % 8;
    // Runs from 0 to just under 1 within a note, so the pluck fades to about e^-4, or 2 percent,
    // before the next one starts.
    const double u = (i - n * AudioSynth::kRate / 4) / (AudioSynth::kRate / 4.0);
    const double pluck = 0.22 * std::sin(tau * roots[bar] * steps[note] * t) * std::exp(-4 * u);
    // The half-sine swell is zero at both ends of a bar, so the pad's change of root makes no jump
    // in the signal.
    const double pad = 0.07 * std::sin(3.14159265358979 * inBar / 2) *
                       (std::sin(tau * roots[bar] * 0.5 * t) + std::sin(tau * roots[bar] * 0.75 * t));
    return pluck + pad;
  };
  const auto clip = AudioSynth::HomeMusic();
  ASSERT_EQ(clip->samples.size(), static_cast<size_t>(8 * AudioSynth::kRate));
  double worst = 0;
  // Every seventh sample is enough to find drift that builds up over the tune. The limit of 0.002
  // leaves room for float rounding in the phasors.
  for (size_t i = 0; i < clip->samples.size(); i += 7)
    worst = std::max(worst, std::abs(clip->samples[i] - formula(static_cast<int>(i))));
  EXPECT_LT(worst, 2e-3);
}

TEST(AudioSynth, ClipsAreNonEmptyAndInRange) {
  for (const auto& c : {AudioSynth::Click(), AudioSynth::Beep(), AudioSynth::Shot(), AudioSynth::Hit(),
                        AudioSynth::CrateBreak(), AudioSynth::LowHealthBeep(), AudioSynth::UnlockJingle(),
                        AudioSynth::AmbienceLoop(1), AudioSynth::Footstep(), AudioSynth::Reload()}) {
    ASSERT_FALSE(c->samples.empty()) << c->name;
    EXPECT_GT(c->length(), 0.01f);
    float peak = 0;
    for (float s : c->samples) peak = std::max(peak, std::fabs(s));
    // Above 1.0 a sample would be out of range, and the lower limit of 0.05 catches a clip that
    // has samples but cannot really be heard.
    EXPECT_LE(peak, 1.0f) << c->name;
    EXPECT_GT(peak, 0.05f) << c->name << " is silent";
  }
}
