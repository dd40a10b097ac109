/*
 * Lists the fields of a document's body, headers, footers, footnotes and endnotes, and maps status
 * and reason numbers to basis numbers and diagnostic names. InspectWithSource gathers the story
 * roots and gives each its own RootInspector, which walks the tree with a stack of complex fields
 * not yet ended. A simple field becomes an entry when it is met, a complex one when it ends or the
 * walk does. Both pass their instruction through Fill to ParseInstruction. One sequence counter
 * runs through all the roots, and the final sort by it restores the order in which fields begin.
 */
#include "word/fields/WordFieldInventory.h"

#include <algorithm>

#include "core/Errors.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "core/ooxml/Package.h"
#include "word/fields/WordFieldParser.h"
#include "word/fields/WordFieldPattern.h"
#include "word/package/WordDocument.h"

namespace marlune::word {
namespace {

namespace ox = core::ooxml;
namespace w = ox::names::w;
namespace types = ox::RelationshipTypes;

constexpr ox::QName kFldSimple{"w:fldSimple"};
constexpr ox::QName kFldChar{"w:fldChar"};
constexpr ox::QName kFldCharType{"w:fldCharType"};
constexpr ox::QName kInstr{"w:instr"};
constexpr ox::QName kInstrText{"w:instrText"};
constexpr ox::QName kDirty{"w:dirty"};
constexpr ox::QName kFldLock{"w:fldLock"};
constexpr ox::QName kContentPart{"w:contentPart"};
constexpr ox::QName kSubDoc{"w:subDoc"};

struct FieldRoot {
  pugi::xml_node Root;
  std::string PartUri;
  WordFieldStoryKind Kind;
};

struct Location {
  bool InTable = false;
  bool InContentControl = false;
  bool InTextBox = false;
  std::int32_t SimpleAncestors = 0;
};

Location LocationOf(pugi::xml_node node, pugi::xml_node root) {
  Location location;
  // Starts at the parent and stops short of the root, so neither the node nor the root counts. The
  // climb has no early exit because SimpleAncestors needs every w:fldSimple on the way.
  for (pugi::xml_node a = ox::ParentElement(node); a && a != root; a = ox::ParentElement(a)) {
    location.InTable = location.InTable || ox::Is(a, w::tbl);
    location.InContentControl = location.InContentControl || ox::Is(a, w::sdt);
    const std::string_view local = ox::LocalName(a);
    location.InTextBox = location.InTextBox || local == "txbxContent" || local == "textbox";
    if (ox::Is(a, kFldSimple)) ++location.SimpleAncestors;
  }
  return location;
}

bool ReadFlag(pugi::xml_node element, ox::QName name) {
  const auto value = ox::Attribute(element, name);
  // A missing attribute reads as false, and the match is exact: "True" is false too.
  return value && (*value == "1" || *value == "true" || *value == "on");
}

// The result is a view into text, so it must not outlive the string behind it.
std::string_view Trim(std::string_view text) {
  constexpr std::string_view kSpace = " \t\r\n\v\f";
  const std::size_t first = text.find_first_not_of(kSpace);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kSpace) - first + 1);
}

std::string TextOf(pugi::xml_node element) {
  return element ? std::string(element.text().get()) : std::string();
}

void Fill(WordFieldInfo& info, std::string instruction) {
  // Parse before the move on the next line, which empties the string being read.
  WordParsedFieldInstruction parsed = WordFieldInventory::ParseInstruction(instruction);
  info.Instruction = std::move(instruction);
  info.FieldType = parsed.FieldType;
  info.Arguments = std::move(parsed.Arguments);
  info.Switches = std::move(parsed.Switches);
  info.FormatSwitches = std::move(parsed.FormatSwitches);
  // Appended, not assigned: a complex field may already carry the message about its missing end
  // marker.
  info.Diagnostics.insert(info.Diagnostics.end(), parsed.Diagnostics.begin(), parsed.Diagnostics.end());
}

// A complex field between its begin marker and its entry. Sequence, Depth, the flags and Where are
// fixed at the begin marker; Instruction and Result grow as later runs are read.
struct ComplexFieldBuilder {
  pugi::xml_node Begin;
  std::string Instruction;
  std::string Result;
  std::vector<std::string> Diagnostics;
  std::int64_t Sequence = 0;
  std::int32_t Depth = 0;
  bool SeparateSeen = false;
  bool Dirty = false;
  bool Locked = false;
  Location Where;
};

// Serves one root: open_ starts empty, so a field left open in one story takes in nothing from the
// next. The root, the counter and the entry list are held by reference and must outlive it.
class RootInspector {
 public:
  RootInspector(const FieldRoot& root, std::int64_t& sequence, std::vector<WordFieldInventoryEntry>& entries)
      : root_(root), sequence_(sequence), entries_(entries) {}

