/*
 * Measures how much height a table takes in the flow, either whole or, for a first-visual request,
 * just the piece that must stand where the table starts. The height is built from spacing, caption
 * and rows, with closing space added when the piece covers the whole table.
 * MeasureTableStartingRows decides how many rows the start needs, and header groups or a split
 * first row may then replace its answer.
 */
#include "pdf/layout/tables/flow/TableBlockMeasurement.h"

#include <algorithm>
#include <limits>

#include "pdf/layout/passes/ContinuationFrameHeights.h"
#include "pdf/layout/passes/LayoutPageLifecycle.h"
#include "pdf/layout/tables/cells/TableCellGeometry.h"
#include "pdf/layout/tables/flow/TableCaption.h"
#include "pdf/layout/tables/flow/TableFlowStyle.h"
#include "pdf/layout/tables/flow/TableGeometryMemo.h"
#include "pdf/layout/tables/flow/TableHeaderMeasurement.h"
#include "pdf/layout/tables/rows/TableRowMetrics.h"

namespace marlune::pdf {
namespace {

constexpr double kTolerance = 0.001;

// The scope may be a real one or one that is only being measured; both follow the column rules.
bool InColumnFlow(const LayoutContext& context) {
  return context.columnScope != nullptr || context.measuringColumnScope != nullptr;
}

}  // namespace

double MeasureTableBlockHeight(LayoutContext& context, const TableBlock& table,
                               const TableBlockMeasureRequest& request) {
  const PdfTableStyleView source =
      AlignNumericColumnHeaders(table, ResolveEffectiveTableStyle(context, table));
  RefuseTableOutsidePageFlow(context, table, *source);
  const double spacingBefore = ResolveTopLevelSpacingBefore(context, source->SpacingBefore().ToPoints());
  const double spacingAfter = source->SpacingAfter().ToPoints();
  const auto rowCount = static_cast<std::int32_t>(table.Rows().size());
  // A table without columns or rows still takes its spacing, but a first-visual request leaves out
  // the space after it.
  if (table.ColumnCount() == 0 || rowCount == 0)
    return spacingBefore + (request.FirstVisual ? 0 : spacingAfter);

  const TablePassGeometry prepared = PrepareTableGeometryForPass(context, table, source, request.Width);
  const PreparedTableGeometry& geometry = prepared.Geometry;
  const PdfTableStyle& style = *geometry.Style;
  const double cellSpacing = GetTableCellSpacing(style);
  const std::vector<double>& heights = geometry.Rows.Heights;
  const double caption =
      WrapTableCaption(context, style, GetTableBodyFontSize(style, request.FontSize), geometry.TableWidth)
          .Block(style);
  // A floating table stands at its position: it takes no spacing, and its
  // keep flag does not make it start whole.
  const bool positioned = style.Position != nullptr;
  const double spacing = positioned ? 0 : spacingBefore;
  const bool keptWhole = request.FirstVisual && style.KeepTogether && !positioned;
  // For a first-visual request this is a starting value that the branches below may replace. A
  // table kept whole counts all its rows even then.
  std::int32_t rows = !request.FirstVisual || keptWhole ? rowCount : 1;
  // Tells whether the counted rows are whole. A first piece of a split row can count as row 1 of 1
  // without being the entire table, so the row count alone does not settle it.
  bool complete = true;
  double body = 0;
  const double continuation = GetMeasuredContinuationFrameHeight(context);
  if (request.FirstVisual && !keptWhole && InColumnFlow(context)) {
    // A column flow starts the table with what its next frame must hold:
    // the header with its first body piece, else the first legal piece.
    const TableHeaderGroup group = MeasureTableHeaderStartingGroup(geometry, continuation);
    if (group.Height) {
      body = *group.Height;
      rows = group.RowCount;
      complete = group.WholeRows;
    } else {
      const TableRowPlacement first = MeasureTableFirstLegalRowFragmentHeight(geometry, 0, continuation);
      body = first.Height;
      complete = first.Whole;
    }
  } else if (request.FirstVisual && !keptWhole) {
    // Spacing and caption are passed only for the test against the frame. The returned height
    // covers the rows alone, and both are added once further down.
    body = MeasureTableStartingRows(context, style, false, 0, rows, spacing + caption, cellSpacing, heights);
    // The counted rows are all header rows here, as after a fall back to one row. The header's
    // starting group replaces them only when it is taller, so the measured start does not shrink.
    if (style.HeaderRowCount() >= rows) {
      const TableHeaderGroup group = MeasureTableHeaderStartingGroup(geometry, continuation);
      if (group.Height && *group.Height > body) {
        body = *group.Height;
        rows = group.RowCount;
        complete = group.WholeRows;
      }
    }
    // A row 300 high whose first legal piece is 40 needs only 40 to start, and the table is then
    // not complete.
    if (rows == 1 && GetTableWholeHeaderRowCount(style) == 0) {
      // A first row that may split starts with its first legal piece.
      const TableRowPlacement first = MeasureTableFirstLegalRowFragmentHeight(geometry, 0, continuation);
      if (first.Height < body) {
        body = first.Height;
        complete = first.Whole;
      }
    }
  } else {
    // The whole table is wanted here, so all its rows count, whatever the frame can hold.
    body = GetTableRowsHeight(heights, 0, cellSpacing, rows);
  }
  double height = spacing + caption + body;
  if (positioned) return height;
  if (!request.FirstVisual) return height + spacingAfter;
  // The closing parts belong after the table's last row, so they count only when the piece reaches
  // it.
  const bool whole = keptWhole || (rows == rowCount && complete);
  // A table kept whole adds its space after regardless of the flag. Otherwise, with 6 after and a
  // closing space of 4, a complete table adds 10 with the flag and 4 without.
  if (keptWhole || (whole && request.ClosingFlag)) height += spacingAfter;
  if (whole) height += request.ClosingSpace;
  return height;
}

// Returns the height of the starting rows and writes their number to rows; the value passed in is
// not read. The count is used only when useCount is set, else the style's minimum applies.
double MeasureTableStartingRows(const LayoutContext& context, const PdfTableStyle& style, bool useCount,
                                std::int32_t count, std::int32_t& rows, double spacingBefore,
                                double cellSpacing, const std::vector<double>& rowHeights) {
  const auto rowCount = static_cast<std::int32_t>(rowHeights.size());
  if (style.Position != nullptr) {
    // A floating table starts with its first row.
    rows = std::min(1, rowCount);
    return GetTableRowsHeight(rowHeights, 0, cellSpacing, rows);
  }
  const std::int32_t body = std::max(0, rowCount - style.HeaderRowCount() - style.FooterRowCount());
  const std::int32_t wanted = useCount ? count : style.MinimumBodyRowsOnFirstPage();
  // Of 5 rows with 1 header, 1 footer and a minimum of 2, the body has 3 and the start takes 1 + 2
  // = 3 rows. The clamp keeps at least one row even when neither header nor body asks for any.
  rows = std::clamp(style.HeaderRowCount() + std::min(body, wanted), 1, std::max(1, rowCount));
  // Inside a Columns block a later frame may be taller than this one.
  const double frame = InColumnFlow(context) ? std::max(GetFullPageContentHeight(context),
                                                        GetMeasuredContinuationFrameHeight(context))
                                             : GetFullPageContentHeight(context);
  // A single row gets no limit, as there is no smaller start to fall back to.
  const double limit = rows < 2 ? std::numeric_limits<double>::infinity() : frame;
  const double sum = GetTableRowsHeight(rowHeights, 0, cellSpacing, rows);
  // With 20 of spacing and 690 of rows in a frame of 700, the group does not fit even on a full
  // page, so the start shrinks to the first row.
  if (spacingBefore + sum > limit + kTolerance) {
    rows = 1;
    return GetTableRowsHeight(rowHeights, 0, cellSpacing, 1);
  }
  return sum;
}

}  // namespace marlune::pdf
