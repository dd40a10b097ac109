/*
 * Paints one segment of a prepared table row, a whole row or some of its lines, into the page's
 * content stream. The constructor works out once what the steps share: column edges, the cell that
 * starts in each column, the columns covered from above, whether the segment is the whole row and
 * which corners are round. Paint then runs the steps in a fixed order, since later content covers
 * earlier content: fills, marks, rules, text, cell borders. Merged cells that flow on their own
 * are left out of the cell steps and reported to the span flow instead. The row's structure
 * element has to be registered before the cell contents that hang from it.
 */
#include "pdf/layout/tables/rows/PreparedTableRowPainting.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "pdf/layout/graphics/borders/CellBorders.h"
#include "pdf/layout/graphics/borders/RoundedBorders.h"
#include "pdf/layout/graphics/borders/RulesAndRows.h"
#include "pdf/layout/lines/LineWriting.h"
#include "pdf/layout/passes/StructureServices.h"
#include "pdf/layout/tables/TableBorderGeometry.h"
#include "pdf/layout/tables/TableGridPainting.h"
#include "pdf/layout/tables/cells/FlowTableCellContent.h"
#include "pdf/layout/tables/cells/TableCellGeometry.h"
#include "pdf/layout/tables/cells/TableCellLayoutCache.h"
#include "pdf/layout/tables/rows/TableCellDataBarsAndIcons.h"
#include "pdf/layout/tables/rows/TableMergedCellSkips.h"
#include "pdf/layout/tables/rows/TableRowMetrics.h"
#include "pdf/layout/text/FontMetricsForOptions.h"
#include "pdf/writer/content/ContentStreamBuilder.h"

namespace marlune::pdf {

namespace {

// Lives for one segment and keeps references into the request, its geometry and the table, so all
// of them must outlive it. The only state that changes after construction is the row's structure
// element; everything else is fixed before the first step.
class RowPainter {
 public:
  // Members are initialized in the order they are declared, and several read earlier ones: the row
  // comes from the segment, the footer start from table and style, the cells from table, row and
  // column count. Reordering the declarations would read members not yet set. Y grows upward, so
  // the bottom is the top minus the height. Geometry and segment are dereferenced here and must
  // not be null.
  RowPainter(LayoutContext& context, const PaintPreparedTableRowRequest& paint)
      : context_(context),
        paint_(paint),
        geometry_(*paint.Geometry),
        table_(*geometry_.Table),
        style_(*geometry_.Style),
        rows_(geometry_.Rows),
        segment_(*paint.Segment),
        row_(segment_.Row),
        columnCount_(geometry_.ColumnCount()),
        spacing_(GetTableCellSpacing(style_)),
        footerStart_(static_cast<std::int32_t>(table_.Rows().size()) - style_.FooterRowCount()),
        top_(paint.Top),
        bottom_(paint.Top - segment_.Height),
        cells_(GetTableCellLayouts(table_, row_, columnCount_)),
        debug_(context.currentOptions->Debug.value_or(PdfDebugOptions{})),
        artifact_(context.tagged) {
    const bool rounded = geometry_.CornerRadius > 0;
    // The checked lookup throws for a row outside the prepared ones; the later steps index fonts
    // and leadings by the same row unchecked.
    const std::int32_t lineCount = rows_.LineCounts.at(row_);
    // Of a row of 5 lines, a segment starting at 0 with 5 lines is whole; one starting at 0 with 3
    // lines, or at 3 with 2, is only a part.
    wholeRow_ = segment_.StartLine == 0 && segment_.LineCount == lineCount;
    // Only the first lines of the table's first row can round the top, so a row continued on
    // another page starts with square corners.
    roundedTop_ = paint.AllowRoundedTop && rounded && row_ == 0 && segment_.StartLine == 0;
    // The bottom is round where the segment reaches the last line of the last row: start 3 plus 2
    // lines reaches 5 of 5, though the segment is not the whole row.
    roundedBottom_ = paint.AllowRoundedBottom && rounded && row_ == rows_.RowCount() - 1 &&
                     segment_.StartLine + segment_.LineCount >= lineCount;
    lefts_.reserve(columnCount_ + 1);
    double x = paint.X;
    // The spacing lies between columns: from x 50, with widths 100 and 80 and spacing 4, the left
    // edges are 50 and 154.
    for (const double width : geometry_.ColumnWidths) {
      lefts_.push_back(x);
      x += width + spacing_;
    }
    // A column in which no cell starts stays null, so the steps that walk by column must test the
    // pointer.
    cellAt_.assign(columnCount_, nullptr);
    for (const TableCellLayout& cell : cells_) cellAt_[cell.Column] = &cell;
    continuationSkip_ = GetRowSpanContinuationSkipColumns(table_, row_, columnCount_);
  }

