/*
 * Turns lengths into the decimal twips text of page-size and margin attributes, and throws rather
 * than clamp or wrap a number that does not fit.
 */
#include "word/sections/WordSectionTwips.h"

#include <cstdint>

#include "core/Errors.h"

namespace marlune::word::WordSectionTwips {

std::string Unsigned(core::OfficeLength length) {
  // Tested in EMU, before the conversion, so that -1 EMU, a small part of a twip (635 EMU), is
  // refused whatever it would round to.
  if (length.Emu() < 0) throw core::ArgumentOutOfRangeError("value", "The length cannot be negative.");
  const std::int64_t twips = length.ToTwips();
  // The comparison is made in 64 bits: 4294967295 passes and 4294967296 throws.
  if (twips > UINT32_MAX) throw core::OverflowError("Value was either too large or too small for a UInt32.");
  return std::to_string(twips);
}

std::string Signed(core::OfficeLength length) {
  const std::int64_t twips = length.ToTwips();
  if (twips < INT32_MIN || twips > INT32_MAX)
    throw core::OverflowError("Value was either too large or too small for an Int32.");
  return std::to_string(twips);
}

}  // namespace marlune::word::WordSectionTwips
