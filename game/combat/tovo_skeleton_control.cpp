/*
 * Turns one equipment variant into five on/off switches. OnEnable reads the shared
 * MyData::CurrentSkeletonType, Apply picks the matching BeSkeleton method, and that calls Show
 * with a full row of flags. Because a row covers all five parts, no variant depends on what the
 * model wore before.
 */
#include "game/combat/tovo_skeleton_control.h"

#include "game/util/tovo_utility.h"

using namespace bb;
using Type = MyData::SkeletonType;

// The variant must be set before the skeleton is enabled; a later change shows only at the next
// enable or through a direct Apply.
void Tovo_SkeletonControl::OnEnable() { Apply(MyData::CurrentSkeletonType); }

void Tovo_SkeletonControl::Apply(Type type) {
  // There is no default, so a new variant needs a case here as well as its own method.
  switch (type) {
    case Type::Skeleton_None: BeSkeleton_None(); break;
    case Type::Skeleton_Dagger: BeSkeleton_Dagger(); break;
    case Type::Skeleton_Spear: BeSkeleton_Spear(); break;
    case Type::Skeleton_Dagger_WoodenShield: BeSkeleton_Dagger_WoodenShield(); break;
    case Type::Skeleton_Dagger_BronzeShield: BeSkeleton_Dagger_BronzeShield(); break;
    case Type::Skeleton_Spear_WoodenShield: BeSkeleton_Spear_WoodenShield(); break;
    case Type::Skeleton_Spear_BronzeShield: BeSkeleton_Spear_BronzeShield(); break;
    case Type::Skeleton_Dagger_BronzeShield_Helmet: BeSkeleton_Dagger_BronzeShield_Helmet(); break;
    case Type::Skeleton_Spear_BronzeShield_Helmet: BeSkeleton_Spear_BronzeShield_Helmet(); break;
  }
}

// The flags are positional and all bool, so two swapped arguments still compile.
void Tovo_SkeletonControl::Show(bool dagger, bool spear, bool woodenShield, bool bronzeShield, bool helmet) {
  Tovo_Utility::Activate(Dagger.get(), dagger);
  Tovo_Utility::Activate(Spear.get(), spear);
  Tovo_Utility::Activate(WoodenShield.get(), woodenShield);
  Tovo_Utility::Activate(BronzeShield.get(), bronzeShield);
  Tovo_Utility::Activate(Helmet.get(), helmet);
}

//                                                             dagger spear  wooden bronze helmet
void Tovo_SkeletonControl::BeSkeleton_None() { Show(false, false, false, false, false); }
// No row sets both weapons or both shields, and the helmet comes only with the bronze shield.
void Tovo_SkeletonControl::BeSkeleton_Dagger() { Show(true, false, false, false, false); }
void Tovo_SkeletonControl::BeSkeleton_Spear() { Show(false, true, false, false, false); }
void Tovo_SkeletonControl::BeSkeleton_Dagger_WoodenShield() { Show(true, false, true, false, false); }
void Tovo_SkeletonControl::BeSkeleton_Dagger_BronzeShield() { Show(true, false, false, true, false); }
void Tovo_SkeletonControl::BeSkeleton_Spear_WoodenShield() { Show(false, true, true, false, false); }
void Tovo_SkeletonControl::BeSkeleton_Spear_BronzeShield() { Show(false, true, false, true, false); }
void Tovo_SkeletonControl::BeSkeleton_Spear_BronzeShield_Helmet() { Show(false, true, false, true, true); }
void Tovo_SkeletonControl::BeSkeleton_Dagger_BronzeShield_Helmet() { Show(true, false, false, true, true); }
