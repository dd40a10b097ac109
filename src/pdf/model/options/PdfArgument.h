#pragma once

#include <cmath>
#include <string>

#include "core/Errors.h"
#include "core/office/OfficeLength.h"

namespace marlune::pdf {

// The argument checks every record of the PDF model shares, with the
// parameter messages "Parameter 'x' cannot be null." and its siblings.
namespace PdfArgument {

// The message of an out-of-range error that names only its parameter.
inline constexpr const char* kOutOfRangeMessage = "Specified argument was out of the range of valid values.";

inline std::string NullMessage(const std::string& name) {
  return "Parameter '" + name + "' cannot be null.";
}
inline std::string BlankMessage(const std::string& name) {
  return "Parameter '" + name + "' cannot be empty or whitespace.";
}
inline std::string PositiveMessage(const std::string& name) {
  return "Parameter '" + name + "' must be a finite positive number.";
}
inline std::string NonNegativeMessage(const std::string& name) {
  return "Parameter '" + name + "' must be a finite non-negative number.";
}
inline std::string PositiveIntegerMessage(const std::string& name) {
  return "Parameter '" + name + "' must be a positive integer.";
}

[[noreturn]] inline void ThrowNull(const std::string& name) {
  throw core::ArgumentNullError(name, NullMessage(name));
}
[[noreturn]] inline void ThrowBlank(const std::string& name) {
  throw core::ArgumentError(BlankMessage(name), name);
}

template <typename T>
const T& NotNull(const T& pointer, const std::string& name) {
  if (!pointer) ThrowNull(name);
  return pointer;
}

inline bool IsPositiveFinite(double value) {
  return std::isfinite(value) && value > 0;
}
inline bool IsNonNegativeFinite(double value) {
  return std::isfinite(value) && value >= 0;
}

inline double Positive(double value, const std::string& name) {
  if (!IsPositiveFinite(value)) throw core::ArgumentOutOfRangeError(name, PositiveMessage(name));
  return value;
}
inline double NonNegative(double value, const std::string& name) {
  if (!IsNonNegativeFinite(value)) throw core::ArgumentOutOfRangeError(name, NonNegativeMessage(name));
  return value;
}
// Lengths are checked by their value in points.
inline core::OfficeLength PositiveLength(core::OfficeLength value, const std::string& name) {
  Positive(value.ToPoints(), name);
  return value;
}

// U+0000 to U+001F and U+007F to U+009F.
inline bool IsControl(char16_t c) {
  return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}
inline bool ContainsControl(std::u16string_view text) {
  for (const char16_t c : text) {
    if (IsControl(c)) return true;
  }
  return false;
}

}  // namespace PdfArgument
}  // namespace marlune::pdf
