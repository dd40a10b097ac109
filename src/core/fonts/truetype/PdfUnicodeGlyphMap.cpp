/*
 * Looks scalars up by binary search over the sorted entries and fills the dense table that the
 * inline lookup reads first.
 */
#include "core/fonts/truetype/PdfUnicodeGlyphMap.h"

#include <algorithm>

namespace marlune::core::fonts {

PdfUnicodeGlyphMap::PdfUnicodeGlyphMap(std::vector<Entry> entries) : entries_(std::move(entries)) {
  // One BMP glyph id outside 16 bits turns the dense table off, since the cast below would change
  // it: 70000 would become 4464.
  bmpComplete_ = std::all_of(entries_.begin(), entries_.end(), [](const Entry& e) {
    return e.first > 0xFFFF || (e.second >= 0 && e.second <= 0xFFFF);
  });
  if (!bmpComplete_) return;
  bmp_.assign(0x10000, 0);
  for (const Entry& e : entries_) {
    // Ascending order means only larger scalars follow.
    if (e.first > 0xFFFF) break;
    bmp_[e.first] = static_cast<std::uint16_t>(e.second);
  }
}

std::optional<std::int32_t> PdfUnicodeGlyphMap::TryGetGlyph(char32_t scalar) const {
  const auto it = std::lower_bound(entries_.begin(), entries_.end(), scalar,
                                   [](const Entry& e, char32_t s) { return e.first < s; });
  if (it == entries_.end() || it->first != scalar) return std::nullopt;
  return it->second;
}

std::int32_t PdfUnicodeGlyphMap::CoveringGlyphOutsideTable(char32_t scalar) const {
  const auto glyph = TryGetGlyph(scalar);
  // Negative ids count as uncovered, like glyph 0.
  return glyph && *glyph > 0 ? *glyph : 0;
}

}  // namespace marlune::core::fonts
