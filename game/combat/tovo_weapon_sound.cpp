/*
 * Plays one gun handling noise per operation name. A message goes through ClipOf, which searches a
 * constant table of names and member pointers, and the pointer found is applied to this component
 * to reach its clip field. The Play_ methods reach the same fields directly, without the table,
 * and both routes end in PlayOnce.
 */
#include "game/combat/tovo_weapon_sound.h"

#include "game/util/sound_manager.h"

using namespace bb;

namespace {
using Clip = AudioClipPtr Tovo_WeaponSound::*;
// Holds a pointer to member rather than a clip, so one compile-time table serves every instance,
// whatever clips each has assigned.
struct Entry {
  std::string_view operation;
  Clip clip;
};
// Each row must name the same field as the Play_ method of that name further down, since the two
// lists are kept separately. A new noise needs a field, a row here and a method. Row order does
// not matter while the names stay unique.
constexpr Entry kOperations[] = {
    {"Play_AK47_boltpull", &Tovo_WeaponSound::ak47_boltpull},
    {"Play_AK47_clipin", &Tovo_WeaponSound::ak47_clipin},
    {"Play_AK47_clipout", &Tovo_WeaponSound::ak47_clipout},
    {"Play_Deagel_clipin", &Tovo_WeaponSound::deagle_clipin},
    {"Play_Deagle_clipout", &Tovo_WeaponSound::deagle_clipout},
    {"Play_M4A1_boltpull", &Tovo_WeaponSound::m4a1_boltpull},
    {"Play_M4A1_clipin", &Tovo_WeaponSound::m4a1_clipin},
    {"Play_M4A1_clipout", &Tovo_WeaponSound::m4a1_clipout},
    {"Play_M4A1_deploy", &Tovo_WeaponSound::m4a1_deploy},
    {"Play_MAC10_boltpull", &Tovo_WeaponSound::mac10_boltpull},
    {"Play_MAC10_clipin", &Tovo_WeaponSound::mac10_clipin},
    {"Play_MAC10_clipout", &Tovo_WeaponSound::mac10_clipout},
    {"Play_P90_boltpull", &Tovo_WeaponSound::p90_boltpull},
    {"Play_P90_clipin", &Tovo_WeaponSound::p90_clipin},
    {"Play_P90_clipout", &Tovo_WeaponSound::p90_clipout},
    {"Play_P90_cliprelease", &Tovo_WeaponSound::p90_cliprelease},
    {"Play_AUG_clipin", &Tovo_WeaponSound::aug_clipin},
    {"Play_AUG_clipout", &Tovo_WeaponSound::aug_clipout},
    {"Play_AUG_cliphit", &Tovo_WeaponSound::aug_cliphit},
    {"Play_AUG_boltpull", &Tovo_WeaponSound::aug_boltpull},
    {"Play_AUG_boltrelease", &Tovo_WeaponSound::aug_boltrelease},
    {"Play_M95_boltpull", &Tovo_WeaponSound::m95_boltpull},
    {"Play_M95_clipin", &Tovo_WeaponSound::m95_clipin},
    {"Play_M95_clipout", &Tovo_WeaponSound::m95_clipout},
    {"Play_M95_bulletdrop", &Tovo_WeaponSound::m95_bulletdrop},
};

// An unassigned clip is skipped silently. The volume is read at each call, so a change applies
// from the next noise.
void PlayOnce(const AudioClipPtr& clip) {
  if (clip) SoundManager::PlaySound(clip, SoundManager::soundVolume);
}
}  // namespace

// Linear search with an exact, case-sensitive comparison: "Play_M95_clipin" gives the m95_clipin
// member, while "play_m95_clipin" gives null.
Clip Tovo_WeaponSound::ClipOf(std::string_view operation) const {
  for (const Entry& e : kOperations)
    if (e.operation == operation) return e.clip;
  return nullptr;
}

void Tovo_WeaponSound::OnMessage(std::string_view message, const MessageArg& /*arg*/) {
  // A message that names no operation gives a null member pointer, which must not be applied to
  // this, so it is tested first. The clip in the field may still be null; PlayOnce handles that.
  if (Clip clip = ClipOf(message)) PlayOnce(this->*clip);
}

void Tovo_WeaponSound::Play_AK47_boltpull() { PlayOnce(ak47_boltpull); }
void Tovo_WeaponSound::Play_AK47_clipin() { PlayOnce(ak47_clipin); }
void Tovo_WeaponSound::Play_AK47_clipout() { PlayOnce(ak47_clipout); }
void Tovo_WeaponSound::Play_Deagel_clipin() { PlayOnce(deagle_clipin); }
void Tovo_WeaponSound::Play_Deagle_clipout() { PlayOnce(deagle_clipout); }
void Tovo_WeaponSound::Play_M4A1_boltpull() { PlayOnce(m4a1_boltpull); }
void Tovo_WeaponSound::Play_M4A1_clipin() { PlayOnce(m4a1_clipin); }
void Tovo_WeaponSound::Play_M4A1_clipout() { PlayOnce(m4a1_clipout); }
void Tovo_WeaponSound::Play_M4A1_deploy() { PlayOnce(m4a1_deploy); }
void Tovo_WeaponSound::Play_MAC10_boltpull() { PlayOnce(mac10_boltpull); }
void Tovo_WeaponSound::Play_MAC10_clipin() { PlayOnce(mac10_clipin); }
void Tovo_WeaponSound::Play_MAC10_clipout() { PlayOnce(mac10_clipout); }
void Tovo_WeaponSound::Play_P90_boltpull() { PlayOnce(p90_boltpull); }
void Tovo_WeaponSound::Play_P90_clipin() { PlayOnce(p90_clipin); }
void Tovo_WeaponSound::Play_P90_clipout() { PlayOnce(p90_clipout); }
void Tovo_WeaponSound::Play_P90_cliprelease() { PlayOnce(p90_cliprelease); }
void Tovo_WeaponSound::Play_AUG_clipin() { PlayOnce(aug_clipin); }
void Tovo_WeaponSound::Play_AUG_clipout() { PlayOnce(aug_clipout); }
void Tovo_WeaponSound::Play_AUG_cliphit() { PlayOnce(aug_cliphit); }
void Tovo_WeaponSound::Play_AUG_boltpull() { PlayOnce(aug_boltpull); }
void Tovo_WeaponSound::Play_AUG_boltrelease() { PlayOnce(aug_boltrelease); }
void Tovo_WeaponSound::Play_M95_boltpull() { PlayOnce(m95_boltpull); }
void Tovo_WeaponSound::Play_M95_clipin() { PlayOnce(m95_clipin); }
void Tovo_WeaponSound::Play_M95_clipout() { PlayOnce(m95_clipout); }
void Tovo_WeaponSound::Play_M95_bulletdrop() { PlayOnce(m95_bulletdrop); }
