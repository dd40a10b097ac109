/*
 * Checks how OfficeTemporaryFile names, opens and deletes its files and which arguments it
 * refuses. The tests use real files, mostly under the fixture's folder_, so a leftover shows when
 * that folder should be empty. The returned stream owns the open file: destroying it closes the
 * file and, with DeleteOnClose set, removes the name.
 */
#include <gtest/gtest.h>

#include <array>
#include <regex>

#include "../OfficeTemporaryFileFixture.h"
#include "../TestStreams.h"
#include "core/Errors.h"
#include "core/io/OfficeTemporaryFile.h"

namespace marlune::core {
namespace {

namespace fs = std::filesystem;
using coretest::Bytes;

TEST_F(OfficeTemporaryFileTest, CreateNamesUniqueFilesInTheTemporaryFolder) {
  auto first = OfficeTemporaryFile::Create("Marlune.Test-", ".objects");
  auto second = OfficeTemporaryFile::Create("Marlune.Test-", ".objects");
  EXPECT_NE(first.Path, second.Path);
  const std::regex name("Marlune\\.Test-[0-9a-f]{32}\\.objects");
  EXPECT_TRUE(std::regex_match(first.Path.filename().string(), name)) << first.Path;
  // temp_directory_path() may end in a separator. Taking the parent of a child path strips it, so
  // both sides have the same form.
  EXPECT_EQ(first.Path.parent_path(), (fs::temp_directory_path() / "x").parent_path());
  first.File->Write(Bytes("spilled"));
  // Writing leaves the position after the seventh byte, so without the rewind the read would find
  // nothing.
  first.File->Seek(0);
  std::array<std::uint8_t, 7> back{};
  EXPECT_EQ(first.File->Read(back), 7u);
  EXPECT_EQ(std::string(back.begin(), back.end()), "spilled");
}

TEST_F(OfficeTemporaryFileTest, DeleteOnCloseLeavesNothingEvenWhenTheWriterThrows) {
  const fs::path path = folder_ / "spill.objects";
  EXPECT_THROW(
      {
        auto file = OfficeTemporaryFile::CreateAtPath(path, 81'920, {.DeleteOnClose = true});
        file->Write(Bytes("partial"));
        throw IoError("writer failed");
      },
      IoError);
  EXPECT_FALSE(fs::exists(path));
  EXPECT_TRUE(fs::is_empty(folder_));
}

TEST_F(OfficeTemporaryFileTest, RefusesBadArguments) {
  // Yields the refused parameter's name, or "(no error)" when the call succeeds, so a missing
  // refusal fails the comparison too.
  const auto paramOf = [](auto call) -> std::string {
    try {
      call();
    } catch (const ArgumentError& error) {
      return error.ParamName();
    }
    return "(no error)";
  };
  EXPECT_EQ(paramOf([&] { OfficeTemporaryFile::CreateAtPath(folder_ / "a", 0); }), "bufferSize");
  EXPECT_EQ(paramOf([] { OfficeTemporaryFile::Create("", ".x"); }), "prefix");
  EXPECT_EQ(paramOf([] { OfficeTemporaryFile::Create(" \t", ".x"); }), "prefix");
  EXPECT_EQ(paramOf([] { OfficeTemporaryFile::CreateAtPath("  ", 16); }), "path");
  // The explicit length 4 keeps the NUL and the b after it; a plain literal would end at "/a".
  EXPECT_EQ(
      paramOf([&] { OfficeTemporaryFile::CreateAtPath(folder_.string() + std::string("/a\0b", 4), 16); }),
      "path");
  EXPECT_TRUE(fs::is_empty(folder_));
}

TEST_F(OfficeTemporaryFileTest, TryDeleteIgnoresFailuresButNotBadPaths) {
  const fs::path path = folder_ / "old.objects";
  std::ofstream(path) << "x";
  OfficeTemporaryFile::TryDelete(path);
  EXPECT_FALSE(fs::exists(path));
  EXPECT_NO_THROW(OfficeTemporaryFile::TryDelete(path));
  // An empty directory is one that fs::remove would delete, so this pins that TryDelete leaves
  // directories alone.
  const fs::path directory = folder_ / "sub";
  fs::create_directory(directory);
  EXPECT_NO_THROW(OfficeTemporaryFile::TryDelete(directory));
  EXPECT_TRUE(fs::is_directory(directory));
  EXPECT_THROW(OfficeTemporaryFile::TryDelete(""), ArgumentError);
}

}  // namespace
}  // namespace marlune::core
