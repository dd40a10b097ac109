/*
 * Converts border widths and gaps between Word's native integers and OfficeLength, with null in
 * giving null out. FromSize and FromSpace go from native to length; ToNative goes back and takes
 * the unit as a parameter: 8 per point matches sizes, 1 matches spaces.
 */
#include "word/paragraphs/values/WordBorderLengths.h"

#include "core/Errors.h"
#include "core/math/Rounding.h"
#include "core/math/UInt128.h"

namespace marlune::word::WordBorderLengths {

std::optional<core::OfficeLength> FromSize(std::optional<std::uint32_t> size) {
  if (!size) return std::nullopt;
  return core::OfficeLength::Scale(core::OfficeLength(core::OfficeLength::kEmuPerPoint), *size * 0.125);
}

std::optional<core::OfficeLength> FromSpace(std::optional<std::uint32_t> space) {
  if (!space) return std::nullopt;
  return core::OfficeLength(static_cast<std::int64_t>(*space) * core::OfficeLength::kEmuPerPoint);
}

std::optional<std::uint32_t> ToNative(std::optional<core::OfficeLength> length, std::uint32_t unitsPerPoint) {
  if (!length) return std::nullopt;
  if (length->Emu() < 0) throw core::ArgumentOutOfRangeError("value", "The length cannot be negative.");
  // A 64-bit EMU count times a 32-bit factor can exceed 64 bits, so the product is kept in 128:
  // 6,350 × 8 = 50,800, then ÷ 12,700 = 4.
  core::math::UInt128 product =
      core::math::UInt128::Multiply(static_cast<std::uint64_t>(length->Emu()), unitsPerPoint);
  core::math::UInt128 rounded = core::math::DivideRoundHalfUp(product, core::OfficeLength::kEmuPerPoint);
  if (rounded.High() != 0 || rounded.Low() > UINT32_MAX) {
    throw core::OverflowError("The border length does not fit a 32-bit value.");
  }
  return static_cast<std::uint32_t>(rounded.Low());
}

}  // namespace marlune::word::WordBorderLengths
