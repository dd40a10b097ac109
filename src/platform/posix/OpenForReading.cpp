/*
 * Opens a file read-only, starting over when a signal interrupts the call. The descriptor is
 * closed in child programs on exec, and the returned FileHandle owns it.
 */
#include "platform/OpenForReading.h"

#include <fcntl.h>

#include <cerrno>
#include <cstring>

#include "platform/SystemError.h"

namespace marlune::platform {

FileHandle OpenForReading(const std::filesystem::path& path) {
  for (;;) {
    const int descriptor = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor >= 0) return FileHandle(descriptor);
    if (errno != EINTR) {
      const int code = errno;
      throw SystemError(std::strerror(code), code);
    }
  }
}

}  // namespace marlune::platform
