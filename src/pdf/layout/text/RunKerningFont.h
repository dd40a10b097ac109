#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/fonts/truetype/PdfTrueTypeParsedFont.h"
#include "core/text/shaping/OfficeGlyphKerning.h"

namespace marlune::pdf {

// The font program a span of segments is kerned across: its OpenType reader
// and kerning data.
class RunKerningFont {
 public:
  explicit RunKerningFont(std::shared_ptr<const core::fonts::PdfTrueTypeParsedFont> font)
      : font_(std::move(font)) {}

  // units × 1000 ÷ units per em, halves away from zero; an OverflowError
  // when that leaves 32 bits.
  std::int32_t Scale(std::int64_t units) const;
  std::int32_t UnitsPerEm() const noexcept { return font_->UnitsPerEm(); }
  // The glyph's advance width in font units.
  std::int32_t AdvanceWidth(std::int32_t glyphId) const noexcept {
    return font_->GetGlyphAdvanceUnits(glyphId);
  }

  // The kerning of the glyph sequence (one code point per glyph), per glyph
  // in font units; none when the font cannot position it as it stands.
  std::optional<std::vector<core::text::OfficeGlyphKerning>> Position(
      std::span<const std::int32_t> glyphIds, std::span<const char32_t> codePoints,
      const std::optional<std::string>& language) const {
    return core::text::PositionGlyphKerning(font_->FontDataBytes(), glyphIds, codePoints, language);
  }

 private:
  std::shared_ptr<const core::fonts::PdfTrueTypeParsedFont> font_;
};

}  // namespace marlune::pdf
