/*
 * Finds where a glyph cluster ends by widening the covered text range glyph by glyph until the
 * next glyph starts at or past it.
 */
#include "core/fonts/shaping/PdfGlyphClusters.h"

#include <algorithm>
#include <cstdint>

namespace marlune::core::fonts {

std::size_t PdfGlyphClusters::End(const std::vector<PdfGlyphInfo>& glyphs, std::size_t start,
                                  std::size_t count) {
  std::int64_t end = glyphs[start].Cluster;
  for (std::size_t i = start;; ++i) {
    const PdfGlyphInfo& glyph = glyphs[i];
    // A glyph with empty Text still covers one unit: Cluster 3 gives 4.
    const std::int64_t candidate = std::max<std::int64_t>(
        static_cast<std::int64_t>(glyph.Cluster) + 1,
        static_cast<std::int64_t>(glyph.TextIndex) + static_cast<std::int64_t>(glyph.Text.size()));
    end = std::max(end, candidate);
    if (i + 1 >= count) return i + 1;
    if (glyphs[i + 1].Cluster >= end) return i + 1;
  }
}

}  // namespace marlune::core::fonts
