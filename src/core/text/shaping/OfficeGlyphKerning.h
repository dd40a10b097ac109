#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace marlune::core::text {

// What the font's kerning does to one glyph, in font units.
struct OfficeGlyphKerning {
  std::int32_t AdvanceDelta = 0;  // against the glyph's own advance width
  std::int32_t Placement = 0;     // horizontal offset
};

// Positions a left-to-right glyph sequence with the font's kerning alone
// (its GPOS kerning feature, else its kern table), as if the glyphs were one
// run: no substitution, mark or cursive positioning. The code points (one
// per glyph) choose the script whose kerning applies, as a run of that text
// would; language is the OpenType language the text is shaped in. None when
// the font would not keep the sequence as it is.
std::optional<std::vector<OfficeGlyphKerning>> PositionGlyphKerning(
    const std::shared_ptr<const std::string>& fontData, std::span<const std::int32_t> glyphIds,
    std::span<const char32_t> codePoints, const std::optional<std::string>& language);

}  // namespace marlune::core::text
