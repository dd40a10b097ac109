/*
 * Resolves what a heading needs before it can be laid out (style, font, leading, spacing, runs and
 * text frame) and wraps its runs into lines. PrepareHeadingFlowMetrics gathers the values,
 * WrapHeadingForFrame joins them with a frame and the page's exclusions into a break request, and
 * WrapRichHeadingRuns adds the style's settings and breaks the lines. Measuring and placing a
 * heading both go through these functions, so a change here affects both. A null style is valid
 * throughout and selects built-in defaults.
 */
#include "pdf/layout/headings/HeadingPreparation.h"

#include <algorithm>
#include <memory>

#include "pdf/layout/lines/JustificationPolicyOf.h"
#include "pdf/layout/lines/RichLineHardBreaks.h"
#include "pdf/layout/passes/LayoutPageLifecycle.h"
#include "pdf/layout/text/FontSelection.h"
#include "pdf/writer/fonts/PdfWriteFonts.h"

namespace marlune::pdf {
namespace {

// Used without a style: a 16 point heading gets a leading of 20 and a spacing after of 5.
constexpr double kDefaultLeadingFactor = 1.25;
constexpr double kDefaultSpacingAfterFactor = 0.25;
constexpr double kDefaultTabStopWidth = 36;
// Indents that leave less text width than this are dropped.
constexpr double kMinimumIndentedWidth = 36;

}  // namespace

// The block's own style replaces the default for its level as a whole; the two are not merged. The
// result is null when the block has no style and the options hold no default styles.
const PdfHeadingStyle* ResolveHeadingStyle(const HeadingBlock& block, const PdfCreateOptions& options) {
  if (block.Style()) return block.Style().get();
  if (!options.DefaultHeadingStyles) return nullptr;
  return options.DefaultHeadingStyles->GetSnapshot(block.Level()).get();
}

double GetHeadingFontSize(const HeadingBlock& block, const PdfHeadingStyle* style) {
  return style != nullptr ? style->GetFontSize(block.Level())
                          : PdfHeadingStyle::GetDefaultFontSize(block.Level());
}

// The base is brought to its normal face first, so the style's bold flag alone decides the weight,
// even if the chosen font was already bold. Without a style the heading is bold.
PdfStandardFont GetHeadingFont(const PdfCreateOptions& options, const PdfHeadingStyle* style) {
  const PdfStandardFont base = PdfWriter::ChooseNormal(
      style != nullptr && style->StandardFont() ? *style->StandardFont() : options.DefaultFont());
  return style == nullptr || style->Bold() ? PdfWriter::ChooseBold(base) : base;
}

double GetHeadingLeading(const PdfHeadingStyle* style, double fontSize) {
  return style != nullptr ? style->GetLeading(fontSize) : kDefaultLeadingFactor * fontSize;
}

double GetHeadingSpacingAfter(const PdfHeadingStyle* style, double leading) {
  return style != nullptr ? style->GetSpacingAfter(leading) : kDefaultSpacingAfterFactor * leading;
}

std::vector<PdfTextRunPtr> CreateHeadingTextRuns(const HeadingBlock& block, const PdfHeadingStyle* style,
                                                 const std::optional<core::OfficeColor>& color) {
  // Runs the block brings are returned as they are; the style and colour below shape only the
  // single run built from plain text.
  if (block.Runs()) return *block.Runs();
  PdfTextRun::Parameters parameters;
  parameters.text = block.Text();
  parameters.bold = style == nullptr || style->Bold();
  parameters.color = color;
  if (style != nullptr) {
    parameters.standardFont = style->StandardFont();
    parameters.fontFamily = style->FontFamily();
  }
  return {PdfTextRun::Create(parameters)};
}

// The result depends on the cursor, so it must be asked before the spacing is taken off context.y.
// With a frame starting at 700, a cursor at 650 gets the full spacing; a cursor at 700 gets none,
// unless the style keeps it on a section's first page.
double ResolveHeadingSpacingBefore(const LayoutContext& context, const PdfHeadingStyle* style) {
  if (style == nullptr) return 0;
  const bool belowTop = context.y < GetCurrentFramePageStartY(context) - kLayoutTolerance;
  return belowTop || (style->KeepSpacingBeforeAtTop() && IsOnSectionFirstPage(context))
             ? style->SpacingBefore().ToPoints()
             : 0;
}

HeadingFlowMetrics PrepareHeadingFlowMetrics(const LayoutContext& context, const HeadingBlock& block) {
  const PdfCreateOptions& options = *context.currentOptions;
  HeadingFlowMetrics metrics;
  metrics.Style = ResolveHeadingStyle(block, options);
  // The order matters: the leading is derived from the font size, and the spacing after from the
  // leading.
  metrics.FontSize = GetHeadingFontSize(block, metrics.Style);
  metrics.Leading = GetHeadingLeading(metrics.Style, metrics.FontSize);
  metrics.SpacingAfter = GetHeadingSpacingAfter(metrics.Style, metrics.Leading);
  metrics.Face = GetHeadingFont(options, metrics.Style);
  // The block's colour wins over the style's; with neither, the colour stays unset.
  metrics.Color = block.Color()              ? block.Color()
                  : metrics.Style != nullptr ? metrics.Style->Color()
                                             : std::nullopt;
  // Runs without a face of their own take the heading's weight here, not
  // only in the breaker: the fonts recorded for the page come from them.
  metrics.Runs =
      ApplyInheritedRunFontStyle(CreateHeadingTextRuns(block, metrics.Style, metrics.Color), metrics.Face);
  return metrics;
}

HeadingTextFrame GetHeadingTextFrame(const PdfHeadingStyle* style, double contentWidth, double leftMargin) {
  // Negative indents count as zero, so the text never reaches outside the content width.
  double left = style != nullptr ? std::max(0.0, style->LeftIndent()) : 0;
  double right = style != nullptr ? std::max(0.0, style->RightIndent()) : 0;
  // Both indents go together. In a content width of 200, indents of 100 and 70 exceed 164 and the
  // text takes the full 200; 100 and 60 stay and leave 40.
  if (left + right > contentWidth - kMinimumIndentedWidth) left = right = 0;
  return {leftMargin + left, contentWidth - left - right};
}

RichWrapResult WrapRichHeadingRuns(RichRunBreakRequest request, PdfAlign align,
                                   const PdfHeadingStyle* style) {
  // The request only points at the style's tab stops and line spacing, so the style must outlive
  // the wrapping. Justification settings reach the breaker only for a justified heading whose
  // style asks for word justification spacing.
  if (style != nullptr) {
    request.TabStops = &style->TabStops();
    request.LineSpacing = style->LineSpacing().get();
    if (style->UseWordJustificationSpacing() && align == PdfAlign::Justify) {
      request.Justification = style->JustificationMode();
      request.CompressWordSpaces = style->LayoutGeneration() == PdfLayoutGeneration::Modern;
    }
  }
  // Policies are set after breaking because only then is it known which line is last and which end
  // in a hard break.
  RichWrapResult wrapped = WrapRichRunsCoreWithFirstLineOrigin(request);
  for (std::size_t i = 0; i < wrapped.Lines.size(); ++i) {
    RichLine& line = wrapped.Lines[i];
    const RichLineJustificationPolicy policy =
        JustificationPolicyOf(style, i + 1 == wrapped.Lines.size(), EndsWithHardBreak(line.Segments));
    for (RichSeg& segment : line.Segments) segment = segment.WithJustificationPolicy(policy);
  }
  return wrapped;
}

RichWrapResult WrapHeadingForFrame(const LayoutContext& context, const HeadingBlock& block,
                                   const HeadingFlowMetrics& metrics, const HeadingTextFrame& frame,
                                   const std::vector<TextExclusion>& exclusions, double top) {
  RichRunBreakRequest request;
  request.Runs = metrics.Runs;
  request.MaxWidth = frame.Width;
  request.FontSize = metrics.FontSize;
  request.Font = metrics.Face;
  request.LineHeight = metrics.Leading;
  request.DefaultTabWidth = kDefaultTabStopWidth;
  request.Options = context.currentOptions.get();
  request.Cancellation = context.cancellation;
  // Without exclusions no row callback is set and the lines wrap to MaxWidth. The lambda captures
  // locals and parameters by reference, which holds because the wrapping finishes before this
  // function returns.
  if (!exclusions.empty()) {
    request.RowFrames = [&](int, double consumed, std::optional<double> fitHeight, double minimumWidth) {
      // PDF y grows upwards, so consumed height is subtracted: with top at 700 and 40 consumed,
      // the row is resolved at 660. The leading stands in when the breaker gives no fit height.
      RichTextRowFrame resolved = ResolveTextRowFrame(exclusions, frame.Left, frame.Width, top - consumed,
                                                      fitHeight.value_or(metrics.Leading), minimumWidth);
      // The painter places a row's pieces from the frame's left edge.
      auto intervals = std::make_shared<std::vector<RichTextInterval>>(*resolved.Intervals);
      // With the frame's left edge at 72, an interval at 172 becomes 100. The shift is made on a
      // copy, leaving the resolved list unchanged.
      for (RichTextInterval& interval : *intervals) interval.X -= frame.Left;
      resolved.Intervals = std::move(intervals);
      return resolved;
    };
  }
  return WrapRichHeadingRuns(std::move(request), block.Align(), metrics.Style);
}

}  // namespace marlune::pdf