  // The order of the steps is the stacking order on the page. Cell contents come after fills and
  // rules so that neither covers the text, and cell borders come last.
  void Paint() {
    const bool bold = rows_.BoldRows[row_];
    if (bold) MarkSimpleFont(context_, GetTableCellTextFont(*context_.currentOptions, true));
    // A repeated row is a second painting of the same row, so it must not be admitted to the span
    // flow again.
    if (!segment_.IsRepeat) paint_.SpanFlow->AdmitRow(row_, top_, bottom_, spacing_);
    // Written before the fills, so these can paint over part of the outline.
    if (debug_.DrawTableRowOutlines) {
      static const core::OfficeColor magenta = core::OfficeColor::FromNormalizedRgb(1, 0, 1, 255);
      DrawRowRect(content(), artifact_, {paint_.X, bottom_, geometry_.TableWidth, segment_.Height}, 0.6,
                  magenta);
    }
    const bool roundedRow = roundedTop_ || roundedBottom_;
    // The clip cuts the row and column fills, plain rectangles, to the round frame. It must be
    // restored before the cell fills, which bring their own corners, or it would also cut the
    // rules and text that follow.
    if (roundedRow) BeginRoundedClip(content(), RowFrame());
    FillRow();
    FillBodyColumns();
    if (roundedRow) ContentStreamBuilder(content()).RestoreState();
    FillCells();
    DrawCellMarks();
    DrawDebugBaseline(bold);
    DrawOuterRules();
    DrawSeparators();
    RegisterRowElement();
    PaintCellContents();
    DrawCellBorders();
    context_.SetPageDirty(true);
  }

 private:
  std::string& content() { return context_.content; }
  bool IsHeader() const noexcept { return segment_.IsHeader; }
  // With 10 rows and 2 footer rows the footer starts at row 8. Without footer rows the start
  // equals the row count, so no row passes. The header flag comes from the segment instead, so the
  // two tests are independent and callers ask for the header first.
  bool IsFooter() const noexcept { return row_ >= footerStart_; }
  // True for a merged cell that the span flow paints across rows and pages; fills, marks, contents
  // and borders all skip it here.
  bool IsFlowingSpanStart(std::int32_t column) const {
    return paint_.SpanFlow->FindByStart(row_, column) != nullptr;
  }

  // Corners run clockwise from the top left, the same order as in CellCorners.
  PdfRoundedFrame RowFrame() const {
    return {{paint_.X, bottom_, geometry_.TableWidth, segment_.Height},
            geometry_.CornerRadius,
            {roundedTop_, roundedTop_, roundedBottom_, roundedBottom_}};
  }

  TableGridRun GridRun(double y, const std::vector<bool>* skipped) const {
    return {&geometry_.ColumnWidths, paint_.X, spacing_, y, skipped, artifact_};
  }

  // The box of a cell hangs from the row top: a merged cell of a whole-row
  // segment reaches over the rows it covers, any other cell is the segment.
  double CellBoxHeight(const TableCellLayout& cell) const {
    // A part of a split row has no full heights to add up, so there even a merged cell is boxed to
    // the segment.
    if (wholeRow_ && cell.RowSpan > 1) return GetTableCellHeight(rows_.Heights, row_, spacing_, cell.RowSpan);
    return segment_.Height;
  }

  // A cell takes a round corner only where it touches that side of the table. In 4 columns, a cell
  // at column 2 spanning 2 ends at 4 and so counts as the right one; a cell spanning all columns
  // takes both sides.
  PdfRoundedCorners CellCorners(const TableCellLayout& cell) const {
    const bool left = cell.Column == 0;
    const bool right = cell.Column + cell.ColumnSpan >= columnCount_;
    return {roundedTop_ && left, roundedTop_ && right, roundedBottom_ && right, roundedBottom_ && left};
  }

