#pragma once

#include <cstddef>
#include <string>

#include "pdf/layout/passes/LayoutContext.h"
#include "pdf/model/blocks/PdfAlign.h"

namespace marlune::pdf {

// The placement of blocks of a fixed size (rules, pictures, drawings, form
// fields): never split, moved whole to the next frame when they do not fit.
// Lengths are points.

// A frame of the flow a fixed block is placed in: its left edge and width,
// which move with the flow to a frame of other margins.
struct FixedFlowFrame {
  double Left = 0;
  double Width = 0;
};

// name + " width exceeds the available page content width." when the width
// is above the maximum, else name + " height exceeds the available page
// content height." when the height does not fit a continuation frame above
// the closing space (ArgumentErrors).
void EnsureFixedFlowBlockFits(const LayoutContext& context, const std::string& name, double width,
                              double height, double maximumWidth, double closing);

// The width left to a block in a column of that width, through the panels
// opened inside the Columns block, less what the caller's width lacks of the
// frame; the width itself outside columns. False when a panel leaves none.
bool TryResolveFixedFlowWidth(const LayoutContext& context, double width, double columnWidth,
                              double& resolved);
// The same, or ArgumentError "Container padding must leave positive content width.".
double ResolveFixedFlowWidth(const LayoutContext& context, double width, double columnWidth);
// The widest a fixed block may be: in the widest column inside a Columns
// block, else the width.
double GetMaximumFixedFlowWidth(const LayoutContext& context, double width);
// The narrowest a fixed block may have to be: in the narrowest column inside
// a Columns block, else the width.
double GetMinimumFixedFlowWidth(const LayoutContext& context, double width);

// Moves to new frames until the block (its thickness and spacing after, and
// the spacing before when something stands above it) fits; returns the
// spacing before to apply there. The frame follows the moves.
double PlaceFixedFlowBlock(LayoutContext& context, const std::string& name, double width, double thickness,
                           double spacingBefore, double spacingAfter, FixedFlowFrame& frame);

// Moves to new frames while a fixed block of the size and the blocks it
// keeps with fit together on the next frame but not on this one.
void KeepFixedBlockWithNext(LayoutContext& context, const PdfBlockList& blocks, std::size_t index,
                            double width, double height, double spacingBefore, double spacingAfter);

// The left edge of an object of the width aligned in the frame.
double GetAlignedObjectX(PdfAlign alignment, double width, double frameWidth, double frameX) noexcept;

}  // namespace marlune::pdf
