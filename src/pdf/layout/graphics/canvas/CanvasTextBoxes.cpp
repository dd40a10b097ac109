/*
 * Measures and paints a box of wrapped rich text with an optional background and border. Measuring
 * and painting share the text preparation, the vertical offset and the shape builder, so a
 * measurement describes what painting will do as long as style, width and options are the same.
 * Painting checks the box, opens a rotated frame if needed, draws the background and then writes
 * the text clipped to the padded area. Callers give y downwards from the page's top, while drawing
 * uses PDF coordinates upwards from its bottom, so most steps begin by converting. Text that is
 * too tall is still painted, cut and reported.
 */
#include "pdf/layout/graphics/canvas/CanvasTextBoxes.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>

#include "core/text/WhiteSpace.h"
#include "pdf/layout/breaking/RichRunLineBreaker.h"
#include "pdf/layout/drawings/DrawingFlow.h"
#include "pdf/layout/graphics/AuthoredLayoutDiagnostics.h"
#include "pdf/layout/graphics/DrawingBlocks.h"
#include "pdf/layout/graphics/canvas/CanvasPainting.h"
#include "pdf/layout/graphics/canvas/CanvasRotation.h"
#include "pdf/layout/graphics/paintchecks/RichPaintDiagnostics.h"
#include "pdf/layout/graphics/shapes/ShapePaintBounds.h"
#include "pdf/layout/lines/LineWriting.h"
#include "pdf/layout/lines/RichLineMetrics.h"
#include "pdf/layout/paragraphs/ClippedRichParagraph.h"
#include "pdf/layout/passes/StructureServices.h"
#include "pdf/layout/tables/cells/TableCellTextMeasure.h"
#include "pdf/layout/text/FontMetricsForOptions.h"
#include "pdf/layout/text/FontSelection.h"
#include "pdf/model/canvas/PdfDrawingValidation.h"
#include "pdf/model/canvas/ShapeBlock.h"
#include "pdf/model/text/RichParagraphBlock.h"
#include "pdf/writer/fonts/PdfWriteFonts.h"

namespace marlune::pdf {
namespace {

// Slack in points for the fit tests, used by painting and measuring alike so that they agree on
// what is clipped. Content 20.005 high in an area of 20 still fits; 20.02 does not.
constexpr double kFitTolerance = 0.01;
constexpr const char* kClippedCode = "canvas-text-box-content-clipped";
constexpr const char* kLabel = "PdfCanvasTextBox";
constexpr const char* kClippedMessage =
    "The PDF text box render pass clipped text because wrapped content exceeded the available text area.";

// Preparing and measuring both pick the font here, so the font whose characters are checked is the
// one the lines are wrapped with.
PdfStandardFont TextBoxFont(const PdfCanvasTextBoxStyle& style, const PdfCreateOptions& options) {
  return PdfWriter::ChooseNormal(style.Font().value_or(options.DefaultFont()));
}

// Decides whether a line counts as ink when measured. It is stricter than RunPaints: a line of
// underlined spaces has no ink here, though its run does paint.
bool LinePaints(const RichLine& line) {
  return std::any_of(line.Segments.begin(), line.Segments.end(), [](const RichSeg& segment) {
    return segment.Fields().InlineElement || !core::text::IsBlank(segment.Text());
  });
}

// Blank text still paints when a line or a background runs across it. Empty text has no width to
// carry such decoration, so it counts only with an inline element.
bool RunPaints(const PdfTextRun& run) {
  if (run.InlineElement() || !core::text::IsBlank(run.Text())) return true;
  return !run.Text().empty() &&
         (run.Underline() || run.StrikeStyle() != PdfStrikeStyle::None || run.BackgroundColor().has_value());
}

// A growing rectangle in box coordinates (y down); empty until something
// with area is included.
class PaintBox {
 public:
  // The negated test also turns away NaN sizes. Including (5, 5, 10, 10) and then (0, 0, 8, 8)
  // gives left 0, top 0, width 15 and height 15.
  void Include(double x, double y, double width, double height) {
    if (!(width > 0 && height > 0)) return;
    left_ = std::min(left_, x);
    top_ = std::min(top_, y);
    right_ = std::max(right_, x + width);
    bottom_ = std::max(bottom_, y + height);
  }
  // The edges start as inverted infinities, so right lies before left until something is included.
  // Test this before reading the edges, as the width of an empty box is minus infinity.
  bool Empty() const noexcept { return right_ < left_; }
  // An infinite size passes the test in Include, so the result has to be checked once more before
  // it is handed out.
  bool Finite() const noexcept {
    return IsFiniteCanvasMeasurement(left_) && IsFiniteCanvasMeasurement(top_) &&
           IsFiniteCanvasMeasurement(right_) && IsFiniteCanvasMeasurement(bottom_);
  }
  double Left() const noexcept { return left_; }
  double Top() const noexcept { return top_; }
  double Width() const noexcept { return right_ - left_; }
  double Height() const noexcept { return bottom_ - top_; }

