#pragma once
// The player's guns' animation controllers and handling noises. Each gun
// draws with a short clip and reloads with a clip as long as its reload; the
// clips' events call the Tovo_WeaponSound operations by name (clip out, clip
// in, bolt), so the noises follow the animation.
#include "game/state/weapons.h"
#include "platform/engine/anim/animator_controller.h"

class Tovo_WeaponSound;

inline constexpr const char* kGunDrawState = "Draw";
inline constexpr const char* kGunIdleState = "Idle";
inline constexpr const char* kGunReloadState = "Reload";

// "Draw" (the default state, so it plays at every draw), "Idle" and "Reload"
// of `reloadSeconds`. One controller per gun and length, shared.
bb::AnimatorControllerPtr GunController(Weapons gun, float reloadSeconds);
// The clip of the controller's reload state, or null.
bb::AnimationClipPtr GunReloadClip(const bb::AnimatorController& controller);
// Fills all twenty-five noise clips (synthesized once, shared by every gun).
void SetWeaponSoundClips(Tovo_WeaponSound& sounds);
