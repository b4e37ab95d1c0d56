#pragma once
// A folder of the running test's own below the test temp folder, empty at the start. The process
// number keeps runs of the suite side by side apart.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace test {

inline std::filesystem::path freshTestFolder(const std::string& prefix) {
  const std::filesystem::path folder =
      std::filesystem::path(testing::TempDir()) /
      (prefix + "_" + testing::UnitTest::GetInstance()->current_test_info()->name() + "_" + std::to_string(::getpid()));
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  return folder;
}

}  // namespace test
