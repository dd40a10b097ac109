/*
 * Turns the body of a document into the list of entries for a table of contents. The field
 * instruction is read into source options, custom style levels, a type filter and a bookmark
 * scope; one pass then numbers the paragraphs and gathers bookmarks, and a later pass produces the
 * entries with a running page estimate. Giving an entry a bookmark edits the tree, so nested
 * paragraphs are put in a list before they are processed. CollectIncludedEntries finally drops
 * heading entries outside the control's configured levels.
 */
#include "word/toc/WordTableOfContentEntries.h"

#include <algorithm>
#include <unordered_set>

#include "core/Errors.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "core/ooxml/Package.h"
#include "core/text/IsBlankUtf8.h"
#include "word/fields/WordFieldInventory.h"
#include "word/fields/WordFieldPattern.h"
#include "word/package/WordDocument.h"
#include "word/paragraphs/WordParagraph.h"
#include "word/toc/WordTableOfContentReaders.h"
#include "word/toc/WordTableOfContentSwitches.h"

namespace marlune::word::WordTableOfContentEntries {
namespace {

namespace ox = core::ooxml;
namespace w = ox::names::w;
namespace sw = WordTableOfContentSwitches;

constexpr ox::QName kInstr{"w:instr"};
constexpr ox::QName kTxbxContent{"w:txbxContent"};
constexpr ox::QName kParaId{"w14:paraId"};

const WordFieldPattern& HeadingStyleIdPattern() {
  static const WordFieldPattern pattern("^Heading([1-9])$");
  return pattern;
}
const WordFieldPattern& HeadingStyleNamePattern() {
  static const WordFieldPattern pattern("^heading ([1-9])(_[0-9]+)?$", PCRE2_CASELESS);
  return pattern;
}

// Has three outcomes: nothing when the owner has no outline level, -1 when the value is not a
// number, else the raw zero-based value. StyleLevel relies on the difference: a style with an
// unusable value ends its search, while a style without one passes it on to the parent style.
std::optional<int> OutlineLevel(pugi::xml_node owner) {
  const auto value = ox::Attribute(ox::FirstChild(ox::FirstChild(owner, w::pPr), w::outlineLvl), w::val);
  if (!value) return std::nullopt;
  const std::optional<int> level = sw::ParseDigits(*value);
  return level.value_or(-1);
}

bool StartsNewPage(pugi::xml_node paragraph) {
  const pugi::xml_node section = ox::FirstChild(ox::FirstChild(paragraph, w::pPr), w::sectPr);
  if (!section) return false;
  const auto type = ox::Attribute(ox::FirstChild(section, w::type), w::val);
  // A section break without a type counts as a next-page break, which is the default in
  // WordprocessingML. Other types, such as continuous, leave the page estimate alone.
  return !type || *type == "nextPage" || *type == "oddPage" || *type == "evenPage";
}

bool IsInsideTextBox(pugi::xml_node node) {
  return static_cast<bool>(ox::NearestAncestor(node, kTxbxContent));
}

// The w:t texts of the paragraph; a paragraph outside text boxes leaves
// out the text of the text boxes it holds.
std::string ParagraphText(pugi::xml_node paragraph) {
  // A paragraph that is itself in a text box must not apply the exclusion, or the meaning of
  // "outside" would be lost for boxes nested in it.
  const bool outside = !IsInsideTextBox(paragraph);
  std::string text;
  ox::WalkDescendants(paragraph, [&](pugi::xml_node node) {
    if (outside && ox::Is(node, kTxbxContent)) return false;
    if (ox::Is(node, w::t)) text += node.text().get();
    return true;
  });
  return text;
}

// Instructions of the paragraph's complex fields, each field's own
// w:instrText only, in the order the fields begin.
std::vector<std::string> ComplexInstructions(pugi::xml_node paragraph) {
  // Slot is an index, not a pointer, because the instructions vector can reallocate as nested
  // fields are added. With an outer field holding an inner one, the outer text goes to slot 0 and
  // the inner to slot 1, and text after the inner end goes to slot 0 again.
  struct Open {
    std::size_t Slot;
    bool Separated = false;
  };
  std::vector<std::string> instructions;
  std::vector<Open> open;
  ox::WalkDescendants(paragraph, [&](pugi::xml_node node) {
    if (ox::Is(node, w::fldChar)) {
      const std::string_view type = ox::Attribute(node, w::fldCharType).value_or("");
      if (type == "begin") {
        open.push_back({instructions.size()});
        instructions.emplace_back();
      } else if (type == "separate" && !open.empty()) {
        open.back().Separated = true;
      } else if (type == "end" && !open.empty()) {
        open.pop_back();
      }
    } else if (ox::Is(node, w::instrText) && !open.empty() && !open.back().Separated) {
      instructions[open.back().Slot] += node.text().get();
    }
    return true;
  });
  return instructions;
}

bool IsTocEntryInstruction(std::string_view instruction) {
  return !core::text::IsBlankUtf8(instruction) &&
         WordFieldInventory::ParseInstruction(instruction).FieldType == WordFieldType::TC;
}

// Folds ASCII letters only, by adding 32 ('A' is 65, 'a' is 97); other bytes have to be equal, so
// accented letters compare with case.
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
           return lower(x) == lower(y);
         });
}

