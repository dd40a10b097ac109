/*
 * Converts the measures found in Word XML to points and lengths. Text is first parsed to a whole
 * number of its unit and then scaled, and text that cannot be read gives no value instead of zero.
 */
#include "convert/NativeUnits.h"

#include <charconv>
#include <limits>

#include "core/ooxml/Measures.h"
#include "core/text/WhiteSpace.h"

namespace marlune::convert {

std::optional<double> ConvertNativeTwipsToPoints(std::optional<std::string_view> text) {
  const auto value = ParseNativeTwips(text);
  // The range is checked before the cast to 32 bits, which would otherwise change the number:
  // "3000000000" gives none.
  if (!value || *value > std::numeric_limits<std::int32_t>::max() ||
      *value < std::numeric_limits<std::int32_t>::min())
    return std::nullopt;
  return ConvertNativeTwipsToPoints(static_cast<std::int32_t>(*value));
}

std::optional<std::int64_t> ParseNativeTwips(std::optional<std::string_view> text) {
  if (!text) return std::nullopt;
  return core::ooxml::ParseMeasure(*text, core::ooxml::MeasureUnit::Twips, true);
}

std::optional<std::int64_t> ParseNativeHalfPoints(std::optional<std::string_view> text) {
  if (!text) return std::nullopt;
  return core::ooxml::ParseMeasure(*text, core::ooxml::MeasureUnit::HalfPoints, true);
}

std::optional<std::int64_t> ParseNativeEmus(std::optional<std::string_view> text) {
  if (!text) return std::nullopt;
  return core::ooxml::ParseMeasure(*text, core::ooxml::MeasureUnit::Emu, true);
}

std::optional<double> ConvertNativeTwipsToPoints(std::int32_t value) {
  if (value < 0) return std::nullopt;
  // 1440 twips give 72 points.
  return value / 20.0;
}

double ConvertNativeEmusToPoints(std::int64_t emus) {
  return emus > 0 ? static_cast<double>(emus) / 12700.0 : 0.0;
}

core::OfficeLength ConvertNativePointsToLength(double points) {
  // 1.5 points are 19,050 EMU.
  return core::OfficeLength::Scale(core::OfficeLength(core::OfficeLength::kEmuPerPoint), points);
}

std::optional<double> ParseNativeDouble(std::optional<std::string_view> text) {
  if (!text) return std::nullopt;
  std::string_view value = core::text::TrimAsciiWhiteSpace(*text);
  bool negative = false;
  if (!value.empty() && (value.front() == '+' || value.front() == '-')) {
    negative = value.front() == '-';
    value.remove_prefix(1);
  }
  // from_chars takes no sign of its own here: "+-1" and "--1" must fail.
  if (value.empty() || value.front() == '+' || value.front() == '-') return std::nullopt;
  double parsed = 0;
  const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), parsed);
  // The whole text must be consumed, so "1.5pt" gives none, as does a number out of range for a
  // double such as "1e400".
  if (error != std::errc() || end != value.data() + value.size()) return std::nullopt;
  // The sign was removed before parsing and is put back here: "-2.5" is parsed as 2.5 and returned
  // as -2.5.
  return negative ? -parsed : parsed;
}

}  // namespace marlune::convert
