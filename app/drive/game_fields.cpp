// The fields the game's components show to QA through `field`.
#include "app/drive/inspect.h"
#include "game/ads/ads.h"
#include "game/ads/pell_ads.h"
#include "game/combat/enemy.h"
#include "game/combat/spider_ai.h"
#include "game/combat/tovo_damage_handler.h"
#include "game/level/tovo_game_ui.h"
#include "platform/fps/player_damage_handler.h"
#include "platform/fps/player_event_handler.h"
#include "platform/fps/weapon_shooter.h"
#if __has_include("game/combat/new_enemy.h")
#include "game/combat/new_enemy.h"
// Set only when the header is found, so the NewEnemy table at the end is compiled only into builds
// that have that class.
#define BB_HAS_NEW_ENEMY 1
#endif

using nlohmann::json;

namespace drive {

// Gives each component type a name and a table of readers. A reader is a lambda without captures
// that takes the component and returns the value it has at that moment as JSON, so nothing is
// cached here. To show another field, add a row; the row's string is the name it is registered
// under. The static flag makes a second call return without registering again.
void RegisterGameFields() {
  static bool done = false;
  if (done) return;
  done = true;

  // One table row per inspectable field.
  // clang-format off
  RegisterFields<Tovo_GameUI>("Tovo_GameUI", {
      {"currentLevelCount", [](Tovo_GameUI& c) { return json(c.currentLevelCount); }},
      {"currentLevelMaxEnemyCount", [](Tovo_GameUI& c) { return json(c.currentLevelMaxEnemyCount); }},
      {"currentLevelEnemyCount", [](Tovo_GameUI& c) { return json(c.currentLevelEnemyCount); }},
      {"currentCrateNullCount", [](Tovo_GameUI& c) { return json(c.currentCrateNullCount); }},
      {"currentCrateGetBulletCount", [](Tovo_GameUI& c) { return json(c.currentCrateGetBulletCount); }},
      {"continueGame", [](Tovo_GameUI& c) { return json(c.continueGame); }},
      {"hasShowContinueVideo", [](Tovo_GameUI& c) { return json(c.hasShowContinueVideo); }},
      {"hasShowAddHealth", [](Tovo_GameUI& c) { return json(c.hasShowAddHealth); }},
  });
  // The text is held through a pointer, so it is tested first and an unset one reads as JSON null.
  RegisterFields<Ads>("Ads", {
      {"noAds", [](Ads& c) { return json(c.noAds); }},
      {"shouldGetRewards", [](Ads& c) { return json(c.shouldGetRewards); }},
      {"noAdsTimeText", [](Ads& c) { return c.noAdsTimeText ? json(*c.noAdsTimeText) : json(nullptr); }},
  });
  // curPlayerType is a static member, so its reader ignores the component it is handed.
  RegisterFields<PellSDK::PellAds>("PellAds", {
      {"rwdAdSkippedTime", [](PellSDK::PellAds& c) { return json(c.rwdAdSkippedTime); }},
      {"curPlayerType", [](PellSDK::PellAds&) {
         // The names are indexed by the enum's numeric value, so their order must follow the enum.
         // 2 reads as "NoRwdPlayer", while a value outside 0 to 3 comes back as the bare number
         // instead of reading past the array.
         static const char* names[] = {"XPlayer", "RwdPlayer", "NoRwdPlayer", "IAPPlayer"};
         int t = static_cast<int>(PellSDK::PellAds::curPlayerType);
         return t >= 0 && t < 4 ? json(names[t]) : json(t);
       }},
  });
  RegisterFields<bb::PlayerEventHandler>("PlayerEventHandler", {
      {"health", [](bb::PlayerEventHandler& c) { return json(c.Health()); }},
      {"maxHealth", [](bb::PlayerEventHandler& c) { return json(c.MaxHealth()); }},
      {"currentWeaponIndex", [](bb::PlayerEventHandler& c) { return json(c.CurrentWeaponIndex()); }},
      {"currentWeaponAmmoCount", [](bb::PlayerEventHandler& c) { return json(c.CurrentWeaponAmmoCount()); }},
      {"currentWeaponClipCount", [](bb::PlayerEventHandler& c) { return json(c.CurrentWeaponClipCount()); }},
      // Shots of every gun the player carries: tests tell a button press from a shot by it.
      {"shotsFired", [](bb::PlayerEventHandler& c) {
         // Sums over the shooters found under the player's object: two guns with 3 and 5 shots
         // give 8, and no gun gives 0.
         int n = 0;
         for (auto* s : c.gameObject()->GetComponentsInChildren<bb::WeaponShooter>(true)) n += s->shotsFired();
         return json(n);
       }},
  });
  // These rows read the component's own fields, whereas the PlayerEventHandler rows go through its
  // Health() and MaxHealth() methods.
  RegisterFields<bb::PlayerDamageHandler>("PlayerDamageHandler", {
      {"currentHealth", [](bb::PlayerDamageHandler& c) { return json(c.currentHealth); }},
      {"maxHealth", [](bb::PlayerDamageHandler& c) { return json(c.maxHealth); }},
  });
  // The walking skeleton and the spider: state by name, health from their damage component.
  RegisterFields<Enemy>("Enemy", {
      {"currentState", [](Enemy& c) {
         // The position in this list is the state's number, so a state added to the enum needs its
         // name at the same place and a larger bound in the check below.
         static const char* names[] = {"None", "Guard", "SeePlayer", "Trace", "Attack", "PlayerDie", "Die",
                                       "PlayerReborn"};
         int s = static_cast<int>(c.myCurrentState);
         return s >= 0 && s < 8 ? json(names[s]) : json(s);
       }},
      {"isDie", [](Enemy& c) { return json(c.isDie); }},
      {"hasFindPlayer", [](Enemy& c) { return json(c.hasFindPlayer); }},
      {"currentHealth", [](Enemy& c) { return c.myDamageHandler ? json(c.myDamageHandler->currentHealth) : json(nullptr); }},
  });
  // The spider has its own state list without SeePlayer, so the numbers do not match the
  // skeleton's: 3 is "Attack" here but "Trace" there. Keep the two arrays separate.
  RegisterFields<SpiderAI>("SpiderAI", {
      {"currentState", [](SpiderAI& c) {
         // Seven names go with the bound of 7 below; change both together. A script comparing
         // states should expect a string for a listed state and a number for one outside the list.
         static const char* names[] = {"None", "Guard", "Trace", "Attack", "PlayerDie", "Die", "PlayerReborn"};
         int s = static_cast<int>(c.myCurrentState);
         return s >= 0 && s < 7 ? json(names[s]) : json(s);
       }},
      {"isDie", [](SpiderAI& c) { return json(c.isDie); }},
      {"hasFindPlayer", [](SpiderAI& c) { return json(c.hasFindPlayer); }},
      {"currentHealth",
       [](SpiderAI& c) { return c.myDamageHandler ? json(c.myDamageHandler->currentHealth) : json(nullptr); }},
  });
#ifdef BB_HAS_NEW_ENEMY
  // Health sits on this component itself, so no damage handler is looked up and, unlike the two
  // enemies above, the value needs no null case.
  RegisterFields<NewEnemy>("NewEnemy", {
      {"currentHealth", [](NewEnemy& c) { return json(c.currentHealth); }},
      {"maxHealth", [](NewEnemy& c) { return json(c.maxHealth); }},
      {"isDie", [](NewEnemy& c) { return json(c.isDie); }},
      {"currentState", [](NewEnemy& c) {
         // The list starts at "Idle" for 0 and ends at "Fire" for 4; 5 and above, or a negative
         // value, is returned as a number.
         static const char* names[] = {"Idle", "Guard", "FindPlayer", "Trace", "Fire"};
         int s = static_cast<int>(c.currentState);
         return s >= 0 && s < 5 ? json(names[s]) : json(s);
       }},
  });
#endif
  // clang-format on
}

}  // namespace drive
