#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <pugixml.hpp>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/office/OfficeLength.h"
#include "core/office/OfficeValueHash.h"
#include "word/tables/WordTable.h"

namespace marlune::word {

class WordDocument;
class WordTableCell;

// The facade over one w:tr, owned by its table. Cell facades are owned here
// and handed out again for the same w:tc.
class WordTableRow {
 public:
  WordTableRow(WordTable& table, bool eager, WordDocument& document, pugi::xml_node row);
  ~WordTableRow();
  WordTableRow(const WordTableRow&) = delete;
  WordTableRow& operator=(const WordTableRow&) = delete;

  pugi::xml_node Element() const noexcept { return row_; }
  WordTable& Table() const noexcept { return *table_; }
  WordDocument& Document() const noexcept { return *document_; }

  // Cells are editable unless forceReadOnly or the table's view is read-only;
  // an editable cell without w:tcPr gets an empty one.
  std::vector<WordTableCell*> GetCells(bool forceReadOnly = false);
  WordTableCell& GetOrCreateCell(pugi::xml_node cell, bool editable);

  // w:trPr/w:trHeight/@w:val in twips; w:hRule is not read here.
  std::optional<core::OfficeLength> Height() const;
  bool AllowRowToBreakAcrossPages() const;
  bool RepeatHeaderRowAtTheTopOfEachPage() const;
  // On removes the first w:cantSplit; off sets it on (a new one first in
  // w:trPr).
  void SetAllowRowToBreakAcrossPages(bool allow);
  // The first w:tblHeader "on" or "off" (a new one first in w:trPr).
  void SetRepeatHeaderRowAtTheTopOfEachPage(bool repeat);
  // The row's w:trPr, an empty one made its first child when it has none.
  pugi::xml_node AddTableRowProperties();

  // No w:val is on; otherwise ReadOnOffValue of its text.
  static bool ReadOnOff(pugi::xml_node element);
  // Off for "0" and for "false" and "off" in any ASCII case; on otherwise.
  static bool ReadOnOffValue(std::string_view text);

  // By the row element; the hash is its identity hash, 0 without one.
  friend bool operator==(const WordTableRow& a, const WordTableRow& b) noexcept { return a.row_ == b.row_; }
  std::int32_t GetHashCode() const noexcept { return core::FoldHash(row_.hash_value()); }

 private:
  WordTable* table_;
  WordDocument* document_;
  pugi::xml_node row_;
  std::unordered_map<pugi::xml_node, std::unique_ptr<WordTableCell>, XmlNodeHash> cells_;
};

}  // namespace marlune::word

template <>
struct std::hash<marlune::word::WordTableRow> : marlune::core::GetHashCodeHasher {};
