#include "platform/ProcessLiveness.h"

#include <limits>

#include "platform/windows/WindowsCalls.h"

namespace marlune::platform {

std::uint64_t CurrentProcessId() {
  return GetCurrentProcessId();
}

bool ProcessMayBeRunning(std::uint64_t id) {
  if (id > std::numeric_limits<DWORD>::max()) return false;
  windows::ScopedHandle process(
      OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(id)));
  // An id no process has is an invalid parameter; a process of another
  // user, or a protected one, refuses access and so is running.
  if (!process.valid()) return GetLastError() != ERROR_INVALID_PARAMETER;
  DWORD exitCode = 0;
  return !GetExitCodeProcess(process.get(), &exitCode) || exitCode == STILL_ACTIVE;
}

}  // namespace marlune::platform
