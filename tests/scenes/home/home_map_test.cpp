// The map panel: stars and locks from the saved progress, locked maps, and
// the level load behind the scale-out and the loading screen.
#include "platform/engine/core/transform.h"
#include "tests/scenes/home/home_fixture.h"

using namespace bb;

// Nothing is saved here, so this is the look the scene itself starts with: map 1 shows its three
// stars empty, while the star images of the locked maps are switched off.
TEST_F(HomeSceneTest, FirstLaunchShowsMapOneWithEmptyStarsAndTheOthersLocked) {
  LoadHome();
  tw.StepFrames(1);
  EXPECT_FALSE(Active("playBtn")) << "hidden until the walker arrives";
  EXPECT_FALSE(Active("mapUI"));
  OpenMapPanel();
  EXPECT_EQ(Stars(1), "empty empty empty");
  EXPECT_EQ(Stars(2), "hidden hidden hidden");
  EXPECT_EQ(Stars(3), "hidden hidden hidden");
  EXPECT_TRUE(Locked(2));
  EXPECT_TRUE(Locked(3));
  EXPECT_EQ(Named("part1TopName")->GetComponent<Text>()->text, Localization::Get("Home.Part1Name"));
  // Named also finds inactive objects, so null proves that the walker was removed and not merely
  // hidden.
  EXPECT_EQ(Named("NPC"), nullptr) << "the walker leaves with the map panel";
}

TEST_F(HomeSceneTest, SavedProgressDecidesStarsAndLocks) {
  // The rows share one store, so their order counts. The row with code 11 and no stars must stand
  // before those with code 11 and stars: once map 2 has been opened that way it stays open, as the
  // replay test below shows. In the rows, code 11 opens map 2 only when map 1 has a star, while 12
  // and 13 open all three maps.
  struct Row {
    int code, s1, s2, s3;
    const char *map1, *map2, *map3;
    bool locked2, locked3;
  } rows[] = {
      {13, 3, 2, 0, "full full full", "full full empty", "empty empty empty", false, false},
      {13, 1, 7, 3, "full empty empty", "full full full", "full full full", false, false},
      {12, 3, 0, 0, "full full full", "empty empty empty", "empty empty empty", false, false},
      {12, 2, 1, 0, "full full empty", "full empty empty", "empty empty empty", false, false},
      {11, 0, 0, 0, "empty empty empty", "hidden hidden hidden", "hidden hidden hidden", true, true},
      {11, 1, 0, 0, "full empty empty", "empty empty empty", "hidden hidden hidden", false, true},
      {11, 2, 0, 0, "full full empty", "empty empty empty", "hidden hidden hidden", false, true},
      // A damaged store's negative count shows no stars, a count above three shows three.
      {13, -1, 7, -5, "empty empty empty", "full full full", "empty empty empty", false, false},
      // An unknown code leaves the scene's own first-launch look.
      {5, 3, 3, 3, "empty empty empty", "hidden hidden hidden", "hidden hidden hidden", true, true},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE("code " + std::to_string(r.code) + " stars " + std::to_string(r.s1) + std::to_string(r.s2) +
                 std::to_string(r.s3));
    // All four values are written before LoadHome, since the screen takes them in as it is
    // created.
    PlayerPrefs::SetInt("passedLevel", r.code);
    PlayerPrefs::SetInt("part1Map1Star", r.s1);
    PlayerPrefs::SetInt("part1Map2Star", r.s2);
    PlayerPrefs::SetInt("part1Map3Star", r.s3);
    LoadHome();
    EXPECT_EQ(GameData::passedLevel, r.code) << "loaded when the home screen is created";
    OpenMapPanel();
    EXPECT_EQ(Stars(1), r.map1);
    EXPECT_EQ(Stars(2), r.map2);
    EXPECT_EQ(Stars(3), r.map3);
    EXPECT_EQ(Locked(2), r.locked2);
    EXPECT_EQ(Locked(3), r.locked3);
  }
}

// Code 11 with no stars on map 1 normally means that map 2 is locked. Here an earlier visit with
// one star has already opened it, and that must outlast the lost star.
TEST_F(HomeSceneTest, AReplayThatClearsMapOnesStarsKeepsMapTwoOpen) {
  PlayerPrefs::SetInt("passedLevel", 11);
  PlayerPrefs::SetInt("part1Map1Star", 1);
  LoadHome();
  OpenMapPanel();
  ASSERT_FALSE(Locked(2));
  // Passing MazeWall's level 1 again puts its stars back to 0; the code stays 11.
  PlayerPrefs::SetInt("part1Map1Star", 0);
  // A second visit to home is needed for the changed star count to show.
  LoadHome();
  OpenMapPanel();
  EXPECT_EQ(Stars(1), "empty empty empty");
  EXPECT_EQ(Stars(2), "empty empty empty");
  EXPECT_FALSE(Locked(2)) << "a map the player reached stays open";
  EXPECT_TRUE(Locked(3));
}