  void FillRow() {
    std::optional<core::OfficeColor> fill;
    // Bands count body rows from 0 and the odd ones are filled: with one header row and no offset,
    // row 1 is band 0 and stays plain, row 2 is band 1 and is filled. The offset shifts this
    // count.
    const std::int32_t band = row_ + paint_.BandOffset - style_.HeaderRowCount();
    if (IsHeader() && style_.HeaderFill) {
      fill = style_.HeaderFill;
    } else if (IsFooter() && style_.FooterFill) {
      // A header or footer without its own fill stays unfilled; it never takes the alternate band
      // color.
      fill = style_.FooterFill;
    } else if (!IsHeader() && !IsFooter() && style_.AlternateRowFill && band >= 0 && band % 2 == 1) {
      fill = style_.AlternateRowFill;
    }
    // The columns covered by a merged cell from above are left out, or this fill would paint over
    // the part of that cell reaching into the row.
    if (fill) DrawTableRowFill(content(), GridRun(bottom_, &continuationSkip_), *fill, segment_.Height);
  }

  // Painted over the row fill, so a column color wins over the band color. Each fill is as wide as
  // its column and leaves the spacing between columns as it was.
  void FillBodyColumns() {
    if (IsHeader() || IsFooter() || style_.BodyColumnFills.empty()) return;
    const std::vector<bool> skipped = GetMergedCellContinuationSkipColumns(table_, row_, columnCount_);
    // Fills beyond the last column are ignored, and columns beyond the last fill get none.
    const auto count = std::min<std::size_t>(style_.BodyColumnFills.size(), columnCount_);
    for (std::size_t column = 0; column < count; ++column) {
      const auto& fill = style_.BodyColumnFills[column];
      if (!fill || skipped[column]) continue;
      DrawRowFill(content(), artifact_,
                  {lefts_[column], bottom_, geometry_.ColumnWidths[column], segment_.Height}, *fill);
    }
  }

  // Keyed by row and column of the cell's start. A fill given for a column where no cell starts,
  // or one covered from above, has no effect.
  void FillCells() {
    if (style_.CellFills().empty()) return;
    for (std::int32_t column = 0; column < columnCount_; ++column) {
      const auto fill = style_.CellFills().find({row_, column});
      const TableCellLayout* cell = cellAt_[column];
      if (fill == style_.CellFills().end() || !cell || continuationSkip_[column] ||
          IsFlowingSpanStart(column))
        continue;
      const double height = CellBoxHeight(*cell);
      // The box hangs from the row top, so for a merged cell of a whole row its lower edge lies
      // below this row's bottom.
      const PdfRoundedFrame frame{
          {lefts_[column], top_ - height,
           GetTableCellWidth(geometry_.ColumnWidths, column, spacing_, cell->ColumnSpan), height},
          geometry_.CornerRadius,
          CellCorners(*cell)};
      DrawRoundedRowFill(content(), frame, artifact_, fill->second);
    }
  }

  // Data bars and icons leave out the cells painted elsewhere: those a
  // merged cell from above covers and merged cells that flow on their own.
  void DrawCellMarks() {
    if (style_.CellDataBars().empty() && style_.CellIcons().empty()) return;
    // A copy, because the flowing cells are added to it while the other steps still need the plain
    // continuation columns.
    std::vector<bool> skipped = continuationSkip_;
    for (std::int32_t column = 0; column < columnCount_; ++column)
      if (IsFlowingSpanStart(column)) skipped[column] = true;
    TableCellMarkRow marks;
    marks.Style = &style_;
    marks.Cells = cells_;
    marks.Row = row_;
    marks.ColumnCount = columnCount_;
    marks.RowBox = {paint_.X, bottom_, geometry_.TableWidth, segment_.Height};
    marks.ColumnWidths = &geometry_.ColumnWidths;
    marks.RowHeights = &rows_.Heights;
    marks.CellSpacing = spacing_;
    marks.WholeRow = wholeRow_;
    marks.FirstLine = segment_.StartLine;
    marks.SkippedColumns = &skipped;
    if (DrawTableCellDataBars(content(), marks)) context_.SetPageDirty(true);
    if (DrawTableCellIcons(content(), marks)) context_.SetPageDirty(true);
  }

