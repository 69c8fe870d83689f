/*
 * Checks the key-value stores behind PlayerPrefs and SaveGame against real files in a test folder.
 * The usual path is to open a store, set values, close it or kill the writer, then open the same
 * file again and compare what comes back. Two tests fork a child that dies by SIGKILL, so they see
 * only what had reached the store by then. Both stores are reached through static calls, so
 * whatever a test leaves open is shared state until TearDown closes it.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "platform/engine/core/log.h"
#include "platform/engine/io/key_value_file.h"
#include "platform/engine/io/prefs.h"
#include "support/test_folder.h"

namespace bb {
namespace {

namespace fs = std::filesystem;

class PrefsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = bbtest::FreshTestFolder("bb_prefs_");
    Debug::ClearCaptured();
  }
  void TearDown() override {
    // Both stores are closed before their folder is removed. Most tests never open SaveGame, so
    // Close has to accept a store that was not opened.
    PlayerPrefs::Close();
    SaveGame::Close();
    fs::remove_all(dir_);
  }
  std::string File(const char* name) const { return (dir_ / name).string(); }
  fs::path dir_;
};

TEST_F(PrefsTest, ValuesSurviveAReopen) {
  PlayerPrefs::Open(File("prefs.sqlite"));
  PlayerPrefs::SetInt("passedLevel", 12);
  PlayerPrefs::SetFloat("LookSensitivity", 0.37f);
  PlayerPrefs::SetString("NoAdsStartTime", "2024-03-01T10:00:00.0000000+08:00");
  PlayerPrefs::SetInt("passedLevel", 13);  // overwrite
  PlayerPrefs::Close();

  PlayerPrefs::Open(File("prefs.sqlite"));
  EXPECT_EQ(PlayerPrefs::GetInt("passedLevel", 11), 13);
  // The comparison is exact: 0.37f must come back unchanged, without rounding on the way through
  // the file.
  EXPECT_EQ(PlayerPrefs::GetFloat("LookSensitivity", 0.5f), 0.37f);
  EXPECT_EQ(PlayerPrefs::GetString("NoAdsStartTime"), "2024-03-01T10:00:00.0000000+08:00");
  EXPECT_EQ(PlayerPrefs::GetInt("absent", 11), 11);
  EXPECT_EQ(PlayerPrefs::GetString("absent"), "");
}

TEST_F(PrefsTest, EachKeyKeepsItsType) {
  PlayerPrefs::Open(File("prefs.sqlite"));
  PlayerPrefs::SetInt("i", 7);
  PlayerPrefs::SetFloat("f", 2.5f);
  PlayerPrefs::SetString("s", "12");
  // Asking with the wrong type gives the caller's default, with no conversion: int 7 is not read
  // as 7.0, nor the string "12" as 12.
  EXPECT_EQ(PlayerPrefs::GetFloat("i", -1.0f), -1.0f);
  EXPECT_EQ(PlayerPrefs::GetString("i", "d"), "d");
  EXPECT_EQ(PlayerPrefs::GetInt("f", -1), -1);
  EXPECT_EQ(PlayerPrefs::GetInt("s", -1), -1);
  EXPECT_EQ(PlayerPrefs::GetFloat("s", -1.0f), -1.0f);
  // A set with another type replaces the key and its type.
  PlayerPrefs::SetFloat("i", 1.0f);
  EXPECT_EQ(PlayerPrefs::GetInt("i", -1), -1);
  EXPECT_EQ(PlayerPrefs::GetFloat("i", -1.0f), 1.0f);
}

TEST_F(PrefsTest, DeleteKeyAndDeleteAll) {
  PlayerPrefs::Open(File("prefs.sqlite"));
  PlayerPrefs::SetInt("a", 1);
  PlayerPrefs::SetInt("b", 2);
  PlayerPrefs::DeleteKey("a");
  EXPECT_FALSE(PlayerPrefs::HasKey("a"));
  EXPECT_TRUE(PlayerPrefs::HasKey("b"));
  PlayerPrefs::DeleteAll();
  EXPECT_FALSE(PlayerPrefs::HasKey("b"));
}

TEST_F(PrefsTest, ANonDatabaseFileIsMovedAsideAndAFreshStoreStarts) {
  std::string file = File("prefs.sqlite");
  {
    std::ofstream out(file, std::ios::binary);
    out << "this is not a database, just some garbage bytes that are long enough........................";
  }
  PlayerPrefs::Open(file);
  EXPECT_EQ(PlayerPrefs::GetInt("passedLevel", 11), 11);
  PlayerPrefs::SetInt("passedLevel", 12);
  EXPECT_EQ(PlayerPrefs::GetInt("passedLevel", 11), 12);

  int moved = 0;
  // Counts the files moved aside by their name prefix. A journal moved along with the store would
  // carry -wal in its name and is left out, so one bad store counts once.
  for (auto& e : fs::directory_iterator(dir_))
    if (e.path().filename().string().rfind("prefs.sqlite.corrupt-", 0) == 0 &&
        e.path().filename().string().find("-wal") == std::string::npos)
      ++moved;
  EXPECT_EQ(moved, 1);
  int errors = 0;
  for (auto& l : Debug::Captured())
    if (l.level == LogLevel::Error) ++errors;
  EXPECT_EQ(errors, 1);
}

TEST_F(PrefsTest, ADamagedDatabaseIsRecoveredToo) {
  std::string file = File("prefs.sqlite");
  PlayerPrefs::Open(file);
  // 200 values of 200 characters make at least 40,000 bytes, so the file reaches well past the
  // range damaged below. Close leaves them in the main file, not in a journal.
  for (int i = 0; i < 200; ++i) PlayerPrefs::SetString("k" + std::to_string(i), std::string(200, 'x'));
  PlayerPrefs::Close();
  // Overwrite the middle pages with noise, keeping the header.
  {
    std::fstream f(file, std::ios::binary | std::ios::in | std::ios::out);
    // The noise covers bytes 4096 to 12287. Opening with in and out together keeps the rest of the
    // file, which out alone would truncate.
    f.seekp(4096);
    std::string noise(8192, '\x5a');
    f.write(noise.data(), static_cast<std::streamsize>(noise.size()));
  }
  PlayerPrefs::Open(file);
  PlayerPrefs::SetInt("after", 1);
  EXPECT_EQ(PlayerPrefs::GetInt("after"), 1);
}

TEST_F(PrefsTest, EverySetThatReturnedSurvivesAKill) {
  std::string file = File("prefs.sqlite");
  int pipeFds[2];
  ASSERT_EQ(pipe(pipeFds), 0);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(pipeFds[0]);
    PlayerPrefs::Open(file);
    for (int i = 0;; ++i) {
      // The number goes into the pipe only after SetInt has returned, so each number the parent
      // reads stands for a finished set.
      PlayerPrefs::SetInt("key" + std::to_string(i), i);
      if (write(pipeFds[1], &i, sizeof i) != sizeof i) _exit(1);
    }
  }
  // If the parent kept its write end, the drain loop below would never see end of file and would
  // hang.
  close(pipeFds[1]);
  std::set<int> acknowledged;
  int value;
  while (acknowledged.size() < 150 && read(pipeFds[0], &value, sizeof value) == sizeof value)
    acknowledged.insert(value);
  kill(child, SIGKILL);
  // Drain what the child reported before it died.
  while (read(pipeFds[0], &value, sizeof value) == sizeof value) acknowledged.insert(value);
  close(pipeFds[0]);
  int status = 0;
  // Waits until the child is gone, so it no longer holds the store when the parent opens it. The
  // status must show a signal, not the _exit(1) of a failed write.
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status));

  PlayerPrefs::Open(file);
  for (int i : acknowledged) ASSERT_EQ(PlayerPrefs::GetInt("key" + std::to_string(i), -1), i) << "key" << i;
}

// A batch's sets read back at once, reach the file together when the outermost
// batch ends, and all survive a kill from then on; a batch the process dies in
// leaves none of them, the earlier values stay.
TEST_F(PrefsTest, ABatchIsOneTransactionThatEndsWithTheOutermost) {
  std::string file = File("prefs.sqlite");
  PlayerPrefs::Open(file);
  PlayerPrefs::SetInt("kills", 1);
  {
    PlayerPrefs::Batch outer;
    PlayerPrefs::SetInt("kills", 2);
    {
      // Ending the inner batch must not commit: look is still absent from the second connection
      // afterwards.
      PlayerPrefs::Batch inner;
      PlayerPrefs::SetFloat("look", 0.5f);
    }
    EXPECT_EQ(PlayerPrefs::GetInt("kills"), 2);  // seen inside the batch
    // A second connection sees none of it until the outermost batch ends.
    KeyValueFile other;
    ASSERT_TRUE(other.Open(file));
    EXPECT_EQ(std::get<int64_t>(*other.Get("kills")), 1);
    EXPECT_FALSE(other.Get("look").has_value());
  }
  KeyValueFile other;
  ASSERT_TRUE(other.Open(file));
  EXPECT_EQ(std::get<int64_t>(*other.Get("kills")), 2);
  EXPECT_DOUBLE_EQ(std::get<double>(*other.Get("look")), 0.5);
  other.Close();

  PlayerPrefs::Close();  // no connection crosses the fork
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    PlayerPrefs::Open(file);
    // SIGKILL runs no destructors, so this batch never ends and its two sets are not committed.
    PlayerPrefs::Batch dying;
    PlayerPrefs::SetInt("kills", 99);
    PlayerPrefs::SetInt("stars", 3);
    kill(getpid(), SIGKILL);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status));
  PlayerPrefs::Open(file);
  EXPECT_EQ(PlayerPrefs::GetInt("kills"), 2);
  EXPECT_FALSE(PlayerPrefs::HasKey("stars"));
}

TEST_F(PrefsTest, SaveGameIsASeparateStoreThatReportsAbsence) {
  PlayerPrefs::Open(File("prefs.sqlite"));
  SaveGame::Open(File("savegame.sqlite"));
  // A missing key gives nullopt, which cannot be mistaken for a stored number.
  EXPECT_EQ(SaveGame::LoadInt("rwdAdSkippedTime"), std::nullopt);
  SaveGame::SaveInt("rwdAdSkippedTime", 2);
  EXPECT_FALSE(PlayerPrefs::HasKey("rwdAdSkippedTime"));
  SaveGame::Close();
  SaveGame::Open(File("savegame.sqlite"));
  EXPECT_EQ(SaveGame::LoadInt("rwdAdSkippedTime"), 2);
}

}  // namespace
}  // namespace bb
