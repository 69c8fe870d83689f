// A store that cannot be written is told to the player once per run, on screen,
// and the held values are written by the retries once it can be written.
#include <gtest/gtest.h>

#include <filesystem>

#include "game/settings/settings.h"
#include "game/state/save_warning.h"
#include "platform/engine/io/prefs.h"
#include "platform/engine/ui/ui_lookup.h"
#include "scenes/services/services_template.h"
#include "support/fault_folders.h"
#include "support/test_folder.h"
#include "support/test_world.h"

using namespace bb;

TEST(SaveWarningTest, AReadOnlyStoreShowsTheNoticeOnceAndTheRetrySavesTheRunLater) {
  auto dir = bbtest::FreshTestFolder("bb_save_warning_");
  auto data = dir / "data";
  std::filesystem::create_directories(data);
  const std::string file = (data / "prefs.sqlite").string();
  PlayerPrefs::Open(file);
  // Written while the folder still takes writes, so that the read-only run has a stored value to
  // read back.
  PlayerPrefs::SetInt("part1Map1Star", 2);
  PlayerPrefs::Close();

  bbtest::ReadOnlyFolder readOnly(data);
  if (!readOnly.ok()) GTEST_SKIP() << "this machine cannot make a read-only folder";
  TestWorld tw;
  Settings::Reset();
  // Whether the notice was already shown outlasts a scene, so it is cleared before the services
  // are built; otherwise an earlier test could use up the one showing.
  SaveWarning::ResetForNewRun();
  RegisterServicesTemplate();
  SceneManager::Register("ServicesScene", [] { InstantiateServices(); });
  // The store is opened before the scene loads, and the test writes nothing until the notice has
  // been checked. The notice therefore has to come from the state of the store, not from a failed
  // save of progress.
  PlayerPrefs::Open(file);
  ASSERT_TRUE(tw.LoadScene("ServicesScene"));
  GameObject* notice = UI::FindByPath("services/canvas/saveWarning");
  ASSERT_NE(notice, nullptr);
  tw.StepFrames(3);
  EXPECT_TRUE(notice->activeSelf()) << "told before the player plays for nothing";
  EXPECT_EQ(PlayerPrefs::GetInt("part1Map1Star"), 2) << "the stored progress reads";

  PlayerPrefs::SetInt("part1Map1Star", 3);
  tw.StepFrames(2);
  // The file still holds 2 here; the 3 is served from the values held in memory.
  EXPECT_EQ(PlayerPrefs::GetInt("part1Map1Star"), 3) << "the run's progress is kept";
  tw.StepSeconds(7);
  EXPECT_FALSE(notice->activeSelf()) << "a few seconds, then out of the way";
  // A second value that cannot be written must not bring the notice back.
  PlayerPrefs::SetInt("passedLevel", 12);
  tw.StepFrames(2);
  EXPECT_FALSE(notice->activeSelf()) << "once per run";

  readOnly.Undo();
  tw.StepSeconds(6);  // the next retry writes what was held
  EXPECT_TRUE(Stores::CanSave());
  // Closing and opening again makes the reads come from the file, so 3 and 12 prove that the retry
  // wrote both held values.
  PlayerPrefs::Close();
  PlayerPrefs::Open(file);
  EXPECT_EQ(PlayerPrefs::GetInt("part1Map1Star"), 3);
  EXPECT_EQ(PlayerPrefs::GetInt("passedLevel"), 12);
  PlayerPrefs::Close();
}
