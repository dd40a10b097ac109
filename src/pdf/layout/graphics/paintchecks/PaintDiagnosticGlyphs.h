#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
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
  void ClearOutlines() noexcept { bounds_.clear(); }

 private:
  std::map<std::pair<const core::fonts::GlyphOutlineFont*, std::int32_t>, DiagnosticPaintBounds> bounds_;
};

}  // namespace marlune::pdf