TEST_F(HomeSceneTest, ALockedMapIgnoresTheTap) {
  // A tap on map 2 or 3 that got through would replace this value, so finding it unchanged proves
  // that the tap was ignored.
  MyData::CurrentSelectedMap = MyData::MyMap::MazeWall;
  Tovo_HomeUI* ui = LoadHome();
  OpenMapPanel();
  ASSERT_TRUE(Locked(2));
  EXPECT_EQ(Click("part1Level2Btn"), "") << "the button itself takes the tap";
  EXPECT_EQ(Click("part1Level3Btn"), "");
  // Longer than the three seconds a map load takes, so a load started by mistake would have
  // switched the scene by now.
  tw.StepSeconds(4);
  EXPECT_FALSE(ui->IsRunning("LoadLevel"));
  EXPECT_EQ(MyData::CurrentSelectedMap, MyData::MyMap::MazeWall);
  EXPECT_EQ(SceneManager::ActiveSceneName(), "Home");
  EXPECT_FALSE(Active("loadingUI"));
}

TEST_F(HomeSceneTest, AMapTapScalesOutShowsTheLoadingScreenAndSwitchesAfterThreeSeconds) {
  // Code 12 leaves map 2 unlocked, so its button reacts.
  PlayerPrefs::SetInt("passedLevel", 12);
  LoadHome();
  OpenMapPanel();
  Transform* list = Named("part1UI")->transform();
  ASSERT_EQ(Click("part1Level2Btn"), "");
  // The choice is stored at the tap, well before the scene changes.
  EXPECT_EQ(MyData::CurrentSelectedMap, MyData::MyMap::Bridge);
  double tappedAt = Time::unscaledTimeD;
  tw.StepFrames(2);
  EXPECT_LT(list->localScale().x, 1) << "the scale-out starts at once";
  EXPECT_FALSE(Active("loadingUI"));
  // Just under one second after the tap, and the next step goes just over it: the loading screen
  // must come up between the two, when the list has shrunk to nothing.
  tw.StepSeconds(0.9f);
  EXPECT_FALSE(Active("loadingUI"));
  tw.StepSeconds(0.2f);
  EXPECT_TRUE(Active("loadingUI"));
  EXPECT_FLOAT_EQ(list->localScale().x, 0);
  ASSERT_TRUE(tw.StepUntil([] { return SceneManager::ActiveSceneName() != "Home"; }, 5));
  EXPECT_EQ(SceneManager::ActiveSceneName(), "Bridge");
  EXPECT_GE(Time::unscaledTimeD - tappedAt, 3.0);
  // The upper bound leaves 0.2 s for whole frames and for the switch itself.
  EXPECT_LT(Time::unscaledTimeD - tappedAt, 3.2);
}

TEST_F(HomeSceneTest, ThePlayButtonOpensTheDoor) {
  LoadHome();
  ASSERT_TRUE(tw.StepUntil([] { return Active("playBtn"); }, 10));
  // Read before the tap, as the door's height at rest.
  float closedY = Named("Door")->transform()->position().y;
  ASSERT_EQ(Click("playBtn"), "");
  EXPECT_FALSE(Active("playBtn"));
  tw.StepSeconds(0.5f);
  EXPECT_GT(Named("Door")->transform()->position().y, closedY);
  EXPECT_NE(Named("NPC"), nullptr) << "the walker stays for the first second";
  // Now 1.1 s after the tap, past the second for which the walker stays.
  tw.StepSeconds(0.6f);
  EXPECT_TRUE(Active("mapUI"));
}

// The map buttons stay up while a map loads: a second tap before the switch wins, so the chosen map
// and the loaded scene always agree.
TEST_F(HomeSceneTest, ASecondMapTapBeforeTheSwitchLoadsTheLaterChoice) {
  PlayerPrefs::SetInt("passedLevel", 12);
  LoadHome();
  OpenMapPanel();
  ASSERT_EQ(Click("part1Level2Btn"), "");
  tw.StepSeconds(0.5f);
  ASSERT_EQ(Click("part1Level1Btn"), "");
  EXPECT_EQ(MyData::CurrentSelectedMap, MyData::MyMap::MazeWall);
  // That is 3.6 s after the first tap and 3.1 s after the second, so either three-second wait
  // would be over. Bridge as the active scene would mean that the first tap had won.
  tw.StepSeconds(3.1f);
  EXPECT_EQ(SceneManager::ActiveSceneName(), "MazeWall");
  EXPECT_EQ(MyData::CurrentSelectedMap, MyData::MyMap::MazeWall);
}
