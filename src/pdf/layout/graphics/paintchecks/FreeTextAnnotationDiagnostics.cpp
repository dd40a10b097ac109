/*
 * Wraps each annotation's text to its inner width, walks the lines downward and either traces a
 * line's paint or notes that its text was dropped. The report function does nothing without a
 * report in effect, then runs one AnnotationCheck per annotation, all on the same measuring
 * options. A check sets its runs, inner width and line height before the walk, because the trace
 * of a single line reads them. CanEncodeFreeTextAppearanceLine decides whether a line that has
 * room is traced.
 */
#include "pdf/layout/graphics/paintchecks/FreeTextAnnotationDiagnostics.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/text/WhiteSpace.h"
#include "pdf/layout/breaking/RichRunLineBreaker.h"
#include "pdf/layout/glyphs/TextShowEncoding.h"
#include "pdf/layout/graphics/AuthoredLayoutDiagnostics.h"
#include "pdf/layout/graphics/paintchecks/DiagnosticTextOptions.h"
#include "pdf/layout/graphics/paintchecks/PaintDiagnosticCodes.h"
#include "pdf/layout/graphics/paintchecks/RichPaintDiagnostics.h"
#include "pdf/layout/paragraphs/ParagraphPainting.h"
#include "pdf/model/report/PdfTextDiagnostics.h"

namespace marlune::pdf {
namespace {

constexpr const char* kSource = "free-text annotation";
constexpr double kDefaultLineFactor = 1.2;
constexpr double kTabInterval = 36;
// How far below the inner box a line's baseline may sit and still be shown.
constexpr double kBaselineAllowance = 0.25;

// The analysis is run only for its findings: an empty list means the text can be written. Empty
// text passes without a look at the face.
bool CanEncode(std::u16string_view text, PdfStandardFont face, PdfCreateOptions& options) {
  if (text.empty()) return true;
  if (const auto program = options.TryGetEmbeddedStandardFontProgram(face))
    return PdfTextDiagnostics::AnalyzeEmbeddedFontTextCore(text, *program, options.TextShapingMode(), kSource)
        .empty();
  return AnalyzeWinAnsiTextCore(text, kSource).empty();
}

// Inline elements and blank segments do not count, so a dropped line of spaces is not reported as
// lost content.
bool HoldsText(const RichLine& line) {
  return std::any_of(line.Segments.begin(), line.Segments.end(), [](const RichSeg& segment) {
    return !segment.Fields().InlineElement && !core::text::IsBlank(segment.Text());
  });
}

class AnnotationCheck {
 public:
  AnnotationCheck(LayoutContext& context, PdfCreateOptions& options,
                  const PdfWriter::FreeTextAnnotation& annotation, std::size_t index)
      : context_(context),
        options_(options),
        annotation_(annotation),
        label_("PdfFreeTextAnnotation[" + std::to_string(index) + "]") {}

  void Run() {
    const double width = annotation_.Right - annotation_.Left;
    const double height = annotation_.Top - annotation_.Bottom;
    const double inset = annotation_.Inset;
    const double size = annotation_.FontSize;
    // An inset over half the width gives 0, not a negative width: 10 points wide with an inset of
    // 6 would otherwise be -2.
    innerWidth_ = std::max(0.0, width - 2 * inset);
    const double innerHeight = std::max(0.0, height - 2 * inset);
    lineHeight_ = annotation_.LineHeight ? *annotation_.LineHeight : kDefaultLineFactor * size;

    PdfTextRunFormatting formatting;
    formatting.fontSize = core::OfficeLength::FromPoints(size);
    formatting.color = annotation_.Color;
    runs_ = {PdfTextRun::Normal(annotation_.Text, formatting)};
    RichRunWrapInput input;
    input.Runs = runs_;
    input.MaxWidth = innerWidth_;
    input.FontSize = size;
    input.Font = options_.DefaultFont();
    input.LineHeight = lineHeight_;
    input.DefaultTabWidth = kTabInterval;
    input.Options = &options_;
    input.Cancellation = context_.cancellation;
    const std::vector<RichLine> lines = WrapRichRunsCore(input).Lines;

    // Whole lines that fit, but at least one where there is any height: 30 points at a 12-point
    // line height admit floor(2.5) = 2, and 8 points still admit 1. Without inner height none is
    // admitted, so any text there counts as omitted.
    const std::size_t admitted =
        innerHeight > 0 ? static_cast<std::size_t>(std::max(1.0, std::floor(innerHeight / lineHeight_))) : 0;
    // Above the annotation's bottom.
    double baseline = height - inset - size;
    bool omitted = false;
    for (std::size_t i = 0; i < lines.size(); ++i, baseline -= lineHeight_) {
      context_.cancellation.ThrowIfCancellationRequested();
      const RichLine& line = lines[i];
      // The count alone is not enough when lines are set tighter than the font size. Height 40,
      // inset 2, size 20 and line height 9 admit four lines with baselines at 18, 9, 0 and -9; the
      // limit is 2 - 5 = -3, so the fourth is left out.
      if (i < admitted && baseline >= inset - kBaselineAllowance * size) {
        // A line with room that cannot be encoded is neither traced nor counted as omitted. Adding
        // Bottom takes the baseline from the annotation's own space to the page.
        if (CanEncodeFreeTextAppearanceLine(line, options_)) CheckPaint(line, annotation_.Bottom + baseline);
      } else {
        // Only a flag is kept, so several dropped lines still give a single report after the loop.
        omitted = omitted || HoldsText(line);
      }
    }
    if (omitted)
      ReportAuthoredLayoutDiagnostic(
          context_, "free-text-annotation-content-omitted", label_,
          "Composed annotation text exceeded the appearance's admitted lines and was "
          "omitted.",
          PdfLayoutDiagnosticKind::ClippedContent, annotation_.Left, annotation_.Top, width, height);
  }

