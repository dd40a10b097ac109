#pragma once

#include <cstdint>

namespace marlune::core::fonts {

class PdfGlyphRun;
class PdfTrueTypeParsedFont;

// Measures a shaped run in the font's own units, for layouts that must match
// a measurement made without rounding every glyph to 1/1000 em. Reads the
// advances of the parsed font it belongs to.
class PdfFontUnitLayoutMetrics {
 public:
  explicit PdfFontUnitLayoutMetrics(const PdfTrueTypeParsedFont& font) : font_(font) {}

  // The run's advance in 1/1000 em (not rounded): each glyph's font-unit
  // advance (the provider's own when the run kept its result) plus its
  // font-unit adjustment, horizontally scaled.
  double MeasureAdvanceWidth1000(const PdfGlyphRun& run, std::int32_t horizontalScalePercent) const;
  // Unchanged at exactly 100, else advance × scale / 100 truncated toward zero.
  static std::int64_t ScaleAdvance(std::int64_t advance, std::int32_t horizontalScalePercent) noexcept;

 private:
  const PdfTrueTypeParsedFont& font_;
};

}  // namespace marlune::core::fonts
