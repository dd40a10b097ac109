/*
 * Finds the files of a cloud font family first by folder name and, failing that, by the names
 * inside the fonts. GetFamilyFiles runs EnumerateFamilyFiles over the roots from GetRoots, and
 * that falls back to GetAliasFiles when no folder name fits. The alias indexes are shared by all
 * threads under a mutex and are replaced whole, never changed once stored.
 */
#include "core/fonts/discovery/OfficeCloudFontFiles.h"

#include <chrono>
#include <map>
#include <mutex>
#include <string>

#include "core/fonts/discovery/BoundedFolderListing.h"
#include "core/fonts/discovery/FontFamilyKey.h"
#include "core/fonts/discovery/OfficeFontNameMetadata.h"
#include "core/text/PathText.h"
#include "platform/FontFolders.h"

namespace marlune::core::fonts::OfficeCloudFontFiles {
namespace {

constexpr std::size_t kMaxCacheFolders = 32;
constexpr std::size_t kMaxFamilyFolders = 512;
constexpr std::size_t kMaxFolderFiles = 128;
constexpr std::size_t kMaxIndexedFiles = 2'048;
constexpr std::size_t kMaxIndexEntries = 8'192;
constexpr std::size_t kMaxIndexedRoots = 8;
constexpr auto kIndexLifetime = std::chrono::seconds(60);

// An immutable snapshot of one root: each family key with its files in the order the walk met
// them. The transparent comparison lets a string_view be looked up without a copy.
struct AliasIndex {
  std::chrono::system_clock::time_point built;
  std::map<std::string, std::vector<std::filesystem::path>, std::less<>> files;
};

std::vector<std::filesystem::path> FontFilesOf(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> files;
  for (std::filesystem::path& file : EnumerateChildren(folder, FolderChildKind::Files, kMaxFolderFiles)) {
    if (IsFontFileName(text::PathToUtf8(file.filename()))) files.push_back(std::move(file));
  }
  return files;
}

AliasIndex BuildAliasIndex(const std::filesystem::path& root, const CancellationToken& cancellation) {
  // The time is taken before the walk, so a slow walk uses up part of the index's own lifetime.
  AliasIndex index{std::chrono::system_clock::now(), {}};
  std::size_t filesRead = 0;
  std::size_t entries = 0;
  for (const std::filesystem::path& folder :
       EnumerateChildren(root, FolderChildKind::Folders, kMaxFamilyFolders)) {
    for (const std::filesystem::path& file : FontFilesOf(folder)) {
      // Reaching a limit ends the walk but keeps what was gathered, so a very large root gives a
      // partial index.
      if (filesRead == kMaxIndexedFiles || entries == kMaxIndexEntries) return index;
      ++filesRead;
      for (const std::string& key : OfficeFontNameMetadata::ReadFamilyKeys(file, cancellation)) {
        if (entries == kMaxIndexEntries) return index;
        index.files[key].push_back(file);
        // Counts pairs of key and file: a file with three keys uses three of the 8,192 entries but
        // one of the 2,048 file reads.
        ++entries;
      }
    }
  }
  return index;
}

}  // namespace

std::vector<std::filesystem::path> GetRoots() {
  std::vector<std::filesystem::path> roots;
  const std::filesystem::path localData = platform::LocalApplicationDataFolder();
  if (localData.empty()) return roots;
  for (const std::filesystem::path& folder :
       EnumerateChildren(localData / "Microsoft" / "FontCache", FolderChildKind::Folders, kMaxCacheFolders)) {
    std::filesystem::path root = folder / "CloudFonts";
    if (IsOrdinaryDirectory(root)) roots.push_back(std::move(root));
  }
  return roots;
}

std::vector<std::filesystem::path> GetFamilyFiles(std::string_view familyKey,
                                                  const CancellationToken& cancellation) {
  std::vector<std::filesystem::path> files;
  for (const std::filesystem::path& root : GetRoots()) {
    for (std::filesystem::path& file : EnumerateFamilyFiles(root, familyKey, cancellation)) {
      files.push_back(std::move(file));
    }
  }
  return files;
}

// The key must already be in the form NormalizeFamilyKey gives, as folder names are brought to
// that form and compared exactly. Several folders may match, for instance "Open Sans" and
// "OpenSans", and their files are joined.
std::vector<std::filesystem::path> EnumerateFamilyFiles(const std::filesystem::path& root,
                                                        std::string_view familyKey,
                                                        const CancellationToken& cancellation) {
  cancellation.ThrowIfCancellationRequested();
  std::vector<std::filesystem::path> files;
  bool matched = false;
  for (const std::filesystem::path& folder :
       EnumerateChildren(root, FolderChildKind::Folders, kMaxFamilyFolders)) {
    if (NormalizeFamilyKey(text::PathToUtf8(folder.filename())) != familyKey) continue;
    matched = true;
    for (std::filesystem::path& file : FontFilesOf(folder)) files.push_back(std::move(file));
  }
  // Tests for a matching folder, not for files found: a family folder without font files gives an
  // empty answer and does not start an alias search.
  return matched ? files : GetAliasFiles(root, familyKey, cancellation);
}

std::vector<std::filesystem::path> GetAliasFiles(const std::filesystem::path& root,
                                                 std::string_view familyKey,
                                                 const CancellationToken& cancellation) {
  std::vector<std::filesystem::path> files;
  if (!IsOrdinaryDirectory(root)) return files;
  static std::mutex lock;
  static std::map<std::filesystem::path::string_type, std::shared_ptr<const AliasIndex>> indexes;
  // Holding a shared pointer keeps this snapshot alive while another thread replaces it or clears
  // the map.
  std::shared_ptr<const AliasIndex> index;
  {
    const std::lock_guard guard(lock);
    if (const auto found = indexes.find(root.native()); found != indexes.end()) index = found->second;
  }
  // An index aged exactly 60 seconds still serves. If the build throws, nothing is stored and the
  // old index stays in place.
  if (!index || std::chrono::system_clock::now() - index->built > kIndexLifetime) {
    // Built outside the lock: two threads may build one root, the later store wins.
    index = std::make_shared<const AliasIndex>(BuildAliasIndex(root, cancellation));
    const std::lock_guard guard(lock);
    // A ninth root empties the map before it is added; refreshing a root already present leaves
    // the others alone.
    if (indexes.size() >= kMaxIndexedRoots && !indexes.contains(root.native())) indexes.clear();
    indexes[root.native()] = index;
  }
  const auto listed = index->files.find(familyKey);
  if (listed == index->files.end()) return files;
  for (const std::filesystem::path& file : listed->second) {
    cancellation.ThrowIfCancellationRequested();
    // The index may be up to a minute old, so each path is tested again against the disk before it
    // is returned.
    if (IsOrdinaryDirectory(file.parent_path()) && IsOrdinaryFile(file)) files.push_back(file);
  }
  return files;
}

}  // namespace marlune::core::fonts::OfficeCloudFontFiles
