#pragma once

#include <filesystem>
#include <memory>
#include <string_view>

#include "core/io/FileStream.h"
#include "platform/TemporaryFiles.h"

namespace marlune::core {

struct OfficeFileOptions {
  // The file vanishes when its stream closes (on POSIX its name is removed as
  // soon as it exists, so nothing is left even when the process is killed).
  bool DeleteOnClose = false;
  platform::FileAccessHint AccessHint = platform::FileAccessHint::Normal;
};

// Temporary and staging files that only their owner can open, and the
// permission steps used when a staged file is committed over a destination.
namespace OfficeTemporaryFile {

inline constexpr int kBufferSize = 81'920;

struct CreatedFile {
  std::unique_ptr<FileStream> File;
  std::filesystem::path Path;
};

// A new file in the system temporary folder named prefix + 32 lower-case
// hexadecimal digits of a random identifier + suffix, always deleted on close.
CreatedFile Create(std::string_view prefix, std::string_view suffix, OfficeFileOptions options = {});
// A new owner-only file at the path; fails when anything exists there.
std::unique_ptr<FileStream> CreateAtPath(const std::filesystem::path& path, int bufferSize,
                                         OfficeFileOptions options = {});

// Mode 0600; nothing on Windows.
void ApplyOwnerOnlyUnixPermissions(const std::filesystem::path& path);
// Windows: a protected DACL replaced by the permissions the folder passes
// on; nothing when the file already inherits them, and nothing elsewhere.
void ApplyInheritedWindowsPermissions(const std::filesystem::path& path);
// Windows: the target gets the source's DACL and its protection state, or
// the inherited permissions when the source does not exist; IoError "Unable
// to keep the permissions of '…' (OS error N)." or "Unable to read the
// permissions of '…' (OS error N).". Nothing elsewhere.
void CopyWindowsPermissions(const std::filesystem::path& sourcePath, const std::filesystem::path& targetPath);
// On Windows the folder's inherited permissions in place of a protected DACL;
// elsewhere a probe that a new file can be created in the path's folder.
void ApplyDefaultCreationPermissions(const std::filesystem::path& path);
// The full path, on Windows with the extended-length prefix.
std::filesystem::path ToExtendedPath(const std::filesystem::path& path);
// The file's DACL: the system's error code (0 for success; 50, not
// supported, on systems other than Windows), the descriptor that holds it,
// the DACL and whether it is protected.
platform::DaclReading ReadWindowsDacl(const std::filesystem::path& path);
// Deletes a file, ignoring input/output and access failures.
void TryDelete(const std::filesystem::path& path);

}  // namespace OfficeTemporaryFile
}  // namespace marlune::core
