#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "pdf/model/blocks/IPdfBlock.h"
#include "pdf/model/blocks/PdfAlign.h"
#include "pdf/model/tables/PdfTableCell.h"
#include "pdf/model/tables/PdfTableStyle.h"

namespace marlune::pdf {

using PdfTableRow = std::vector<PdfTableCellPtr>;
using PdfTableRows = std::vector<PdfTableRow>;

// The table layout's placement of the cells in the grid (its type lives
// with the layout); the block keeps the last one built.
class TableCellLayoutCache;

// A table: rows of cells and a private copy of its style, or none (the
// layout then takes the options' default table style, else the built-in
// light one).
class TableBlock final : public IPdfBlock {
 public:
  static constexpr PdfBlockKind kKind = PdfBlockKind::Table;

  // Null rows are an ArgumentNullError; the alignment must be Left, Center
  // or Right after Start and End are mapped ("align"); null cells, and row
  // spans reaching below the last row and two cells of one named
  // destination, are ArgumentErrors ("rows"). Cells
  // with block content are cloned, the others shared; the style is cloned.
  TableBlock(const PdfTableRows* rows, const PdfTableStyleView& style, PdfAlign align = PdfAlign::Left);

  const PdfTableRows& Rows() const noexcept { return rows_; }
  // The cells' texts, row by row.
  const std::vector<std::vector<std::u16string>>& TextRows() const noexcept { return textRows_; }
  const PdfTableStyleView& Style() const noexcept { return style_; }
  PdfAlign Align() const noexcept { return align_; }
  // The grid columns the rows occupy, spans included (0 without rows).
  std::int32_t ColumnCount() const noexcept { return columnCount_; }
  // The largest NestedTableDepth of the cells.
  std::int32_t NestingDepth() const noexcept { return nestingDepth_; }

  // A new table over copies of the rows, the style and the alignment.
  std::shared_ptr<TableBlock> Clone() const;

  const std::shared_ptr<const TableCellLayoutCache>& CellLayoutCache() const noexcept {
    return cellLayoutCache_;
  }
  void SetCellLayoutCache(std::shared_ptr<const TableCellLayoutCache> cache) const noexcept {
    cellLayoutCache_ = std::move(cache);
  }

 private:
  PdfTableRows rows_;
  std::vector<std::vector<std::u16string>> textRows_;
  PdfTableStyleView style_;
  PdfAlign align_ = PdfAlign::Left;
  std::int32_t columnCount_ = 0;
  std::int32_t nestingDepth_ = 0;
  mutable std::shared_ptr<const TableCellLayoutCache> cellLayoutCache_;
};

}  // namespace marlune::pdf
