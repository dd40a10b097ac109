/*
 * Turns the text of a measure attribute into a whole number of twips, half-points or EMU.
 * ParseMeasure tries a plain integer first and otherwise hands the trimmed text to
 * ParseUniversalMeasure. That reads the decimal as an integer mantissa and a power-of-ten scale,
 * goes through EMU and divides once at the end, so no floating point is involved and rounding
 * happens once.
 */
#include "core/ooxml/Measures.h"

#include <array>
#include <utility>

#include "core/math/Rounding.h"
#include "core/math/UInt128.h"
#include "core/text/ParseInteger.h"
#include "core/text/WhiteSpace.h"

namespace marlune::core::ooxml {
namespace {

// Exact in EMU: 914,400 per inch, 360,000 per centimetre.
constexpr std::array<std::pair<std::string_view, std::uint64_t>, 6> kUniversalUnitEmus{{
    {"mm", 36'000},
    {"cm", 360'000},
    {"in", 914'400},
    {"pt", 12'700},
    {"pc", 152'400},
    {"pi", 152'400},
}};

// More digits would not change a whole number of EMU and would overflow the
// scale below.
constexpr std::size_t kMaxFractionDigits = 12;
constexpr std::size_t kMaxIntegerDigits = 18;

// A point is 12,700 EMU, so a twip is 12,700 / 20 = 635 and a half-point 12,700 / 2 = 6,350.
std::uint64_t EmusPerUnit(MeasureUnit unit) noexcept {
  switch (unit) {
    case MeasureUnit::Twips:
      return 635;
    case MeasureUnit::HalfPoints:
      return 6'350;
    case MeasureUnit::Emu:
      break;
  }
  return 1;
}

bool IsDigit(char c) noexcept {
  return c >= '0' && c <= '9';
}

// "1.5pt" in half-points gives mantissa 15 and scale 10: 15 * 12,700 / (10 * 6,350) = 3.
std::optional<std::int64_t> ParseUniversalMeasure(std::string_view text, MeasureUnit unit,
                                                  bool isSigned) noexcept {
  if (text.size() < 3) return std::nullopt;
  const std::string_view suffix = text.substr(text.size() - 2);
  std::uint64_t emusPerUniversalUnit = 0;
  for (const auto& [name, emus] : kUniversalUnitEmus)
    if (suffix == name) emusPerUniversalUnit = emus;
  if (emusPerUniversalUnit == 0) return std::nullopt;
  std::string_view number = text.substr(0, text.size() - 2);
  const bool negative = !number.empty() && number.front() == '-';
  if (negative) {
    if (!isSigned) return std::nullopt;
    number.remove_prefix(1);
  }
  // digits, optionally a point and more digits: [0-9]+(\.[0-9]+)?
  std::uint64_t mantissa = 0;
  std::uint64_t scale = 1;
  std::size_t integerDigits = 0;
  std::size_t at = 0;
  for (; at < number.size() && IsDigit(number[at]); ++at) {
    // Leading zeros do not use up the digit limit, yet still advance at, so "0pt" passes the test
    // for a missing number.
    if (mantissa == 0 && number[at] == '0') continue;
    if (++integerDigits > kMaxIntegerDigits) return std::nullopt;
    mantissa = mantissa * 10 + static_cast<std::uint64_t>(number[at] - '0');
  }
  if (at == 0) return std::nullopt;
  if (at < number.size()) {
    if (number[at] != '.' || at + 1 == number.size()) return std::nullopt;
    for (std::size_t digit = 1, i = at + 1; i < number.size(); ++i, ++digit) {
      if (!IsDigit(number[i])) return std::nullopt;
      // Surplus digits are dropped but still checked. Mantissa stays below 10^18, which fits 64
      // bits.
      if (digit > kMaxFractionDigits || integerDigits + digit > kMaxIntegerDigits) continue;
      mantissa = mantissa * 10 + static_cast<std::uint64_t>(number[i] - '0');
      scale *= 10;
    }
  }
  // The product can exceed 64 bits, hence the 128-bit type. The sign is applied after rounding, so
  // "-0.25pt" in half-points goes from 0.5 to 1 to -1.
  const math::UInt128 emus = math::UInt128::Multiply(mantissa, emusPerUniversalUnit);
  return math::ToSigned(negative, math::DivideRoundHalfUp(emus, scale * EmusPerUnit(unit)));
}

}  // namespace

std::optional<std::int64_t> ParseMeasure(std::string_view text, MeasureUnit unit, bool isSigned) noexcept {
  if (const std::optional<std::int64_t> whole = text::ParseInt64(text)) return whole;
  return ParseUniversalMeasure(text::TrimAsciiWhiteSpace(text), unit, isSigned);
}

}  // namespace marlune::core::ooxml
