/*
 * Creates, restricts and removes files with plain POSIX calls, and stands in for the Windows
 * permission steps with functions that do nothing or report no support. Both creating functions
 * open through OpenRetrying with O_EXCL, so an existing file is never opened or emptied. Failures
 * carry errno both in the message and as the error's code.
 */
#include "platform/TemporaryFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/SystemError.h"

namespace marlune::platform {
namespace {

// Closes the parenthesis that the lead opens: "... (OS error " with code 13 becomes "... (OS error
// 13).".
std::string WithCode(const std::string& lead, int code) {
  return lead + std::to_string(code) + ").";
}

// Returns the descriptor, or a negative value with errno still set for the caller to read.
int OpenRetrying(const std::filesystem::path& path, int flags, mode_t mode) {
  for (;;) {
    const int descriptor = open(path.c_str(), flags, mode);
    if (descriptor >= 0 || errno != EINTR) return descriptor;
  }
}

void Advise(int descriptor, FileAccessHint hint) {
  // Advice only: a system that ignores it still serves the file.
  if (hint == FileAccessHint::RandomAccess) posix_fadvise(descriptor, 0, 0, POSIX_FADV_RANDOM);
  if (hint == FileAccessHint::SequentialScan) posix_fadvise(descriptor, 0, 0, POSIX_FADV_SEQUENTIAL);
}

}  // namespace

FileHandle CreateOwnerOnlyFile(const std::filesystem::path& path, bool deleteOnClose, FileAccessHint hint) {
  constexpr const char* kLead = "Unable to create owner-only Windows staging file (OS error ";
  const int descriptor = OpenRetrying(path, O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (descriptor < 0) {
    // errno is saved before the message is built, since the string work may change it.
    const int code = errno;
    throw SystemError(WithCode(kLead, code), code);
  }
  // The handle takes ownership before the unlink, so the throw below closes the descriptor.
  FileHandle handle(descriptor);
  if (deleteOnClose && unlink(path.c_str()) != 0) {
    const int code = errno;
    throw SystemError(WithCode(kLead, code), code);
  }
  Advise(descriptor, hint);
  return handle;
}

FileHandle CreateNewFile(const std::filesystem::path& path) {
  // The process's umask takes bits off 0666: with umask 022 the file gets mode 0644.
  const int descriptor = OpenRetrying(path, O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (descriptor < 0) {
    const int code = errno;
    throw SystemError(WithCode("Unable to create '" + path.string() + "' (OS error ", code), code);
  }
  return FileHandle(descriptor);
}

void SetOwnerOnlyPermissions(const std::filesystem::path& path) {
  if (chmod(path.c_str(), S_IRUSR | S_IWUSR) != 0) {
    const int code = errno;
    throw SystemError(WithCode("Unable to make '" + path.string() + "' owner-only (OS error ", code), code);
  }
}

void ApplyInheritedPermissions(const std::filesystem::path&) {}

void CopyPermissions(const std::filesystem::path&, const std::filesystem::path&) {}

// Code is never 0 here, so a caller that tests it first does not take the null Dacl for a real
// one.
DaclReading ReadDacl(const std::filesystem::path&) {
  constexpr int kNotSupported = 50;  // the Windows code for a volume without DACLs
  return DaclReading{kNotSupported, nullptr, nullptr, false};
}

// Makes the path absolute against the current folder; links are not resolved and the file need not
// exist.
std::filesystem::path ToExtendedPath(const std::filesystem::path& path) {
  return std::filesystem::absolute(path);
}

int RemoveFile(const std::filesystem::path& path) noexcept {
  return unlink(path.c_str()) == 0 ? 0 : errno;
}

}  // namespace marlune::platform
