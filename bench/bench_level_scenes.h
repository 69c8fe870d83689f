#pragma once
// The game's scenes registered for a headless benchmark, with the repository's
// data files wherever the benchmark is run from and stores in a temporary folder.
// BB_LOG=1 echoes the engine's log to stderr.
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/launch/game_start.h"
#include "game/level/tovo_game_ui.h"
#include "game/level/tovo_player_inventory.h"
#include "game/state/weapons.h"
#include "platform/engine/core/log.h"
#include "platform/engine/io/paths.h"
#include "platform/engine/io/prefs.h"
#include "scenes/all_scenes.h"
#include "support/test_world.h"

// Once per program; `dataDir` names the stores' folder under the temporary one.
inline void PrepareScenes(const char* dataDir) {
  static bool done = false;
  if (done) return;
  done = true;
  if (std::getenv("BB_LOG")) bb::Debug::SetEcho(true);
  if (!std::getenv("BB_ASSETS")) setenv("BB_ASSETS", BB_BENCH_ASSETS, 0);
  std::string dir = (std::filesystem::temp_directory_path() / dataDir).string();
  bb::Paths::SetDataDirOverride(dir);
  bb::PlayerPrefs::Open(dir + "/prefs.sqlite");
  DefineGameLayers();
  RegisterAllScenes();
}

// Loads `map` and closes its weapon offer with the AK47 drawn into slot A, as a free slot would;
// false with `error` set when the level did not come up.
inline bool StartLevelWithAk47(bb::TestWorld& tw, const char* map, std::string& error) {
  if (!tw.LoadScene(map)) return (error = std::string("no scene ") + map), false;
  Tovo_GameUI* ui = Tovo_GameUI::Instance.get();
  if (!ui || !ui->myTovo_PlayerInventory) return (error = "no level controller"), false;
  if (!tw.StepUntil([&] { return ui->chooseWeaponUI && ui->chooseWeaponUI->activeSelf(); }, 3))
    return (error = "no weapon offer"), false;
  ui->hasGetWeaponA = true;
  ui->myCurrentWeaponA = Weapons::AK47;
  ui->WeaponAName = "AK47";
  ui->hasWeaponList.push_back("AK47");
  *FindGun(Weapons::AK47)->heldFlag = 1;
  ui->OnClickChooseWeaponUICloseBtn();
  return true;
}
