/*
 * Joins one fixed sub-path per application to the system-wide root and to the user's root, which
 * gives two folders for each application, or one when the profile is unknown.
 */
#include "core/fonts/discovery/OfficeInstalledApplicationFonts.h"

#include "platform/FontFolders.h"

namespace marlune::core::fonts::OfficeInstalledApplicationFonts {

std::vector<std::filesystem::path> GetDirectories() {
  std::vector<std::filesystem::path> folders;
  if (!platform::IsMacOS()) return folders;
  const std::filesystem::path profile = platform::UserProfileFolder();
  for (const char* application : {"Microsoft Word.app", "Microsoft Excel.app", "Microsoft PowerPoint.app"}) {
    const std::filesystem::path inside =
        std::filesystem::path(application) / "Contents" / "Resources" / "DFonts";
    folders.push_back(std::filesystem::path("/Applications") / inside);
    // An empty profile would make this a relative path, resolved against the working directory.
    if (!profile.empty()) folders.push_back(profile / "Applications" / inside);
  }
  return folders;
}

}  // namespace marlune::core::fonts::OfficeInstalledApplicationFonts
