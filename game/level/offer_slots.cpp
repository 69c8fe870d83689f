/*
 * Turns a slot number into a bundle of references to that slot's fields in the Tovo_GameUI passed
 * in. Only the placement is a copy: writing through a view changes the controller itself, so a
 * view must not outlive it.
 */
#include "game/level/offer_slots.h"

using AP = GameData::AdPlacement;

// The initialisers are matched to WeaponSlotView by position, so their order must follow the
// struct's.
WeaponSlotView WeaponSlot(Tovo_GameUI& u, int slot) {
  switch (slot) {
    case 0:
      return {AP::RwdGetWeaponA, u.hasGetWeaponA,     u.myCurrentWeaponA,  u.WeaponAName,
              u.WeaponAPoint,    u.chooseWeaponAText, u.chooseWeaponVideoA};
    case 1:
      return {AP::RwdGetWeaponB, u.hasGetWeaponB,     u.myCurrentWeaponB,  u.WeaponBName,
              u.WeaponBPoint,    u.chooseWeaponBText, u.chooseWeaponVideoB};
    // Takes slot 2 and also every number outside 0 to 2; nothing reports a wrong slot.
    default:
      return {AP::RwdGetWeaponC, u.hasGetWeaponC,     u.myCurrentWeaponC,  u.WeaponCName,
              u.WeaponCPoint,    u.chooseWeaponCText, u.chooseWeaponVideoC};
  }
}

BulletSlotView BulletSlot(Tovo_GameUI& u, int slot) {
  switch (slot) {
    case 0:
      // Neighbouring fields here share a type, so two swapped entries would still compile. The A1
      // count text becomes rewardedLabel, the A2 one freeLabel, and videoADA the rewardMarker.
      return {AP::RwdGetBulletA,  u.hasGetWeaponA,         u.myCurrentWeaponA,  u.chooseWeaponAText,
              u.hasGetBulletA,    u.addBulletWeaponAPoint, u.chooseBulletAText, u.addBulletA1Count,
              u.addBulletA2Count, u.chooseBulletAGiftObj,  u.freeAddBulletA,    u.chooseBulletVideoA,
              u.videoADA,         u.chooseBulletABtn};
    case 1:
      return {AP::RwdGetBulletB,  u.hasGetWeaponB,         u.myCurrentWeaponB,  u.chooseWeaponBText,
              u.hasGetBulletB,    u.addBulletWeaponBPoint, u.chooseBulletBText, u.addBulletB1Count,
              u.addBulletB2Count, u.chooseBulletBGiftObj,  u.freeAddBulletB,    u.chooseBulletVideoB,
              u.videoADB,         u.chooseBulletBBtn};
    default:
      return {AP::RwdGetBulletC,  u.hasGetWeaponC,         u.myCurrentWeaponC,  u.chooseWeaponCText,
              u.hasGetBulletC,    u.addBulletWeaponCPoint, u.chooseBulletCText, u.addBulletC1Count,
              u.addBulletC2Count, u.chooseBulletCGiftObj,  u.freeAddBulletC,    u.chooseBulletVideoC,
              u.videoADC,         u.chooseBulletCBtn};
  }
}
