#include "platform/FileReplace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>

#include "platform/ProcessLiveness.h"
#include "platform/StagingFiles.h"
#include "platform/SystemError.h"

namespace marlune::platform {
namespace {

[[noreturn]] void ThrowErrno(int code) {
  throw SystemError(std::strerror(code), code);
}

// The file a write to the path reaches: a symbolic link is followed to its
// target (a dangling one to the file it names, which the write creates), as
// the system follows links when it opens a file for writing.
std::filesystem::path FinalTarget(const std::filesystem::path& path) {
  constexpr int kMaxLinks = 40;  // the system's own limit before ELOOP
  std::filesystem::path current = path;
  for (int hop = 0; hop <= kMaxLinks; ++hop) {
    struct stat link {};
    if (lstat(current.c_str(), &link) != 0 || !S_ISLNK(link.st_mode)) return current;
    std::error_code failure;
    const std::filesystem::path next = std::filesystem::read_symlink(current, failure);
    if (failure) ThrowErrno(failure.value());
    current = next.is_absolute() ? next : current.parent_path() / next;
  }
  ThrowErrno(ELOOP);
}

// What an existing target passes on to the file that replaces it.
struct ExistingFile {
  bool exists = false;
  struct stat status {};
};

// The caller must be allowed to write a file it replaces, as it would be to
// overwrite it in place: a read-only report is refused, not swapped for a
// writable one. A folder standing there is refused too.
ExistingFile CheckReplaceable(const std::filesystem::path& target) {
  ExistingFile existing;
  if (stat(target.c_str(), &existing.status) != 0) {
    if (errno == ENOENT) return existing;
    ThrowErrno(errno);
  }
  existing.exists = true;
  const int probe = open(target.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (probe < 0) ThrowErrno(errno);
  close(probe);
  return existing;
}

// The replacement keeps the old file's owner, where this process may set it,
// and its mode; 0 or the error of setting the mode.
int KeepOwnerAndMode(int fd, const ExistingFile& existing) {
  if (!existing.exists) return 0;
  if (fchown(fd, existing.status.st_uid, existing.status.st_gid) != 0) {
    // Not allowed to give the file away: the group may still be ours to keep.
    [[maybe_unused]] const int ignored = fchown(fd, static_cast<uid_t>(-1), existing.status.st_gid);
  }
  return fchmod(fd, existing.status.st_mode & 07777) == 0 ? 0 : errno;
}

}  // namespace

void WriteFileReplacing(const std::filesystem::path& requested, std::string_view bytes) {
  static std::atomic<unsigned> counter{0};
  const std::filesystem::path path = FinalTarget(requested);
  const ExistingFile existing = CheckReplaceable(path);
  const mode_t creationMode = existing.exists ? (existing.status.st_mode & 0777) : 0666;
  // A staging name can be taken by a file that an earlier process with the
  // same id left (ids are reused): the next sequence number is tried then.
  std::filesystem::path staging;
  int fd = -1;
  for (int attempt = 0; fd < 0 && attempt < kStagingNameAttempts; ++attempt) {
    staging = StagingPathFor(path, CurrentProcessId(), counter.fetch_add(1));
    // The umask applies; an old file's mode is set exactly later, and no one
    // it kept out may read the bytes in between.
    fd = open(staging.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, creationMode);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) ThrowErrno(errno);
  const char* data = bytes.data();
  std::size_t left = bytes.size();
  int failure = 0;
  while (left > 0 && failure == 0) {
    const ssize_t written = write(fd, data, left);
    if (written < 0) {
      if (errno != EINTR) failure = errno;
      continue;
    }
    data += written;
    left -= static_cast<std::size_t>(written);
  }
  if (failure == 0) failure = KeepOwnerAndMode(fd, existing);
  if (failure == 0 && fsync(fd) != 0) failure = errno;
  if (close(fd) != 0 && failure == 0) failure = errno;
  if (failure == 0 && rename(staging.c_str(), path.c_str()) != 0) failure = errno;
  if (failure != 0) {
    unlink(staging.c_str());
    ThrowErrno(failure);
  }
  RemoveStaleStagingFiles(path);
}

}  // namespace marlune::platform
