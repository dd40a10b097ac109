#include "charts/render/labels/ChartNumberFormats.h"

#include <algorithm>
#include <cmath>

#include "charts/model/ChartTextSettings.h"
#include "charts/render/axes/DecimalDigits.h"
#include "charts/render/axes/PowersOfTen.h"
#include "charts/render/labels/ChartNumberParsing.h"
#include "charts/render/labels/ChartSerialDates.h"
#include "core/math/Rounding.h"
#include "core/text/WhiteSpace.h"

namespace marlune::charts::render {

namespace {

constexpr int kMaximumDecimalPlaces = 6;
constexpr double kWholeNumberTolerance = 1e-7;
// Beyond the 96-bit decimal range the double's own digits are written.
constexpr double kDecimalRange = 7.9228162514264337593543950335e28;

std::u16string Widen(const std::string& ascii) {
  return std::u16string(ascii.begin(), ascii.end());
}

bool IsPlaceholder(char16_t c) {
  return c == u'#' || c == u'0' || c == u'?';
}

// Calls visit(index, character) for every character outside quotes that is
// not escaped.
template <typename Visit>
void ScanUnquoted(std::u16string_view section, Visit visit) {
  bool quoted = false;
  for (std::size_t i = 0; i < section.size(); ++i) {
    const char16_t c = section[i];
    if (c == u'"') {
      quoted = !quoted;
    } else if (quoted) {
      continue;
    } else if (c == u'\\') {
      ++i;
    } else if (!visit(i, c)) {
      return;
    }
  }
}

std::u16string_view SelectSection(std::u16string_view format, double value) {
  std::vector<std::u16string_view> sections;
  for (std::size_t start = 0;;) {
    const std::size_t end = format.find(u';', start);
    sections.push_back(
        format.substr(start, end == std::u16string_view::npos ? std::u16string_view::npos : end - start));
    if (end == std::u16string_view::npos) break;
    start = end + 1;
  }
  std::u16string_view section = sections[0];
  if (sections.size() > 1 && value < 0) {
    section = sections[1];
  } else if (sections.size() > 2 && std::fabs(value) < kWholeNumberTolerance) {
    section = sections[2];
  }
  return core::text::Trim(section);
}

long LastPlaceholder(std::u16string_view section) {
  long last = -1;
  ScanUnquoted(section, [&](std::size_t i, char16_t c) {
    if (IsPlaceholder(c)) last = static_cast<long>(i);
    return true;
  });
  return last;
}

long FirstPlaceholder(std::u16string_view section) {
  long first = -1;
  ScanUnquoted(section, [&](std::size_t i, char16_t c) {
    if (!IsPlaceholder(c)) return true;
    first = static_cast<long>(i);
    return false;
  });
  return first;
}

bool HasGrouping(std::u16string_view section) {
  // A comma between placeholders of the integer part.
  bool sawPlaceholder = false;
  bool pendingComma = false;
  bool grouping = false;
  ScanUnquoted(section, [&](std::size_t, char16_t c) {
    if (c == u'.') return false;
    if (IsPlaceholder(c)) {
      grouping = grouping || pendingComma;
      sawPlaceholder = true;
    } else if (c == u',' && sawPlaceholder) {
      pendingComma = true;
    }
    return !grouping;
  });
  return grouping;
}

int ScalingCommaCount(std::u16string_view section) {
  const long last = LastPlaceholder(section);
  if (last < 0) return 0;
  int commas = 0;
  for (std::size_t i = static_cast<std::size_t>(last) + 1; i < section.size(); ++i) {
    if (section[i] == u',') {
      ++commas;
    } else if (!core::text::IsWhiteSpace(section[i])) {
      break;
    }
  }
  return commas;
}

// The placeholders after the first point: all of "0" and "#", and the "0"
// ones that must stay.
void DecimalPlaces(std::u16string_view section, int& places, int& required) {
  places = required = 0;
  long point = -1;
  ScanUnquoted(section, [&](std::size_t i, char16_t c) {
    if (c != u'.') return true;
    point = static_cast<long>(i);
    return false;
  });
  if (point < 0) return;
  for (std::size_t i = static_cast<std::size_t>(point) + 1; i < section.size(); ++i) {
    const char16_t c = section[i];
    if (c != u'0' && c != u'#' && c != u'?') break;
    if (c != u'?') ++places;
    if (c == u'0') ++required;
  }
  places = std::min(places, kMaximumDecimalPlaces);
  required = std::min(required, kMaximumDecimalPlaces);
}

std::u16string NormalizeLiteral(std::u16string_view text) {
  std::u16string result;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    if (c == u'\\') {
      if (i + 1 < text.size()) result.push_back(text[++i]);
    } else if (c == u'"') {
      const std::size_t close = text.find(u'"', i + 1);
      const std::size_t end = close == std::u16string_view::npos ? text.size() : close;
      result.append(text.substr(i + 1, end - i - 1));
      i = end;
    } else if (c == u'[' && text.find(u']', i + 1) != std::u16string_view::npos) {
      i = text.find(u']', i + 1);
    } else if (c == u'*' || c == u'_') {
      ++i;
    } else if (c == u'#' || c == u',' || c == u'.' || c == u'0' || c == u'?' || c == u';') {
      continue;
    } else {
      result.push_back(c);
    }
  }
  return result;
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
  if (core::text::IsBlank(format) || IsGeneral(format) || format.size() > kMaximumNumberFormatLength ||
      !std::isfinite(value)) {
    return std::nullopt;
  }
  const std::u16string_view section = SelectSection(format, value);
  if (section.empty()) return std::nullopt;
  const bool percent = section.find(u'%') != std::u16string_view::npos;
  const bool grouping = HasGrouping(section);
  int places = 0;
  int required = 0;
  DecimalPlaces(section, places, required);
  double scaled = percent ? value * 100 : value;
  scaled /= PowerOfTen(3 * ScalingCommaCount(section));
  // With sections the negative one writes its own sign or brackets.
  if (scaled < 0 && format.find(u';') != std::u16string_view::npos) scaled = std::fabs(scaled);
  const std::u16string digits = Widen(TrimOptionalDecimals(WriteFixed(scaled, places, grouping), required));

