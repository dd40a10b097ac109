/*
 * Creates temporary and staging files and sets who may open them, leaving the system work to the
 * platform layer. The public functions put their path through one shared check, directly or
 * through the function they delegate to, so a blank path or an embedded NUL raises ArgumentError
 * before the platform layer sees it. System errors caught on the way leave as IoError with the
 * system's code.
 */
#include "core/io/OfficeTemporaryFile.h"

#include <optional>
#include <string>
#include <utility>

#include "core/Errors.h"
#include "core/crypto/RandomGuid.h"
#include "core/io/SystemCalls.h"
#include "core/text/PathText.h"
#include "core/text/Utf.h"
#include "core/text/WhiteSpace.h"
#include "platform/FontFolders.h"

namespace marlune::core::OfficeTemporaryFile {
namespace {

std::string NewGuidHex() {
  std::optional<std::string> guid = crypto::TryNewGuidHex();
  if (!guid) throw IoError("Unable to generate a random file name.");
  // The move is spelled out because *guid is not a plain local variable, so returning it would
  // copy the string.
  return std::move(*guid);
}

// A blank path names nothing, and a NUL would silently cut the name the
// system sees.
void CheckPath(const std::filesystem::path& path) {
  // UTF-16 gives both checks the same text form on every platform, whatever the path's native
  // encoding.
  const std::u16string text = path.u16string();
  if (text.find(u'\0') != std::u16string::npos) throw ArgumentError("Null character in path.", "path");
  if (text::IsBlank(text)) {
    throw ArgumentError("The value cannot be an empty string or composed entirely of whitespace.", "path");
  }
}

std::filesystem::path TemporaryFolder() {
  try {
    return std::filesystem::temp_directory_path();
  } catch (const std::filesystem::filesystem_error& error) {
    // CallingTheSystem translates only platform::SystemError, so the standard library's own
    // exception is turned into an IoError here.
    throw IoError(error.what(), error.code().value());
  }
}

}  // namespace

CreatedFile Create(std::string_view prefix, std::string_view suffix, OfficeFileOptions options) {
  if (text::IsBlank(text::Utf8ToUtf16(prefix))) {
    throw ArgumentError("The value cannot be an empty string or composed entirely of whitespace.", "prefix");
  }
  std::filesystem::path path =
      TemporaryFolder() / text::Utf8ToPath(std::string(prefix) + NewGuidHex() + std::string(suffix));
  // Overrides whatever the caller passed: files made here never outlive their stream, unlike those
  // from CreateAtPath, which keeps the caller's choice.
  options.DeleteOnClose = true;
  auto file = CreateAtPath(path, kBufferSize, options);
  return CreatedFile{std::move(file), std::move(path)};
}

std::unique_ptr<FileStream> CreateAtPath(const std::filesystem::path& path, int bufferSize,
                                         OfficeFileOptions options) {
  CheckPath(path);
  // Checked before the file is created, so a bad size leaves no file behind.
  if (bufferSize < 1) throw ArgumentOutOfRangeError("bufferSize", "Buffer size must be positive.");
  return std::make_unique<FileStream>(
      CallingTheSystem(
          [&] { return platform::CreateOwnerOnlyFile(path, options.DeleteOnClose, options.AccessHint); }),
      bufferSize);
}

void ApplyOwnerOnlyUnixPermissions(const std::filesystem::path& path) {
  CheckPath(path);
  CallingTheSystem([&] { platform::SetOwnerOnlyPermissions(path); });
}

void ApplyInheritedWindowsPermissions(const std::filesystem::path& path) {
  CheckPath(path);
  CallingTheSystem([&] { platform::ApplyInheritedPermissions(path); });
}

void CopyWindowsPermissions(const std::filesystem::path& sourcePath,
                            const std::filesystem::path& targetPath) {
  CheckPath(sourcePath);
  CheckPath(targetPath);
  CallingTheSystem([&] { platform::CopyPermissions(sourcePath, targetPath); });
}

std::filesystem::path ToExtendedPath(const std::filesystem::path& path) {
  CheckPath(path);
  return CallingTheSystem([&] { return platform::ToExtendedPath(path); });
}

platform::DaclReading ReadWindowsDacl(const std::filesystem::path& path) {
  CheckPath(path);
  return CallingTheSystem([&] { return platform::ReadDacl(path); });
}

void ApplyDefaultCreationPermissions(const std::filesystem::path& path) {
  CheckPath(path);
  if (platform::IsWindows()) {
    ApplyInheritedWindowsPermissions(path);
    return;
  }
  // A bare name such as "a.docx" has no parent, so the probe goes into the current directory.
  const std::filesystem::path folder =
      path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
  const std::filesystem::path probe = folder / (".vantrelox-mode-" + NewGuidHex() + ".tmp");
  try {
    // Only the success of the creation matters. The handle's scope ends with the try block, before
    // the probe is deleted below.
    const platform::FileHandle created = CallingTheSystem([&] { return platform::CreateNewFile(probe); });
  } catch (...) {
    TryDelete(probe);
    throw;
  }
  TryDelete(probe);
}

void TryDelete(const std::filesystem::path& path) {
  CheckPath(path);
  platform::RemoveFile(path);
}

}  // namespace marlune::core::OfficeTemporaryFile
