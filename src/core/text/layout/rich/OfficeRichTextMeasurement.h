#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "core/text/canvas/OfficePreparedTextShaping.h"
#include "core/text/layout/rich/OfficeRichTextStyle.h"
#include "core/text/shaping/OfficeTextFeatureSettings.h"

namespace marlune::core::text {

class OfficeRichTextSegment;

// The measuring functions rich text layout measures with: the width of a
// text in a size, family list and style bits, optionally the width with
// explicit OpenType features, and optionally a shaping prepared once so
// that it can be measured and cut without shaping again.
class OfficeRichTextMeasurement {
 public:
  using MeasureFunction = std::function<double(std::u16string_view text, double fontSize,
                                               std::u16string_view fontFamily, std::int32_t fontStyle)>;
  using MeasureFeaturesFunction =
      std::function<double(std::u16string_view text, double fontSize, std::u16string_view fontFamily,
                           std::int32_t fontStyle, const OfficeTextFeatureSettings& features)>;
  // Features are null when the style leaves kerning to the shaper. A null
  // result means the text cannot be prepared.
  using PrepareFunction = std::function<OfficePreparedTextShaping::Prepared(
      std::u16string_view text, double fontSize, std::u16string_view fontFamily, std::int32_t fontStyle,
      const OfficeTextFeatureSettings* features)>;

  // A missing measure raises an ArgumentNullError naming "measure". The
  // publisher context holds only with a prepare function.
  explicit OfficeRichTextMeasurement(MeasureFunction measure,
                                     MeasureFeaturesFunction measureFeatures = nullptr,
                                     PrepareFunction prepare = nullptr, bool publisherContext = false);

  bool HasMeasureFeatures() const noexcept { return static_cast<bool>(measureFeatures_); }
  bool HasPrepare() const noexcept { return static_cast<bool>(prepare_); }
  // Layout then shapes words across segments of one context.
  bool PublisherContext() const noexcept { return publisherContext_; }
  // The same functions in publisher context; unchanged without a prepare
  // function or when already in it.
  OfficeRichTextMeasurement ForPublisherContext() const;

  // A shaping of the text in the segment's family, style bits, kerning
  // features and full size (scripts are not reduced); null without a
  // prepare function.
  OfficePreparedTextShaping::Prepared Prepare(std::u16string_view text,
                                              const OfficeRichTextSegment& segment) const;

  // In the style's size (0.65 × for super- and subscript), family, style
  // bits and kerning features.
  double Measure(std::u16string_view text, const OfficeRichTextStyle& style) const;
  // As above, but from the segment's prepared shaping when it was prepared
  // for exactly this text.
  double Measure(std::u16string_view text, const OfficeRichTextSegment& segment) const;
  // Empty text is 0 wide without a call; a size that is not a finite
  // positive number is measured as 1; features are used only with a
  // feature-aware function; a negative width counts as 0.
  double Measure(std::u16string_view text, double fontSize, std::u16string_view fontFamily,
                 std::int32_t fontStyle, const OfficeTextFeatureSettings* features) const;

  // The size a prepared shaping is measured at: anything but a finite
  // positive size counts as 1, as for measured text.
  static double PreparedSize(double fontSize) noexcept;

 private:
  MeasureFunction measure_;
  MeasureFeaturesFunction measureFeatures_;
  PrepareFunction prepare_;
  bool publisherContext_;
};

}  // namespace marlune::core::text
