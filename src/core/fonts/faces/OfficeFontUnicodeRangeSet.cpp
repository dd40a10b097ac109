#include "core/fonts/faces/OfficeFontUnicodeRangeSet.h"

#include <algorithm>

#include "core/Errors.h"
#include "core/text/OfficeTextElements.h"

namespace marlune::core::fonts {

namespace {

constexpr char32_t kMaxCodePoint = 0x10FFFF;

std::optional<char32_t> ParseHex(std::u16string_view digits) {
  if (digits.empty() || digits.size() > 6) return std::nullopt;
  char32_t value = 0;
  for (char16_t c : digits) {
    int digit = -1;
    if (c >= u'0' && c <= u'9') digit = c - u'0';
    if (c >= u'a' && c <= u'f') digit = c - u'a' + 10;
    if (c >= u'A' && c <= u'F') digit = c - u'A' + 10;
    if (digit < 0) return std::nullopt;
    value = value * 16 + static_cast<char32_t>(digit);
  }
  return value;
}

std::u16string_view TrimWhiteSpace(std::u16string_view text) {
  auto space = [](char16_t c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f'; };
  while (!text.empty() && space(text.front())) text.remove_prefix(1);
  while (!text.empty() && space(text.back())) text.remove_suffix(1);
  return text;
}

std::optional<std::pair<char32_t, char32_t>> ParseItem(std::u16string_view item) {
  item = TrimWhiteSpace(item);
  if (item.size() < 3 || (item[0] != u'U' && item[0] != u'u') || item[1] != u'+') return std::nullopt;
  item.remove_prefix(2);
  const std::size_t wildcard = item.find(u'?');
  if (wildcard != std::u16string_view::npos) {
    if (item.size() > 6 || item.find_first_not_of(u'?', wildcard) != std::u16string_view::npos)
      return std::nullopt;
    const std::u16string prefix(item.substr(0, wildcard));
    const auto low = ParseHex(prefix + std::u16string(item.size() - wildcard, u'0'));
    const auto high = ParseHex(prefix + std::u16string(item.size() - wildcard, u'F'));
    if (!low || !high || *high > kMaxCodePoint) return std::nullopt;
    return std::make_pair(*low, *high);
  }
  const std::size_t dash = item.find(u'-');
  const auto start = ParseHex(item.substr(0, dash));
  const auto end = dash == std::u16string_view::npos ? start : ParseHex(item.substr(dash + 1));
  if (!start || !end || *end < *start || *end > kMaxCodePoint) return std::nullopt;
  return std::make_pair(*start, *end);
}

void AppendHex(std::string& out, char32_t value) {
  constexpr char kHex[] = "0123456789ABCDEF";
  std::string digits;
  do {
    digits.insert(digits.begin(), kHex[value & 0xF]);
    value >>= 4;
  } while (value != 0);
  out += digits;
}

}  // namespace

OfficeFontUnicodeRange::OfficeFontUnicodeRange(char32_t start, char32_t end) : Start(start), End(end) {
  if (start > kMaxCodePoint)
    throw ArgumentOutOfRangeError("start", "A font range must start within 0 and U+10FFFF.");
  if (end < start || end > kMaxCodePoint)
    throw ArgumentOutOfRangeError("end", "A font range must end at or after its start and within U+10FFFF.");
}

OfficeFontUnicodeRangeSet::OfficeFontUnicodeRangeSet(std::vector<OfficeFontUnicodeRange> ranges) {
  if (ranges.empty() || ranges.size() > kMaxRanges)
    throw ArgumentOutOfRangeError("ranges", "A font range set must contain between 1 and 128 ranges.");
  std::sort(ranges.begin(), ranges.end(), [](const auto& a, const auto& b) {
    return a.Start != b.Start ? a.Start < b.Start : a.End < b.End;
  });
  for (const OfficeFontUnicodeRange& range : ranges) {
    if (!ranges_.empty() && range.Start <= ranges_.back().End + 1) {
      ranges_.back().End = std::max(ranges_.back().End, range.End);
    } else {
      ranges_.push_back(range);
    }
  }
}

const OfficeFontUnicodeRangeSet& OfficeFontUnicodeRangeSet::All() {
  static const OfficeFontUnicodeRangeSet all({OfficeFontUnicodeRange(0, 0x10FFFF)});
  return all;
}

std::optional<OfficeFontUnicodeRangeSet> OfficeFontUnicodeRangeSet::TryParseCss(std::u16string_view text) {
  if (TrimWhiteSpace(text).empty() || text.size() > kMaxCssLength) return std::nullopt;
  std::vector<OfficeFontUnicodeRange> ranges;
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t comma = std::min(text.find(u',', start), text.size());
    const auto item = ParseItem(text.substr(start, comma - start));
    if (!item) return std::nullopt;
    ranges.emplace_back(item->first, item->second);
    if (ranges.size() > kMaxRanges) return std::nullopt;
    start = comma + 1;
  }
  return OfficeFontUnicodeRangeSet(std::move(ranges));
}

bool OfficeFontUnicodeRangeSet::IsAll() const noexcept {
  return ranges_.size() == 1 && ranges_[0].Start == 0 && ranges_[0].End == kMaxCodePoint;
}

bool OfficeFontUnicodeRangeSet::Contains(char32_t codePoint) const noexcept {
  for (const OfficeFontUnicodeRange& range : ranges_) {
    if (range.Start > codePoint) return false;
    if (codePoint <= range.End) return true;
  }
  return false;
}

bool OfficeFontUnicodeRangeSet::ContainsTextCore(std::u16string_view text, bool skipIgnorable) const {
  for (std::size_t i = 0; i < text.size(); ++i) {
    char32_t c = text[i];
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF)
      c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
    if (Contains(c)) continue;
    if (skipIgnorable && text::OfficeTextElements::IsIgnorableFontCoverageScalar(c)) continue;
    return false;
  }
  return true;
}

std::string OfficeFontUnicodeRangeSet::ToStableKey() const {
  std::string key;
  for (const OfficeFontUnicodeRange& range : ranges_) {
    if (!key.empty()) key += ',';
    AppendHex(key, range.Start);
    key += '-';
    AppendHex(key, range.End);
  }
  return key;
}

std::int32_t OfficeFontUnicodeRangeSet::GetHashCode() const noexcept {
  std::uint32_t h = 17;
  for (const OfficeFontUnicodeRange& range : ranges_)
    h = static_cast<std::uint32_t>(range.GetHashCode()) + h * 31u;
  return static_cast<std::int32_t>(h);
}

}  // namespace marlune::core::fonts
