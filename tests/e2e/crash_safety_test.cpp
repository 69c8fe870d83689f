// The real game killed with SIGKILL at random moments while it writes settings
// through the drive mode: after each restart every acknowledged value is there
// (or the one in flight), and no store is corrupt. Then the same game on a
// read-only data folder and on a full disk: it starts, shows what is stored,
// keeps the run's values, and saves them once the disk has room again.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>

#include "support/fault_folders.h"
#include "support/test_folder.h"
#include "tests/e2e/game_process.h"

namespace {

namespace fs = std::filesystem;
using bbtest::GameProcess;

std::vector<std::string> GameArgs(const fs::path& data) {
  return {"--map", "MazeWall", "--data-dir", data.string(), "--seed", "7"};
}

std::optional<double> StoredLook(GameProcess& g) {
  auto a = g.Ask(R"({"cmd":"pref","key":"LookSensitivity","type":"float"})");
  if (!a || !(*a)["ok"].get<bool>() || (*a)["value"].is_null()) return std::nullopt;
  return (*a)["value"].get<double>();
}

bool Intact(const fs::path& file) {
  sqlite3* db = nullptr;
  bool ok = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK;
  sqlite3_stmt* s = nullptr;
  ok = ok && sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &s, nullptr) == SQLITE_OK &&
       sqlite3_step(s) == SQLITE_ROW && std::string(reinterpret_cast<const char*>(sqlite3_column_text(s, 0))) == "ok";
  sqlite3_finalize(s);
  sqlite3_close(db);
  return ok;
}

int CorruptFiles(const fs::path& dir) {
  int n = 0;
  for (auto& e : fs::directory_iterator(dir)) n += e.path().filename().string().find(".corrupt-") != std::string::npos;
  return n;
}

TEST(CrashSafetyTest, KilledAtRandomMomentsTheGameLosesNoAcknowledgedValue) {
  const int runs = std::getenv("BB_CRASH_RUNS") ? std::atoi(std::getenv("BB_CRASH_RUNS")) : 24;
  auto data = bbtest::FreshTestFolder("bb_crash_");
  std::mt19937 random(20261226);
  std::optional<double> acknowledged;
  int kills = 0, lost = 0;
  for (int run = 0; run < runs; ++run) {
    SCOPED_TRACE("run " + std::to_string(run));
    GameProcess game(GameArgs(data));
    ASSERT_TRUE(game.started());
    ASSERT_TRUE(OpenLookSliders(game));
    std::optional<double> stored = StoredLook(game);
    if (acknowledged) {
      EXPECT_TRUE(stored && std::fabs(*stored - *acknowledged) < 1e-6)
          << "acknowledged " << *acknowledged << ", found " << (stored ? std::to_string(*stored) : "nothing");
      lost += !(stored && std::fabs(*stored - *acknowledged) < 1e-6);
    }
    // Writes, each acknowledged by its answer; the kill comes after a random number of
    // them, at a random moment, with one more write sent and not yet answered.
    int writes = std::uniform_int_distribution<int>(1, 12)(random);
    for (int i = 0; i < writes; ++i) {
      double v = std::uniform_int_distribution<int>(1, 99)(random) / 100.0;
      auto a = game.Ask(R"({"cmd":"slide","name":"lookSlider","value":)" + std::to_string(v) + "}");
      ASSERT_TRUE(a && (*a)["ok"].get<bool>());
      acknowledged = (*a)["value"].get<double>();
    }
    double inFlight = std::uniform_int_distribution<int>(1, 99)(random) / 100.0;
    game.Send(R"({"cmd":"slide","name":"lookSlider","value":)" + std::to_string(inFlight) + "}");
    ::usleep(std::uniform_int_distribution<int>(0, 3000)(random));
    game.Kill();
    ++kills;
    // The write in flight may or may not have made it; either is whole.
    GameProcess check(GameArgs(data));
    ASSERT_TRUE(check.started());
    std::optional<double> after = StoredLook(check);
    check.Send(R"({"cmd":"quit"})");
    EXPECT_EQ(check.Wait(10), 0);
    if (after && std::fabs(*after - inFlight) < 1e-6) acknowledged = inFlight;
    EXPECT_EQ(CorruptFiles(data), 0) << "no store was found broken";
  }
  for (const char* f : {"prefs.sqlite", "savegame.sqlite"}) {
    if (fs::exists(data / f)) {
      EXPECT_TRUE(Intact(data / f)) << f;
    }
  }
  std::printf("[ crash ] %d SIGKILLs during writes, %d acknowledged values lost, %d corrupt stores\n", kills, lost,
              CorruptFiles(data));
}

