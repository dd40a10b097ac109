#include "core/office/OfficeLength.h"

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <limits>

#include "core/Errors.h"
#include "core/math/FixedDecimal.h"
#include "core/math/Rounding.h"
#include "core/math/UInt128.h"
#include "core/office/OfficeValueHash.h"
#include "core/text/CaseMapping.h"
#include "core/text/Utf.h"

namespace marlune::core {

namespace {

using math::UInt128;

struct Unit {
  std::string_view text;
  std::int64_t emuPerUnit;
};

constexpr std::array<Unit, 6> kUnits{{
    {"emu", 1},
    {"pt", OfficeLength::kEmuPerPoint},
    {"px", OfficeLength::kEmuPerPixel},
    {"mm", OfficeLength::kEmuPerMillimetre},
    {"cm", OfficeLength::kEmuPerCentimetre},
    {"in", OfficeLength::kEmuPerInch},
}};

// Texts are written with four fraction digits at most.
constexpr std::uint64_t kFractionScale = 10'000;
constexpr int kFractionDigits = 4;

[[noreturn]] void ThrowOverflow() {
  throw OverflowError("Arithmetic operation resulted in an overflow.");
}

std::string UnitOf(std::string_view format) {
  if (format.empty() || format == "G" || format == "g") return "pt";
  return text::Utf16ToUtf8(text::ToLowerInvariant(text::Utf8ToUtf16(format)));
}

}  // namespace

OfficeLength OfficeLength::Add(OfficeLength a, OfficeLength b) {
  std::int64_t sum = 0;
  if (__builtin_add_overflow(a.emu_, b.emu_, &sum)) ThrowOverflow();
  return OfficeLength(sum);
}

OfficeLength OfficeLength::Scale(OfficeLength length, double scalar) {
  if (!std::isfinite(scalar)) {
    throw ArgumentOutOfRangeError("scalar", "Length and scalar values must be finite.");
  }
  if (length.emu_ == 0 || scalar == 0.0) return OfficeLength();

  // The double is significand × 2^exponent exactly; the product with the
  // count is formed in 128 bits and rounded once.
  const auto bits = std::bit_cast<std::uint64_t>(scalar);
  const auto exponentField = static_cast<int>((bits >> 52) & 0x7FF);
  const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
  const std::uint64_t significand = exponentField != 0 ? fraction | (std::uint64_t{1} << 52) : fraction;
  const int exponent = exponentField != 0 ? exponentField - 1075 : -1074;
  if (exponent > 63) ThrowOverflow();

  const bool negative = (length.emu_ < 0) != std::signbit(scalar);
  UInt128 magnitude = UInt128::Multiply(math::Magnitude(length.emu_), significand);
  if (exponent < 0) {
    magnitude = math::ShiftRightRoundHalfUp(magnitude, static_cast<unsigned>(-exponent));
  } else if (exponent > 0) {
    // A plain shift would drop high bits silently; anything that reaches
    // bit 64 is out of range anyway.
    if (magnitude.High() != 0 || (magnitude.Low() >> (64 - exponent)) != 0) ThrowOverflow();
    magnitude = magnitude.ShiftLeft(static_cast<unsigned>(exponent));
  }
  const auto result = math::ToSigned(negative, magnitude);
  if (!result) ThrowOverflow();
  return OfficeLength(*result);
}

double OfficeLength::ToPoints() const noexcept {
  return static_cast<double>(emu_) / static_cast<double>(kEmuPerPoint);
}

std::int64_t OfficeLength::ToTwips() const noexcept {
  return math::DivideRoundHalfAwayFromZero(emu_, kEmuPerTwip);
}

std::int64_t OfficeLength::ToHalfPoints() const noexcept {
  return math::DivideRoundHalfAwayFromZero(emu_, kEmuPerHalfPoint);
}

std::string OfficeLength::ToString() const {
  return ToString({});
}

std::string OfficeLength::ToString(std::string_view format) const {
  const std::string unit = UnitOf(format);
  const Unit* found = nullptr;
  for (const Unit& candidate : kUnits) {
    if (candidate.text == unit) found = &candidate;
  }
  if (found == nullptr) throw FormatError("Unknown length unit: " + unit);

  if (found->emuPerUnit == 1) {
    char buffer[24];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, emu_).ptr;
    return std::string(buffer, end) + unit;
  }

  // The value in ten-thousandths of the unit, exactly rounded; it fits in 64
  // bits for every unit of at least 9,525 EMU.
  const auto factor = static_cast<std::uint64_t>(found->emuPerUnit);
  const bool negative = emu_ < 0;
  const std::uint64_t magnitude = math::Magnitude(emu_);
  std::uint64_t scaled = math::DivideRoundHalfUp(UInt128::Multiply(magnitude, kFractionScale), factor).Low();

  // Rounding up may name a length just beyond the EMU range; step back by one
  // unit of the last digit so that the text stays a representable length.
  const UInt128 back = math::DivideRoundHalfUp(UInt128::Multiply(scaled, factor), kFractionScale);
  if (!math::ToSigned(negative, back)) --scaled;

  return math::FormatFixedDecimal(negative, scaled, kFractionDigits) + unit;
}

std::int32_t OfficeLength::GetHashCode() const noexcept {
  return FoldHash(static_cast<std::uint64_t>(emu_));
}

}  // namespace marlune::core
