/*
 * Wraps the caller's measuring functions for rich text layout and evens out unusual input and
 * results. The overload taking a style unpacks it and calls the other one, where the checks are
 * made.
 */
#include "core/text/layout/OfficeRichTextMeasurement.h"

#include <cmath>
#include <utility>

#include "core/Errors.h"

namespace marlune::core::text {

OfficeRichTextMeasurement::OfficeRichTextMeasurement(MeasureFunction measure,
                                                     MeasureFeaturesFunction measureFeatures)
    : measure_(std::move(measure)), measureFeatures_(std::move(measureFeatures)) {
  // Tests the member, as the parameter has already been moved from.
  if (!measure_) throw ArgumentNullError("measure");
}

double OfficeRichTextMeasurement::Measure(std::u16string_view text, const OfficeRichTextStyle& style) const {
  // The local keeps the settings in reach while the raw pointer is in use.
  const OfficeTextKerning::Features features = style.KerningFeatures();
  return Measure(text, style.EffectiveFontSize(), style.FontFamily(), style.FontStyle(), features.get());
}

double OfficeRichTextMeasurement::Measure(std::u16string_view text, double fontSize,
                                          std::u16string_view fontFamily, std::int32_t fontStyle,
                                          const OfficeTextFeatureSettings* features) const {
  if (text.empty()) return 0;
  const double size = fontSize > 0 && std::isfinite(fontSize) ? fontSize : 1;
  // A NaN width is handed on to the caller, unlike a negative one.
  const double width = features && measureFeatures_
                           ? measureFeatures_(text, size, fontFamily, fontStyle, *features)
                           : measure_(text, size, fontFamily, fontStyle);
  // Negative widths, negative zero included, count as 0.
  return width > 0 || std::isnan(width) ? width : 0;
}

}  // namespace marlune::core::text
