#pragma once
// Getting the game ready to run: settings, data folder, stores, the layer
// table, the random seed and every scene; then the choice of the first scene.
#include <string>

#include "app/launch/command_line.h"

// Names the game's layers (the same numbers the combat code uses).
void DefineGameLayers();

// The scene to start in: `map` when given (it must be a registered scene),
// else "Home" when registered, else the first level scene. "" with `error` set
// when there is none.
std::string ChooseFirstScene(const std::string& map, std::string& error);

namespace bb {
class World;
}

// The settings' test-ad behaviour (testAds.*) handed to the world's test ad
// network, addressed to the game's placement ids. False when it was refused.
bool ConfigureTestAds(bb::World& world);

// $BB_ASSETS, else ./assets, else the checkout's assets folder this build came from.
// Sets $BB_ASSETS to the folder found; false (and a log line) when none has the data.
bool FindAssets();

// Everything before the first frame except the world and its first scene.
// False with `error` set when the run cannot start (an unknown map).
bool PrepareGame(const CommandLine& options, std::string& firstScene, std::string& error);