  void Inspect() {
    ox::WalkDescendants(root_.Root, [&](pugi::xml_node node) {
      if (ox::Is(node, kFldSimple)) {
        AddSimpleField(node);
      } else if (ox::Is(node, w::r)) {
        ProcessRun(node);
      }
      return true;
    });
    // Fields still open when the story ends are listed too, innermost first, with a diagnostic.
    while (!open_.empty()) {
      ComplexFieldBuilder builder = std::move(open_.back());
      open_.pop_back();
      builder.Diagnostics.push_back("Complex field does not have an end marker.");
      Add(std::move(builder));
    }
  }

 private:
  WordFieldInventoryEntry NewEntry(bool complex, pugi::xml_node source, std::int64_t sequence,
                                   const Location& where) const {
    WordFieldInventoryEntry entry;
    entry.Info.Complex = complex;
    entry.Info.StoryKind = root_.Kind;
    entry.Info.PartUri = root_.PartUri;
    entry.Info.InTable = where.InTable;
    entry.Info.InContentControl = where.InContentControl;
    entry.Info.InTextBox = where.InTextBox;
    entry.Source = source;
    entry.Sequence = sequence;
    return entry;
  }

  void AddSimpleField(pugi::xml_node field) {
    const Location where = LocationOf(field, root_.Root);
    WordFieldInventoryEntry entry = NewEntry(false, field, sequence_++, where);
    // Counts both kinds of enclosing field: inside one open complex field and one w:fldSimple the
    // depth is 2.
    entry.Info.NestingDepth = static_cast<std::int32_t>(open_.size()) + where.SimpleAncestors;
    entry.Info.Dirty = ReadFlag(field, kDirty);
    entry.Info.Locked = ReadFlag(field, kFldLock);
    Fill(entry.Info, std::string(ox::Attribute(field, kInstr).value_or("")));
    ox::WalkDescendants(field, [&](pugi::xml_node node) {
      if (ox::Is(node, w::t)) entry.Info.ResultText += node.text().get();
      // Content without text counts as a result as well, so an empty run gives HasResult with an
      // empty ResultText.
      if (ox::Is(node, w::r) || ox::Is(node, kContentPart) || ox::Is(node, kSubDoc) ||
          ox::NamespaceOf(node) == ox::Ns::M)
        entry.HasResult = true;
      return true;
    });
    entries_.push_back(std::move(entry));
  }

  void ProcessRun(pugi::xml_node run) {
    for (pugi::xml_node child = ox::FirstElement(run); child; child = ox::NextElement(child)) {
      if (ox::Is(child, kFldChar)) {
        const std::string_view type = ox::Attribute(child, kFldCharType).value_or("");
        if (type == "begin") {
          ComplexFieldBuilder builder;
          builder.Begin = child;
          builder.Sequence = sequence_++;
          builder.Depth = static_cast<std::int32_t>(open_.size());
          builder.Dirty = ReadFlag(child, kDirty);
          builder.Locked = ReadFlag(child, kFldLock);
          builder.Where = LocationOf(run, root_.Root);
          open_.push_back(std::move(builder));
        } else if (type == "separate" && !open_.empty()) {
          open_.back().SeparateSeen = true;
        } else if (type == "end" && !open_.empty()) {
          ComplexFieldBuilder builder = std::move(open_.back());
          open_.pop_back();
          // A field inside another's instruction gives that instruction its result.
          if (!open_.empty() && !open_.back().SeparateSeen) open_.back().Instruction += builder.Result;
          Add(std::move(builder));
        }
        continue;
      }
      if (open_.empty()) continue;
      if (ox::Is(child, kInstrText)) {
        open_.back().Instruction += TextOf(child);
      } else if (ox::Is(child, w::t)) {
        const std::string text = TextOf(child);
        // Result text goes to each open field past its separator, so an outer result includes the
        // results of fields nested in it.
        for (ComplexFieldBuilder& builder : open_)
          if (builder.SeparateSeen) builder.Result += text;
      }
    }
  }

  void Add(ComplexFieldBuilder builder) {
    WordFieldInventoryEntry entry = NewEntry(true, builder.Begin, builder.Sequence, builder.Where);
    entry.Info.NestingDepth = builder.Depth;
    entry.Info.Dirty = builder.Dirty;
    entry.Info.Locked = builder.Locked;
    // Must come before Fill, which appends the parser's messages; assigned afterwards, it would
    // wipe them out.
    entry.Info.Diagnostics = std::move(builder.Diagnostics);
    Fill(entry.Info, std::move(builder.Instruction));
    entry.Info.ResultText = std::move(builder.Result);
    // The separator alone decides, even when no text follows it.
    entry.HasResult = builder.SeparateSeen;
    entries_.push_back(std::move(entry));
  }

