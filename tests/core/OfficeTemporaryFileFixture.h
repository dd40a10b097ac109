/*
 * Gives file tests a folder named after the process and the running test, plus a helper that reads
 * a file back whole.
 */
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace marlune::core {

// A fresh folder of the running test's own, removed afterwards.
class OfficeTemporaryFileTest : public testing::Test {
 protected:
  void SetUp() override {
    folder_ = std::filesystem::temp_directory_path() /
              ("marlune-tmpfile-test-" + std::to_string(getpid()) + "-" +
               testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what an earlier run with the same process id may have left.
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directory(folder_);
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  std::filesystem::path folder_;
};

inline std::string ReadText(const std::filesystem::path& path) {
  // Binary mode keeps the bytes unchanged; a file that cannot be opened reads as empty.
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace marlune::core
