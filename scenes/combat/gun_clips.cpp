/*
 * Builds an animation controller for each gun and synthesizes the noises its clips call for.
 * HandlingOf picks the sound operations and their timing, BuildController turns them into events
 * on the draw and reload clips, and GunController caches the result by gun and reload length. Draw
 * and Reload both run out into Idle, but no transition leads into Reload, so that state has to be
 * played directly. SetWeaponSoundClips separately fills the weapon sound component with the audio.
 */
#include "scenes/combat/gun_clips.h"

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/combat/tovo_weapon_sound.h"
#include "platform/engine/audio/audio_clip.h"

using namespace bb;

namespace {

// One gun's handling: what its draw clip calls, and what its reload clip calls
// at which fraction of the reload.
struct Handling {
  // Operations are called by name, so the spelling must match theirs exactly; Deagel and Deagle
  // both occur and neither can be changed here alone. Null means a silent draw.
  const char* draw;
  // Fractions run from 0 to 1 and are listed in playing order.
  std::vector<std::pair<float, const char*>> reload;
};

// Guns without noises of their own borrow a related gun's, as the Machinegun does from the AUG.
Handling HandlingOf(Weapons gun) {
  switch (gun) {
    case Weapons::Deagle:
    case Weapons::Pistol:
    case Weapons::Revolver:
      return {"Play_Deagel_clipin", {{0.2f, "Play_Deagle_clipout"}, {0.7f, "Play_Deagel_clipin"}}};
    case Weapons::AK47:
      return {"Play_AK47_boltpull",
              {{0.15f, "Play_AK47_clipout"}, {0.55f, "Play_AK47_clipin"}, {0.85f, "Play_AK47_boltpull"}}};
    case Weapons::M4A1:
    case Weapons::AssaultRifle:
      return {"Play_M4A1_deploy",
              {{0.15f, "Play_M4A1_clipout"}, {0.55f, "Play_M4A1_clipin"}, {0.85f, "Play_M4A1_boltpull"}}};
    case Weapons::MAC10:
      return {"Play_MAC10_boltpull",
              {{0.15f, "Play_MAC10_clipout"}, {0.6f, "Play_MAC10_clipin"}, {0.85f, "Play_MAC10_boltpull"}}};
    case Weapons::P90:
      return {"Play_P90_boltpull",
              {{0.1f, "Play_P90_cliprelease"},
               {0.25f, "Play_P90_clipout"},
               {0.6f, "Play_P90_clipin"},
               {0.85f, "Play_P90_boltpull"}}};
    case Weapons::AUG:
    case Weapons::Machinegun:
      return {"Play_AUG_boltpull",
              {{0.1f, "Play_AUG_clipout"},
               {0.5f, "Play_AUG_clipin"},
               {0.6f, "Play_AUG_cliphit"},
               {0.8f, "Play_AUG_boltpull"},
               {0.9f, "Play_AUG_boltrelease"}}};
    // Here the bolt is pulled first, before the clip comes out, and the reload ends on the dropped
    // bullet.
    case Weapons::M95:
    case Weapons::Shotgun:
      return {"Play_M95_boltpull",
              {{0.1f, "Play_M95_boltpull"},
               {0.3f, "Play_M95_clipout"},
               {0.6f, "Play_M95_clipin"},
               {0.85f, "Play_M95_bulletdrop"}}};
    case Weapons::Null: break;
  }
  // No gun gets no events, yet BuildController still makes all three states from it.
  return {nullptr, {}};
}

AnimationClipPtr MakeClip(std::string name, float length, bool loop, std::vector<AnimationEvent> events) {
  auto c = std::make_shared<AnimationClip>();
  c->name = std::move(name);
  c->length = length;
  c->loop = loop;
  c->events = std::move(events);
  return c;
}

AnimatorControllerPtr BuildController(Weapons gun, float reloadSeconds) {
  const Handling h = HandlingOf(gun);
  const std::string base = "Gun" + std::to_string(static_cast<int>(gun));
  auto c = std::make_shared<AnimatorController>();
  c->name = base;
  std::vector<AnimationEvent> drawEvents;
  // The time is in seconds, not a fraction, because the draw clip has a fixed length of 0.5. The
  // test keeps a null name out of the event.
  if (h.draw) drawEvents.push_back({0.1f, h.draw, {}});
  std::vector<AnimationEvent> reloadEvents;
  // Scales each fraction to the clip: an AK47 reload of 2 seconds sounds at 0.3, 1.1 and 1.7, so
  // the noises keep their place when the length changes.
  for (auto [at, op] : h.reload) reloadEvents.push_back({at * reloadSeconds, op, {}});
  c->AddState(kGunDrawState, MakeClip(base + "_draw", 0.5f, false, std::move(drawEvents)));
  c->AddState(kGunIdleState, MakeClip(base + "_idle", 2, true, {}));
  c->AddState(kGunReloadState, MakeClip(base + "_reload", reloadSeconds, false, std::move(reloadEvents)));
  c->defaultState = kGunDrawState;
  c->AddExitTransition(kGunDrawState, kGunIdleState);
  c->AddExitTransition(kGunReloadState, kGunIdleState);
  return c;
}

// A metallic handling noise: a noise burst over a tone, both dying away fast.
// Deterministic (its own generator), so runs sound and test the same.
AudioClipPtr Noise(const char* name, float hz, float seconds, float grit) {
  constexpr int kRate = 22050;
  // For example, 0.2 seconds at this rate gives 4410 samples.
  const int n = static_cast<int>(seconds * kRate);
  std::vector<float> samples(static_cast<size_t>(n));
  // Seeding from the pitch gives each pitch its own noise pattern while repeated calls with the
  // same values match.
  uint32_t seed = 0x9e3779b9u ^ static_cast<uint32_t>(hz * 100);
  for (int i = 0; i < n; ++i) {
    seed = seed * 1664525u + 1013904223u;
    // The upper 24 bits fit a float exactly; dividing gives 0 up to but not including 1, which is
    // then stretched to -1 up to 1.
    const float noise = static_cast<float>(seed >> 8) / static_cast<float>(1u << 24) * 2 - 1;
    const float t = static_cast<float>(i) / kRate;
    // Dividing by the length makes every noise fall to about e^-6, or 0.0025, at its end, so short
    // and long ones both finish near silence.
    const float decay = std::exp(-t * 6 / seconds);
    const float tone = std::sin(2 * 3.14159265f * hz * t);
    // The two weights add up to 1 and the result is halved, so for grit between 0 and 1 samples
    // stay within -0.5 and 0.5.
    samples[static_cast<size_t>(i)] = 0.5f * decay * (grit * noise + (1 - grit) * tone);
  }
  return AudioClip::Create(name, std::move(samples), kRate);
}

}  // namespace

