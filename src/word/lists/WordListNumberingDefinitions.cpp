/*
 * Turns the numbering part into lookup data keyed by w:num id. BuildListNumberingDefinitions first
 * maps abstract ids to their canonical w:abstractNum, then walks the w:num elements, collects
 * their overrides in two separate passes and reads one w:lvl per level through
 * CreateLevelDefinition. The small parsers before it share one convention: a value that is missing
 * or cannot be read comes back as nullopt, which keeps "not stated" apart from a stated value. Tab
 * stops are copied into the document's scratch tree through one TabStopCopies object that lives
 * for a single build.
 */
#include "word/lists/WordListNumberingDefinitions.h"

#include <charconv>
#include <cmath>
#include <string_view>
#include <unordered_set>

#include "core/ooxml/Elements.h"
#include "core/ooxml/Measures.h"
#include "core/ooxml/Names.h"
#include "core/ooxml/Package.h"
#include "core/ooxml/ValueReaders.h"
#include "core/text/AsciiCase.h"
#include "core/text/IsBlankUtf8.h"
#include "core/text/ParseInteger.h"
#include "core/text/Utf.h"
#include "core/text/WhiteSpace.h"
#include "word/lists/WordListStyles.h"
#include "word/lists/WordNumberingNames.h"
#include "word/lists/WordParagraphReference.h"
#include "word/package/WordDocument.h"
#include "word/paragraphs/values/WordOpenXmlValueTypeExtensions.h"

namespace marlune::word {
namespace {

namespace ooxml = core::ooxml;
namespace w = ooxml::names::w;
namespace n = numbering_names;

// The 1,025th stop of a level ends the copying, which bounds what a single level can add to the
// scratch tree.
constexpr std::size_t kMaxCopiedTabStops = 1024;

std::optional<std::string_view> Value(pugi::xml_node element) {
  return ooxml::Attribute(element, w::val);
}

// A signed decimal with white space around it, in 32 bits; anything else is not stated.
std::optional<std::int32_t> ParseOptionalInt32(std::optional<std::string_view> text) {
  if (!text) return std::nullopt;
  const auto value = core::text::ParseInt64(*text);
  // The range is tested before the cast, so 2147483648 reads as not stated instead of wrapping to
  // a negative number.
  if (!value || *value < INT32_MIN || *value > INT32_MAX) return std::nullopt;
  return static_cast<std::int32_t>(*value);
}

// Twips in 32 bits, as a decimal or a universal measure (negative only where
// the attribute is signed); anything else is not stated.
std::optional<std::int32_t> ParseOptionalTwips(std::optional<std::string_view> text, bool isSigned) {
  if (!text) return std::nullopt;
  const auto value = ooxml::ParseMeasure(*text, ooxml::MeasureUnit::Twips, isSigned);
  if (!value || *value < INT32_MIN || *value > INT32_MAX) return std::nullopt;
  return static_cast<std::int32_t>(*value);
}

// Missing: not stated; without w:val: on; else the value's word.
std::optional<bool> ReadListMarkerOnOff(pugi::xml_node element) {
  // A missing element has to be sorted out before its value is read; otherwise a run without a
  // bold element would fall into the "no w:val" case and read as bold.
  if (!element) return std::nullopt;
  const auto text = Value(element);
  if (!text) return true;
  if (*text == "1" || *text == "true" || *text == "on") return true;
  if (*text == "0" || *text == "false" || *text == "off") return false;
  // An unknown word, "True" with a capital included, is not stated rather than off.
  return std::nullopt;
}

// Blank counts as absent, so a first value of spaces gives way to the second. The result is a
// copy, since the views point into text this function does not own.
std::optional<std::string> FirstNonWhiteSpace(std::optional<std::string_view> first,
                                              std::optional<std::string_view> second) {
  for (const auto& candidate : {first, second}) {
    if (candidate && !core::text::IsBlankUtf8(*candidate)) return std::string(*candidate);
  }
  return std::nullopt;
}

// w:hAnsi serves only when w:ascii is missing or blank.
std::optional<std::string> ResolveListMarkerFontFamily(pugi::xml_node runProperties) {
  const pugi::xml_node fonts = ooxml::FirstChild(runProperties, w::rFonts);
  return FirstNonWhiteSpace(ooxml::Attribute(fonts, w::ascii), ooxml::Attribute(fonts, w::hAnsi));
}

// Half of a finite w:sz above 0, in points; a universal measure is rounded
// to whole half-points.
std::optional<double> ResolveListMarkerFontSize(pugi::xml_node runProperties) {
  const auto text = Value(ooxml::FirstChild(runProperties, w::sz));
  if (!text) return std::nullopt;
  const std::string_view trimmed = core::text::TrimAsciiWhiteSpace(*text);
  double value = 0;
  // from_chars ignores the locale but skips no leading white space, hence the trim. It must use up
  // the whole text: "24" does and gives 24 half-points, so 12 points, while "12pt" stops at the p
  // and goes on to the measure reader.
  const auto [end, error] = std::from_chars(trimmed.data(), trimmed.data() + trimmed.size(), value);
  if (error != std::errc() || end != trimmed.data() + trimmed.size()) {
    const auto halfPoints = ooxml::ParseMeasure(trimmed, ooxml::MeasureUnit::HalfPoints, false);
    if (!halfPoints) return std::nullopt;
    value = static_cast<double>(*halfPoints);
  }
  // from_chars also accepts "inf" and "nan", which the finite test turns away together with zero
  // and negative sizes.
  if (!std::isfinite(value) || value <= 0) return std::nullopt;
  return value / 2;
}

// Copies are made once per w:lvl of one build and shared by the definitions
// that read that level.
class TabStopCopies {
 public:
  explicit TabStopCopies(WordDocument& document) : document_(document) {}