  // The first text baseline of the row, below the top padding.
  void DrawDebugBaseline(bool bold) {
    if (!debug_.DrawTableBaselines) return;
    static const core::OfficeColor green = core::OfficeColor::FromNormalizedRgb(0, 0.6, 0, 255);
    PdfCreateOptions& options = *context_.currentOptions;
    // With the top at 700, a top padding of 4 and an ascender of 9 the line lies at 687. The
    // ascender is that of the row's own font and size, hence the bold flag.
    const double baseline =
        top_ - GetTableCellPaddingTop(style_) -
        GetAscenderForOptions(GetTableCellTextFont(options, bold), &options, rows_.FontSizes[row_]);
    DrawTableHorizontalLine(content(), GridRun(baseline, nullptr), green, 0.4);
  }

  // Draws the table border around this row and the column rules inside it. Nothing is drawn
  // without a border color and a positive width.
  void DrawOuterRules() {
    if (!style_.BorderColor || style_.BorderWidth().ToPoints() <= 0) return;
    const core::OfficeColor& color = *style_.BorderColor;
    const double width = style_.BorderWidth().ToPoints();
    // The boundary above this row is the one below the row before it. Columns where a merged cell
    // crosses a boundary are skipped, so no rule cuts through the cell.
    const std::vector<bool> topSkip = GetRowSpanBoundarySkipColumns(table_, row_ - 1, columnCount_);
    const std::vector<bool> bottomSkip = GetRowSpanBoundarySkipColumns(table_, row_, columnCount_);
    const double right = paint_.X + geometry_.TableWidth;
    if (!roundedTop_ && !roundedBottom_) {
      // One rectangle will do only if no merged cell crosses the top or bottom; otherwise the
      // horizontal rules need gaps and each side is drawn alone.
      if (!HasSkippedColumns(&topSkip, columnCount_) && !HasSkippedColumns(&bottomSkip, columnCount_)) {
        DrawRowRect(content(), artifact_, {paint_.X, bottom_, geometry_.TableWidth, segment_.Height}, width,
                    color);
      } else {
        DrawTableHorizontalLine(content(), GridRun(top_, &topSkip), color, width);
        DrawTableHorizontalLine(content(), GridRun(bottom_, &bottomSkip), color, width);
        DrawVLine(content(), artifact_, {paint_.X, top_, bottom_}, width, color);
        DrawVLine(content(), artifact_, {right, top_, bottom_}, width, color);
      }
    } else {
      // With a round corner each side is stroked alone, because the top and bottom may differ: the
      // first row of a longer table has a round top and a straight bottom, which can still have
      // gaps for merged cells.
      const PdfRoundedFrame frame = RowFrame();
      if (roundedTop_) {
        DrawRoundedSideStroke(content(), PdfCellBorderEdge::Top, artifact_, frame, width, width, color);
      } else {
        DrawTableHorizontalLine(content(), GridRun(top_, &topSkip), color, width);
      }
      if (roundedBottom_) {
        DrawRoundedSideStroke(content(), PdfCellBorderEdge::Bottom, artifact_, frame, width, width, color);
      } else {
        DrawTableHorizontalLine(content(), GridRun(bottom_, &bottomSkip), color, width);
      }
      DrawRoundedSideStroke(content(), PdfCellBorderEdge::Left, artifact_, frame, width, width, color);
      DrawRoundedSideStroke(content(), PdfCellBorderEdge::Right, artifact_, frame, width, width, color);
    }
    // Stops before the last column, whose right edge is the table's side drawn above. Each rule
    // stands at the column's right edge, before the spacing.
    for (std::int32_t column = 0; column + 1 < columnCount_; ++column) {
      if (IsTableBoundaryInsideSpannedCell(table_, row_, column, columnCount_)) continue;
      static const core::OfficeColor blue = core::OfficeColor::FromNormalizedRgb(0, 0, 1, 255);
      DrawVLine(content(), artifact_, {lefts_[column] + geometry_.ColumnWidths[column], top_, bottom_},
                debug_.DrawTableColumns ? std::max(0.3, width) : width,
                debug_.DrawTableColumns ? blue : color);
    }
  }

