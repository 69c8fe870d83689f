// Stores that cannot be written: the stored values stay readable, the run's
// values are held in memory and read back, one line tells it, and a retry
// writes them once the store can be written again. Files that are not a store
// of ours (a folder, a database of another shape) are moved aside.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>

#include "platform/engine/core/log.h"
#include "platform/engine/io/key_value_file.h"
#include "support/fault_folders.h"
#include "support/test_folder.h"

namespace bb {
namespace {

namespace fs = std::filesystem;

int ErrorLines() {
  int n = 0;
  for (const LogLine& l : Debug::Captured()) n += l.level == LogLevel::Error;
  return n;
}

int64_t IntIn(const std::string& path, const char* key) {
  KeyValueFile f;
  if (!f.Open(path)) return -1;
  auto v = f.Get(key);
  return v ? std::get<int64_t>(*v) : -1;
}

class StoreFallbackTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = bbtest::FreshTestFolder("bb_store_fault_");
    Debug::ClearCaptured();
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  // A store with stars 3 and level 12 on disk, closed.
  std::string Stored(const fs::path& folder) {
    std::string path = (folder / "prefs.sqlite").string();
    KeyValueFile f;
    EXPECT_TRUE(f.Open(path));
    f.Set("part1Map1Star", int64_t{3});
    f.Set("passedLevel", int64_t{12});
    return path;
  }
  // The run goes on: many writes, each read back, with one error line in all.
  void PlayARun(KeyValueFile& f) {
    int before = ErrorLines();
    for (int i = 0; i < 200; ++i) f.Set("LookSensitivity", 0.001 * i);
    f.Set("passedLevel", int64_t{13});
    EXPECT_FALSE(f.canSave());
    EXPECT_DOUBLE_EQ(std::get<double>(*f.Get("LookSensitivity")), 0.199);
    EXPECT_EQ(std::get<int64_t>(*f.Get("passedLevel")), 13) << "the run's progress is kept";
    EXPECT_EQ(std::get<int64_t>(*f.Get("part1Map1Star")), 3) << "the stored progress still shows";
    EXPECT_LE(ErrorLines() - before, 1) << "one line, not one per write";
  }
  // Fills the disk, leaving the store's own pages; the filler's path.
  static std::string FillDisk(const fs::path& folder) {
    std::string filler = (folder / "filler").string();
    std::ofstream out(filler, std::ios::binary);
    std::string block(4096, 'x');
    while (out.write(block.data(), static_cast<std::streamsize>(block.size()))) {
    }
    return filler;
  }
  fs::path dir_;
};

TEST_F(StoreFallbackTest, AReadOnlyFolderShowsTheStoredProgressAndSavesTheRunOnceWritable) {
  fs::path folder = dir_ / "data";
  fs::create_directories(folder);
  std::string path = Stored(folder);
  bbtest::ReadOnlyFolder readOnly(folder);
  if (!readOnly.ok()) GTEST_SKIP() << "this machine cannot make a read-only folder";
  KeyValueFile f;
  EXPECT_TRUE(f.Open(path)) << "opened for reading";
  EXPECT_FALSE(f.canSave());
  EXPECT_EQ(std::get<int64_t>(*f.Get("part1Map1Star")), 3);
  EXPECT_EQ(ErrorLines(), 1);
  PlayARun(f);
  EXPECT_FALSE(f.RetryWrites()) << "still read-only";
  readOnly.Undo();
  EXPECT_TRUE(f.RetryWrites());
  EXPECT_TRUE(f.canSave());
  f.Close();
  EXPECT_EQ(IntIn(path, "passedLevel"), 13);
  EXPECT_EQ(IntIn(path, "part1Map1Star"), 3);
}

TEST_F(StoreFallbackTest, AFullDiskHoldsTheWritesAndRetriesThemWhenThereIsRoom) {
  fs::path folder = dir_ / "disk";
  bbtest::SmallDisk disk(folder, 256);
  if (!disk.ok()) GTEST_SKIP() << "this machine cannot mount a small tmpfs";
  std::string path = Stored(folder);
  KeyValueFile f;
  ASSERT_TRUE(f.Open(path));
  std::string filler = FillDisk(folder);
  // Values big enough to need new pages.
  bool anyRefused = false;
  for (int i = 0; i < 50 && !anyRefused; ++i) anyRefused = !f.Set("big" + std::to_string(i), std::string(8000, 'b'));
  ASSERT_TRUE(anyRefused) << "the disk is full";
  PlayARun(f);
  fs::remove(filler);
  EXPECT_TRUE(f.RetryWrites());
  f.Close();
  EXPECT_EQ(IntIn(path, "passedLevel"), 13);
}

// A level's saves go in one transaction: when the disk refuses it, every value of it is held,
// not only the ones set after the refusal.
TEST_F(StoreFallbackTest, ABatchTheFullDiskRefusesKeepsEveryValueOfIt) {
  fs::path folder = dir_ / "disk";
  bbtest::SmallDisk disk(folder, 256);
  if (!disk.ok()) GTEST_SKIP() << "this machine cannot mount a small tmpfs";
  std::string path = Stored(folder);
  KeyValueFile f;
  ASSERT_TRUE(f.Open(path));
  std::string filler = FillDisk(folder);
  ASSERT_TRUE(f.Begin());
  f.Set("passedLevel", int64_t{13});
  // Enough to need new pages, little enough to fit once the filler is gone.
  for (int i = 0; i < 10; ++i) f.Set("big" + std::to_string(i), std::string(8000, 'b'));
  EXPECT_FALSE(f.Commit()) << "the disk is full";
  EXPECT_FALSE(f.canSave());
  EXPECT_EQ(std::get<int64_t>(*f.Get("passedLevel")), 13) << "the batch's progress is kept";
  EXPECT_EQ(std::get<std::string>(*f.Get("big9")).size(), 8000u);
  EXPECT_EQ(std::get<int64_t>(*f.Get("part1Map1Star")), 3);
  fs::remove(filler);
  EXPECT_TRUE(f.RetryWrites());
  f.Close();
  EXPECT_EQ(IntIn(path, "passedLevel"), 13);
}

TEST_F(StoreFallbackTest, AStoreLockedByAnotherProcessHoldsTheWritesWithoutStallingThem) {
  std::string path = Stored(dir_);
  KeyValueFile f;
  ASSERT_TRUE(f.Open(path));
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  auto start = std::chrono::steady_clock::now();
  PlayARun(f);
  // Generous: only the first write waits (the short busy time-out); the rest are held at once.
  EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 2.0);
  sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  EXPECT_TRUE(f.RetryWrites());
  f.Close();
  EXPECT_EQ(IntIn(path, "passedLevel"), 13);
}

TEST_F(StoreFallbackTest, AFolderOrAForeignDatabaseInThePlaceOfTheStoreIsMovedAside) {
  std::string asFolder = (dir_ / "a.sqlite").string();
  fs::create_directories(fs::path(asFolder) / "inside");
  std::string foreign = (dir_ / "b.sqlite").string();
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(foreign.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE kv (a, b, c)", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(db);
  for (const std::string& path : {asFolder, foreign}) {
    SCOPED_TRACE(path);
    KeyValueFile f;
    ASSERT_TRUE(f.Open(path));
    EXPECT_TRUE(f.Set("passedLevel", int64_t{12}));
    EXPECT_TRUE(f.canSave());
    f.Close();
    EXPECT_EQ(IntIn(path, "passedLevel"), 12);
    int asideCount = 0;
    for (auto& e : fs::directory_iterator(dir_))
      asideCount += e.path().filename().string().rfind(fs::path(path).filename().string() + ".corrupt-", 0) == 0;
    EXPECT_EQ(asideCount, 1) << "kept for a look, out of the way";
  }
}

}  // namespace
}  // namespace bb
