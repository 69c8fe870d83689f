// Home and the real level scenes in one run: the saved progress opens
// "Bridge", the level scene takes over, and the way back home finds one set of
// persistent services and the stars the level wrote.
#include "game/level/tovo_game_ui.h"
#include "scenes/level/level_scenes.h"
#include "tests/scenes/home/home_fixture.h"

using namespace bb;

class HomeLoopTest : public HomeSceneTest {
 protected:
  void SetUp() override {
    RegisterLevelScenes();  // before the fixture, which only fills in missing scenes
    HomeSceneTest::SetUp();
  }
};

TEST_F(HomeLoopTest, HomeToBridgeAndBackKeepsOneServicesObjectAndShowsTheNewStars) {
  PlayerPrefs::SetInt("passedLevel", 11);
  PlayerPrefs::SetInt("part1Map1Star", 1);
  LoadHome();
  Ref<Nuvo> services = Nuvo::Instance;
  OpenMapPanel();
  ASSERT_FALSE(Locked(2)) << "map 1's star opens map 2";
  ASSERT_EQ(Click("part1Level2Btn"), "");
  ASSERT_TRUE(tw.StepUntil([] { return SceneManager::ActiveSceneName() == "Bridge"; }, 5));
  tw.StepFrames(2);
  EXPECT_TRUE(Tovo_GameUI::Instance) << "the level controller runs";
  EXPECT_EQ(MyData::CurrentSelectedMap, MyData::MyMap::Bridge);

  // What the level scene writes when map 2's level 3 is passed (first star of map 2).
  PlayerPrefs::SetInt("part1Map2Star", 1);
  PlayerPrefs::SetInt("passedLevel", 12);
  Time::timeScale = 1;
  SceneManager::LoadScene("Home");
  ASSERT_TRUE(tw.StepUntil([] { return SceneManager::ActiveSceneName() == "Home"; }, 2));
  tw.StepFrames(1);  // the new copy removes itself at the end of its first frame
  EXPECT_EQ(Nuvo::Instance, services) << "the first services object stays";
  EXPECT_EQ(FindObjectsOfType<Nuvo>(true).size(), 1u);
  OpenMapPanel();
  EXPECT_EQ(Stars(2), "full empty empty");
  EXPECT_FALSE(Locked(3));
  EXPECT_EQ(PlayerPrefs::GetInt("passedLevel", 0), 12);
  EXPECT_EQ(PlayerPrefs::GetInt("part1Map2Star", -1), 1);
}
