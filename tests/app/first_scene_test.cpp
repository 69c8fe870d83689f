/*
 * Checks how ChooseFirstScene picks the scene to start in from the map asked for and the scenes
 * registered. Success returns a scene name and leaves the error empty; failure returns "" and
 * fills the error. The last test checks the real registration against kGameScenes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/launch/game_start.h"
#include "platform/engine/core/engine.h"
#include "scenes/all_scenes.h"

namespace {

const std::vector<std::string> kAll = {"Bridge", "Center", "Home", "MazeWall"};

TEST(FirstScene, StartsInHomeOrInTheMapAsked) {
  std::string error;
  EXPECT_EQ(ChooseFirstScene("", kAll, error), "Home");
  EXPECT_EQ(ChooseFirstScene("Bridge", kAll, error), "Bridge");
  EXPECT_EQ(error, "");
}

TEST(FirstScene, AMissingSceneOrAnUnknownMapStopsTheStart) {
  struct Case {
    std::string map;
    std::vector<std::string> registered;
    std::string error;
  };
  // A missing Home is reported even when MazeWall is asked for and present. "Mazewall" differs
  // only in case and gets a suggestion, while "Bridj" gets just the list.
  const Case cases[] = {
      {"", {"Bridge", "Center", "MazeWall"}, "\"Home\" is not registered"},
      {"MazeWall", {"Bridge", "Center", "MazeWall"}, "\"Home\" is not registered"},
      {"", {"Home", "MazeWall", "Center"}, "\"Bridge\" is not registered"},
      {"", {}, "\"Home\" is not registered"},
      {"Mazewall", kAll, "unknown map: Mazewall (did you mean MazeWall?); the maps are Home, MazeWall, Bridge, Center"},
      {"Bridj", kAll, "unknown map: Bridj; the maps are Home, MazeWall, Bridge, Center"},
  };
  for (const Case& c : cases) {
    // A new string for each row keeps an earlier error from satisfying a later check.
    std::string error;
    EXPECT_EQ(ChooseFirstScene(c.map, c.registered, error), "") << c.error;
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
  }
}

TEST(FirstScene, EveryGameSceneIsRegisteredAtStartUp) {
  RegisterAllScenes();
  for (const char* name : kGameScenes) EXPECT_TRUE(bb::SceneManager::Exists(name)) << name;
}

}  // namespace
