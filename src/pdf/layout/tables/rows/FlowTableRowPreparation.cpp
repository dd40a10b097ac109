/*
 * Prepares the rows of a table for laying out in page fragments: type size and leading, wrapped
 * text, line counts and heights. Rows are handled from top to bottom, each one settling its type
 * first, then its text, then its measured height. Merged cells are left out of that height and are
 * applied to the finished rows at the end. When an earlier preparation is supplied, a continued
 * row resumes from its lines and an unchanged row shares its text. A running byte count decides
 * when the text of measured body rows is dropped and only the measurements kept.
 */
#include "pdf/layout/tables/rows/FlowTableRowPreparation.h"

#include <algorithm>
#include <cmath>

#include "pdf/layout/passes/LayoutPageLifecycle.h"
#include "pdf/layout/tables/cells/TableCellGeometry.h"
#include "pdf/layout/tables/cells/TableCellLayoutCache.h"
#include "pdf/layout/tables/cells/TableCellText.h"
#include "pdf/layout/tables/contained/ContainedCellFlow.h"
#include "pdf/layout/tables/rows/TableRowMetrics.h"
#include "pdf/layout/tables/rows/TableRowSpanHeights.h"
#include "pdf/layout/tables/rows/TableRowTextWrapping.h"

namespace marlune::pdf {

namespace {

constexpr double kTolerance = 0.001;
// Paddings wider than the column would leave no width or a negative one; wrapping then gets this
// much instead.
constexpr double kMinimumContentWidth = 1;

// How one row's text is set.
struct RowType {
  double FontSize = 0;
  double Leading = 0;
  double FontScale = 1;
  bool Bold = false;
};

// Serves a single run. It keeps references to the context and the request, so both must outlive
// it, and its byte count is never reset.
class RowPreparation {
 public:
  // The request's table and style and the context's current options are dereferenced here, so all
  // must be set. The base font size reads options_, which works because options_ is declared
  // before it.
  RowPreparation(LayoutContext& context, const FlowTableRowsRequest& request)
      : context_(context),
        request_(request),
        style_(*request.Style),
        options_(*context.currentOptions),
        wrapping_(std::make_shared<TableRowTextWrapping>(*request.Table, request.ColumnCount,
                                                         context.currentOptions,
                                                         request.Style->CompressColumnMinimums,
                                                         context.cancellation)),
        previous_(request.PreviousRows),
        baseFontSize_(request.FontSizeOverride.value_or(options_.DefaultFontSize().ToPoints())) {}

  PreparedFlowTableRows Run() {
    const auto rowCount = static_cast<std::int32_t>(request_.Table->Rows().size());
    PreparedFlowTableRows rows(rowCount);
    // The wrapping object is shared with the result, so it lives on after this preparation is
    // gone.
    rows.Wrapping = wrapping_;
    for (std::int32_t row = 0; row < rowCount; ++row) {
      context_.cancellation.ThrowIfCancellationRequested();
      PrepareRow(rows, row);
    }
    // Has to follow the loop, since a merged cell's need can only be compared with its rows once
    // all of them have a height.
    ApplyTableRowSpanHeights(
        {request_.Table, request_.Style, request_.ColumnCount, request_.VerticalCellSpacing}, rows);
    return rows;
  }

 private:
  // Only one row can continue, and only if some of its lines are consumed and the earlier
  // preparation that holds them is at hand.
  bool Continues(std::int32_t row) const {
    return row == request_.ContinuationRow && request_.ConsumedLineCount > 0 && previous_ != nullptr;
  }

  RowType TypeOf(std::int32_t row, bool continues) const {
    RowType type;
    type.FontSize =
        GetTableRowFontSize(style_, row, {request_.HeaderRowCount, request_.FooterStartRow}, baseFontSize_);
    type.Bold = row < request_.HeaderRowCount   ? style_.HeaderBold
                : row < request_.FooterStartRow ? false
                                                : style_.FooterBold;
    // A continued row may shrink but never grow. If the style asks for 10 and the row was set at
    // 8, it stays at 8 and keeps its old leading. If the style asks for 8 after 10, the size drops
    // to 8 and the leading is computed anew.
    if (continues) {
      const double previousSize = previous_->FontSizes[row];
      type.FontSize = std::min(type.FontSize, previousSize);
      type.FontScale = std::min(type.FontScale, previous_->FontScales[row]);
      if (std::abs(type.FontSize - previousSize) <= kTolerance) {
        type.Leading = previous_->Leadings[row];
        return type;
      }
    }
    type.Leading = GetTableLeading(style_, type.FontSize);
    return type;
  }

