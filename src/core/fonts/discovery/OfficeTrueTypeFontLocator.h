#pragma once

#include <filesystem>
#include <string_view>
#include <vector>

#include "core/CancellationToken.h"

// The font locator behind fonts that drawings and SVG pictures load
// themselves: a fixed list of font folders and the font files whose names
// suggest a requested family.
namespace marlune::core::fonts::OfficeTrueTypeFont {

// The Windows font folder (when the system has one), the macOS system
// folders, on macOS the user's Library/Fonts tree and the office
// applications' folders, the Linux folders of the DejaVu, Liberation,
// Carlito, Caladea and Inter fonts, then the user's ~/.fonts and
// ~/.local/share/fonts trees. Only the user trees bring sub-folders; nothing
// is tested for existence.
std::vector<std::filesystem::path> CandidateFontDirectories(const CancellationToken& cancellation = {});

// The root (even when it does not exist) and its sub-folders, breadth first:
// at most 512 folders queued, sub-folders listed down to depth 7 (the root
// is depth 0), at most 512 entries examined per folder.
std::vector<std::filesystem::path> EnumerateUserFontDirectories(const std::filesystem::path& root,
                                                                const CancellationToken& cancellation = {});

// The font files among the first 8,192 entries of one folder.
std::vector<std::filesystem::path> SafeEnumerateFontFiles(const std::filesystem::path& folder);

// The font files of the candidate folders whose file-name key contains the
// family key (calibrilight also takes every calibri file, for the light
// face's short names), then the family's cloud font files. A path may come
// twice.
std::vector<std::filesystem::path> CandidateFontDirectoryPaths(std::string_view familyKey,
                                                               const CancellationToken& cancellation = {});

// The file-name rule of CandidateFontDirectoryPaths.
bool IsCandidateFileKey(std::string_view fileKey, std::string_view familyKey);

}  // namespace marlune::core::fonts::OfficeTrueTypeFont