  pugi::xml_node CloneListLevelTabStops(pugi::xml_node level) {
    const pugi::xml_node tabs = ooxml::FirstChild(ooxml::FirstChild(level, w::pPr), w::tabs);
    if (!tabs) return {};
    // The null entry reserves the level before its copy exists, and a second request for the same
    // w:lvl returns the first copy, as happens when several w:num share one abstract definition.
    // The iterator stays valid because nothing else is inserted before the copy is stored.
    const auto [found, inserted] = copies_.try_emplace(level, pugi::xml_node());
    if (!inserted) return found->second;
    // The copy belongs to the scratch tree, so it stays usable while that tree lives, even after
    // the original w:tabs is edited or removed.
    pugi::xml_node copy = ooxml::AppendElement(document_.Scratch(), w::tabs);
    std::size_t count = 0;
    for (pugi::xml_node tab : ooxml::ElementChildren(tabs, w::tab)) {
      if (count++ == kMaxCopiedTabStops) break;
      copy.append_copy(tab);
    }
    found->second = copy;
    return copy;
  }

 private:
  WordDocument& document_;
  std::unordered_map<pugi::xml_node, pugi::xml_node, XmlNodeIdentityHash> copies_;
};

// The node may be an override's w:lvl, while index, start and restart are chosen by the caller:
// the node's own w:ilvl, w:start and w:lvlRestart are not looked at here. The other fields come
// from this node alone, so an override is not merged with the abstract level it replaces.
ListLevelDefinition CreateLevelDefinition(pugi::xml_node level, std::int32_t index, std::int32_t start,
                                          std::optional<std::int32_t> restart, TabStopCopies& tabs) {
  ListLevelDefinition definition;
  definition.LevelIndex = index;
  definition.StartValue = start;
  definition.RestartLevel = restart;
  if (const auto format = Value(ooxml::FirstChild(level, n::numFmt)))
    definition.NumberFormat = WordOpenXmlValueTypeExtensions::TryToOfficeEnum<WordNumberFormat>(*format);
  if (const auto text = Value(ooxml::FirstChild(level, n::lvlText)))
    definition.LevelText = core::text::Utf8ToUtf16(*text);
  // Legal numbering has no unstated form: a missing element and an unknown word both end up as
  // false.
  definition.LegalNumbering = ReadListMarkerOnOff(ooxml::FirstChild(level, n::isLgl)).value_or(false);
  definition.PictureBulletId = ParseOptionalInt32(Value(ooxml::FirstChild(level, n::lvlPicBulletId)));
  if (const auto suffix = Value(ooxml::FirstChild(level, n::suff)))
    definition.Suffix = WordOpenXmlValueTypeExtensions::TryToOfficeEnum<WordListLevelSuffix>(*suffix);
  definition.Justification = WordListLevel::ReadLevelJustification(ooxml::FirstChild(level, n::lvlJc));
  const pugi::xml_node indentation = ooxml::FirstChild(ooxml::FirstChild(level, w::pPr), w::ind);
  // This handle still points into the numbering part, whereas the two indents below are numbers
  // read now. A later edit of the w:ind shows through the handle but not in the numbers.
  definition.Indentation = indentation;
  definition.LeftIndent = ParseOptionalTwips(ooxml::Attribute(indentation, n::left), true);
  definition.HangingIndent = ParseOptionalTwips(ooxml::Attribute(indentation, n::hanging), false);
  definition.TabStops = tabs.CloneListLevelTabStops(level);
  const pugi::xml_node run = ooxml::FirstChild(level, w::rPr);
  definition.MarkerFontFamily = ResolveListMarkerFontFamily(run);
  definition.MarkerBold = ReadListMarkerOnOff(ooxml::FirstChild(run, n::bold));
  definition.MarkerItalic = ReadListMarkerOnOff(ooxml::FirstChild(run, n::italic));
  if (const auto color = Value(ooxml::FirstChild(run, w::color)))
    definition.MarkerColor = std::string(*color);
  definition.MarkerFontSize = ResolveListMarkerFontSize(run);
  // The view is held by value, so cutting off the percent sign leaves the attribute as it is;
  // "150%" and "150" both give 150.
  if (auto scale = Value(ooxml::FirstChild(run, n::characterScale))) {
    // A bare number or, in newer files, a percent.
    if (scale->ends_with('%')) scale->remove_suffix(1);
    definition.MarkerCharacterScale = core::text::ParseInt64(*scale);
  }
  definition.MarkerCharacterSpacing = ParseOptionalTwips(Value(ooxml::FirstChild(run, w::spacing)), true);
  return definition;
}

std::optional<std::int32_t> ReadId(pugi::xml_node element, ooxml::QName name) {
  return ooxml::ReadLenientInt32(element, name);
}

// The first child of each w:ilvl among the w:lvlOverride children of a w:num
// that holds what select picks.
template <typename Select>
auto FirstOverrides(pugi::xml_node number, Select&& select) {
  // The value type follows select, an optional id or a node, and both test false when nothing was
  // picked. The map sorts by level, so loops over it run from the lowest level up.
  std::map<std::int32_t, decltype(select(pugi::xml_node()))> overrides;
  for (pugi::xml_node override : ooxml::ElementChildren(number, n::lvlOverride)) {
    const auto index = ReadId(override, n::ilvl);
    if (!index) continue;
    const auto picked = select(override);
    // An override where select finds nothing does not claim its level. With two overrides for
    // level 0, the first holding just a start and the second just a w:lvl, the start comes from
    // the first and the level from the second.
    if (picked) overrides.try_emplace(*index, picked);
  }
  return overrides;
}

}  // namespace

// Null for a level the definition lacks. The pointer leads into Levels, so it lasts as long as
// that entry does.
const ListLevelDefinition* ListNumberingDefinition::FindLevel(std::int32_t level) const {
  const auto found = Levels.find(level);
  return found == Levels.end() ? nullptr : &found->second;
}

namespace WordListLevel {

std::optional<WordListLevelAlignment> ReadLevelJustification(pugi::xml_node levelJustification) {
  const auto text = Value(levelJustification);
  if (!text) return std::nullopt;
  const std::string_view value = core::text::TrimAsciiWhiteSpace(*text);
  for (std::string_view left : {"left", "start", "both", "distribute", "numTab", "lowKashida",
                                "mediumKashida", "highKashida", "thaiDistribute"}) {
    if (value == left) return WordListLevelAlignment::Left;
  }
  if (value == "right" || value == "end") return WordListLevelAlignment::Right;
  if (value == "center") return WordListLevelAlignment::Center;
  return std::nullopt;
}

}  // namespace WordListLevel

namespace WordListNumberingResolver {

std::unordered_map<std::int32_t, pugi::xml_node> GetCanonicalAbstractDefinitions(pugi::xml_node numbering) {
  std::unordered_map<std::int32_t, pugi::xml_node> canonical;
  std::vector<std::pair<std::string, pugi::xml_node>> seenNsids;
  for (pugi::xml_node abstract : ooxml::ElementChildren(numbering, n::abstractNum)) {
    const auto id = ReadId(abstract, n::abstractNumId);
    // A repeated id is skipped before its w:nsid is looked at, so a dropped definition cannot
    // become the target of others.
    if (!id || canonical.contains(*id)) continue;
    const auto nsid = Value(ooxml::FirstChild(abstract, n::nsid));
    pugi::xml_node target = abstract;
    // An empty w:nsid groups nothing; otherwise unrelated definitions that leave it empty would
    // collapse into the first of them.
    if (nsid && !nsid->empty()) {
      bool shared = false;
      for (const auto& [earlier, element] : seenNsids) {
        if (core::text::EqualsIgnoringAsciiCase(earlier, *nsid)) {
          target = element;
          shared = true;
          break;
        }
      }
      // Just the first holder of a w:nsid is recorded, so targets do not chain. With id 1 holding
      // "1A2B" and id 5 holding "1a2b", 5 maps to the element of 1.
      if (!shared) seenNsids.emplace_back(std::string(*nsid), abstract);
    }
    canonical.emplace(*id, target);
  }
  return canonical;
}

}  // namespace WordListNumberingResolver

namespace WordDocumentTraversal {

pugi::xml_node GetNumberingRoot(WordDocument& document) {
  ooxml::Part* main = document.Package().MainDocumentPart();
  if (main == nullptr) return {};
  ooxml::Part* part = main->FirstPartOfType(ooxml::RelationshipTypes::kNumbering);
  if (part == nullptr) return {};
  const pugi::xml_node root = part->Root();
  // A part whose root is some other element counts as no numbering.
  return ooxml::Is(root, n::numbering) ? root : pugi::xml_node();
}

ListNumberingDefinitions BuildListNumberingDefinitions(WordDocument& document) {
  ListNumberingDefinitions definitions;
  const pugi::xml_node numbering = GetNumberingRoot(document);
  if (!numbering) return definitions;
  const auto canonical = WordListNumberingResolver::GetCanonicalAbstractDefinitions(numbering);
  TabStopCopies tabs(document);
  for (pugi::xml_node number : ooxml::ElementChildren(numbering, n::num)) {
    const auto id = ReadId(number, n::numId);
    if (!id) continue;
    ListNumberingDefinition definition;
    definition.NumberingId = *id;
    pugi::xml_node abstract;
    if (const auto abstractId = ReadId(ooxml::FirstChild(number, n::abstractNumId), w::val)) {
      // When the id is missing or unknown, the node stays null: AbstractNumberingId stays unset,
      // ListStyle keeps its default of 12, and the levels come from the overrides.
      if (const auto found = canonical.find(*abstractId); found != canonical.end()) abstract = found->second;
    }
    for (const auto& [level, start] : FirstOverrides(number, [](pugi::xml_node override) {
           return ReadId(ooxml::FirstChild(override, n::startOverride), w::val);
         })) {
      definition.StartOverrides.emplace(level, *start);
    }
    const auto overrideLevels =
        FirstOverrides(number, [](pugi::xml_node override) { return ooxml::FirstChild(override, n::lvl); });
    for (pugi::xml_node level : ooxml::ElementChildren(abstract, n::lvl)) {
      const auto index = ReadId(level, n::ilvl);
      // The first w:lvl of an index wins, as with abstract ids, whereas among w:num of one id the
      // last does.
      if (!index || definition.Levels.contains(*index)) continue;
      const auto override = overrideLevels.find(*index);
      const pugi::xml_node source = override != overrideLevels.end() ? override->second : level;
      // The start is read from the abstract level, not from the source. If the abstract level
      // starts at 3 and the override's w:lvl says 7, StartValue is 3 while the formatting is the
      // override's. A w:startOverride does not change StartValue either; it is kept apart in
      // StartOverrides.
      const std::int32_t start = ReadId(ooxml::FirstChild(level, n::start), w::val).value_or(1);
      const auto restart = ReadId(ooxml::FirstChild(level, n::lvlRestart), w::val);
      definition.Levels.emplace(*index, CreateLevelDefinition(source, *index, start, restart, tabs));
    }
    for (const auto& [index, level] : overrideLevels) {
      // The loop above has used the overrides of known levels. What is left has no abstract level
      // behind it, so its start is its own and no restart level is passed on.
      if (definition.Levels.contains(index)) continue;
      const std::int32_t start = ReadId(ooxml::FirstChild(level, n::start), w::val).value_or(1);
      definition.Levels.emplace(index, CreateLevelDefinition(level, index, start, std::nullopt, tabs));
    }
    if (abstract) {
      // The id is read from the canonical element, so a w:num that names abstract 5 reports 1 when
      // 5 shares the w:nsid of 1.
      definition.AbstractNumberingId = ReadId(abstract, n::abstractNumId);
      definition.ListStyle = WordListStyles::MatchStyle(abstract);
    }
    definitions.insert_or_assign(*id, std::move(definition));
  }
  return definitions;
}

}  // namespace WordDocumentTraversal
}  // namespace marlune::word
