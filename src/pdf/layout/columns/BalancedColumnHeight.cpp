/*
 * Searches for a low column height at which the remaining content still packs into the columns of
 * a flow, so that they end about level. The content is measured into units, and a bisection packs
 * those units on trial at each height. The packing functions place nothing: they move a column
 * number, counted from 1, and a cursor that grows from the column's start to its limit, and return
 * false when the height does not work. Content that runs past the last column is queued on the
 * column scope together with what follows it in the groups around it. The last functions measure
 * what has to stay with a block in a balanced frame and give up lines for it.
 */
#include "pdf/layout/columns/BalancedColumnHeight.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "core/Errors.h"
#include "pdf/layout/columns/ColumnFlowScope.h"
#include "pdf/layout/columns/TableColumnBalanceUnits.h"
#include "pdf/layout/passes/BlockWalk.h"
#include "pdf/layout/passes/KeepRules.h"
#include "pdf/layout/passes/LayoutPageLifecycle.h"

namespace marlune::pdf {

namespace {

constexpr double kRounding = 1000;

// The tolerance lets a sum of many heights that passes the limit by a rounding error still count
// as fitting.
bool Above(double a, double b) {
  return a > b + kLayoutTolerance;
}

// Leaves the column: false when no column is left.
bool LeaveColumn(std::size_t columnCount, std::size_t& column, double& cursor, double start,
                 const ColumnEndCallback& onEnd) {
  // The callback needs the cursor before the reset, as that is where the column's content ended.
  if (onEnd) onEnd(cursor);
  ++column;
  cursor = start;
  return column <= columnCount;
}

bool PackUnit(const ColumnBalanceUnit& unit, std::size_t n, double limit, double start, std::size_t& column,
              double& cursor, const ColumnEndCallback& onEnd);

// A paragraph that would fit an empty column is kept whole. With a limit of 100 and the cursor at
// 70, a total of 40 moves to the next column, while a total of 120 is spread unit by unit from 70
// on.
bool PackParagraph(const ColumnBalanceParagraph& paragraph, std::size_t n, double limit, double start,
                   std::size_t& column, double& cursor, const ColumnEndCallback& onEnd) {
  double total = 0;
  for (const ColumnBalanceUnit& unit : paragraph.Units) total += unit.Height;
  double spacing =
      Above(cursor, start) && !paragraph.Units.empty() ? paragraph.Units.front().SpacingBefore : 0;
  if (Above(total, limit - start))
    return PackColumnBalanceUnits(paragraph.Units, n, limit, start, column, cursor, onEnd);
  if (Above(cursor + spacing + total, limit)) {
    if (!LeaveColumn(n, column, cursor, start, onEnd)) return false;
    // Spacing before is dropped at the top of a column.
    spacing = 0;
  }
  cursor += total + spacing;
  return true;
}

bool PackContainer(const ColumnBalanceContainer& container, std::size_t n, double limit, double start,
                   std::size_t& column, double& cursor, const ColumnEndCallback& onEnd) {
  const PdfPanelStyle& style = *container.Style;
  const bool continuation = container.IsContinuation;
  // Kept free at the bottom of every fragment, so the content packs against the limit less this
  // inset.
  const double inset = style.FragmentBottomInset().ToPoints();
  double spacing = !continuation && Above(cursor, start) ? style.SpacingBefore().ToPoints() : 0;
  if (!continuation) {
    // The least height the container needs to begin: its paddings and its first content. If an
    // empty column is too low for it, no move helps and the height fails; if only the rest of this
    // column is, the container starts in the next one.
    const double head =
        style.FragmentPaddingReservation() + style.TopPadding() + inset + container.FirstContentHeight;
    if (Above(head, limit - start)) return false;
    if (Above(cursor, start) && Above(cursor + spacing + head, limit)) {
      if (!LeaveColumn(n, column, cursor, start, onEnd)) return false;
      spacing = 0;
    }
  }
  // The top padding is cut to the room left, so that it cannot carry the cursor past the limit.
  cursor += spacing + std::min(style.GetFragmentTopPadding(continuation), std::max(0.0, limit - cursor));
  // The raised start makes units that move on to another column begin below the top padding of the
  // container's continuation there.
  if (!PackColumnBalanceUnits(container.Units, n, limit - inset, start + style.GetFragmentTopPadding(true),
                              column, cursor, onEnd))
    return false;
  const double bottom = style.BottomPadding();
  if (style.RequiresFullClosingAdvance() && Above(cursor + bottom, limit)) return false;
  // Padded fragments take only as much closing padding as the column has left; otherwise the full
  // padding is added, even beyond the limit.
  cursor += style.PadFragments && !style.SkipClosingAdvance ? std::min(bottom, std::max(0.0, limit - cursor))
                                                            : bottom;
  // Spacing after may run over into further columns. With a limit of 100, a start of 0, the cursor
  // at 90 and a spacing of 30, 10 fill this column and 20 open the next.
  for (double after = style.SpacingAfter().ToPoints(); after > kLayoutTolerance;) {
    const double fitted = std::min(after, std::max(0.0, limit - cursor));
    cursor += fitted;
    after -= fitted;
    if (after <= kLayoutTolerance) break;
    if (!LeaveColumn(n, column, cursor, start, onEnd) || !Above(limit, start)) return false;
  }
  return true;
}

// A table row divides by the lines that fit each column, the first segment
// under what leads to it, the later ones under the continuation's header.
bool PackRowFragment(const ColumnBalanceRowFragment& fragment, std::size_t n, double limit, double start,
                     std::size_t& column, double& cursor, const ColumnEndCallback& onEnd,
                     double spacingBefore) {
  // A fragment whose StartLine has reached this count takes no room.
  const std::int32_t lines = fragment.LineCount();
  std::int32_t line = fragment.StartLine;
  double lead = fragment.LeadingHeight + (Above(cursor, start) ? spacingBefore : 0);
  bool placed = false;
  while (line < lines) {
    const double rest = fragment.Measure(line, lines - line);
    if (!Above(cursor + lead + rest + fragment.TrailingHeight, limit)) {
      cursor += lead + rest + fragment.TrailingHeight;
      return true;
    }
    // True when earlier content or the lead itself stands above the lines in this column.
    const bool below = Above(cursor + lead, start);
    // When the remaining lines fit but TrailingHeight does not, the second call asks for one line
    // fewer, so 5 remaining lines become at most 4 and a line stays back to go with the trailing
    // height.
    std::int32_t fitted = fragment.LinesThatFit(line, limit - cursor - lead, below, std::nullopt);
    // All of them fit, but not with what follows them.
    if (fitted == lines - line) fitted = fragment.LinesThatFit(line, limit - cursor - lead, below, lines - line - 1);
    if (fitted > 0) {
      cursor += fragment.Measure(line, fitted) + lead;
      line += fitted;
      lead = fragment.ContinuationLeadingHeight;
      placed = true;
    } else {
      // Nothing fits although the cursor is at the top already, so leaving the column would gain
      // no room.
      if (!Above(cursor, start)) return false;
      // Once lines are placed, the next column opens with the continuation's lead; before that,
      // the row has yet to begin and opens with its column start lead.
      lead = placed ? fragment.ContinuationLeadingHeight : fragment.ColumnStartLeadingHeight;
    }
    if (!LeaveColumn(n, column, cursor, start, onEnd)) return false;
  }
  return true;
}

// The member that is set decides how a unit packs, tested in this order. A unit with none of them
// is a solid block of its Height and is never divided.
bool PackUnit(const ColumnBalanceUnit& unit, std::size_t n, double limit, double start, std::size_t& column,
              double& cursor, const ColumnEndCallback& onEnd) {
  if (unit.RowFragment)
    return PackRowFragment(*unit.RowFragment, n, limit, start, column, cursor, onEnd, unit.SpacingBefore);
  if (unit.Container) return PackContainer(*unit.Container, n, limit, start, column, cursor, onEnd);
  if (unit.Paragraph) return PackParagraph(*unit.Paragraph, n, limit, start, column, cursor, onEnd);
  double spacing = Above(cursor, start) ? unit.SpacingBefore : 0;
  if (Above(cursor + spacing + unit.Height, limit)) {
    // Written out instead of calling LeaveColumn because the new column starts at the unit's
    // ColumnStartOffset, and a unit that is too high even there has to fail.
    if (onEnd) onEnd(cursor);
    ++column;
    cursor = start + unit.ColumnStartOffset;
    spacing = 0;
    if (column > n || Above(cursor + unit.Height, limit)) return false;
  }
  cursor += spacing + unit.Height;
  return true;
}

// Makes the flow the one whose height is being resolved, and its column
// options current so that the wraps measured here serve the placement.
class BalancedFlowScope {
 public:
  // The old values are saved in the same step that sets the new ones, so scopes can nest.
  BalancedFlowScope(LayoutContext& context, const ColumnFlowScope& flow)
      : context_(context),
        savedFlow_(std::exchange(context.measuringColumnScope, &flow)),
        savedOptions_(std::exchange(context.currentOptions, flow.ColumnOptions)) {}
  // Runs also when measuring throws, so the context never keeps a pointer to a flow that has
  // ended.
  ~BalancedFlowScope() {
    context_.measuringColumnScope = savedFlow_;
    context_.currentOptions = savedOptions_;
  }
  BalancedFlowScope(const BalancedFlowScope&) = delete;
  BalancedFlowScope& operator=(const BalancedFlowScope&) = delete;

