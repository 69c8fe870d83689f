#pragma once
// Getting the game ready to run: settings, data folder, stores, the layer
// table, the random seed and every scene; then the choice of the first scene.
#include <string>
#include <vector>

#include "app/launch/command_line.h"

// Names the game's layers (the same numbers the combat code uses).
void DefineGameLayers();

// Every scene the game is made of; a run starts only when all of them are registered.
inline constexpr const char* kGameScenes[] = {"Home", "MazeWall", "Bridge", "Center"};

// The scene to start in: `map` when given (it must be a registered scene), else "Home".
// "" with `error` set when `map` is unknown or one of kGameScenes is missing.
std::string ChooseFirstScene(const std::string& map, const std::vector<std::string>& registered, std::string& error);

namespace bb {
class World;
}

// The settings' answers for the world's stand-in SDKs: the test-ad behaviour
// (testAds.*) for the test ad network, addressed to the game's placement ids,
// and the anti-addiction verdict and its delay. False when the ad network refused its part.
bool ConfigureStandIns(bb::World& world);

// $BB_ASSETS, else ./assets, else the checkout's assets folder this build came from.
// Sets $BB_ASSETS to the folder found; false (and a log line) when none has the data.
bool FindAssets();

// Everything before the first frame except the world and its first scene.
// False with `error` set when the run cannot start (an unknown map, a missing scene).
bool PrepareGame(const CommandLine& options, std::string& firstScene, std::string& error);
