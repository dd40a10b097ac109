/*
 * Turns a rich text element into laid-out lines and works out how far their paint reaches past the
 * line boxes. CreateWithHorizontalPaintInsets picks one of the two Core methods, and these hand
 * elements with paragraphs to CreateParagraphs and the settings' own runs to the layout engine.
 * PaintedBounds is the common ground of the height methods: RequiredFrameHeight answers the
 * fitting search while it tries sizes, and IncludePaintedHeight writes the same extent into the
 * finished block. The methods are static and keep no state; lengths are multiplied by the layout
 * scale before the engine sees them.
 */
#include <algorithm>
#include <cmath>
#include <limits>

#include "core/text/WhiteSpace.h"
#include "core/text/canvas/OfficeRasterCanvas.h"
#include "core/text/layout/OfficeDrawingTextLayout.h"
#include "core/text/layout/OfficeTextBlockRenderer.h"
#include "core/text/layout/OfficeTextLayoutEngine.h"
#include "core/text/layout/OfficeTextPlacement.h"

namespace marlune::core::text {

namespace {

// Ascent and descent add up to one font size, so a glyph box at size 10 runs from 8.4 above the
// baseline to 1.6 below it.
constexpr double kAscent = 0.84;
constexpr double kDescent = 0.16;
constexpr double kScriptScale = 0.65;
constexpr double kSuperscriptShift = -0.3;
constexpr double kSubscriptShift = 0.15;
constexpr double kDefaultLineSpacing = 1.2;
constexpr double kMinimumFontSize = 6;
constexpr double kInsetTolerance = 0.000001;
constexpr double kOverhangTolerance = 0.000000001;
constexpr double kWidthTolerance = 0.01;
constexpr int kMaxInsetPasses = 8;
constexpr double kUnbounded = std::numeric_limits<double>::max();

// Superscript and subscript glyphs are drawn at 0.65 of the run's size: 20 becomes 13. Widths,
// heights and ink must be taken at this size, not at FontSize().
double EffectiveSize(const OfficeRichTextStyle& style) noexcept {
  return style.Baseline() == OfficeTextBaseline::Normal ? style.FontSize() : style.FontSize() * kScriptScale;
}

// The shift is a share of the full font size, not of the reduced one. With y down, size 20 moves a
// superscript up by 6 and a subscript down by 3.
double ShiftedBaseline(const OfficeRichTextStyle& style, double baseline) noexcept {
  switch (style.Baseline()) {
    case OfficeTextBaseline::Superscript:
      return baseline + kSuperscriptShift * style.FontSize();
    case OfficeTextBaseline::Subscript:
      return baseline + kSubscriptShift * style.FontSize();
    case OfficeTextBaseline::Normal:
      break;
  }
  return baseline;
}

// The Words style skips white space, so a blank text paints no line with it, while the other
// styles draw through blanks too.
bool DecorationPaints(OfficeTextDecorationStyle style, const std::u16string& text) {
  if (style == OfficeTextDecorationStyle::None) return false;
  return style != OfficeTextDecorationStyle::Words || !IsBlank(text);
}

// The element's runs at the layout scale: sizes, kerning thresholds and
// indents; everything else as it stands.
std::vector<OfficeRichTextRun> ScaleRuns(const std::vector<OfficeRichTextRun>& runs, double scale) {
  std::vector<OfficeRichTextRun> scaled;
  scaled.reserve(runs.size());
  for (const OfficeRichTextRun& run : runs) {
    std::optional<OfficeTextParagraphIndent> indent = run.ParagraphIndent();
    if (indent) indent = indent->Scale(scale);
    OfficeRichTextRun copy = run.WithContent(run.Text(), run.FontSize() * scale, indent);
    // The threshold is a font size, so it has to grow with the runs; left unscaled, a scale of 2
    // would switch kerning on for text that is below the threshold at scale 1.
    if (const std::optional<double>& threshold = run.AutomaticPairKerningThreshold()) {
      copy.SetAutomaticPairKerningThreshold(*threshold * scale);
    }
    scaled.push_back(std::move(copy));
  }
  return scaled;
}

// Moves the lines right by the left inset and widens the block by both insets: a width of 90 with
// insets 4 and 6 becomes 100. The segment lists are shared with the source layout, not copied.
OfficeRichTextBlockLayout ShiftLines(const OfficeRichTextBlockLayout& layout, double left, double right) {
  OfficeRichTextBlockLayout shifted = layout;
  shifted.Lines.clear();
  shifted.Lines.reserve(layout.Lines.size());
  for (const OfficeRichTextLine& line : layout.Lines) {
    shifted.Lines.push_back(line.WithPlacement(line.SharedSegments(), line.Height(), line.Offset() + left));
  }
  shifted.Width = left + layout.Width + right;
  return shifted;
}

}  // namespace

// A line height of 18 for a largest size of 12 gives 1.5. A missing, zero or negative line height,
// or a size of 0, gives the default factor, so there is no division by zero.
double OfficeDrawingTextLayout::ResolveLineHeightFactor(double maxFontSize,
                                                        std::optional<double> lineHeight) noexcept {
  if (lineHeight && *lineHeight > 0 && maxFontSize > 0) return *lineHeight / maxFontSize;
  return kDefaultLineSpacing;
}

OfficeRichTextBlockLayout OfficeDrawingTextLayout::CreateWithHorizontalPaintInsets(
    const drawing::OfficeDrawingRichText& element, const Metrics& metrics, double width, double height,
    double scale, bool forProjection) {
  // Probes and the final result go through the same core, so the insets are measured on lines
  // broken by the same rules as those returned.
  const auto layOut = [&](double w, double h) {
    return forProjection
               ? CreateForProjectionCore(element, metrics.Measurement(), w, h, scale, metrics.Paint(),
                                         metrics.SegmentPaint(), metrics.PublisherFont())
               : CreateCore(element, metrics.Measurement(), w, h, scale, metrics.Paint(),
                            metrics.SegmentPaint(), metrics.PublisherFont());
  };
  if (!element.KeepHorizontalPaintInside || element.Paragraphs().empty()) return layOut(width, height);

  // The unwrapped paragraphs give the starting insets. Without wrapping these are final, since
  // narrowing the box does not change which glyphs stand at the line ends.
  const NaturalHorizontalPaint natural =
      MeasureNaturalHorizontalPaint(element.Paragraphs(), metrics, scale, CancellationToken());
  double left = natural.LeftInset;
  double right = natural.RightInset;
  if (element.Settings().Wrap) {
    // Narrowing the box can break lines elsewhere and bring other glyphs to the ends, so the
    // overhang is measured again after each change. The insets only grow from pass to pass, which
    // keeps them from swinging back and forth, and the pass limit ends the search in any case.
    for (int pass = 0; pass < kMaxInsetPasses; ++pass) {
      const double w = width - left - right;
      if (w <= 0) break;
      // The probe has no height limit, so a line that the real frame would cut off still counts
      // towards the insets.
      const auto [l, r] = HorizontalPaintEnvelope(layOut(w, kUnbounded), metrics.SegmentHorizontalPaint());
      // The envelope is relative to the narrowed box. For width 100 and insets 2 and 2, w is 96;
      // an envelope of (-3, 97) asks for 3 on the left and 1 on the right, so the insets become 3
      // and 2 and the next pass tries 95.
      const double wider = std::max(left, -l);
      const double widerRight = std::max(right, r - w);
      if (left + kInsetTolerance >= wider && widerRight <= right + kInsetTolerance) break;
      left = wider;
      right = widerRight;
    }
  }
  // Insets that use up the whole width leave no room for text, so the element is laid out in the
  // full frame without them.
  if (width - left - right <= 0) return layOut(width, height);
  const OfficeRichTextBlockLayout inset = layOut(width - left - right, height);
  if (left == 0 && right == 0) return inset;
  return ShiftLines(inset, left, right);
}

OfficeRichTextBlockLayout OfficeDrawingTextLayout::CreateCore(
    const drawing::OfficeDrawingRichText& element, const OfficeRichTextMeasurement& measurement, double width,
    double height, double scale, const Metrics::PaintFunction& paint,
    const Metrics::SegmentPaintFunction& segmentPaint, const Metrics::PublisherFontFunction& publisherFont) {
  if (!element.Paragraphs().empty()) {
    return CreateParagraphs(element, measurement, width, height, scale, paint, true, segmentPaint,
                            publisherFont);
  }
  const drawing::OfficeDrawingRichTextSettings& settings = element.Settings();
  const std::vector<OfficeRichTextRun> runs = ScaleRuns(settings.Runs, scale);
  double maxSize = 0;
  for (const OfficeRichTextRun& run : runs) maxSize = std::max(maxSize, run.FontSize());
  // Reached with no runs or only sizes of 0; the fallback keeps the line height factor and the
  // minimum size below above zero.
  if (!(maxSize > 0)) maxSize = 10 * scale;
  std::optional<double> lineHeight = settings.LineHeight;
  // Scaled like the runs, so the factor stays the same at every scale: 18 over 12 and, at scale 2,
  // 36 over 24 both give 1.5.
  if (lineHeight) *lineHeight *= scale;
  const double lineSpacing = ResolveLineHeightFactor(maxSize, lineHeight);
  // The floor never exceeds the largest run, so text of size 4 at scale 1 has a floor of 4 and is
  // not enlarged to 6.
  const double minimumFontSize = std::min(kMinimumFontSize * scale, maxSize);
  std::optional<OfficeTextParagraphIndent> indent = settings.ParagraphIndent;
  if (indent) indent = indent->Scale(scale);

  const OfficeRichTextBlockLayout layout = OfficeTextLayoutEngine::LayoutRichTextBlockWithMetrics(
      runs, measurement, width, height, lineSpacing, settings.Wrap, settings.ShrinkToFit, minimumFontSize,
      OfficeTextOverflowBehavior::Ellipsis, indent, CancellationToken(), true,
      [&](const OfficeRichTextBlockLayout& candidate) {
        // Candidates are judged by their ink, not just by the sum of their line heights, so
        // accents or decorations outside the line boxes count in the fit.
        return RequiredFrameHeight(candidate, paint, segmentPaint);
      },
      true, std::nullopt, nullptr);
  return settings.ShrinkToFit ? IncludePaintedHeight(layout, paint, segmentPaint, height) : layout;
}

OfficeRichTextBlockLayout OfficeDrawingTextLayout::CreateForProjectionCore(
    const drawing::OfficeDrawingRichText& element, const OfficeRichTextMeasurement& measurement, double width,
    double height, double scale, const Metrics::PaintFunction& paint,
    const Metrics::SegmentPaintFunction& segmentPaint, const Metrics::PublisherFontFunction& publisherFont) {
  if (!element.Settings().Wrap && !element.Settings().ShrinkToFit && !element.Paragraphs().empty()) {
    // The false argument is the only difference from CreateCore: MeasureParagraph then does not
    // report a paragraph as clipped when its lines are merely too wide. Wrapped or shrunk elements
    // need the normal answer and take the other path.
    return CreateParagraphs(element, measurement, width, height, scale, paint, false, segmentPaint,
                            publisherFont);
  }
  return CreateCore(element, measurement, width, height, scale, paint, segmentPaint, publisherFont);
}

std::optional<OfficeDrawingTextLayout::Extent> OfficeDrawingTextLayout::MeasureSegmentPaintBounds(
    const OfficeRichTextSegment& segment, const Metrics::PaintFunction& paint, double size) {
  // An inverted interval, so the first included extent replaces both ends. If top is still
  // positive infinity at the end, nothing was painted and the result is empty.
  double top = std::numeric_limits<double>::infinity();
  double bottom = -std::numeric_limits<double>::infinity();
  const auto include = [&](double t, double b) {
    top = std::min(top, t);
    bottom = std::max(bottom, b);
  };
  const std::u16string& text = segment.Text();
  // Fully transparent text paints neither glyphs nor decorations, but its highlight has its own
  // colour and is still included below.
  const bool visible = segment.Color().A() > 0;
  if (visible && !IsBlank(text)) {
    if (paint) {
      const Extent ink = paint(text, size, segment.FontFamily(), segment.FontStyle());
      include(ink.Start, ink.End);
    } else {
      include(-kAscent * size, kDescent * size);
    }
  }
  const std::optional<OfficeColor>& highlight = segment.BackgroundColor();
  if (highlight && highlight->A() > 0 && segment.Width() > 0 && segment.FontSize() > 0) {
    // The highlight starts at the top of the glyph box and is 1.05 sizes high, at least 1. For
    // normal text of size 20 it spans -16.8 to 4.2.
    include(-kAscent * size, -kAscent * size + std::max(1.0, 1.05 * EffectiveSize(segment)));
  }
  if (visible && segment.Width() > 0 && !text.empty()) {
    if (DecorationPaints(segment.UnderlineStyle(), text)) {
      const OfficeTextInkBox line = OfficeRasterCanvas::TextLineDecorationBounds(
          segment.UnderlineStyle(), 0.02 * size, size, segment.Width());
      include(line.Top, line.Bottom);
    }
    if (DecorationPaints(segment.StrikethroughStyle(), text)) {
      const OfficeTextInkBox line = OfficeRasterCanvas::TextLineDecorationBounds(
          segment.StrikethroughStyle(), -0.32 * size, size, segment.Width());
      include(line.Top, line.Bottom);
    }
  }
  if (std::isinf(top) && top > 0) return std::nullopt;
  return Extent{top, bottom};
}

std::pair<double, double> OfficeDrawingTextLayout::PaintedBounds(
    const OfficeRichTextBlockLayout& layout, const Metrics::PaintFunction& paint,
    const Metrics::SegmentPaintFunction& segmentPaint) {
  // Starting from 0 keeps the block's top edge in the result: ink that begins below it gives top
  // 0, and a block without lines gives (0, 0).
  double top = 0;
  double bottom = 0;
  double y = 0;
  for (const OfficeRichTextLine& line : layout.Lines) {
    // A line without a height of its own takes the block's. The raster walk below resolves height
    // and baseline in the same way; change both together or measured and painted positions drift
    // apart.
    const double h = line.Height() > 0 ? line.Height() : layout.LineHeight;
    const double baseline = OfficeTextBlockRenderer::ResolveRichTextRenderBaseline(line, true, h, y);
    for (const OfficeRichTextSegment& segment : line.Segments()) {
      const double shifted = ShiftedBaseline(segment, baseline);
      if (const OfficeRichTextSegment::LineLeaderPaint& leader = segment.TabLineLeader()) {
        top = std::min(top, shifted + leader->Top());
        bottom = std::max(bottom, shifted + leader->Bottom());
      }
      const double size = EffectiveSize(segment);
      // A given segmentPaint replaces the whole estimate, highlight and decorations included;
      // paint is then not asked.
      const std::optional<Extent> extent =
          segmentPaint ? segmentPaint(segment, size) : MeasureSegmentPaintBounds(segment, paint, size);
      if (extent) {
        top = std::min(top, shifted + extent->Start);
        bottom = std::max(bottom, shifted + extent->End);
      }
    }
    y += h;
  }
  return {top, bottom};
}

void OfficeDrawingTextLayout::PlacedRasterParagraphPaintBounds(const OfficeRichTextBlockLayout& layout,
                                                               OfficeRasterCanvas& canvas, double x, double y,
                                                               double height,
                                                               OfficeTextVerticalAlignment verticalAlignment,
                                                               const PaintRectangleVisitor& visit) {
  // The block height already contains the ink above the first line, so the lines start lower by
  // TopOverhang. A block aligned to y = 50 with an overhang of 3 has its first line at 53.
  double lineTop =
      OfficeTextPlacement::ResolveTop(verticalAlignment, y, height, layout.Height) + layout.TopOverhang;
  for (const OfficeRichTextLine& line : layout.Lines) {
    canvas.Cancellation().ThrowIfCancellationRequested();
    const double h = line.Height() > 0 ? line.Height() : layout.LineHeight;
    const double baseline = OfficeTextBlockRenderer::ResolveRichTextRenderBaseline(line, true, h, lineTop);
    double sx = x + line.Offset();
    for (const OfficeRichTextSegment& segment : line.Segments()) {
      const double size = EffectiveSize(segment);
      const double shifted = ShiftedBaseline(segment, baseline);
      const double glyphTop = shifted - kAscent * size;
      if (const OfficeRichTextSegment::LineLeaderPaint& leader = segment.TabLineLeader();
          leader && leader->Color().A() > 0) {
        if (!visit({sx + leader->Left(), shifted + leader->Top(), sx + leader->Right(),
                    shifted + leader->Bottom()}))
          return;
      }
      const std::optional<OfficeColor>& highlight = segment.BackgroundColor();
      if (highlight && highlight->A() > 0 && segment.Width() > 0 && segment.FontSize() > 0) {
        if (!visit({sx, glyphTop, sx + segment.Width(), glyphTop + std::max(1.0, size * 1.05)})) return;
      }
      if (segment.Color().A() > 0) {
        const OfficeTextKerning::Features features = segment.KerningFeatures();
        // The canvas's boxes are relative to the segment's left edge and glyph top, hence the
        // added sx and glyphTop. A false from the visitor leaves the whole method, not just this
        // segment.
        for (const OfficeTextInkBox& box : canvas.TextLinePaintBoundsWithFeatures(
                 segment.Text(), features.get(), segment.FontStyle(), segment.FontFamily(), size,
                 segment.UnderlineStyle(), segment.StrikethroughStyle())) {
          if (!visit({sx + box.Left, glyphTop + box.Top, sx + box.Right, glyphTop + box.Bottom})) return;
        }
      }
      // Advances for transparent segments too, since they still take up room on the line.
      sx += segment.Width();
    }
    lineTop += h;
  }
}

double OfficeDrawingTextLayout::RequiredFrameHeight(const OfficeRichTextBlockLayout& layout,
                                                    const Metrics::PaintFunction& paint,
                                                    const Metrics::SegmentPaintFunction& segmentPaint) {
  const auto [top, bottom] = PaintedBounds(layout, paint, segmentPaint);
  // A block 20 high with ink from -3 to 22 needs 22 + 3 = 25.
  return std::max(bottom, layout.Height) + std::max(0.0, -top);
}

// Call it once per layout. PaintedBounds reads the lines, which do not move, so a second call
// would add the overhang to the grown height again: 25 would become 28.
OfficeRichTextBlockLayout OfficeDrawingTextLayout::IncludePaintedHeight(
    OfficeRichTextBlockLayout layout, const Metrics::PaintFunction& paint,
    const Metrics::SegmentPaintFunction& segmentPaint, double maxHeight) {
  const auto [top, bottom] = PaintedBounds(layout, paint, segmentPaint);
  const double overhang = top < -kOverhangTolerance ? -top : 0;
  double height = std::max(bottom, layout.Height) + overhang;
  // Differences from rounding are dropped, so a block whose ink stays inside keeps its exact
  // height.
  if (height - layout.Height < kOverhangTolerance) height = layout.Height;
  // Clipping found by the engine is kept; this step can set the flag but not clear it.
  layout.IsClipped = layout.IsClipped || height > maxHeight + kWidthTolerance;
  layout.Height = height;
  layout.TopOverhang = overhang;
  return layout;
}

std::pair<double, double> OfficeDrawingTextLayout::HorizontalPaintEnvelope(
    const OfficeRichTextBlockLayout& layout,
    const Metrics::SegmentHorizontalPaintFunction& segmentHorizontalPaint) {
  double left = 0;
  double right = layout.Width;
  for (const OfficeRichTextLine& line : layout.Lines) {
    double x = line.Offset();
    for (const OfficeRichTextSegment& segment : line.Segments()) {
      const double size = EffectiveSize(segment);
      // Called without a test for an empty function, so the metrics must supply one. The extent is
      // relative to the segment's left edge.
      const Extent paint = segmentHorizontalPaint(segment, size);
      left = std::min(left, x + paint.Start);
      right = std::max(right, x + paint.End);
      if (segment.UnderlineStyle() != OfficeTextDecorationStyle::None ||
          segment.StrikethroughStyle() != OfficeTextDecorationStyle::None) {
        // Half the thickness of a decoration stroke, which is a sixteenth of the size but at least
        // 1: size 32 gives a pad of 1, size 12 gives 0.5. The stroke can reach that far past both
        // ends of the segment.
        const double pad = std::max(1.0, size * 0.0625) * 0.5;
        left = std::min(left, x - pad);
        right = std::max(right, x + segment.Width() + pad);
      }
      x += segment.Width();
    }
  }
  return {left, right};
}

}  // namespace marlune::core::text