// Starts the game on `data`, checks it shows `stored`, writes through the
// sliders and checks the new value reads back although it cannot be saved.
void PlayOnAStoreThatCannotBeWritten(const fs::path& data, double stored) {
  GameProcess game(GameArgs(data));
  ASSERT_TRUE(game.started());
  ASSERT_TRUE(OpenLookSliders(game)) << "the game starts and plays";
  auto shown = StoredLook(game);
  ASSERT_TRUE(shown);
  EXPECT_NEAR(*shown, stored, 1e-6) << "the stored progress shows";
  auto a = game.Ask(R"({"cmd":"slide","name":"lookSlider","value":0.42})");
  ASSERT_TRUE(a && (*a)["ok"].get<bool>());
  auto kept = StoredLook(game);
  ASSERT_TRUE(kept);
  EXPECT_NEAR(*kept, 0.42, 1e-6) << "the run's value is kept in memory";
  auto notice = game.Ask(R"({"cmd":"get","name":"saveWarning","prop":"active"})");
  EXPECT_TRUE(notice && (*notice)["ok"].get<bool>() && (*notice)["value"].get<bool>()) << "the player is told";
  game.Send(R"({"cmd":"quit"})");
  EXPECT_EQ(game.Wait(10), 0);
}

TEST(CrashSafetyTest, AReadOnlyDataFolderStillPlaysWithTheStoredProgress) {
  auto dir = bbtest::FreshTestFolder("bb_crash_ro_");
  fs::path data = dir / "data";
  {
    GameProcess first(GameArgs(data));
    ASSERT_TRUE(OpenLookSliders(first));
    ASSERT_TRUE(first.Ask(R"({"cmd":"slide","name":"lookSlider","value":0.66})"));
    first.Send(R"({"cmd":"quit"})");
    ASSERT_EQ(first.Wait(10), 0);
  }
  bbtest::ReadOnlyFolder readOnly(data);
  if (!readOnly.ok()) GTEST_SKIP() << "this machine cannot make a read-only folder";
  PlayOnAStoreThatCannotBeWritten(data, 0.66);
  readOnly.Undo();
  EXPECT_EQ(CorruptFiles(data), 0);
}

TEST(CrashSafetyTest, AFullDiskKeepsTheRunAndSavesItWhenThereIsRoomAgain) {
  auto dir = bbtest::FreshTestFolder("bb_crash_full_");
  fs::path data = dir / "disk";
  bbtest::SmallDisk disk(data, 1024);
  if (!disk.ok()) GTEST_SKIP() << "this machine cannot mount a small tmpfs";
  {
    GameProcess first(GameArgs(data));
    ASSERT_TRUE(OpenLookSliders(first));
    ASSERT_TRUE(first.Ask(R"({"cmd":"slide","name":"lookSlider","value":0.66})"));
    first.Send(R"({"cmd":"quit"})");
    ASSERT_EQ(first.Wait(10), 0);
  }
  fs::path filler = data / "filler";
  {
    std::ofstream out(filler, std::ios::binary);
    std::string block(4096, 'x');
    while (out.write(block.data(), static_cast<std::streamsize>(block.size()))) {
    }
  }
  // The WAL may still have room for a few pages: write until a write is refused.
  GameProcess game(GameArgs(data));
  ASSERT_TRUE(OpenLookSliders(game));
  for (int i = 0; i < 300; ++i)
    game.Ask(R"({"cmd":"slide","name":"lookSlider","value":)" + std::to_string(0.01 + (i % 50) / 100.0) + "}");
  auto a = game.Ask(R"({"cmd":"slide","name":"lookSlider","value":0.42})");
  ASSERT_TRUE(a && (*a)["ok"].get<bool>());
  auto kept = StoredLook(game);
  ASSERT_TRUE(kept);
  EXPECT_NEAR(*kept, 0.42, 1e-6);
  auto notice = game.Ask(R"({"cmd":"get","name":"saveWarning","prop":"active"})");
  EXPECT_TRUE(notice && (*notice)["value"].get<bool>()) << "the disk did fill, and the player is told";
  // Room again: the retries (every few seconds) write the held value.
  fs::remove(filler);
  game.Ask(R"({"cmd":"wait","seconds":8})");
  game.Send(R"({"cmd":"quit"})");
  EXPECT_EQ(game.Wait(10), 0);
  GameProcess check(GameArgs(data));
  auto after = StoredLook(check);
  check.Send(R"({"cmd":"quit"})");
  check.Wait(10);
  ASSERT_TRUE(after);
  EXPECT_NEAR(*after, 0.42, 1e-6) << "saved once there was room";
  EXPECT_EQ(CorruptFiles(data), 0);
}

}  // namespace