  // Lines of the cell placed on earlier pages, 0 for a cell that starts.
  std::int32_t ConsumedLines(std::int32_t row, const TableCellLayout& cell, bool rowContinues) const {
    // Without earlier rows there is no layout to resume, so every cell starts afresh whatever the
    // request says.
    if (previous_ == nullptr) return 0;
    if (request_.SpanFlow) {
      // A merged cell tracked by the flow has its own progress, which takes precedence over the
      // row's consumed count and applies even when the row itself does not continue.
      if (const TableSpanCellFlow* span = request_.SpanFlow->FindByStart(row, cell.Column)) {
        return span->PlacedLineCount;
      }
    }
    return rowContinues ? request_.ConsumedLineCount : 0;
  }

  // The cell's width inside its paddings, unclamped.
  double InnerWidth(std::int32_t row, const TableCellLayout& cell) const {
    const double width =
        GetTableCellContentWidth(cell, GetTableCellWidth(*request_.ColumnWidths, cell.Column,
                                                         request_.HorizontalCellSpacing, cell.ColumnSpan));
    return width - GetTableCellPaddingLeft(style_, row, cell.Column) -
           GetTableCellPaddingRight(style_, row, cell.Column);
  }

  // Used for wrapping plain text and for comparing with earlier rows. Cells holding blocks are
  // given the unclamped width instead.
  double ContentWidth(std::int32_t row, const TableCellLayout& cell) const {
    return std::max(kMinimumContentWidth, InnerWidth(row, cell));
  }

  // A cell that holds blocks flows them at its own width; null when they
  // hold nothing to measure.
  TableCellTextLayoutPtr CreateContainedLayout(std::int32_t row, const TableCellLayout& cell,
                                               const RowType& type) {
    ContainedCellRowType contained;
    contained.FontSize = type.FontSize;
    contained.Leading = type.Leading;
    contained.Bold = type.Bold;
    contained.TextColor = row < request_.HeaderRowCount   ? style_.HeaderTextColor
                          : row < request_.FooterStartRow ? style_.TextColor
                                                          : style_.FooterTextColor;
    // A unit inside the cell can be no taller than a full page's content less the cell's own
    // vertical paddings.
    contained.UnitHeightLimit = GetFullPageContentHeight(context_) -
                                GetTableCellPaddingTop(style_, row, cell.Column) -
                                GetTableCellPaddingBottom(style_, row, cell.Column);
    return CreateContainedCellTextLayout(context_, cell, InnerWidth(row, cell), contained);
  }

  // The earlier preparation's row when it was set and wrapped alike: the
  // continuation style of a later frame changes only top paddings, so a
  // table laid out again there keeps the text of its other rows.
  bool KeepsPreviousText(std::int32_t row, const RowType& type, const PreparedTableRowText& text) const {
    // The sizes and widths are compared exactly, so the slightest difference wraps the row again.
    // Text that was itself a continuation is never reused, as it stands for a partly consumed row.
    if (previous_ == nullptr || row >= previous_->RowCount()) return false;
    const PreparedTableRowText& kept = *previous_->CellLayouts[row];
    return !kept.Continued && previous_->FontSizes[row] == type.FontSize &&
           previous_->Leadings[row] == type.Leading && previous_->FontScales[row] == type.FontScale &&
           previous_->BoldRows[row] == type.Bold && kept.ContentWidths == text.ContentWidths;
  }

