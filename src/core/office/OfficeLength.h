#pragma once

#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/office/OfficeValueHash.h"

namespace marlune::core {

// A length as an exact signed count of English Metric Units, so that twips,
// points, millimetres, inches and pixels meet without drift. The whole 64-bit
// range is valid; the default is zero. Equality, order and hash look at the
// count alone.
class OfficeLength {
 public:
  static constexpr std::int64_t kEmuPerPoint = 12'700;
  static constexpr std::int64_t kEmuPerPixel = 9'525;  // 96 per inch
  static constexpr std::int64_t kEmuPerMillimetre = 36'000;
  static constexpr std::int64_t kEmuPerCentimetre = 360'000;
  static constexpr std::int64_t kEmuPerInch = 914'400;
  static constexpr std::int64_t kEmuPerTwip = 635;
  static constexpr std::int64_t kEmuPerHalfPoint = 6'350;

  constexpr OfficeLength() = default;
  constexpr explicit OfficeLength(std::int64_t emu) : emu_(emu) {}

  constexpr std::int64_t Emu() const noexcept { return emu_; }

  // length × scalar, exact and rounded to a whole EMU, halves away from zero.
  // A NaN or infinite scalar is an ArgumentOutOfRangeError ("scalar"), a
  // result outside 64 bits an OverflowError. Lengths in other units are built
  // as Scale(OfficeLength(kEmuPerPoint), points) and so on.
  static OfficeLength Scale(OfficeLength length, double scalar);
  // Points to the nearest EMU, as Scale(OfficeLength(kEmuPerPoint), points).
  static OfficeLength FromPoints(double points) { return Scale(OfficeLength(kEmuPerPoint), points); }
  // The sum; one outside 64 bits is an OverflowError.
  static OfficeLength Add(OfficeLength a, OfficeLength b);

  double ToPoints() const noexcept;
  // Rounded half away from zero; neither can overflow.
  std::int64_t ToTwips() const noexcept;
  std::int64_t ToHalfPoints() const noexcept;

  // The length in points, as ToString("").
  std::string ToString() const;
  // The length in the unit the format names, case-insensitively: "emu",
  // "pt", "px", "mm", "cm" or "in"; empty, "G" and "g" mean "pt". Four
  // fraction digits at most, "." as decimal point whatever the locale. Any
  // other unit is a FormatError "Unknown length unit: " + unit.
  std::string ToString(std::string_view format) const;

  std::int32_t GetHashCode() const noexcept;

  friend constexpr auto operator<=>(OfficeLength, OfficeLength) = default;

 private:
  std::int64_t emu_ = 0;
};

}  // namespace marlune::core

template <>
struct std::hash<marlune::core::OfficeLength> : marlune::core::GetHashCodeHasher {};