 private:
  double left_ = std::numeric_limits<double>::infinity();
  double top_ = std::numeric_limits<double>::infinity();
  double right_ = -std::numeric_limits<double>::infinity();
  double bottom_ = -std::numeric_limits<double>::infinity();
};

// The result can be zero or negative when the paddings use up the box; measuring refuses such a
// box.
double AvailableHeight(const PdfCanvasTextBoxStyle& style, double height) {
  return height - style.EffectivePaddingTop() - style.EffectivePaddingBottom();
}

void PaintBackground(LayoutContext& context, const PdfCanvasTextBoxStyle& style, double x, double top,
                     double width, double height) {
  // A style with neither fill nor visible border gives no shape, and then nothing is drawn.
  // Otherwise the shape and its resolved style are validated before anything is written to the
  // page.
  const std::optional<core::drawing::OfficeShape> shape = CreateCanvasTextBoxShape(style, width, height);
  if (!shape) return;
  PdfDrawingValidation::ValidateShapeDescriptor(*shape, std::nullopt);
  const ShapeBlock block(*shape, nullptr, std::nullopt, std::nullopt);
  const PdfDrawingStyle& drawingStyle = ResolveDrawingStyle(context, block);
  PdfDrawingValidation::ValidateDrawingStyle(&drawingStyle, "Canvas text box");
  DrawShapeAt(context, block, drawingStyle, x, width, top);
}

// Tells two listeners about clipped text, in different coordinates: the layout diagnostic gets the
// PDF y of the box's top, the item's callback the y from the page's top. On a page 800 high with y
// 100 these are 700 and 100. An earlier report silences only the first; the callback still runs.
void ReportClippedText(LayoutContext& context, const PdfCanvasTextBoxItem& item, double x, double y,
                       bool alreadyReported) {
  const double top = context.currentOptions->PageHeight().ToPoints() - y;
  if (!alreadyReported)
    ReportAuthoredLayoutDiagnostic(context, kClippedCode, kLabel, kClippedMessage,
                                   PdfLayoutDiagnosticKind::ClippedContent, x, top, item.Width(),
                                   item.Height());
  if (!item.ClippedContentCallback()) return;
  PdfLayoutDiagnostic diagnostic(PdfLayoutDiagnosticKind::ClippedContent, kLabel, kClippedMessage);
  diagnostic.X = core::OfficeLength::FromPoints(x);
  diagnostic.Y = core::OfficeLength::FromPoints(y);
  diagnostic.Width = core::OfficeLength::FromPoints(item.Width());
  diagnostic.Height = core::OfficeLength::FromPoints(item.Height());
  item.ClippedContentCallback()(diagnostic);
}

// The text is cut to its area, turned with the box.
std::unique_ptr<RichPaintDiagnostics> BeginPaintDiagnostics(LayoutContext& context,
                                                            const PdfCanvasTextBoxItem& item, double x,
                                                            double bottom, double textLeft, double textTop,
                                                            double textWidth, double available) {
  RichPaintFrame frame;
  frame.X = textLeft;
  frame.Top = textTop;
  frame.Width = textWidth;
  frame.Height = available;
  frame.Clips = true;
  // The frame's box is given unturned, with the turn as a separate transform built from the whole
  // item box, not the text area, so that it matches the frame the text is painted in.
  if (item.RotationAngle() != 0)
    frame.Transform =
        CreateCanvasRotationTransform(item.RotationAngle(), x, bottom, item.Width(), item.Height());
  return RichPaintDiagnostics::Begin(context, kLabel, PaintDiagnosticCodes::CanvasTextBox(), frame);
}

// Writes the wrapped text; a page must be open, since links go to the current page. With a page
// 800 high, y 100, a box 50 high and paddings of 5, top is 700, bottom 650, the text area runs
// from 695 down to 655 and 40 is available.
void PaintText(LayoutContext& context, const PdfCanvasTextBoxItem& item, double x, double y) {
  const PdfCanvasTextBoxStyle& style = item.Style();
  PdfCreateOptions& options = *context.currentOptions;
  const double top = options.PageHeight().ToPoints() - y;
  const double bottom = top - item.Height();
  const double textLeft = x + style.EffectivePaddingLeft();
  const double textTop = top - style.EffectivePaddingTop();
  const double textBottom = bottom + style.EffectivePaddingBottom();
  const double available = AvailableHeight(style, item.Height());
  PreparedCanvasTextBoxText prepared =
      PrepareCanvasTextBoxText(item.Runs(), context.cancellation, options, style, item.Width());
  // Without lines the function ends here: no clipping report, no structure element and no fonts
  // marked.
  if (prepared.Lines.empty()) return;
  // Baselines lie an ascender below the top of the text. With textTop 695, content 12 high centred
  // in 40 and an ascender of 8, the first is 695 - 14 - 8 = 673.
  const double firstBaseline =
      textTop - GetCanvasTextBoxVerticalOffset(style.VerticalAlign(), prepared.ContentHeight, available) -
      GetAscenderForOptions(prepared.Font, &options, prepared.FontSize);

  FrameLines frame;
  frame.Lines = &prepared.Lines;
  frame.Heights = &prepared.LineHeights;
  frame.FirstTop = firstBaseline;
  frame.DefaultLineHeight = prepared.LineHeight;
  frame.Font = prepared.Font;
  frame.FontSize = prepared.FontSize;
  // Runs before the general overflow check, whose layout diagnostic is skipped if this call has
  // already reported, so that one box does not raise the same code twice.
  const bool reported = ReportFullyClippedFrameLine(
      context, kClippedCode, kLabel, {x, bottom, item.Width(), item.Height()}, textBottom, available, frame);
  if (prepared.ContentHeight > available + kFitTolerance) ReportClippedText(context, item, x, y, reported);

  const bool rotated = item.RotationAngle() != 0;
  std::vector<PdfWriter::LinkAnnotation> turnedLinks;
  const RichParagraphBlock paragraph(&item.Runs(), style.Align(), std::nullopt, nullptr);
  RichParagraphPaintRequest request;
  request.Content = &context.content;
  request.Block = &paragraph;
  request.Lines = &prepared.Lines;
  request.Heights = &prepared.LineHeights;
  request.Options = &options;
  request.FirstBaseline = firstBaseline;
  request.FontSize = prepared.FontSize;
  request.DefaultLineHeight = prepared.LineHeight;
  // Annotation rectangles are in page space and ignore the content stream's matrix. Links of a
  // turned box are therefore collected aside and turned before they reach the page; otherwise they
  // go there directly.
  request.Annotations = rotated ? &turnedLinks : &context.currentPage->Annotations;
  request.Page = &*context.currentPage;
  request.X = textLeft;
  request.Width = prepared.TextWidth;
  request.BaseFont = prepared.Font;
  request.InsideMarkedContent = context.suppressNestedMarkedContent;
  const auto diagnostics =
      BeginPaintDiagnostics(context, item, x, bottom, textLeft, textTop, prepared.TextWidth, available);
  // The request holds a plain pointer, so the diagnostics object has to stay alive until the
  // paragraph is written. It may be null, which is checked again before reporting.
  request.Ink = diagnostics.get();
  // On tagged output the box's text is a paragraph of the structure, its
  // lines marked with the paragraph's id; inside a surrounding figure it
  // is part of that figure.
  std::optional<std::int32_t> marked;
  if (!context.suppressNestedMarkedContent)
    marked = RegisterTextStructureElement(context, nullptr, u"P", &item).MarkedContentId;
  // Opening and closing depend on the same optional id, so the marks stay paired; without an id
  // the text is written unmarked.
  if (marked) context.content.append("/P << /MCID ").append(std::to_string(*marked)).append(" >> BDC\n");
  WriteClippedRichParagraph(request, RichParagraphClip{textLeft, textBottom, prepared.TextWidth, available});
  if (marked) context.content.append("EMC\n");
  if (diagnostics) diagnostics->ReportRichPaintDiagnostics();
  MarkRichFonts(context, item.Runs());
  if (rotated && !turnedLinks.empty()) {
    // Uses the same angle and box as the rotated content frame. Starting at index 0 is right
    // because the list holds only this box's links, none of them turned yet.
    RotateCanvasLinkAnnotations(turnedLinks, 0, item.RotationAngle(), x, bottom, item.Width(), item.Height());
    context.currentPage->Annotations.insert(context.currentPage->Annotations.end(), turnedLinks.begin(),
                                            turnedLinks.end());
  }
}

}  // namespace

// Resolves the style's gaps from the options and wraps the runs to the width left between the side
// paddings. Without a line height in the style, 1.2 times the font size is used, so size 10 gives
// 12. Callers check the box first if they need to, as the text width is not tested here.
PreparedCanvasTextBoxText PrepareCanvasTextBoxText(const PdfRunList& runs,
                                                   const core::CancellationToken& cancellation,
                                                   PdfCreateOptions& options,
                                                   const PdfCanvasTextBoxStyle& style, double boxWidth) {
  PreparedCanvasTextBoxText prepared;
  prepared.TextWidth = boxWidth - style.EffectivePaddingLeft() - style.EffectivePaddingRight();
  prepared.FontSize = style.FontSize() ? style.FontSize()->ToPoints() : options.DefaultFontSize().ToPoints();
  prepared.LineHeight = style.LineHeight() ? style.LineHeight()->ToPoints() : prepared.FontSize * 1.2;
  prepared.Font = TextBoxFont(style, options);
  RichRunWrapInput input;
  input.Runs = runs;
  input.MaxWidth = prepared.TextWidth;
  input.FontSize = prepared.FontSize;
  input.Font = prepared.Font;
  input.LineHeight = prepared.LineHeight;
  input.DefaultTabWidth = 36;
  input.Options = &options;
  input.Cancellation = cancellation;
  RichWrapResult wrapped = WrapRichRunsWithSpacing(input, style.LineSpacing().get(), std::nullopt);
  prepared.Lines = std::move(wrapped.Lines);
  prepared.LineHeights = std::move(wrapped.Heights);
  // Measured from the lists just moved into the result; the wrap result must not be read after the
  // moves.
  prepared.ContentHeight = MeasureRichLinesHeight(
      prepared.LineHeights, static_cast<int>(prepared.Lines.size()), prepared.LineHeight);
  return prepared;
}

// Works without a layout context and gives no value when the box cannot be measured: sizes that
// are not finite, no room between the paddings, a run the font cannot write, or results that are
// not finite. Text that overflows is still measured, with TextFits false.
std::optional<CanvasTextBoxMeasurement> MeasureCanvasTextBox(const PdfRunList& runs,
                                                             const PdfCanvasTextBoxStyle& style, double width,
                                                             double height, PdfCreateOptions& options) {
  if (!IsFiniteCanvasMeasurement(width) || !IsFiniteCanvasMeasurement(height)) return std::nullopt;
  const double left = style.EffectivePaddingLeft();
  const double top = style.EffectivePaddingTop();
  const double available = AvailableHeight(style, height);
  // An area of exactly zero is refused too: a width of 20 with side paddings of 10 and 10 leaves
  // nothing to wrap into.
  if (width <= left + style.EffectivePaddingRight() || available <= 0) return std::nullopt;
  const PdfStandardFont font = TextBoxFont(style, options);
  for (const PdfTextRunPtr& run : NormalizeFallbackRuns(runs, font, &options))
    if (!CanWriteRunWithSelectedFont(*run, font, &options)) return std::nullopt;
  PreparedCanvasTextBoxText prepared = PrepareCanvasTextBoxText(runs, {}, options, style, width);
  if (!IsFiniteCanvasMeasurement(prepared.ContentHeight)) return std::nullopt;

  // Ink, measured downwards from the top of the text area.
  double baseline = -GetAscenderForOptions(font, &options, prepared.FontSize) -
                    GetCanvasTextBoxVerticalOffset(style.VerticalAlign(), prepared.ContentHeight, available);
  double inkTop = std::numeric_limits<double>::infinity();
  double inkBottom = -std::numeric_limits<double>::infinity();
  bool inked = false;
  double lastHeight = prepared.LineHeight;
  for (std::size_t i = 0; i < prepared.Lines.size(); ++i) {
    const RichLine& line = prepared.Lines[i];
    if (LinePaints(line)) {
      // Baselines count upwards from the text area's top and so are normally negative, hence the
      // sign changes below. With a baseline of -8, ascent 7 and descent 2, the ink runs from 1 to
      // 10 below the top.
      const double adjusted = AdjustRichLineBaseline(line, options, baseline, prepared.FontSize, &font);
      const RichVerticalMetrics ink = GetRichLineInkMetrics(line.Segments, &options);
      inkTop = std::min(inkTop, -(adjusted + ink.Ascent));
      inkBottom = std::max(inkBottom, -(adjusted - ink.Descent));
      inked = true;
    }
    // Blank lines move the baseline on as well. If there are fewer heights than lines, the last
    // known height is used again for the rest.
    if (i < prepared.LineHeights.size()) lastHeight = prepared.LineHeights[i];
    baseline -= lastHeight;
  }

  CanvasTextBoxMeasurement measurement;
  measurement.ContentHeight = prepared.ContentHeight;
  PaintBox paint;
  const bool textPaints =
      std::any_of(runs.begin(), runs.end(), [](const PdfTextRunPtr& run) { return run && RunPaints(*run); });
  // Text that paints claims the whole text area, not just its ink, which keeps the paint box
  // independent of the glyphs' extent.
  if (textPaints) paint.Include(left, top, prepared.TextWidth, available);
  if (inked) {
    if (!IsFiniteCanvasMeasurement(inkTop) || !IsFiniteCanvasMeasurement(inkBottom)) return std::nullopt;
    // Heights alone are not enough: glyphs may rise above the first line or drop below the last,
    // so the ink has to stay inside the area as well.
    measurement.TextFits = prepared.ContentHeight <= available + kFitTolerance && inkTop >= -kFitTolerance &&
                           inkBottom <= available + kFitTolerance;
    measurement.TextInkTop = inkTop;
    if (!textPaints) {
      // Only the part inside the clip counts. Ink from 3 to 50 in an area of 40 gives a height of
      // 37; ink lying wholly below the area gives a negative height, which Include drops.
      const double visibleTop = std::max(0.0, inkTop);
      paint.Include(left, top + visibleTop, prepared.TextWidth, std::min(available, inkBottom) - visibleTop);
    }
  } else {
    measurement.TextFits = prepared.ContentHeight <= available + kFitTolerance;
  }
  if (const auto shape = CreateCanvasTextBoxShape(style, width, height)) {
    // Shape bounds count upwards from the box's bottom and are flipped here. Bounds with Y -1 and
    // height 52 on a box 50 high give a top of 50 - 51 = -1, so the paint box can reach outside
    // the box.
    if (const auto bounds = TryGetShapePaintBounds(*shape, &options, false, "canvas text box", "Body", 0, 0))
      paint.Include(bounds->X, height - (bounds->Y + bounds->Height), bounds->Width, bounds->Height);
  }
  if (!paint.Empty()) {
    if (!paint.Finite()) return std::nullopt;
    measurement.PaintLeft = paint.Left();
    measurement.PaintTop = paint.Top();
    measurement.PaintWidth = paint.Width();
    measurement.PaintHeight = paint.Height();
  }
  return measurement;
}

bool IsFiniteCanvasMeasurement(double value) noexcept {
  return std::isfinite(value);
}

// Free space is never negative, so overflowing text starts at the top under all alignments and
// loses its end, not its beginning. With 40 available, content of 12 is moved by 14 for Middle and
// 28 for Bottom; content of 60 by 0.
double GetCanvasTextBoxVerticalOffset(PdfVerticalAlign align, double contentHeight, double availableHeight) {
  const double free = std::max(0.0, availableHeight - contentHeight);
  switch (align) {
    case PdfVerticalAlign::Middle:
      return free * 0.5;
    case PdfVerticalAlign::Bottom:
      return free;
    case PdfVerticalAlign::Top:
      break;
  }
  return 0;
}

// A border needs both a colour and a width above 0; with no fill either, there is no shape.
// Painting and measuring both call this, so a change here alters the drawn box and its paint
// bounds together.
std::optional<core::drawing::OfficeShape> CreateCanvasTextBoxShape(const PdfCanvasTextBoxStyle& style,
                                                                   double width, double height) {
  const double borderWidth = style.BorderWidth().ToPoints();
  const bool border = style.BorderColor() && borderWidth > 0;
  if (!style.BackgroundColor() && !border) return std::nullopt;
  const double radius = style.CornerRadius().ToPoints();
  core::drawing::OfficeShape shape = radius > 0
                                         ? core::drawing::OfficeShape::RoundedRectangle(width, height, radius)
                                         : core::drawing::OfficeShape::Rectangle(width, height);
  shape.FillColor = style.BackgroundColor();
  if (style.BackgroundColor()) shape.FillOpacity = style.BackgroundOpacity();
  if (border) {
    shape.StrokeColor = style.BorderColor();
    shape.StrokeWidth = borderWidth;
    shape.StrokeDashStyle = style.BorderDashStyle();
    shape.StrokeLineCap = style.BorderLineCap();
    shape.StrokeLineJoin = style.BorderLineJoin();
  } else {
    // Set outright, so that a box with only a fill does not depend on the shape's default stroke
    // width.
    shape.StrokeWidth = 0;
  }
  return shape;
}

// Checks the box as it lies unturned, before anything is written, so a rejected box leaves no
// trace in the content. The background goes first because later content covers earlier content.
void RenderCanvasTextBox(LayoutContext& context, const PdfCanvasTextBoxItem& item, double x, double y) {
  ValidateCanvasBox(context, "Canvas text box", x, y, item.Width(), item.Height());
  const double top = context.currentOptions->PageHeight().ToPoints() - y;
  const double bottom = top - item.Height();
  const bool rotated = item.RotationAngle() != 0;
  if (rotated) BeginRotatedCanvasFrame(context, item.RotationAngle(), x, bottom, item.Width(), item.Height());
  try {
    PaintBackground(context, item.Style(), x, top, item.Width(), item.Height());
    PaintText(context, item, x, y);
  } catch (...) {
    // The opened graphics state is closed on failure too; otherwise the rotation would apply to
    // whatever is written to the page next. The exception then goes on to the caller.
    if (rotated) context.content.append("Q\n");
    throw;
  }
  if (rotated) context.content.append("Q\n");
  // Drawn after the frame is closed, so the debug outline shows the unturned box even when the
  // item is rotated.
  DrawDebugCanvasItemBox(context, {x, bottom, item.Width(), item.Height()});
  context.SetPageDirty(true);
}

}  // namespace marlune::pdf
