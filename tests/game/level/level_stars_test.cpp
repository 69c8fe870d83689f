// Stars and the map-unlock code written on a level pass, one table per map.
#include "level_fixture.h"

using namespace leveltest;

namespace {
struct StarCase {
  int starsBefore;
  int passedBefore;
  int level;
  int starsAfter;
  int passedAfter;
};

void RunTable(const std::string& map, int* stars, const char* key, const std::vector<StarCase>& cases) {
  for (const StarCase& c : cases) {
    *stars = c.starsBefore;
    GameData::passedLevel = c.passedBefore;
    PlayerPrefs::DeleteAll();
    RecordLevelPassStars(map, c.level);
    SCOPED_TRACE(map + " level " + std::to_string(c.level) + " from " + std::to_string(c.starsBefore));
    EXPECT_EQ(*stars, c.starsAfter);
    EXPECT_EQ(GameData::passedLevel, c.passedAfter);
    EXPECT_EQ(PlayerPrefs::GetInt(key, -1), c.starsBefore == c.starsAfter && c.level > 2 ? -1 : c.starsAfter);
  }
}
}  // namespace

TEST_F(LevelTest, MazeWallStars) {
  RunTable("MazeWall", &GameData::part1Map1Star, "part1Map1Star",
           {
               {3, 11, 1, 0, 11},  // a pass of level 1 or 2 resets the stars
               {2, 11, 2, 0, 11},
               {0, 11, 3, 1, 11},
               {0, 13, 4, 1, 13},  // a replay after the win keeps the maps open
               {1, 11, 5, 1, 11},
               {1, 11, 6, 2, 11},
               {3, 11, 7, 3, 11},  // stars never drop above level 2
               {2, 11, 9, 3, 11},
           });
}

TEST_F(LevelTest, BridgeStars) {
  RunTable("Bridge", &GameData::part1Map2Star, "part1Map2Star",
           {
               {0, 11, 3, 1, 12},
               {1, 12, 1, 0, 12},  // the reset leaves the unlock code alone
               {0, 13, 5, 1, 13},
               {0, 11, 8, 2, 11},
               {2, 12, 9, 3, 12},
           });
}

TEST_F(LevelTest, CenterStars) {
  RunTable("Center", &GameData::part1Map3Star, "part1Map3Star",
           {
               {2, 13, 2, 0, 13},
               {0, 12, 3, 1, 13},
               {1, 13, 6, 2, 13},
           });
}

TEST_F(LevelTest, WinOnCenterAfterAResetMapStillUnlocksEverything) {
  Load("Center");
  GameData::passedLevel = 12;
  PlayTo(9);
  KillAll();
  EXPECT_EQ(GameData::passedLevel, 13);
  EXPECT_EQ(GameData::part1Map3Star, 3);
  // Replaying MazeWall from level 1 afterwards never lowers the code.
  RecordLevelPassStars("MazeWall", 3);
  EXPECT_EQ(GameData::passedLevel, 13);
  EXPECT_EQ(PlayerPrefs::GetInt("passedLevel", -1), 13);
}
