#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/office/OfficeValueHash.h"
#include "pdf/model/tables/TableBlock.h"

namespace marlune::pdf {

// One source cell as the grid sees it: its content and its first column,
// with the spans clipped to the grid. The inline pictures of its runs and
// paragraphs are projected for its text rotation.
struct TableCellLayout {
  std::u16string Text;
  PdfRunList Runs;
  std::vector<PdfTableCellParagraphPtr> Paragraphs;
  PdfBlockList Blocks;
  std::vector<PdfTableCellImagePtr> Images;
  std::vector<PdfTableCellDrawingPtr> Drawings;
  std::vector<PdfTableCellCheckBoxPtr> CheckBoxes;
  std::vector<PdfTableCellFormFieldPtr> FormFields;
  // A link over the whole cell (a URI or a named destination), what a
  // viewer shows for it, and a destination at the cell.
  std::optional<std::u16string> LinkUri;
  std::optional<std::u16string> LinkDestinationName;
  std::optional<std::u16string> LinkContents;
  std::optional<std::u16string> NamedDestinationName;
  // A window the cell's content is shown through, clipped.
  std::optional<PdfTableCellViewport> Viewport;
  std::int32_t Column = 0;
  std::int32_t ColumnSpan = 1;
  std::int32_t RowSpan = 1;
  std::int32_t TextRotation = 0;
  bool NoWrap = false;
  bool ShrinkTextToFit = false;
  std::optional<double> OrientedRowTextHeight;

  // The cell at a column, its spans as given.
  static TableCellLayout FromCell(const PdfTableCell& cell, std::int32_t column, std::int32_t columnSpan,
                                  std::int32_t rowSpan);
  bool IsRotated() const noexcept { return TextRotation != 0; }
  // Pictures, drawings, check boxes and form fields stacked below the text.
  bool HasObjects() const noexcept {
    return !Images.empty() || !Drawings.empty() || !CheckBoxes.empty() || !FormFields.empty();
  }

  // Member by member: the content lists by the identity of their entries,
  // the row text height with NaN equal to NaN.
  friend bool operator==(const TableCellLayout& a, const TableCellLayout& b) noexcept;
  std::int32_t GetHashCode() const noexcept;
  // "TableCellLayout { Text = a, Runs = [PdfTextRun], ... }": the members
  // in the order the grid reads them, list entries and objects by type.
  std::string ToString() const;
};

}  // namespace marlune::pdf

template <>
struct std::hash<marlune::pdf::TableCellLayout> : marlune::core::GetHashCodeHasher {};
