/*
 * Fits a panel's frame around the table it wraps: the table's resolved columns set the width,
 * whereas other panels take it from their style. Column widths are remembered in the context when
 * it carries a list for them, and whole frames in the scope. While such a panel is open its scope
 * is registered under its table, so callers that know only the table can set the padding of the
 * next fragment and record where the rows ended. The context holds plain pointers to the scopes,
 * so a scope must be unregistered before it is destroyed.
 */
#include "pdf/layout/containers/ContainerTableFrames.h"

#include <algorithm>

#include "core/Errors.h"
#include "pdf/layout/graphics/borders/CellBorders.h"
#include "pdf/layout/passes/LayoutPageLifecycle.h"
#include "pdf/layout/tables/cells/TableCellGeometry.h"
#include "pdf/layout/tables/columns/TableColumnLayout.h"
#include "pdf/layout/tables/columns/TableColumnMemo.h"
#include "pdf/layout/tables/flow/TableFlowStyle.h"
#include "pdf/layout/tables/flow/TableFragmentPlan.h"
#include "pdf/layout/tables/rows/TableRowMetrics.h"
#include "pdf/model/tables/PdfTableContainedWidth.h"
#include "pdf/model/tables/TableBlock.h"

namespace marlune::pdf {

namespace {

// How many resolved frames a scope keeps for its later fragments.
constexpr std::size_t kRememberedTableFrames = 8;

// The width the table's columns resolve to in the frame width, as the
// table flow resolves them for the same table, its width fractions taken
// of that width.
double ComputeFramedTableWidth(LayoutContext& context, const ContainerBlock& block, double frameWidth) {
  const TableBlock& table = *block.Table();
  TableColumnMemo& memo = GetPassTableColumnMemo(context);
  PdfTableStyleView style =
      ResolveContainedTableWidth(memo.PairedBorders(table, block.FrameWidthStyle()), frameWidth);
  const auto rowCount = static_cast<std::int32_t>(table.Rows().size());
  PdfCreateOptions& options = *context.currentOptions;
  TableColumnLayoutRequest request;
  request.Table = &table;
  request.Options = &options;
  request.ColumnCount = table.ColumnCount();
  request.FrameWidth = frameWidth;
  request.BodyFontSize = GetTableBodyFontSize(*style, options.DefaultFontSize().ToPoints());
  // Header and footer counts are held to the rows there are: with 3 rows, a header of 5 becomes 3
  // and a footer of 5 starts at row 0.
  request.HeaderRowCount = std::min(style->HeaderRowCount(), rowCount);
  request.FooterStartRow = rowCount - std::min(style->FooterRowCount(), rowCount);
  request.Cancellation = context.cancellation;
  request.Memo = &memo;
  request.MemoOptions = GetTableMemoOptions(context);
  // The frame's width style differs from the table's own only in its
  // relative width, which the column measurement does not read: the
  // measurement is kept by the table's style, which its rows prepare from.
  request.MemoSource = table.Style();
  // The width the columns really take, which can be less than the frame width offered.
  return ResolveTableColumnLayout(request, style).TableWidth;
}

double ResolveFramedTableWidth(LayoutContext& context, const ContainerBlock& block, double frameWidth) {
  FramedTableWidths* known = context.framedTableWidths.get();
  // Without a list in the context the width is computed on each call.
  if (known == nullptr) return ComputeFramedTableWidth(context, block, frameWidth);
  // Table, style and options are compared by address and the width exactly, so the objects must
  // outlive the list. The trailing 0 is the width still to be found, which the search does not
  // compare.
  const FramedTableWidth key{block.Table().get(), block.FrameWidthStyle().get(), context.currentOptions.get(),
                             frameWidth, 0};
  const auto found = std::ranges::find_if(*known, [&](const FramedTableWidth& entry) {
    return entry.Table == key.Table && entry.FrameStyle == key.FrameStyle && entry.Options == key.Options &&
           entry.FrameWidth == key.FrameWidth;
  });
  if (found != known->end()) return found->Width;
  FramedTableWidth entry = key;
  entry.Width = ComputeFramedTableWidth(context, block, frameWidth);
  known->push_back(entry);
  return entry.Width;
}

bool TryResolveTableFrame(LayoutContext& context, const ContainerBlock& block, const PdfPanelStyle& style,
                          double width, double left, ContainerFrame& frame) {
  const double available = ResolveContainerAvailableWidth(style, width);
  const double padding = style.PaddingX().ToPoints();
  // The room for the table itself. Width 500 without style indents, a block indent of 20 and
  // padding 5 leave 470; if the columns take 300, the outer width is 310 and the slack 170, so a
  // centred frame moves right by 85.
  const double room = available - block.LeftIndent() - 2 * padding;
  if (!(room > kLayoutTolerance)) return false;
  // A table without columns writes nothing: its frame spans the room
  // rather than failing for want of a width.
  const TableBlock& table = *block.Table();
  const double inner = table.ColumnCount() > 0 ? ResolveFramedTableWidth(context, block, room) : room;
  if (!(inner > kLayoutTolerance)) return false;
  const double outer = inner + 2 * padding;
  // A table wider than its room has no slack, so centring or right alignment cannot pull it left
  // of its start.
  const double slack = std::max(0.0, available - block.LeftIndent() - outer);
  // The horizontal offset moves the finished frame but takes nothing from the room or the slack.
  double x = left + style.LeftIndent().ToPoints() + block.LeftIndent() + block.HorizontalOffset();
  if (table.Align() == PdfAlign::Center) x += slack * 0.5;
  if (table.Align() == PdfAlign::Right) x += slack;
  frame = {x, outer, inner};
  return true;
}

double DefaultFontSize(const LayoutContext& context) {
  return context.currentOptions->DefaultFontSize().ToPoints();
}

double SideWidth(const PdfCellBorder& border, PdfCellBorderEdge edge) {
  // A side that is not shown counts as width 0, so the drawn frame is not pulled in there.
  const PdfCellBorderSide* side = border.ShownSide(edge);
  return side != nullptr ? side->Width().ToPoints() : 0;
}

}  // namespace

bool TryResolveBlockContainerFrame(LayoutContext& context, const ContainerBlock& block,
                                   const PdfPanelStyle& style, double width, double left,
                                   ContainerFrame& frame) {
  // Only a wrapped table needs the context, for its options and column memo; a plain panel's frame
  // follows from the style alone.
  if (!block.Table()) return TryResolveContainerFrame(style, width, left, frame);
  return TryResolveTableFrame(context, block, style, width, left, frame);
}

ContainerFrame ResolveBlockContainerFrame(LayoutContext& context, const ContainerBlock& block,
                                          const PdfPanelStyle& style, double width, double left) {
  ContainerFrame frame;
  if (!TryResolveBlockContainerFrame(context, block, style, width, left, frame))
    throw core::ArgumentError(kContainerContentWidthMessage);
  return frame;
}

ContainerFrame ResolveScopeContainerFrame(LayoutContext& context, ContainerRenderScope& scope) {
  const double left = context.currentOptions->MarginLeft().ToPoints();
  const double width = context.contentWidth;
  const double fontSize = DefaultFontSize(context);
  // A plain panel's frame is a few sums, so it is computed afresh and not remembered.
  if (!scope.Block->Table()) return ResolveContainerFrame(*scope.Style, width, left);
  // Margin, width and font size are compared beside the options' address, so a change inside the
  // same options object is noticed. The scope's style is not compared: the copy made in
  // PrepareTableFrameContinuation changes only a top padding, which the frame does not read.
  for (const ContainerTableFrame& known : scope.TableFrames) {
    if (known.Options == context.currentOptions.get() && known.FrameWidth == width &&
        known.LeftMargin == left && known.FontSize == fontSize)
      return known.Frame;
  }
  const ContainerFrame frame = ResolveBlockContainerFrame(context, *scope.Block, *scope.Style, width, left);
  // The ninth frame pushes out the oldest, which keeps the search short for a panel over many
  // pages.
  if (scope.TableFrames.size() == kRememberedTableFrames) scope.TableFrames.erase(scope.TableFrames.begin());
  scope.TableFrames.push_back({left, width, fontSize, frame, context.currentOptions.get()});
  return frame;
}

void RegisterContainerTableFrame(LayoutContext& context, ContainerRenderScope& scope) {
  // One scope is kept per table: registering the same table again replaces the earlier scope.
  if (scope.Block->Table()) context.tableFrames[scope.Block->Table().get()] = &scope;
}

void UnregisterContainerTableFrame(LayoutContext& context, const ContainerRenderScope& scope) {
  if (scope.Block->Table()) context.tableFrames.erase(scope.Block->Table().get());
}

double ResolveContainerTableFrameBottom(const ContainerRenderScope& scope, bool last, double bottom) {
  // Only the last fragment ends at the table's rows, and only if their end was recorded; otherwise
  // the given bottom stands. Rows ending at 120 with an inset of 3 give 117.
  if (!last || !scope.Block->Table() || !scope.TableContentBottom) return bottom;
  return *scope.TableContentBottom - scope.Block->FrameBottomInset();
}

std::optional<double> ResolveTableFrameContinuationTopPadding(const ContainerBlock& block, std::int32_t row) {
  const std::vector<double>& outsets = block.FrameOutsets();
  if (outsets.empty() || !block.Table()) return std::nullopt;
  const PdfTableStyle& style = *block.Table()->Style();
  // With repeated header rows a continuation begins with the header again, so the first row's
  // outset applies, whatever body row follows.
  if (GetTableRepeatHeaderRowCount(style) > 0 && row >= style.HeaderRowCount()) return outsets.front();
  const auto last = static_cast<std::int32_t>(outsets.size()) - 1;
  // Rows outside the list take the nearest entry: with outsets 4, 2 and 6, row 5 gives 6. The list
  // is not empty here, so the last index is at least 0.
  return outsets[static_cast<std::size_t>(std::clamp(row, 0, last))];
}

bool DrawContainerTableFrame(std::string& content, const ContainerBlock& block, const PdfPaintBox& box,
                             bool drawTop, bool drawBottom, bool artifact) {
  if (!block.FrameBorder()) return false;
  // Works on a copy, as the block's border serves all fragments. The flags can only hide an edge,
  // never show one the border leaves out.
  PdfCellBorder border = *block.FrameBorder();
  border.ShowTop = border.ShowTop && drawTop;
  border.ShowBottom = border.ShowBottom && drawBottom;
  // A stroke is centred on its line, so the frame moves in by half of each width to keep the
  // stroke inside the box. A top of 2 and a bottom of 1 on a height of 100 give a line frame 98.5
  // high, starting 0.5 up. A hidden edge takes nothing.
  const double top = SideWidth(border, PdfCellBorderEdge::Top) * 0.5;
  const double bottom = SideWidth(border, PdfCellBorderEdge::Bottom) * 0.5;
  const double inset = block.FrameInsetX();
  PdfCellBorderFrame frame;
  frame.Artifact = artifact;
  frame.Box = {box.X + inset, box.Y + bottom, box.Width - 2 * inset, box.Height - top - bottom};
  const std::size_t before = content.size();
  DrawCellBorder(content, border, frame);
  // Tells whether anything was written: a border can exist and still draw no side.
  return content.size() != before;
}

// Sets the top padding that the table's panel will have when it resumes at the given row. False
// means that no open panel is registered for the table; a panel without outsets keeps its style
// and still gives true.
bool PrepareTableFrameContinuation(const LayoutContext& context, const TableBlock& table, std::int32_t row) {
  const auto found = context.tableFrames.find(&table);
  if (found == context.tableFrames.end()) return false;
  ContainerRenderScope& scope = *found->second;
  if (scope.Block->FrameOutsets().empty()) return true;
  const std::optional<double> padding = ResolveTableFrameContinuationTopPadding(*scope.Block, row);
  if (!padding) return false;
  // The style can be shared with the block or the options, so the padding goes into a copy that
  // only this scope holds. The scope stack's running sums show it only after a Refresh.
  std::shared_ptr<PdfPanelStyle> style = scope.Style->Clone();
  style->SetContinuationTopPadding(padding);
  scope.Style = std::move(style);
  return true;
}

void RecordTableFrameContentBottom(LayoutContext& context, const TableBlock& table, double y) {
  const auto found = context.tableFrames.find(&table);
  // A table without a registered panel is ignored; for the others a later call replaces the
  // earlier value.
  if (found != context.tableFrames.end()) found->second->TableContentBottom = y;
}

}  // namespace marlune::pdf
