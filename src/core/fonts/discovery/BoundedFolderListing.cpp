/*
 * Narrows one platform listing to a single kind of entry, sorts the names and joins them to the
 * folder. EnumerateChildren runs IsOrdinaryDirectory before it lists, and the tests of paths and
 * names also serve callers on their own. Nothing is kept between calls.
 */
#include "core/fonts/discovery/BoundedFolderListing.h"

#include <algorithm>
#include <system_error>

#include "core/text/PathText.h"
#include "platform/DirectoryListing.h"

namespace marlune::core::fonts {
namespace {

// Independent of the locale; bytes outside A to Z pass unchanged. 'T' (0x54) gives 't' (0x74).
char AsciiLower(char c) noexcept {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 0x20) : c;
}

}  // namespace

std::vector<std::filesystem::path> EnumerateChildren(const std::filesystem::path& folder,
                                                     FolderChildKind kind, std::size_t maxEntries) {
  std::vector<std::filesystem::path> children;
  if (!IsOrdinaryDirectory(folder)) return children;
  const std::vector<platform::DirectoryEntry> listing = platform::ListDirectory(folder, maxEntries);
  const auto wanted = kind == FolderChildKind::Folders ? platform::DirectoryEntryKind::Directory
                                                       : platform::DirectoryEntryKind::File;
  std::vector<std::string> names;
  for (const platform::DirectoryEntry& entry : listing) {
    if (entry.kind == wanted) names.push_back(entry.name);
  }
  std::sort(names.begin(), names.end());
  children.reserve(names.size());
  for (const std::string& name : names) children.push_back(folder / text::Utf8ToPath(name));
  return children;
}

bool IsOrdinaryDirectory(const std::filesystem::path& path) noexcept {
  std::error_code error;
  // symlink_status reports the link itself, so a link to a directory fails the is_directory test.
  const std::filesystem::file_status status = std::filesystem::symlink_status(path, error);
  return !error && std::filesystem::is_directory(status);
}

bool IsOrdinaryFile(const std::filesystem::path& path) noexcept {
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::symlink_status(path, error);
  // The exists test is needed because a missing path may be reported as a status rather than an
  // error.
  return !error && std::filesystem::exists(status) && !std::filesystem::is_directory(status) &&
         !std::filesystem::is_symlink(status);
}

bool IsFontFileName(std::string_view fileName) noexcept {
  // Without this test size() - 4 would wrap around for short names. ".ttf" alone passes.
  if (fileName.size() < 4) return false;
  std::string extension(fileName.substr(fileName.size() - 4));
  std::transform(extension.begin(), extension.end(), extension.begin(), AsciiLower);
  return extension == ".ttf" || extension == ".otf" || extension == ".ttc";
}

}  // namespace marlune::core::fonts
