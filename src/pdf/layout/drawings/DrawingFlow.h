#pragma once

#include <cstddef>

#include "pdf/layout/graphics/DrawingFlowBox.h"
#include "pdf/layout/passes/FixedFlowPlacement.h"
#include "pdf/layout/passes/LayoutContext.h"
#include "pdf/model/blocks/PdfBlocks.h"
#include "pdf/model/canvas/DrawingBlock.h"
#include "pdf/model/canvas/PdfDrawingStyle.h"
#include "pdf/model/canvas/ShapeBlock.h"

namespace marlune::pdf {

// Shapes and drawings in the page flow: fixed-size blocks, never split,
// moved whole to the next frame when they do not fit and placed at the
// cursor, aligned in the frame. Lengths are points.

// The block's own style, else the options' default drawing style, else a
// default one.
const PdfDrawingStyle& ResolveDrawingStyle(const LayoutContext& context, const ShapeBlock& block);
const PdfDrawingStyle& ResolveDrawingStyle(const LayoutContext& context, const DrawingBlock& block);

// The spacing before (none at a frame top), the height and the spacing after.
double MeasureShapeBlockHeight(const LayoutContext& context, const ShapeBlock& block);
// The same with the height of the drawing's box in a frame of that width.
double MeasureDrawingBlockHeight(const LayoutContext& context, const DrawingBlock& block, double width);

// The drawing's box at the width (at the narrowest column's when it is
// fitted to width) with its spacing after must fit some frame: "Drawing
// width exceeds …" or "Drawing height exceeds …" otherwise.
void EnsureDrawingFitsAFlowFrame(const LayoutContext& context, const DrawingBlock& block, double closing,
                                 double width, const PdfDrawingStyle& style);
// Moves to new frames until the drawing fits above the bottom margin (it may
// reach into the footnote area); returns the box and the spacing before to
// apply there. The frame width follows the moves.
struct DrawingFlowPlacement {
  DrawingFlowBox Box;
  double SpacingBefore = 0;
};
DrawingFlowPlacement PlaceDrawingFlowBlock(LayoutContext& context, double& frameWidth,
                                           const PdfDrawingStyle& style, const DrawingBlock& block);
// Moves to new frames while the drawing and the blocks it keeps with fit
// together on the next frame but not on this one.
void KeepDrawingBlockWithNext(LayoutContext& context, const DrawingBlock& block, std::size_t index,
                              const PdfBlockList& blocks, const PdfDrawingStyle& style);

// Place and paint the block at the cursor in the frame, with its link.
void RenderShapeBlock(LayoutContext& context, const ShapeBlock& block, FixedFlowFrame frame);
void RenderDrawingBlock(LayoutContext& context, const DrawingBlock& block, FixedFlowFrame frame);

// The flow renderers: the style checked, kept with the next blocks when it
// says so, then placed and painted in the body frame.
void RenderShapeFlowBlock(LayoutContext& context, const ShapeBlock& block, const PdfBlockList& blocks,
                          std::size_t index, const IPdfBlock* next);
void RenderDrawingFlowBlock(LayoutContext& context, const DrawingBlock& block, const PdfBlockList& blocks,
                            std::size_t index, const IPdfBlock* next);

}  // namespace marlune::pdf
