/*
 * Fixes a table for one available width in steps that feed each other: the style's widths,
 * validation, the columns, the rows at those columns, and last the corner radius. The working
 * style lives in the geometry and the column step may replace it, so later steps read it from
 * there. Rows and their contained cells are set together through one method.
 */
#include "pdf/layout/tables/TableGeometry.h"

#include <algorithm>
#include <utility>

#include "pdf/layout/tables/TableValidation.h"
#include "pdf/layout/tables/cells/TableCellGeometry.h"
#include "pdf/layout/tables/columns/TableColumnLayout.h"
#include "pdf/layout/tables/columns/TableColumnMemo.h"
#include "pdf/layout/tables/rows/FlowTableRowPreparation.h"
#include "pdf/model/tables/PdfTableContainedWidth.h"

namespace marlune::pdf {

// The view is built from the addresses of this object's rows and column widths and from its
// style's raw pointer. It must not outlive the geometry, and a copy needs a view of its own. The
// style must be set, since it is dereferenced.
PreparedTableRowsView PreparedTableGeometry::RowsView() const {
  return {Table, Style.get(), &Rows, ColumnCount(), &ColumnWidths, GetTableCellSpacing(*Style)};
}

void PreparedTableGeometry::SetRows(PreparedFlowTableRows rows) {
  // The rows are stored first because the contained cells are prepared from the member; the
  // parameter has been moved from by then. The column count comes from the column widths, so those
  // must already be in place.
  Rows = std::move(rows);
  ContainedCells = PrepareContainedTableCells(*Table, ColumnCount(), Rows);
}

TableColumnLayout ResolveTableGeometryColumns(LayoutContext& context, const TableBlock& table,
                                              PdfTableStyleView& style, double availableWidth,
                                              const PdfTableStyleView& source) {
  PdfCreateOptions& options = *context.currentOptions;
  const auto rowCount = static_cast<std::int32_t>(table.Rows().size());
  TableColumnLayoutRequest columns;
  columns.Table = &table;
  columns.Options = &options;
  columns.ColumnCount = table.ColumnCount();
  columns.FrameWidth = availableWidth;
  columns.BodyFontSize = GetTableBodyFontSize(*style, options.DefaultFontSize().ToPoints());
  columns.HeaderRowCount = style->HeaderRowCount();
  // This is the index of the first footer row: 10 rows with 2 footer rows give 8, so rows 8 and 9
  // are the footer. Without footer rows it equals the row count.
  columns.FooterStartRow = rowCount - style->FooterRowCount();
  columns.Cancellation = context.cancellation;
  columns.Memo = &GetPassTableColumnMemo(context);
  columns.MemoOptions = GetTableMemoOptions(context);
  columns.MemoSource = source;
  return ResolveTableColumnLayout(columns, style);
}

PreparedTableGeometry PrepareTableGeometry(LayoutContext& context, const TableBlock& table,
                                           const PdfTableStyleView& style, double availableWidth,
                                           bool roundTopAllowed, bool roundBottomAllowed,
                                           const PdfTableStyleView& source) {
  context.cancellation.ThrowIfCancellationRequested();
  PreparedTableGeometry geometry;
  geometry.Table = &table;
  geometry.Style = ResolveContainedTableWidth(style, availableWidth);
  const std::int32_t columnCount = table.ColumnCount();
  // Validation comes before any column or row is measured, so its errors surface before that work
  // starts.
  ValidateFlowTable(table, *geometry.Style, columnCount);

  const auto rowCount = static_cast<std::int32_t>(table.Rows().size());
  const std::int32_t headerRowCount = geometry.Style->HeaderRowCount();
  const std::int32_t footerStart = rowCount - geometry.Style->FooterRowCount();
  TableColumnLayout layout =
      ResolveTableGeometryColumns(context, table, geometry.Style, availableWidth, source);
  // The widths move into the geometry before the rows are prepared: the row request points at this
  // vector, and SetRows takes its column count from it.
  geometry.ColumnWidths = std::move(layout.ColumnWidths);
  geometry.TableWidth = layout.TableWidth;

  const double spacing = GetTableCellSpacing(*geometry.Style);
  FlowTableRowsRequest rows;
  rows.Table = &table;
  // The raw pointer is taken only after the columns are resolved, as that step may put another
  // style in its place. The geometry keeps the style alive during the call.
  rows.Style = geometry.Style.get();
  rows.ColumnCount = columnCount;
  rows.ColumnWidths = &geometry.ColumnWidths;
  rows.HorizontalCellSpacing = spacing;
  rows.VerticalCellSpacing = spacing;
  rows.HeaderRowCount = headerRowCount;
  rows.FooterStartRow = footerStart;
  geometry.SetRows(PrepareFlowTableRows(context, rows));

  // The radius has to wait for the prepared row heights and the final column widths, which limit
  // it.
  geometry.CornerRadius =
      ResolveTableCornerRadius(*geometry.Style, geometry.TableWidth, geometry.ColumnWidths,
                               geometry.Rows.Heights, roundTopAllowed, roundBottomAllowed);
  return geometry;
}

double ResolveTableCornerRadius(const PdfTableStyle& style, double tableWidth,
                                const std::vector<double>& columnWidths,
                                const std::vector<double>& rowHeights, bool roundTopAllowed,
                                bool roundBottomAllowed) {
  const double radius = style.CornerRadius().ToPoints();
  if (radius <= 0) return 0;
  double limit = tableWidth;
  if (!columnWidths.empty()) limit = std::min({limit, columnWidths.front(), columnWidths.back()});
  if (!rowHeights.empty()) {
    // A row limits the radius only where its edge may be rounded, so a low first row does not
    // flatten the bottom corners when the top stays square.
    if (roundTopAllowed) limit = std::min(limit, rowHeights.front());
    if (roundBottomAllowed) limit = std::min(limit, rowHeights.back());
  }
  // Halving lets two corners share one side without overlapping. A radius of 12 with a table width
  // of 200, end columns of 60 and 18 and an allowed first row of 30 has the limit 18 and becomes
  // 9.
  return std::min(radius, 0.5 * limit);
}

}  // namespace marlune::pdf