// HeadingDerived travels with the entry because the level range in CollectIncludedEntries applies
// only where it is true.
struct HeadingEntry {
  WordTableOfContentEntry Entry;
  bool HeadingDerived = true;
};

// One collection over the body: styles, used names, bookmark ids and the
// estimated page, each computed once.
class Collector {
 public:
  Collector(WordDocument& document, pugi::xml_node body, pugi::xml_node sdt, std::string_view instruction)
      : body_(body), sdt_(sdt) {
    typeFilter_ = sw::EntryTypeFilter(instruction);
    scope_ = sw::BookmarkScope(instruction);
    customStyles_ = sw::CustomStyleLevels(document, instruction);
    // Needs customStyles_ from the line before, so these two steps cannot change places.
    options_ = sw::GetSourceOptions(instruction, customStyles_);
    if (ox::Part* styles = document.MainDocumentPartRoot().FirstPartOfType(ox::RelationshipTypes::kStyles)) {
      for (const pugi::xml_node style : ox::ElementChildren(styles->Root(), w::style))
        styles_.try_emplace(std::string(ox::Attribute(style, w::styleId).value_or("")), style);
    }
    std::int32_t order = 0;
    std::int64_t largestId = 0;
    ox::WalkDescendants(body, [&](pugi::xml_node node) {
      // Numbers paragraphs in document order, keyed by node address. Bookmarks added later do not
      // disturb this, since only paragraphs are numbered and none are added or removed here.
      if (ox::Is(node, w::p)) order_.emplace(node.internal_object(), order++);
      if (ox::Is(node, w::bookmarkStart) || ox::Is(node, w::bookmarkEnd)) {
        // Start and end markers both count, so an end without a start still reserves its id. With
        // ids 3 and 7 in the body the first new bookmark gets 8; with none it gets 1.
        if (const auto id = sw::ParseDigits(ox::Attribute(node, w::id).value_or("")))
          largestId = std::max<std::int64_t>(largestId, *id);
      }
      if (ox::Is(node, w::bookmarkStart)) {
        const std::string_view name = ox::Attribute(node, w::name).value_or("");
        if (!name.empty()) usedNames_.emplace(name);
        // The first bookmark with the scope name wins; later ones of the same name are ignored.
        if (scope_ && !scopeStart_ && name == *scope_) scopeStart_ = node;
      }
      return true;
    });
    nextBookmarkId_ = largestId + 1;
    if (scopeStart_) {
      const std::string_view id = ox::Attribute(scopeStart_, w::id).value_or("");
      if (!id.empty()) {
        // A bookmark's end carries no name, only the id of its start, so it takes a second walk
        // once the start is known. If no end is found, InScope rejects every paragraph.
        ox::WalkDescendantsUntil(body, [&](pugi::xml_node node) {
          if (ox::Is(node, w::bookmarkEnd) && ox::Attribute(node, w::id) == id) scopeEnd_ = node;
          return scopeEnd_ ? ox::WalkStep::Stop : ox::WalkStep::Descend;
        });
      }
    }
  }

