#pragma once

#include <cstddef>
#include <vector>

#include "core/fonts/shaping/PdfGlyphInfo.h"

namespace marlune::core::fonts {

class PdfGlyphClusters {
 public:
  // One past the last glyph of the cluster that begins at start: later glyphs
  // belong to it while their cluster lies below the text the cluster covers.
  static std::size_t End(const std::vector<PdfGlyphInfo>& glyphs, std::size_t start, std::size_t count);
};

}  // namespace marlune::core::fonts
