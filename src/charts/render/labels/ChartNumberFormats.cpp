/*
 * Turns values into the text of axis labels and data labels. The axis and data label formatters
 * try a format code first, through TryFormatDataLabelValue, and when that gives nothing they fall
 * back to a default form of their own, or to the original text for a category label. DecimalDigits
 * produces the digits, and TrimOptionalDataLabelDecimals shortens them before prefixes, suffixes
 * and units go on.
 */
#include "charts/render/labels/ChartNumberFormats.h"

#include <algorithm>
#include <cmath>

#include "charts/model/ChartTextSettings.h"
#include "charts/render/axes/DecimalDigits.h"
#include "charts/render/axes/PowersOfTen.h"
#include "charts/render/labels/ChartNumberFormatSections.h"
#include "charts/render/labels/ChartNumberParsing.h"
#include "charts/render/labels/ChartSerialDates.h"
#include "core/math/Rounding.h"
#include "core/text/WhiteSpace.h"

namespace marlune::charts::render {

namespace {

constexpr double kWholeNumberTolerance = 1e-7;
// Beyond the 96-bit decimal range the double's own digits are written.
constexpr double kDecimalRange = 7.9228162514264337593543950335e28;

// Each char becomes one UTF-16 unit, which is right only for ASCII text.
std::u16string Widen(const std::string& ascii) {
  return std::u16string(ascii.begin(), ascii.end());
}

// Fifteen significant digits rounded to the places, halves away from zero.
std::string WriteFixed(double value, int places, bool grouping) {
  if (std::fabs(value) >= kDecimalRange)
    return DecimalDigits::FromDouble(value, 17).ToFixed(places, grouping);
  DecimalDigits digits = DecimalDigits::FromDouble(value, 15);
  digits.RoundToPlaces(places);
  return digits.ToFixed(places, grouping);
}

bool IsGeneral(std::u16string_view format) {
  static constexpr std::u16string_view kGeneral = u"general";
  const std::u16string_view trimmed = core::text::Trim(format);
  if (trimmed.size() != kGeneral.size()) return false;
  for (std::size_t i = 0; i < kGeneral.size(); ++i) {
    const char16_t c =
        trimmed[i] >= u'A' && trimmed[i] <= u'Z' ? static_cast<char16_t>(trimmed[i] + 32) : trimmed[i];
    if (c != kGeneral[i]) return false;
  }
  return true;
}

}  // namespace

std::optional<std::u16string> TryFormatDataLabelValue(std::u16string_view format, double value) {
  // A blank, General or overlong code gives nothing, and so does NaN or an infinity; the caller
  // then uses its default.
  if (core::text::IsBlank(format) || IsGeneral(format) || format.size() > kMaximumNumberFormatLength ||
      !std::isfinite(value)) {
    return std::nullopt;
  }
  const std::u16string_view section = SelectSignedNumberFormatSection(format, value);
  // The code "0;" has an empty negative section, so -5 falls back to the caller's default.
  if (section.empty()) return std::nullopt;
  const bool percent = section.find(u'%') != std::u16string_view::npos;
  const bool grouping = HasDataLabelGrouping(section);
  const int places = GetDataLabelDecimalPlaces(section);
  const int required = GetDataLabelRequiredDecimalPlaces(section);
  double scaled = percent ? value * 100 : value;
  // The code "#,##0," has one scaling comma, so 1234567 is divided by 1000 and prints as 1,235;
  // under "0.0%" the value 0.256 prints as 25.6%.
  scaled /= PowerOfTen(3 * GetDataLabelScalingCommaCount(section));
  // With sections the negative one writes its own sign or brackets.
  if (scaled < 0 && format.find(u';') != std::u16string_view::npos) scaled = std::fabs(scaled);
  const std::u16string digits =
      Widen(TrimOptionalDataLabelDecimals(WriteFixed(scaled, places, grouping), required));

  std::u16string prefix;
  std::u16string suffix;
  if (!TryGetDataLabelFormatAffixes(section, prefix, suffix)) return percent ? digits + u"%" : digits;
  if (percent && suffix.find(u'%') == std::u16string::npos) suffix += u"%";
  return prefix + digits + suffix;
}

std::u16string FormatOptionalDecimals(double value, int places, bool percent) {
  DecimalDigits digits = DecimalDigits::FromDouble(value, 15);
  // The shift has to come before the rounding: 0.1234 at one place becomes 12.34 and then 12.3%,
  // while rounding first would give 10%. It also works on decimal digits, without a binary
  // multiplication.
  if (percent) digits.Shift(2);
  digits.RoundToPlaces(places);
  std::u16string text = Widen(TrimOptionalDataLabelDecimals(digits.ToFixed(places, false), 0));
  return percent ? text + u"%" : text;
}

std::u16string FormatGeneral6(double value) {
  DecimalDigits digits = DecimalDigits::FromDouble(value, 6);
  if (digits.IsZero()) return u"0";
  const int exponent = digits.Exponent();
  // Fixed notation covers the exponents -4 to 5. 1234.5 has exponent 3 and gets 5 - 3 = 2 places,
  // six digits in all, then loses the trailing zero; 1234567 goes on as 1.23457E+06.
  if (exponent > -5 && exponent < 6) {
    return Widen(TrimOptionalDataLabelDecimals(digits.ToFixed(std::max(0, 5 - exponent), false), 0));
  }
  std::string exponentText = std::to_string(std::abs(exponent));
  if (exponentText.size() < 2) exponentText.insert(exponentText.begin(), '0');
  return Widen(digits.MantissaText() + "E" + (exponent < 0 ? "-" : "+") + exponentText);
}

std::u16string FormatAxisValue(const OfficeChartLayout& layout, bool percent, std::optional<double> divisor,
                               const std::optional<std::u16string>& numberFormat, double value) {
  // The divisor comes first, so that the format and the limit of 1000 see the divided value.
  if (divisor) value /= *divisor;
  const std::optional<std::u16string>& format =
      numberFormat ? numberFormat : layout.Values().AxisNumberFormat;
  if (format) {
    if (auto text = TryFormatDataLabelValue(*format, value)) return *text;
  }
  if (percent) return FormatOptionalDecimals(value, 1, true);
  // 1500 becomes 1.5k and -2500 becomes -2.5k; percent axes have returned before this.
  if (std::fabs(value) >= 1000) return FormatOptionalDecimals(value / 1000, 1, false) + u"k";
  return FormatGeneral6(value);
}

std::u16string FormatCategoryAxisLabel(const std::u16string& text, const OfficeChartLayout& layout) {
  const auto& format = layout.Values().CategoryAxisNumberFormat;
  if (!format) return text;
  // Group separators are allowed in the integer part.
  std::u16string number = text;
  const std::size_t point = number.find(u'.');
  const std::size_t integerEnd = point == std::u16string::npos ? number.size() : point;
  // "1,234.5" becomes "1234.5" for the parser; a comma after the point stays in.
  number.erase(std::remove(number.begin(), number.begin() + static_cast<std::ptrdiff_t>(integerEnd), u','),
               number.begin() + static_cast<std::ptrdiff_t>(integerEnd));
  const std::optional<double> value = ParseChartNumber(number);
  if (!value) return text;
  // A date reading is tried before a number format, and when both give nothing the label keeps its
  // original text, commas included.
  if (auto date = TryFormatSerialDate(*format, *value)) return *date;
  if (auto formatted = TryFormatDataLabelValue(*format, *value)) return *formatted;
  return text;
}

std::u16string FormatDataLabelValue(const std::optional<std::u16string>& format, double value) {
  if (format) {
    if (auto text = TryFormatDataLabelValue(*format, value)) return *text;
  }
  // 2.99999999 lies within the tolerance of 3 and prints as 3; 2.345 goes on to two places and
  // prints as 2.35.
  const double whole = core::math::RoundHalfToEven(value);
  if (std::fabs(value - whole) <= kWholeNumberTolerance) return FormatOptionalDecimals(whole, 0, false);
  return FormatOptionalDecimals(value, 2, false);
}

// The ratio is a fraction: by default 0.256 prints as 25.6% and 0.25 as 25%.
std::u16string FormatDataLabelPercent(const std::optional<std::u16string>& format, double ratio) {
  if (format) {
    if (auto text = TryFormatDataLabelValue(*format, ratio)) return *text;
  }
  return FormatOptionalDecimals(ratio, 1, true);
}

}  // namespace marlune::charts::render
