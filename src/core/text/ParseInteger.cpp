/*
 * Reads decimal integers by trimming ASCII white space and handing the rest to from_chars, so the
 * result doesn't depend on the locale. Both public functions share ParseSigned and differ only in
 * reporting: one folds each failure into nullopt, the other throws an error that quotes the
 * untrimmed text.
 */
#include "core/text/ParseInteger.h"

#include <charconv>
#include <limits>
#include <string>
#include <system_error>

#include "core/Errors.h"

namespace marlune::core::text {
namespace {

bool IsSpace(char c) noexcept {
  return c == ' ' || (c >= '\t' && c <= '\r');
}

// from_chars over the trimmed text, with a leading '+' accepted as well.
template <typename Int>
std::errc ParseSigned(std::string_view text, Int& value) noexcept {
  while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
  // from_chars takes a leading '-' but not a '+', so the plus is dropped here.
  if (!text.empty() && text.front() == '+') {
    text.remove_prefix(1);
    // "+-5" would otherwise pass as -5.
    if (!text.empty() && text.front() == '-') return std::errc::invalid_argument;
  }
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // from_chars stops at the first non-digit and still reports success: "12 3" would pass as 12.
  if (ec == std::errc() && ptr != end) return std::errc::invalid_argument;
  return ec;
}

}  // namespace

std::optional<std::int64_t> ParseInt64(std::string_view text) noexcept {
  std::int64_t value = 0;
  if (ParseSigned(text, value) != std::errc()) return std::nullopt;
  return value;
}

std::int32_t ParseInt32(std::string_view text) {
  std::int32_t value = 0;
  const std::errc error = ParseSigned(text, value);
  if (error == std::errc()) return value;
  if (error == std::errc::result_out_of_range) {
    throw OverflowError("The value '" + std::string(text) + "' is outside the range of a 32-bit integer.");
  }
  throw FormatError("The value '" + std::string(text) + "' is not a valid integer.");
}

}  // namespace marlune::core::text
