#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "core/fonts/cff/PdfCffCharStringSubset.h"

namespace marlune::core::fonts {

// Turns the CFF table of an OpenType/CFF font into a small CID-keyed CFF
// font of the used glyphs, each keeping its OpenType glyph id as its CID so
// that Identity-H codes still reach it. Subroutines keep their numbers; the
// unused ones become a lone return. All or nothing: whatever it does not
// handle gives no result.
class PdfCffCidSubsetter {
 public:
  // Bad CFF data gives none; other errors pass through.
  static std::optional<PdfCffCharStringSubset> TryCreate(std::string_view cff,
                                                         const std::vector<std::int32_t>& usedGlyphIds,
                                                         std::int32_t glyphCount);
  // The same, raising the data errors (NotSupportedError and the like).
  static std::optional<PdfCffCharStringSubset> Create(std::string_view cff,
                                                      const std::vector<std::int32_t>& usedGlyphIds,
                                                      std::int32_t glyphCount);
};

}  // namespace marlune::core::fonts