  const long first = FirstPlaceholder(section);
  if (first < 0) return percent ? digits + u"%" : digits;
  const long last = LastPlaceholder(section);
  const std::u16string prefix = NormalizeLiteral(section.substr(0, static_cast<std::size_t>(first)));
  std::u16string suffix = NormalizeLiteral(section.substr(static_cast<std::size_t>(last) + 1));
  if (percent && suffix.find(u'%') == std::u16string::npos) suffix += u"%";
  return prefix + digits + suffix;
}

std::u16string FormatOptionalDecimals(double value, int places, bool percent) {
  DecimalDigits digits = DecimalDigits::FromDouble(value, 15);
  if (percent) digits.Shift(2);
  digits.RoundToPlaces(places);
  std::u16string text = Widen(TrimOptionalDecimals(digits.ToFixed(places, false), 0));
  return percent ? text + u"%" : text;
}

std::u16string FormatGeneral6(double value) {
  DecimalDigits digits = DecimalDigits::FromDouble(value, 6);
  if (digits.IsZero()) return u"0";
  const int exponent = digits.Exponent();
  if (exponent > -5 && exponent < 6) {
    return Widen(TrimOptionalDecimals(digits.ToFixed(std::max(0, 5 - exponent), false), 0));
  }
  std::string exponentText = std::to_string(std::abs(exponent));
  if (exponentText.size() < 2) exponentText.insert(exponentText.begin(), '0');
  return Widen(digits.MantissaText() + "E" + (exponent < 0 ? "-" : "+") + exponentText);
}

std::u16string FormatAxisValue(const OfficeChartLayout& layout, bool percent, std::optional<double> divisor,
                               const std::optional<std::u16string>& numberFormat, double value) {
  if (divisor) value /= *divisor;
  const std::optional<std::u16string>& format =
      numberFormat ? numberFormat : layout.Values().AxisNumberFormat;
  if (format) {
    if (auto text = TryFormatDataLabelValue(*format, value)) return *text;
  }
  if (percent) return FormatOptionalDecimals(value, 1, true);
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
  number.erase(std::remove(number.begin(), number.begin() + static_cast<std::ptrdiff_t>(integerEnd), u','),
               number.begin() + static_cast<std::ptrdiff_t>(integerEnd));
  const std::optional<double> value = ParseChartNumber(number);
  if (!value) return text;
  if (auto date = TryFormatSerialDate(*format, *value)) return *date;
  if (auto formatted = TryFormatDataLabelValue(*format, *value)) return *formatted;
  return text;
}

std::u16string FormatDataLabelValue(const std::optional<std::u16string>& format, double value) {
  if (format) {
    if (auto text = TryFormatDataLabelValue(*format, value)) return *text;
  }
  const double whole = core::math::RoundHalfToEven(value);
  if (std::fabs(value - whole) <= kWholeNumberTolerance) return FormatOptionalDecimals(whole, 0, false);
  return FormatOptionalDecimals(value, 2, false);
}

std::u16string FormatDataLabelPercent(const std::optional<std::u16string>& format, double ratio) {
  if (format) {
    if (auto text = TryFormatDataLabelValue(*format, ratio)) return *text;
  }
  return FormatOptionalDecimals(ratio, 1, true);
}

}  // namespace marlune::charts::render
