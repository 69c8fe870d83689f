#pragma once
// Reloads the gun it sits on: when a reload starts, attacks pause for the
// handler's reload pause and an animator on the gun plays its reload state
// (whose clip events make the handling noises); when the reload clip's length
// has passed, reserve units move into the magazine. Putting the gun away
// cancels the reload.
#include <string>

#include "platform/engine/anim/animation_clip.h"
#include "platform/engine/core/engine.h"
#include "platform/fps/fps_hooks.h"

namespace bb {

class WeaponReloader : public Component {
 public:
  AnimationClipPtr reloadAnimation;  // its length is the reload's length
  float reloadDuration = 1;          // used when there is no clip
  SoundClip reloadSound;
  std::string reloadState = "Reload";  // played on the gun's animator when it has one

  float ReloadLength() const { return reloadAnimation ? reloadAnimation->length : reloadDuration; }
  // False when already reloading, the magazine is full, or no reserve is left.
  bool TryStartReload();
  bool isReloading() const { return reloading_; }
  // 0 at the start of the running reload to 1 at its end (0 when none runs): the display's bar.
  float reloadProgress() const;

  void OnDisable() override {
    reloading_ = false;
    StopCoroutine("Reload");
  }

 private:
  void PlayReloadState();
  Routine Reload(float seconds);
  bool reloading_ = false;
  double startedAt_ = 0;
  float length_ = 0;
};

}  // namespace bb
