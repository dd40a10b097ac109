/*
 * Translates word-processing enum values to their WordprocessingML tokens and back. Both
 * directions rest on position: an enumerator's numeric value is the index of its token in a
 * constant array, so one table per enum serves both. The public overloads and specializations pick
 * a table and a name for the error text, then hand over to ToToken or FromToken.
 * WordHeaderFooterType is converted only from its token here.
 */
#include "word/paragraphs/values/WordValueTypeExtensions.h"

#include <array>
#include <string>

#include "core/Errors.h"

namespace marlune::word::WordValueTypeExtensions {
namespace {

// The order of each table is part of its meaning. Moving or inserting a token silently changes
// what existing enum values write and what tokens read as, so a table and its enum must change
// together.
constexpr std::array<std::string_view, 3> kBreakTypeTokens = {"page", "column", "textWrapping"};
constexpr std::array<std::string_view, 3> kHeaderFooterTypeTokens = {"default", "first", "even"};
// "left" and "start", like "right" and "end", are separate entries, so a value that is read and
// written again keeps its spelling.
constexpr std::array<std::string_view, 12> kParagraphAlignmentTokens = {
    "left",          "start",      "center", "right",       "end",        "both",
    "mediumKashida", "distribute", "numTab", "highKashida", "lowKashida", "thaiDistribute"};
// "none" sits last, at index 17; value 0 is "single", so a zero-initialized value means an
// underline, not its absence.
constexpr std::array<std::string_view, 18> kUnderlineStyleTokens = {
    "single",     "words",           "double",   "thick",         "dotted",     "dottedHeavy",
    "dash",       "dashedHeavy",     "dashLong", "dashLongHeavy", "dotDash",    "dashDotHeavy",
    "dotDotDash", "dashDotDotHeavy", "wave",     "wavyHeavy",     "wavyDouble", "none"};
constexpr std::array<std::string_view, 3> kTableVerticalAlignmentTokens = {"top", "center", "bottom"};
constexpr std::array<std::string_view, 12> kTextDirectionTokens = {
    "lrTb", "tb", "tbRl", "rl", "btLr", "lr", "lrTbV", "tbV", "tbRlV", "rlV", "tbLrV", "lrV"};

template <typename E, std::size_t N>
std::string_view ToToken(E value, const std::array<std::string_view, N>& tokens, std::string_view name) {
  // Going through unsigned lets one comparison reject both ends: -1 becomes 4294967295, which is
  // not below N.
  const auto ordinal = static_cast<std::uint32_t>(static_cast<std::int32_t>(value));
  if (ordinal >= N)
    throw core::ArgumentOutOfRangeError("value", "Unsupported " + std::string(name) + " value.");
  // The view points at a string literal, so it stays valid for the whole run.
  return tokens[ordinal];
}

// Scans the table for an exact, case-sensitive match and casts its index: "textWrapping" is found
// at 2 among the break types, while "Page" matches nothing. A missing token skips the scan and
// reaches the same throw.
template <typename E, std::size_t N>
E FromToken(std::optional<std::string_view> token, const std::array<std::string_view, N>& tokens,
            std::string_view valueType) {
  if (token) {
    for (std::size_t i = 0; i < N; ++i) {
      if (tokens[i] == *token) return static_cast<E>(i);
    }
  }
  throw core::ArgumentOutOfRangeError("value", "Unsupported " + std::string(valueType) + " value.");
}

}  // namespace

std::string_view ToOpenXml(WordBreakType value) {
  return ToToken(value, kBreakTypeTokens, "WordBreakType");
}
std::string_view ToOpenXml(WordParagraphAlignment value) {
  return ToToken(value, kParagraphAlignmentTokens, "WordParagraphAlignment");
}
std::optional<std::string_view> ToOpenXml(std::optional<WordParagraphAlignment> value) {
  // An absent value stays absent here, whereas ToOfficeEnum throws for an absent token.
  if (!value) return std::nullopt;
  return ToOpenXml(*value);
}
std::string_view ToOpenXml(WordUnderlineStyle value) {
  return ToToken(value, kUnderlineStyleTokens, "WordUnderlineStyle");
}
std::string_view ToOpenXml(WordTableVerticalAlignment value) {
  return ToToken(value, kTableVerticalAlignmentTokens, "WordTableVerticalAlignment");
}
std::optional<std::string_view> ToOpenXml(std::optional<WordTableVerticalAlignment> value) {
  if (!value) return std::nullopt;
  return ToOpenXml(*value);
}
std::string_view ToOpenXml(WordTextDirection value) {
  return ToToken(value, kTextDirectionTokens, "WordTextDirection");
}
template <>
WordBreakType ToOfficeEnum<WordBreakType>(std::optional<std::string_view> token) {
  // The last argument only goes into the error text, here "Unsupported BreakValues value."
  return FromToken<WordBreakType>(token, kBreakTypeTokens, "BreakValues");
}
template <>
WordHeaderFooterType ToOfficeEnum<WordHeaderFooterType>(std::optional<std::string_view> token) {
  return FromToken<WordHeaderFooterType>(token, kHeaderFooterTypeTokens, "HeaderFooterValues");
}
template <>
WordParagraphAlignment ToOfficeEnum<WordParagraphAlignment>(std::optional<std::string_view> token) {
  return FromToken<WordParagraphAlignment>(token, kParagraphAlignmentTokens, "JustificationValues");
}
template <>
WordUnderlineStyle ToOfficeEnum<WordUnderlineStyle>(std::optional<std::string_view> token) {
  return FromToken<WordUnderlineStyle>(token, kUnderlineStyleTokens, "UnderlineValues");
}
template <>
WordTableVerticalAlignment ToOfficeEnum<WordTableVerticalAlignment>(std::optional<std::string_view> token) {
  return FromToken<WordTableVerticalAlignment>(token, kTableVerticalAlignmentTokens,
                                               "TableVerticalAlignmentValues");
}
template <>
WordTextDirection ToOfficeEnum<WordTextDirection>(std::optional<std::string_view> token) {
  return FromToken<WordTextDirection>(token, kTextDirectionTokens, "TextDirectionValues");
}

}  // namespace marlune::word::WordValueTypeExtensions
