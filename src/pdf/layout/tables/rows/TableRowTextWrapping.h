#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <utility>

#include "core/CancellationToken.h"
#include "pdf/layout/tables/TableTextLayoutReuse.h"
#include "pdf/layout/tables/cells/TableCellText.h"
#include "pdf/model/options/PdfCreateOptions.h"
#include "pdf/model/tables/TableBlock.h"

namespace marlune::pdf {

struct PreparedFlowTableRows;
struct PreparedTableRowText;

// How one preparation of a flow table wraps the text of its cells, kept
// with the prepared rows. Past the bytes of lines a table keeps, a body row
// lets its text go once measured, keeping its widths, line counts and
// heights; it is wrapped again, alike, when its text is read, which happens
// while the row is placed (once in each layout pass). The last rows wrapped
// again are kept, so that the placement of one row wraps it once.
class TableRowTextWrapping {
 public:
  // The rows again wrapped that are kept.
  static constexpr std::size_t kRecentRows = 16;

  TableRowTextWrapping(const TableBlock& table, std::int32_t columnCount, PdfCreateOptionsPtr options,
                       bool wrapOverflowingNoWrap, core::CancellationToken cancellation);

  // The request for a row's plain text in its size, leading and face.
  TableCellTextRequest Request(double fontSize, double leading, bool bold) const;
  // The cell's layout, shared with the alike cells of the preparation.
  TableCellTextLayoutPtr Create(const TableCellLayout& cell, const TableCellTextRequest& request);
  // The text of a row whose text was let go, wrapped again at its widths in
  // its type settings.
  const PreparedTableRowText& Rewrap(const PreparedFlowTableRows& rows, std::int32_t row);

 private:
  const TableBlock* table_;
  std::int32_t columnCount_;
  PdfCreateOptionsPtr options_;
  PdfStandardFont regularFont_;
  bool wrapOverflowingNoWrap_;
  core::CancellationToken cancellation_;
  TableTextLayoutReuse reuse_;
  std::deque<std::pair<std::int32_t, std::shared_ptr<const PreparedTableRowText>>> recent_;
};

// A row's layouts with a one-line empty layout in every column left
// without one (one layout shared by them all).
void FillEmptyTableRowColumns(PreparedTableRowText& text, double leading);

}  // namespace marlune::pdf
