/*
 * Reads the content and the properties of one w:tc. Content queries walk the cell's XML and build
 * new model objects on each call, handing the owning table's read-only state down to nested tables
 * and content controls. Property queries go through cellProperties_, a handle to w:tcPr taken in
 * the constructor and looked up again by RefreshCellProperties. In a cell that is not editable the
 * handle can be null, and the getters then give their answer for an absent property.
 */
#include "word/tables/WordTableCell.h"

#include <charconv>

#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "core/ooxml/ValueReaders.h"
#include "word/package/WordDocument.h"
#include "word/package/WordEmbeddedDocument.h"
#include "word/paragraphs/WordParagraph.h"
#include "word/paragraphs/values/WordOpenXmlValueTypeExtensions.h"
#include "word/paragraphs/values/WordValueTypeExtensions.h"
#include "word/sections/WordSection.h"
#include "word/tables/WordTable.h"
#include "word/tables/WordTableCellBorder.h"
#include "word/tables/WordTableRow.h"

namespace marlune::word {
namespace {

namespace ox = core::ooxml;
namespace names = core::ooxml::names;

// Three cases: no element means no merge, a bare element such as w:vMerge without w:val means
// Continue, and otherwise the token is mapped to the enum.
std::optional<WordCellMerge> ReadMerge(pugi::xml_node properties, ox::QName name) {
  pugi::xml_node merge = ox::FirstChild(properties, name);
  if (!merge) return std::nullopt;
  std::optional<std::string_view> value = ox::Attribute(merge, names::w::val);
  if (!value) return WordCellMerge::Continue;
  return WordOpenXmlValueTypeExtensions::ToOfficeEnum<WordCellMerge>(value);
}

}  // namespace

WordTableCell::WordTableCell(WordDocument& document, bool editable, pugi::xml_node cell, WordTableRow& row,
                             WordTable& table)
    : cell_(cell), table_(&table), row_(&row), document_(&document) {
  // An editable cell gets an empty w:tcPr when it has none, which changes the document. Otherwise
  // the tree is only read.
  cellProperties_ = editable ? GetOrCreateTableCellProperties(cell_) : ox::FirstChild(cell_, names::w::tcPr);
}

WordTableCell::~WordTableCell() = default;

// Looks w:tcPr up again without creating it. A stored node handle does not notice a w:tcPr that is
// added or replaced later. The method is const because only the cached handle changes, not the
// document.
void WordTableCell::RefreshCellProperties() const {
  cellProperties_ = ox::FirstChild(cell_, names::w::tcPr);
}

WordTableCellBorder& WordTableCell::Borders() {
  // Built on first use with a reference to this cell; later calls return the same object.
  if (!borders_) borders_ = std::make_unique<WordTableCellBorder>(*this);
  return *borders_;
}

std::vector<WordParagraph> WordTableCell::Paragraphs() const {
  std::vector<WordParagraph> paragraphs;
  // Only direct w:p children are taken. Paragraphs inside a nested table or a content control are
  // not found here.
  for (pugi::xml_node paragraph : ox::ElementChildren(cell_, names::w::p)) {
    WordSection::AppendParagraphToWordParagraphs(*document_, paragraph, paragraphs);
  }
  return paragraphs;
}

// Follows the same dispatch by element name as WordSection::GetWordElements, so a kind of content
// added to one probably belongs in the other. Here the read-only state comes from the table
// instead of being fixed to editable.
std::vector<std::unique_ptr<WordElement>> WordTableCell::GetWordElements() const {
  std::vector<std::unique_ptr<WordElement>> elements;
  for (pugi::xml_node child : ox::ElementChildren(cell_)) {
    if (ox::Is(child, names::w::p)) {
      std::vector<WordParagraph> paragraphs;
      WordSection::AppendParagraphToWordParagraphs(*document_, child, paragraphs);
      for (WordParagraph& paragraph : paragraphs)
        elements.push_back(std::make_unique<WordParagraph>(paragraph));
    } else if (ox::Is(child, names::w::altChunk)) {
      elements.push_back(std::make_unique<WordEmbeddedDocument>(document_, child));
    } else if (ox::Is(child, names::w::sdt)) {
      elements.push_back(WordSection::ConvertStdBlockToWordElements(*document_, child, table_->IsReadOnly()));
    } else if (ox::Is(child, names::w::tbl)) {
      // Eager is the opposite of read-only: under an editable table the nested rows are built at
      // once, and under a read-only one the nested table neither marks the document nor adds
      // elements.
      elements.push_back(
          std::make_unique<WordTable>(*document_, child, table_->IsReadOnly(), !table_->IsReadOnly()));
    }
  }
  return elements;
}

std::optional<WordCellMerge> WordTableCell::HorizontalMerge() const {
  RefreshCellProperties();
  return ReadMerge(cellProperties_, names::w::hMerge);
}

std::optional<WordCellMerge> WordTableCell::VerticalMerge() const {
  RefreshCellProperties();
  return ReadMerge(cellProperties_, names::w::vMerge);
}

bool WordTableCell::WrapText() const {
  RefreshCellProperties();
  // The element says "no wrap", so the result is inverted: without w:noWrap the text wraps, and a
  // bare w:noWrap gives false.
  return !IsTextLayoutEnabled(ox::FirstChild(cellProperties_, names::w::noWrap));
}

std::optional<WordTextDirection> WordTableCell::TextDirection() const {
  std::optional<std::string_view> token =
      ox::Attribute(ox::FirstChild(cellProperties_, names::w::textDirection), names::w::val);
  if (!token) return std::nullopt;
  return WordValueTypeExtensions::ToOfficeEnum<WordTextDirection>(token);
}

std::optional<WordTableVerticalAlignment> WordTableCell::VerticalAlignment() const {
  std::optional<std::string_view> token =
      ox::Attribute(ox::FirstChild(cellProperties_, names::w::vAlign), names::w::val);
  if (!token) return std::nullopt;
  return WordValueTypeExtensions::ToOfficeEnum<WordTableVerticalAlignment>(token);
}

// Takes the qualified name of a child of w:tcMar, such as "w:top". A missing margin and a width
// that ParseMarginWidth rejects both come back as none, so callers cannot tell them apart.
std::optional<core::OfficeLength> WordTableCell::Margin(const char* side) const {
  pugi::xml_node margin = ox::FirstChild(ox::FirstChild(cellProperties_, names::w::tcMar), ox::QName{side});
  std::optional<std::int16_t> twips = ParseMarginWidth(ox::Attribute(margin, names::w::wAttr));
  if (!twips) return std::nullopt;
  return ox::TwipsToLength(*twips);
}

std::optional<core::OfficeLength> WordTableCell::MarginTop() const {
  return Margin("w:top");
}
std::optional<core::OfficeLength> WordTableCell::MarginBottom() const {
  return Margin("w:bottom");
}
std::optional<core::OfficeLength> WordTableCell::MarginLeft() const {
  return Margin("w:left");
}
std::optional<core::OfficeLength> WordTableCell::MarginRight() const {
  return Margin("w:right");
}

bool WordTableCell::HideMark() const {
  // Reads w:tcPr straight from the cell, so the result does not depend on the cached handle.
  return IsTextLayoutEnabled(ox::FirstChild(ox::FirstChild(cell_, names::w::tcPr), names::w::hideMark));
}

std::vector<std::unique_ptr<WordTable>> WordTableCell::NestedTables() const {
  std::vector<std::unique_ptr<WordTable>> tables;
  ox::WalkDescendants(cell_, [&](pugi::xml_node node) {
    if (ox::Is(node, names::w::tbl)) {
      tables.push_back(
          std::make_unique<WordTable>(*document_, node, table_->IsReadOnly(), !table_->IsReadOnly()));
    }
    // Going on below a table that was found is what brings in the deeper ones. Each gets its own
    // facade beside its parent's in one flat list.
    return true;
  });
  return tables;
}

std::vector<std::unique_ptr<WordTable>> WordTableCell::DirectNestedTables() const {
  std::vector<std::unique_ptr<WordTable>> tables;
  ox::WalkDescendants(cell_, [&](pugi::xml_node node) {
    // A w:tc met on the way ends the descent there, so content of other cells is not searched.
    if (!ox::Is(node, names::w::tbl)) return !ox::Is(node, names::w::tc);
    tables.push_back(
        std::make_unique<WordTable>(*document_, node, table_->IsReadOnly(), !table_->IsReadOnly()));
    // Stopping at the first table on each path leaves its inner tables to that table's own cells.
    // For a cell holding B, with C inside B, this gives B alone where NestedTables gives B and C.
    return false;
  });
  return tables;
}

std::optional<std::int16_t> WordTableCell::ParseMarginWidth(std::optional<std::string_view> text) {
  if (!text) return std::nullopt;
  std::optional<std::int64_t> value = ox::ParseMeasure(*text, ox::MeasureUnit::Twips, true);
  // Margins are kept to 16 bits. A width of 40000 twips becomes none instead of wrapping to a
  // negative number, and no error is thrown, unlike in WordTable::GridColumnWidth.
  if (!value || *value < INT16_MIN || *value > INT16_MAX) return std::nullopt;
  return static_cast<std::int16_t>(*value);
}

bool WordTableCell::IsTextLayoutEnabled(pugi::xml_node element) {
  if (!element) return false;
  std::optional<std::string_view> value = ox::Attribute(element, names::w::val);
  // An element that is present without w:val counts as on, whereas a missing element was already
  // answered with false above.
  return !value || *value == "on";
}

pugi::xml_node WordTableCell::GetOrCreateTableCellProperties(pugi::xml_node cell) {
  pugi::xml_node properties = ox::FirstChild(cell, names::w::tcPr);
  // The schema wants w:tcPr before the cell's content, so a new one is put in front rather than
  // appended.
  return properties ? properties : ox::PrependElement(cell, names::w::tcPr);
}

}  // namespace marlune::word
