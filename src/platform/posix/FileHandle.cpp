/*
 * Owns one POSIX descriptor, with -1 for none, and reads and writes at explicit offsets, so calls
 * do not depend on or move a shared file position. Moving hands the descriptor over and leaves -1
 * behind, which keeps it from being closed twice. Failed system calls surface as SystemError
 * through ThrowErrno.
 */
#include "platform/FileHandle.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "platform/SystemError.h"

namespace marlune::platform {
namespace {

[[noreturn]] void ThrowErrno(int code) {
  throw SystemError(std::strerror(code), code);
}

}  // namespace

FileHandle::FileHandle(FileHandle&& other) noexcept : descriptor_(std::exchange(other.descriptor_, -1)) {}

FileHandle& FileHandle::operator=(FileHandle&& other) noexcept {
  if (this != &other) {
    // The descriptor held so far is closed first, or it would leak; the self-move test keeps it
    // from closing the one it is about to take.
    if (descriptor_ >= 0) close(descriptor_);
    descriptor_ = std::exchange(other.descriptor_, -1);
  }
  return *this;
}

FileHandle::~FileHandle() {
  if (descriptor_ >= 0) close(descriptor_);
}

// One successful pread is enough, so the count may be smaller than the buffer, and 0 means the
// offset is at or past the end. Only an interrupted call is repeated.
std::size_t FileHandle::ReadAt(std::int64_t offset, std::span<std::uint8_t> buffer) const {
  for (;;) {
    const ssize_t count = pread(descriptor_, buffer.data(), buffer.size(), static_cast<off_t>(offset));
    if (count >= 0) return static_cast<std::size_t>(count);
    if (errno != EINTR) ThrowErrno(errno);
  }
}

void FileHandle::WriteAt(std::int64_t offset, std::span<const std::uint8_t> bytes) const {
  while (!bytes.empty()) {
    const ssize_t count = pwrite(descriptor_, bytes.data(), bytes.size(), static_cast<off_t>(offset));
    if (count < 0) {
      if (errno == EINTR) continue;
      ThrowErrno(errno);
    }
    // pwrite may take part of the bytes: if 4096 of 10000 go out at offset 0, the next pass writes
    // 5904 at offset 4096.
    bytes = bytes.subspan(static_cast<std::size_t>(count));
    offset += count;
  }
}

std::int64_t FileHandle::Size() const {
  struct stat status {};
  if (fstat(descriptor_, &status) != 0) ThrowErrno(errno);
  return static_cast<std::int64_t>(status.st_size);
}

void FileHandle::Truncate(std::int64_t length) const {
  if (ftruncate(descriptor_, static_cast<off_t>(length)) != 0) ThrowErrno(errno);
}

}  // namespace marlune::platform
