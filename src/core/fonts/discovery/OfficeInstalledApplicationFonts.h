#pragma once

#include <filesystem>
#include <vector>

namespace marlune::core::fonts {

// The private font folders inside installed office applications, which
// exist on macOS only.
namespace OfficeInstalledApplicationFonts {

// For Word, Excel and PowerPoint in turn: the application's DFonts folder
// under /Applications, then under the user's own Applications folder when
// the user profile is known. Not tested for existence; none off macOS.
std::vector<std::filesystem::path> GetDirectories();

}  // namespace OfficeInstalledApplicationFonts
}  // namespace marlune::core::fonts
