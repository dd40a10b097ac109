/*
 * Turns the text of a TOC field instruction into the settings its switches ask for. The readers
 * that insist on a sound TOC field go through TocSwitches, pick the tokens of one letter with
 * SwitchArguments and strip quotes with TrimFieldArgument before interpreting the value.
 * HasTocSwitch and GetSingleSwitchValue parse the instruction themselves and match tokens by name
 * prefix. Nothing is kept between calls, so each call parses anew. GetSourceOptions takes the kind
 * of map CustomStyleLevels returns, so that map has to be built first.
 */
#include "word/toc/WordTableOfContentSwitches.h"

#include <algorithm>
#include <charconv>
#include <vector>

#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "core/ooxml/Package.h"
#include "core/text/WhiteSpace.h"
#include "word/fields/WordFieldInventory.h"
#include "word/package/WordDocument.h"

namespace marlune::word::WordTableOfContentSwitches {
namespace {

namespace ox = core::ooxml;
namespace w = ox::names::w;
using core::text::TrimAsciiWhiteSpace;

// Folds only A-Z and ignores the locale, so the bytes of multi-byte UTF-8 characters pass through
// unchanged.
char AsciiLower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    if (AsciiLower(text[i]) != AsciiLower(prefix[i])) return false;
  }
  return true;
}

// The general switches of a TOC instruction that parses cleanly; none
// otherwise.
std::optional<std::vector<std::string>> TocSwitches(std::string_view instruction) {
  WordParsedFieldInstruction parsed = WordFieldInventory::ParseInstruction(instruction);
  // A single diagnostic rejects the whole instruction, so callers fall back to their default
  // instead of acting on half-read switches.
  if (parsed.FieldType != WordFieldType::TOC || !parsed.Diagnostics.empty()) return std::nullopt;
  return std::move(parsed.Switches);
}

// The arguments of every switch \<letter>, in order.
std::vector<std::string> SwitchArguments(const std::vector<std::string>& switches, char letter) {
  std::vector<std::string> arguments;
  for (const std::string& token : switches) {
    const std::string_view trimmed = TrimAsciiWhiteSpace(token);
    // The letter must be passed in lower case, since only the token is folded. The token \O "1-3"
    // matches 'o' and yields "1-3" with its quotes. A bare switch yields an empty string, which
    // lets callers tell it from an absent one.
    if (trimmed.size() < 2 || trimmed[0] != '\\' || AsciiLower(trimmed[1]) != letter) continue;
    arguments.emplace_back(TrimAsciiWhiteSpace(trimmed.substr(2)));
  }
  return arguments;
}

std::optional<std::string> NormalizeBookmarkName(std::string_view text) {
  std::string name = TrimFieldArgument(text);
  // The outer quotes are gone by now, so whitespace, a backslash or a quote found here lies inside
  // the name and makes it unusable.
  if (name.empty() || name.find_first_of(" \t\r\n\v\f\\\"") != std::string::npos) return std::nullopt;
  return name;
}

std::string Lowered(std::string_view text) {
  std::string lowered(text);
  std::transform(lowered.begin(), lowered.end(), lowered.begin(), AsciiLower);
  return lowered;
}

void AddCustomStyleLevelPairs(std::string_view text, std::unordered_map<std::string, int>& levels,
                              std::unordered_map<std::string, int>& byLowerName) {
  std::vector<std::string_view> parts;
  // Empty parts are kept because pairing goes by position: ",1,Title,2" skips the nameless first
  // pair and still gives Title level 2.
  for (std::size_t from = 0;;) {
    const std::size_t comma = text.find(',', from);
    parts.push_back(
        text.substr(from, comma == std::string_view::npos ? std::string_view::npos : comma - from));
    if (comma == std::string_view::npos) break;
    from = comma + 1;
  }
  // A trailing name without a level is dropped. Levels are clamped, so "Title,12" gives 9 and
  // "Title,0" gives 1, and a name listed twice keeps its last level.
  for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
    const std::string name = TrimFieldArgument(parts[i]);
    const std::optional<int> level = ParseDigits(TrimAsciiWhiteSpace(parts[i + 1]));
    if (name.empty() || !level) continue;
    const int clamped = std::clamp(*level, 1, 9);
    levels[name] = clamped;
    // Kept apart from levels, which holds names as written, so that display names can be looked up
    // without regard to ASCII case.
    byLowerName[Lowered(name)] = clamped;
  }
}