  // A row draws its separator at its bottom; the first footer row also draws one at its top. The
  // early return for a missing color or width therefore comes after the footer part.
  void DrawSeparators() {
    if (row_ == footerStart_) {
      // Color and width fall back separately: a footer color with a footer width of 0 is drawn in
      // that color at the row separator's width. The header separator below works the same way.
      const auto& color =
          style_.FooterSeparatorColor ? style_.FooterSeparatorColor : style_.RowSeparatorColor;
      const double width = style_.FooterSeparatorWidth().ToPoints() > 0
                               ? style_.FooterSeparatorWidth().ToPoints()
                               : style_.RowSeparatorWidth().ToPoints();
      if (color && width > 0) {
        const std::vector<bool> skipped =
            GetRowSpanBoundarySkipColumns(table_, footerStart_ - 1, columnCount_);
        DrawTableHorizontalLine(content(), GridRun(top_, &skipped), *color, width);
      }
    }
    std::optional<core::OfficeColor> color = style_.RowSeparatorColor;
    double width = style_.RowSeparatorWidth().ToPoints();
    if (IsHeader()) {
      if (style_.HeaderSeparatorColor) color = style_.HeaderSeparatorColor;
      if (style_.HeaderSeparatorWidth().ToPoints() > 0) width = style_.HeaderSeparatorWidth().ToPoints();
    }
    if (!color || width <= 0) return;
    const std::vector<bool> skipped = GetRowSpanBoundarySkipColumns(table_, row_, columnCount_);
    DrawTableHorizontalLine(content(), GridRun(bottom_, &skipped), *color, width);
  }

  // An unset header or footer color is returned empty, not replaced by the body's text color.
  std::optional<core::OfficeColor> TextColor() const {
    if (IsHeader()) return style_.HeaderTextColor;
    if (IsFooter()) return style_.FooterTextColor;
    return style_.TextColor;
  }

  // The row's "TR": the one the segment continues, else a new one under
  // the table's element. The merged cells flowing past the row go under
  // the first row element of each page they stand on.
  void RegisterRowElement() {
    if (!context_.tagged) return;
    rowElement_ = paint_.RowElement;
    if (!rowElement_)
      rowElement_ = RegisterStructureContainer(context_, paint_.TableElement, u"TR", paint_.Segment).Element;
    // A repeated row is not bound, so the flowing cells never hang from the element of a
    // repetition.
    if (rowElement_ && !segment_.IsRepeat)
      paint_.SpanFlow->BindStructureRow(context_.generatedPageCount, rowElement_);
  }

  void PaintCellContents() {
    const std::optional<core::OfficeColor> color = TextColor();
    for (const TableCellLayout& cell : cells_) {
      if (IsFlowingSpanStart(cell.Column)) continue;
      // The reference may point to text wrapped again on demand, which is kept only for the last
      // such rows, so it is used within this pass and not stored.
      const TableCellTextLayout& layout = rows_.CellLayout(row_, cell.Column);
      // The row's line count leaves out merged cells, so the segment's range would cut them: in a
      // row of 2 lines, a merged cell of 7 would show only 2. On a whole row it paints all its
      // lines; viewport cells do so on any segment.
      const bool allLines = cell.Viewport || (wholeRow_ && cell.RowSpan > 1);
      FlowTableCellPaint paint;
      paint.Style = &style_;
      paint.Cell = &cell;
      paint.Layout = &layout;
      paint.Row = row_;
      paint.StartLine = allLines ? 0 : segment_.StartLine;
      paint.LineCount = allLines ? layout.LineCount() : segment_.LineCount;
      paint.CellX = lefts_[cell.Column];
      paint.RowTop = top_;
      paint.CellWidth = GetTableCellWidth(geometry_.ColumnWidths, cell.Column, spacing_, cell.ColumnSpan);
      paint.CellHeight = CellBoxHeight(cell);
      paint.FontSize = rows_.FontSizes[row_];
      paint.Leading = rows_.Leadings[row_];
      paint.Bold = rows_.BoldRows[row_];
      paint.TextColor = color;
      // Set for a repeated row, whose objects belong to its first painting.
      paint.SkipObjects = segment_.IsRepeat;
      if (rowElement_) paint.RowElement = rowElement_;
      paint.IsHeaderRow = segment_.IsHeader;
      paint.WholeRow = wholeRow_;
      RenderFlowTableCellContent(context_, paint);
    }
  }