  std::vector<HeadingEntry> Collect() {
    for (const pugi::xml_node child : ox::ChildElementList(body_)) {
      if (child == sdt_) continue;
      if (ox::Is(child, w::p)) {
        ProcessWithTextBoxes(child);
      } else if (ox::Is(child, w::tbl) || ox::Is(child, w::sdt)) {
        // Listed first and processed after the walk, because processing inserts and removes
        // bookmark elements. Text box paragraphs are left out here, since ProcessWithTextBoxes
        // reaches them through the paragraph that holds the box.
        std::vector<pugi::xml_node> paragraphs;
        ox::WalkDescendants(child, [&](pugi::xml_node node) {
          if (ox::Is(node, kTxbxContent)) return false;
          if (ox::Is(node, w::p)) paragraphs.push_back(node);
          return true;
        });
        for (const pugi::xml_node p : paragraphs) ProcessWithTextBoxes(p);
      }
    }
    // Moves the entries out, and the page and index counters are not reset, so a Collector serves
    // one call.
    return std::move(entries_);
  }

  // The sources are tried in a fixed order: the paragraph's own outline level, a custom style, the
  // heading style id, then the style definition. The first that answers decides both the level and
  // whether the entry counts as heading-derived.
  std::optional<HeadingLevel> LevelOf(pugi::xml_node paragraph) const {
    if (options_.OutlineLevels) {
      // Stored outline levels start at 0, so 2 becomes level 3 and 8 becomes level 9. A stored 9
      // or an unreadable value falls through to the style checks.
      if (const auto level = OutlineLevel(paragraph); level && *level >= 0 && *level <= 8)
        return HeadingLevel{*level + 1, true};
    }
    const std::string styleId(
        ox::Attribute(ox::FirstChild(ox::FirstChild(paragraph, w::pPr), w::pStyle), w::val).value_or(""));
    if (options_.CustomStyles && !styleId.empty()) {
      if (const auto found = customStyles_.find(styleId); found != customStyles_.end())
        return HeadingLevel{found->second, false};
    }
    if (core::text::IsBlankUtf8(styleId)) return std::nullopt;
    WordFieldPattern::Match match;
    // "Heading3" gives the character '3' and so level 3, while "Heading10" does not match because
    // a single digit must end the id.
    if (options_.HeadingStyles && HeadingStyleIdPattern().FindFirst(styleId, match))
      return HeadingLevel{match.Text(styleId, 1)[0] - '0', true};
    return StyleLevel(styleId);
  }

 private:
  pugi::xml_node Style(const std::string& id) const {
    const auto found = styles_.find(id);
    return found != styles_.end() ? found->second : pugi::xml_node();
  }

  // Looks at the style's definition when its id alone did not settle the level: first its name,
  // then the outline levels along its chain of base styles.
  std::optional<HeadingLevel> StyleLevel(const std::string& styleId) const {
    const pugi::xml_node style = Style(styleId);
    if (!style) return std::nullopt;
    if (options_.HeadingStyles) {
      const std::string_view name = ox::Attribute(ox::FirstChild(style, w::name), w::val).value_or("");
      WordFieldPattern::Match match;
      // Catches styles whose id differs from the built-in one, for example in localised documents;
      // "Heading 2" and "heading 2_1" both give level 2.
      if (HeadingStyleNamePattern().FindFirst(name, match))
        return HeadingLevel{match.Text(name, 1)[0] - '0', true};
    }
    if (!options_.OutlineLevels) return std::nullopt;
    std::unordered_set<std::string> seen;
    // The nearest style with an outline level decides. If a style has none and its base stores 1,
    // the result is level 2; an out-of-range value ends the search with no level.
    for (pugi::xml_node current = style; current;) {
      const std::string id(ox::Attribute(current, w::styleId).value_or(""));
      // Stops when styles are based on each other in a circle, which would otherwise loop forever.
      if (!seen.insert(id).second) break;
      if (const auto level = OutlineLevel(current)) {
        if (*level >= 0 && *level <= 8) return HeadingLevel{*level + 1, true};
        return std::nullopt;
      }
      current = Style(std::string(ox::Attribute(ox::FirstChild(current, w::basedOn), w::val).value_or("")));
    }
    return std::nullopt;
  }

