#pragma once

#include <optional>
#include <vector>

#include "pdf/layout/lines/RichLine.h"
#include "pdf/layout/passes/LayoutContext.h"
#include "pdf/model/text/PdfParagraphStyle.h"
#include "pdf/model/text/RichParagraphBlock.h"

namespace marlune::pdf {

// Heights of blocks before anything is painted, for the keep rules. Every
// measurement moves the cursor and restores it before it returns, also when
// an error passes. Lengths are points; width and left margin are the frame
// the block would be laid out in.

// The height a block gets in a continuation frame (never negative).
double GetMeasuredContinuationFrameHeight(const LayoutContext& context);
// The larger of the full page content height and the continuation height.
double GetMaximumBlockContinuationHeight(const LayoutContext& context);
// The room a paragraph line may take on a continuation page: with a header
// that may fall back to text, also the room that header takes.
double GetMaximumParagraphContinuationHeight(const LayoutContext& context);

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
// The height the block needs before it can start: its first visual unit.
double MeasureNextBlockFirstVisualHeight(LayoutContext& context, const IPdfBlock& block, double fontSize,
                                         double width, double leftMargin);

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
