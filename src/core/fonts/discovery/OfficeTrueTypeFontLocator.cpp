/*
 * Lists the folders where fonts may live and picks the files whose names suggest a family.
 * CandidateFontDirectoryPaths ties the steps together: it takes the folder list, drops what is not
 * an ordinary directory, filters each folder's files by name key and ends with the cloud font
 * files. Nothing is kept between calls, and earlier folders give earlier paths. Cancellation is
 * polled inside the loops, so a long scan can be stopped midway.
 */
#include <deque>
#include <utility>

#include "core/fonts/discovery/BoundedFolderListing.h"
#include "core/fonts/discovery/FontFamilyKey.h"
#include "core/fonts/discovery/OfficeCloudFontFiles.h"
#include "core/fonts/discovery/OfficeInstalledApplicationFonts.h"
#include "core/fonts/discovery/OfficeTrueTypeFont.h"
#include "core/text/PathText.h"
#include "platform/FontFolders.h"

namespace marlune::core::fonts {
namespace {

// Counts the folders ever queued, the root included, not the current queue length, so it also
// bounds the number returned by one walk.
constexpr std::size_t kMaxQueuedFolders = 512;
constexpr int kMaxListedDepth = 8;
constexpr std::size_t kMaxSubFolderEntries = 512;
constexpr std::size_t kMaxFolderEntries = 8'192;

void AppendWalk(std::vector<std::filesystem::path>& folders, const std::filesystem::path& root,
                const CancellationToken& cancellation) {
  for (std::filesystem::path& folder : OfficeTrueTypeFont::EnumerateUserFontDirectories(root, cancellation)) {
    folders.push_back(std::move(folder));
  }
}

}  // namespace

std::vector<std::filesystem::path> OfficeTrueTypeFont::CandidateFontDirectories(
    const CancellationToken& cancellation) {
  std::vector<std::filesystem::path> folders;
  const std::filesystem::path windows = platform::WindowsFolder();
  // Without the test an empty folder would leave the relative path Fonts, resolved against the
  // working directory. The profile tests below prevent the same.
  if (!windows.empty()) folders.push_back(windows / "Fonts");
  for (const char* folder :
       {"/System/Library/Fonts", "/System/Library/Fonts/Supplemental", "/Library/Fonts"}) {
    folders.emplace_back(folder);
  }
  const std::filesystem::path profile = platform::UserProfileFolder();
  if (platform::IsMacOS()) {
    if (!profile.empty()) AppendWalk(folders, profile / "Library" / "Fonts", cancellation);
    for (std::filesystem::path& folder : OfficeInstalledApplicationFonts::GetDirectories()) {
      folders.push_back(std::move(folder));
    }
  }
  for (const char* folder :
       {"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/truetype/liberation2",
        "/usr/share/fonts/truetype/liberation", "/usr/share/fonts/dejavu", "/usr/share/fonts/liberation",
        "/usr/share/fonts/truetype/crosextra", "/usr/share/fonts/truetype/carlito",
        "/usr/share/fonts/truetype/caladea", "/usr/share/fonts/truetype/inter"}) {
    folders.emplace_back(folder);
  }
  if (!profile.empty()) {
    AppendWalk(folders, profile / ".fonts", cancellation);
    AppendWalk(folders, profile / ".local" / "share" / "fonts", cancellation);
  }
  return folders;
}

// The queue puts parents before children and siblings before grandchildren: a root holding A, B
// and A/C gives root, A, B, C. Once the total is reached no more folders are listed, but those
// already queued are still returned.
std::vector<std::filesystem::path> OfficeTrueTypeFont::EnumerateUserFontDirectories(
    const std::filesystem::path& root, const CancellationToken& cancellation) {
  std::vector<std::filesystem::path> folders;
  std::deque<std::pair<std::filesystem::path, int>> queue{{root, 0}};
  std::size_t queued = 1;
  while (!queue.empty()) {
    cancellation.ThrowIfCancellationRequested();
    // The pair is moved into locals before pop_front destroys the element.
    auto [folder, depth] = std::move(queue.front());
    queue.pop_front();
    if (depth < kMaxListedDepth && queued < kMaxQueuedFolders) {
      for (std::filesystem::path& child :
           EnumerateChildren(folder, FolderChildKind::Folders, kMaxSubFolderEntries)) {
        cancellation.ThrowIfCancellationRequested();
        queue.emplace_back(std::move(child), depth + 1);
        if (++queued == kMaxQueuedFolders) break;
      }
    }
    // Moved only now, because the listing above still reads folder.
    folders.push_back(std::move(folder));
  }
  return folders;
}

std::vector<std::filesystem::path> OfficeTrueTypeFont::SafeEnumerateFontFiles(
    const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> files;
  for (std::filesystem::path& file : EnumerateChildren(folder, FolderChildKind::Files, kMaxFolderEntries)) {
    if (IsFontFileName(text::PathToUtf8(file.filename()))) files.push_back(std::move(file));
  }
  return files;
}

std::vector<std::filesystem::path> OfficeTrueTypeFont::CandidateFontDirectoryPaths(
    std::string_view familyKey, const CancellationToken& cancellation) {
  std::vector<std::filesystem::path> paths;
  for (const std::filesystem::path& folder : CandidateFontDirectories(cancellation)) {
    cancellation.ThrowIfCancellationRequested();
    if (!IsOrdinaryDirectory(folder)) continue;
    for (std::filesystem::path& file : SafeEnumerateFontFiles(folder)) {
      cancellation.ThrowIfCancellationRequested();
      if (IsCandidateFileKey(NormalizeFamilyKey(text::PathToUtf8(file.stem())), familyKey))
        paths.push_back(std::move(file));
    }
  }
  for (std::filesystem::path& file : OfficeCloudFontFiles::GetFamilyFiles(familyKey, cancellation)) {
    paths.push_back(std::move(file));
  }
  return paths;
}

// A loose test on names alone: arial also takes arialnarrow, so a caller that needs the exact
// family must confirm it from the font itself. A file keyed calibril does not contain calibrilight
// and gets in through the second test.
bool OfficeTrueTypeFont::IsCandidateFileKey(std::string_view fileKey, std::string_view familyKey) {
  return fileKey.find(familyKey) != std::string_view::npos ||
         (familyKey == "calibrilight" && fileKey.starts_with("calibri"));
}

}  // namespace marlune::core::fonts
