#pragma once

#include <cstdint>
#include <optional>

#include "core/office/OfficeLength.h"
#include "core/office/OfficeValueHash.h"

namespace marlune::word {

// A preferred width of a table or cell: a length, a percent, auto or nil.
class WordTableWidth {
 public:
  enum class Kind { Length = 0, Percent = 1, Auto = 2, Nil = 3 };

  // ArgumentOutOfRangeError ("value") for negative lengths or twips beyond 32 bits.
  static WordTableWidth Length(core::OfficeLength length);
  // ArgumentOutOfRangeError ("value") outside 0 to 42,949,672.94 or not finite.
  static WordTableWidth Percent(double percent);
  static WordTableWidth Auto() noexcept { return WordTableWidth(Kind::Auto, core::OfficeLength(), 0.0); }
  static WordTableWidth Nil() noexcept { return WordTableWidth(Kind::Nil, core::OfficeLength(), 0.0); }

  Kind WidthKind() const noexcept { return kind_; }
  std::optional<core::OfficeLength> LengthValue() const noexcept;
  std::optional<double> PercentValue() const noexcept;
  // Twips for a length, fiftieths of a percent (halves away from zero) for a
  // percent, 0 otherwise; OverflowError beyond 32 bits.
  std::int32_t ToNativeValue() const;

  // Member-wise, NaN percents equal (and +0 equal to -0); the hash combines
  // kind, length and percent alike.
  friend bool operator==(const WordTableWidth& a, const WordTableWidth& b) noexcept;
  std::int32_t GetHashCode() const noexcept;

 private:
  WordTableWidth(Kind kind, core::OfficeLength length, double percent) noexcept
      : length_(length), percent_(percent), kind_(kind) {}
  core::OfficeLength length_;
  double percent_;
  Kind kind_;
};

}  // namespace marlune::word

template <>
struct std::hash<marlune::word::WordTableWidth> : marlune::core::GetHashCodeHasher {};
