/*
 * Turns a list of root folders into an ordered stream of font file paths pushed into a sink. The
 * multi-root walk drops unusable roots and runs the single-root walk on each one left. A false
 * from the sink passes up through both walks at once, while folders that fail to open as
 * directories are skipped. Names are sorted within each folder, so the order does not hang on the
 * listing; the metadata index relies on this, as it keeps just the first 8,192 paths.
 */
#include "core/fonts/discovery/SystemFontFileEnumeration.h"

#include <algorithm>
#include <cstddef>
#include <limits>
#include <set>
#include <string>
#include <system_error>
#include <utility>

#include "core/fonts/discovery/BoundedFolderListing.h"
#include "core/fonts/discovery/OfficeCloudFontFiles.h"
#include "core/fonts/discovery/OfficeInstalledApplicationFonts.h"
#include "core/text/IsBlankUtf8.h"
#include "core/text/PathText.h"
#include "platform/DirectoryListing.h"
#include "platform/FontFolders.h"
#include "platform/PathIdentity.h"

namespace marlune::core::fonts {
namespace {

constexpr std::size_t kMaxVisitedFolders = 512;
// Folders this deep or deeper are not listed for sub-folders.
constexpr int kMaxListedDepth = 16;

bool IsBlankPath(const std::filesystem::path& path) {
  return text::IsBlankUtf8(text::PathToUtf8(path));
}

// A link to a regular file counts as a file: opening it reads its target.
bool IsListedFile(const std::filesystem::path& folder, const platform::DirectoryEntry& entry) {
  if (entry.kind == platform::DirectoryEntryKind::File) return true;
  if (entry.kind != platform::DirectoryEntryKind::Link) return false;
  // Follows the link to its target; a broken link or one to a folder gives false here.
  std::error_code error;
  return std::filesystem::is_regular_file(folder / text::Utf8ToPath(entry.name), error) && !error;
}

}  // namespace

std::vector<std::filesystem::path> GetSystemFontRoots() {
  std::vector<std::filesystem::path> roots;
  const std::filesystem::path windows = platform::WindowsFolder();
  // A blank base would leave the relative path "Fonts", which would be looked up under the working
  // directory.
  if (!IsBlankPath(windows)) roots.push_back(windows / "Fonts");
  const std::filesystem::path localData = platform::LocalApplicationDataFolder();
  if (!IsBlankPath(localData)) roots.push_back(localData / "Microsoft" / "Windows" / "Fonts");
  for (std::filesystem::path& root : OfficeCloudFontFiles::GetRoots()) roots.push_back(std::move(root));
  roots.emplace_back("/usr/share/fonts");
  roots.emplace_back("/usr/local/share/fonts");
  const std::filesystem::path profile = platform::UserProfileFolder();
  if (!IsBlankPath(profile)) {
    roots.push_back(profile / ".local" / "share" / "fonts");
    roots.push_back(profile / ".fonts");
    roots.push_back(profile / "Library" / "Fonts");
  }
  roots.emplace_back("/Library/Fonts");
  roots.emplace_back("/System/Library/Fonts");
  for (std::filesystem::path& folder : OfficeInstalledApplicationFonts::GetDirectories()) {
    roots.push_back(std::move(folder));
  }
  return roots;
}

bool EnumerateSystemTrueTypeFontFiles(const std::vector<std::filesystem::path>& roots,
                                      const FontFileSink& sink) {
  // Roots compare as the file system compares names: Windows ignores letter case.
  std::set<std::filesystem::path::string_type> seen;
  for (const std::filesystem::path& root : roots) {
    if (root.empty() || !seen.insert(platform::PathIdentity(root)).second) continue;
    std::error_code error;
    if (!std::filesystem::is_directory(root, error) || error) continue;
    if (!EnumerateTrueTypeFontFiles(root, sink)) return false;
  }
  return true;
}

bool EnumerateTrueTypeFontFiles(const std::filesystem::path& root, const FontFileSink& sink) {
  std::vector<std::pair<std::filesystem::path, int>> stack{{root, 0}};
  std::set<std::filesystem::path::string_type> visited;
  while (!stack.empty() && visited.size() < kMaxVisitedFolders) {
    // Moved out by value before the pop, since the pop destroys the entry and later pushes may
    // reallocate the stack.
    auto [folder, depth] = std::move(stack.back());
    stack.pop_back();
    std::error_code error;
    const std::filesystem::path full = std::filesystem::absolute(folder, error);
    if (error) continue;
    // Looks at the link itself, not its target, so a link to a folder fails the directory test
    // below.
    const std::filesystem::file_status status = std::filesystem::symlink_status(full, error);
    // The insert comes last, so paths that are not directories use up none of the 512 visits.
    if (error || !std::filesystem::is_directory(status) ||
        !visited.insert(platform::PathIdentity(full)).second) {
      continue;
    }

    const std::vector<platform::DirectoryEntry> listing =
        platform::ListDirectory(full, std::numeric_limits<std::size_t>::max());
    std::vector<std::string> files;
    std::vector<std::string> folders;
    for (const platform::DirectoryEntry& entry : listing) {
      if (entry.kind == platform::DirectoryEntryKind::Directory) {
        folders.push_back(entry.name);
      } else if (IsFontFileName(entry.name) && IsListedFile(full, entry)) {
        files.push_back(entry.name);
      }
    }
    std::sort(files.begin(), files.end());
    for (const std::string& name : files) {
      if (!sink(full / text::Utf8ToPath(name))) return false;
    }
    // Tested after the files went to the sink: a folder at depth 16 still gives its files, but not
    // its sub-folders.
    if (depth >= kMaxListedDepth) continue;
    std::sort(folders.begin(), folders.end());
    for (const std::string& name : folders) {
      // Pending folders count towards the limit too: with 500 visited and 10 waiting, two more are
      // pushed and the later names are dropped.
      if (stack.size() + visited.size() >= kMaxVisitedFolders) break;
      // The stack is last in, first out, so of sub-folders a and b, b is walked first.
      stack.emplace_back(full / text::Utf8ToPath(name), depth + 1);
    }
  }
  // Running into the folder limit also ends here with true, so the caller goes on to the next
  // root, which starts with a fresh count.
  return true;
}

}  // namespace marlune::core::fonts
