#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "charts/model/OfficeChartLayout.h"

namespace marlune::charts::render {

// The number format codes charts use: sections for positive, negative and
// zero values, digit placeholders, grouping, scaling commas, decimals,
// percent and literal affixes. None for a blank or "General" code, a code
// past the length limit, a non-finite value or a section without content.
std::optional<std::u16string> TryFormatDataLabelValue(std::u16string_view format, double value);

// A value-axis label: the code (or the layout's axis code) when it applies,
// else "0.#%" on a percent axis, the "k" form from 1,000, else six
// significant digits.
std::u16string FormatAxisValue(const OfficeChartLayout& layout, bool percent, std::optional<double> divisor,
                               const std::optional<std::u16string>& numberFormat, double value);

// A category label: a number under the category code as a date or a number;
// any other text unchanged.
std::u16string FormatCategoryAxisLabel(const std::u16string& text, const OfficeChartLayout& layout);

// The value and percent parts of a data label, with "0", "0.##" and "0.#%"
// when the code does not apply.
std::u16string FormatDataLabelValue(const std::optional<std::u16string>& format, double value);
std::u16string FormatDataLabelPercent(const std::optional<std::u16string>& format, double ratio);

// The invariant pattern forms: places decimals, optional ones dropped;
// percent scales the digits by 100 and appends "%".
std::u16string FormatOptionalDecimals(double value, int places, bool percent);
// Six significant digits, with an exponent below 1e-4 and from 1e6.
std::u16string FormatGeneral6(double value);

}  // namespace marlune::charts::render
