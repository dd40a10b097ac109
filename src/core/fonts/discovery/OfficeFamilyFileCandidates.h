#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/CancellationToken.h"
#include "platform/FontFolders.h"

// Where the installed faces of a family are known to live on Windows, macOS
// and common Linux systems, and the concrete families a requested name
// stands for. Nothing here touches the file system: the loader tests each
// path. The windows argument is the system's Windows folder (empty where
// there is none; the Windows rows are then skipped).
namespace marlune::core::fonts::OfficeTrueTypeFont {

// Style index: 0 regular, 1 bold, 2 italic, 3 bold italic. The family
// table's file of that style in the Windows Fonts folder (for bold italic
// then the bold and the italic file), then the family's known paths.
std::vector<std::filesystem::path> CandidateStyledFamilyPaths(
    std::string_view familyKey, int style, const CancellationToken& cancellation = {},
    const std::filesystem::path& windows = platform::WindowsFolder());

// The paths of a family whatever the style: its CJK paths, the macOS system
// font, its Windows files, then its macOS and Linux paths.
std::vector<std::filesystem::path> CandidateKnownFamilyPaths(
    std::string_view familyKey, const std::filesystem::path& windows = platform::WindowsFolder());

// The known files of the CJK families.
std::vector<std::filesystem::path> CandidateCjkFamilyPaths(
    std::string_view familyKey, const std::filesystem::path& windows = platform::WindowsFolder());

// The extra weights of Segoe UI in the Windows Fonts folder; none without it.
std::vector<std::filesystem::path> SegoeUiWeightPaths(
    const std::filesystem::path& windows = platform::WindowsFolder());

// The installed families that stand for a standard CJK font name of PDF
// (exact family keys: heiseimin, stsong, ...); empty for any other.
const std::vector<std::string>& CjkSubstituteFamilies(std::string_view familyKey);

// The concrete families of a name: the aliases of system-ui names and of
// "math", a CJK name with its substitutes, the generic families
// (sans-serif, serif, monospace) as installed families, the PostScript
// standard families with their metric equivalents, else the name itself.
std::vector<std::string> ExpandGenericFontFamily(std::string_view family);

// The distinct families (ignoring case) of a family list, each expanded, at
// most 32.
std::vector<std::string> ExpandFontFamilyFallbacks(std::string_view familyList);

// The files tried, in order, for the default face.
std::vector<std::filesystem::path> CandidatePaths(
    const std::filesystem::path& windows = platform::WindowsFolder());

}  // namespace marlune::core::fonts::OfficeTrueTypeFont