  void DrawCellBorders() {
    if (style_.CellBorders().empty()) return;
    const bool collecting = paint_.CollapsedBorders != nullptr;
    const double outerWidth = style_.BorderColor ? style_.BorderWidth().ToPoints() : 0;
    for (std::int32_t column = 0; column < columnCount_; ++column) {
      const auto found = style_.CellBorders().find({row_, column});
      const TableCellLayout* cell = cellAt_[column];
      if (found == style_.CellBorders().end() || !cell || IsFlowingSpanStart(column) ||
          continuationSkip_[column])
        continue;
      const PdfCellBorder& border = *found->second;
      if (!HasCellBorderPaintOrConflict(&border, collecting)) continue;
      const double height = CellBoxHeight(*cell);
      const PdfPaintBox box{lefts_[column], top_ - height,
                            GetTableCellWidth(geometry_.ColumnWidths, column, spacing_, cell->ColumnSpan),
                            height};
      // Paired borders, and all borders when flowing merged cells have fills, go to a separate
      // buffer instead of the page content. The request must supply that buffer whenever either
      // case can occur.
      std::string& target = HasPairedCellBorder(border) || paint_.SpanFlow->HasFilledSpanCells
                                ? *paint_.DeferredBorders
                                : content();
      const PdfRoundedCorners corners = CellCorners(*cell);
      // Borders with hidden segments take the segment path below even at a round corner.
      if (!border.HasHiddenSegments() && corners.Any()) {
        PdfRoundedCellBorderFrame frame;
        frame.Collector = paint_.CollapsedBorders;
        frame.Artifact = artifact_;
        frame.ReferenceWidth = outerWidth;
        frame.Frame = {box, geometry_.CornerRadius, corners};
        DrawRoundedCellBorder(target, border, frame);
        continue;
      }
      const std::vector<double> columns =
          GetCellBorderSegmentLengths(geometry_.ColumnWidths, column, spacing_, cell->ColumnSpan);
      // Row heights describe the box only when the whole row is painted. For a part of a row the
      // list stays empty, since the prepared heights would not add up to the segment's height.
      const std::vector<double> rows =
          wholeRow_ ? GetCellBorderSegmentLengths(rows_.Heights, row_, spacing_, cell->RowSpan)
                    : std::vector<double>();
      PdfCellBorderFrame frame;
      frame.Collector = paint_.CollapsedBorders;
      frame.Artifact = artifact_;
      frame.HorizontalSegments = columns;
      frame.VerticalSegments = rows;
      frame.Box = box;
      DrawCellBorder(target, border, frame);
    }
  }

  LayoutContext& context_;
  const PaintPreparedTableRowRequest& paint_;
  const PreparedTableGeometry& geometry_;
  const TableBlock& table_;
  const PdfTableStyle& style_;
  const PreparedFlowTableRows& rows_;
  const TableRowSegment& segment_;
  std::int32_t row_;
  std::int32_t columnCount_;
  double spacing_;
  std::int32_t footerStart_;
  double top_;
  double bottom_;
  // A view of layouts stored elsewhere; the pointers by column lead into the same storage.
  std::span<const TableCellLayout> cells_;
  PdfDebugOptions debug_;
  // Decorations are layout artifacts on a tagged page.
  bool artifact_;
  // Stays null on an untagged page, and the cells are then painted without a row element.
  std::shared_ptr<const PdfWriter::PageStructElement> rowElement_;
  bool wholeRow_ = false;
  bool roundedTop_ = false;
  bool roundedBottom_ = false;
  // The left edge of every column, and the cell that starts in it.
  std::vector<double> lefts_;
  std::vector<const TableCellLayout*> cellAt_;
  std::vector<bool> continuationSkip_;
};

}  // namespace

// The painter is a temporary that ends with this statement, so the request needs to live no longer
// than the call.
void PaintPreparedTableRow(LayoutContext& context, const PaintPreparedTableRowRequest& request) {
  RowPainter(context, request).Paint();
}

}  // namespace marlune::pdf
