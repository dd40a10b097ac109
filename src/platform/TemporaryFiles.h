#pragma once

#include <filesystem>
#include <memory>

#include "platform/FileHandle.h"

// The operating-system steps behind owner-only temporary and staging files.
namespace marlune::platform {

// How a file is going to be read, passed to the system as advice.
enum class FileAccessHint { Normal, RandomAccess, SequentialScan };

// Creates a new file that only its owner can open, in the one call that fails
// when anything already exists at the path, a dangling symbolic link
// included: mode 0600 on POSIX; on Windows a protected DACL for the owner,
// Local System and the Administrators, unshared, under the extended-length
// path. The handle is not inherited by child processes. With deleteOnClose the
// file goes when its last handle closes (on POSIX its name is removed at once,
// so nothing is left behind however the process ends). Raises SystemError
// "Unable to create owner-only Windows staging file (OS error N)." with the
// system's error code.
FileHandle CreateOwnerOnlyFile(const std::filesystem::path& path, bool deleteOnClose, FileAccessHint hint);

// Creates a new file, read-write, with the permissions an ordinary create
// gives it; fails when the path exists.
FileHandle CreateNewFile(const std::filesystem::path& path);

// Read and write for the owner only (mode 0600). Nothing on Windows, where
// files get their owner-only descriptor when they are created.
void SetOwnerOnlyPermissions(const std::filesystem::path& path);

// Windows: replaces a protected DACL by the permissions the folder passes on;
// nothing when the file already inherits them or the volume keeps no DACLs.
// Raises SystemError with the system's error code. Nothing elsewhere, where
// a file's mode comes from its creation.
void ApplyInheritedPermissions(const std::filesystem::path& path);

// Windows: gives the target the source's DACL and its protection state; a
// source that does not exist gives the target the folder's inherited
// permissions instead; nothing when the volume keeps no DACLs. Raises
// SystemError "Unable to keep the permissions of '<source>' (OS error N)."
// when the DACL cannot be written and "Unable to read the permissions of
// '<source>' (OS error N)." when it cannot be read. Nothing elsewhere.
void CopyPermissions(const std::filesystem::path& source, const std::filesystem::path& target);

// A file's DACL as Windows reads it: the system's error code (0 for
// success; ERROR_NOT_SUPPORTED, 50, on other systems), the security
// descriptor that holds the DACL (freed when the last copy goes), the DACL
// inside it, and whether it is protected from inheritance.
struct DaclReading {
  int Code = 0;
  std::shared_ptr<void> Descriptor;
  void* Dacl = nullptr;
  bool IsProtected = false;
};
DaclReading ReadDacl(const std::filesystem::path& path);

// The full path; on Windows with the extended-length prefix ("\\?\", or
// "\\?\UNC\" for a network path) unless it has one.
std::filesystem::path ToExtendedPath(const std::filesystem::path& path);

// Removes a file's name; 0 or the system's error code. A directory is never
// removed.
int RemoveFile(const std::filesystem::path& path) noexcept;

}  // namespace marlune::platform
