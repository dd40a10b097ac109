#pragma once

#include <vector>

#include "pdf/layout/passes/LayoutContext.h"
#include "pdf/model/tables/RowBlock.h"

namespace marlune::pdf {

inline constexpr const char* kRowGapsMessage = "Row column gaps must leave positive column widths.";
inline constexpr const char* kRowUnmeasurableMessage =
    "Row columns require content whose height can be determined before rendering.";
inline constexpr const char* kRowTooTallMessage = "Row content exceeds the available page content height.";
inline constexpr const char* kRowOverflowMessage = "Row column content cannot continue on another page.";

// One column of a row placed in a frame: its blocks, left edge and width
// (points).
struct RowColumnItem {
  const PdfBlockList* Blocks = nullptr;
  double Left = 0;
  double Width = 0;
};

// The height a column's blocks take from the row top (layout), and the
// lowest any of them paints below it (paint, at least the layout height).
struct RowColumnSequenceHeight {
  double Layout = 0;
  double Paint = 0;
};

// The arguments of a row measurement. In first-visual mode the row needs
// the first visual unit of each column; with the closing flag a row that
// completes on it also takes the closing space of the panels it ends.
struct RowBlockMeasureRequest {
  double FontSize = 0;
  double Width = 0;
  double Left = 0;
  bool FirstVisual = false;
  bool PaintHeights = false;
  bool ClosingFlag = false;
  double ClosingSpace = 0;
};

// The row's columns side by side from the left edge, each with the gap of
// the row after it.
std::vector<RowColumnItem> BuildRowColumnItems(const RowBlock& row, const std::vector<double>& widths,
                                               double left);
// Whether the first visual unit of every column is all the column holds:
// no column has more than one visual block.
bool CanRowCompleteOnItsFirstVisual(const std::vector<RowColumnItem>& items);
// NotSupportedError kRowUnmeasurableMessage when a column's height cannot be
// known before it is drawn.
RowColumnSequenceHeight MeasureColumnSequence(LayoutContext& context, const RowColumnItem& item,
                                              double fontSize);
// The height of the row; 0 without columns or when the gaps leave no width.
// A row has no spacing before.
double MeasureRowBlockHeight(LayoutContext& context, const RowBlock& row,
                             const RowBlockMeasureRequest& request);

// Lays out the row at the cursor: the columns stand side by side from the
// same top, each its own frame, and the cursor ends below the lowest one. A
// row is never split: it moves whole to the next frame when it does not fit.
// ArgumentError kRowGapsMessage when the gaps leave no column width;
// NotSupportedError kRowTooTallMessage for a row taller than a page and
// kRowUnmeasurableMessage for columns that cannot be measured ahead.
void RenderRowFlowBlock(LayoutContext& context, const RowBlock& row);

}  // namespace marlune::pdf
