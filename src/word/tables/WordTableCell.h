#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <pugixml.hpp>
#include <vector>

#include "core/office/OfficeLength.h"
#include "word/paragraphs/WordValueEnums.h"

namespace marlune::word {

class WordDocument;
class WordElement;
class WordParagraph;
class WordTable;
class WordTableRow;
class WordTableCellBorder;

// The facade over one w:tc, owned by its row. It keeps the cell's w:tcPr as
// it was when last refreshed (see each member).
class WordTableCell {
 public:
  WordTableCell(WordDocument& document, bool editable, pugi::xml_node cell, WordTableRow& row,
                WordTable& table);
  ~WordTableCell();
  WordTableCell(const WordTableCell&) = delete;
  WordTableCell& operator=(const WordTableCell&) = delete;

  pugi::xml_node Element() const noexcept { return cell_; }
  pugi::xml_node CellProperties() const noexcept { return cellProperties_; }
  void RefreshCellProperties() const;
  WordTable& Table() const noexcept { return *table_; }
  WordTableRow& Row() const noexcept { return *row_; }
  WordDocument& Document() const noexcept { return *document_; }
  // Made on first use and kept.
  WordTableCellBorder& Borders();

  // The facades of the direct w:p children.
  std::vector<WordParagraph> Paragraphs() const;
  // Paragraph facades, embedded documents, block controls and tables, in order.
  std::vector<std::unique_ptr<WordElement>> GetWordElements() const;

  // Refresh the cached w:tcPr first.
  std::optional<WordCellMerge> HorizontalMerge() const;
  std::optional<WordCellMerge> VerticalMerge() const;
  bool WrapText() const;
  // Read the cached w:tcPr as it is.
  std::optional<WordTextDirection> TextDirection() const;
  std::optional<WordTableVerticalAlignment> VerticalAlignment() const;
  std::optional<core::OfficeLength> MarginTop() const;
  std::optional<core::OfficeLength> MarginBottom() const;
  std::optional<core::OfficeLength> MarginLeft() const;
  std::optional<core::OfficeLength> MarginRight() const;
  // The cell's current first w:tcPr.
  bool HideMark() const;

  std::vector<std::unique_ptr<WordTable>> NestedTables() const;
  std::vector<std::unique_ptr<WordTable>> DirectNestedTables() const;

  static std::optional<std::int16_t> ParseMarginWidth(std::optional<std::string_view> text);
  // Null is off, no w:val is on, and only the value "on" is on.
  static bool IsTextLayoutEnabled(pugi::xml_node element);
  static pugi::xml_node GetOrCreateTableCellProperties(pugi::xml_node cell);

  friend bool operator==(const WordTableCell& a, const WordTableCell& b) noexcept {
    return a.cell_ == b.cell_;
  }

 private:
  std::optional<core::OfficeLength> Margin(const char* side) const;

  std::unique_ptr<WordTableCellBorder> borders_;
  pugi::xml_node cell_;
  mutable pugi::xml_node cellProperties_;
  WordTable* table_;
  WordTableRow* row_;
  WordDocument* document_;
};

}  // namespace marlune::word
