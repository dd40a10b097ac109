/*
 * Reports layout problems of authored content to the options' diagnostics and draws the debug
 * outlines around flow objects and canvas items. The reporting functions end in the overload that
 * takes options and a page number, which flips y to a distance from the page top and writes the
 * location text. ReportFullyClippedFrameLine walks a frame's lines from the top down and reports
 * the first visible one that lies wholly outside. The outline functions draw only when their own
 * debug switch is set.
 */
#include "pdf/layout/graphics/AuthoredLayoutDiagnostics.h"

#include <cmath>
#include <cstdint>
#include <memory>

#include "core/math/FixedDecimal.h"
#include "core/math/Rounding.h"
#include "core/text/WhiteSpace.h"
#include "pdf/layout/graphics/borders/RulesAndRows.h"
#include "pdf/layout/lines/RichLineMetrics.h"

namespace marlune::pdf {
namespace {

// Absorbs rounding in the summed line heights, so a line that just touches the frame's edge is not
// taken for one outside it.
constexpr double kFrameTolerance = 0.001;

// On tagged output the outline is a layout artifact.
void DrawDebugBox(LayoutContext& context, const PdfPaintBox& box, const core::OfficeColor& color) {
  constexpr double kDebugLineWidth = 0.6;
  DrawRowRect(context.content, context.tagged, box, kDebugLineWidth, color);
  context.SetPageDirty(true);
}

// Text that is not blank, or an inline box that paints a background or a
// border; other inline elements do not count.
bool HoldsVisibleText(const RichLine& line) {
  for (const RichSeg& segment : line.Segments) {
    const std::shared_ptr<const PdfInlineElement>& element = segment.Fields().InlineElement;
    // A segment's text counts only when it carries no inline element; with one, the element alone
    // decides. A border colour with zero width paints nothing and does not count.
    if (!element) {
      if (!core::text::IsBlank(segment.Text())) return true;
      continue;
    }
    const auto* box = dynamic_cast<const PdfInlineBox*>(element.get());
    if (box && (box->Fill() || (box->BorderColor() && box->BorderWidth().ToPoints() > 0))) return true;
  }
  return false;
}

}  // namespace

std::string FormatAuthoredLayoutNumber(double value) {
  // Works in whole thousandths with the sign passed separately: −12.3456 becomes 12345.6 and
  // rounds to 12346.
  const double scaled = core::math::RoundHalfAwayFromZero(std::fabs(value) * 1000);
  // Casting a double beyond the 64-bit range is undefined, so values near the limit and above are
  // pinned to the largest integer.
  const std::uint64_t magnitude = scaled >= 1.8e19 ? UINT64_MAX : static_cast<std::uint64_t>(scaled);
  return core::math::FormatFixedDecimal(value < 0, magnitude, 3);
}

void ReportAuthoredLayoutDiagnostic(LayoutContext& context, const std::string& code, const std::string& label,
                                    const std::string& message, PdfLayoutDiagnosticKind kind, double x,
                                    double y, double width, double height) {
  // The page being laid out is numbered one after those in context.pages: with two pages there,
  // the report says page 3.
  ReportAuthoredLayoutDiagnostic(*context.currentOptions, static_cast<std::int64_t>(context.pages.size()) + 1,
                                 code, label, message, kind, x, y, width, height);
}

void ReportAuthoredLayoutDiagnostic(PdfCreateOptions& options, std::int64_t pageNumber, const std::string& code,
                                    const std::string& label, const std::string& message,
                                    PdfLayoutDiagnosticKind kind, double x, double y, double width,
                                    double height) {
  // Layout measures y upwards from the page bottom, the report downwards from the top: on a page
  // 842 high, y = 800 is reported as 42.
  const double fromTop = options.PageHeight().ToPoints() - y;
  const std::string location = label + " on page " + std::to_string(pageNumber) + " at " +
                               FormatAuthoredLayoutNumber(x) + "," + FormatAuthoredLayoutNumber(fromTop);
  options.AddLayoutDiagnostic(code, location, message, kind, PdfConversionWarningSeverity::Warning, x,
                              fromTop, width, height);
}

bool ReportFullyClippedFrameLine(LayoutContext& context, const std::string& code, const std::string& label,
                                 const PdfPaintBox& reportBox, double frameBottom, double frameHeight,
                                 const FrameLines& frame) {
  PdfCreateOptions& options = *context.currentOptions;
  core::OfficeTransform inverse;
  // Only the success of TryInvert matters, not the inverse: a transform without one flattens the
  // frame, so there is no visible area to judge.
  if (!options.DiagnosticsReport() || context.invisiblePaint || !context.canvasTransform.TryInvert(inverse))
    return false;
  double top = frame.FirstTop;
  const std::vector<RichLine>& lines = *frame.Lines;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const RichLine& line = lines[i];
    if (HoldsVisibleText(line)) {
      const double baseline = AdjustRichLineBaseline(line, options, top, frame.FontSize, &frame.Font);
      const RichVerticalMetrics ink = GetRichLineInkMetrics(line.Segments, &options);
      // Outside means that the ink ends below the frame's bottom or starts above its top. With a
      // bottom of 100 and a baseline of 90, an ascent of 9 reaches 99 and is reported, while 11
      // reaches 101, partly inside, and is not.
      if (baseline + ink.Ascent < frameBottom - kFrameTolerance ||
          baseline - ink.Descent > frameBottom + frameHeight + kFrameTolerance) {
        ReportAuthoredLayoutDiagnostic(
            context, code, label,
            "A visible composed text line lies wholly outside the authored text frame and was clipped.",
            PdfLayoutDiagnosticKind::ClippedContent, reportBox.X, reportBox.Top(), reportBox.Width,
            reportBox.Height);
        // Stops at the first such line, so a frame gives at most one report per call however many
        // lines are clipped.
        return true;
      }
    }
    // Runs for blank lines too, as they still push later lines down. With heights {14}, a default
    // of 12 and a first top of 700, the tops are 700, 686 and 674.
    top -= i < frame.Heights->size() ? (*frame.Heights)[i] : frame.DefaultLineHeight;
  }
  return false;
}

void DrawDebugFlowObjectBox(LayoutContext& context, const PdfPaintBox& box) {
  const std::optional<PdfDebugOptions>& debug = context.currentOptions->Debug;
  // Missing debug options mean no outline, just like a switch that is off.
  if (!debug || !debug->DrawFlowObjectBoxes) return;
  static const core::OfficeColor magenta = core::OfficeColor::FromNormalizedRgb(1, 0, 1, 255);
  DrawDebugBox(context, box, magenta);
}

void DrawDebugCanvasItemBox(LayoutContext& context, const PdfPaintBox& box) {
  const std::optional<PdfDebugOptions>& debug = context.currentOptions->Debug;
  if (!debug || !debug->DrawCanvasItemBoxes) return;
  static const core::OfficeColor sky = core::OfficeColor::FromNormalizedRgb(0, 0.65, 1, 255);
  DrawDebugBox(context, box, sky);
}

}  // namespace marlune::pdf