// Styles named in \t by their display name are also found by their id.
void AddCustomStyleAliases(WordDocument& document, std::unordered_map<std::string, int>& levels,
                           const std::unordered_map<std::string, int>& byLowerName) {
  ox::Part* styles = document.MainDocumentPartRoot().FirstPartOfType(ox::RelationshipTypes::kStyles);
  if (styles == nullptr) return;
  for (const pugi::xml_node style : ox::ElementChildren(styles->Root(), w::style)) {
    if (ox::Attribute(style, w::type) != "paragraph") continue;
    const std::string_view id = ox::Attribute(style, w::styleId).value_or("");
    const std::string_view name = ox::Attribute(ox::FirstChild(style, w::name), w::val).value_or("");
    if (id.empty() || name.empty()) continue;
    const auto found = byLowerName.find(Lowered(name));
    // A level given to the id directly wins, since try_emplace does not overwrite. With "Sub
    // title,2", a style named "Sub title" whose id is Subtitle adds Subtitle at level 2.
    if (found != byLowerName.end()) levels.try_emplace(std::string(id), found->second);
  }
}

}  // namespace

std::optional<int> ParseDigits(std::string_view text) {
  // The digit check comes first because from_chars would accept a minus sign. After it, the
  // conversion can fail only on overflow, as with 2147483648.
  if (text.empty() || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return std::nullopt;
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::string TrimFieldArgument(std::string_view text) {
  std::string_view trimmed = TrimAsciiWhiteSpace(text);
  // The size check keeps a lone quote from counting as both ends. Spaces inside the quotes
  // survive, because trimming happens before the quotes are removed.
  if (trimmed.size() > 1 && trimmed.front() == '"' && trimmed.back() == '"')
    trimmed = trimmed.substr(1, trimmed.size() - 2);
  return std::string(trimmed);
}

std::optional<std::string> EntryTypeFilter(std::string_view instruction) {
  const auto switches = TocSwitches(instruction);
  if (!switches) return std::nullopt;
  const std::vector<std::string> arguments = SwitchArguments(*switches, 'f');
  // A bare \f gives an empty string, not none. When the switch is repeated, the first one counts.
  if (arguments.empty()) return std::nullopt;
  return TrimFieldArgument(arguments.front());
}

std::optional<std::string> BookmarkScope(std::string_view instruction) {
  const auto switches = TocSwitches(instruction);
  if (!switches) return std::nullopt;
  std::optional<std::string> scope;
  for (const std::string& argument : SwitchArguments(*switches, 'b')) {
    // A later usable name replaces an earlier one, while an unusable one leaves the earlier name
    // in place.
    if (auto name = NormalizeBookmarkName(argument)) scope = std::move(name);
  }
  return scope;
}

std::unordered_map<std::string, int> CustomStyleLevels(WordDocument& document, std::string_view instruction) {
  std::unordered_map<std::string, int> levels;
  const auto switches = TocSwitches(instruction);
  if (!switches) return levels;
  std::unordered_map<std::string, int> byLowerName;
  for (const std::string& argument : SwitchArguments(*switches, 't'))
    AddCustomStyleLevelPairs(TrimFieldArgument(argument), levels, byLowerName);
  // Without a single valid pair there is nothing to alias, so the styles part is not read.
  if (!levels.empty()) AddCustomStyleAliases(document, levels, byLowerName);
  return levels;
}

std::set<int> PageNumberSuppressedLevels(std::string_view instruction) {
  std::set<int> levels;
  const auto switches = TocSwitches(instruction);
  if (!switches) return levels;
  // Repeated switches add up: the result is the union of their ranges.
  for (const std::string& argument : SwitchArguments(*switches, 'n')) {
    const std::string text = TrimFieldArgument(argument);
    if (text.empty()) {
      for (int level = 1; level <= 9; ++level) levels.insert(level);
      continue;
    }
    const std::size_t dash = text.find('-');
    // Exactly one dash is required, so "3" and "1-2-3" add no level.
    if (dash == std::string::npos || text.find('-', dash + 1) != std::string::npos) continue;
    const auto a = ParseDigits(TrimAsciiWhiteSpace(std::string_view(text).substr(0, dash)));
    const auto b = ParseDigits(TrimAsciiWhiteSpace(std::string_view(text).substr(dash + 1)));
    if (!a || !b) continue;
    // The ends may come in either order and are cut to 1-9: "5-2" gives 2 to 5, "3-12" gives 3 to
    // 9, and "10-12" runs from 10 to 9 and so adds nothing.
    for (int level = std::max(1, std::min(*a, *b)); level <= std::min(9, std::max(*a, *b)); ++level)
      levels.insert(level);
  }
  return levels;
}

std::string DecodeTocSeparator(std::string_view text) {
  std::string decoded;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // A backslash at the very end has nothing to escape and is kept as it is.
    if (text[i] != '\\' || i + 1 == text.size()) {
      decoded.push_back(text[i]);
      continue;
    }
    const char next = text[++i];
    // An unknown escape stands for the character itself, so a doubled backslash becomes one.
    // Advancing i above keeps that second backslash from starting another escape.
    decoded.push_back(next == 'n' ? '\n' : next == 'r' ? '\r' : next == 't' ? '\t' : next);
  }
  return decoded;
}

std::string PageNumberSeparator(std::string_view instruction) {
  std::string separator = "\t";
  const auto switches = TocSwitches(instruction);
  if (!switches) return separator;
  for (const std::string& argument : SwitchArguments(*switches, 'p')) {
    // A bare \p leaves the separator alone, but \p "" still has its quotes at this test and
    // therefore sets an empty one. The last switch with an argument wins.
    if (!argument.empty()) separator = DecodeTocSeparator(TrimFieldArgument(argument));
  }
  return separator;
}

SourceOptions GetSourceOptions(std::string_view instruction,
                               const std::unordered_map<std::string, int>& customStyles) {
  const auto switches = TocSwitches(instruction);
  if (!switches) return SourceOptions{};
  const auto has = [&](char letter) { return !SwitchArguments(*switches, letter).empty(); };
  const bool o = has('o');
  const bool u = has('u');
  // A \t that named no usable style does not count as a source, so on its own it falls through to
  // the defaults below.
  const bool t = has('t') && !customStyles.empty();
  const bool f = has('f');
  // Headings and outline levels step in only when no source is named. \c blocks that default
  // without turning a source on, so an instruction with \c alone gets all four options false.
  const bool none = !o && !u && !t && !f && !has('c');
  return SourceOptions{o || none, u || none, t, f};
}

bool HasTocSwitch(std::string_view instruction, std::string_view name) {
  const WordParsedFieldInstruction parsed = WordFieldInventory::ParseInstruction(instruction);
  // Field type and diagnostics are not consulted here, and the name includes its backslash: "\o"
  // finds the token \O "1-3".
  return std::any_of(parsed.Switches.begin(), parsed.Switches.end(), [&](const std::string& token) {
    return StartsWithIgnoringCase(TrimAsciiWhiteSpace(token), name);
  });
}

std::optional<std::string> GetSingleSwitchValue(std::string_view instruction, std::string_view name,
                                                bool trimQuotes) {
  const WordParsedFieldInstruction parsed = WordFieldInventory::ParseInstruction(instruction);
  std::optional<std::string> value;
  for (const std::string& token : parsed.Switches) {
    const std::string_view trimmed = TrimAsciiWhiteSpace(token);
    if (!StartsWithIgnoringCase(trimmed, name)) continue;
    // A second match makes the answer ambiguous, so none is returned even if both values agree. A
    // single switch without argument gives an empty string.
    if (value) return std::nullopt;
    const std::string_view argument = TrimAsciiWhiteSpace(trimmed.substr(name.size()));
    value = trimQuotes ? TrimFieldArgument(argument) : std::string(argument);
  }
  return value;
}

}  // namespace marlune::word::WordTableOfContentSwitches
