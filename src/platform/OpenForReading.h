#pragma once

#include <filesystem>

#include "platform/FileHandle.h"

namespace marlune::platform {

// Opens an existing file for positioned reading only. Other processes may go
// on reading, writing and deleting it. Raises SystemError with the system's
// message and error code.
FileHandle OpenForReading(const std::filesystem::path& path);

}  // namespace marlune::platform
