#pragma once

#include <cstdint>

namespace marlune::platform {

// The system's id of the calling process.
std::uint64_t CurrentProcessId();

// False only when no process with this id runs on this machine now; one the
// caller may not inspect (another user's) counts as running.
bool ProcessMayBeRunning(std::uint64_t id);

}  // namespace marlune::platform