  // Keeps the page estimate in step with the entries. Starting on page 1, a paragraph with a page
  // break before it is listed on page 2; a page break inside it moves the counter to 3 only for
  // what follows. Changing this order would shift the page of each affected entry.
  void ProcessWithTextBoxes(pugi::xml_node paragraph) {
    if (WordParagraph::HasPageBreakBefore(paragraph)) ++page_;
    if (!IsInsideTextBox(paragraph)) {
      std::unordered_set<std::string> paraIds;
      std::vector<pugi::xml_node> inner;
      ox::WalkDescendants(paragraph, [&](pugi::xml_node node) {
        if (ox::Is(node, w::p) && IsInsideTextBox(node) && LevelOf(node)) {
          const auto id = ox::Attribute(node, kParaId);
          // Word can store one text box twice, as a choice and as a fallback for older readers, so
          // paragraphs with the same w14:paraId are taken once. Those without an id are all kept.
          if (!id || paraIds.emplace(*id).second) inner.push_back(node);
        }
        return true;
      });
      // Headings in text boxes are listed before the paragraph that holds them.
      for (const pugi::xml_node p : inner) Process(p);
    }
    Process(paragraph);
    ox::WalkDescendants(paragraph, [&](pugi::xml_node node) {
      if (ox::Is(node, w::br) && ox::Attribute(node, w::type) == "page") ++page_;
      return true;
    });
    if (StartsNewPage(paragraph)) ++page_;
  }

  // The paragraph a scope bookmark marks: its own, else the nearest one
  // beside it in the direction given.
  static pugi::xml_node BookmarkParagraph(pugi::xml_node bookmark, bool forward) {
    if (const pugi::xml_node p = ox::NearestAncestor(bookmark, w::p)) return p;
    for (pugi::xml_node sibling = forward ? ox::NextElement(bookmark) : ox::PreviousElement(bookmark);
         sibling; sibling = forward ? ox::NextElement(sibling) : ox::PreviousElement(sibling)) {
      if (ox::Is(sibling, w::p)) return sibling;
      pugi::xml_node found;
      ox::WalkDescendants(sibling, [&](pugi::xml_node node) {
        // Forward keeps the first paragraph inside the sibling, backward the last. For a start
        // bookmark just before a table that is the table's first paragraph, and for an end
        // bookmark just after it the table's last.
        if (ox::Is(node, w::p) && (!forward || !found)) found = node;
        return !found || !forward;
      });
      if (found) return found;
    }
    return {};
  }

  std::int32_t Order(pugi::xml_node paragraph) const {
    const auto found = order_.find(paragraph.internal_object());
    return found != order_.end() ? found->second : -1;
  }

  // Without a scope every paragraph passes; with a scope whose start or end was not found none
  // does. The boundary paragraphs count as inside: with a start at 4 and an end at 9, paragraphs 4
  // to 9 pass.
  bool InScope(pugi::xml_node paragraph) const {
    if (!scope_) return true;
    if (!scopeStart_ || !scopeEnd_) return false;
    const pugi::xml_node start = BookmarkParagraph(scopeStart_, true);
    const pugi::xml_node end = BookmarkParagraph(scopeEnd_, false);
    if (paragraph == start || paragraph == end) return true;
    const std::int32_t at = Order(paragraph);
    return start && end && at > Order(start) && at < Order(end);
  }

