#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <pugixml.hpp>
#include <string_view>
#include <vector>

#include "core/office/OfficeLength.h"
#include "core/office/OfficeValueHash.h"
#include "core/ooxml/QName.h"
#include "word/paragraphs/values/WordValueEnums.h"

namespace marlune::word {

class WordDocument;
class WordElement;
class WordParagraph;
class WordTable;
class WordTableRow;
class WordTableCellBorder;
class WordTableWidth;
enum class WordTableStyle : int;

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

  // The setters make the cell's w:tcPr when it has none (and keep it as
  // its cached one), put what they add in its schema place and remove what
  // they manage when given none.
  void SetHorizontalMerge(std::optional<WordCellMerge> merge);
  void SetVerticalMerge(std::optional<WordCellMerge> merge);
  void SetTextDirection(std::optional<WordTextDirection> direction);
  void SetVerticalAlignment(std::optional<WordTableVerticalAlignment> alignment);
  void SetWidth(const std::optional<WordTableWidth>& width);
  // In twips, which must fit 16 bits (OverflowError); none removes the side
  // and a w:tcMar left empty.
  void SetMarginTop(std::optional<core::OfficeLength> margin);
  void SetMarginBottom(std::optional<core::OfficeLength> margin);
  void SetMarginLeft(std::optional<core::OfficeLength> margin);
  void SetMarginRight(std::optional<core::OfficeLength> margin);
  void CleanupTableCellMargin();
  // A hexadecimal fill ("#" dropped, upper case, "auto" kept), theme fills
  // removed; none or empty removes w:shd.
  void SetShadingFillValue(std::optional<std::string_view> fill);
  void SetWrapText(bool wrap);
  void SetFitText(bool fit);
  void SetHideMark(bool hide);

  // Appends the paragraph (a new empty one for none) to the cell, after
  // removing the cell's paragraphs when asked; InvalidOperationError for a
  // paragraph of another document, story or section.
  WordParagraph AddParagraph(const WordParagraph* paragraph, bool removeExisting);
  // A new table in the cell, sized to its text width, followed by an empty
  // paragraph without spacing; the cell's last paragraph goes first when
  // asked or when it holds nothing that shows.
  std::unique_ptr<WordTable> AddTable(std::int32_t rows, std::int32_t columns, WordTableStyle style,
                                      bool removeLastParagraph);
  // Properties on the w:p, visible text, or any content beyond empty runs.
  static bool HasMeaningfulParagraphContent(pugi::xml_node paragraph);

  std::vector<std::unique_ptr<WordTable>> NestedTables() const;
  std::vector<std::unique_ptr<WordTable>> DirectNestedTables() const;

  static std::optional<std::int16_t> ParseMarginWidth(std::optional<std::string_view> text);
  // Null is off, no w:val is on, and only the value "on" is on.
  static bool IsTextLayoutEnabled(pugi::xml_node element);
  static pugi::xml_node GetOrCreateTableCellProperties(pugi::xml_node cell);
  // The side (w:top, w:left, ...) of a w:tcMar, a new empty one placed in
  // schema order when it has none.
  static pugi::xml_node GetOrCreateMarginSide(pugi::xml_node margins, core::ooxml::QName side);

  // By the cell element; the hash is its identity hash, 0 without one.
  friend bool operator==(const WordTableCell& a, const WordTableCell& b) noexcept {
    return a.cell_ == b.cell_;
  }
  std::int32_t GetHashCode() const noexcept { return core::FoldHash(cell_.hash_value()); }

 private:
  std::optional<core::OfficeLength> Margin(const char* side) const;
  void SetMargin(const char* side, std::optional<core::OfficeLength> margin);
  // The cached w:tcPr, made first when the cell has none.
  pugi::xml_node EnsureProperties();
  // Sets the first child's w:val to the token (a new child for none) or
  // removes the child, then puts w:tcPr in schema order.
  void SetValueChild(core::ooxml::QName name, std::optional<std::string_view> token);
  void SetOnChild(core::ooxml::QName name, bool on);

  std::unique_ptr<WordTableCellBorder> borders_;
  pugi::xml_node cell_;
  mutable pugi::xml_node cellProperties_;
  WordTable* table_;
  WordTableRow* row_;
  WordDocument* document_;
};

}  // namespace marlune::word

template <>
struct std::hash<marlune::word::WordTableCell> : marlune::core::GetHashCodeHasher {};
