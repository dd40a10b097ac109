#pragma once

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>

namespace marlune::word {

class WordDocument;

// What the switches of a TOC instruction ask of a regenerated table. Each
// reader answers its default unless the instruction parses as a TOC field
// without a diagnostic; switch values that do not parse are passed over.
namespace WordTableOfContentSwitches {

// Which sources give entries: heading styles (\o), outline levels (\u),
// custom styles (\t, when it names a style), TC fields (\f).
struct SourceOptions {
  bool HeadingStyles = true;
  bool OutlineLevels = true;
  bool CustomStyles = false;
  bool TcFields = false;
};

// A switch or attribute value of decimal digits only (no sign, no space);
// none for anything else or a value beyond int.
std::optional<int> ParseDigits(std::string_view text);
// Trimmed, with one pair of enclosing double quotes removed.
std::string TrimFieldArgument(std::string_view text);
// The \f argument: the TC entry type the table lists; none without one.
std::optional<std::string> EntryTypeFilter(std::string_view instruction);
// The last \b argument that is a usable bookmark name.
std::optional<std::string> BookmarkScope(std::string_view instruction);
// Style id (or, through the document's styles, display name) to level from
// every \t argument ("Title,1,Sub title,2").
std::unordered_map<std::string, int> CustomStyleLevels(WordDocument& document, std::string_view instruction);
// The levels whose page number \n leaves out: all without argument, else
// the range it gives within 1-9.
std::set<int> PageNumberSuppressedLevels(std::string_view instruction);
// The \p separator with its backslash escapes decoded; a tab by default.
std::string PageNumberSeparator(std::string_view instruction);
std::string DecodeTocSeparator(std::string_view text);
SourceOptions GetSourceOptions(std::string_view instruction,
                               const std::unordered_map<std::string, int>& customStyles);
// Some switch token starts with the name (without regard to ASCII case).
bool HasTocSwitch(std::string_view instruction, std::string_view name);
// The argument after the name of the only switch that starts with it.
std::optional<std::string> GetSingleSwitchValue(std::string_view instruction, std::string_view name,
                                                bool trimQuotes);

}  // namespace WordTableOfContentSwitches

}  // namespace marlune::word
