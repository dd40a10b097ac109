/*
 * Edits the XML of a table of contents so that Word rebuilds it on opening, and supplies the
 * paragraph styles the rebuilt entries use. QueueUpdateOnOpen marks the fields through
 * MarkFieldsAsDirty and then turns on the document setting. ConfigureLevels rewrites the level
 * switch and marks fields itself, but leaves that setting alone, so a caller who wants the update
 * on opening must queue it as well. EnsureDefined works separately on the styles part and asks
 * ResolveRightTabTwips where the page numbers align.
 */
#include "word/toc/WordTableOfContentUpdates.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <unordered_set>

#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "core/ooxml/Package.h"
#include "core/text/IsBlankUtf8.h"
#include "core/text/WhiteSpace.h"
#include "word/fields/WordFieldInventory.h"
#include "word/fields/WordFieldPattern.h"
#include "word/package/WordDocument.h"
#include "word/package/WordSettings.h"

namespace marlune::word {
namespace {

namespace ox = core::ooxml;
namespace w = ox::names::w;

constexpr ox::QName kDirty{"w:dirty"};
constexpr ox::QName kInstr{"w:instr"};
constexpr ox::QName kPgSz{"w:pgSz"};
constexpr ox::QName kPgMar{"w:pgMar"};
constexpr ox::QName kW{"w:w"};
constexpr ox::QName kLeft{"w:left"};
constexpr ox::QName kRight{"w:right"};
constexpr ox::QName kNext{"w:next"};
constexpr ox::QName kUiPriority{"w:uiPriority"};
constexpr ox::QName kUnhideWhenUsed{"w:unhideWhenUsed"};
constexpr ox::QName kQFormat{"w:qFormat"};
constexpr ox::QName kAutoRedefine{"w:autoRedefine"};
constexpr ox::QName kSpacing{"w:spacing"};
constexpr ox::QName kAfter{"w:after"};
constexpr ox::QName kInd{"w:ind"};
constexpr ox::QName kPos{"w:pos"};
constexpr ox::QName kLeader{"w:leader"};
// Equals what ResolveRightTabTwips computes for a page 12240 twips wide with margins of 1440:
// 12240 - 1440 - 1440 - 10.
constexpr std::int32_t kDefaultRightTab = 9350;

const WordFieldPattern& LevelSwitchPattern() {
  // Matches only a quoted range after whitespace, with the quotes as characters or as literal
  // &quot; text. The static keeps one pattern for all calls.
  static const WordFieldPattern pattern(R"re(\\o\s+(?:"\d+-\d+"|&quot;\d+-\d+&quot;))re");
  return pattern;
}

bool IsDirty(pugi::xml_node field) {
  // A missing attribute counts as not dirty, as does a value other than these three spellings.
  const auto value = ox::Attribute(field, kDirty);
  return value && (*value == "true" || *value == "1" || *value == "on");
}

bool IsTocInstruction(std::string_view text) {
  return !core::text::IsBlankUtf8(text) &&
         WordFieldInventory::ParseInstruction(text).FieldType == WordFieldType::TOC;
}

// The instruction with its level switches replaced, or the switch added.
std::string WithLevelSwitch(std::string_view instruction, const std::string& levelSwitch) {
  const std::vector<WordFieldPattern::Match> matches = LevelSwitchPattern().FindAll(instruction);
  // Trailing whitespace goes first so that exactly one space precedes the new switch: with \o
  // "1-2" to add, "TOC \h  " becomes TOC \h \o "1-2".
  if (matches.empty()) {
    std::string_view kept = instruction;
    while (!kept.empty() && core::text::TrimAsciiWhiteSpace(kept.substr(kept.size() - 1)).empty())
      kept.remove_suffix(1);
    return std::string(kept) + " " + levelSwitch;
  }
  std::string result;
  std::size_t from = 0;
  // Text between matches is copied unchanged and each match is replaced, so TOC \o "1-3" \h
  // becomes TOC \o "1-2" \h. The offsets refer to the original instruction, which is why the
  // result is built separately.
  for (const WordFieldPattern::Match& match : matches) {
    result.append(instruction.substr(from, match.Groups.front().first - from));
    result += levelSwitch;
    from = match.Groups.front().second;
  }
  result.append(instruction.substr(from));
  return result;
}

std::optional<std::int64_t> Twips(pugi::xml_node element, ox::QName name) {
  const auto value = ox::Attribute(element, name);
  if (!value) return std::nullopt;
  std::int64_t number = 0;
  const auto [end, error] = std::from_chars(value->data(), value->data() + value->size(), number);
  // The whole value must be a number: "12pt" or a number beyond 64 bits gives none, while a
  // negative one is accepted.
  if (error != std::errc() || end != value->data() + value->size()) return std::nullopt;
  return number;
}

pugi::xml_node AppendValue(pugi::xml_node parent, ox::QName name, std::string_view value) {
  const pugi::xml_node element = ox::AppendElement(parent, name);
  ox::SetAttribute(element, w::val, value);
  return element;
}

pugi::xml_node AppendStyle(pugi::xml_node styles, std::string_view id) {
  const pugi::xml_node style = ox::AppendElement(styles, w::style);
  ox::SetAttribute(style, w::type, "paragraph");
  ox::SetAttribute(style, w::styleId, id);
  return style;
}

void CreateHeading(pugi::xml_node styles) {
  // The children are appended in the order the WordprocessingML schema prescribes for a style, so
  // a new one has to go in at its schema position.
  const pugi::xml_node style = AppendStyle(styles, "TOCHeading");
  AppendValue(style, w::name, "TOC Heading");
  AppendValue(style, w::basedOn, "Heading1");
  AppendValue(style, kNext, "Normal");
  AppendValue(style, kUiPriority, "39");
  ox::AppendElement(style, kUnhideWhenUsed);
  ox::AppendElement(style, kQFormat);
  // Level 9 means body text in WordprocessingML. It overrides the outline level inherited from
  // Heading1, which would otherwise make the title a candidate for its own table.
  AppendValue(ox::AppendElement(style, w::pPr), w::outlineLvl, "9");
}

void CreateEntry(pugi::xml_node styles, std::int32_t level, std::int32_t rightTab) {
  const std::string digit = std::to_string(level);
  const pugi::xml_node style = AppendStyle(styles, "TOC" + digit);
  AppendValue(style, w::name, "toc " + digit);
  AppendValue(style, w::basedOn, "Normal");
  AppendValue(style, kNext, "Normal");
  ox::AppendElement(style, kAutoRedefine);
  AppendValue(style, kUiPriority, "39");
  ox::AppendElement(style, kUnhideWhenUsed);
  // Tabs, spacing and indent also follow schema order.
  const pugi::xml_node properties = ox::AppendElement(style, w::pPr);
  const pugi::xml_node tab = AppendValue(ox::AppendElement(properties, w::tabs), w::tab, "right");
  ox::SetAttribute(tab, kLeader, "dot");
  ox::SetAttribute(tab, kPos, std::to_string(rightTab));
  ox::SetAttribute(ox::AppendElement(properties, kSpacing), kAfter, "100");
  // Level 1 stays flush left and each further level moves in by 220 twips, so level 3 gets 440.
  if (level >= 2)
    ox::SetAttribute(ox::AppendElement(properties, kInd), kLeft, std::to_string((level - 1) * 220));
}

}  // namespace

bool WordTableOfContentUpdates::MarkFieldsAsDirty(pugi::xml_node sdt) {
  if (!ox::FirstChild(sdt, w::sdtContent)) return false;
  bool anyField = false;
  bool marked = false;
  // Both field forms are covered: a simple field is one element, while a complex field is
  // delimited by several field characters, all of which are marked.
  for (const ox::QName kind : {w::fldSimple, w::fldChar}) {
    ox::WalkDescendants(sdt, [&](pugi::xml_node node) {
      if (!ox::Is(node, kind)) return true;
      anyField = true;
      if (!IsDirty(node)) {
        ox::SetAttribute(node, kDirty, "true");
        marked = true;
      }
      return true;
    });
  }
  // A control with content but no field also reports true, so QueueUpdateOnOpen goes ahead for it.
  return !anyField || marked;
}

void WordTableOfContentUpdates::QueueUpdateOnOpen(WordDocument& document, pugi::xml_node sdt, bool force) {
  // The marking call stands first in the condition so that it runs even when force is set.
  if (!MarkFieldsAsDirty(sdt) && !force) return;
  bool switchedOn = false;
  if (!document.Settings().UpdateFieldsOnOpen()) {
    document.Settings().SetUpdateFieldsOnOpen(true);
    switchedOn = true;
  }
  // The flag is true only if this call changed the setting, not if it was already on.
  document.MarkFieldsQueuedForUpdate(switchedOn);
}

std::pair<std::int32_t, std::int32_t> WordTableOfContentUpdates::NormalizeLevels(std::int32_t a,
                                                                                 std::int32_t b) {
  const auto clamp = [](std::int32_t level) { return std::clamp(level, 1, 9); };
  // std::minmax returns references to the two temporaries, so they must be copied into the
  // returned pair within this statement; holding its result in an auto variable first would leave
  // them dangling. Levels 12 and 0 give 1 and 9.
  return std::minmax(clamp(a), clamp(b));
}

void WordTableOfContentUpdates::ConfigureLevels(pugi::xml_node sdt, std::int32_t minLevel,
                                                std::int32_t maxLevel) {
  const auto [low, high] = NormalizeLevels(minLevel, maxLevel);
  const std::string levelSwitch = "\\o \"" + std::to_string(low) + "-" + std::to_string(high) + "\"";
  // Nodes are collected first and edited afterwards, so the tree does not change during the walk.
  std::vector<pugi::xml_node> simple;
  std::vector<pugi::xml_node> texts;
  ox::WalkDescendants(sdt, [&](pugi::xml_node node) {
    if (ox::Is(node, w::fldSimple)) simple.push_back(node);
    if (ox::Is(node, w::instrText)) texts.push_back(node);
    return true;
  });
  for (const pugi::xml_node field : simple) {
    const std::string instruction(ox::Attribute(field, kInstr).value_or(""));
    if (!IsTocInstruction(instruction)) continue;
    ox::SetAttribute(field, kInstr, WithLevelSwitch(instruction, levelSwitch));
    ox::SetAttribute(field, kDirty, "true");
  }
  for (const pugi::xml_node text : texts) {
    // Copied because get() points into the node's own text, which set() replaces.
    const std::string instruction = text.text().get();
    if (IsTocInstruction(instruction)) text.text().set(WithLevelSwitch(instruction, levelSwitch).c_str());
  }
  // Field characters carry no instruction, so those of every complex field in the control are
  // marked, whereas simple fields are marked only if they are TOC fields.
  ox::WalkDescendants(sdt, [&](pugi::xml_node node) {
    if (ox::Is(node, w::fldChar) && !IsDirty(node)) ox::SetAttribute(node, kDirty, "true");
    return true;
  });
}

std::int32_t WordTableOfContentStyles::ResolveRightTabTwips(core::ooxml::Part& part) {
  ox::Part* main = part.OwningPackage().MainDocumentPart();
  const pugi::xml_node body = main != nullptr ? ox::FirstDescendant(main->Root(), w::body) : pugi::xml_node();
  const pugi::xml_node section = ox::FirstDescendant(body, w::sectPr);
  const auto width = Twips(ox::FirstChild(section, kPgSz), kW);
  const pugi::xml_node margins = ox::FirstChild(section, kPgMar);
  if (!width || !margins) return kDefaultRightTab;
  // A margin that is missing or unreadable counts as 1440. A width of 11906 with margins of 1800
  // gives 8296.
  const std::int64_t tab =
      *width - Twips(margins, kLeft).value_or(1440) - Twips(margins, kRight).value_or(1440) - 10;
  // The range check also makes the narrowing cast lossless.
  return tab >= 1441 && tab <= 31679 ? static_cast<std::int32_t>(tab) : kDefaultRightTab;
}

void WordTableOfContentStyles::EnsureDefined(core::ooxml::Part* stylesPart) {
  if (stylesPart == nullptr) return;
  const pugi::xml_node styles = stylesPart->Root();
  if (!styles) return;
  std::unordered_set<std::string> ids;
  // Ids are gathered before anything is appended. A style whose id is present is left as it is,
  // whatever its formatting, so a repeated call adds nothing.
  for (const pugi::xml_node style : ox::ElementChildren(styles, w::style))
    ids.emplace(ox::Attribute(style, w::styleId).value_or(""));
  const std::int32_t rightTab = ResolveRightTabTwips(*stylesPart);
  if (!ids.contains("TOCHeading")) CreateHeading(styles);
  for (std::int32_t level = 1; level <= 9; ++level) {
    if (!ids.contains("TOC" + std::to_string(level))) CreateEntry(styles, level, rightTab);
  }
}

}  // namespace marlune::word
