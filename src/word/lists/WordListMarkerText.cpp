/*
 * Builds the text of a list marker from a level text pattern, the level formats and the counters.
 * BuildMarker copies the literal parts and replaces each placeholder, choosing a format through
 * EffectiveFormat and writing the number through FormatNumber. Append guards the length of the
 * assembled pattern, and ToRoman checks its own result, since Roman text grows with the number's
 * value.
 */
#include "word/lists/WordListMarkerText.h"

#include <algorithm>
#include <charconv>

#include "core/Errors.h"

namespace marlune::word::WordDocumentTraversal {
namespace {

constexpr std::u16string_view kCurrentLevel = u"%CurrentLevel";

struct RomanDigit {
  std::int64_t Value;
  std::u16string_view Text;
};
// Must stay in descending order with the subtractive pairs included, because ToRoman takes the
// largest fitting entry first.
constexpr std::array<RomanDigit, 13> kRomanDigits{{{1000, u"M"},
                                                   {900, u"CM"},
                                                   {500, u"D"},
                                                   {400, u"CD"},
                                                   {100, u"C"},
                                                   {90, u"XC"},
                                                   {50, u"L"},
                                                   {40, u"XL"},
                                                   {10, u"X"},
                                                   {9, u"IX"},
                                                   {5, u"V"},
                                                   {4, u"IV"},
                                                   {1, u"I"}}};

std::u16string Decimal(std::int64_t number) {
  // A 64-bit integer needs at most 20 characters with its sign, so to_chars cannot run out of
  // room.
  char digits[24];
  const auto end = std::to_chars(digits, digits + sizeof(digits), number).ptr;
  return std::u16string(digits, end);
}

[[noreturn]] void ThrowMarkerLength() {
  throw core::InvalidDataError(kListMarkerLengthMessage);
}

std::optional<WordNumberFormat> EffectiveFormat(const ListLevelFormats& formats, std::int64_t level,
                                                bool legalNumbering) {
  if (level < 0 || level >= static_cast<std::int64_t>(kListLevelCount)) return std::nullopt;
  const std::optional<WordNumberFormat> format = formats[static_cast<std::size_t>(level)];
  // Legal numbering turns every other format into decimal, an unstated one included.
  if (legalNumbering && format != WordNumberFormat::DecimalZero && format != WordNumberFormat::None)
    return WordNumberFormat::Decimal;
  return format;
}

void Append(std::u16string& marker, std::u16string_view piece) {
  if (marker.size() + piece.size() > kMaxListMarkerLength) ThrowMarkerLength();
  marker += piece;
}

}  // namespace

std::u16string ToRoman(std::int64_t number) {
  if (number < 1) return Decimal(number);
  // The length is worked out by division first, so a huge number throws before any text is built;
  // 2000000000 would need two million M. For 1994 the parts M, CM, XC and IV give a length of 7.
  std::size_t length = 0;
  std::int64_t rest = number;
  for (const RomanDigit& digit : kRomanDigits) {
    length += static_cast<std::size_t>(rest / digit.Value) * digit.Text.size();
    rest %= digit.Value;
    if (length > kMaxListMarkerLength) ThrowMarkerLength();
  }
  std::u16string text;
  text.reserve(length);
  rest = number;
  for (const RomanDigit& digit : kRomanDigits) {
    for (; rest >= digit.Value; rest -= digit.Value) text += digit.Text;
  }
  return text;
}

std::u16string ToAlphabeticSequence(std::int64_t number, bool upper) {
  if (number < 1) return Decimal(number);
  std::u16string text;
  const char16_t first = upper ? u'A' : u'a';
  // There is no zero digit, hence the n - 1 in both places: 26 gives z, 27 gives aa and 28 gives
  // ab. Letters come out last first and are inserted at the front.
  for (std::int64_t n = number; n > 0; n = (n - 1) / 26)
    text.insert(text.begin(), static_cast<char16_t>(first + (n - 1) % 26));
  return text;
}

std::u16string FormatNumber(std::int64_t number, std::optional<WordNumberFormat> format) {
  switch (format.value_or(WordNumberFormat::Decimal)) {
    case WordNumberFormat::DecimalZero:
      if (number >= 1 && number <= 9) return u"0" + Decimal(number);
      return Decimal(number);
    case WordNumberFormat::UpperRoman:
      return ToRoman(number);
    case WordNumberFormat::LowerRoman: {
      std::u16string text = ToRoman(number);
      for (char16_t& c : text) {
        if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
      }
      return text;
    }
    case WordNumberFormat::UpperLetter:
      return ToAlphabeticSequence(number, true);
    case WordNumberFormat::LowerLetter:
      return ToAlphabeticSequence(number, false);
    // Any format without its own case is written as plain decimal digits.
    default:
      return Decimal(number);
  }
}

std::u16string BuildMarker(std::int32_t level, std::int32_t number, bool legalNumbering,
                           const std::optional<std::u16string>& levelText, const ListLevelFormats& formats,
                           const ListLevelCounters& counters) {
  // Without a level text the marker is the number and a full stop, such as "3.".
  if (!levelText || levelText->empty())
    return FormatNumber(number, EffectiveFormat(formats, level, legalNumbering)) + u".";
  const std::u16string_view text = *levelText;
  if (text.size() > kMaxListMarkerLength) ThrowMarkerLength();
  std::u16string marker;
  marker.reserve(std::min(text.size() + 16, kMaxListMarkerLength));
  std::size_t copied = 0;
  // Text from copied up to at is literal and not yet written. With the level text "%1.%2)", level
  // 1, number 3 and counters[0] = 3, the result is "2.3)".
  for (std::size_t at = text.find(u'%'); at != std::u16string_view::npos; at = text.find(u'%', at)) {
    if (text.substr(at).starts_with(kCurrentLevel)) {
      Append(marker, text.substr(copied, at - copied));
      Append(marker, FormatNumber(number, EffectiveFormat(formats, level, legalNumbering)));
      at += kCurrentLevel.size();
      copied = at;
      continue;
    }
    // Takes all digits that follow, so "%10" names the tenth level and not the first one followed
    // by a 0.
    std::size_t end = at + 1;
    while (end < text.size() && text[end] >= u'0' && text[end] <= u'9') ++end;
    if (end == at + 1) {
      // A lone percent sign stays in the pending literal text, as copied does not move.
      ++at;
      continue;
    }
    std::string digits(text.begin() + static_cast<std::ptrdiff_t>(at + 1),
                       text.begin() + static_cast<std::ptrdiff_t>(end));
    std::int32_t placeholder = 0;
    const auto parsed = std::from_chars(digits.data(), digits.data() + digits.size(), placeholder);
    Append(marker, text.substr(copied, at - copied));
    // "%0" and numbers too large for 32 bits are kept as written.
    if (parsed.ec != std::errc() || placeholder < 1) {
      Append(marker, text.substr(at, end - at));
    } else {
      const std::int64_t named = static_cast<std::int64_t>(placeholder) - 1;
      std::int64_t value = 0;
      // The paragraph's own level uses number directly. Other counters hold the next number, hence
      // the minus one below, and a level without a counter shows 0.
      if (named == level) {
        value = number;
      } else if (named < static_cast<std::int64_t>(kListLevelCount) &&
                 counters[static_cast<std::size_t>(named)]) {
        value = *counters[static_cast<std::size_t>(named)] - 1;
      }
      Append(marker, FormatNumber(value, EffectiveFormat(formats, named, legalNumbering)));
    }
    at = end;
    copied = end;
  }
  // Writes the rest after the last placeholder, which is the whole text when there was none, as
  // for a plain bullet.
  Append(marker, text.substr(copied));
  return marker;
}

}  // namespace marlune::word::WordDocumentTraversal
