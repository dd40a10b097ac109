#include "word/lists/WordListInfo.h"

#include "core/fonts/OfficeTextListMarkerNormalizer.h"

namespace marlune::word::WordDocumentTraversal {
namespace {

constexpr int kBulletListStyle = 0;
constexpr int kBulletTemplateListStyle = 5;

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
    if (const auto start = definition->StartOverrides.find(level);
        start != definition->StartOverrides.end()) {
      info.StartValue = start->second;
    } else if (levelDefinition != nullptr) {
      info.StartValue = levelDefinition->StartValue;
    }
  }
  info.Numbered = IsNumbered(definition, levelDefinition);
  if (levelDefinition == nullptr) return info;
  const ListLevelDefinition& l = *levelDefinition;
  info.NumberFormat = l.NumberFormat;
  info.LevelText = l.LevelText;
  info.LegalNumbering = l.LegalNumbering;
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
  info.TabStops = l.TabStops;
  return info;
}

std::u16string ResolveTextListMarkerSuffix(std::optional<WordListLevelSuffix> suffix) {
  if (suffix == WordListLevelSuffix::Space) return u" ";
  if (suffix == WordListLevelSuffix::Nothing) return {};
  return u"\t";
}

bool ShouldUseTextFontForMarker(std::u16string_view marker, const ListInfo* info) {
  if (info == nullptr) return false;
  if (info->PictureBulletId) return true;
  const std::u16string_view levelText =
      info->LevelText ? std::u16string_view(*info->LevelText) : std::u16string_view();
  const std::optional<std::string_view> family =
      info->MarkerFontFamily ? std::optional<std::string_view>(*info->MarkerFontFamily) : std::nullopt;
  const core::fonts::OfficeNormalizedListMarker normalized =
      core::fonts::OfficeTextListMarkerNormalizer::Normalize(levelText, family);
  return normalized.Changed && normalized.Text == marker;
}

}  // namespace marlune::word::WordDocumentTraversal
