#pragma once

#include <filesystem>
#include <string_view>
#include <vector>

#include "core/CancellationToken.h"

namespace marlune::core::fonts {

// The font cache of the office suite's cloud fonts, kept under the local
// application data folder.
namespace OfficeCloudFontFiles {

// "Microsoft/FontCache/<sub-folder>/CloudFonts" for each of the first 32
// sub-folders of the cache that holds an ordinary CloudFonts directory; none
// when the system has no local application data folder.
std::vector<std::filesystem::path> GetRoots();

// The cloud font files of a family under every root, in root order.
std::vector<std::filesystem::path> GetFamilyFiles(std::string_view familyKey,
                                                  const CancellationToken& cancellation = {});

// The font files of a family under one root: those of the family folders
// (among the first 512) whose name has the key, at most 128 entries each;
// without such a folder, the files whose name tables carry the key.
std::vector<std::filesystem::path> EnumerateFamilyFiles(const std::filesystem::path& root,
                                                        std::string_view familyKey,
                                                        const CancellationToken& cancellation = {});

// The files whose name tables carry the key, from an index of the root kept
// for 60 seconds (at most 8 roots, 2,048 files and 8,192 entries per root).
// A file or its folder that is gone or became a link is left out.
std::vector<std::filesystem::path> GetAliasFiles(const std::filesystem::path& root,
                                                 std::string_view familyKey,
                                                 const CancellationToken& cancellation = {});

}  // namespace OfficeCloudFontFiles
}  // namespace marlune::core::fonts
