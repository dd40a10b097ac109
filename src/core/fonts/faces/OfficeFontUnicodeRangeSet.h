#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/office/OfficeValueHash.h"

namespace marlune::core::fonts {

// An inclusive range of code points. A start outside 0–0x10FFFF, or an end
// below the start or above 0x10FFFF, is an ArgumentOutOfRangeError.
struct OfficeFontUnicodeRange {
  OfficeFontUnicodeRange(char32_t start, char32_t end);
  char32_t Start;
  char32_t End;

  friend bool operator==(const OfficeFontUnicodeRange&, const OfficeFontUnicodeRange&) = default;
  // Start × 397 XOR End.
  std::int32_t GetHashCode() const noexcept { return static_cast<std::int32_t>(Start * 397u ^ End); }
};

// The code points a registered face may be used for: 1 to 128 ranges,
// sorted and merged.
class OfficeFontUnicodeRangeSet {
 public:
  static constexpr std::size_t kMaxRanges = 128;
  static constexpr std::size_t kMaxCssLength = 4096;

  explicit OfficeFontUnicodeRangeSet(std::vector<OfficeFontUnicodeRange> ranges);
  // The one range 0 to 0x10FFFF.
  static const OfficeFontUnicodeRangeSet& All();
  // CSS unicode-range text ("U+0000-00FF, U+4??"); none for anything invalid.
  static std::optional<OfficeFontUnicodeRangeSet> TryParseCss(std::u16string_view text);

  bool IsAll() const noexcept;
  bool Contains(char32_t codePoint) const noexcept;
  // Every code point of the text is in the set, or (when skipping) is
  // ignorable for font coverage; an empty text is contained.
  bool ContainsTextCore(std::u16string_view text, bool skipIgnorable) const;
  // "start-end" in upper-case hex without leading zeros, joined by ",".
  std::string ToStableKey() const;
  std::int32_t GetHashCode() const noexcept;
  friend bool operator==(const OfficeFontUnicodeRangeSet& a, const OfficeFontUnicodeRangeSet& b) {
    return a.ToStableKey() == b.ToStableKey();
  }
  const std::vector<OfficeFontUnicodeRange>& Ranges() const noexcept { return ranges_; }

 private:
  std::vector<OfficeFontUnicodeRange> ranges_;
};

}  // namespace marlune::core::fonts

template <>
struct std::hash<marlune::core::fonts::OfficeFontUnicodeRange>
    : marlune::core::GetHashCodeHasher {};
template <>
struct std::hash<marlune::core::fonts::OfficeFontUnicodeRangeSet>
    : marlune::core::GetHashCodeHasher {};
