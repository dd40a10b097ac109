#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <pugixml.hpp>
#include <string>
#include <unordered_map>

#include "word/paragraphs/values/WordValueEnums.h"

namespace marlune::core::ooxml {
class Part;
}

namespace marlune::word {

class WordDocument;

// One level of a numbering definition, read once from its w:lvl (the
// override's when it replaces the abstract level). A snapshot: later changes
// of the document do not reach it.
struct ListLevelDefinition {
  std::int32_t LevelIndex = 0;
  std::int32_t StartValue = 1;
  std::optional<WordNumberFormat> NumberFormat;
  std::optional<std::u16string> LevelText;
  bool LegalNumbering = false;
  std::optional<std::int32_t> RestartLevel;
  std::optional<std::int32_t> PictureBulletId;
  std::optional<WordListLevelSuffix> Suffix;
  std::optional<WordListLevelAlignment> Justification;
  // The level's w:pPr/w:ind in the numbering part (not a copy); null when none.
  pugi::xml_node Indentation;
  // Twips.
  std::optional<std::int32_t> LeftIndent;
  std::optional<std::int32_t> HangingIndent;
  // A detached copy of the level's w:tabs (at most 1,024 stops); null when none.
  pugi::xml_node TabStops;
  std::optional<std::string> MarkerFontFamily;
  std::optional<bool> MarkerBold;
  std::optional<bool> MarkerItalic;
  // As written ("auto" included).
  std::optional<std::string> MarkerColor;
  // Points.
  std::optional<double> MarkerFontSize;
  // Percent.
  std::optional<std::int64_t> MarkerCharacterScale;
  // Twentieths of a point.
  std::optional<std::int32_t> MarkerCharacterSpacing;
};

// One w:num: its canonical abstract definition's id, list style, start
// overrides and levels.
struct ListNumberingDefinition {
  std::int32_t NumberingId = 0;
  // None when the w:num names no known abstract definition.
  std::optional<std::int32_t> AbstractNumberingId;
  int ListStyle = 12;
  std::map<std::int32_t, std::int32_t> StartOverrides;
  std::map<std::int32_t, ListLevelDefinition> Levels;

  const ListLevelDefinition* FindLevel(std::int32_t level) const;
};

using ListNumberingDefinitions = std::unordered_map<std::int32_t, ListNumberingDefinition>;

namespace WordDocumentTraversal {

// Every w:num of the main part's numbering part, by id (a later w:num of one
// id replaces the earlier); empty without either part. Levels come from the
// canonical abstract definition, each replaced by its override's w:lvl when
// there is one, while start and restart stay the abstract level's; override
// levels the abstract definition lacks stand with their own start.
ListNumberingDefinitions BuildListNumberingDefinitions(WordDocument& document);

// The numbering part's root; null without a main part or numbering part.
pugi::xml_node GetNumberingRoot(WordDocument& document);

}  // namespace WordDocumentTraversal

namespace WordListNumberingResolver {

// Abstract numbering id to its w:abstractNum: the first of each id wins,
// and one whose non-empty w:nsid an earlier one had (letter case ignored)
// maps to that earlier one, so that both share one definition.
std::unordered_map<std::int32_t, pugi::xml_node> GetCanonicalAbstractDefinitions(pugi::xml_node numbering);

}  // namespace WordListNumberingResolver

namespace WordListLevel {

// The trimmed w:lvlJc value, compared case-sensitively: "right" and "end"
// read right, "center" centre, the start and distributed forms left;
// anything else is not stated.
std::optional<WordListLevelAlignment> ReadLevelJustification(pugi::xml_node levelJustification);

}  // namespace WordListLevel
}  // namespace marlune::word