  const FieldRoot& root_;
  std::int64_t& sequence_;
  std::vector<WordFieldInventoryEntry>& entries_;
  std::vector<ComplexFieldBuilder> open_;
};

// The order of the roots decides the order of the inventory, since sequence numbers are handed out
// root by root.
std::vector<FieldRoot> EnumerateFieldRoots(WordDocument& document) {
  ox::Part& main = document.MainDocumentPartRoot();
  std::vector<FieldRoot> roots;
  if (const pugi::xml_node body = ox::FirstChild(main.Root(), w::body))
    roots.push_back({body, main.Name(), WordFieldStoryKind::Body});
  const auto addParts = [&](std::string_view type, WordFieldStoryKind kind, bool sorted) {
    std::vector<ox::Part*> parts = main.PartsOfType(type);
    if (sorted) {
      // Sorting by name makes the order independent of how the parts are related to the main part.
      // It also brings repeats of one part together, which unique needs to drop them.
      std::sort(parts.begin(), parts.end(),
                [](const ox::Part* a, const ox::Part* b) { return a->Name() < b->Name(); });
      parts.erase(std::unique(parts.begin(), parts.end()), parts.end());
    }
    for (ox::Part* part : parts) {
      if (const pugi::xml_node root = part->Root()) roots.push_back({root, part->Name(), kind});
      // Unsorted kinds contribute at most their first part.
      if (!sorted) break;
    }
  };
  addParts(types::kHeader, WordFieldStoryKind::Header, true);
  addParts(types::kFooter, WordFieldStoryKind::Footer, true);
  addParts(types::kFootnotes, WordFieldStoryKind::Footnotes, false);
  addParts(types::kEndnotes, WordFieldStoryKind::Endnotes, false);
  return roots;
}

// Compiled on the first call and then shared; C++ makes the initialisation of a local static
// thread-safe. The named group is also group 1, the number callers use.
const WordFieldPattern& LeadingWordPattern() {
  static const WordFieldPattern pattern(R"(^\s*(?<field>[A-Za-z]+))");
  return pattern;
}

// Group 1 is the text before the first switch that fits, group 2 the picture, quoted or a single
// word, and group 3 whatever follows. PCRE2_DOTALL lets groups 1 and 3 span line breaks.
const WordFieldPattern& TrailingPicturePattern() {
  static const WordFieldPattern pattern(R"(^(.*?)\s+\\#\s*("[^"]*"|[^\s\\]+)(.*)$)", PCRE2_DOTALL);
  return pattern;
}

bool SupportsNumericPicture(WordFieldType type) {
  switch (type) {
    case WordFieldType::FileSize:
    case WordFieldType::MergeField:
    case WordFieldType::NumChars:
    case WordFieldType::NumPages:
    case WordFieldType::NumWords:
    case WordFieldType::Page:
    case WordFieldType::PageRef:
    case WordFieldType::Quote:
    case WordFieldType::Section:
    case WordFieldType::SectionPages:
      return true;
    default:
      return false;
  }
}

bool IsIndexOrToc(const std::optional<WordFieldType>& type) {
  return type == WordFieldType::Index || type == WordFieldType::TOC;
}

}  // namespace

std::vector<WordFieldInventoryEntry> WordFieldInventory::InspectWithSource(WordDocument& document) {
  std::vector<WordFieldInventoryEntry> entries;
  std::int64_t sequence = 0;
  for (const FieldRoot& root : EnumerateFieldRoots(document))
    RootInspector(root, sequence, entries).Inspect();
  // Complex fields are added when they end, so an inner field with sequence 1 is stored before its
  // outer field with sequence 0. Sorting puts the outer one first again.
  std::stable_sort(entries.begin(), entries.end(),
                   [](const WordFieldInventoryEntry& a, const WordFieldInventoryEntry& b) {
                     return a.Sequence < b.Sequence;
                   });
  for (std::size_t i = 0; i < entries.size(); ++i) entries[i].Info.Index = static_cast<std::int32_t>(i);
  return entries;
}

