/*
 * Reads one w:tbl through row facades that are built on demand and kept in rows_. Rows() is the
 * central path: it lists the current w:tr nodes and fetches the facade of each, and the cell,
 * paragraph, nested-table and matrix queries all start from it. Property getters skip the facades
 * and read the XML anew on each call. The look-mask functions are static and work from the node
 * they are given, so they need no WordTable.
 */
#include "word/tables/WordTable.h"

#include <charconv>
#include <string_view>

#include "core/Errors.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "core/ooxml/ValueReaders.h"
#include "core/text/ParseInteger.h"
#include "core/text/Utf.h"
#include "word/package/WordDocument.h"
#include "word/paragraphs/WordParagraph.h"
#include "word/tables/WordTableCell.h"
#include "word/tables/WordTableContent.h"
#include "word/tables/WordTableRow.h"
#include "word/tables/WordTableWidthNative.h"

namespace marlune::word {
namespace {

namespace ox = core::ooxml;
namespace names = core::ooxml::names;

struct LookFlag {
  ox::QName attribute;
  std::int32_t bit;
};
// Together the six bits make 0x07E0, the value GetTableLookMask starts from. A switch added here
// must be added to that number too.
constexpr LookFlag kLookFlags[] = {
    {names::w::firstRow, 0x0020},   {names::w::lastRow, 0x0040}, {names::w::firstColumn, 0x0080},
    {names::w::lastColumn, 0x0100}, {names::w::noHBand, 0x0200}, {names::w::noVBand, 0x0400},
};

std::string_view Trim(std::string_view text) {
  constexpr std::string_view kSpace = " \t\r\n";
  std::size_t first = text.find_first_not_of(kSpace);
  // Blank text must leave here, since substr throws when its start is npos.
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kSpace) - first + 1);
}

std::optional<std::u16string> PropertyValue(pugi::xml_node table, ox::QName name) {
  pugi::xml_node properties = ox::FirstChild(table, names::w::tblPr);
  std::optional<std::string_view> value = ox::Attribute(ox::FirstChild(properties, name), names::w::val);
  if (!value) return std::nullopt;
  return core::text::Utf8ToUtf16(*value);
}

}  // namespace

// A lazy or read-only view builds no row facades here; they appear when Rows() is first called.
// position_ receives this while the object is still under construction.
WordTable::WordTable(WordDocument& document, pugi::xml_node table, bool readOnly, bool eager)
    : WordElement(WordElementKind::Table),
      document_(&document),
      table_(table),
      readOnly_(readOnly),
      position_(this) {
  if (!readOnly_) document_->MarkTablesNeedNormalization();
  std::vector<pugi::xml_node> rows = WordTableContent::Rows(table_);
  if (eager && !readOnly_) {
    for (pugi::xml_node row : rows) GetOrCreateRow(row, true);
  }
}

// Defined here because rows_ owns WordTableRow objects, and the header only declares that class;
// deleting them needs the full type.
WordTable::~WordTable() = default;

// The map holds pointers, so a returned reference survives later insertions and lasts as long as
// the entry in rows_.
WordTableRow& WordTable::GetOrCreateRow(pugi::xml_node row, bool eagerCells) {
  auto found = rows_.find(row);
  // A facade already in the map is returned as it is; eagerCells matters only when the row is
  // first built.
  if (found != rows_.end()) return *found->second;
  auto facade = std::make_unique<WordTableRow>(*this, eagerCells, *document_, row);
  WordTableRow& result = *facade;
  rows_.emplace(row, std::move(facade));
  return result;
}

std::vector<WordTableRow*> WordTable::Rows() {
  std::vector<WordTableRow*> rows;
  // The w:tr nodes are listed again on each call, so rows added to or removed from the XML are
  // noticed, while a row seen before keeps its facade.
  for (pugi::xml_node row : WordTableContent::Rows(table_)) rows.push_back(&GetOrCreateRow(row, !readOnly_));
  return rows;
}

pugi::xml_node WordTable::TableProperties() const {
  return ox::FirstChild(table_, names::w::tblPr);
}

std::optional<std::u16string> WordTable::Title() const {
  return PropertyValue(table_, names::w::tblCaption);
}

std::optional<std::u16string> WordTable::Description() const {
  return PropertyValue(table_, names::w::tblDescription);
}

std::vector<core::OfficeLength> WordTable::GridColumnWidth() const {
  std::vector<core::OfficeLength> widths;
  for (pugi::xml_node column :
       ox::ElementChildren(ox::FirstChild(table_, names::w::tblGrid), names::w::gridCol)) {
    std::optional<std::string_view> width = ox::Attribute(column, names::w::wAttr);
    // A column without w:w adds nothing, so an index in the result need not be the column's index
    // in the grid.
    if (!width) continue;
    // A Strict universal measure reads as twips; other text that is no
    // 32-bit integer is the integer reader's error.
    const std::optional<std::int64_t> twips = ox::ParseMeasure(*width, ox::MeasureUnit::Twips, true);
    // A measure within 32 bits is used directly. Anything else goes to ParseInt32 for its error:
    // 3000000000 parses as a measure but is out of range, so it ends as an OverflowError.
    widths.push_back(ox::TwipsToLength(
        twips && *twips >= INT32_MIN && *twips <= INT32_MAX ? *twips : core::text::ParseInt32(*width)));
  }
  return widths;
}

// One row that may break is enough for true; a table without rows gives false.
bool WordTable::AllowRowToBreakAcrossPages() {
  for (WordTableRow* row : Rows()) {
    if (row->AllowRowToBreakAcrossPages()) return true;
  }
  return false;
}

