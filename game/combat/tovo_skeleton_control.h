#pragma once
// Dresses a skeleton model with the weapon, shield and helmet of the current
// equipment variant (MyData::CurrentSkeletonType), at every enable, so a
// pooled skeleton wears the variant current at its reuse.
#include "game/state/my_data.h"
#include "platform/engine/core/engine.h"

class Tovo_SkeletonControl : public bb::Component {
 public:
  bb::Ref<bb::GameObject> WoodenShield;
  bb::Ref<bb::GameObject> BronzeShield;
  bb::Ref<bb::GameObject> Helmet;
  bb::Ref<bb::GameObject> Dagger;
  bb::Ref<bb::GameObject> Spear;

  void OnEnable() override;

  // Shows the parts of one variant; other values change nothing.
  void Apply(MyData::SkeletonType type);

  void BeSkeleton_None();
  void BeSkeleton_Dagger();
  void BeSkeleton_Spear();
  void BeSkeleton_Dagger_WoodenShield();
  void BeSkeleton_Dagger_BronzeShield();
  void BeSkeleton_Spear_WoodenShield();
  void BeSkeleton_Spear_BronzeShield();
  void BeSkeleton_Spear_BronzeShield_Helmet();
  void BeSkeleton_Dagger_BronzeShield_Helmet();

 private:
  void Show(bool dagger, bool spear, bool woodenShield, bool bronzeShield, bool helmet);
};
