#include "platform/FileReplace.h"

#include <fcntl.h>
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

}  // namespace

void WriteFileReplacing(const std::filesystem::path& path, std::string_view bytes) {
  static std::atomic<unsigned> counter{0};
  // A staging name can be taken by a file that an earlier process with the
  // same id left (ids are reused): the next sequence number is tried then.
  std::filesystem::path staging;
  int fd = -1;
  for (int attempt = 0; fd < 0 && attempt < kStagingNameAttempts; ++attempt) {
    staging = StagingPathFor(path, CurrentProcessId(), counter.fetch_add(1));
    fd = open(staging.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);  // the umask applies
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