// The length is compared exactly, so even a tiny difference builds another controller, and entries
// are kept until the program ends.
AnimatorControllerPtr GunController(Weapons gun, float reloadSeconds) {
  static std::map<std::pair<int, float>, AnimatorControllerPtr> shared;
  auto key = std::make_pair(static_cast<int>(gun), reloadSeconds);
  auto it = shared.find(key);
  if (it != shared.end()) return it->second;
  return shared[key] = BuildController(gun, reloadSeconds);
}

AnimationClipPtr GunReloadClip(const AnimatorController& controller) {
  for (const AnimatorState& s : controller.states)
    if (s.name == kGunReloadState) return s.clip;
  return nullptr;
}

// Six sounds cover all the fields, so changing one of them alters every gun that uses it. They are
// made on the first call; later calls only assign them.
void SetWeaponSoundClips(Tovo_WeaponSound& w) {
  // Clip out: a dull slide; clip in: a sharp snap; bolt pull: a long rasp;
  // release and hit: short knocks; deploy: a rising rattle; the bullet drop a ting.
  static const AudioClipPtr out = Noise("clipout", 180, 0.12f, 0.7f);
  static const AudioClipPtr in = Noise("clipin", 420, 0.08f, 0.6f);
  static const AudioClipPtr bolt = Noise("boltpull", 260, 0.2f, 0.8f);
  static const AudioClipPtr knock = Noise("knock", 320, 0.06f, 0.5f);
  static const AudioClipPtr deploy = Noise("deploy", 220, 0.25f, 0.75f);
  static const AudioClipPtr ting = Noise("bulletdrop", 1800, 0.15f, 0.1f);
  w.ak47_boltpull = bolt;
  w.ak47_clipin = in;
  w.ak47_clipout = out;
  w.deagle_clipin = in;
  w.deagle_clipout = out;
  w.m4a1_boltpull = bolt;
  w.m4a1_clipin = in;
  w.m4a1_clipout = out;
  w.m4a1_deploy = deploy;
  w.mac10_boltpull = bolt;
  w.mac10_clipin = in;
  w.mac10_clipout = out;
  w.p90_boltpull = bolt;
  w.p90_clipin = in;
  w.p90_clipout = out;
  w.p90_cliprelease = knock;
  w.aug_clipin = in;
  w.aug_clipout = out;
  w.aug_cliphit = knock;
  w.aug_boltpull = bolt;
  w.aug_boltrelease = knock;
  w.m95_boltpull = bolt;
  w.m95_clipout = out;
  w.m95_clipin = in;
  w.m95_bulletdrop = ting;
}