  // Drops bookmarks whose names begin with "_Toc" from a heading inside a table, so that
  // EnsureBookmark picks another name or makes a new one. It has to run before EnsureBookmark,
  // which would otherwise reuse the old name.
  void RemoveImportedTableTocBookmarks(pugi::xml_node paragraph) {
    const pugi::xml_node table = ox::NearestAncestor(paragraph, w::tbl);
    if (!table) return;
    std::vector<pugi::xml_node> starts;
    ox::WalkDescendants(paragraph, [&](pugi::xml_node node) {
      if (ox::Is(node, w::bookmarkStart)) starts.push_back(node);
      return true;
    });
    for (const pugi::xml_node start : starts) {
      // Copies, not views, since the name is still needed after its element has been removed.
      const std::string name(ox::Attribute(start, w::name).value_or(""));
      const std::string id(ox::Attribute(start, w::id).value_or(""));
      if (name.empty() || id.empty() || name.size() <= 3 || name.rfind("_Toc", 0) != 0) continue;
      pugi::xml_node end;
      // Searches the whole table, because a bookmark can end in a different paragraph or cell from
      // the one it starts in.
      ox::WalkDescendantsUntil(table, [&](pugi::xml_node node) {
        if (ox::Is(node, w::bookmarkEnd) && ox::Attribute(node, w::id) == id) end = node;
        return end ? ox::WalkStep::Stop : ox::WalkStep::Descend;
      });
      ox::RemoveElement(start);
      if (end) ox::RemoveElement(end);
      usedNames_.erase(name);
    }
  }

  // Returns the first non-blank bookmark name in the paragraph, or adds a bookmark around the
  // content. A second call for the same paragraph therefore finds the first call's bookmark, and
  // several entries can share it.
  std::string EnsureBookmark(pugi::xml_node paragraph) {
    const bool outside = !IsInsideTextBox(paragraph);
    std::string existing;
    ox::WalkDescendantsUntil(paragraph, [&](pugi::xml_node node) {
      // A bookmark in a text box marks the box's text, not the paragraph that holds the box.
      if (outside && ox::Is(node, kTxbxContent)) return ox::WalkStep::Skip;
      if (ox::Is(node, w::bookmarkStart)) {
        const std::string_view name = ox::Attribute(node, w::name).value_or("");
        if (!core::text::IsBlankUtf8(name)) existing = name;
      }
      return existing.empty() ? ox::WalkStep::Descend : ox::WalkStep::Stop;
    });
    if (!existing.empty()) return existing;
    // Combines the entry index with the number of names in use: index 2 with five known names ends
    // in "2_5".
    std::string name = "_Vantrelox_Toc_" + std::to_string(index_) + "_" + std::to_string(usedNames_.size());
    usedNames_.insert(name);
    const std::string id = std::to_string(nextBookmarkId_++);
    const pugi::xml_node properties = ox::FirstChild(paragraph, w::pPr);
    // The properties have to stay the first child of a paragraph, so the bookmark start goes right
    // after them when they exist.
    const pugi::xml_node start = properties ? ox::InsertElementAfter(properties, w::bookmarkStart)
                                            : ox::PrependElement(paragraph, w::bookmarkStart);
    ox::SetAttribute(start, w::id, id);
    ox::SetAttribute(start, w::name, name);
    ox::SetAttribute(ox::AppendElement(paragraph, w::bookmarkEnd), w::id, id);
    return name;
  }

  void TryAddTcEntry(std::string_view instruction, pugi::xml_node paragraph) {
    const WordParsedFieldInstruction parsed = WordFieldInventory::ParseInstruction(instruction);
    // An instruction that parsed with diagnostics is dropped whole, as is one without an entry
    // text.
    if (parsed.FieldType != WordFieldType::TC || !parsed.Diagnostics.empty() || parsed.Arguments.empty())
      return;
    std::string text = sw::TrimFieldArgument(parsed.Arguments.front());
    if (text.empty()) return;
    // With a type filter, a field without a readable \f value is left out, as is one of another
    // type.
    if (typeFilter_) {
      const auto type = sw::GetSingleSwitchValue(instruction, "\\f", true);
      if (!type || !EqualsIgnoringCase(*type, *typeFilter_)) return;
    }
    // Level 1 applies when the field has no \l value. A number is clamped, so 12 becomes 9 and 0
    // becomes 1, but a value that is not a number drops the entry.
    std::int32_t level = 1;
    if (const auto value = sw::GetSingleSwitchValue(instruction, "\\l", true)) {
      const std::optional<int> parsedLevel = sw::ParseDigits(*value);
      if (!parsedLevel) return;
      level = std::clamp(*parsedLevel, 1, 9);
    }
    // Comes after the last rejection, so a field that gives no entry does not cause a bookmark to
    // be added.
    std::string bookmark = EnsureBookmark(paragraph);
    entries_.push_back({{std::move(text), std::move(bookmark), level, page_}, false});
    ++index_;
  }

