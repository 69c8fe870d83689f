/*
 * Synthesizes sound effects and music as mono clips at kRate. Most functions give Make a formula
 * of t, the time in seconds, and u, the share of the clip already played; Render evaluates it for
 * each sample in order and clamps the result. Noise generators and the ambience filter carry state
 * from sample to sample, so their sound depends on that order. HomeMusic fills its samples
 * directly instead. Each call builds a new clip, so callers that repeat a sound should keep the
 * result.
 */
#include "platform/engine/audio/audio_synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

namespace bb::AudioSynth {

namespace {
constexpr float kTwoPi = 6.28318530718f;

struct Noise {
  uint32_t s;
  // The seed must not be zero: shifts and xors would then give zero for ever.
  explicit Noise(uint32_t seed) : s(seed) {}
  float Next() {  // xorshift32 in [-1, 1]
    s ^= s << 13;
    s ^= s >> 17;
    s ^= s << 5;
    // Dividing the 32-bit state by 2^31 gives 0 to 2, which the subtraction centres on zero.
    return static_cast<float>(s) / 2147483648.0f - 1.0f;
  }
};

std::vector<float> Render(float seconds, const std::function<float(float t, float u)>& f) {
  // A length shorter than one sample still yields one.
  int n = std::max(1, static_cast<int>(seconds * kRate));
  std::vector<float> out(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    float t = static_cast<float>(i) / kRate;
    out[static_cast<size_t>(i)] = std::clamp(f(t, t / seconds), -1.0f, 1.0f);
  }
  return out;
}

AudioClipPtr Make(std::string name, float seconds, const std::function<float(float, float)>& f) {
  return AudioClip::Create(std::move(name), Render(seconds, f), kRate);
}

// Falls from 1 at the start to exp(-k) at the end whatever the clip's length: k = 8 ends near
// 0.0003.
float Decay(float u, float k) { return std::exp(-k * u); }
}  // namespace

AudioClipPtr Tone(std::string name, float hz, float seconds, float volume) {
  return Make(std::move(name), seconds, [=](float t, float u) {
    // Each fade takes a fortieth of the clip, just under 4 ms for 0.15 s.
    float edge = std::min(1.0f, std::min(u, 1 - u) * 40);  // no clicks at the ends
    return volume * edge * std::sin(kTwoPi * hz * t);
  });
}

AudioClipPtr Click() {
  return Make("click", 0.04f, [](float t, float u) { return 0.6f * Decay(u, 8) * std::sin(kTwoPi * 1800 * t); });
}

AudioClipPtr Beep() { return Tone("beep", 880, 0.15f); }

AudioClipPtr Warning() {
  return Make("warning", 0.4f, [](float t, float u) {
    // The change at 0.2 s falls on whole turns of both tones, 132 and 88, so the wave does not
    // jump; another length or pitch may lose that.
    float hz = u < 0.5f ? 660.0f : 440.0f;
    return 0.45f * std::sin(kTwoPi * hz * t) * std::min(1.0f, (0.5f - std::fabs(u - 0.5f)) * 40);
  });
}

AudioClipPtr Shot() {
  // Held by pointer because the lambda's captures are const, while the generator has to move on
  // with each sample.
  auto n = std::make_shared<Noise>(17u);
  return Make("shot", 0.35f, [n](float t, float u) {
    return 0.9f * Decay(u, 9) * (0.7f * n->Next() + 0.3f * std::sin(kTwoPi * 90 * t));
  });
}

AudioClipPtr DryFire() {
  auto n = std::make_shared<Noise>(23u);
  return Make("dryFire", 0.06f, [n](float, float u) { return 0.5f * Decay(u, 12) * n->Next(); });
}

AudioClipPtr Hit() {
  auto n = std::make_shared<Noise>(29u);
  return Make("hit", 0.15f, [n](float t, float u) {
    return 0.8f * Decay(u, 6) * (0.5f * n->Next() + 0.5f * std::sin(kTwoPi * 160 * t));
  });
}

AudioClipPtr HeadShot() {
  auto n = std::make_shared<Noise>(31u);
  return Make("headShot", 0.25f, [n](float t, float u) {
    return 0.8f * Decay(u, 5) * (0.4f * n->Next() + 0.6f * std::sin(kTwoPi * (1200 - 800 * u) * t));
  });
}

AudioClipPtr CrateBreak() {
  auto n = std::make_shared<Noise>(37u);
  return Make("crateBreak", 0.5f, [n](float t, float u) {
    // Full level for the first 10 ms of every 70 ms, about a third of it in between.
    float crack = std::fmod(t, 0.07f) < 0.01f ? 1.0f : 0.35f;  // splintering bursts
    return 0.8f * Decay(u, 4) * crack * n->Next();
  });
}

AudioClipPtr LowHealthBeep() {
  return Make("lowHealth", 0.5f, [](float t, float u) {
    // Two beeps of 0.1 s, starting at 0 and 0.2 s, then silence up to 0.5 s. Each holds 100 whole
    // turns of the tone, so it begins and ends near zero.
    bool on = u < 0.2f || (u > 0.4f && u < 0.6f);
    return on ? 0.5f * std::sin(kTwoPi * 1000 * t) : 0.0f;
  });
}

AudioClipPtr UnlockJingle() {
  static const float notes[] = {523.25f, 659.25f, 783.99f, 1046.5f};
  return Make("unlock", 0.8f, [](float t, float u) {
    // At u = 0.3 this picks note 1 with local at 0.2; the limit keeps the index inside the table.
    int i = std::min(3, static_cast<int>(u * 4));
    float local = u * 4 - static_cast<float>(i);
    return 0.45f * Decay(local, 3) * std::sin(kTwoPi * notes[i] * t);
  });
}

// The rising factor also multiplies t, so the pitch heard climbs at twice the factor's slope, from
// 600 to 2400 Hz.
AudioClipPtr PickUp() {
  return Make("pickUp", 0.2f,
              [](float t, float u) { return 0.45f * Decay(u, 2) * std::sin(kTwoPi * (600 + 900 * u) * t); });
}

AudioClipPtr Reload() {
  auto n = std::make_shared<Noise>(41u);
  return Make("reload", 0.3f, [n](float t, float) {
    // Two clacks of 30 ms, at the start and at 0.2 s.
    float clack = (t < 0.03f || (t > 0.2f && t < 0.23f)) ? 1.0f : 0.0f;
    return 0.6f * clack * n->Next();
  });
}

AudioClipPtr Footstep() {
  auto n = std::make_shared<Noise>(43u);
  return Make("footstep", 0.12f, [n](float t, float u) {
    return 0.4f * Decay(u, 10) * (0.6f * n->Next() + 0.4f * std::sin(kTwoPi * 70 * t));
  });
}

AudioClipPtr AmbienceLoop(float seconds) {
  auto n = std::make_shared<Noise>(47u);
  // The filter's memory: each sample moves it 2% of the way to fresh noise, which leaves mostly
  // low frequencies.
  auto low = std::make_shared<float>(0.0f);
  return Make("ambience", seconds, [n, low](float t, float) {
    *low += 0.02f * (n->Next() - *low);  // brown-ish wind
    return 0.25f * *low * 4 + 0.05f * std::sin(kTwoPi * 55 * t);
  });
}

AudioClipPtr Music(float seconds) {
  static const float bass[] = {110.0f, 130.81f, 98.0f, 146.83f};
  return Make("music", seconds, [](float t, float) {
    // Each bass note lasts 2 s, so the default 8 s plays the four once; longer clips repeat them.
    int bar = static_cast<int>(t / 2) % 4;
    float beat = std::fmod(t, 0.5f) / 0.5f;
    return 0.3f * std::sin(kTwoPi * bass[bar] * t) * Decay(beat, 2) + 0.1f * std::sin(kTwoPi * bass[bar] * 2 * t);
  });
}

AudioClipPtr HomeMusic() {
  // Four bars of two seconds (A minor, F, C, G), eight arpeggio notes a bar: a plucked note decaying
  // over its quarter second, over a pad of two tones swelling in and out within each bar, so bar
  // changes do not click. Made at the home screen's start, so the sines are rotating phasors (a few
  // multiply-adds a sample instead of four sines): the same tune as the formula, an order faster.
  static const float roots[] = {220.0f, 174.61f, 261.63f, 196.0f};
  static const float steps[] = {1.0f, 1.2f, 1.5f, 2.0f, 1.5f, 1.2f, 1.0f, 0.75f};
  constexpr double kTau = 6.283185307179586;
  // sin and cos of `hz` turns a second at sample `at`, and the turn of one sample.
  struct Phasor {
    double s, c, ds, dc;
    Phasor(double hz, int at) {
      const double a = kTau * hz * at / kRate, d = kTau * hz / kRate;
      s = std::sin(a), c = std::cos(a), ds = std::sin(d), dc = std::cos(d);
    }
    float Next() {
      const float v = static_cast<float>(s);
      // Uses sin(a + d) = sin a cos d + cos a sin d. The new sine waits in a local because the
      // cosine's step still needs the old one.
      const double ns = s * dc + c * ds;
      c = c * dc - s * ds;
      s = ns;
      return v;
    }
  };
  // Notes of a quarter second each, on whole samples (a quarter second is not one at every rate).
  auto noteStart = [](int note) { return note * kRate / 4; };
  std::vector<float> out(static_cast<size_t>(noteStart(32)));
  // Applied once a sample, this brings a note down to exp(-4), about 0.018, over its kRate / 4
  // samples.
  const double decayStep = std::exp(-4.0 * 4 / kRate);
  for (int bar = 0; bar < 4; ++bar) {
    const int barStart = noteStart(8 * bar);
    // The swell makes half a turn in a bar, from 0 up to 1 and back, so the pad's tones change
    // while it is silent.
    Phasor swell(0.25, 0), padLow(roots[bar] * 0.5, barStart), padHigh(roots[bar] * 0.75, barStart);
    for (int note = 0; note < 8; ++note) {
      // At 22050 Hz notes start at 0, 5512, 11025 and so on; taking each end from the next start
      // leaves no gap and lets no rounding add up.
      const int from = noteStart(8 * bar + note), to = noteStart(8 * bar + note + 1);
      Phasor pluck(roots[bar] * steps[note], from);
      double decay = 1;
      for (int i = from; i < to; ++i) {
        const float p = 0.22f * pluck.Next() * static_cast<float>(decay);
        const float pad = 0.07f * swell.Next() * (padLow.Next() + padHigh.Next());
        out[static_cast<size_t>(i)] = std::clamp(p + pad, -1.0f, 1.0f);
        decay *= decayStep;
      }
    }
  }
  return AudioClip::Create("homeMusic", std::move(out), kRate);
}

}  // namespace bb::AudioSynth
