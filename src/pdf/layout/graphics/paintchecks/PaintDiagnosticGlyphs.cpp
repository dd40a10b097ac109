#include "pdf/layout/graphics/paintchecks/PaintDiagnosticGlyphs.h"

#include <algorithm>
#include <cmath>

namespace marlune::pdf {

const DiagnosticPaintBounds& PaintDiagnosticGlyphs::Bounds(const core::fonts::GlyphOutlineFont& font,
                                                           std::int32_t glyph) {
  const Key key{&font, glyph};
  if (const auto found = bounds_.find(key); found != bounds_.end()) return found->second;
  return Store(key, font, glyph);
}

const DiagnosticPaintBounds& PaintDiagnosticGlyphs::CharacterBounds(const core::fonts::GlyphOutlineFont& font,
                                                                    char16_t character) {
  const Key key{&font, -static_cast<std::int64_t>(character) - 1};
  if (const auto found = bounds_.find(key); found != bounds_.end()) return found->second;
  return Store(key, font, font.GlyphIndex(character));
}

const DiagnosticPaintBounds& PaintDiagnosticGlyphs::Store(const Key& key, const core::fonts::GlyphOutlineFont& font,
                                                          std::int32_t glyph) {
  if (bounds_.size() >= kLimit) bounds_.clear();
  DiagnosticPaintBounds bounds;
  bool any = false;
  double left = 0, bottom = 0, right = 0, top = 0;
  for (const auto& contour : font.Outline(glyph)) {
    for (const auto& point : contour) {
      if (!any) {
        left = right = point.X;
        bottom = top = point.Y;
        any = true;
      }
      left = std::min(left, point.X);
      right = std::max(right, point.X);
      bottom = std::min(bottom, point.Y);
      top = std::max(top, point.Y);
    }
  }
  if (any) bounds = {left, bottom, right, top};
  return bounds_.emplace(key, bounds).first->second;
}

}  // namespace marlune::pdf
