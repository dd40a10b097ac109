#pragma once

#include <cstdint>
#include <optional>
#include <pugixml.hpp>
#include <string>
#include <string_view>

#include "core/office/OfficeValueHash.h"
#include "word/lists/WordListNumberingDefinitions.h"
#include "word/paragraphs/values/WordValueEnums.h"

namespace marlune::word {

// One list paragraph's level as the converter needs it.
struct ListInfo {
  std::int32_t Level = 0;
  // The numbering's start override for the level, else the level's start, else 1.
  std::int32_t StartValue = 1;
  std::optional<WordNumberFormat> NumberFormat;
  std::optional<std::u16string> LevelText;
  bool LegalNumbering = false;
  // A picture bullet, or any number format but None (also none stated).
  bool HasMarker = true;
  // The marker is built from the counters (false for bullets).
  bool Numbered = true;
  // Twips.
  std::optional<std::int32_t> LeftIndent;
  std::optional<std::int32_t> HangingIndent;
  std::optional<std::string> MarkerFontFamily;
  std::optional<bool> MarkerBold;
  std::optional<bool> MarkerItalic;
  std::optional<std::string> MarkerColor;
  std::optional<double> MarkerFontSize;
  std::optional<std::int64_t> MarkerCharacterScale;
  std::optional<std::int32_t> MarkerCharacterSpacing;
  std::optional<WordListLevelAlignment> Justification;
  std::optional<WordListLevelSuffix> Suffix;
  std::optional<std::int32_t> PictureBulletId;
  // The level's detached w:tabs, or null.
  pugi::xml_node TabStops;

  // Member-wise, a NaN font size equal to a NaN and the tab stops by
  // element; the hash combines the same members.
  friend bool operator==(const ListInfo& a, const ListInfo& b) noexcept;
  std::int32_t GetHashCode() const noexcept;
  // "ListInfo { Level = 0, StartValue = 1, NumberFormat = Decimal, ... }",
  // the members in the order above, enumerations by member name.
  std::string ToString() const;
};

namespace WordDocumentTraversal {

// The list information of a level of a numbering; the defaults above where
// the numbering or the level is missing.
ListInfo CreateListInfo(const ListNumberingDefinitions& definitions, std::int32_t numberId,
                        std::int32_t level);

// The text after a marker: " " for a space suffix, nothing for Nothing, a
// tab otherwise (also when none is stated).
std::u16string ResolveTextListMarkerSuffix(std::optional<WordListLevelSuffix> suffix);

// Whether the marker is drawn in the paragraph's text font: always for a
// picture bullet; otherwise when the level text is rewritten for the
// marker's symbol font into exactly this marker. False without information.
bool ShouldUseTextFontForMarker(std::u16string_view marker, const ListInfo* info);

}  // namespace WordDocumentTraversal
}  // namespace marlune::word

template <>
struct std::hash<marlune::word::ListInfo> : marlune::core::GetHashCodeHasher {};
