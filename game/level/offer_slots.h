#pragma once
// The three offer slots work alike; a slot view gathers the controller's
// fields of one slot (A, B or C) so each step is written once.
#include <string>

#include "game/level/tovo_game_ui.h"
#include "game/state/game_data.h"

struct WeaponSlotView {
  GameData::AdPlacement placement;
  bool& hasGetWeapon;
  Weapons& myCurrentWeapon;
  std::string& weaponName;
  bb::Ref<bb::Transform>& point;
  bb::Ref<bb::Text>& text;
  bb::Ref<bb::GameObject>& video;
};

struct BulletSlotView {
  GameData::AdPlacement placement;
  bool& hasGetWeapon;
  Weapons& myCurrentWeapon;
  bb::Ref<bb::Text>& weaponText;
  bool& hasGetBullet;
  bb::Ref<bb::Transform>& point;
  bb::Ref<bb::Text>& text;
  bb::Ref<bb::Text>& rewardedLabel;
  bb::Ref<bb::Text>& freeLabel;
  bb::Ref<bb::GameObject>& gift;
  bb::Ref<bb::GameObject>& freeTaken;
  bb::Ref<bb::GameObject>& video;
  bb::Ref<bb::GameObject>& rewardMarker;
  bb::Ref<bb::Button>& button;
};

// slot 0, 1, 2 = A, B, C
WeaponSlotView WeaponSlot(Tovo_GameUI& ui, int slot);
BulletSlotView BulletSlot(Tovo_GameUI& ui, int slot);
