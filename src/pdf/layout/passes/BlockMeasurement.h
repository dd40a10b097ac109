#pragma once

#include <vector>

#include "pdf/layout/lines/RichLine.h"
#include "pdf/layout/passes/LayoutContext.h"
#include "pdf/model/text/PdfParagraphStyle.h"
#include "pdf/model/text/RichParagraphBlock.h"

namespace marlune::pdf {

// Measurement helpers of the keep rules and the paragraph flow; the
// measurement of whole blocks and sequences is in BlockSequence.h. Lengths
// are points; width and left margin are the frame the block would be laid
// out in.

// Saves the cursor and puts it back on every exit of a measurement.
class MeasurementCursorScope {
 public:
  explicit MeasurementCursorScope(LayoutContext& context)
      : context_(context), y_(context.y), floatingTables_(context.floatingTables.size()) {}
  // Measurement only adds floating tables: those it placed are dropped.
  ~MeasurementCursorScope() {
    context_.y = y_;
    context_.floatingTables.resize(floatingTables_);
  }
  MeasurementCursorScope(const MeasurementCursorScope&) = delete;
  MeasurementCursorScope& operator=(const MeasurementCursorScope&) = delete;

 private:
  LayoutContext& context_;
  double y_;
  std::size_t floatingTables_;
};

// The lines a paragraph must place together before it can start (all of a
// kept paragraph, else the orphan minimum, all of a paragraph too short to
// split), with its spacing before.
double MeasureParagraphFirstVisual(LayoutContext& context, const RichParagraphBlock& block, double width,
                                   double leftMargin);
// Spacing before (none at a frame top), the lines and the spacing after.
double MeasureParagraphBlockHeight(LayoutContext& context, const RichParagraphBlock& block, double width,
                                   double leftMargin);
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
