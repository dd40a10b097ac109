#pragma once

#include <cstdint>
#include <optional>
#include <pugixml.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace marlune::word {

class WordDocument;

// One entry of a regenerated table: its text, the bookmark its link and
// page reference name, its level (1-9) and the page estimated from the
// explicit page and section breaks before it (from 1).
struct WordTableOfContentEntry {
  std::string Text;
  std::string Bookmark;
  std::int32_t Level = 1;
  std::int32_t Page = 1;
};

// The entries a table's instruction asks for, read from the body's
// headings and TC fields. Paragraphs without a bookmark get one (the
// document changes). Never called while converting.
namespace WordTableOfContentEntries {

struct HeadingLevel {
  std::int32_t Level = 1;
  // From an outline level or a heading style, not a \t style or a TC field.
  bool HeadingDerived = true;
};

// The level the instruction gives the paragraph: its outline level (\u),
// a \t style, a HeadingN style id or a "heading N" style name (\o), or
// the outline level of its style chain (\u); none when it is no entry.
std::optional<HeadingLevel> GetHeadingLevel(WordDocument& document, pugi::xml_node paragraph,
                                            std::string_view instruction);

// The entries of the body (this table's own control skipped) that the
// instruction lists, and how many it leaves out. InvalidOperationError
// "Table of contents content block is missing." or "Document body is
// missing.".
std::vector<WordTableOfContentEntry> CollectIncludedEntries(WordDocument& document, pugi::xml_node sdt,
                                                            std::string_view instruction,
                                                            std::int32_t& excludedCount);

}  // namespace WordTableOfContentEntries

}  // namespace marlune::word
