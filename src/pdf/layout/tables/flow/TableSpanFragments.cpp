/*
 * Paints the pieces of merged table cells that belong to the current page fragment and records how
 * much of each cell is done. A flush first turns the active cells with pending height into a list
 * of parts, fixing each part's box, line count, cut state and rounded corners while the cells
 * still hold their old progress. It then paints every fill, and after that goes cell by cell
 * through covered lines, text and borders. The placed lines and height are advanced in the same
 * cell objects, so the next flush starts where this one stopped.
 */
#include "pdf/layout/tables/flow/TableSpanFragments.h"

#include <algorithm>
#include <vector>

#include "pdf/layout/graphics/borders/CellBorders.h"
#include "pdf/layout/graphics/borders/RoundedBorders.h"
#include "pdf/layout/graphics/borders/RulesAndRows.h"
#include "pdf/layout/passes/StructureServices.h"
#include "pdf/layout/tables/TableBorderGeometry.h"
#include "pdf/layout/tables/TableBorderPreparation.h"
#include "pdf/layout/tables/cells/FlowTableCellContent.h"
#include "pdf/layout/tables/flow/TableSpanMeasurement.h"
#include "pdf/layout/tables/rows/PreparedTableRowPainting.h"
#include "pdf/layout/tables/rows/TableRowMetrics.h"
#include "pdf/writer/content/ContentStreamBuilder.h"