  std::shared_ptr<const PreparedTableRowText> PrepareText(std::int32_t row,
                                                          std::span<const TableCellLayout> cells,
                                                          const RowType& type, bool rowContinues) {
    auto text = std::make_shared<PreparedTableRowText>();
    const auto columns = static_cast<std::size_t>(std::max(0, request_.ColumnCount));
    text->Layouts.resize(columns);
    text->ContentWidths.assign(columns, 0);
    std::vector<std::int32_t> consumed(cells.size(), 0);
    // Widths and consumed lines are gathered for all cells first, because the choice to reuse the
    // earlier row needs the complete set before any wrapping is done.
    for (std::size_t i = 0; i < cells.size(); ++i) {
      text->ContentWidths[cells[i].Column] = ContentWidth(row, cells[i]);
      consumed[i] = ConsumedLines(row, cells[i], rowContinues);
      text->Continued = text->Continued || consumed[i] > 0;
    }
    // Shares the earlier row's object instead of copying it. That object may already have let its
    // text go, in which case its stored measurements are used.
    if (!text->Continued && KeepsPreviousText(row, type, *text)) return previous_->CellLayouts[row];

    // One request serves the whole row; only the available width changes from cell to cell.
    TableCellTextRequest wrap = wrapping_->Request(type.FontSize, type.Leading, type.Bold);
    for (std::size_t i = 0; i < cells.size(); ++i) {
      const TableCellLayout& cell = cells[i];
      wrap.AvailableWidth = text->ContentWidths[cell.Column];
      TableCellTextLayoutPtr& layout = text->Layouts[cell.Column];
      if (consumed[i] > 0) {
        // previous_ cannot be null here, because the consumed count is 0 without it.
        layout =
            ContinueTableCellTextLayout(previous_->CellLayout(row, cell.Column), consumed[i], cell, wrap);
        continue;
      }
      if (!cell.Blocks.empty()) layout = CreateContainedLayout(row, cell, type);
      // Also reached by a cell whose blocks gave no layout, so it still ends up with one.
      if (!layout) layout = wrapping_->Create(cell, wrap);
    }
    // Columns where no cell starts have no layout yet. They must be filled before the byte sum,
    // which dereferences every entry.
    FillEmptyTableRowColumns(*text, type.Leading);
    for (const TableCellTextLayoutPtr& layout : text->Layouts) text->LineBytes += layout->ApproximateLineBytes();
    return text;
  }

  // Past the kept bytes, a body row whose cells hold plain text, each in
  // one row, lets its text go once measured; the text of header and footer
  // rows, which repeat, of cells holding blocks, merged over rows or shown
  // through a viewport, which later steps read more than once, and of a row
  // that continues stays.
  bool LetsTextGo(std::int32_t row, std::span<const TableCellLayout> cells,
                  const PreparedTableRowText& text) const {
    // The count covers earlier rows only, so the row that crosses the limit is still kept. With a
    // limit of 1000 and body rows of 600 bytes, the first two stay (0 and 600 before them) and the
    // third goes (1200). Text already released has nothing more to give up.
    if (keptBytes_ < request_.KeptTextBytes || row < request_.HeaderRowCount ||
        row >= request_.FooterStartRow || text.Continued || text.Released())
      return false;
    return std::all_of(cells.begin(), cells.end(),
                       [](const TableCellLayout& cell) {
                         return cell.Blocks.empty() && cell.RowSpan == 1 && !cell.Viewport;
                       });
  }


  struct CellMeasure {
    std::int32_t LineCount = 1;
    double ContentHeight = 0;
  };

  // The cell's lines and the height of those it shows (from the consumed
  // lines in a row that continues), from the earlier preparation's
  // measurement when the row let its text go.
  CellMeasure MeasureCell(const PreparedTableRowText& text, const TableCellLayout& cell, const RowType& type,
                          bool continues) const {
    // Must come first: a released row has no layouts to read, only the figures stored per column.
    if (text.Released()) return {text.LineCounts[cell.Column], text.ContentHeights[cell.Column]};
    const TableCellTextLayout& layout = *text.Layouts[cell.Column];
    const std::int32_t lines = layout.LineCount();
    const std::int32_t startLine = continues ? request_.ConsumedLineCount : 0;
    // A continued cell may have nothing left and then shows 0 lines, while a fresh cell counts as
    // at least one. With 12 lines and 5 consumed, 7 are measured, yet the line count returned is
    // still 12.
    const std::int32_t shown = continues ? std::max(0, lines - startLine) : std::max(1, lines);
    // A row's objects are painted with its first lines only.
    const std::optional<double> objects =
        continues ? std::nullopt : std::optional<double>(text.ContentWidths[cell.Column]);
    return {lines, MeasureTableCellContentHeight(layout, startLine, cell, shown, type.Leading, objects)};
  }

