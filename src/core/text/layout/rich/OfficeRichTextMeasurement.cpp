/*
 * Answers width requests through injected functions, or through a shaping the segment already
 * carries. The style and segment overloads reduce their argument to size, family, style bits and
 * kerning features and end in the overload that takes these one by one, where bad sizes and
 * negative widths are dealt with. Prepare yields the shaping that a segment can carry, and the
 * segment overload later reads it back.
 */
#include "core/text/layout/rich/OfficeRichTextMeasurement.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/Errors.h"
#include "core/text/layout/rich/OfficeRichTextSegment.h"

namespace marlune::core::text {

// The publisher flag is worked out from the member prepare_, not the parameter, which has been
// moved from by then. This needs prepare_ to stay declared before publisherContext_.
OfficeRichTextMeasurement::OfficeRichTextMeasurement(MeasureFunction measure,
                                                     MeasureFeaturesFunction measureFeatures,
                                                     PrepareFunction prepare, bool publisherContext)
    : measure_(std::move(measure)),
      measureFeatures_(std::move(measureFeatures)),
      prepare_(std::move(prepare)),
      publisherContext_(publisherContext && prepare_) {
  if (!measure_) throw ArgumentNullError("measure");
}

OfficeRichTextMeasurement OfficeRichTextMeasurement::ForPublisherContext() const {
  OfficeRichTextMeasurement copy = *this;
  copy.publisherContext_ = static_cast<bool>(prepare_);
  return copy;
}

OfficePreparedTextShaping::Prepared OfficeRichTextMeasurement::Prepare(
    std::u16string_view text, const OfficeRichTextSegment& segment) const {
  if (!prepare_) return nullptr;
  // Held in a local because the function gets only a raw pointer, which must stay valid during the
  // call.
  const OfficeTextKerning::Features features = segment.KerningFeatures();
  return prepare_(text, segment.FontSize(), segment.FontFamily(), segment.FontStyle(), features.get());
}

double OfficeRichTextMeasurement::Measure(std::u16string_view text, const OfficeRichTextStyle& style) const {
  const OfficeTextKerning::Features features = style.KerningFeatures();
  return Measure(text, style.EffectiveFontSize(), style.FontFamily(), style.FontStyle(), features.get());
}

double OfficeRichTextMeasurement::Measure(std::u16string_view text,
                                          const OfficeRichTextSegment& segment) const {
  const OfficePreparedTextShaping::Prepared& prepared = segment.PreparedShaping();
  if (prepared && prepared->Text() == text) {
    return std::max(0.0, prepared->Measure(PreparedSize(segment.EffectiveFontSize())));
  }
  // The cast picks the style overload. Without it this overload would call itself without end.
  return Measure(text, static_cast<const OfficeRichTextStyle&>(segment));
}

double OfficeRichTextMeasurement::Measure(std::u16string_view text, double fontSize,
                                          std::u16string_view fontFamily, std::int32_t fontStyle,
                                          const OfficeTextFeatureSettings* features) const {
  if (text.empty()) return 0;
  const double size = PreparedSize(fontSize);
  const double width = features && measureFeatures_
                           ? measureFeatures_(text, size, fontFamily, fontStyle, *features)
                           : measure_(text, size, fontFamily, fontStyle);
  // Negative widths, negative zero included, count as 0.
  return width > 0 || std::isnan(width) ? width : 0;
}

double OfficeRichTextMeasurement::PreparedSize(double fontSize) noexcept {
  // NaN fails the first test and infinity the second, so both become 1, as 0 and negative sizes
  // do.
  return fontSize > 0 && std::isfinite(fontSize) ? fontSize : 1;
}

}  // namespace marlune::core::text
