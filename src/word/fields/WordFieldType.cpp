/*
 * Turns the words of a field code into enum values by their position in two name tables, and a
 * type back into its name. Both parsers go through FindName, which compares names without regard
 * to ASCII case and falls back to reading the word as a decimal number. The enum value is simply
 * the table index, so tables and enums must list the same entries in the same order. The format
 * parser settles the roman and alphabetical spellings before it looks at its table, because there
 * the letter case can decide the meaning.
 */
#include "word/fields/WordFieldType.h"

#include <array>
#include <charconv>

namespace marlune::word {
namespace {

// Indexed by the value of WordFieldType: Date stands at 15 and Page at 42, as in the enum. An
// entry added or moved in one place only would shift the types behind it, and the compiler would
// not notice as long as the array size still fits.
constexpr std::array<std::string_view, 73> kTypeNames = {"AddressBlock",
                                                         "Advance",
                                                         "Ask",
                                                         "Author",
                                                         "AutoNum",
                                                         "AutoNumLgl",
                                                         "AutoNumOut",
                                                         "AutoText",
                                                         "AutoTextList",
                                                         "Bibliography",
                                                         "Citation",
                                                         "Comments",
                                                         "Compare",
                                                         "CreateDate",
                                                         "Database",
                                                         "Date",
                                                         "DocProperty",
                                                         "DocVariable",
                                                         "Embed",
                                                         "FileName",
                                                         "FileSize",
                                                         "GoToButton",
                                                         "GreetingLine",
                                                         "HyperlinkIf",
                                                         "IncludePicture",
                                                         "IncludeText",
                                                         "Index",
                                                         "Info",
                                                         "Keywords",
                                                         "LastSavedBy",
                                                         "Link",
                                                         "ListNum",
                                                         "MacroButton",
                                                         "MergeField",
                                                         "MergeRec",
                                                         "MergeSeq",
                                                         "Next",
                                                         "NextIf",
                                                         "NoteRef",
                                                         "NumChars",
                                                         "NumPages",
                                                         "NumWords",
                                                         "Page",
                                                         "PageRef",
                                                         "Print",
                                                         "PrintDate",
                                                         "Private",
                                                         "Quote",
                                                         "RD",
                                                         "Ref",
                                                         "RevNum",
                                                         "SaveDate",
                                                         "Section",
                                                         "SectionPages",
                                                         "Seq",
                                                         "Set",
                                                         "SkipIf",
                                                         "StyleRef",
                                                         "Subject",
                                                         "Symbol",
                                                         "TA",
                                                         "TC",
                                                         "Template",
                                                         "Time",
                                                         "Title",
                                                         "TOA",
                                                         "TOC",
                                                         "UserAddress",
                                                         "UserInitials",
                                                         "UserName",
                                                         "XE",
                                                         "Formula",
                                                         "EQ"};

// Indexed by the value of WordFieldFormat, in the enum's order, from Lower at 0 to CharFormat at
// 15.
constexpr std::array<std::string_view, 16> kFormatNames = {
    "Lower",      "Upper",      "FirstCap",    "Caps",        "MergeFormat", "UpperRoman",
    "LowerRoman", "Arabic",     "LowerLetter", "UpperLetter", "Ordinal",     "OrdText",
    "CardText",   "DollarText", "Hex",         "CharFormat"};

// Folds by hand instead of calling tolower, so the result does not depend on the C locale and
// bytes of multi-byte UTF-8 characters pass through unchanged.
char FoldAscii(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (FoldAscii(a[i]) != FoldAscii(b[i])) return false;
  return true;
}

// Accepts digits only and gives none for an empty word or a value above 2147483647. Leading zeros
// are fine: 007 reads as 7.
std::optional<std::int32_t> DecimalNumber(std::string_view word) {
  if (word.empty()) return std::nullopt;
  // Checked first because from_chars would accept a leading minus sign, and -5 must not become a
  // value.
  for (const char c : word)
    if (c < '0' || c > '9') return std::nullopt;
  std::int32_t value = 0;
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
  if (error != std::errc() || end != word.data() + word.size()) return std::nullopt;
  return value;
}

// The index of the name, exactly first when asked, then in any ASCII case.
template <std::size_t N>
std::optional<std::int32_t> FindName(const std::array<std::string_view, N>& names, std::string_view word,
                                     bool exactFirst) {
  // An exact hit wins over a case-insensitive one that stands earlier in the table. That matters
  // only if two names differ in letter case alone, which no two names do in either table.
  if (exactFirst) {
    for (std::size_t i = 0; i < N; ++i)
      if (names[i] == word) return static_cast<std::int32_t>(i);
  }
  for (std::size_t i = 0; i < N; ++i)
    if (EqualsIgnoringAsciiCase(names[i], word)) return static_cast<std::int32_t>(i);
  // The number is not checked against the table size, so a caller can get an index that has no
  // name.
  return DecimalNumber(word);
}

}  // namespace

std::optional<WordFieldType> ParseWordFieldType(std::string_view word) {
  const auto index = FindName(kTypeNames, word, false);
  if (!index) return std::nullopt;
  // Valid for any 32-bit number because the enum has a fixed underlying type. The words date and
  // 15 both give Date, while 500 gives a value without an enumerator, for which WordFieldTypeName
  // returns an empty view.
  return static_cast<WordFieldType>(*index);
}

std::string_view WordFieldTypeName(WordFieldType type) {
  const auto index = static_cast<std::int32_t>(type);
  // The range check guards the table access against numbers that ParseWordFieldType let through.
  // The view points to a string literal, so it stays valid for the whole run.
  return index >= 0 && static_cast<std::size_t>(index) < kTypeNames.size() ? kTypeNames[index]
                                                                           : std::string_view();
}

std::optional<WordFieldFormat> WordFieldFormatCodec::TryParse(std::string_view name) {
  // The exact spellings come before the case-insensitive tests below, which would otherwise
  // swallow them: roman would turn into UpperRoman and ALPHABETICAL into LowerLetter.
  if (name == "Roman") return WordFieldFormat::UpperRoman;
  if (name == "roman") return WordFieldFormat::LowerRoman;
  if (name == "ALPHABETICAL") return WordFieldFormat::UpperLetter;
  if (name == "Alphabetical") return WordFieldFormat::LowerLetter;
  // Catches the remaining spellings, so ROMAN gives upper roman and alphabetical gives lower
  // letters.
  if (EqualsIgnoringAsciiCase(name, "roman")) return WordFieldFormat::UpperRoman;
  if (EqualsIgnoringAsciiCase(name, "alphabetical")) return WordFieldFormat::LowerLetter;
  // Word also writes the letter formats as "alphabetic".
  if (name == "ALPHABETIC") return WordFieldFormat::UpperLetter;
  // Has to stay behind the test for the all-capitals spelling, which alone means upper letters.
  if (EqualsIgnoringAsciiCase(name, "alphabetic")) return WordFieldFormat::LowerLetter;
  // MERGEFORMAT finds index 4 in the case-insensitive pass, and 7 is read as a number and gives
  // Arabic.
  const auto index = FindName(kFormatNames, name, true);
  if (!index) return std::nullopt;
  const auto format = static_cast<WordFieldFormat>(*index);
  // Filters the table result, so it covers the numbers as well as the names: UpperRoman and 5 are
  // both refused, as are 6, 8 and 9. WordFieldParser reports a refused name as an unrecognised
  // format switch. The spellings handled further up have already returned and do not get here.
  if (format == WordFieldFormat::UpperRoman || format == WordFieldFormat::LowerRoman ||
      format == WordFieldFormat::UpperLetter || format == WordFieldFormat::LowerLetter)
    return std::nullopt;
  return format;
}

}  // namespace marlune::word
