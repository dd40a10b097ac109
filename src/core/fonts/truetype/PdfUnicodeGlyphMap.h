#pragma once

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace marlune::core::fonts {

// A font's Unicode-to-glyph map, fixed once built: entries in ascending scalar
// order, with a dense table for the Basic Multilingual Plane because every
// measured character is looked up here.
class PdfUnicodeGlyphMap {
 public:
  using Entry = std::pair<char32_t, std::int32_t>;

  PdfUnicodeGlyphMap() = default;
  // Entries must be sorted by scalar without repeats.
  explicit PdfUnicodeGlyphMap(std::vector<Entry> entries);

  // The mapped glyph id, glyph 0 included when the font maps a scalar to it.
  std::optional<std::int32_t> TryGetGlyph(char32_t scalar) const;
  // The glyph that covers a scalar: 0 when unmapped or mapped to .notdef.
  std::int32_t CoveringGlyph(char32_t scalar) const {
    if (scalar <= 0xFFFF && bmpComplete_) return bmp_[scalar];
    return CoveringGlyphOutsideTable(scalar);
  }
  bool Covers(char32_t scalar) const { return CoveringGlyph(scalar) > 0; }

  const std::vector<Entry>& Entries() const noexcept { return entries_; }
  std::size_t Size() const noexcept { return entries_.size(); }

 private:
  std::int32_t CoveringGlyphOutsideTable(char32_t scalar) const;

  std::vector<Entry> entries_;
  std::vector<std::uint16_t> bmp_;  // 65,536 covering glyphs when every BMP glyph id fits
  bool bmpComplete_ = false;
};

}  // namespace marlune::core::fonts
