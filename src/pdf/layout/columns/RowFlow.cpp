/*
 * Measures and draws a row of columns that stand side by side. Rendering measures the whole row
 * first, moves to new frames until it fits, then draws one column after another from the same top
 * through a temporary frame. Measuring and drawing both place the columns through ResolveItems, so
 * they agree on edges and widths. The context is shared state: its options, width and frame top
 * are swapped for each column and put back afterwards, while the cursor is set by the renderer
 * itself.
 */
#include "pdf/layout/columns/RowFlow.h"

#include <algorithm>

#include "core/Errors.h"
#include "pdf/layout/columns/RowColumnWidths.h"
#include "pdf/layout/passes/BlockSequence.h"
#include "pdf/layout/passes/BlockWalk.h"
#include "pdf/layout/passes/ClosingContainerSpace.h"
#include "pdf/layout/passes/ContinuationFrameHeights.h"
#include "pdf/layout/passes/FloatingBookmarks.h"
#include "pdf/layout/passes/LayoutPageLifecycle.h"

namespace marlune::pdf {
namespace {

// The row must have at least one column: the size is unsigned, so an empty row would wrap to a
// huge gap. Callers test for that first.
double RowGaps(const RowBlock& row) {
  return PdfRowStyle::DefaultGap * static_cast<double>(row.Columns().size() - 1);
}

// The columns at the width from the left edge; none when the row has no
// columns or its gaps leave no room.
std::vector<RowColumnItem> ResolveItems(const RowBlock& row, double width, double left) {
  if (row.Columns().empty() || width <= RowGaps(row)) return {};
  // The gaps come off before the widths are resolved, so a 50 % column takes half of the width
  // without gaps, not half of the row.
  return BuildRowColumnItems(row, ResolveRowColumnWidths(row, width - RowGaps(row)), left);
}

core::OfficeLength Points(double points) {
  return core::OfficeLength::FromPoints(points);
}

// Each column is the current frame in turn; the enclosing frame comes back
// afterwards, also when an error passes.
class RowColumnFrame {
 public:
  explicit RowColumnFrame(LayoutContext& context)
      : context_(context),
        options_(context.currentOptions),
        width_(context.contentWidth),
        frameTop_(context.frameTop),
        frame_(context.currentOptions->CreateLayoutFrame()) {}
  // Font usage gathered while the columns were drawn goes to the enclosing options before they
  // become current again. The cursor is not restored here.
  ~RowColumnFrame() {
    options_->MergeFontProgramUsageFrom(*frame_);
    context_.currentOptions = options_;
    context_.contentWidth = width_;
    context_.frameTop = frameTop_;
  }
  RowColumnFrame(const RowColumnFrame&) = delete;
  RowColumnFrame& operator=(const RowColumnFrame&) = delete;

  void Enter(const RowColumnItem& item, double top) {
    const PdfCreateOptions& outer = *options_;
    // Margins describe the column as a page area. On a page 600 wide and 800 high, a column at 50
    // with width 200 and top 700 gets a right margin of 350 and a top margin of 100. The bottom
    // margin stays that of the enclosing frame.
    frame_->SetMargins(PdfPageMargins(Points(item.Left), Points(outer.PageHeight().ToPoints() - top),
                                      Points(outer.PageWidth().ToPoints() - item.Left - item.Width),
                                      outer.MarginBottom()));
    context_.currentOptions = frame_;
    context_.contentWidth = item.Width;
    // Resetting the cursor starts each column level with the first, wherever the one before it
    // ended.
    context_.frameTop = context_.y = top;
  }

