#pragma once

#include <filesystem>

#include "platform/FileHandle.h"

// The operating-system steps behind owner-only temporary and staging files.
namespace marlune::platform {

// How a file is going to be read, passed to the system as advice.
enum class FileAccessHint { Normal, RandomAccess, SequentialScan };

// Creates a new file that only its owner can open (mode 0600), in the one call
// that fails when anything already exists at the path, a dangling symbolic
// link included. The descriptor is not inherited by child processes. With
// deleteOnClose the name is removed at once: the open file lives until its
// last handle closes, and nothing is left behind however the process ends.
// Raises core::IoError "Unable to create owner-only Windows staging file (OS
// error N)." with the system's error code.
FileHandle CreateOwnerOnlyFile(const std::filesystem::path& path, bool deleteOnClose, FileAccessHint hint);

// Creates a new file, read-write, with the permissions an ordinary create
// gives it; fails when the path exists.
FileHandle CreateNewFile(const std::filesystem::path& path);

// Read and write for the owner only (mode 0600).
void SetOwnerOnlyPermissions(const std::filesystem::path& path);

// Removes a file's name; 0 or the system's error code. A directory is never
// removed.
int RemoveFile(const std::filesystem::path& path) noexcept;

}  // namespace marlune::platform
