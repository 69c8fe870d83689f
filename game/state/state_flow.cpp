/*
 * Moves values between the static game fields and the preference store, and puts the fields back
 * to known values. Loading copies keys into fields, write-through sets a field and its key
 * together, and the resets touch fields only, so saved keys survive them. Gun flags and ammunition
 * are reached through the gun table, so no gun is named here.
 */
#include "game/state/state_flow.h"

#include "game/state/game_data.h"
#include "game/state/my_data.h"
#include "game/state/save_warning.h"
#include "game/state/saved_keys.h"
#include "platform/engine/io/prefs.h"

using bb::PlayerPrefs::GetFloat;
using bb::PlayerPrefs::GetInt;

void LoadHomeProgress() {
  // Absent keys keep the field's current value (passedLevel stays 11 on a first launch).
  MyData::hasClickRateBtn_3_5 = GetInt(SavedKeys::hasClickRateBtn_3_5, MyData::hasClickRateBtn_3_5);
  MyData::PassLevelTime = GetInt(SavedKeys::PassLevelTime, MyData::PassLevelTime);
  // The two look values fall back to 0.5 and not to what the field holds, unlike the other keys
  // here: without a saved key, a value changed in memory is lost.
  MyData::LookSensitivity = GetFloat(SavedKeys::LookSensitivity, 0.5f);
  MyData::LookSmooth = GetFloat(SavedKeys::LookSmooth, 0.5f);
  GameData::passedLevel = GetInt(SavedKeys::passedLevel, GameData::passedLevel);
  GameData::part1Map1Star = GetInt(SavedKeys::part1Map1Star, GameData::part1Map1Star);
  GameData::part1Map2Star = GetInt(SavedKeys::part1Map2Star, GameData::part1Map2Star);
  GameData::part1Map3Star = GetInt(SavedKeys::part1Map3Star, GameData::part1Map3Star);
}

// Leaves the ammunition alone, unlike ResetLevelSceneState, which clears both.
void ResetGunHeldFlags() {
  for (const GunInfo& g : GunTable()) *g.heldFlag = 0;
}

void ResetLevelSceneState() {
  for (const GunInfo& g : GunTable()) {
    *g.heldFlag = 0;
    *g.ammo = 0;  // the saved ammunition keys keep their values; nothing reads them
  }
  MyData::isPlayerReborn = false;
  MyData::isPlayerDie = false;
  GameData::totalKillEnemyCount = 0;
}

void WriteThrough(std::string_view key, int& field, int value) {
  field = value;
  bb::PlayerPrefs::SetInt(key, field);
}

void WriteThrough(std::string_view key, float& field, float value) {
  field = value;
  bb::PlayerPrefs::SetFloat(key, field);
}

void SaveGunAmmo(Weapons w, int count) {
  const GunInfo* g = FindGun(w);
  // Weapons::Null has no row, so neither a field nor a key changes.
  if (!g) return;
  *g->ammo = count;
  if (g->ammoKey) bb::PlayerPrefs::SetInt(g->ammoKey, count);
}

// The values repeat the initialisers in MyData and GameData, so a changed default or a new field
// has to be entered here as well.
void ResetStoresToProcessStart() {
  SaveWarning::ResetForNewRun();
  MyData::LookSensitivity = 0.5f;
  MyData::LookSmooth = 0.5f;
  MyData::canShowReviewPanel = 0;
  // Covers the gun fields, isPlayerReborn, isPlayerDie and totalKillEnemyCount, which is why the
  // lists around it leave them out.
  ResetLevelSceneState();
  MyData::isSniperGunNow_b = false;
  MyData::CurrentSelectedMap = MyData::MyMap::MazeWall;
  MyData::CurrentSkeletonType = MyData::SkeletonType::Skeleton_None;
  MyData::hasClickRateBtn_3_5 = 0;
  MyData::PassLevelTime = 0;
  MyData::hasFirstBlood = false;
  MyData::hasFindPlayer = false;

  GameData::CurrentRwdPlacement = GameData::AdPlacement::Null;
  GameData::CurrentSkeletonType = GameData::SkeletonType::Normal;
  GameData::isThirdMap = false;
  GameData::shouldGet3XBullet = false;
  GameData::isRwdGetBullet = false;
  GameData::passedLevel = 11;
  GameData::part1Map1Star = 0;
  GameData::part1Map2Star = 0;
  GameData::part1Map3Star = 0;
  GameData::TotalKillSkeletons = 0;
}
