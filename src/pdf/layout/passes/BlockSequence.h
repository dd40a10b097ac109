#pragma once

#include <cstdint>
#include <optional>

#include "pdf/layout/passes/LayoutContext.h"

namespace marlune::pdf {

// Blocks hold blocks: containers, columns, lists, notes, running content and
// canvases lay out and measure their children through these entries only,
// never through one another. The block kinds are mapped to their handling in
// BlockSequenceDispatch.cpp (layout) and BlockMeasurement.cpp (measurement),
// so a new kind is added there.

// Walks the blocks in order and hands each to its renderer. A kind without a
// renderer is refused with its class name.
void ProcessBlocks(LayoutContext& context, const PdfBlockList& blocks, const IPdfBlock* owner);

// Moves the cursor down by the height, across pages. Whole empty pages that
// a tall spacer skips are counted against the page limit but not emitted.
void ConsumeSpacer(LayoutContext& context, double height);

// Heights of blocks before anything is painted, for the keep rules. Every
// measurement moves the cursor and restores it before it returns, also when
// an error passes. Lengths are points; width and left margin are the frame
// the block would be laid out in.

// A height that cannot be determined before rendering is not measurable.
struct MeasuredHeight {
  bool Measurable = false;
  double Height = 0;
};

MeasuredHeight MeasureWholeBlockHeight(LayoutContext& context, const IPdfBlock& block, double fontSize,
                                       double width, double leftMargin);
// The whole height with the cursor at the top of the current frame.
MeasuredHeight MeasureWholeBlockAtFrameStart(LayoutContext& context, const IPdfBlock& block, double fontSize,
                                             double width, double leftMargin);
// The blocks one below the other, semantic groups opened, from startY (the
// cursor when absent) lowered by first.
MeasuredHeight MeasureBlockSequence(LayoutContext& context, std::optional<double> startY, double first,
                                    double fontSize, double width, double leftMargin,
                                    const PdfBlockList& blocks);

// The height a block takes when it is kept with the next one.
double MeasureKeepWithNextBlockHeight(LayoutContext& context, const IPdfBlock& block, double fontSize,
                                      double width, double leftMargin);
// Where a block's first visual unit must start when it is taller than the
// frames it would otherwise share: anywhere, at the top of a frame, or at
// the top of a physical page (a paragraph whose kept lines or picture fill
// more than a frame may then run past it).
enum class FirstVisualStart : std::int32_t { Anywhere = 0, FrameStart = 1, PageStart = 2 };

struct FirstVisualHeight {
  double Height = 0;
  FirstVisualStart Start = FirstVisualStart::Anywhere;
};

// The height the block needs before it can start: its first visual unit,
// with where it must start.
FirstVisualHeight MeasureNextBlockFirstVisual(LayoutContext& context, const IPdfBlock& block, double fontSize,
                                              double width, double leftMargin);
// Its height alone.
double MeasureNextBlockFirstVisualHeight(LayoutContext& context, const IPdfBlock& block, double fontSize,
                                         double width, double leftMargin);

}  // namespace marlune::pdf
