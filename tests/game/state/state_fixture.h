#pragma once
// A fresh preference store in a temporary folder and the stores at their
// process-start values.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "game/state/state_flow.h"
#include "platform/engine/io/prefs.h"
#include "support/test_folder.h"
#include "support/test_world.h"

class StateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = bbtest::FreshTestFolder("bb_state_");
    bb::PlayerPrefs::Open((dir_ / "prefs.sqlite").string());
    ResetStoresToProcessStart();
  }
  void TearDown() override {
    bb::PlayerPrefs::Close();
    ResetStoresToProcessStart();
    std::filesystem::remove_all(dir_);
  }
  // Closes and reopens the store, as a new process would.
  void Reopen() {
    bb::PlayerPrefs::Close();
    bb::PlayerPrefs::Open((dir_ / "prefs.sqlite").string());
  }

  bb::TestWorld tw;
  std::filesystem::path dir_;
};