 private:
  // The line traced as painted in the inner box; the appearance shows
  // nothing outside the annotation's rectangle.
  void CheckPaint(const RichLine& line, double baseline) {
    RichPaintFrame frame;
    frame.X = annotation_.Left + annotation_.Inset;
    frame.Top = annotation_.Top - annotation_.Inset;
    frame.Width = innerWidth_;
    frame.Height = std::max(0.0, annotation_.Top - annotation_.Bottom - 2 * annotation_.Inset);
    frame.Clips = true;
    // The clip is the full annotation rectangle, not the inner frame, so ink that strays into the
    // inset margin is still inside it.
    frame.TextClip =
        RichParagraphClip{annotation_.Left, annotation_.Bottom, annotation_.Right - annotation_.Left,
                          annotation_.Top - annotation_.Bottom};
    const auto diagnostics =
        RichPaintDiagnostics::Begin(context_, label_, PaintDiagnosticCodes::FreeTextAnnotation(), frame);
    // Without a trace to fill there is no reason to paint the line.
    if (!diagnostics) return;
    const RichParagraphBlock block(&runs_, annotation_.Alignment, annotation_.Color, nullptr);
    const std::vector<RichLine> one{line};
    // Takes the painted content and is discarded on return; what matters is the ink handed to the
    // trace through request.Ink.
    std::string scratch;
    RichParagraphPaintRequest request;
    request.Content = &scratch;
    request.Block = &block;
    request.Lines = &one;
    request.Options = &options_;
    request.FirstBaseline = baseline;
    request.FontSize = annotation_.FontSize;
    request.DefaultLineHeight = lineHeight_;
    request.X = frame.X;
    request.Width = innerWidth_;
    request.Ink = diagnostics.get();
    WriteRichParagraph(request);
    // Must follow the painting, which is what supplies the trace with ink.
    diagnostics->ReportRichPaintDiagnostics();
  }

  LayoutContext& context_;
  PdfCreateOptions& options_;
  const PdfWriter::FreeTextAnnotation& annotation_;
  std::string label_;
  // A member because each traced line's block is built on its address.
  PdfRunList runs_;
  double innerWidth_ = 0;
  double lineHeight_ = 0;
};

}  // namespace

bool CanEncodeFreeTextAppearanceLine(const RichLine& line, PdfCreateOptions& options) {
  for (const RichSeg& segment : line.Segments) {
    const PdfStandardFont face = segment.Fields().Font;
    // The leading space is kept apart from the segment's text, so it needs its own test in the
    // same face.
    if (segment.LeadingSpace() && !CanEncode(u" ", face, options)) return false;
    if (!CanEncode(segment.Text(), face, options)) return false;
  }
  return true;
}

void ReportFreeTextAnnotationDiagnostics(LayoutContext& context,
                                         const std::vector<PdfWriter::FreeTextAnnotation>& annotations) {
  if (annotations.empty() || !context.currentOptions || !context.currentOptions->ReportInEffect()) return;
  // Measuring and tracing the text leaves the document's fonts untouched.
  const std::shared_ptr<PdfCreateOptions> options = DiagnosticTextOptions(context);
  // The local handle keeps the snapshot alive for the whole loop, whatever happens to the one
  // cached in the context.
  for (std::size_t i = 0; i < annotations.size(); ++i)
    AnnotationCheck(context, *options, annotations[i], i).Run();
}

}  // namespace marlune::pdf
