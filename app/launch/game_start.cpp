/*
 * Brings the program from parsed options to the point where a first scene can be built.
 * PrepareGame runs its steps in order: settings and data folder, the stores, the player's options
 * and progress, then layers, random seed, scenes and sprites. It ends by picking the first scene
 * from the registered names. ConfigureStandIns reads the loaded settings, so it has to come after
 * PrepareGame.
 */
#include "app/launch/game_start.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <string_view>
#include <vector>

#include "app/launch/game_sprites.h"
#include "game/settings/settings.h"
#include "game/state/state_flow.h"
#include "game/util/player_options.h"
#include "platform/engine/core/engine.h"
#include "platform/engine/io/paths.h"
#include "platform/engine/io/prefs.h"
#include "platform/sdk/java/union_fcm_sdk.h"
#include "platform/sdk/mediation/test_ad_network.h"
#include "scenes/all_scenes.h"

void DefineGameLayers() {
  bb::LayerMask::Define(8, "Enemy");
  bb::LayerMask::Define(9, "Ragdoll");
  bb::LayerMask::Define(10, "LocalPlayer");
  bb::LayerMask::Define(11, "Map");
  bb::LayerMask::Define(12, "Shell");
}

// Checks the required scenes before looking at `map`, so even a good map name fails while one of
// them is missing. A map must match a registered name in exact case. "bridge" does not, but it
// equals "Bridge" when case is ignored, so the error suggests that name and lists all of
// kGameScenes.
std::string ChooseFirstScene(const std::string& map, const std::vector<std::string>& registered, std::string& error) {
  auto has = [&](std::string_view name) {
    return std::find(registered.begin(), registered.end(), name) != registered.end();
  };
  for (const char* name : kGameScenes)
    if (!has(name)) {
      error = std::string("the game's scene \"") + name + "\" is not registered";
      return "";
    }
  if (map.empty()) return "Home";
  if (has(map)) return map;
  // A typo gets the names that work, and the one it most likely meant.
  std::string names, meant;
  for (const char* name : kGameScenes) {
    names += std::string(names.empty() ? "" : ", ") + name;
    std::string a(name), b(map);
    if (a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
          // tolower is undefined for most negative values, which a plain char can hold for bytes
          // above 127.
          return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
        }))
      meant = name;
  }
  error = "unknown map: " + map + (meant.empty() ? "" : " (did you mean " + meant + "?)") + "; the maps are " + names;
  return "";
}

// A folder counts when it holds Localization.tsv. A $BB_ASSETS that passes is left as it is;
// otherwise the first match among the candidates is taken.
bool FindAssets() {
  namespace fs = std::filesystem;
  auto hasData = [](const std::string& dir) {
    std::error_code ec;
    // The error_code form reports a folder it cannot look into as false instead of throwing.
    return fs::is_regular_file(fs::path(dir) / "Localization.tsv", ec);
  };
  const char* env = std::getenv("BB_ASSETS");
  if (env && *env) {
    if (hasData(env)) return true;
    bb::Debug::LogWarning(std::string("assets: no game data in $BB_ASSETS (") + env + ")");
  }
  std::vector<std::string> candidates = {"assets"};
#ifdef BB_SOURCE_ASSETS
  candidates.push_back(BB_SOURCE_ASSETS);
#endif
  for (const std::string& dir : candidates)
    if (hasData(dir)) {
      std::error_code ec;
      fs::path abs = fs::absolute(dir, ec);
      // Made absolute so the path still holds if the working directory changes. The last argument
      // lets it replace a $BB_ASSETS that had no data.
      setenv("BB_ASSETS", (ec ? fs::path(dir) : abs).c_str(), 1);
      return true;
    }
  bb::Debug::LogError("assets: the game data was not found; set BB_ASSETS to the assets folder");
  return false;
}

bool ConfigureStandIns(bb::World& world) {
  const bb::Settings& s = bb::Settings::Get();
  auto& login = world.Service<bb::UnionFcmState>();
  login.verdict = s.antiAddictionVerdict;
  login.verdictSeconds = s.antiAddictionVerdictSeconds;
  auto entry = [](const bb::TestAdBehaviour& b) {
    return nlohmann::json{{"fill", b.fill}, {"reward", b.reward}, {"seconds", b.seconds}};
  };
  // One entry per kind of ad; the aliases then tie the same four words to the placement ids in the
  // settings. Only the network's answer is returned, as the login values are plain assignments.
  nlohmann::json profile = {{"banner", entry(s.testBanner)},
                            {"interstitial", entry(s.testInterstitial)},
                            {"rewarded", entry(s.testRewarded)},
                            {"video", entry(s.testVideo)}};
  // The same names the drive mode's "ads" command uses.
  std::map<std::string, std::string> aliases = {
      {"rewarded", s.rewardedId}, {"interstitial", s.interstitialId}, {"video", s.videoId}, {"banner", s.bannerId}};
  return world.Service<bb::mediation::TestAdNetwork>().Configure(profile, aliases);
}

bool PrepareGame(const CommandLine& o, std::string& firstScene, std::string& error) {
  std::string problem;
  if (!o.settingsFile.empty() && !bb::Settings::LoadFile(o.settingsFile, &problem))
    // A broken settings file is not worth refusing to play: the defaults stay. One line says where it broke.
    bb::Debug::LogWarning("settings: could not use " + o.settingsFile + " (" + problem +
                          "), playing with the defaults");
  if (!o.dataDir.empty()) bb::Paths::SetDataDirOverride(o.dataDir);
  FindAssets();
  // Both store files are named from PersistentDataPath, so a --data-dir override must already be
  // in place.
  bb::PlayerPrefs::Open(bb::Paths::PersistentDataPath() + "/prefs.sqlite");
  bb::SaveGame::Open(bb::Paths::PersistentDataPath() + "/savegame.sqlite");
  PlayerOptions::Load();  // keys, volumes, view and window options
  // The saved progress is in the stores whatever the first scene is: a run
  // started on a map must not write over the stars and unlocks it never read.
  LoadHomeProgress();
  DefineGameLayers();
  // The seed is optional, so `--seed 0` is a real seed; without one the clock's count makes runs
  // differ.
  uint64_t seed = o.seed ? *o.seed : static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  bb::Random::InitState(seed);
  RegisterAllScenes();
  RegisterGameSprites();
  firstScene = ChooseFirstScene(o.map, bb::SceneManager::Names(), error);
  return !firstScene.empty();
}
