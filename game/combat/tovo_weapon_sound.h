#pragma once
// The guns' handling noises, played by name from their reload and draw clips.
// Each operation plays its clip once, flat, at the sound volume. The names are
// what the clips call, so they stay exactly as written (Play_Deagel_clipin too).
#include <string_view>

#include "platform/engine/audio/audio_clip.h"
#include "platform/engine/core/engine.h"

class Tovo_WeaponSound : public bb::Component {
 public:
  bb::AudioClipPtr ak47_boltpull;
  bb::AudioClipPtr ak47_clipin;
  bb::AudioClipPtr ak47_clipout;
  bb::AudioClipPtr deagle_clipin;
  bb::AudioClipPtr deagle_clipout;
  bb::AudioClipPtr m4a1_boltpull;
  bb::AudioClipPtr m4a1_clipin;
  bb::AudioClipPtr m4a1_clipout;
  bb::AudioClipPtr m4a1_deploy;
  bb::AudioClipPtr mac10_boltpull;
  bb::AudioClipPtr mac10_clipin;
  bb::AudioClipPtr mac10_clipout;
  bb::AudioClipPtr p90_boltpull;
  bb::AudioClipPtr p90_clipin;
  bb::AudioClipPtr p90_clipout;
  bb::AudioClipPtr p90_cliprelease;
  bb::AudioClipPtr aug_clipin;
  bb::AudioClipPtr aug_clipout;
  bb::AudioClipPtr aug_cliphit;
  bb::AudioClipPtr aug_boltpull;
  bb::AudioClipPtr aug_boltrelease;
  bb::AudioClipPtr m95_boltpull;
  bb::AudioClipPtr m95_clipout;
  bb::AudioClipPtr m95_clipin;
  bb::AudioClipPtr m95_bulletdrop;

  void Play_AK47_boltpull();
  void Play_AK47_clipin();
  void Play_AK47_clipout();
  void Play_Deagel_clipin();
  void Play_Deagle_clipout();
  void Play_M4A1_boltpull();
  void Play_M4A1_clipin();
  void Play_M4A1_clipout();
  void Play_M4A1_deploy();
  void Play_MAC10_boltpull();
  void Play_MAC10_clipin();
  void Play_MAC10_clipout();
  void Play_P90_boltpull();
  void Play_P90_clipin();
  void Play_P90_clipout();
  void Play_P90_cliprelease();
  void Play_AUG_clipin();
  void Play_AUG_clipout();
  void Play_AUG_cliphit();
  void Play_AUG_boltpull();
  void Play_AUG_boltrelease();
  void Play_M95_boltpull();
  void Play_M95_clipin();
  void Play_M95_clipout();
  void Play_M95_bulletdrop();

  // Clip events arrive here by operation name.
  void OnMessage(std::string_view message, const bb::MessageArg& arg) override;
  // The clip field an operation plays, or null for an unknown name.
  bb::AudioClipPtr Tovo_WeaponSound::*ClipOf(std::string_view operation) const;
};
