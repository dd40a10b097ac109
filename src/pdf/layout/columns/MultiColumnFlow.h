#pragma once

#include "pdf/layout/columns/ColumnFlowScope.h"
#include "pdf/layout/passes/LayoutContext.h"
#include "pdf/model/blocks/MultiColumnBlock.h"

namespace marlune::pdf {

inline constexpr const char* kNestedColumnsMessage =
    "Columns blocks cannot be nested inside another Columns block.";
inline constexpr const char* kColumnGapsMessage = "Multi-column gaps must leave positive column widths.";
inline constexpr const char* kNoColumnFrameMessage = "There is no active column frame.";
inline constexpr double kColumnsStartRoom = 0.5;

// Lays out a Columns block at the cursor: its blocks fill the first column
// from the cursor down, go on at the top of the next column and after the
// last column in the first column of the next page; the last page may be
// balanced. Every block layout works unchanged inside a column, because the
// column is the current frame: the current options are a copy whose
// margins frame the column. Returns with the cursor below the lowest column
// and the options, frame and cursor of the enclosing frame restored, also
// when an error passes.
void RenderMultiColumnBlock(LayoutContext& context, const MultiColumnBlock& block);

// Refuses a child that cannot take part in column flow: NotSupportedError
// "Sequential column flow does not support block type " + its class + ".".
// Column and page breaks and page canvases are taken as direct children.
void ValidateSequentialColumnBlocks(const PdfBlockList& blocks);

// Makes the scope's current column the current frame.
void EnterColumnFrame(LayoutContext& context, ColumnFlowScope& scope);
// Records where the current column ended.
void FinishColumnFrame(LayoutContext& context, ColumnFlowScope& scope);
// The next column, or with forceNewPage (or when none is left, or the flow
// needs a physical continuation) the first column of a new page, whose
// columns get the balanced height of the content queued for it.
// InvalidOperationError "There is no active column frame." outside columns.
void AdvanceColumnFrame(LayoutContext& context, bool forceNewPage, bool recordRunningSection);
// The separator lines of the page, in the middle of each gap left of a
// column the page reached, from the column top to the lowest column bottom.
void DrawColumnFlowSeparators(LayoutContext& context, const ColumnFlowScope& scope);

}  // namespace marlune::pdf