namespace marlune::pdf {
namespace {

// Points. A pending height at or below this counts as nothing to paint.
constexpr double kTolerance = 0.001;

// One cell's piece in this flush. Cell points into the flow's span list and is written through
// when the piece is committed, so that list must not grow or move while parts exist.
struct TakingPart {
  TableSpanCellFlow* Cell = nullptr;
  PdfPaintBox Box;
  std::int32_t Lines = 0;
  bool Continues = false;
  PdfRoundedCorners Corners;
};

// Adds the widths and gaps of the columns to the left. With TableX 50, widths 100 and 80 and
// spacing 5, column 2 starts at 50 + 105 + 85 = 240.
double CellX(const TableSpanFlushRequest& request, std::int32_t column) {
  const std::vector<double>& widths = request.Geometry->ColumnWidths;
  double x = request.TableX;
  for (std::int32_t c = 0; c < column; ++c) x += widths[c] + request.Spacing;
  return x;
}

// The border takes part in painting or in a collapsed-border conflict.
bool PaintsOrConflicts(const PdfCellBorder& border, const CollapsedTableBorders* collector) {
  if (HasRenderableCellBorder(&border)) return true;
  // Without a collector only a border that can be drawn counts. With one, a top or bottom priority
  // is enough, even if the border itself draws nothing.
  return collector != nullptr && (border.TopPriority != PdfCellBorderPriority::Unspecified ||
                                  border.BottomPriority != PdfCellBorderPriority::Unspecified);
}

void PaintFill(std::string& content, const TakingPart& part, double radius, const core::OfficeColor& color,
               bool artifact) {
  // The fill is a plain rectangle, so rounded corners come from a clip path set before it. The
  // clip lasts until the graphics state is restored, which is why the closing Q depends on the
  // same condition as the opening q.
  if (part.Corners.Any()) {
    content += "q\n";
    ContentStreamBuilder builder(content);
    AppendCornerRoundedPath(builder, {part.Box, radius, part.Corners});
    content += " h W n\n";
  }
  DrawRowFill(content, artifact, part.Box, color);
  if (part.Corners.Any()) content += "Q\n";
}

// Repaints the table border and the separators a fill covered.
void RepaintCoveredLines(std::string& content, const TableSpanFlushRequest& request, const TakingPart& part,
                         bool artifact) {
  const PdfTableStyle& style = *request.Geometry->Style;
  const TableSpanCellFlow& cell = *part.Cell;
  if (style.BorderColor && style.BorderWidth().ToPoints() > 0) {
    PdfCellBorder frame;
    frame.SetColor(style.BorderColor);
    frame.SetWidth(style.BorderWidth());
    if (part.Corners.Any()) {
      PdfRoundedCellBorderFrame rounded;
      rounded.Artifact = artifact;
      rounded.ReferenceWidth = style.BorderWidth().ToPoints();
      rounded.Frame = {part.Box, request.Geometry->CornerRadius, part.Corners};
      DrawRoundedCellBorder(content, frame, rounded);
    } else {
      PdfCellBorderFrame square;
      square.Artifact = artifact;
      square.Box = part.Box;
      DrawCellBorder(content, frame, square);
    }
  }
  const double right = part.Box.Right();
  // The upper separator belongs to the cell's real top edge, so a part that continues from an
  // earlier fragment gets none, nor does a cell in the table's first row.
  if (cell.StartRow == cell.FragmentFirstRow && cell.StartRow >= 1) {
    // True when the row directly above is a header row. With one header row, a cell starting at
    // row 1 qualifies (0 < 1) and one starting at row 2 does not. Colour and width fall back to
    // the row separator independently of each other.
    const bool belowHeader = cell.StartRow - 1 < style.HeaderRowCount();
    const std::optional<core::OfficeColor> color =
        belowHeader && style.HeaderSeparatorColor ? style.HeaderSeparatorColor : style.RowSeparatorColor;
    const double width = belowHeader && style.HeaderSeparatorWidth().ToPoints() > 0
                             ? style.HeaderSeparatorWidth().ToPoints()
                             : style.RowSeparatorWidth().ToPoints();
    if (color && width > 0)
      DrawHLine(content, artifact, {part.Box.X, right, cell.FragmentTop}, width, *color);
  }
  // A part that continues ends at a cut and not at a row edge, so it gets no separator below.
  if (!part.Continues && style.RowSeparatorColor && style.RowSeparatorWidth().ToPoints() > 0)
    DrawHLine(content, artifact, {part.Box.X, right, part.Box.Y}, style.RowSeparatorWidth().ToPoints(),
              *style.RowSeparatorColor);
}

// The admitted lines, in the cell's row element on the page: the row the
// cell was bound to, else a "TR" of its own under the table's element.
std::int32_t PaintText(LayoutContext& context, const TableSpanFlushRequest& request, const TakingPart& part,
                       const TableSpanCellFlow& cell) {
  const PreparedFlowTableRows& rows = request.Geometry->Rows;
  const std::int32_t start = cell.StartRow;
  FlowTableCellPaint paint;
  paint.Style = request.Geometry->Style.get();
  paint.Cell = &cell.Layout;
  paint.Layout = &rows.CellLayout(start, cell.Layout.Column);
  paint.Row = start;
  // Text resumes after the lines already placed, so this must be read before the caller advances
  // the count.
  paint.StartLine = cell.PlacedLineCount;
  paint.LineCount = part.Lines;
  paint.CellX = part.Box.X;
  paint.RowTop = cell.FragmentTop;
  paint.CellWidth = part.Box.Width;
  paint.CellHeight = cell.FragmentHeight;
  paint.FontSize = rows.FontSizes[start];
  paint.Leading = rows.Leadings[start];
  paint.Bold = rows.BoldRows[start];
  paint.TextColor = request.Geometry->Style->TextColor;
  // The part of the alignment's empty height that earlier fragments have not used up. With a
  // leading height of 50 and 30 already placed, the text starts 20 lower; from 50 placed onwards
  // the offset is 0.
  paint.VerticalOffset = std::max(0.0, cell.AlignmentLeadingHeight - cell.PlacedHeight);
  paint.SkipObjects = true;
  paint.RowElement = cell.StructureCell;
  if (!paint.RowElement)
    paint.RowElement = RegisterStructureContainer(context, request.StructureParent, u"TR", &cell).Element;
  paint.WholeRow = cell.PlacedLineCount == 0 && request.Row >= 0;
  // Rows covered in this fragment only: a part reaching from row 3 to row 5 spans 3.
  paint.RowSpanOverride = cell.LastAdmittedRow - cell.FragmentFirstRow + 1;
  return RenderFlowTableCellContent(context, paint);
}

void PaintBorders(std::string& content, const TableSpanFlushRequest& request, const TakingPart& part,
                  bool hadPlaced, bool artifact) {
  const PdfTableStyle& style = *request.Geometry->Style;
  const TableSpanCellFlow& cell = *part.Cell;
  const auto found = style.CellBorders().find(PdfTableCellKey{cell.StartRow, cell.Layout.Column});
  if (found != style.CellBorders().end() && PaintsOrConflicts(*found->second, request.CollapsedBorders)) {
    const PdfCellBorderPtr border = PrepareTableSpanFragmentBorder(
        *found->second, {cell.StartRow, cell.FragmentFirstRow, cell.LastAdmittedRow}, hadPlaced,
        part.Continues);
    if (request.CollapsedBorders != nullptr) request.CollapsedBorders->Retain(border);
    // A deferred border lands after the whole fragment, where later painting cannot cover it.
    // DeferredBorders must be set whenever this case can arise, as it is dereferenced unchecked.
    std::string& target = HasPairedCellBorder(*border) || request.SpanFlow->HasFilledSpanCells
                              ? *request.DeferredBorders
                              : content;
    const std::vector<double> columns = GetCellBorderSegmentLengths(
        request.Geometry->ColumnWidths, cell.Layout.Column, request.Spacing, cell.Layout.ColumnSpan);
    // Hidden segments force the square frame even at a rounded corner, since only that frame is
    // given the column and row segment lengths.
    if (!part.Corners.Any() || border->HasHiddenSegments()) {
      PdfCellBorderFrame frame;
      frame.Collector = request.CollapsedBorders;
      frame.Artifact = artifact;
      frame.Box = part.Box;
      frame.HorizontalSegments = columns;
      frame.VerticalSegments = cell.RowSegments;
      DrawCellBorder(target, *border, frame);
    } else {
      PdfRoundedCellBorderFrame frame;
      frame.Collector = request.CollapsedBorders;
      frame.Artifact = artifact;
      frame.ReferenceWidth = style.BorderColor ? style.BorderWidth().ToPoints() : 0;
      frame.Frame = {part.Box, request.Geometry->CornerRadius, part.Corners};
      DrawRoundedCellBorder(target, *border, frame);
    }
    return;
  }
  // A cell with its own border entry that neither paints nor conflicts stops here, so the table
  // border does not close its cuts.
  if (found != style.CellBorders().end() || !style.BorderColor || style.BorderWidth().ToPoints() <= 0) return;
  // A cell that fits in one part has no cut edge to close.
  if (!hadPlaced && !part.Continues) return;
  // The cut edges of the merged cell are closed in the table border.
  PdfCellBorder edges;
  edges.SetColor(style.BorderColor);
  edges.SetWidth(style.BorderWidth());
  edges.ShowTop = hadPlaced;
  edges.ShowBottom = part.Continues;
  edges.ShowLeft = edges.ShowRight = false;
  PdfCellBorderFrame frame;
  frame.Artifact = artifact;
  frame.Box = part.Box;
  DrawCellBorder(content, edges, frame);
}

}  // namespace

void FlushTableSpanFragments(LayoutContext& context, const TableSpanFlushRequest& request) {
  TableSpanFlow& flow = *request.SpanFlow;
  const PreparedTableGeometry& geometry = *request.Geometry;
  const PdfTableStyle& style = *geometry.Style;
  const TableSpanMetrics metrics = geometry.RowsView();
  const auto rowCount = static_cast<std::int32_t>(request.Table->Rows().size());
  std::vector<TakingPart> parts;
  for (std::size_t index : flow.ActiveSpans) {
    TableSpanCellFlow& cell = flow.Spans[index];
    if (cell.FragmentHeight <= kTolerance) continue;
    // This runs before the row filter, so a pending cell that ends further down also gets its
    // leading height fixed now.
    if (!cell.AlignmentLeadingResolved) {
      cell.AlignmentLeadingHeight = ResolveTableSpanAlignmentLeadingHeight(cell, metrics);
      cell.AlignmentLeadingResolved = true;
    }
    // EndRow is exclusive, so a flush for row 4 takes the cells whose EndRow is 5.
    if (request.Row >= 0 && cell.EndRow() - 1 != request.Row) continue;
    TakingPart part;
    part.Cell = &cell;
    const double width =
        GetTableCellWidth(geometry.ColumnWidths, cell.Layout.Column, request.Spacing, cell.Layout.ColumnSpan);
    // The y axis points up, so the box is anchored at its bottom: a top of 700 and a height of 120
    // give Y 580.
    part.Box = {CellX(request, cell.Layout.Column), cell.FragmentTop - cell.FragmentHeight, width,
                cell.FragmentHeight};
    if (request.PlannedLines) {
      // The lookup throws when the key is absent, so the plan must have an entry for every cell
      // this flush selects, including those that take 0 lines.
      part.Lines = request.PlannedLines->at(TableSpanKey{cell.StartRow, cell.Layout.Column});
    } else {
      TableSpanAdmission admission;
      admission.FragmentLimit = request.FragmentLimit;
      admission.LimitReduction = cell.EndRow() == rowCount ? request.LimitReduction : 0;
      part.Lines = GetTableSpanAdmittedLineCount(cell, metrics, admission);
    }
    // A flush of all pending cells treats each one as cut. Otherwise the lines decide: 5 placed
    // plus 4 admitted out of 12 is 9, so the cell goes on.
    part.Continues =
        request.Row < 0 || cell.PlacedLineCount + part.Lines <
                               geometry.Rows.CellLayout(cell.StartRow, cell.Layout.Column).LineCount();
    TableSpanCornerQuery corners;
    corners.ColumnCount = static_cast<std::int32_t>(geometry.ColumnWidths.size());
    corners.RowCount = rowCount;
    corners.Radius = geometry.CornerRadius;
    corners.TopAllowed = request.AllowRoundedTop;
    corners.BottomAllowed = request.AllowRoundedBottom;
    corners.ContentContinues = part.Continues;
    part.Corners = GetTableSpanFragmentCorners(cell, corners);
    parts.push_back(part);
  }
  if (parts.empty()) return;
  std::string& content = context.content;
  // Fills go first for all parts, so no cell's fill can cover a neighbour's text or borders.
  for (const TakingPart& part : parts) {
    context.cancellation.ThrowIfCancellationRequested();
    const auto fill = style.CellFills().find(PdfTableCellKey{part.Cell->StartRow, part.Cell->Layout.Column});
    if (fill != style.CellFills().end())
      PaintFill(content, part, geometry.CornerRadius, fill->second, context.tagged);
  }
  for (TakingPart& part : parts) {
    context.cancellation.ThrowIfCancellationRequested();
    TableSpanCellFlow& cell = *part.Cell;
    // Taken before the flag is set below, because the borders need to know whether an earlier part
    // exists above this one.
    const bool hadPlaced = cell.HasPlacedContent;
    if (style.CellFills().count(PdfTableCellKey{cell.StartRow, cell.Layout.Column}) != 0)
      RepaintCoveredLines(content, request, part, context.tagged);
    // Progress follows the count the text painter returns, not the admitted count.
    cell.PlacedLineCount += PaintText(context, request, part, cell);
    cell.HasPlacedContent = true;
    PaintBorders(content, request, part, hadPlaced, context.tagged);
    cell.PlacedHeight += cell.FragmentHeight;
    // With no pending height left, another flush skips this cell until rows add height again.
    cell.FragmentHeight = 0;
  }
  context.SetPageDirty(true);
}

}  // namespace marlune::pdf
