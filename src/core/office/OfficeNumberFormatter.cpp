/*
 * Turns a positive whole number into UTF-16 label text. Format rejects numbers below 1, then picks
 * one builder by style; the builders rely on that check and do not repeat it. Roman and
 * RepeatedLetters, whose labels grow in step with the number, test their limits before building
 * text. No state is kept between calls.
 */
#include "core/office/OfficeNumberFormatter.h"

#include <charconv>

#include "core/Errors.h"

namespace marlune::core {

namespace {

struct RomanPair {
  std::int32_t value;
  std::u16string_view symbol;
};

constexpr RomanPair kRomanPairs[] = {
    {1000, u"M"}, {900, u"CM"}, {500, u"D"}, {400, u"CD"}, {100, u"C"}, {90, u"XC"}, {50, u"L"},
    {40, u"XL"},  {10, u"X"},   {9, u"IX"},  {5, u"V"},    {4, u"IV"},  {1, u"I"},
};

char16_t Letter(std::int32_t index, bool upper) noexcept {
  return static_cast<char16_t>((upper ? u'A' : u'a') + index);
}

std::u16string Decimal(std::int32_t number) {
  char buffer[16];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, number).ptr;
  return std::u16string(buffer, end);
}

// Upper-case Roman symbols are ASCII, so the invariant lower case is the
// ASCII one.
std::u16string LowerAscii(std::u16string text) {
  for (char16_t& c : text) {
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
  }
  return text;
}

}  // namespace

std::u16string OfficeNumberFormatter::Format(std::int32_t number, OfficeNumberStyle style) {
  if (number <= 0) throw ArgumentOutOfRangeError("number", "Number must be positive.");
  switch (style) {
    case OfficeNumberStyle::Decimal:
      return Decimal(number);
    case OfficeNumberStyle::LowerRoman:
      return LowerAscii(Roman(number));
    case OfficeNumberStyle::UpperRoman:
      return Roman(number);
    case OfficeNumberStyle::LowerLetter:
      return Letters(number, false);
    case OfficeNumberStyle::UpperLetter:
      return Letters(number, true);
    case OfficeNumberStyle::LowerRepeatedLetter:
      return RepeatedLetters(number, false);
    case OfficeNumberStyle::UpperRepeatedLetter:
      return RepeatedLetters(number, true);
  }
  // Reached only by a value outside the enumeration, since each named style returns above.
  throw ArgumentOutOfRangeError("style", "Unknown number style.");
}

std::u16string OfficeNumberFormatter::Roman(std::int32_t number) {
  if (number > kMaxRomanNumber) {
    throw InvalidDataError("The Roman number label exceeds the supported expansion limit.");
  }
  std::u16string label;
  for (const RomanPair& pair : kRomanPairs) {
    for (; number >= pair.value; number -= pair.value) label += pair.symbol;
  }
  return label;
}

std::u16string OfficeNumberFormatter::Letters(std::int32_t number, bool upper) {
  std::u16string label;
  // Digits run from 1 to 26 with no zero, hence the − 1 before both remainder and division. They
  // come out last first, so each goes in front: 28 gives 27 % 26 = 1, b, then 27 / 26 = 1, a,
  // making "ab".
  for (; number > 0; number = (number - 1) / 26)
    label.insert(label.begin(), Letter((number - 1) % 26, upper));
  return label;
}

std::u16string OfficeNumberFormatter::RepeatedLetters(std::int32_t number, bool upper) {
  // Dividing number − 1 keeps 26 at one letter (25 / 26 + 1) and moves 27 to two. The largest
  // number accepted is 4,096 × 26 = 106,496.
  const std::int32_t repeats = (number - 1) / 26 + 1;
  if (repeats > kMaxLetterRepeats) {
    throw InvalidDataError("The repeated-letter label exceeds the supported expansion limit.");
  }
  return std::u16string(static_cast<std::size_t>(repeats), Letter((number - 1) % 26, upper));
}

}  // namespace marlune::core
