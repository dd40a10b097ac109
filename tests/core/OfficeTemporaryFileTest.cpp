/*
 * Exercises OfficeTemporaryFile against the real file system on Linux: unique names, owner-only
 * modes, deletion on close, refusal of occupied paths, argument checks and the permission and
 * delete helpers. The fixture gives each test an empty folder, so checks that a call left nothing
 * behind can simply look at that folder. Open files are examined through their descriptors in
 * /proc/self/fd, since a deleted file can no longer be reached by its name.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <optional>
#include <regex>

#include "TestStreams.h"
#include "core/Errors.h"
#include "core/io/OfficeTemporaryFile.h"

namespace marlune::core {
namespace {

namespace fs = std::filesystem;
using coretest::Bytes;

// A fresh folder of this test's own, removed afterwards.
class OfficeTemporaryFileTest : public testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() / ("marlune-tmpfile-test-" + std::to_string(getpid()) + "-" +
                                           testing::UnitTest::GetInstance()->current_test_info()->name());
    // A leftover from an earlier run with the same process id would break the checks that count
    // the folder's entries.
    fs::remove_all(folder_);
    fs::create_directory(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }

  fs::path folder_;
};

// The descriptor of this process that refers to the path (a removed file
// shows as "path (deleted)").
std::optional<int> DescriptorOf(const fs::path& path) {
  // Compares only the start of the link target, because a removed file has text after its path. A
  // path that begins another open file's path would match that one too, so tests should use
  // distinct names.
  for (const auto& entry : fs::directory_iterator("/proc/self/fd")) {
    std::error_code error;
    // With an error code, a link that cannot be read is skipped instead of throwing.
    const fs::path target = fs::read_symlink(entry.path(), error);
    if (!error && target.string().rfind(path.string(), 0) == 0) return std::stoi(entry.path().filename());
  }
  return std::nullopt;
}

std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST_F(OfficeTemporaryFileTest, CreateNamesUniqueFilesThatVanishOnceCreated) {
  auto first = OfficeTemporaryFile::Create("Marlune.Test-", ".objects");
  auto second = OfficeTemporaryFile::Create("Marlune.Test-", ".objects");
  EXPECT_NE(first.Path, second.Path);
  // The part between prefix and suffix is 32 lowercase hexadecimal digits.
  const std::regex name("Marlune\\.Test-[0-9a-f]{32}\\.objects");
  EXPECT_TRUE(std::regex_match(first.Path.filename().string(), name)) << first.Path;
  EXPECT_EQ(first.Path.parent_path(), fs::temp_directory_path());
  // Deleted on close: the name is gone already, the open file still works.
  EXPECT_FALSE(fs::exists(first.Path));
  first.File->Write(Bytes("spilled"));
  // Writing left the position at the end, so reading the seven bytes back needs a seek to the
  // start.
  first.File->Seek(0);
  std::array<std::uint8_t, 7> back{};
  EXPECT_EQ(first.File->Read(back), 7u);
  EXPECT_EQ(std::string(back.begin(), back.end()), "spilled");
}

TEST_F(OfficeTemporaryFileTest, FilesAreOwnerOnlyAndNotInherited) {
  const fs::path path = folder_ / "staged.bin";
  // The file object has to stay alive while its descriptor is looked up and examined.
  auto file = OfficeTemporaryFile::CreateAtPath(path, 4'096);
  const auto descriptor = DescriptorOf(path);
  ASSERT_TRUE(descriptor.has_value());
  struct stat status {};
  ASSERT_EQ(fstat(*descriptor, &status), 0);
  // The mask keeps the set-id and sticky bits as well, so the mode must be exactly 0600, with
  // nothing for group or others.
  EXPECT_EQ(status.st_mode & 07777, 0600u);
  EXPECT_TRUE(S_ISREG(status.st_mode));
  // With this flag the descriptor is closed on exec, so a started program does not receive it.
  EXPECT_NE(fcntl(*descriptor, F_GETFD) & FD_CLOEXEC, 0);

  auto temporary = OfficeTemporaryFile::Create("Marlune.Mode-", ".pages");
  const auto temporaryDescriptor = DescriptorOf(temporary.Path);
  ASSERT_TRUE(temporaryDescriptor.has_value());
  ASSERT_EQ(fstat(*temporaryDescriptor, &status), 0);
  EXPECT_EQ(status.st_mode & 07777, 0600u);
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

TEST_F(OfficeTemporaryFileTest, RefusesAnythingAlreadyAtThePath) {
  const fs::path existing = folder_ / "existing.pdf";
  std::ofstream(existing) << "keep me";
  const fs::path link = folder_ / "link";
  const fs::path target = folder_ / "target-that-does-not-exist";
  // The link points to a name that does not exist. A creation that followed it would succeed and
  // make the target, so both the error and the missing target are checked.
  ASSERT_EQ(symlink(target.c_str(), link.c_str()), 0);
  for (const fs::path& path : {existing, link}) {
    SCOPED_TRACE(path);
    try {
      OfficeTemporaryFile::CreateAtPath(path, 4'096);
      ADD_FAILURE() << "created over an existing name";
    } catch (const IoError& error) {
      // Both names give EEXIST: the dangling link counts as an existing name, although its target
      // is absent.
      EXPECT_EQ(error.Code(), EEXIST);
      EXPECT_EQ(std::string(error.what()), "Unable to create owner-only Windows staging file (OS error " +
                                               std::to_string(EEXIST) + ").");
    }
  }
  EXPECT_EQ(ReadText(existing), "keep me");
  EXPECT_FALSE(fs::exists(target));
  EXPECT_TRUE(fs::is_symlink(link));
}

TEST_F(OfficeTemporaryFileTest, RefusesBadArguments) {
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
  // The explicit length 4 keeps the NUL inside the string. Without it the literal would end at
  // "/a", which is a valid path.
  EXPECT_EQ(
      paramOf([&] { OfficeTemporaryFile::CreateAtPath(folder_.string() + std::string("/a\0b", 4), 16); }),
      "path");
  EXPECT_TRUE(fs::is_empty(folder_));
}

TEST_F(OfficeTemporaryFileTest, PermissionSteps) {
  const fs::path path = folder_ / "committed.pdf";
  std::ofstream(path) << "x";
  // Starts from 0644, so the step below has to remove the read rights of group and others.
  fs::permissions(
      path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
  OfficeTemporaryFile::ApplyOwnerOnlyUnixPermissions(path);
  EXPECT_EQ(fs::status(path).permissions(), fs::perms::owner_read | fs::perms::owner_write);

  // The creation probe leaves nothing behind, and fails where nothing can be created.
  OfficeTemporaryFile::ApplyDefaultCreationPermissions(path);
  // The one entry left is committed.pdf itself.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 1);
  EXPECT_THROW(OfficeTemporaryFile::ApplyDefaultCreationPermissions(folder_ / "missing" / "out.pdf"),
               IoError);
}

TEST_F(OfficeTemporaryFileTest, TryDeleteIgnoresFailuresButNotBadPaths) {
  const fs::path path = folder_ / "old.objects";
  std::ofstream(path) << "x";
  OfficeTemporaryFile::TryDelete(path);
  EXPECT_FALSE(fs::exists(path));
  // The file is already gone, and deleting it again is no error.
  EXPECT_NO_THROW(OfficeTemporaryFile::TryDelete(path));
  const fs::path directory = folder_ / "sub";
  fs::create_directory(directory);
  // The directory is empty, so a general remove call would delete it; TryDelete has to leave it in
  // place.
  EXPECT_NO_THROW(OfficeTemporaryFile::TryDelete(directory));
  EXPECT_TRUE(fs::is_directory(directory));
  // An empty path is a caller's mistake and still throws, unlike a deletion that fails.
  EXPECT_THROW(OfficeTemporaryFile::TryDelete(""), ArgumentError);
}

}  // namespace
}  // namespace marlune::core