WordParsedFieldInstruction WordFieldInventory::ParseInstruction(std::string_view instruction) {
  WordParsedFieldInstruction result;
  const std::string_view trimmed = Trim(instruction);
  if (trimmed.empty()) {
    result.Diagnostics.push_back("Field instruction is empty.");
    return result;
  }
  // Formulas bypass the field parser: "= SUM(ABOVE)" gives the one argument "SUM(ABOVE)", and a
  // bare "=" gives one empty argument.
  if (trimmed.front() == '=') {
    result.FieldType = WordFieldType::Formula;
    result.Arguments.emplace_back(Trim(trimmed.substr(1)));
    return result;
  }
  // The whole instruction goes to the parser unless a numeric picture is cut out below. For types
  // not in SupportsNumericPicture the switch stays in.
  std::string rest(instruction);
  WordFieldPattern::Match word;
  if (LeadingWordPattern().FindFirst(instruction, word)) {
    result.FieldType = ParseWordFieldType(word.Text(instruction, 1));
    if (result.FieldType && SupportsNumericPicture(*result.FieldType) &&
        instruction.find("\\#") != std::string_view::npos) {
      WordFieldPattern::Match picture;
      // Fails for "PAGE \#" with no picture, and for "PAGE\# 0" with no space before the switch.
      // The type found from the leading word is kept, while arguments and switches stay empty.
      if (!TrailingPicturePattern().FindFirst(instruction, picture)) {
        result.Diagnostics.push_back(std::string(WordFieldTypeName(*result.FieldType)) +
                                     " field numeric picture switch must appear at the end of the field "
                                     "instruction.");
        return result;
      }
      // For PAGE \# "0.0" \* MERGEFORMAT the rest is PAGE \* MERGEFORMAT, and the picture keeps
      // its quotes. Trim returns a view into a temporary here, so it is copied within the same
      // statement.
      rest = std::string(
          Trim(std::string(picture.Text(instruction, 1)) + std::string(picture.Text(instruction, 3))));
      result.NumericPicture = std::string(Trim(picture.Text(instruction, 2)));
    }
  }
  const WordFieldParser parser(rest);
  // The parser's answer replaces the type taken from the leading word.
  result.FieldType = parser.FieldType();
  result.Arguments = parser.Arguments();
  result.Switches = parser.Switches();
  result.FormatSwitches = parser.FormatSwitches();
  result.Diagnostics = parser.Messages();
  return result;
}

// The first match wins, so the order of the tests is part of the result. Reasons 1 and 2 decide
// whatever the status; reasons 7 to 10 count only at status 0. A TOC field with status 0 and
// reason 10 gives 1, but with reason 0 it gives 3.
std::int32_t WordFieldEvaluationContracts::GetBasis(std::int32_t status, bool locked, std::int32_t reason,
                                                    std::optional<WordFieldType> type) {
  if (reason == 1) return 0;
  if (reason == 2) return 3;
  if (status == 0) {
    if (reason == 7) return 4;
    if (reason == 8) return 5;
    if (reason == 9) return 6;
    if (reason == 10) return 1;
  }
  // A locked index or TOC at status 1 falls through to the next line and gives 0.
  if (!locked && status == 1 && IsIndexOrToc(type)) return 3;
  if (status != 0) return 0;
  if (!type) return 1;
  if (IsIndexOrToc(type)) return 3;
  switch (*type) {
    case WordFieldType::NumPages:
    case WordFieldType::Page:
    case WordFieldType::PageRef:
    case WordFieldType::SectionPages:
      return 2;
    default:
      return 1;
  }
}

// Also ordered by precedence: status 3 beats everything, reason 1 beats a lock, and a lock beats
// the remaining tests. An unlocked TOC at status 1 is reported as delegated even with reason 3,
// because that test precedes the switch.
std::string_view WordFieldEvaluationContracts::GetDiagnosticCode(std::int32_t status, bool locked,
                                                                 std::int32_t reason,
                                                                 std::optional<WordFieldType> type) {
  if (status == 3) return "FieldInstructionInvalid";
  if (reason == 1) return "FieldContainingResultReplaced";
  if (locked) return "FieldLocked";
  if (status == 1 && IsIndexOrToc(type)) return "FieldRefreshDelegated";
  switch (reason) {
    case 2:
      return "FieldExternalLayoutRequired";
    case 3:
      return "FieldLocaleProfileUnsupported";
    case 4:
      return "FieldComplexTableProfileUnsupported";
    case 5:
      return "FieldNestedInstructionUnsupported";
    case 6:
      return "FieldListNumberingProfileUnsupported";
    default:
      break;
  }
  if (status == 2) return "FieldEvaluationUnsupported";
  if (status == 1) return "FieldSourceUnavailable";
  // Reached only with a status other than 1, 2 or 3, so these codes describe updated fields.
  switch (reason) {
    case 8:
      return "FieldUpdatedFromRuntimeClock";
    case 7:
      return "FieldUpdatedFromCallerDateTime";
    case 9:
      return "FieldUpdatedFromLayout";
    case 10:
      return "FieldTableOfContentsRegenerated";
    default:
      break;
  }
  // With status 0, reason 0 and no lock, a Page field has basis 2 and gets the explicit-breaks
  // code; a MergeField has basis 1 and gets the invariant one.
  if (GetBasis(status, locked, reason, type) == 2) return "FieldUpdatedFromExplicitBreaks";
  return "FieldUpdatedInvariant";
}

}  // namespace marlune::word
