/*
 * Checks how analytics events become stored records. Events go in through the static Analytics
 * interface and come out in two places: a file with one JSON object per line, and an in-memory
 * queue that TakeRecords empties. The fixture gives each test its own world and folder, and reads
 * the file back while analytics is still running. Events may be added before Initialize, but they
 * reach the file only once it has supplied the folder.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/sdk/analytics/analytics.h"
#include "support/test_world.h"

using namespace bb;
using namespace bb::analytics;
namespace fs = std::filesystem;
using nlohmann::json;

namespace {

class Records : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and test name keep parallel runs and different tests out of each other's
    // folder.
    dir_ = fs::temp_directory_path() / ("bb_analytics_" + std::to_string(::getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Removes what an aborted run may have left, since records are appended and old lines would
    // upset the counts.
    fs::remove_all(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::vector<json> FileLines() {
    std::ifstream in(dir_ / kRecordsFileName);
    std::vector<json> out;
    // Each line is parsed by itself, so a record that is broken over two lines makes the parser
    // throw and fails the test.
    for (std::string line; std::getline(in, line);) out.push_back(json::parse(line));
    return out;
  }

  TestWorld tw;
  fs::path dir_;
};

TEST_F(Records, EachEventIsOneFlushedJsonLine) {
  // The second and third settings are the source of the remote configuration and its re-read
  // interval; empty and 0 leave that side out of these tests.
  Analytics::Initialize({dir_.string(), "", 0});
  Analytics::AddProgressionEvent(ProgressionStatus::Complete, "MazeWall_3");
  ASSERT_EQ(FileLines().size(), 1u) << "on disk before anything else happens";
  Analytics::AddAdEvent(AdAction::RewardReceived, AdType::RewardedVideo, "topon", "RwdContinueGame");
  Analytics::AddAdEvent(AdAction::FailedShow, AdType::Banner, "topon", "null");
  Analytics::AddDesignEvent("RwdUI:Clicked:RwdAddFullHealth");
  auto lines = FileLines();
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0], (json{{"time", "2026-01-01T00:00:00.000Z"},
                            {"kind", "progression"},
                            {"status", "complete"},
                            {"progression", "MazeWall_3"}}));
  EXPECT_EQ(lines[1], (json{{"time", "2026-01-01T00:00:00.000Z"},
                            {"kind", "ad"},
                            {"action", "rewardReceived"},
                            {"adType", "rewardedVideo"},
                            {"sdkName", "topon"},
                            {"placement", "RwdContinueGame"}}));
  EXPECT_EQ(lines[2]["action"], "failedShow");
  EXPECT_EQ(lines[2]["adType"], "banner");
  EXPECT_EQ(
      lines[3],
      (json{{"time", "2026-01-01T00:00:00.000Z"}, {"kind", "design"}, {"eventId", "RwdUI:Clicked:RwdAddFullHealth"}}));

  auto taken = Analytics::TakeRecords();
  ASSERT_EQ(taken.size(), 4u);
  // The queue holds the same JSON as the file, and taking the records clears it, so the second
  // call returns nothing.
  EXPECT_EQ(json::parse(taken[3]), lines[3]);
  EXPECT_TRUE(Analytics::TakeRecords().empty());
}

TEST_F(Records, RecordsAppendAcrossRunsAndCarryTheWallClock) {
  Analytics::Initialize({dir_.string(), "", 0});
  Analytics::AddDesignEvent("a");
  {
    // A nested world starts with fresh services, so Initialize works again and opens the file that
    // the first run already wrote to.
    TestWorld second;  // a later run of the game
    Clock::Advance(61.25);
    Analytics::Initialize({dir_.string(), "", 0});
    Analytics::AddDesignEvent("b");
  }
  auto lines = FileLines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[1]["eventId"], "b");
  // 61.25 s after the clock's start is 1 min 1.250 s, so the milliseconds have to survive the
  // formatting.
  EXPECT_EQ(lines[1]["time"], "2026-01-01T00:01:01.250Z");
}

TEST_F(Records, EventsBeforeInitialiseAreWrittenThenAndTextIsEscaped) {
  Analytics::AddDesignEvent("early \"quoted\"\nline");
  EXPECT_FALSE(Analytics::IsInitialized());
  Analytics::Initialize({dir_.string(), "", 0});
  // The raw line break in the text must be written as an escape; otherwise this one record would
  // be read back as two lines.
  auto lines = FileLines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0]["eventId"], "early \"quoted\"\nline");
}

TEST_F(Records, AnUnwritableFolderKeepsRecordsInMemory) {
  fs::create_directories(dir_);
  // A regular file takes the place of a parent folder, so the folder below it cannot be created
  // whatever the user's permissions are.
  std::ofstream(dir_ / "file") << "x";
  Analytics::Initialize({(dir_ / "file" / "sub").string(), "", 0});
  Analytics::AddDesignEvent("kept");
  EXPECT_EQ(Analytics::TakeRecords().size(), 1u);
  bool warned = false;
  // A position of 0 means the message starts with this text, not merely that it contains it
  // somewhere.
  for (const auto& l : Debug::Captured()) warned |= l.text.find("[analytics] cannot open") == 0;
  EXPECT_TRUE(warned);
}

TEST_F(Records, ASecondInitialiseIsIgnored) {
  Analytics::Initialize({dir_.string(), "", 0});
  Analytics::Initialize({(dir_ / "other").string(), "", 0});
  Analytics::AddDesignEvent("x");
  EXPECT_EQ(FileLines().size(), 1u);
  // The refused call must leave no trace on disk either, not even an empty folder.
  EXPECT_FALSE(fs::exists(dir_ / "other"));
  EXPECT_TRUE(Debug::Contains("[analytics] already initialised; the new settings are ignored"));
}

}  // namespace
