/*
 * Inspects temporary files through the operating system, not just through the class that creates
 * them. A helper finds the open descriptor in Linux's /proc, which works even after the file's
 * name is gone, and the mode and flags are then read from that descriptor. The remaining tests
 * cover names that are already taken and the steps that change permissions on existing files.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>

#include "../OfficeTemporaryFileFixture.h"
#include "core/Errors.h"
#include "core/io/OfficeTemporaryFile.h"

// Owner-only files as POSIX makes them: mode 0600, not inherited by child
// processes, the name of a delete-on-close file removed at once, links refused.
namespace marlune::core {
namespace {

namespace fs = std::filesystem;

// The descriptor of this process that refers to the path (a removed file
// shows as "path (deleted)").
std::optional<int> DescriptorOf(const fs::path& path) {
  for (const auto& entry : fs::directory_iterator("/proc/self/fd")) {
    // With an error code, an entry that cannot be resolved is skipped instead of ending the search
    // with an exception.
    std::error_code error;
    const fs::path target = fs::read_symlink(entry.path(), error);
    // rfind with position 0 tests for a prefix, which tolerates the text appended to a removed
    // file's path. The entry's own name is the descriptor number.
    if (!error && target.string().rfind(path.string(), 0) == 0) return std::stoi(entry.path().filename());
  }
  return std::nullopt;
}

TEST_F(OfficeTemporaryFileTest, DeleteOnCloseRemovesTheNameAtOnce) {
  auto created = OfficeTemporaryFile::Create("Marlune.Test-", ".objects");
  // created is still alive here, so the name has to vanish while the file is open, not when it
  // closes.
  EXPECT_FALSE(fs::exists(created.Path));
}

TEST_F(OfficeTemporaryFileTest, FilesAreOwnerOnlyAndNotInherited) {
  const fs::path path = folder_ / "staged.bin";
  auto file = OfficeTemporaryFile::CreateAtPath(path, 4'096);
  const auto descriptor = DescriptorOf(path);
  ASSERT_TRUE(descriptor.has_value());
  struct stat status {};
  ASSERT_EQ(fstat(*descriptor, &status), 0);
  // The mask drops the file-type bits but keeps the set-id and sticky bits, so those must be clear
  // as well.
  EXPECT_EQ(status.st_mode & 07777, 0600u);
  EXPECT_TRUE(S_ISREG(status.st_mode));
  EXPECT_NE(fcntl(*descriptor, F_GETFD) & FD_CLOEXEC, 0);

  auto temporary = OfficeTemporaryFile::Create("Marlune.Mode-", ".pages");
  // This file has no name left to look up, so its mode can be read just through the descriptor.
  const auto temporaryDescriptor = DescriptorOf(temporary.Path);
  ASSERT_TRUE(temporaryDescriptor.has_value());
  ASSERT_EQ(fstat(*temporaryDescriptor, &status), 0);
  EXPECT_EQ(status.st_mode & 07777, 0600u);
}

TEST_F(OfficeTemporaryFileTest, RefusesAnythingAlreadyAtThePath) {
  const fs::path existing = folder_ / "existing.pdf";
  std::ofstream(existing) << "keep me";
  const fs::path link = folder_ / "link";
  const fs::path target = folder_ / "target-that-does-not-exist";
  // The link dangles on purpose: a creation that followed it would succeed and make the target,
  // which is checked for at the end.
  ASSERT_EQ(symlink(target.c_str(), link.c_str()), 0);
  for (const fs::path& path : {existing, link}) {
    SCOPED_TRACE(path);
    try {
      OfficeTemporaryFile::CreateAtPath(path, 4'096);
      ADD_FAILURE() << "created over an existing name";
    } catch (const IoError& error) {
      EXPECT_EQ(error.Code(), EEXIST);
      EXPECT_EQ(std::string(error.what()), "Unable to create owner-only Windows staging file (OS error " +
                                               std::to_string(EEXIST) + ").");
    }
  }
  EXPECT_EQ(ReadText(existing), "keep me");
  EXPECT_FALSE(fs::exists(target));
  // is_symlink looks at the link itself, whereas exists would follow it to the missing target.
  EXPECT_TRUE(fs::is_symlink(link));
}

TEST_F(OfficeTemporaryFileTest, PermissionSteps) {
  const fs::path path = folder_ / "committed.pdf";
  // The temporary stream closes at the end of the statement, so the file is complete before its
  // permissions change.
  std::ofstream(path) << "x";
  // Group and others are given read access explicitly, so the tightening is visible whatever the
  // process umask is.
  fs::permissions(
      path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
  OfficeTemporaryFile::ApplyOwnerOnlyUnixPermissions(path);
  EXPECT_EQ(fs::status(path).permissions(), fs::perms::owner_read | fs::perms::owner_write);

  // The creation probe leaves nothing behind, and fails where nothing can be created.
  OfficeTemporaryFile::ApplyDefaultCreationPermissions(path);
  // The one entry is committed.pdf, so a probe file left in the folder would raise the count to 2.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 1);
  EXPECT_THROW(OfficeTemporaryFile::ApplyDefaultCreationPermissions(folder_ / "missing" / "out.pdf"),
               IoError);

  // The Windows steps change nothing here; the DACL reading says so.
  const fs::path other = folder_ / "other.pdf";
  std::ofstream(other) << "y";
  // Read back instead of assumed, because the mode of a new file depends on the umask.
  const fs::perms before = fs::status(other).permissions();
  OfficeTemporaryFile::ApplyInheritedWindowsPermissions(path);
  OfficeTemporaryFile::CopyWindowsPermissions(path, other);
  EXPECT_EQ(fs::status(other).permissions(), before);
  EXPECT_EQ(fs::status(path).permissions(), fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(OfficeTemporaryFile::ReadWindowsDacl(path).Code, 50);
  EXPECT_EQ(OfficeTemporaryFile::ToExtendedPath("a/b.pdf"), fs::absolute("a/b.pdf"));
}

}  // namespace
}  // namespace marlune::core