  // One paragraph can give a heading entry and, after it, an entry for each accepted TC field. The
  // TC part runs even when the paragraph has no heading level or no text.
  void Process(pugi::xml_node paragraph) {
    if (!InScope(paragraph)) return;
    if (const auto level = LevelOf(paragraph)) {
      std::string text = ParagraphText(paragraph);
      // Empty headings are skipped before any bookmark is changed.
      if (!core::text::IsBlankUtf8(text)) {
        RemoveImportedTableTocBookmarks(paragraph);
        std::string bookmark = EnsureBookmark(paragraph);
        entries_.push_back(
            {{std::move(text), std::move(bookmark), level->Level, page_}, level->HeadingDerived});
        ++index_;
      }
    }
    if (!options_.TcFields) return;
    std::vector<std::string> instructions;
    ox::WalkDescendants(paragraph, [&](pugi::xml_node node) {
      if (ox::Is(node, w::fldSimple)) instructions.emplace_back(ox::Attribute(node, kInstr).value_or(""));
      return true;
    });
    // Instructions of complex fields follow those of simple fields, whatever their order in the
    // paragraph.
    for (std::string& instruction : ComplexInstructions(paragraph))
      instructions.push_back(std::move(instruction));
    for (const std::string& instruction : instructions) {
      if (IsTocEntryInstruction(instruction)) TryAddTcEntry(instruction, paragraph);
    }
  }

  pugi::xml_node body_;
  pugi::xml_node sdt_;
  std::optional<std::string> typeFilter_;
  std::optional<std::string> scope_;
  std::unordered_map<std::string, int> customStyles_;
  sw::SourceOptions options_;
  std::unordered_map<std::string, pugi::xml_node> styles_;
  std::unordered_map<const void*, std::int32_t> order_;
  std::unordered_set<std::string> usedNames_;
  pugi::xml_node scopeStart_;
  pugi::xml_node scopeEnd_;
  std::int64_t nextBookmarkId_ = 1;
  std::int32_t page_ = 1;
  // Counts the entries added so far and feeds the names of new bookmarks.
  std::int32_t index_ = 0;
  std::vector<HeadingEntry> entries_;
};

}  // namespace

std::optional<HeadingLevel> GetHeadingLevel(WordDocument& document, pugi::xml_node paragraph,
                                            std::string_view instruction) {
  const pugi::xml_node body = document.TryGetBodyRoot();
  // Each call reads the styles and walks the whole body to build the Collector, so calling this in
  // a loop over paragraphs is costly. LevelOf uses only the options and styles and adds no
  // bookmarks.
  return Collector(document, body, pugi::xml_node(), instruction).LevelOf(paragraph);
}

std::vector<WordTableOfContentEntry> CollectIncludedEntries(WordDocument& document, pugi::xml_node sdt,
                                                            std::string_view instruction,
                                                            std::int32_t& excludedCount) {
  if (!ox::FirstChild(sdt, w::sdtContent))
    throw core::InvalidOperationError("Table of contents content block is missing.");
  const pugi::xml_node body = document.TryGetBodyRoot();
  if (!body) throw core::InvalidOperationError("Document body is missing.");
  const std::vector<HeadingEntry> all = Collector(document, body, sdt, instruction).Collect();
  const auto [low, high] = WordTableOfContentReaders::ConfiguredLevels(sdt);
  std::vector<WordTableOfContentEntry> included;
  for (const HeadingEntry& entry : all) {
    // With levels 1 to 3 configured, a heading at level 4 is dropped, but a custom style or TC
    // entry at level 5 stays.
    if (!entry.HeadingDerived || (entry.Entry.Level >= low && entry.Entry.Level <= high))
      included.push_back(entry.Entry);
  }
  // Counts only entries dropped by the level range. Their bookmarks were already added during
  // collection and remain in the document.
  excludedCount = static_cast<std::int32_t>(all.size() - included.size());
  return included;
}

}  // namespace marlune::word::WordTableOfContentEntries
