// A store of an earlier run gets its journal's room back at open, and what is
// committed over that room survives a crash (the files as they lie on disk).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/engine/io/key_value_file.h"
#include "support/test_folder.h"

namespace bb {
namespace {

namespace fs = std::filesystem;

// Reads one integer through a connection of its own. -1 stands for a file that will not open or a
// missing key, so the values stored here must not be -1.
int64_t IntIn(const std::string& path, const char* key) {
  KeyValueFile f;
  if (!f.Open(path)) return -1;
  auto v = f.Get(key);
  return v ? std::get<int64_t>(*v) : -1;
}

TEST(StoreJournal, AReopenedStoreCommitsOverItsJournalRoomAndSurvivesACrash) {
  const fs::path dir = bbtest::FreshTestFolder("bb_store_journal_");
  const std::string path = (dir / "prefs.sqlite").string();
  {
    KeyValueFile f;
    ASSERT_TRUE(f.Open(path));
    // Passes with no journal file or with one smaller than kJournalRoom.
    EXPECT_FALSE(fs::exists(path + "-wal") && fs::file_size(path + "-wal") >= KeyValueFile::kJournalRoom)
        << "a new store has no room made for it";
    ASSERT_TRUE(f.Set("passedLevel", int64_t{11}));
  }
  ASSERT_FALSE(fs::exists(path + "-wal")) << "a clean close leaves no journal";
  KeyValueFile f;
  // The scope's end closed the store, so this second open is the first one that finds a store
  // already on disk and makes the room.
  ASSERT_TRUE(f.Open(path));
  ASSERT_TRUE(fs::exists(path + "-wal"));
  EXPECT_EQ(fs::file_size(path + "-wal"), KeyValueFile::kJournalRoom) << "the room is made, and not grown";
  EXPECT_EQ(std::get<int64_t>(*f.Get("passedLevel")), 11);
  ASSERT_TRUE(f.Begin());
  ASSERT_TRUE(f.Set("passedLevel", int64_t{12}));
  ASSERT_TRUE(f.Set("part1Map1Star", int64_t{3}));
  ASSERT_TRUE(f.Commit());
  EXPECT_EQ(fs::file_size(path + "-wal"), KeyValueFile::kJournalRoom) << "commits overwrite the room";
  // A crash now: the files as they are, copied while the store is still open.
  const std::string crashed = (dir / "crashed.sqlite").string();
  // With the store still open, the commit may lie only in the journal. The copy needs both files,
  // under matching names, for SQLite to find it.
  fs::copy_file(path, crashed);
  fs::copy_file(path + "-wal", crashed + "-wal");
  EXPECT_EQ(IntIn(crashed, "passedLevel"), 12);
  EXPECT_EQ(IntIn(crashed, "part1Map1Star"), 3);
  f.Close();
  EXPECT_EQ(IntIn(path, "passedLevel"), 12);
  fs::remove_all(dir);
}

TEST(StoreJournal, NoRoomIsMadeBesideAFileThatIsNotOneOfOurStores) {
  const fs::path dir = bbtest::FreshTestFolder("bb_store_journal_");
  struct Case {
    const char* what;
    std::string bytes;
  };
  // The explicit lengths keep the zero bytes at which a plain C string would end; the second case
  // is 16 + 4 = 20 bytes long.
  const Case cases[] = {
      {"not a database", std::string(4096, 'x')},
      {"a database in rollback mode", std::string("SQLite format 3\0", 16) + std::string("\x10\x00\x01\x01", 4)},
  };
  for (const Case& c : cases) {
    const std::string path = (dir / (std::string(c.what) + ".sqlite")).string();
    std::ofstream(path, std::ios::binary) << c.bytes;
    KeyValueFile f;
    f.Open(path);
    bool roomMade = false;
    // Scans the folder before Close, since a clean close would remove the journal and hide the
    // room. The whole folder is searched, so a file moved aside under a new name counts too.
    for (auto& e : fs::directory_iterator(dir))
      roomMade |= e.path().filename().string().find("-wal") != std::string::npos &&
                  fs::file_size(e.path()) == KeyValueFile::kJournalRoom;
    EXPECT_FALSE(roomMade) << c.what;
    f.Close();
  }
  fs::remove_all(dir);
}

}  // namespace
}  // namespace bb
