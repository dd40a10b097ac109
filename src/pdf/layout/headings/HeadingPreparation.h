#pragma once

#include <optional>
#include <vector>

#include "core/office/colors/OfficeColor.h"
#include "pdf/layout/breaking/RichRunLineBreaker.h"
#include "pdf/layout/lines/LineWriting.h"
#include "pdf/layout/passes/LayoutContext.h"
#include "pdf/model/fonts/PdfStandardFont.h"
#include "pdf/model/text/HeadingBlock.h"

namespace marlune::pdf {

// The answers every layout path asks of a heading, with the defaults of a
// heading without a style: leading 1.25 × the size, spacing after a quarter
// of the leading, bold, keeps with the next block. Lengths are points.

// The block's own style, else the options' style of its level; null when
// neither is set.
const PdfHeadingStyle* ResolveHeadingStyle(const HeadingBlock& block, const PdfCreateOptions& options);
double GetHeadingFontSize(const HeadingBlock& block, const PdfHeadingStyle* style);
// The style's standard font, else the options' default font: its bold face
// unless the style asks for regular text.
PdfStandardFont GetHeadingFont(const PdfCreateOptions& options, const PdfHeadingStyle* style);
double GetHeadingLeading(const PdfHeadingStyle* style, double fontSize);
double GetHeadingSpacingAfter(const PdfHeadingStyle* style, double leading);
// The block's own runs, else one run of its text in the style's family,
// standard font and weight and the given colour.
std::vector<PdfTextRunPtr> CreateHeadingTextRuns(const HeadingBlock& block, const PdfHeadingStyle* style,
                                                 const std::optional<core::OfficeColor>& color);
// The style's spacing before when the cursor is below the frame top or the
// style keeps it at a frame top; else 0.
double ResolveHeadingSpacingBefore(const LayoutContext& context, const PdfHeadingStyle* style);

// The sizes, face and runs a heading is laid out with. The runs state their
// weight, so that measuring, painting and the page's font records agree.
struct HeadingFlowMetrics {
  const PdfHeadingStyle* Style = nullptr;
  double FontSize = 0;
  double Leading = 0;
  double SpacingAfter = 0;
  PdfStandardFont Face = PdfStandardFont::HelveticaBold;
  std::optional<core::OfficeColor> Color;
  std::vector<PdfTextRunPtr> Runs;
};
HeadingFlowMetrics PrepareHeadingFlowMetrics(const LayoutContext& context, const HeadingBlock& block);

// Where the heading's lines go: the frame inside the style's indents, both
// dropped when they would leave less than 36 pt.
struct HeadingTextFrame {
  double Left = 0;
  double Width = 0;
};
HeadingTextFrame GetHeadingTextFrame(const PdfHeadingStyle* style, double contentWidth, double leftMargin);

// The request's runs wrapped as a heading of the alignment and style: the
// style's tab stops and line spacing, word-spacing justification only for a
// justified heading whose style asks for it, and every line's segments
// pinned to the style's justification policy for that line (all off
// without a style).
RichWrapResult WrapRichHeadingRuns(RichRunBreakRequest request, PdfAlign align, const PdfHeadingStyle* style);

// The heading's runs wrapped for the frame with the style's tab stops, line
// spacing and justification; with exclusions, in rows around them from the
// first row's top at top (PDF y).
RichWrapResult WrapHeadingForFrame(const LayoutContext& context, const HeadingBlock& block,
                                   const HeadingFlowMetrics& metrics, const HeadingTextFrame& frame,
                                   const std::vector<TextExclusion>& exclusions = {}, double top = 0);

}  // namespace marlune::pdf
