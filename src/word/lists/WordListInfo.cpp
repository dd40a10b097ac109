/*
 * Turns one level of a numbering into a ListInfo value and gives that value equality, a hash and a
 * text form. CreateListInfo copies the level's settings and works out the start value and the two
 * marker flags, falling back to the defaults where the numbering or level is missing. The
 * remaining functions use such settings to choose the text after a marker and the font it is drawn
 * in.
 */
#include "word/lists/WordListInfo.h"

#include <array>
#include <functional>
#include <optional>
#include <type_traits>

#include "core/fonts/OfficeTextListMarkerNormalizer.h"
#include "core/ooxml/XmlTree.h"
#include "core/text/RecordText.h"
#include "core/text/Utf.h"
#include "word/paragraphs/values/WordOpenXmlValueTypeExtensions.h"

namespace marlune::word {
namespace {

// Doubles take their own path because equality treats two NaNs as the same, while std::hash
// promises nothing for values that do not compare equal. Types without a direct conversion to 32
// bits, such as strings and 64-bit integers, have their std::hash folded.
template <typename T>
std::int32_t HashOf(const T& value) noexcept {
  if constexpr (std::is_same_v<T, double>) {
    return core::HashDouble(value);
  } else if constexpr (std::is_enum_v<T> || std::is_same_v<T, bool> || std::is_same_v<T, std::int32_t>) {
    return static_cast<std::int32_t>(value);
  } else {
    return core::FoldHash(std::hash<T>{}(value));
  }
}

// An empty optional hashes like a stored 0. This is only a collision, as operator== still tells
// the two apart.
template <typename T>
std::int32_t HashOf(const std::optional<T>& value) noexcept {
  return value ? HashOf(*value) : 0;
}

// The WordprocessingML tokens are the member names in lower camel case.
std::string NumberFormatName(WordNumberFormat format) {
  std::string name(WordOpenXmlValueTypeExtensions::ToOpenXml(format));
  if (!name.empty() && name[0] >= 'a' && name[0] <= 'z') name[0] = static_cast<char>(name[0] - 'a' + 'A');
  return name;
}

// The names are indexed by enumerator value, so their order must follow the enumeration; a value
// past the last name makes at() throw.
std::string_view AlignmentName(WordListLevelAlignment alignment) {
  static constexpr std::array<std::string_view, 3> kNames = {"Left", "Center", "Right"};
  return kNames.at(static_cast<std::size_t>(alignment));
}

std::string_view SuffixName(WordListLevelSuffix suffix) {
  static constexpr std::array<std::string_view, 3> kNames = {"Tab", "Space", "Nothing"};
  return kNames.at(static_cast<std::size_t>(suffix));
}

// Applies name to a stored value and passes an empty optional on as empty, so ToString can treat
// optional members alike.
template <typename T, typename Name>
auto NameOf(const std::optional<T>& value, Name name) -> std::optional<decltype(name(*value))> {
  if (!value) return std::nullopt;
  return name(*value);
}

}  // namespace

bool operator==(const ListInfo& a, const ListInfo& b) noexcept {
  // Comparing the optionals directly would make an info with a NaN font size unequal to itself.
  // The presence test comes first, so both values exist when they are dereferenced.
  const bool sameFontSize = a.MarkerFontSize.has_value() == b.MarkerFontSize.has_value() &&
                            (!a.MarkerFontSize || core::SameDouble(*a.MarkerFontSize, *b.MarkerFontSize));
  return a.Level == b.Level && a.StartValue == b.StartValue && a.NumberFormat == b.NumberFormat &&
         a.LevelText == b.LevelText && a.LegalNumbering == b.LegalNumbering && a.HasMarker == b.HasMarker &&
         a.Numbered == b.Numbered && a.LeftIndent == b.LeftIndent && a.HangingIndent == b.HangingIndent &&
         a.MarkerFontFamily == b.MarkerFontFamily && a.MarkerBold == b.MarkerBold &&
         a.MarkerItalic == b.MarkerItalic && a.MarkerColor == b.MarkerColor && sameFontSize &&
         a.MarkerCharacterScale == b.MarkerCharacterScale &&
         a.MarkerCharacterSpacing == b.MarkerCharacterSpacing && a.Justification == b.Justification &&
         a.Suffix == b.Suffix && a.PictureBulletId == b.PictureBulletId && a.TabStops == b.TabStops;
}

// Equal infos must hash equally, so a member may be hashed here only if operator== compares it,
// and by a hash that agrees with that comparison.
std::int32_t ListInfo::GetHashCode() const noexcept {
  std::int32_t hash = HashOf(Level);
  for (const std::int32_t next :
       {HashOf(StartValue), HashOf(NumberFormat), HashOf(LevelText), HashOf(LegalNumbering),
        HashOf(HasMarker), HashOf(Numbered), HashOf(LeftIndent), HashOf(HangingIndent),
        HashOf(MarkerFontFamily), HashOf(MarkerBold), HashOf(MarkerItalic), HashOf(MarkerColor),
        HashOf(MarkerFontSize), HashOf(MarkerCharacterScale), HashOf(MarkerCharacterSpacing),
        HashOf(Justification), HashOf(Suffix), HashOf(PictureBulletId),
        core::FoldHash(TabStops.hash_value())})
    hash = core::CombineHash(hash, next);
  return hash;
}

std::string ListInfo::ToString() const {
  const auto utf8 = [](const std::u16string& text) { return core::text::Utf16ToUtf8(text); };
  std::optional<std::string> tabStops;
  // Prints the element's XML, whereas operator== compares node handles. Two infos with separate
  // but identical w:tabs therefore print alike and are still unequal.
  if (TabStops) tabStops = core::ooxml::OuterXml(TabStops);
  return core::text::RecordText("ListInfo")
      .Add("Level", Level)
      .Add("StartValue", StartValue)
      .Add("NumberFormat", NameOf(NumberFormat, NumberFormatName))
      .Add("LevelText", NameOf(LevelText, utf8))
      .Add("LegalNumbering", LegalNumbering)
      .Add("HasMarker", HasMarker)
      .Add("Numbered", Numbered)
      .Add("LeftIndent", LeftIndent)
      .Add("HangingIndent", HangingIndent)
      .Add("MarkerFontFamily", MarkerFontFamily)
      .Add("MarkerBold", MarkerBold)
      .Add("MarkerItalic", MarkerItalic)
      .Add("MarkerColor", MarkerColor)
      .Add("MarkerFontSize", MarkerFontSize)
      .Add("MarkerCharacterScale", MarkerCharacterScale)
      .Add("MarkerCharacterSpacing", MarkerCharacterSpacing)
      .Add("Justification", NameOf(Justification, AlignmentName))
      .Add("Suffix", NameOf(Suffix, SuffixName))
      .Add("PictureBulletId", PictureBulletId)
      .Add("TabStops", tabStops)
      .Finish();
}

namespace WordDocumentTraversal {
namespace {

constexpr int kBulletListStyle = 0;
constexpr int kBulletTemplateListStyle = 5;

// The most specific source decides: a picture bullet is not numbered whatever its format, then a
// stated number format counts, and only without one does the definition's list style. An unknown
// numbering counts as numbered.
bool IsNumbered(const ListNumberingDefinition* definition, const ListLevelDefinition* level) {
  if (level != nullptr && level->PictureBulletId) return false;
  if (level != nullptr && level->NumberFormat) {
    return *level->NumberFormat != WordNumberFormat::Bullet && *level->NumberFormat != WordNumberFormat::None;
  }
  if (definition == nullptr) return true;
  return definition->ListStyle != kBulletListStyle && definition->ListStyle != kBulletTemplateListStyle;
}

}  // namespace

ListInfo CreateListInfo(const ListNumberingDefinitions& definitions, std::int32_t numberId,
                        std::int32_t level) {
  ListInfo info;
  info.Level = level;
  const auto found = definitions.find(numberId);
  const ListNumberingDefinition* definition = found == definitions.end() ? nullptr : &found->second;
  const ListLevelDefinition* levelDefinition = definition != nullptr ? definition->FindLevel(level) : nullptr;
  if (definition != nullptr) {
    // An override is honoured even when the numbering has no definition for the level, so this
    // must come before the early return below.
    if (const auto start = definition->StartOverrides.find(level);
        start != definition->StartOverrides.end()) {
      info.StartValue = start->second;
    } else if (levelDefinition != nullptr) {
      info.StartValue = levelDefinition->StartValue;
    }
  }
  // Also set before the early return, because the list style can mark a missing level as a bullet.
  info.Numbered = IsNumbered(definition, levelDefinition);
  if (levelDefinition == nullptr) return info;
  const ListLevelDefinition& l = *levelDefinition;
  info.NumberFormat = l.NumberFormat;
  info.LevelText = l.LevelText;
  info.LegalNumbering = l.LegalNumbering;
  // NumberFormat is optional, and an empty one differs from None, so a level that states no format
  // has a marker. A picture bullet has one even with the format None.
  info.HasMarker = l.PictureBulletId || l.NumberFormat != WordNumberFormat::None;
  info.LeftIndent = l.LeftIndent;
  info.HangingIndent = l.HangingIndent;
  info.MarkerFontFamily = l.MarkerFontFamily;
  info.MarkerBold = l.MarkerBold;
  info.MarkerItalic = l.MarkerItalic;
  info.MarkerColor = l.MarkerColor;
  info.MarkerFontSize = l.MarkerFontSize;
  info.MarkerCharacterScale = l.MarkerCharacterScale;
  info.MarkerCharacterSpacing = l.MarkerCharacterSpacing;
  info.Justification = l.Justification;
  info.Suffix = l.Suffix;
  info.PictureBulletId = l.PictureBulletId;
  // Copies a node handle, not the element, so the document owning the w:tabs must outlive the
  // info.
  info.TabStops = l.TabStops;
  return info;
}

// An empty optional equals neither enumerator and so falls through to the tab.
std::u16string ResolveTextListMarkerSuffix(std::optional<WordListLevelSuffix> suffix) {
  if (suffix == WordListLevelSuffix::Space) return u" ";
  if (suffix == WordListLevelSuffix::Nothing) return {};
  return u"\t";
}

bool ShouldUseTextFontForMarker(std::u16string_view marker, const ListInfo* info) {
  if (info == nullptr) return false;
  if (info->PictureBulletId) return true;
  // A missing level text is normalized as an empty one. The views point into info, which must stay
  // unchanged until the comparison is done.
  const std::u16string_view levelText =
      info->LevelText ? std::u16string_view(*info->LevelText) : std::u16string_view();
  const std::optional<std::string_view> family =
      info->MarkerFontFamily ? std::optional<std::string_view>(*info->MarkerFontFamily) : std::nullopt;
  const core::fonts::OfficeNormalizedListMarker normalized =
      core::fonts::OfficeTextListMarkerNormalizer::Normalize(levelText, family);
  // Both conditions are needed: a level text that equals the marker but was not rewritten gives
  // false.
  return normalized.Changed && normalized.Text == marker;
}

}  // namespace WordDocumentTraversal
}  // namespace marlune::word
