/*
 * Holds a preferred width as a kind plus a length and a percent, where the member that the kind
 * does not use keeps its default. The factories check ranges on the way in, and ToNativeValue
 * turns the result into the integer form that WordTableWidthNative::Write stores.
 */
#include "word/tables/WordTableWidth.h"

#include <cmath>

#include "core/Errors.h"
#include "core/math/Rounding.h"

namespace marlune::word {

namespace {
// The largest percent whose fiftieths still fit 32 bits: 42,949,672.94 × 50 = 2,147,483,647.
constexpr double kMaximumPercent = 42949672.94;
}

WordTableWidth WordTableWidth::Length(core::OfficeLength length) {
  // The sign is tested on the EMU value, so even a negative length whose twips come out as zero is
  // refused.
  if (length.Emu() < 0 || length.ToTwips() > INT32_MAX) {
    throw core::ArgumentOutOfRangeError("value",
                                        "The width must be a non-negative length that fits in twips.");
  }
  return WordTableWidth(Kind::Length, length, 0.0);
}

WordTableWidth WordTableWidth::Percent(double percent) {
  if (!std::isfinite(percent) || percent < 0 || percent > kMaximumPercent) {
    throw core::ArgumentOutOfRangeError("value", "The percent must be finite and fit Word's width range.");
  }
  return WordTableWidth(Kind::Percent, core::OfficeLength(), percent);
}

std::optional<core::OfficeLength> WordTableWidth::LengthValue() const noexcept {
  if (kind_ != Kind::Length) return std::nullopt;
  return length_;
}

std::optional<double> WordTableWidth::PercentValue() const noexcept {
  if (kind_ != Kind::Percent) return std::nullopt;
  return percent_;
}

std::int32_t WordTableWidth::ToNativeValue() const {
  double value = 0;
  if (kind_ == Kind::Length) value = static_cast<double>(length_.ToTwips());
  // For example 12.25 percent is 612.5 fiftieths and becomes 613.
  if (kind_ == Kind::Percent) value = core::math::RoundHalfAwayFromZero(percent_ * 50.0);
  // Must come before the cast, because converting an out-of-range double to an integer is
  // undefined behaviour.
  if (value < INT32_MIN || value > INT32_MAX)
    throw core::OverflowError("The width does not fit a 32-bit value.");
  return static_cast<std::int32_t>(value);
}

bool operator==(const WordTableWidth& a, const WordTableWidth& b) noexcept {
  // Comparing all members works for every kind because unused ones hold defaults, so two Auto
  // widths are equal.
  return a.kind_ == b.kind_ && a.length_ == b.length_ && core::SameDouble(a.percent_, b.percent_);
}

std::int32_t WordTableWidth::GetHashCode() const noexcept {
  return core::CombineHash(core::CombineHash(static_cast<std::int32_t>(kind_), length_.GetHashCode()),
                           core::HashDouble(percent_));
}

}  // namespace marlune::word