 private:
  LayoutContext& context_;
  const ColumnFlowScope* savedFlow_;
  PdfCreateOptionsPtr savedOptions_;
};

// Walks outward from the frame of the given list to the flow's own list. Frames are matched by
// address, so a copy of the list is not found. The path holds only if each owner on the way is a
// container or a frameless group.
bool HasColumnBalanceSequencePath(const LayoutContext& context, const PdfBlockList& blocks,
                                  const ColumnFlowScope& flow) {
  auto scope = context.sequenceFrames.rbegin();
  while (scope != context.sequenceFrames.rend() && scope->Blocks != &blocks) ++scope;
  for (; scope != context.sequenceFrames.rend(); ++scope) {
    if (scope->Blocks == flow.Blocks) return true;
    const IPdfBlock* owner = scope->Owner;
    if (owner == nullptr) return false;
    if (owner->Kind() != PdfBlockKind::Container && !IsFramelessBlockGroup(*owner)) return false;
  }
  return false;
}

// The block at the index is left out; an index at or past the end gives an empty list.
PdfBlockList BlocksAfter(const PdfBlockList& blocks, std::size_t index) {
  return PdfBlockList(blocks.begin() + static_cast<std::ptrdiff_t>(std::min(index + 1, blocks.size())),
                      blocks.end());
}

// The content with the rest of every group around the list, up to the
// Columns block's own list.
ColumnBalanceContent IncludeColumnBalanceAncestors(const LayoutContext& context, ColumnBalanceContent content,
                                                   const PdfBlockList& blocks, const ColumnFlowScope& flow) {
  // If the list has no frame, the loop below does not run and the content comes back unchanged.
  auto scope = context.sequenceFrames.rbegin();
  while (scope != context.sequenceFrames.rend() && scope->Blocks != &blocks) ++scope;
  // Each turn goes one level out and wraps what was gathered so far. For a flow list A, G, B where
  // G holds x and y and the break is at x, the content x, y becomes the nested content of G, with
  // B as the blocks after it.
  for (; scope != context.sequenceFrames.rend() && scope->Blocks != flow.Blocks; ++scope) {
    const auto parent = std::next(scope);
    if (parent == context.sequenceFrames.rend()) break;
    auto nested = std::make_shared<ColumnBalanceNestedContent>();
    nested->Container = scope->Owner;
    nested->Content = std::move(content);
    // The content was just moved from, so it starts afresh for the outer level.
    content = ColumnBalanceContent{};
    content.Blocks = BlocksAfter(*parent->Blocks, parent->Index);
    content.Nested = std::move(nested);
    // At this level the flag speaks for the group, which may have to stay with the blocks after
    // it.
    content.KeepWithNext = scope->Owner != nullptr && KeepsWithNext(context, *scope->Owner);
  }
  return content;
}

}  // namespace

// Widths are compared with the first one, because balancing measures the content once, at that
// width. No widths at all count as equal.
bool ColumnFlowScope::EqualWidths() const {
  for (const double width : ColumnWidths)
    if (std::abs(width - ColumnWidths.front()) > kLayoutTolerance) return false;
  return true;
}

bool CanQueueColumnBalanceRemainder(const LayoutContext& context, const PdfBlockList& blocks,
                                    bool forceNewPage) {
  const ColumnFlowScope* flow = context.columnScope;
  if (flow == nullptr || !flow->Options->BalanceLastPage) return false;
  // While a further column is left on the page, the rest simply goes there. Of 3 columns, index 0
  // and 1 return false here unless a new page is forced or required.
  if (!forceNewPage && !flow->RequiresPhysicalContinuation &&
      flow->ColumnIndex + 1 < flow->ColumnWidths.size())
    return false;
  return HasColumnBalanceSequencePath(context, blocks, *flow) && flow->EqualWidths();
}

void QueueColumnBalanceRemainder(LayoutContext& context, const PdfBlockPtr& block, const PdfBlockList& blocks,
                                 std::size_t index, bool forceNewPage) {
  if (!CanQueueColumnBalanceRemainder(context, blocks, forceNewPage)) return;
  ColumnBalanceContent content;
  content.Blocks.reserve(blocks.size() - std::min(index, blocks.size()));
  // Takes the place of the block at the index, which BlocksAfter leaves out, so a caller can pass
  // a different block for that position.
  content.Blocks.push_back(block);
  const PdfBlockList rest = BlocksAfter(blocks, index);
  content.Blocks.insert(content.Blocks.end(), rest.begin(), rest.end());
  context.columnScope->BalanceContent =
      IncludeColumnBalanceAncestors(context, std::move(content), blocks, *context.columnScope);
}

// Here the rest of the block comes as units already measured, so the list starts after the index.
// Units carry no block, which is why its keep rule is read now.
void QueueColumnBalanceRemainder(LayoutContext& context, const ColumnBalanceUnits& leading, std::size_t index,
                                 const PdfBlockList& blocks, const IPdfBlock& block) {
  if (!CanQueueColumnBalanceRemainder(context, blocks, false)) return;
  ColumnBalanceContent content;
  content.Blocks = BlocksAfter(blocks, index);
  content.LeadingUnits = leading;
  content.KeepWithNext = KeepsWithNext(context, block);
  context.columnScope->BalanceContent =
      IncludeColumnBalanceAncestors(context, std::move(content), blocks, *context.columnScope);
}

// Column and cursor are both input and result. After false they stand where packing stopped and
// say nothing about a finished layout.
bool PackColumnBalanceUnits(const ColumnBalanceUnits& units, std::size_t columnCount, double limit,
                            double start, std::size_t& column, double& cursor,
                            const ColumnEndCallback& onEnd) {
  for (const ColumnBalanceUnit& unit : units)
    if (!PackUnit(unit, columnCount, limit, start, column, cursor, onEnd)) return false;
  return true;
}

// Looks for a container without PadFragments, also inside padded containers and paragraphs. One is
// enough to bind the search to the stricter test on where the last column ends.
bool HasContinuousColumnDecoration(const ColumnBalanceUnits& units) {
  for (const ColumnBalanceUnit& unit : units) {
    if (unit.Container &&
        (!unit.Container->Style->PadFragments || HasContinuousColumnDecoration(unit.Container->Units)))
      return true;
    if (unit.Paragraph && HasContinuousColumnDecoration(unit.Paragraph->Units)) return true;
  }
  return false;
}

// Bisects between 0 and the full height. With such a decoration, a height fits only if the last
// column does not end below the first: ends at 80 and 85 are refused, 80 and 75 are accepted.
double ResolveBalancedHeightForUnits(const ColumnBalanceUnits& units, std::size_t columnCount, double full) {
  const bool decorated = HasContinuousColumnDecoration(units);
  const auto fits = [&](double height) {
    // Belongs to one trial, and stays empty when everything fits the first column.
    std::optional<double> firstEnd;
    ColumnEndCallback onEnd;
    if (decorated)
      onEnd = [&](double cursor) {
        if (!firstEnd) firstEnd = cursor;
      };
    std::size_t column = 1;
    double cursor = 0;
    if (!PackColumnBalanceUnits(units, columnCount, height, 0, column, cursor, onEnd)) return false;
    return !firstEnd || cursor <= *firstEnd + kLayoutTolerance;
  };
  // Content too long for all columns fills them completely.
  if (!fits(full)) return full;
  double low = 0;
  // High is at each step a height that has packed, so it is the bound to return. From 800, a fit
  // at 400 leads to 200, and a failure there to 300.
  double high = full;
  for (int step = 0; step < kColumnBalanceSearchSteps; ++step) {
    const double middle = (low + high) * 0.5;
    if (fits(middle))
      high = middle;
    else
      low = middle;
  }
  // Rounded up, since a height below the one that packed might no longer hold the units.
  return std::min(full, std::ceil((high + kLayoutTolerance) * kRounding) / kRounding);
}

double ResolveBalancedColumnHeight(LayoutContext& context, const ColumnBalanceContent& content,
                                   const ColumnFlowScope& flow) {
  const double full = flow.FullColumnHeight();
  if (!flow.Options->BalanceLastPage || !flow.EqualWidths()) return full;
  // An explicit break already decides where a column ends, so such content is not levelled.
  for (const PdfBlockPtr& block : content.Blocks)
    if (block->Kind() == PdfBlockKind::ColumnBreak || block->Kind() == PdfBlockKind::PageBreak) return full;
  const std::size_t columns = flow.ColumnWidths.size();
  std::optional<ColumnBalanceUnits> units;
  {
    // Needed only while measuring; the search works on the units alone.
    BalancedFlowScope scope(context, flow);
    // The last argument is the room of all columns together: 3 columns of 700 give 2100 plus the
    // tolerance.
    units = MeasureColumnBalanceContent(context, content, flow.ColumnWidths.front(), flow,
                                        full * static_cast<double>(columns) + kLayoutTolerance);
  }
  if (!units || units->empty()) return full;
  return ResolveBalancedHeightForUnits(*units, columns, full);
}

// In a balanced frame only the first unit of a following block has to stay close. The sum goes on
// to another block only if this one is a single unit that itself keeps with its next.
double MeasureCurrentFrameKeepNextHeight(LayoutContext& context, const PdfBlockList& blocks,
                                         std::size_t start, double leftMargin, double width, double fontSize,
                                         double used) {
  if (!IsBalancedColumnFrame(context) || IsPartialPhysicalColumnFrame(context))
    return MeasureKeepWithNextChainHeight(context, blocks, used, fontSize, width, leftMargin, start);
  const ColumnFlowScope& flow = *context.columnScope;
  if (!flow.Options->BalanceKeepWithNext) return 0;
  double sum = 0;
  int taken = 0;
  VisitFollowingKeepBlocks(context, blocks, start, [&](const IPdfBlock& block) {
    if (IsNonVisualFlowMarker(block)) return true;
    // Tested before counting, so a chain of exactly the maximum still passes. Markers without
    // visuals are not counted.
    if (taken == kMaximumKeepChainVisualBlocks)
      throw core::NotSupportedError("KeepWithNext chains cannot contain more than " +
                                    std::to_string(kMaximumKeepChainVisualBlocks) + " visual blocks.");
    ++taken;
    const auto units = MeasureColumnBalanceUnits(context, block, width, flow);
    if (!units || units->empty()) return false;
    const ColumnBalanceUnit& first = units->front();
    // Spacing counts unless the unit stands at the top of the frame. With nothing used, heights of
    // 20 and 30 with a spacing of 6 each give 20, then 56.
    sum += first.Height + (sum + used > kLayoutTolerance ? first.SpacingBefore : 0);
    return units->size() == 1 && KeepsWithNext(context, block);
  });
  return sum;
}

// Gives up the last lines of a block so that they move on with the block after it. With a room of
// 100, 90 used, a spacing after of 5, a next height of 20 and a tail of two lines of 12, 115 is
// too much, so two lines go and 66 stay used.
void ReserveBalancedKeepNextTail(LayoutContext& context, const std::vector<double>& heights, double& used,
                                 std::size_t& count, std::size_t tail, bool keepWithNext, std::size_t index,
                                 const PdfBlockList& blocks, double room, double spacingAfter,
                                 std::size_t total, std::size_t first) {
  if (!keepWithNext || !IsBalancedColumnFrame(context) || IsPartialPhysicalColumnFrame(context)) return;
  // Only the piece that holds the block's last line is followed by the next block.
  if (count == 0 || first + count != total) return;
  const PdfCreateOptions& options = *context.currentOptions;
  const double next = MeasureCurrentFrameKeepNextHeight(
      context, blocks, index + 1, options.MarginLeft().ToPoints(), context.contentWidth,
      options.DefaultFontSize().ToPoints(), spacingAfter + used);
  // At least one line moves and at most all of them, so the count can drop to 0.
  const std::size_t moved = std::min(count, std::max<std::size_t>(1, tail));
  double movedHeight = 0;
  for (std::size_t i = total - moved; i < total; ++i) movedHeight += i < heights.size() ? heights[i] : 0;
  if (next <= kLayoutTolerance || spacingAfter + used + next <= room + kLayoutTolerance) return;
  const double fresh = context.frameTop - options.MarginBottom().ToPoints();
  // If the moved lines and the next block do not fit an empty frame either, moving them gains
  // nothing.
  if (movedHeight + spacingAfter + next > fresh + kLayoutTolerance) return;
  count -= moved;
  used -= movedHeight;
}

}  // namespace marlune::pdf
