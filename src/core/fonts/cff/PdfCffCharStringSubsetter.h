#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "core/fonts/cff/PdfCffCharStringSubset.h"

namespace marlune::core::fonts {

// Shrinks a CFF table for a compact OpenType file: every glyph program the
// document did not use becomes a lone endchar and the CharStrings INDEX is
// rewritten where it stood, so every other structure keeps its bytes and
// offsets. Subroutines are kept as they are.
class PdfCffCharStringSubsetter {
 public:
  // Bad CFF data never fails: the result keeps the table whole and says why.
  static PdfCffCharStringSubset Create(std::string_view cffData,
                                       const std::vector<std::int32_t>& usedGlyphIds,
                                       std::int32_t glyphCount);
};

}  // namespace marlune::core::fonts
