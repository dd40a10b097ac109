#pragma once

#include <vector>

#include "pdf/layout/passes/LayoutContext.h"
#include "pdf/layout/tables/columns/TableColumnLayout.h"
#include "pdf/layout/tables/contained/ContainedTableCells.h"
#include "pdf/layout/tables/rows/PreparedFlowTableRows.h"
#include "pdf/model/tables/PdfTableStyle.h"
#include "pdf/model/tables/TableBlock.h"

namespace marlune::pdf {

// A table fixed for one available width (points): the style it is laid out
// with, its column widths and width, every row prepared at those widths,
// the cells of those rows whose blocks flow in order, and the corner radius
// its outline may use. Planners copy it with other row heights.
struct PreparedTableGeometry {
  const TableBlock* Table = nullptr;
  PdfTableStyleView Style;
  PreparedFlowTableRows Rows;
  std::vector<double> ColumnWidths;
  double TableWidth = 0;
  // 0 when the outline is not rounded.
  double CornerRadius = 0;
  // The rows' cells whose blocks flow in order; empty when none does.
  PreparedContainedCells ContainedCells;

  std::int32_t ColumnCount() const noexcept { return static_cast<std::int32_t>(ColumnWidths.size()); }
  PreparedTableRowsView RowsView() const;
  // Takes rows prepared anew (a continuation) with their contained cells.
  void SetRows(PreparedFlowTableRows rows);
};

// Validates the table and fixes it for the width: the style's relative
// widths made absolute, the columns resolved (a relieved copy of the style
// kept when narrow cells lose their paddings), the rows prepared at the
// columns. style is the table's effective style with its paired borders
// prepared. The first and last row limit the corner radius when their edge
// of the table may be rounded. With source, the style given was prepared
// from, the column measurement is kept in the pass's memo by it.
// Cancellation and validation errors pass.
PreparedTableGeometry PrepareTableGeometry(LayoutContext& context, const TableBlock& table,
                                           const PdfTableStyleView& style, double availableWidth,
                                           bool roundTopAllowed, bool roundBottomAllowed,
                                           const PdfTableStyleView& source = nullptr);

// The columns of the table for the available width; style is its working
// style, already fixed for that width (relative widths made absolute), and
// is replaced by a relieved copy when narrow cells lose their paddings.
// With source, the column measurement is kept in the pass's memo by it.
TableColumnLayout ResolveTableGeometryColumns(LayoutContext& context, const TableBlock& table,
                                              PdfTableStyleView& style, double availableWidth,
                                              const PdfTableStyleView& source = nullptr);

// The style's corner radius, but no more than half the table width, the
// first and last column widths and, where rounding is allowed there, the
// first and last row heights; 0 for a radius that is not positive.
double ResolveTableCornerRadius(const PdfTableStyle& style, double tableWidth,
                                const std::vector<double>& columnWidths,
                                const std::vector<double>& rowHeights, bool roundTopAllowed,
                                bool roundBottomAllowed);

}  // namespace marlune::pdf
