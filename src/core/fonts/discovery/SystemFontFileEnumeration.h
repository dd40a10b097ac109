#pragma once

#include <filesystem>
#include <functional>
#include <vector>

// The walk over the system's font folders that lists every font file for the
// system font metadata index.
namespace marlune::core::fonts {

// Receives each font file path; returning false stops the walk.
using FontFileSink = std::function<bool(const std::filesystem::path&)>;

// The font roots of this system, in search order: the Windows font folders
// and cloud fonts where the system has them, /usr/share/fonts,
// /usr/local/share/fonts, the user's ~/.local/share/fonts, ~/.fonts and
// ~/Library/Fonts, /Library/Fonts, /System/Library/Fonts and the office
// applications' font folders. Nothing is tested for existence here.
std::vector<std::filesystem::path> GetSystemFontRoots();

// Every font file under each root in turn. A root that is empty, that was
// given before, or that is not an existing directory is skipped; a folder
// reached from two roots is walked twice. Returns false when the sink
// stopped the walk.
bool EnumerateSystemTrueTypeFontFiles(const std::vector<std::filesystem::path>& roots,
                                      const FontFileSink& sink);

// The font files under one root, depth first: at most 512 folders are
// visited, sub-folders are listed down to depth 15 (the root is depth 0),
// folders that are links are never entered and a folder is never visited
// twice. File-system failures give fewer files, never an error. Returns false
// when the sink stopped the walk.
bool EnumerateTrueTypeFontFiles(const std::filesystem::path& root, const FontFileSink& sink);

}  // namespace marlune::core::fonts
