/*
 * Serves twelve guns with one code path by looking up each gun's item types and given flag in a
 * table of member pointers. Awake resets the flags, and Start then brings the framework inventory
 * in line with the held flags. OnUpdateWeaponList hands over newly held guns and marks them given;
 * those marks decide which guns RandomGetBullet may pick before it passes one to AddBullet.
 * OnUpdateAmmo goes the other way and saves the inventory's counts.
 */
#include "game/level/tovo_player_inventory.h"

#include <array>
#include <cstddef>
#include <string>

#include "game/level/pick_up_gun_table.h"
#include "game/level/tovo_game_ui.h"
#include "game/state/game_data.h"
#include "game/state/state_flow.h"
#include "game/util/my_pool_manager.h"
#include "game/util/sound_manager.h"
#include "platform/engine/io/prefs.h"
#include "platform/fps/inventory.h"

using namespace bb;

namespace {
using T = Tovo_PlayerInventory;
// Holds pointers to members, not to objects, so one constant table fits any instance; the three
// Field methods apply them to this.
struct Fields {
  UnitBankTypePtr T::*gun;
  bool T::*given;
  UnitTypePtr T::*bullet;
};
// In the order of the guns' numbers.
constexpr std::array<Fields, 12> kFields{{
    {&T::Deagle, &T::hasGetDeagle, &T::Deagle_Bullet},
    {&T::AK47, &T::hasGetAK47, &T::AK47_Bullet},
    {&T::M4A1, &T::hasGetM4A1, &T::M4A1_Bullet},
    {&T::MAC10, &T::hasGetMAC10, &T::MAC10_Bullet},
    {&T::P90, &T::hasGetP90, &T::P90_Bullet},
    {&T::AUG, &T::hasGetAUG, &T::AUG_Bullet},
    {&T::M95, &T::hasGetM95, &T::M95_Bullet},
    {&T::Pistol, &T::hasGetPistol, &T::Pistol_Bullet},
    {&T::Revolver, &T::hasGetRevolver, &T::Revolver_Bullet},
    {&T::Machinegun, &T::hasGetMachinegun, &T::Machinegun_Bullet},
    {&T::AssaultRifle, &T::hasGetAssaultRifle, &T::AssaultRifle_Bullet},
    {&T::Shotgun, &T::hasGetShotgun, &T::Shotgun_Bullet},
}};

// Gun numbers start at 1 and the table at 0: number 12 reads kFields[11], while 0 or 13 gives
// nullptr instead of reading outside the table.
const Fields* FieldsOf(Weapons w) {
  const int n = static_cast<int>(w);
  if (n < 1 || n > 12) return nullptr;
  return &kFields[static_cast<std::size_t>(n - 1)];
}

bool Held(Weapons w) {
  const GunInfo* g = FindGun(w);
  return g && *g->heldFlag != 0;
}
}  // namespace

UnitBankTypePtr* Tovo_PlayerInventory::GunField(Weapons w) {
  const Fields* f = FieldsOf(w);
  return f ? &(this->*(f->gun)) : nullptr;
}
UnitTypePtr* Tovo_PlayerInventory::BulletField(Weapons w) {
  const Fields* f = FieldsOf(w);
  return f ? &(this->*(f->bullet)) : nullptr;
}
// Returns the address of the member itself, so OnUpdateWeaponList can set the flag through it.
bool* Tovo_PlayerInventory::GivenField(Weapons w) {
  const Fields* f = FieldsOf(w);
  return f ? &(this->*(f->given)) : nullptr;
}

void Tovo_PlayerInventory::Awake() {
  myInventory = GetComponent<Inventory>();
  // Must come before Start, which gives or removes guns by the held flags as they stand after this
  // reset.
  ResetGunHeldFlags();
  for (const Fields& f : kFields) this->*(f.given) = false;
}

void Tovo_PlayerInventory::Start() {
  if (!myInventory) return;
  PlayerPrefs::Batch saves;  // eleven keys, one write to disk
  for (const GunInfo& g : GunTable()) {
    const PickUpGun* gun = FindPickUpGun(g.weapon);
    // The field pointer is used unchecked, so each weapon in GunTable needs a number from 1 to 12;
    // a held one also needs a pick-up entry for its magazine size.
    const UnitBankTypePtr& bank = *GunField(g.weapon);
    const int id = static_cast<int>(g.weapon);
    if (*g.heldFlag != 0) {
      myInventory->TryGiveUnitBank(bank, gun->magazine, id);
      myInventory->TryGiveUnits(*BulletField(g.weapon), *g.ammo);
    } else {
      myInventory->TryRemoveUnitBank(bank, id);
    }
  }
}

void Tovo_PlayerInventory::OnUpdateWeaponList() {
  for (const PickUpGun& gun : PickUpGunTable()) {
    bool& given = *GivenField(gun.weapon);
    // The given flag makes repeated calls harmless: a gun gets its bullet pool and its unit bank
    // once, however often the list is updated.
    if (!Held(gun.weapon) || given) continue;
    if (gun.bulletPool)
      if (MyPoolManager* pm = MyPoolManager::Instance()) MyPoolManager::CreatePoolObj(pm->*(gun.bulletPool));
    if (myInventory) myInventory->TryGiveUnitBank(*GunField(gun.weapon), gun.magazine, static_cast<int>(gun.weapon));
    given = true;
    Debug::Log(gun.givenLog);
  }
}

void Tovo_PlayerInventory::AddBullet(Weapons w) {
  SoundManager::PlaySound(gunPickUp);
  const PickUpGun* gun = FindPickUpGun(w);
  if (!gun || !Held(w)) return;
  // The triple flag is tested first and wins when both are set. OnSuccessRewarded raises it just
  // before it calls RandomGetBullet.
  const int amount = GameData::shouldGet3XBullet ? gun->tripleAmount
                     : GameData::isRwdGetBullet  ? gun->rewardedAmount
                                                 : gun->normalAmount;
  if (myInventory) myInventory->TryGiveUnits(*BulletField(w), amount);
  const std::string tip = "Success add " + std::to_string(amount) + " " + gun->name + " bullet!";
  if (Tovo_GameUI* ui = Tovo_GameUI::Instance.get()) ui->ShowTips(tip);
}

void Tovo_PlayerInventory::RandomGetBullet() {
  ++randomGetBulletCalls;
  bool anyGiven = false;
  for (const Fields& f : kFields) anyGiven |= this->*(f.given);
  // Before the offer has given a gun the draw could never end.
  if (!anyGiven) {
    Debug::LogWarning("RandomGetBullet: no gun has been given yet; no ammunition granted");
    return;
  }
  for (;;) {
    const int i = Random::RangeInt(1, 12);
    Debug::Log("i = " + std::to_string(i));
    const auto w = static_cast<Weapons>(i);
    if (*GivenField(w)) {
      // The draw goes by the given flag, but AddBullet also wants the gun held; if it is not, the
      // draw still ends, with the sound but no ammunition.
      AddBullet(w);
      return;
    }
  }
}

void Tovo_PlayerInventory::OnUpdateAmmo() {
  // Without an inventory there are no counts to read, so the saved reserves stay as they are.
  if (!myInventory) return;
  for (const GunInfo& g : GunTable()) {
    if (g.weapon == Weapons::Deagle) continue;  // its reserve has never been saved
    SaveGunAmmo(g.weapon, myInventory->GetUnitCount(*BulletField(g.weapon)));
  }
}

void Tovo_PlayerInventory::OnPlayerReborn() {
  if (myInventory) myInventory->SetEnabled(true);
}
