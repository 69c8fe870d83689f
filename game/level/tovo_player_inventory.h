#pragma once
// The player's pick-up inventory, on the player object: turns the game's gun
// and ammunition bookkeeping (MyData) into the framework inventory's items.
// It empties the guns at the first start, gives each gun the weapon offer
// handed out, grants ammunition in fixed amounts with a tip, picks a random
// given gun for crates and rewards, and mirrors the reserves into MyData.
#include "game/state/weapons.h"
#include "platform/engine/audio/audio_clip.h"
#include "platform/engine/core/engine.h"
#include "platform/fps/item_types.h"

namespace bb {
class Inventory;
}

class Tovo_PlayerInventory : public bb::Component {
 public:
  bb::Ref<bb::Inventory> myInventory;
  bb::AudioClipPtr gunPickUp;
  // Guns (a unit bank each), set up in the scene.
  bb::UnitBankTypePtr Deagle, AK47, M4A1, MAC10, P90, AUG, M95, Pistol, Revolver, Machinegun, AssaultRifle, Shotgun;
  // Given to the framework's inventory in this level scene.
  bool hasGetDeagle = false, hasGetAK47 = false, hasGetM4A1 = false, hasGetMAC10 = false, hasGetP90 = false,
       hasGetAUG = false, hasGetM95 = false, hasGetPistol = false, hasGetRevolver = false, hasGetMachinegun = false,
       hasGetAssaultRifle = false, hasGetShotgun = false;
  // Ammunition (units), set up in the scene.
  bb::UnitTypePtr Deagle_Bullet, AK47_Bullet, M4A1_Bullet, MAC10_Bullet, P90_Bullet, AUG_Bullet, M95_Bullet,
      Pistol_Bullet, Revolver_Bullet, Machinegun_Bullet, AssaultRifle_Bullet, Shotgun_Bullet;

  void Awake() override;
  void Start() override;

  // Gives every gun drawn by the offer that has not been given yet.
  void OnUpdateWeaponList();
  void AddDeagleBullet() { AddBullet(Weapons::Deagle); }
  void AddAK47Bullet() { AddBullet(Weapons::AK47); }
  void AddM4A1Bullet() { AddBullet(Weapons::M4A1); }
  void AddMAC10Bullet() { AddBullet(Weapons::MAC10); }
  void AddP90Bullet() { AddBullet(Weapons::P90); }
  void AddAUGBullet() { AddBullet(Weapons::AUG); }
  void AddM95Bullet() { AddBullet(Weapons::M95); }
  void AddPistolBullet() { AddBullet(Weapons::Pistol); }
  void AddRevolverBullet() { AddBullet(Weapons::Revolver); }
  void AddMachinegunBullet() { AddBullet(Weapons::Machinegun); }
  void AddRifleBullet() { AddBullet(Weapons::AssaultRifle); }
  void AddShotgunBullet() { AddBullet(Weapons::Shotgun); }
  // The ammunition grant of one gun (what the twelve above call).
  void AddBullet(Weapons w);
  // Ammunition for a random given gun; nothing (and a warning) while none is given.
  virtual void RandomGetBullet();
  // Mirrors the reserve of eleven guns (not the Deagle) into MyData and the store.
  void OnUpdateAmmo();
  void OnPlayerReborn();

  // The scene's item-type fields and the given flag of a gun; null for Weapons::Null.
  bb::UnitBankTypePtr* GunField(Weapons w);
  bb::UnitTypePtr* BulletField(Weapons w);
  bool* GivenField(Weapons w);

  int randomGetBulletCalls = 0;  // read by tests
};