std::vector<WordParagraph> WordTable::Paragraphs() {
  std::vector<WordParagraph> paragraphs;
  for (WordTableRow* row : Rows()) {
    for (WordTableCell* cell : row->GetCells()) {
      // A cell returns only its direct w:p children, so text in nested tables is not part of the
      // result.
      std::vector<WordParagraph> own = cell->Paragraphs();
      paragraphs.insert(paragraphs.end(), own.begin(), own.end());
    }
  }
  return paragraphs;
}

std::vector<WordTableCell*> WordTable::Cells() {
  std::vector<WordTableCell*> cells;
  for (WordTableRow* row : Rows()) {
    std::vector<WordTableCell*> own = row->GetCells();
    cells.insert(cells.end(), own.begin(), own.end());
  }
  return cells;
}

// Each cell already searches to every depth, so this does not call itself on the tables found. The
// facades are new on each call and belong to the caller, unlike the rows.
std::vector<std::unique_ptr<WordTable>> WordTable::NestedTables() {
  std::vector<std::unique_ptr<WordTable>> tables;
  for (WordTableCell* cell : Cells()) {
    for (std::unique_ptr<WordTable>& nested : cell->NestedTables()) tables.push_back(std::move(nested));
  }
  return tables;
}

bool WordTable::IsNestedTable() const {
  return ox::Is(ox::ParentElement(table_), names::w::tc);
}

pugi::xml_node WordTable::CheckTableProperties() {
  pugi::xml_node properties = TableProperties();
  return properties ? properties : ox::PrependElement(table_, names::w::tblPr);
}

void WordTable::SetGridColumnWidth(const std::vector<core::OfficeLength>& widths) {
  // All lengths are converted into this list before the tree is touched, so a length that throws
  // leaves the old grid whole.
  std::vector<std::int32_t> twips;
  twips.reserve(widths.size());
  // Checked as preferred widths are: no negative length, 32-bit twips.
  for (const core::OfficeLength width : widths)
    twips.push_back(WordTableWidth::Length(width).ToNativeValue());
  pugi::xml_node grid = ox::FirstChild(table_, names::w::tblGrid);
  // The schema puts w:tblGrid right after w:tblPr, so a missing w:tblPr is created first to give
  // the insertion its anchor.
  if (!grid) grid = ox::InsertElementAfter(CheckTableProperties(), names::w::tblGrid);
  grid.remove_children();
  for (const std::int32_t value : twips)
    ox::SetAttribute(ox::AppendElement(grid, names::w::gridCol), names::w::wAttr, std::to_string(value));
  // While a grid refresh of this table is in progress the marker is left alone, so widths written
  // during the refresh do not switch it off.
  if (document_->GridRefreshesInProgress().count(table_) == 0) document_->SetGridRefreshMarker(table_, false);
}

std::int32_t WordTable::TableWidthNativeValue() const {
  return WordTableWidthNative::NumericValue(ox::FirstChild(TableProperties(), names::w::tblW)).value_or(0);
}

double WordTable::TableWidthFraction() const {
  std::optional<std::string_view> text =
      ox::Attribute(ox::FirstChild(TableProperties(), names::w::tblW), names::w::wAttr);
  return WordTableWidthNative::Percentage(text).value_or(0.0);
}

bool WordTable::HasExpandedTableLookFlags(pugi::xml_node tableLook) {
  for (const LookFlag& flag : kLookFlags) {
    if (ox::Attribute(tableLook, flag.attribute)) return true;
  }
  return false;
}

void WordTable::ApplyExpandedTableLookFlag(std::optional<std::string_view> value, std::int32_t bit,
                                           std::int32_t& mask) {
  // An absent switch leaves its bit as the caller set it, which makes the starting mask the
  // default.
  if (!value) return;
  if (ox::ParseOnOff(*value, names::w::val)) {
    mask |= bit;
  } else {
    mask &= ~bit;
  }
}

// Expanded switches outrank w:val: as soon as one is present, w:val is not read. Without any of
// them the hexadecimal w:val decides, and a missing w:tblLook or a blank value gives
// kDefaultLookMask.
std::int32_t WordTable::GetTableLookMask(pugi::xml_node tableLook) {
  if (!tableLook) return kDefaultLookMask;
  if (HasExpandedTableLookFlags(tableLook)) {
    // All six bits start on, and only a switch that reads as off clears its own. With firstRow off
    // and no other switch the mask is 0x07C0.
    std::int32_t mask = 0x07E0;
    for (const LookFlag& flag : kLookFlags) {
      ApplyExpandedTableLookFlag(ox::Attribute(tableLook, flag.attribute), flag.bit, mask);
    }
    return mask;
  }
  std::string_view text = Trim(ox::Attribute(tableLook, names::w::val).value_or(""));
  if (text.empty()) return kDefaultLookMask;
  std::uint32_t value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
  // The whole text must be hexadecimal digits that fit 32 bits. "04A0" gives 0x04A0, while "04G0"
  // stops at the G and gives 0, as does a "0x" prefix.
  if (error != std::errc() || end != text.data() + text.size()) return 0;
  return static_cast<std::int32_t>(value);
}

bool WordTable::HasFirstRowFormatting(pugi::xml_node table) {
  pugi::xml_node look = ox::FirstChild(ox::FirstChild(table, names::w::tblPr), names::w::tblLook);
  // A table without w:tblLook answers true, because the default 0x04A0 contains 0x0020.
  return (GetTableLookMask(look) & 0x0020) != 0;
}

std::vector<std::vector<WordTableCell*>> WordTableMatrix::Map(WordTable* table) {
  if (!table) throw core::ArgumentNullError("table");
  std::vector<std::vector<WordTableCell*>> matrix;
  // Rows are not padded to a common length, so check each row's size before indexing by column.
  for (WordTableRow* row : table->Rows()) matrix.push_back(row->GetCells());
  return matrix;
}

}  // namespace marlune::word
