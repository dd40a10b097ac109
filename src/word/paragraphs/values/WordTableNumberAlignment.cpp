// Numbers in the cells of tables of one built-in table style line up by
// the design theme's numeric alignment.
#include <optional>
#include <vector>

#include "core/office/themes/OfficeTheme.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "word/paragraphs/WordParagraph.h"
#include "word/paragraphs/values/WordNumericText.h"
#include "word/tables/WordTable.h"
#include "word/tables/WordTableCellSpanResolver.h"
#include "word/tables/WordTableContent.h"

namespace marlune::word {
namespace {

namespace ox = core::ooxml;
namespace w = ox::names::w;

constexpr std::string_view kNumberAlignedTableStyle = "VantreloxModern";

WordParagraphAlignment MapNumericAlignment(std::int32_t setting) {
  switch (setting) {
    case 1:
      return WordParagraphAlignment::Center;
    case 2:
      return WordParagraphAlignment::Right;
    case 4:
      return WordParagraphAlignment::Start;
    case 5:
      return WordParagraphAlignment::End;
    default:
      return WordParagraphAlignment::Left;
  }
}

int CountChildren(pugi::xml_node parent, ox::QName name) {
  int count = 0;
  for (const pugi::xml_node child : ox::ElementChildren(parent, name)) {
    (void)child;
    ++count;
  }
  return count;
}

bool HasDirectProperty(pugi::xml_node paragraph, ox::QName name) {
  return ox::FirstChild(ox::FirstChild(paragraph, w::pPr), name);
}

// A cell of one grid column, no nested table and exactly one paragraph: that
// paragraph, else none.
pugi::xml_node SingleParagraph(pugi::xml_node cell) {
  if (!cell || WordTableCellSpanResolver::GetColumnSpan(cell) != 1 || ox::FirstChild(cell, w::tbl)) return {};
  return CountChildren(cell, w::p) == 1 ? ox::FirstChild(cell, w::p) : pugi::xml_node();
}

bool IsOnOff(pugi::xml_node element) {
  if (!element) return false;
  const std::optional<std::string_view> value = ox::Attribute(element, w::val);
  return !value || (*value != "0" && *value != "false" && *value != "off");
}

pugi::xml_node CellAtColumn(pugi::xml_node row, std::int32_t column) {
  for (const pugi::xml_node cell : WordTableContent::Cells(row)) {
    if (WordTableCellSpanResolver::TryGetLogicalColumn(cell) == column) return cell;
  }
  return {};
}

}  // namespace

void WordParagraph::ApplyDefaultTableNumberAlignment() {
  const pugi::xml_node cell = ox::ParentElement(paragraph_);
  if (!ox::Is(cell, w::tc) || CountChildren(cell, w::p) != 1 || ox::FirstChild(cell, w::tbl)) return;
  const pugi::xml_node table = ox::NearestAncestor(cell, w::tbl);
  const std::optional<std::string_view> style =
      ox::Attribute(ox::FirstChild(ox::FirstChild(table, w::tblPr), w::tblStyle), w::val);
  if (style != kNumberAlignedTableStyle) return;
  // Documents carry no design theme of their own: the default one decides.
  const WordParagraphAlignment alignment =
      MapNumericAlignment(core::OfficeTheme::Default()->TableStyle().SecondSetting());
  const bool isNumber = WordNumericText::IsNumber(Text());
  if (isNumber && !HasDirectProperty(paragraph_, w::jc) && !HasDirectProperty(paragraph_, w::pStyle) &&
      CountChildren(paragraph_, w::r) == 1)
    WriteParagraphAlignment(paragraph_, alignment);
  ApplyDefaultNumericHeaderAlignment(table, alignment, isNumber, cell);
}

void WordParagraph::ApplyDefaultNumericHeaderAlignment(pugi::xml_node table, WordParagraphAlignment alignment,
                                                       bool isNumber, pugi::xml_node cell) {
  const std::vector<pugi::xml_node> rows = WordTableContent::Rows(table);
  if (rows.empty()) return;
  const pugi::xml_node first = rows.front();
  if (!isNumber && ox::ParentElement(cell) != first) return;
  if (!WordTable::HasFirstRowFormatting(table) &&
      !IsOnOff(ox::FirstChild(ox::FirstChild(first, w::trPr), w::tblHeader)))
    return;
  const std::optional<std::int32_t> column = WordTableCellSpanResolver::TryGetLogicalColumn(cell);
  if (!column) return;
  const pugi::xml_node header = SingleParagraph(CellAtColumn(first, *column));
  if (!header || HasDirectProperty(header, w::jc) || HasDirectProperty(header, w::pStyle) ||
      CountChildren(header, w::r) != 1)
    return;
  for (const pugi::xml_node child : ox::ChildElementList(header)) {
    if (!ox::Is(child, w::r) && !ox::Is(child, w::pPr)) return;
  }
  bool anyNumber = false;
  for (std::size_t r = 1; r < rows.size(); ++r) {
    const pugi::xml_node paragraph = SingleParagraph(CellAtColumn(rows[r], *column));
    if (!paragraph) return;
    const std::u16string text = ReadVisibleText(paragraph);
    const bool number = WordNumericText::IsNumber(text);
    if (!number && text.find_first_not_of(u" \t\r\n\u00A0") != std::u16string::npos) return;
    anyNumber = anyNumber || number;
  }
  if (!anyNumber) return;
  WriteParagraphAlignment(header, alignment);
}

}  // namespace marlune::word
