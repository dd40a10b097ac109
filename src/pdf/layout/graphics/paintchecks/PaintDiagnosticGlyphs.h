#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <utility>

#include "core/fonts/outlines/GlyphOutlineFont.h"
#include "pdf/layout/GlyphPaintFonts.h"
#include "pdf/layout/graphics/paintchecks/PaintContainment.h"

namespace marlune::pdf {

// What the paint checks of one layout pass keep between paragraphs: the
// outline fonts they looked up and the outline bounds of the glyphs they
// tested, in font units (y up), so a glyph's outline is read once however
// often and at whatever size it is painted. Bounded: the bounds are
// forgotten whole at kLimit glyphs, and with the fonts they belong to.
class PaintDiagnosticGlyphs {
 public:
  static constexpr std::size_t kLimit = 512;

  GlyphPaintFontCache Fonts;

  // Invalid for a glyph without outline points (a blank glyph).
  const DiagnosticPaintBounds& Bounds(const core::fonts::GlyphOutlineFont& font, std::int32_t glyph);
  // The bounds of the glyph the font's character map gives the character.
  const DiagnosticPaintBounds& CharacterBounds(const core::fonts::GlyphOutlineFont& font, char16_t character);
  void ClearOutlines() noexcept { bounds_.clear(); }

 private:
  // Glyph ids are not negative: characters are kept as -(character + 1).
  using Key = std::pair<const core::fonts::GlyphOutlineFont*, std::int64_t>;
  struct KeyHash {
    std::size_t operator()(const Key& key) const noexcept {
      return std::hash<const void*>()(key.first) * 397 ^ std::hash<std::int64_t>()(key.second);
    }
  };
  const DiagnosticPaintBounds& Store(const Key& key, const core::fonts::GlyphOutlineFont& font,
                                     std::int32_t glyph);

  std::unordered_map<Key, DiagnosticPaintBounds, KeyHash> bounds_;
};

}  // namespace marlune::pdf
