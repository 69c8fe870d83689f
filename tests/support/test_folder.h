#pragma once
// An empty temporary folder of the running test's own.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace bbtest {

// <temp>/<prefix><pid>_<test name>, emptied: tests run side by side in
// separate processes and must not share stores.
inline std::filesystem::path FreshTestFolder(const std::string& prefix) {
  const auto dir =
      std::filesystem::temp_directory_path() /
      (prefix + std::to_string(::getpid()) + "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

}  // namespace bbtest
