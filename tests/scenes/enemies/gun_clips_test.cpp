// The guns' draw and reload clips: every event calls a handling-noise
// operation that exists and has a clip, inside the clip's length.
#include "scenes/combat/gun_clips.h"

#include <gtest/gtest.h>

#include "game/combat/tovo_weapon_sound.h"
#include "game/state/weapons.h"
#include "support/test_world.h"

using namespace bb;

namespace {

// Each event names its operation as text, and ClipOf turns that name into a pointer to a member of
// Tovo_WeaponSound, null when there is no such operation. Reading that member on the component
// then shows whether SetWeaponSoundClips has filled it, so a misspelt name and an empty clip fail
// separately.
TEST(GunClips, EveryEventOfEveryGunPlaysANoiseWithinItsClip) {
  TestWorld tw;
  Tovo_WeaponSound& sounds = *tw.Make("gun")->AddComponent<Tovo_WeaponSound>();
  SetWeaponSoundClips(sounds);
  for (const GunInfo& g : GunTable()) {
    SCOPED_TRACE(static_cast<int>(g.weapon));
    // The same length goes into the controller and is expected back from its reload clip.
    const float reloadSeconds = 2.3f;
    AnimatorControllerPtr c = GunController(g.weapon, reloadSeconds);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->defaultState, kGunDrawState) << "every draw starts with the draw clip";
    AnimationClipPtr reload = GunReloadClip(*c);
    ASSERT_NE(reload, nullptr);
    EXPECT_FLOAT_EQ(reload->length, reloadSeconds) << "the reload pause is read from this clip";

    int drawEvents = 0, reloadEvents = 0;
    for (const AnimatorState& s : c->states) {
      ASSERT_NE(s.clip, nullptr);
      // Below any allowed time, so a first event at 0 still passes the strict "later than the
      // last" check.
      float last = -1;
      for (const AnimationEvent& e : s.clip->events) {
        SCOPED_TRACE(s.name + ": " + e.functionName);
        auto field = sounds.ClipOf(e.functionName);
        ASSERT_NE(field, nullptr) << "no such operation";
        EXPECT_NE(sounds.*field, nullptr) << "operation without a clip";
        EXPECT_GE(e.time, 0);
        // Strictly inside: an event exactly at the clip's end fails.
        EXPECT_LT(e.time, s.clip->length);
        EXPECT_GT(e.time, last) << "events in the order they happen";
        last = e.time;
      }
      if (s.name == kGunDrawState) drawEvents = static_cast<int>(s.clip->events.size());
      if (s.name == kGunReloadState) reloadEvents = static_cast<int>(s.clip->events.size());
    }
    EXPECT_EQ(drawEvents, 1);
    EXPECT_GE(reloadEvents, 2) << "at least clip out and clip in";
  }
}

TEST(GunClips, ControllersAreSharedPerGunAndLength) {
  // The pointers are compared, so two equal copies would not pass: the same gun and length must
  // give one controller, and another length a different one.
  EXPECT_EQ(GunController(Weapons::AK47, 2.2f), GunController(Weapons::AK47, 2.2f));
  EXPECT_NE(GunController(Weapons::AK47, 2.2f), GunController(Weapons::AK47, 3));
  EXPECT_FLOAT_EQ(GunReloadClip(*GunController(Weapons::AK47, 3))->length, 3);
}

}  // namespace
