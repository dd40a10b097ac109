#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/fonts/truetype/PdfTrueTypeParsedFont.h"

namespace marlune::core::fonts {

// A table of an sfnt file to assemble. The tag must be four characters and
// not blank (ArgumentError "tag").
struct SubsetTable {
  SubsetTable(std::string tag, std::string data);
  std::string Tag;
  std::string Data;
};

struct SubsetFontFile {
  std::string FontFile;
  // For a compact subset, the font's glyph id behind each new glyph id.
  std::optional<std::vector<std::int32_t>> GlyphMap;
};

// The /FontFile2 bytes of a TrueType font: the whole font, a compact subset
// with its glyphs renumbered in ascending order, or (when no glyph was used) a
// full-size subset that keeps every glyph slot and empties unused outlines.
class PdfTrueTypeSubsetBuilder {
 public:
  static SubsetFontFile BuildSubsetFontFileUncached(const PdfTrueTypeParsedFont& font,
                                                    const std::vector<std::int32_t>& usedGlyphs,
                                                    bool compact);
  // Adds the components of every composite glyph of the set, recursively.
  static void AddCompositeGlyphDependencies(const PdfTrueTypeParsedFont& font,
                                            std::set<std::int32_t>& glyphs);
  // An sfnt file of the tables in list order, with checksums and the head
  // checksum adjustment; scaler "OTTO" for CFF outlines.
  static std::string BuildTrueTypeFile(const std::vector<SubsetTable>& tables,
                                       std::uint32_t scaler = 0x00010000);
};

}  // namespace marlune::core::fonts
