#pragma once

#include <vector>

#include "pdf/layout/lines/RichLine.h"
#include "pdf/layout/passes/BlockSequence.h"
#include "pdf/layout/passes/LayoutContext.h"
#include "pdf/model/text/PdfParagraphStyle.h"
#include "pdf/model/text/RichParagraphBlock.h"

namespace marlune::pdf {

// Heights of a paragraph before it is painted, for the keep rules and the
// paragraph and list flows. Lengths are points; width and left margin are
// the frame the paragraph would be laid out in.

// The lines a paragraph must place together before it can start (all of a
// kept paragraph, else the orphan minimum, all of a paragraph too short to
// split), with its spacing before. Lines that must stay together but fit
// no frame start where the style's overflow lets them split; a first line
// whose picture may run past the page counts as the room a page leaves,
// and starts at the top of one.
FirstVisualHeight MeasureParagraphFirstVisual(LayoutContext& context, const RichParagraphBlock& block,
                                              double width, double leftMargin);
// Spacing before (none at a frame top), the lines and the spacing after.
double MeasureParagraphBlockHeight(LayoutContext& context, const RichParagraphBlock& block, double width,
                                   double leftMargin);
// The height below the cursor of a paragraph that wraps around the
// wrapped pictures and floating tables of the page, in the frame of the
// width at frameX: its spacing before, then all its lines and its spacing
// after, or its first line fitted with the drop the floating content gives
// it. MeasurePictureParagraph makes the paragraph's own wrapped pictures
// known first; MeasureFloatingParagraph does so when the paragraph carries
// any or pictures stand on the page.
double MeasurePictureParagraph(LayoutContext& context, const RichParagraphBlock& block, bool firstLineOnly,
                               double frameX, double frameWidth);
double MeasureFloatingParagraph(LayoutContext& context, const RichParagraphBlock& block, bool firstLineOnly,
                                double frameX, double frameWidth);
// The first count lines with the last one fitted, and the closing space of
// the enclosing panels when count is all lines. 0 without lines.
double MeasureParagraphFirstLinesFrameFitHeight(const LayoutContext& context,
                                                const std::vector<RichLine>& lines,
                                                const std::vector<double>& heights, std::size_t count,
                                                double spacingAfter);
// The style's keep-together overflow behaviour when the lines that must stay
// together (all of a kept paragraph, else the orphan minimum, at least two)
// fit no frame; Reject otherwise.
PdfKeepTogetherOverflowBehavior ResolveParagraphConstraintOverflow(const LayoutContext& context,
                                                                   const PdfParagraphStyle* style,
                                                                   double spacingAfter,
                                                                   const std::vector<double>& heights,
                                                                   const std::vector<RichLine>& lines);

}  // namespace marlune::pdf
