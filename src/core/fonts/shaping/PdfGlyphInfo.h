#pragma once

#include <cstdint>
#include <string>

namespace marlune::core::fonts {

// One positioned glyph of a shaped text. Advances and offsets are in 1/1000 em.
struct PdfGlyphInfo {
  std::u16string Text;  // the source text the glyph stands for; empty for continuation glyphs
  std::int32_t GlyphId = 0;
  std::int32_t CodePoint = 0;  // first scalar of Text, 0 when Text is empty
  std::int32_t TextIndex = 0;  // UTF-16 index where Text starts
  std::int32_t Cluster = 0;    // UTF-16 index of the glyph's cluster
  std::int32_t NominalAdvance1000 = 0;
  std::int32_t Advance1000 = 0;
  std::int32_t VerticalAdvance1000 = 0;
  std::int32_t XOffset1000 = 0;
  std::int32_t YOffset1000 = 0;

  bool HasPositioning() const noexcept {
    return Advance1000 != NominalAdvance1000 || VerticalAdvance1000 != 0 || XOffset1000 != 0 ||
           YOffset1000 != 0;
  }
  friend bool operator==(const PdfGlyphInfo&, const PdfGlyphInfo&) = default;
};

}  // namespace marlune::core::fonts
