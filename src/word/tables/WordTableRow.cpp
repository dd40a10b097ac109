/*
 * Reads a table row straight from its w:tr element: height and flags are looked up in the XML on
 * every call, and only the cell facades are cached, keyed by node. The eager constructor and
 * GetCells both go through GetOrCreateCell, so they share that cache. GetCells can also change the
 * document, because its editable path adds missing cell properties.
 */
#include "word/tables/WordTableRow.h"

#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "core/ooxml/ValueReaders.h"
#include "word/tables/WordTableCell.h"
#include "word/tables/WordTableContent.h"

namespace marlune::word {
namespace {

namespace ox = core::ooxml;
namespace names = core::ooxml::names;

// Folds only a, so b must already be lower case: "OFF" matches "off", but nothing matches a b of
// "OFF".
bool EqualsAsciiIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i] >= 'A' && a[i] <= 'Z' ? static_cast<char>(a[i] + 32) : a[i];
    if (x != b[i]) return false;
  }
  return true;
}

}  // namespace

WordTableRow::WordTableRow(WordTable& table, bool eager, WordDocument& document, pugi::xml_node row)
    : table_(&table), document_(&document), row_(row) {
  if (eager) {
    for (pugi::xml_node cell : WordTableContent::Cells(row_)) GetOrCreateCell(cell, true);
  }
}

// Defined here because destroying the cached cells needs the complete WordTableCell, which the
// header only forward-declares.
WordTableRow::~WordTableRow() = default;

// The editable argument counts only when the facade is first built; a cached one comes back as it
// is, whatever the later caller passes.
WordTableCell& WordTableRow::GetOrCreateCell(pugi::xml_node cell, bool editable) {
  auto found = cells_.find(cell);
  if (found != cells_.end()) return *found->second;
  auto facade = std::make_unique<WordTableCell>(*document_, editable, cell, *this, *table_);
  // The reference is taken before the move empties the pointer. It stays valid when the map
  // rehashes, since the cell lives on the heap.
  WordTableCell& result = *facade;
  cells_.emplace(cell, std::move(facade));
  return result;
}

std::vector<WordTableCell*> WordTableRow::GetCells(bool forceReadOnly) {
  bool editable = !forceReadOnly && !table_->IsReadOnly();
  std::vector<WordTableCell*> cells;
  for (pugi::xml_node cell : WordTableContent::Cells(row_)) {
    WordTableCell& facade = GetOrCreateCell(cell, editable);
    if (editable) {
      // The properties element has to exist before the refresh, so that the facade picks up the
      // one just added.
      WordTableCell::GetOrCreateTableCellProperties(cell);
      facade.RefreshCellProperties();
    }
    cells.push_back(&facade);
  }
  return cells;
}

std::optional<core::OfficeLength> WordTableRow::Height() const {
  pugi::xml_node height = ox::FirstChild(ox::FirstChild(row_, names::w::trPr), names::w::trHeight);
  std::optional<std::int32_t> twips =
      ox::ReadLenientInt32Measure(height, names::w::val, ox::MeasureUnit::Twips, true);
  if (!twips) return std::nullopt;
  return ox::TwipsToLength(*twips);
}

bool WordTableRow::AllowRowToBreakAcrossPages() const {
  pugi::xml_node cantSplit = ox::FirstChild(ox::FirstChild(row_, names::w::trPr), names::w::cantSplit);
  // The element states the opposite of the result: a missing w:cantSplit or one with w:val="0"
  // gives true, a bare one gives false.
  return !cantSplit || !ReadOnOff(cantSplit);
}

bool WordTableRow::RepeatHeaderRowAtTheTopOfEachPage() const {
  pugi::xml_node header = ox::FirstChild(ox::FirstChild(row_, names::w::trPr), names::w::tblHeader);
  // The null test matters because ReadOnOff treats an absent w:val as on, which a missing element
  // could otherwise be taken for.
  return header && ReadOnOff(header);
}

bool WordTableRow::ReadOnOff(pugi::xml_node element) {
  std::optional<std::string_view> value = ox::Attribute(element, names::w::val);
  return !value || ReadOnOffValue(*value);
}

bool WordTableRow::ReadOnOffValue(std::string_view text) {
  return !(text == "0" || EqualsAsciiIgnoreCase(text, "false") || EqualsAsciiIgnoreCase(text, "off"));
}

}  // namespace marlune::word