 private:
  LayoutContext& context_;
  PdfCreateOptionsPtr options_;
  double width_;
  double frameTop_;
  PdfCreateOptionsPtr frame_;
};

// Reads width and left edge from the context at each call, so a call after a frame change measures
// for the new frame.
double MeasureWholeRow(LayoutContext& context, const RowBlock& row) {
  RowBlockMeasureRequest request;
  request.FontSize = context.currentOptions->DefaultFontSize().ToPoints();
  request.Width = context.contentWidth;
  request.Left = context.currentOptions->MarginLeft().ToPoints();
  request.PaintHeights = true;
  return MeasureRowBlockHeight(context, row, request);
}

}  // namespace

std::vector<RowColumnItem> BuildRowColumnItems(const RowBlock& row, const std::vector<double>& widths,
                                               double left) {
  std::vector<RowColumnItem> items;
  for (std::size_t i = 0; i < row.Columns().size() && i < widths.size(); ++i) {
    // The item points at the row's own block list, so the row must outlive the items.
    items.push_back({&row.Columns()[i].Blocks(), left, widths[i]});
    left += widths[i] + PdfRowStyle::DefaultGap;
  }
  return items;
}

bool CanRowCompleteOnItsFirstVisual(const std::vector<RowColumnItem>& items) {
  return std::all_of(items.begin(), items.end(), [](const RowColumnItem& item) {
    std::size_t visual = 0;
    VisitTransparentMeasurementBlocks(*item.Blocks, [&](const IPdfBlock& block) {
      // Markers without a visual do not count, and an empty column passes with a count of 0.
      if (!IsNonVisualFlowMarker(block)) ++visual;
      return visual <= 1;
    });
    return visual <= 1;
  });
}

RowColumnSequenceHeight MeasureColumnSequence(LayoutContext& context, const RowColumnItem& item,
                                              double fontSize) {
  const MeasuredHeight measured =
      MeasureBlockSequence(context, std::nullopt, 0, fontSize, item.Width, item.Left, *item.Blocks);
  if (!measured.Measurable) throw core::NotSupportedError(kRowUnmeasurableMessage);
  // The sequence measurement already follows the lowest extent of every
  // block, so what the column paints ends where its layout does.
  return {measured.Height, measured.Height};
}

double MeasureRowBlockHeight(LayoutContext& context, const RowBlock& row,
                             const RowBlockMeasureRequest& request) {
  const std::vector<RowColumnItem> items = ResolveItems(row, request.Width, request.Left);
  if (items.empty()) return 0;
  const auto whole = [&](bool paint) {
    double height = 0;
    for (const RowColumnItem& item : items) {
      const RowColumnSequenceHeight column = MeasureColumnSequence(context, item, request.FontSize);
      height = std::max(height, paint ? column.Paint : column.Layout);
    }
    return height;
  };
  // Without first-visual mode the row is as high as its tallest column.
  if (!request.FirstVisual) return whole(request.PaintHeights);
  double first = 0;
  for (const RowColumnItem& item : items) {
    if (item.Blocks->empty()) continue;
    // Only the front block of each column is asked: first visuals of 12 and 30 give 30.
    first = std::max(first, MeasureNextBlockFirstVisualHeight(context, *item.Blocks->front(),
                                                              request.FontSize, item.Width, item.Left));
  }
  // Closing space counts only if the row ends with this first visual; otherwise more of the row
  // follows and the panels stay open.
  if (!request.ClosingFlag || !CanRowCompleteOnItsFirstVisual(items)) return first;
  return whole(true) + request.ClosingSpace;
}

void RenderRowFlowBlock(LayoutContext& context, const RowBlock& row) {
  if (row.Columns().empty()) return;
  if (context.contentWidth <= RowGaps(row) + kLayoutTolerance) throw core::ArgumentError(kRowGapsMessage);
  double height = MeasureWholeRow(context, row);
  // Height and closing space are taken again after each move, since the new frame may differ in
  // width. The too-tall test comes before the fit test: a row that no continuation frame can hold
  // must throw here rather than ask for new frames again and again.
  for (;;) {
    const double closing = GetClosingContainerSpace(context).Height;
    if (height > GetMaximumBlockContinuationHeight(context) - closing + kLayoutTolerance)
      throw core::NotSupportedError(kRowTooTallMessage);
    // With the cursor at 300 and the footnote limit at 80 there is room for 220: a row of 200 with
    // 20 of closing space stays, one of 210 moves.
    if (height + closing <= context.y - FootnoteBodyBottom(context) + kLayoutTolerance) break;
    NewBlockFrame(context);
    height = MeasureWholeRow(context, row);
  }

  // Top and items are taken only after the loop, because a new frame changes the cursor and may
  // change the width and left edge.
  const double top = context.y;
  RecordFlowPlacement(context, top);
  const std::vector<RowColumnItem> items =
      ResolveItems(row, context.contentWidth, context.currentOptions->MarginLeft().ToPoints());
  const std::int64_t pages = context.generatedPageCount;
  double lowest = top;
  {
    // The inner scope ends the column frame, and so restores the enclosing one, before the cursor
    // is moved below the row.
    RowColumnFrame frame(context);
    for (const RowColumnItem& item : items) {
      frame.Enter(item, top);
      ProcessBlocks(context, *item.Blocks, &row);
      // The other columns stand beside this one on its page: a column that
      // had to go on cannot be drawn.
      if (context.generatedPageCount != pages) throw core::NotSupportedError(kRowOverflowMessage);
      // The cursor falls as content is placed, so the lowest end is the minimum. Starting from
      // top, a row of empty columns leaves the cursor where it was.
      lowest = std::min(lowest, context.y);
    }
  }
  context.y = lowest;
}

}  // namespace marlune::pdf
