#include "core/fonts/discovery/OfficeCloudFontFiles.h"

#include "core/fonts/discovery/BoundedFolderListing.h"
#include "platform/FontFolders.h"

namespace marlune::core::fonts::OfficeCloudFontFiles {
namespace {

constexpr std::size_t kMaxCacheFolders = 32;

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

}  // namespace marlune::core::fonts::OfficeCloudFontFiles
