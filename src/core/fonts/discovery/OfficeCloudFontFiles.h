#pragma once

#include <filesystem>
#include <vector>

namespace marlune::core::fonts {

// The font cache of the office suite's cloud fonts, kept under the local
// application data folder.
namespace OfficeCloudFontFiles {

// "Microsoft/FontCache/<sub-folder>/CloudFonts" for each of the first 32
// sub-folders of the cache that holds an ordinary CloudFonts directory; none
// when the system has no local application data folder.
std::vector<std::filesystem::path> GetRoots();

}  // namespace OfficeCloudFontFiles
}  // namespace marlune::core::fonts
