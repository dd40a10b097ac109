/*
 * Sums a run's advances in font units and converts to 1/1000 em once, at the end, so that rounding
 * each glyph to that unit cannot add up.
 */
#include "core/fonts/PdfFontUnitLayoutMetrics.h"

#include "core/Errors.h"
#include "core/fonts/shaping/PdfGlyphRun.h"
#include "core/fonts/truetype/PdfTrueTypeParsedFont.h"

namespace marlune::core::fonts {

std::int64_t PdfFontUnitLayoutMetrics::ScaleAdvance(std::int64_t advance,
                                                    std::int32_t horizontalScalePercent) noexcept {
  if (horizontalScalePercent == 100) return advance;
  // Multiplies before dividing to keep precision: 333 at 90 percent is 29970 / 100 = 299, and -5
  // at 50 percent is -2.
  return advance * horizontalScalePercent / 100;
}

double PdfFontUnitLayoutMetrics::MeasureAdvanceWidth1000(const PdfGlyphRun& run,
                                                         std::int32_t horizontalScalePercent) const {
  const auto& adjustments = run.FontUnitAdjustments();
  double total = 0;
  const auto& result = run.ProviderResult();
  for (std::size_t i = 0; i < run.Glyphs().size(); ++i) {
    std::int64_t advance = font_.GetGlyphAdvanceUnits(run.Glyphs()[i].GlyphId);
    std::int64_t adjustment = 0;
    // The provider's result wins; the run's own adjustments count only for glyphs it does not
    // cover, so the two are never added together.
    if (result && i < result->Glyphs().size()) {
      if (result->Glyphs()[i].XAdvance()) advance = *result->Glyphs()[i].XAdvance();
      adjustment = result->GetAdvanceAdjustment(i);
    } else if (adjustments && i < adjustments->size()) {
      adjustment = (*adjustments)[i];
    }
    if (__builtin_add_overflow(advance, adjustment, &advance))
      throw OverflowError("Arithmetic operation resulted in an overflow.");
    total += static_cast<double>(ScaleAdvance(advance, horizontalScalePercent));
  }
  // With 2048 units per em, a total of 1024 gives 500.
  return total * 1000.0 / font_.UnitsPerEm();
}

}  // namespace marlune::core::fonts
