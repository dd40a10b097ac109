#pragma once

#include <charconv>
#include <cstdint>
#include <string>

namespace marlune::pdf {

// Integers in PDF syntax: plain decimal, whatever the host's locale.
inline void AppendInteger(std::string& out, std::int64_t value) {
  char digits[24];
  const auto result = std::to_chars(digits, digits + sizeof digits, value);
  out.append(digits, static_cast<std::size_t>(result.ptr - digits));
}

inline std::string IntegerText(std::int64_t value) {
  std::string text;
  AppendInteger(text, value);
  return text;
}

}  // namespace marlune::pdf
