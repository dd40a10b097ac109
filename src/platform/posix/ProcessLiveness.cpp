#include "platform/ProcessLiveness.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <limits>

namespace marlune::platform {

std::uint64_t CurrentProcessId() {
  return static_cast<std::uint64_t>(getpid());
}

bool ProcessMayBeRunning(std::uint64_t id) {
  // 0 and negative ids name process groups, never one process.
  if (id == 0 || id > static_cast<std::uint64_t>(std::numeric_limits<pid_t>::max())) return false;
  return kill(static_cast<pid_t>(id), 0) == 0 || errno == EPERM;
}

}  // namespace marlune::platform
