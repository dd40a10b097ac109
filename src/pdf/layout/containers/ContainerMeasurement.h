#pragma once

#include "pdf/layout/containers/ContainerClosingSpace.h"
#include "pdf/layout/containers/ContainerFrames.h"
#include "pdf/layout/passes/BlockSequence.h"
#include "pdf/layout/passes/LayoutContext.h"
#include "pdf/model/blocks/ContainerBlock.h"

namespace marlune::pdf {

inline constexpr const char* kMinimumPanelContentMessage =
    "Minimum panel content height requires measurable content.";

// Heights of a panel before it is laid out (points), in the frame of the
// width from the left edge; the cursor is restored on every exit.

// Its blocks, cut to the content limit of a panel of a fixed size, with a
// spacer that fills them up to the style's minimum content height (never
// above that limit): after them, or before them when the style anchors its
// content to the bottom. NotSupportedError when that minimum needs a
// height that cannot be known before rendering.
PdfBlockList ResolveContainerContentBlocks(LayoutContext& context, const ContainerBlock& block,
                                           const PdfPanelStyle& style, double fontSize,
                                           const ContainerFrame& frame);

// Top padding, spacing before, the content (at least the minimum height,
// at most the content limit), bottom padding and spacing after; not measurable when the content is not.
MeasuredHeight MeasureContainerWholeHeight(LayoutContext& context, const ContainerBlock& block,
                                           double fontSize, double width, double left);

// The first visual unit of the content inside the panel frame with the
// paddings reserved, and where it must start: the first visual block, which
// sees the given closing space below it when it is the content's only
// visual block.
FirstVisualHeight MeasureContainerContentFirstVisual(LayoutContext& context, const ContainerBlock& block,
                                                     const PdfPanelStyle& style, const ContainerFrame& frame,
                                                     double fontSize, const ContainerClosingSpace& closing);

// What the panel needs before it can start: a kept panel that fits a frame
// whole, else its border, spacing before, top padding and bottom reservation
// and its first content, which says where the panel must start.
FirstVisualHeight MeasureContainerFirstVisual(LayoutContext& context, const ContainerBlock& block,
                                              double fontSize, double width, double left);

// Whether the panels among the blocks (the first visual one only, unless
// all) resolve a frame at the width, and the panels inside them at theirs.
bool HasUsableContainerMeasurementWidths(LayoutContext& context, const PdfBlockList& blocks, bool all,
                                         double width);

}  // namespace marlune::pdf
