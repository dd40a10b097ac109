#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "core/office/OfficeLength.h"

namespace marlune::convert {

// Word lengths in twips (1/20 pt) as points. The text form reads a 32-bit
// integer with white space around it and one leading sign, or a Strict
// universal measure (core::ooxml::ParseMeasure); text that does not parse, a
// missing value and a negative value all give none.
std::optional<double> ConvertNativeTwipsToPoints(std::optional<std::string_view> text);
std::optional<double> ConvertNativeTwipsToPoints(std::int32_t value);

// A measure attribute's text as a whole number of twips, half-points or
// EMU: a decimal integer (white space and one sign allowed) or a Strict
// universal measure converted to the unit; none for other text.
std::optional<std::int64_t> ParseNativeTwips(std::optional<std::string_view> text);
std::optional<std::int64_t> ParseNativeHalfPoints(std::optional<std::string_view> text);
std::optional<std::int64_t> ParseNativeEmus(std::optional<std::string_view> text);

// EMU (1/12,700 pt) as points; 0 for a value that is not positive.
double ConvertNativeEmusToPoints(std::int64_t emus);

// Points as a length, rounded to a whole EMU (halves away from zero).
core::OfficeLength ConvertNativePointsToLength(double points);

// A number attribute read the invariant way: white space around it, one
// leading sign, a decimal point and an exponent allowed; none for any other
// text. Infinities and NaN do parse, so callers test for finite values.
std::optional<double> ParseNativeDouble(std::optional<std::string_view> text);

}  // namespace marlune::convert
