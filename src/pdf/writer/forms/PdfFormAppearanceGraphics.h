#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/office/colors/OfficeColor.h"
#include "pdf/model/forms/PdfFormFieldStyle.h"

// The graphic part of form-field appearance streams: backgrounds, the five
// border styles with rounded corners and dashes, the check mark, the
// drop-down arrow and the rows of a list box. Coordinates are the
// appearance's own (origin bottom left, y up, points of the unscaled
// widget); a null style draws as the default style. Fragments that do not
// apply are empty; those that end a path or state block end with a line
// feed.
namespace marlune::pdf::PdfAcroFormDictionaryBuilder {

using DashPattern = std::optional<std::vector<double>>;

std::string BuildFormFieldBackgroundAppearanceContent(const PdfFormFieldStyle* style, double width,
                                                      double height);
std::string BuildRectangularBorderAppearanceContent(const PdfFormFieldStyle* style, double width,
                                                    double height);
std::string BuildRectangularBorderAppearanceContent(const DashPattern& dashPattern,
                                                    PdfFormFieldBorderStyle borderStyle, double borderWidth,
                                                    const core::OfficeColor& color, double width,
                                                    double height);
std::string BuildUnderlineBorderAppearanceContent(double borderWidth, const core::OfficeColor& color,
                                                  double width);
// Beveled draws the left and top edges light and the others dark; inset the
// other way round.
std::string BuildBeveledOrInsetBorderAppearanceContent(PdfFormFieldBorderStyle borderStyle,
                                                       double borderWidth, const core::OfficeColor& color,
                                                       double width, double height);
// The path alone (no painting operator); quarter circles as cubic curves.
std::string BuildRoundedRectanglePath(double inset, double cornerRadius, double width, double height);
std::string BuildBorderStrokeOperators(const DashPattern& dashPattern, double borderWidth,
                                       const core::OfficeColor& color);
// The style's pattern in points, else [3] for a dashed border, else none.
DashPattern GetEffectiveBorderDashPattern(const PdfFormFieldStyle& style);
core::OfficeColor Lighten(const core::OfficeColor& color);

// A complete check box appearance, with the check mark when checked. Width
// and height must be finite and positive.
std::string BuildCheckBoxAppearanceContent(bool checked, const PdfFormFieldStyle* style, double width,
                                           double height);
std::string BuildDropDownArrowAppearanceContent(const PdfFormFieldStyle* style, double width, double height);
// The value, or one "*" per UTF-16 unit for a password field.
std::u16string GetTextFieldAppearanceDisplayValue(const std::u16string& value,
                                                  const PdfFormFieldStyle* style);

// Appends the text of one option row: content, row style, baseline, option
// index.
using ChoiceLineWriter = std::function<void(std::string&, const PdfFormFieldStyle&, double, std::int32_t)>;

// A complete list box appearance: frame, clip to the inner box, the visible
// rows from the top index, selected rows highlighted with white text.
std::string BuildChoiceListAppearanceContent(std::int32_t optionCount, std::int32_t topIndex,
                                             const ChoiceLineWriter& lineWriter,
                                             const PdfFormFieldStyle* style, double fontSize,
                                             const std::vector<std::int32_t>& selectedIndices, double width,
                                             double height);
// The first visible option and the number of rows drawn.
std::pair<std::int32_t, std::int32_t> GetChoiceListVisibleRange(std::int32_t optionCount,
                                                                std::int32_t topIndex, double fontSize,
                                                                double height);

}  // namespace marlune::pdf::PdfAcroFormDictionaryBuilder
