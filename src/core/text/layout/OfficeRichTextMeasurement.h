#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "core/text/OfficeTextFeatureSettings.h"
#include "core/text/layout/OfficeRichTextStyle.h"

namespace marlune::core::text {

// The measuring functions rich text layout measures with: the width of a
// text in a size, family list and style bits, and optionally the width
// with explicit OpenType features.
class OfficeRichTextMeasurement {
 public:
  using MeasureFunction = std::function<double(std::u16string_view text, double fontSize,
                                               std::u16string_view fontFamily, std::int32_t fontStyle)>;
  using MeasureFeaturesFunction =
      std::function<double(std::u16string_view text, double fontSize, std::u16string_view fontFamily,
                           std::int32_t fontStyle, const OfficeTextFeatureSettings& features)>;

  // A missing measure raises an ArgumentNullError naming "measure".
  explicit OfficeRichTextMeasurement(MeasureFunction measure,
                                     MeasureFeaturesFunction measureFeatures = nullptr);

  bool HasMeasureFeatures() const noexcept { return static_cast<bool>(measureFeatures_); }

  // In the style's size (0.65 × for super- and subscript), family, style
  // bits and kerning features.
  double Measure(std::u16string_view text, const OfficeRichTextStyle& style) const;
  // Empty text is 0 wide without a call; a size that is not a finite
  // positive number is measured as 1; features are used only with a
  // feature-aware function; a negative width counts as 0.
  double Measure(std::u16string_view text, double fontSize, std::u16string_view fontFamily,
                 std::int32_t fontStyle, const OfficeTextFeatureSettings* features) const;

 private:
  MeasureFunction measure_;
  MeasureFeaturesFunction measureFeatures_;
};

}  // namespace marlune::core::text
