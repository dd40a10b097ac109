#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "word/paragraphs/values/WordValueEnums.h"

namespace marlune::word {

// Levels 0 to 127 can carry list paragraphs.
inline constexpr std::size_t kListLevelCount = 128;
inline constexpr std::size_t kMaxListMarkerLength = 4096;
inline constexpr const char* kListMarkerLengthMessage =
    "Word list marker exceeds the supported length of 4096 characters.";

// Per level: the next number to give, and the number format of the
// paragraph's numbering (refreshed for every paragraph).
using ListLevelCounters = std::array<std::optional<std::int64_t>, kListLevelCount>;
using ListLevelFormats = std::array<std::optional<WordNumberFormat>, kListLevelCount>;

namespace WordDocumentTraversal {

// n in the format, locale-independent: DecimalZero pads 1 to 9 to two
// digits, Roman and letter sequences (below 1 as decimal digits), decimal
// digits for every other format.
std::u16string FormatNumber(std::int64_t number, std::optional<WordNumberFormat> format);
// Upper-case Roman numerals with as many M as the thousands need; a numeral
// longer than the marker limit is an InvalidDataError.
std::u16string ToRoman(std::int64_t number);
// Bijective base 26 from A: 27 is AA, 703 AAA.
std::u16string ToAlphabeticSequence(std::int64_t number, bool upper);

// The marker of a paragraph numbered `number` at `level`: its level text
// with "%CurrentLevel" and "%1" to "%n" filled in (level n - 1's last number,
// 0 where it has none; placeholders that name no level stay as written), or
// the number and "." without a level text. Legal numbering writes every
// level in decimal. More than 4,096 characters are an InvalidDataError.
std::u16string BuildMarker(std::int32_t level, std::int32_t number, bool legalNumbering,
                           const std::optional<std::u16string>& levelText, const ListLevelFormats& formats,
                           const ListLevelCounters& counters);

}  // namespace WordDocumentTraversal
}  // namespace marlune::word