  void PrepareRow(PreparedFlowTableRows& rows, std::int32_t row) {
    const bool continues = Continues(row);
    const RowType type = TypeOf(row, continues);
    rows.FontSizes[row] = type.FontSize;
    rows.Leadings[row] = type.Leading;
    rows.FontScales[row] = type.FontScale;
    rows.BoldRows[row] = type.Bold;

    const TableBlock& table = *request_.Table;
    const std::span<const TableCellLayout> cells = GetTableCellLayouts(table, row, request_.ColumnCount);
    rows.CellLayouts[row] = PrepareText(row, cells, type, continues);

    std::int32_t lineCount = 1;
    // The row's starting height, which the measured cells can only raise. It also gives a height
    // to a row whose cells are all merged or shown through a viewport.
    double height = GetTableRowInitialTextHeight(table, row, request_.ColumnCount, type.Leading) +
                    GetTableRowMaxPaddingTop(table, style_, row, request_.ColumnCount) +
                    GetTableRowMaxPaddingBottom(table, style_, row, request_.ColumnCount);
    const PreparedTableRowText& text = *rows.CellLayouts[row];
    const bool letsGo = LetsTextGo(row, cells, text);
    std::shared_ptr<PreparedTableRowText> released;
    // Collects the measurements that will stand in for the text. The widths are copied so that a
    // later preparation can still recognise the row as unchanged; columns that are not measured
    // keep 1 line and height 0.
    if (letsGo) {
      released = std::make_shared<PreparedTableRowText>();
      released->ContentWidths = text.ContentWidths;
      released->LineCounts.assign(text.Layouts.size(), 1);
      released->ContentHeights.assign(text.Layouts.size(), 0);
    }
    for (const TableCellLayout& cell : cells) {
      // A viewport cell is clipped to the row the other cells make.
      if (cell.RowSpan != 1 || cell.Viewport) continue;
      const CellMeasure measure = MeasureCell(text, cell, type, continues);
      if (released) {
        released->LineCounts[cell.Column] = measure.LineCount;
        released->ContentHeights[cell.Column] = measure.ContentHeight;
      }
      // Rotated text counts as one line however it wraps, though its measured height still counts
      // in full.
      lineCount = std::max(lineCount, cell.IsRotated() ? 1 : measure.LineCount);
      height = std::max(height, measure.ContentHeight + GetTableCellPaddingTop(style_, row, cell.Column) +
                                    GetTableCellPaddingBottom(style_, row, cell.Column));
    }
    if (released) {
      // Replacing the pointer may free the text measured above, so the text reference must not be
      // used after this.
      rows.CellLayouts[row] = std::move(released);
    } else {
      // Only rows that keep their text add to the count that decides for the rows below.
      keptBytes_ += text.LineBytes;
    }
    rows.LineCounts[row] = lineCount;
    const std::optional<double> fixed = GetTableRowFixedHeight(style_, row);
    // A fixed height wins even over taller content, while a minimum only raises: measured 34 with
    // a minimum of 40 gives 40, and a fixed 25 gives 25. OwnHeights records this value as the
    // floor when a row covered by a merged cell is later cut down.
    rows.Heights[row] = rows.OwnHeights[row] =
        fixed ? *fixed : std::max(height, GetTableRowMinHeight(style_, row));
  }

  LayoutContext& context_;
  const FlowTableRowsRequest& request_;
  const PdfTableStyle& style_;
  PdfCreateOptions& options_;
  std::shared_ptr<TableRowTextWrapping> wrapping_;
  // Null when the table is prepared for the first time; not owned, so the earlier rows must stay
  // alive during the run.
  const PreparedFlowTableRows* previous_;
  double baseFontSize_;
  // About how many bytes of lines the rows prepared so far keep.
  std::size_t keptBytes_ = 0;
};

}  // namespace

// The worker is a temporary, so everything the caller needs afterwards has to be in the returned
// rows.
PreparedFlowTableRows PrepareFlowTableRows(LayoutContext& context, const FlowTableRowsRequest& request) {
  return RowPreparation(context, request).Run();
}

}  // namespace marlune::pdf
