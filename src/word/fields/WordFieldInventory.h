#pragma once

#include <cstdint>
#include <optional>
#include <pugixml.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "word/fields/WordFieldType.h"

namespace marlune::word {

class WordDocument;

enum class WordFieldStoryKind : std::int32_t {
  Body = 0,
  Header = 1,
  Footer = 2,
  Footnotes = 3,
  Endnotes = 4
};

// One field of the document: where it lies, what it says and holds, and
// what is wrong with it.
struct WordFieldInfo {
  std::int32_t Index = 0;
  bool Complex = false;
  WordFieldStoryKind StoryKind = WordFieldStoryKind::Body;
  std::string PartUri;
  std::string Instruction;
  std::string ResultText;
  std::optional<WordFieldType> FieldType;
  std::vector<std::string> Arguments;
  std::vector<std::string> Switches;
  std::vector<WordFieldFormat> FormatSwitches;
  std::vector<std::string> Diagnostics;
  // Complex fields open at its start (and w:fldSimple ancestors of a simple one).
  std::int32_t NestingDepth = 0;
  bool Dirty = false;
  bool Locked = false;
  bool InTable = false;
  bool InContentControl = false;
  bool InTextBox = false;
};

struct WordFieldInventoryEntry {
  WordFieldInfo Info;
  // The w:fldSimple, or the begin w:fldChar.
  pugi::xml_node Source;
  std::int64_t Sequence = 0;
  // A complex field's separate marker was seen; a simple field holds a run,
  // a content part, a sub-document or math.
  bool HasResult = false;
};

// An instruction read for the inventory: a numeric picture switch of a
// type that takes one is taken out before the parse.
struct WordParsedFieldInstruction {
  std::optional<WordFieldType> FieldType;
  std::vector<std::string> Arguments;
  std::vector<std::string> Switches;
  std::vector<WordFieldFormat> FormatSwitches;
  std::optional<std::string> NumericPicture;
  std::vector<std::string> Diagnostics;
};

namespace WordFieldInventory {

// Every simple and complex field of the body, the headers and footers (by
// part name) and the notes, in the order their starts stand, numbered from
// 0. One pass over each story.
std::vector<WordFieldInventoryEntry> InspectWithSource(WordDocument& document);

WordParsedFieldInstruction ParseInstruction(std::string_view instruction);

}  // namespace WordFieldInventory

// How the field updater's outcome is classified (the conversion does not
// update fields). Status 0 to 3 (0: updated), reason 0 to 10.
namespace WordFieldEvaluationContracts {
std::int32_t GetBasis(std::int32_t status, bool locked, std::int32_t reason,
                      std::optional<WordFieldType> type);
std::string_view GetDiagnosticCode(std::int32_t status, bool locked, std::int32_t reason,
                                   std::optional<WordFieldType> type);
}  // namespace WordFieldEvaluationContracts

}  // namespace marlune::word
