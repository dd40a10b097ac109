#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <pugixml.hpp>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/office/OfficeLength.h"
#include "word/WordElement.h"
#include "word/tables/WordTablePosition.h"
#include "word/tables/WordTableWidth.h"

namespace marlune::word {

class WordDocument;
class WordParagraph;
class WordTableRow;
class WordTableCell;
enum class WordTableAlignment : int;

// How a table's columns are laid out (w:tblLayout): to the content or to
// the grid.
enum class WordTableLayoutMode : int { Autofit = 0, Fixed = 1 };

// The built-in table styles a new table can name; their definitions join
// the styles part when a table first names them.
enum class WordTableStyle : int { TableGrid = 0, VantreloxModern = 1 };

struct XmlNodeHash {
  std::size_t operator()(pugi::xml_node node) const noexcept { return node.hash_value(); }
};

// The facade over one w:tbl. An editable view (not read-only) may add empty
// w:tcPr elements to the cells it reads and marks the document for the
// save-time table normalisation; a read-only view never changes the tree.
// Row facades are owned here and handed out again for the same w:tr.
class WordTable final : public WordElement {
 public:
  static constexpr std::int32_t kDefaultLookMask = 0x04A0;

  WordTable(WordDocument& document, pugi::xml_node table, bool readOnly, bool eager);
  ~WordTable() override;
  WordTable(const WordTable&) = delete;
  WordTable& operator=(const WordTable&) = delete;

  WordDocument& Document() const noexcept { return *document_; }
  pugi::xml_node Element() const noexcept { return table_; }
  bool IsReadOnly() const noexcept { return readOnly_; }
  const WordTablePosition& Position() const noexcept { return position_; }

  std::vector<WordTableRow*> Rows();
  WordTableRow& GetOrCreateRow(pugi::xml_node row, bool eagerCells);
  pugi::xml_node TableProperties() const;
  std::optional<std::u16string> Title() const;
  std::optional<std::u16string> Description() const;
  // The w:w of each w:gridCol that has one, in twips as lengths; FormatError
  // or OverflowError for text that is no 32-bit integer.
  std::vector<core::OfficeLength> GridColumnWidth() const;
  // Rewrites w:tblGrid with one w:gridCol a length (twips); the grid then
  // no longer follows the widths. A negative length is an
  // ArgumentOutOfRangeError ("value"), one beyond 32-bit twips an
  // OverflowError; nothing changes then.
  void SetGridColumnWidth(const std::vector<core::OfficeLength>& widths);
  // Writes w:tblPr/w:tblW and refreshes the grid from the cells' widths;
  // none removes it and the grid no longer follows the widths.
  void SetWidth(const std::optional<WordTableWidth>& width);
  // w:tblPr/w:jc "left", "center" or "right"; none removes it.
  void SetAlignment(std::optional<WordTableAlignment> alignment);
  // w:tblLayout "autofit" or "fixed"; another value changes nothing.
  void SetLayoutMode(WordTableLayoutMode mode);
  void SetLayoutAlgorithm(std::string_view token);
  bool AllowRowToBreakAcrossPages();
  std::vector<WordParagraph> Paragraphs();
  std::vector<WordTableCell*> Cells();
  std::vector<std::unique_ptr<WordTable>> NestedTables();
  bool IsNestedTable() const;
  // Adds an empty w:tblPr as the first child when there is none.
  pugi::xml_node CheckTableProperties();

  // The w:w of w:tblPr/w:tblW as an integer (0 without one) and as a fraction.
  std::int32_t TableWidthNativeValue() const;
  double TableWidthFraction() const;

  static std::int32_t GetTableLookMask(pugi::xml_node tableLook);
  static bool HasExpandedTableLookFlags(pugi::xml_node tableLook);
  static void ApplyExpandedTableLookFlag(std::optional<std::string_view> value, std::int32_t bit,
                                         std::int32_t& mask);
  static bool HasFirstRowFormatting(pugi::xml_node table);
  // w:val as at least four upper-case hexadecimal digits; the expanded
  // switches are removed.
  static void SetTableLookMask(pugi::xml_node tableLook, std::int32_t mask);
  // A new w:tblLook in the table properties (in its schema place) with the
  // mask of the switches that are on.
  static pugi::xml_node CreateTableLook(pugi::xml_node tableProperties, bool firstRow, bool lastRow,
                                        bool firstColumn, bool lastColumn, bool noHorizontalBand,
                                        bool noVerticalBand);

  // A new table of rows by columns in the style, appended to parent (a cell
  // or a header or footer root) and sized to the width (twips): equal
  // columns of at least 360 twips, the first row repeated for the modern
  // style. The document's tables are then normalised on save.
  static std::unique_ptr<WordTable> Create(WordDocument& document, std::int32_t rows, std::int32_t columns,
                                           WordTableStyle style, pugi::xml_node parent,
                                           std::int64_t availableWidthTwips);
  // The width divided among the columns (by 1 below two), at least 360.
  static std::int64_t GetDefaultColumnWidthTwips(std::int64_t width, std::int32_t columns);
  // The last section's page width less its margins and gutter (twips);
  // 9360 without a section or a width, or when 360 or less remains.
  static std::int64_t GetSectionTextWidthTwips(WordDocument& document);
  // A cell's own dxa width less 216 when more than 360 remains, else the
  // section's text width.
  static std::int64_t GetCellTextWidthTwips(WordDocument& document, pugi::xml_node cell);

 private:
  WordDocument* document_;
  pugi::xml_node table_;
  bool readOnly_;
  std::unordered_map<pugi::xml_node, std::unique_ptr<WordTableRow>, XmlNodeHash> rows_;
  WordTablePosition position_;
};

// The table as one list of cells per row.
namespace WordTableMatrix {
std::vector<std::vector<WordTableCell*>> Map(WordTable* table);
}

}  // namespace marlune::word
