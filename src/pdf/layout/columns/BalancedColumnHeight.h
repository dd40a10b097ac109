#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "pdf/layout/columns/ColumnBalanceUnits.h"
#include "pdf/layout/passes/LayoutContext.h"

namespace marlune::pdf {

inline constexpr int kColumnBalanceSearchSteps = 24;

// The balanced last page of a Columns block: the content still to be placed
// is queued when the flow leaves its last column, measured into units at
// the next page start, and the columns get the smallest height that packs
// the units into them (a bisection), never more than the full height.

// Whether the active Columns block may queue the rest of its flow from the
// block list: it balances, the flow is in its last column (or the advance
// forces or needs a new page), the list lies on the Columns block's path
// through panels and semantic groups, and its columns are of one width.
bool CanQueueColumnBalanceRemainder(const LayoutContext& context, const PdfBlockList& blocks,
                                    bool forceNewPage);
// Queues the block and the blocks after index in its list, with the rest of
// every enclosing group, as the content the next page balances.
void QueueColumnBalanceRemainder(LayoutContext& context, const PdfBlockPtr& block, const PdfBlockList& blocks,
                                 std::size_t index, bool forceNewPage);
// The same for the measured rest of a partly placed block: its units, then
// the blocks after index.
void QueueColumnBalanceRemainder(LayoutContext& context, const ColumnBalanceUnits& leading, std::size_t index,
                                 const PdfBlockList& blocks, const IPdfBlock& block);

// The height of the flow's columns on the page that starts with the content:
// the full height (its top to the parent's bottom margin) unless the flow
// balances, the content holds no break, the columns are of one width and
// its units pack into less.
double ResolveBalancedColumnHeight(LayoutContext& context, const ColumnBalanceContent& content,
                                   const ColumnFlowScope& flow);
// The search itself over measured units: the smallest height in which they
// pack into the columns, raised by the tolerance and rounded up to the next
// thousandth of a point, at most full; full when they do not pack at full.
double ResolveBalancedHeightForUnits(const ColumnBalanceUnits& units, std::size_t columnCount, double full);

// Called with the cursor each time the packing leaves a column.
using ColumnEndCallback = std::function<void(double)>;
// Packs the units into columns of the limit from the column index and cursor
// on (both updated); false when they do not fit the columns.
bool PackColumnBalanceUnits(const ColumnBalanceUnits& units, std::size_t columnCount, double limit,
                            double start, std::size_t& column, double& cursor,
                            const ColumnEndCallback& onEnd);
// A container that does not pad its fragments draws one continuous
// decoration across columns, at any depth.
bool HasContinuousColumnDecoration(const ColumnBalanceUnits& units);

// The keep-with-next height of the blocks from start on, below a block of
// the used height: in a balanced column frame (not a partial one) the first
// units of the chain, at most 256 visual blocks (NotSupportedError beyond);
// elsewhere the ordinary chain height.
double MeasureCurrentFrameKeepNextHeight(LayoutContext& context, const PdfBlockList& blocks,
                                         std::size_t start, double leftMargin, double width, double fontSize,
                                         double used);

// In a balanced column frame, gives back the last lines (tail, at least
// one) of a slice of count lines from line first of total that ends its
// block, when the content the block keeps with does not fit below the slice
// and its spacing after in the room, but fits with those lines on a fresh
// frame: used and count shrink.
void ReserveBalancedKeepNextTail(LayoutContext& context, const std::vector<double>& heights, double& used,
                                 std::size_t& count, std::size_t tail, bool keepWithNext, std::size_t index,
                                 const PdfBlockList& blocks, double room, double spacingAfter,
                                 std::size_t total, std::size_t first);

}  // namespace marlune::pdf
