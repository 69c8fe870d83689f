// The ammunition offer: one slot per drawn gun, opened from the ammunition
// button once a gun runs dry; the first choice is free, the others need a
// rewarded video and grant the larger amount.
#include "game/level/level_ads.h"
#include "game/level/offer_slots.h"
#include "game/level/pick_up_gun_table.h"
#include "game/level/tovo_game_ui.h"
#include "game/level/tovo_player_inventory.h"
#include "game/state/game_data.h"
#include "game/util/sound_manager.h"
#include "platform/engine/core/show.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/graphic.h"

using namespace bb;

namespace {
// Tops up the guns drawn in the weapon offer, through a panel that shares chooseWeaponUI with that
// offer. ShowChooseBulletUI has FillBulletSlot prepare each slot, then stops the clock. A press
// goes through PressBulletSlot, which either grants at once or asks for a video, whose reward
// enters through BulletReward. Both set isRwdGetBullet before they call GetWeaponBullet, and
// hasGetBullet then closes the slot.
void GetWeaponBullet(Tovo_GameUI& u, int slot) {
  BulletSlotView s = BulletSlot(u, slot);
  if (s.myCurrentWeapon != Weapons::Null && u.myTovo_PlayerInventory)
    u.myTovo_PlayerInventory->AddBullet(s.myCurrentWeapon);
  s.hasGetBullet = true;
}

void PressBulletSlot(Tovo_GameUI& u, int slot) {
  BulletSlotView s = BulletSlot(u, slot);
  if (s.hasGetBullet) return;
  SoundManager::PlayBtnSound();
  // Nothing is marked here: the slot stays open until its reward arrives, so a video that gave
  // none can be asked for again.
  if (u.hasFreeGetBullet) {
    LevelAds::ShowRewardedAdFor(s.placement);
    return;
  }
  GameData::isRwdGetBullet = false;
  GetWeaponBullet(u, slot);
  u.hasFreeGetBullet = true;
  Show(s.gift, false);
  Show(s.freeTaken, true);
  // The free choice is spent, so the other slots that hold a gun swap their gift for the video
  // mark.
  for (int other = 0; other < 3; ++other) {
    if (other == slot) continue;
    BulletSlotView o = BulletSlot(u, other);
    if (!o.hasGetWeapon) continue;
    Show(o.gift, false);
    Show(o.video, true);
  }
}

void BulletReward(Tovo_GameUI& u, int slot) {
  GameData::isRwdGetBullet = true;
  GetWeaponBullet(u, slot);
  Show(BulletSlot(u, slot).rewardMarker, false);
}

void FillBulletSlot(Tovo_GameUI& u, int slot) {
  BulletSlotView s = BulletSlot(u, slot);
  // An empty or already served slot only loses its button; its gun model stays where it was.
  if (!s.hasGetWeapon || s.hasGetBullet) {
    Show(s.button, false);
    return;
  }
  if (s.text) s.text->text = s.weaponText ? s.weaponText->text : std::string();
  // The one model of the gun moves over from its weapon slot and is centred on this slot's point.
  if (GameObject* model = u.GunModel(s.myCurrentWeapon)) {
    if (s.point) model->transform()->SetParent(s.point.get(), false);
    model->transform()->SetLocalPosition(Vector3::zero());
  }
  if (const PickUpGun* gun = FindPickUpGun(s.myCurrentWeapon)) {
    if (s.rewardedLabel) s.rewardedLabel->text = gun->rewardedLabel;
    if (s.freeLabel) s.freeLabel->text = gun->freeLabel;
  }
  Show(s.gift, !u.hasFreeGetBullet);
  Show(s.video, u.hasFreeGetBullet);
  Show(s.freeTaken, false);
  Show(s.button, true);
}
}  // namespace

void Tovo_GameUI::TryShowAddBulletBtn() {
  bool open = false;
  for (int slot = 0; slot < 3; ++slot) {
    BulletSlotView s = BulletSlot(*this, slot);
    open |= s.hasGetWeapon && !s.hasGetBullet;
  }
  // This only ever shows the button; OnClickAddBulletBtn hides it. With guns in slots A and B and
  // A already served, B alone still brings it up.
  if (open) Show(addBulletBtn, true);
}

void Tovo_GameUI::OnClickAddBulletBtn() {
  SoundManager::PlayBtnSound();
  Show(addBulletBtn, false);
  StartCoroutine(ShowChooseBulletUI(), "ShowChooseBulletUI");
}

Routine Tovo_GameUI::ShowChooseBulletUI() {
  Show(gameUI, false);
  co_await WaitForSeconds{0.2f};
  Show(chooseWeaponRoot, false);
  Show(chooseBulletRoot, true);
  for (int slot = 0; slot < 3; ++slot) FillBulletSlot(*this, slot);
  Show(chooseWeaponUI, true);
  LevelAds::ShowBannerAd();
  // Stopped last, since the wait above runs on game time and would not end with the clock at 0.
  // The weapon offer's close button starts it again.
  Time::timeScale = 0;
}

void Tovo_GameUI::OnClickChooseWeaponUIBulletABtn() { PressBulletSlot(*this, 0); }
void Tovo_GameUI::OnClickChooseWeaponUIBulletBBtn() { PressBulletSlot(*this, 1); }
void Tovo_GameUI::OnClickChooseWeaponUIBulletCBtn() { PressBulletSlot(*this, 2); }
void Tovo_GameUI::GetWeaponABullet() { GetWeaponBullet(*this, 0); }
void Tovo_GameUI::GetWeaponBBullet() { GetWeaponBullet(*this, 1); }
void Tovo_GameUI::GetWeaponCBullet() { GetWeaponBullet(*this, 2); }
void Tovo_GameUI::RwdGetBulletA() { BulletReward(*this, 0); }
void Tovo_GameUI::RwdGetBulletB() { BulletReward(*this, 1); }
void Tovo_GameUI::RwdGetBulletC() { BulletReward(*this, 2); }
