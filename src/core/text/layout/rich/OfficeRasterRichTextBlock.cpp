/*
 * Paints a laid-out rich text block onto a raster surface, going down the lines from the
 * vertically aligned top and across each line with a moving pen. A segment's highlight is painted
 * before its leader and glyphs, so that the ink lies on top. Justified lines take a separate path
 * that draws token by token and widens the spaces between words. Highlights and leaders are
 * flipped and rotated here point by point, while text receives the same flips, angle and centre
 * through its style; both must agree for background and ink to line up.
 */
#include "core/text/layout/rich/OfficeRasterRichTextBlock.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "core/drawing/geometry/OfficeGeometry.h"
#include "core/text/layout/OfficeTextBlockRenderer.h"
#include "core/text/layout/OfficeTextPlacement.h"

namespace marlune::core::text {
namespace {

// The shifts are fractions of the full font size, while the glyph top and highlight height are
// fractions of the effective size. For a superscript of size 20 with an effective size of 13 on a
// baseline at 100, the baseline moves to 94, the glyph top is 94 - 10.92 = 83.08 and the highlight
// is 13.65 high.
constexpr double kSuperscriptRise = 0.3;
constexpr double kSubscriptDrop = 0.15;
constexpr double kGlyphTop = 0.84;
constexpr double kHighlightScale = 1.05;
constexpr double kNoRotation = 0.000001;

double ToRadians(double degrees) noexcept {
  return degrees * std::numbers::pi / 180;
}

// How the text is mirrored and turned about its rotation centre.
struct TextTransform {
  // Instances are built from braced lists by position, so the order of these fields must match
  // those lists.
  bool FlipHorizontal = false;
  bool FlipVertical = false;
  double CenterX = 0;
  double CenterY = 0;
  double Degrees = 0;

  bool IsIdentity() const noexcept {
    return std::abs(Degrees) <= kNoRotation && !FlipHorizontal && !FlipVertical;
  }
};

// The baseline moved for a super- or subscript by its full size.
double ShiftedBaseline(const OfficeRichTextStyle& style, double baseline) noexcept {
  // With y pointing down, raising a superscript means subtracting from the baseline.
  switch (style.Baseline()) {
    case OfficeTextBaseline::Superscript:
      return baseline - kSuperscriptRise * style.FontSize();
    case OfficeTextBaseline::Subscript:
      return baseline + kSubscriptDrop * style.FontSize();
    default:
      return baseline;
  }
}

double GlyphTop(const OfficeRichTextStyle& style, double shifted) noexcept {
  return shifted - kGlyphTop * style.EffectiveFontSize();
}

void FillHighlight(IOfficeRasterRichTextSurface& surface, const OfficeRichTextStyle& style, double width,
                   const TextTransform& t, double top, double x) {
  const std::optional<OfficeColor>& background = style.BackgroundColor();
  // The negated comparisons also reject NaN. A fully transparent background is skipped, as it
  // would leave no mark.
  if (!background || background->A() == 0 || !(width > 0) || !(style.FontSize() > 0)) return;
  const double height = std::max(1.0, kHighlightScale * style.EffectiveFontSize());
  // Without a flip or rotation the corners are used as computed; otherwise they go through the
  // same transform that the text gets through its style.
  const OfficeRasterRichTextBlock::Quad quad =
      t.IsIdentity()
          ? OfficeRasterRichTextBlock::RectanglePoints(height, width, top, x)
          : OfficeRasterRichTextBlock::CreateTransformedTextRectangle(
                t.FlipHorizontal, t.FlipVertical, t.CenterX, t.CenterY, t.Degrees, height, width, top, x);
  surface.FillContourPaint({{quad.begin(), quad.end()}}, *background, drawing::OfficeFillRule::EvenOdd);
}

// The font size is not part of this style: callers pass the effective size separately, so a super-
// or subscript is drawn reduced.
OfficeRasterTextStyle StyleOf(const OfficeRichTextStyle& segment, const TextTransform& t) {
  OfficeRasterTextStyle style;
  style.Color = segment.Color();
  style.FontStyle = segment.FontStyle();
  style.FontFamily = segment.FontFamily();
  style.UnderlineStyle = segment.UnderlineStyle();
  style.StrikethroughStyle = segment.StrikethroughStyle();
  style.RotationDegrees = t.Degrees;
  style.RotationCenterX = t.CenterX;
  style.RotationCenterY = t.CenterY;
  style.FlipHorizontal = t.FlipHorizontal;
  style.FlipVertical = t.FlipVertical;
  return style;
}

// Makes a shaping current on the surface and restores the one before it,
// also when drawing fails.
class PreparedShapingGuard {
 public:
  PreparedShapingGuard(IOfficeRasterRichTextSurface& surface,
                       const OfficePreparedTextShaping::Prepared& prepared)
      : surface_(surface) {
    // When the wanted shaping is already current nothing is switched, and active_ stays false so
    // that the destructor leaves the surface alone.
    if (prepared == surface.PreparedShaping()) return;
    // The current shaping has to be saved before it is replaced, or there would be nothing to
    // restore.
    previous_ = surface.PreparedShaping();
    active_ = true;
    surface.SetPreparedShaping(prepared);
  }
  PreparedShapingGuard(const PreparedShapingGuard&) = delete;
  PreparedShapingGuard& operator=(const PreparedShapingGuard&) = delete;
  ~PreparedShapingGuard() {
    if (active_) surface_.SetPreparedShaping(std::move(previous_));
  }

 private:
  IOfficeRasterRichTextSurface& surface_;
  OfficePreparedTextShaping::Prepared previous_;
  bool active_ = false;
};

// The segment's text (or a token of it) from x as a left anchor, the
// glyph box's top at top, with the segment's shaping current.
void DrawSegmentText(IOfficeRasterRichTextSurface& surface, const OfficeRichTextSegment& segment,
                     std::u16string_view text, const TextTransform& t, double top, double x) {
  // Tab advances are segments with a width but no text; they end here, before the shaping is
  // switched.
  if (text.empty()) return;
  const PreparedShapingGuard guard(surface, segment.PreparedShaping());
  // Held in a local so that the pointer passed below stays valid for the whole call.
  const OfficeTextKerning::Features features = segment.KerningFeatures();
  surface.DrawTextLineWithFeatures(text, features.get(), StyleOf(segment, t), segment.EffectiveFontSize(),
                                   OfficeTextAlignment::Left, x, top);
}

}  // namespace

void OfficeRasterRichTextBlock::DrawRasterRichTextBlock(
    IOfficeRasterRichTextSurface& surface, const OfficeRichTextBlockLayout& layout, bool flipHorizontal,
    bool flipVertical, bool centerBaseline, double rotationCenterX, double rotationCenterY,
    double rotationDegrees, OfficeTextVerticalAlignment verticalAlignment, OfficeTextAlignment alignment,
    double height, double width, double y, double x) {
  if (layout.Lines.empty() || !(width > 0) || !(height > 0)) return;
  const TextTransform t{flipHorizontal, flipVertical, rotationCenterX, rotationCenterY, rotationDegrees};
  // The block is aligned by its full height, then the first line is moved down by the overhang.
  // Later tops follow by adding up line heights.
  double lineTop =
      OfficeTextPlacement::ResolveTop(verticalAlignment, y, height, layout.Height) + layout.TopOverhang;
  for (std::size_t i = 0; i < layout.Lines.size(); ++i) {
    const OfficeRichTextLine& line = layout.Lines[i];
    const double lineHeight =
        OfficeTextBlockRenderer::ResolveRichTextRenderLineHeight(line, layout.LineHeight);
    // A line without segments draws nothing but still adds its height below, which keeps blank
    // lines visible as gaps.
    if (!line.Segments().empty()) {
      const double baseline =
          OfficeTextBlockRenderer::ResolveRichTextRenderBaseline(line, centerBaseline, lineHeight, lineTop);
      const double free = std::max(0.0, width - line.Offset());
      if (OfficeTextBlockRenderer::ShouldJustifyRichTextLine(line, i, layout.Lines.size(), free, alignment)) {
        DrawRasterJustifiedRichTextLine(surface, line, flipHorizontal, flipVertical, rotationCenterX,
                                        rotationCenterY, rotationDegrees, baseline, free, x + line.Offset());
      } else {
        double pen = OfficeTextPlacement::ResolveLineLeft(alignment, x + line.Offset(), free, line.Width());
        for (const OfficeRichTextSegment& segment : line.Segments()) {
          const double shifted = ShiftedBaseline(segment, baseline);
          const double top = GlyphTop(segment, shifted);
          FillHighlight(surface, segment, segment.Width(), t, top, pen);
          // The leader sits on the shifted baseline and starts at the pen, before the segment's
          // width is added.
          if (segment.TabLineLeader())
            DrawRasterTabLineLeader(surface, *segment.TabLineLeader(), flipHorizontal, flipVertical,
                                    rotationCenterX, rotationCenterY, rotationDegrees, shifted, pen);
          DrawSegmentText(surface, segment, segment.Text(), t, top, pen);
          // The pen moves by the width stored at layout time, not by a new measurement, so the
          // drawing keeps the positions the layout chose.
          pen += segment.Width();
        }
      }
    }
    lineTop += lineHeight;
  }
}

void OfficeRasterRichTextBlock::DrawRasterJustifiedRichTextLine(
    IOfficeRasterRichTextSurface& surface, const OfficeRichTextLine& line, bool flipHorizontal,
    bool flipVertical, double rotationCenterX, double rotationCenterY, double rotationDegrees,
    double baseline, double availableWidth, double x) {
  const TextTransform t{flipHorizontal, flipVertical, rotationCenterX, rotationCenterY, rotationDegrees};
  const std::vector<RichTextRenderToken> tokens =
      OfficeTextBlockRenderer::CreateRichTextRenderTokens(line, surface.Measurement());
  // One gap serves the whole line and is added to each whitespace token between two words. With
  // tokens of 30, 5 and 40 and a gap of 25, the second word starts at x + 60.
  const double gap = OfficeTextBlockRenderer::ResolveRichTextJustificationGap(tokens, availableWidth);
  bool seenWord = false;
  double pen = x;
  for (std::size_t k = 0; k < tokens.size(); ++k) {
    const RichTextRenderToken& token = tokens[k];
    const double top = GlyphTop(token.Segment, ShiftedBaseline(token.Segment, baseline));
    double width = token.Width;
    if (!token.IsWhitespace) {
      FillHighlight(surface, token.Segment, width, t, top, pen);
      DrawSegmentText(surface, token.Segment, token.Text, t, top, pen);
      seenWord = true;
    } else {
      // Leading and trailing spaces keep their own width; widening them would push the words away
      // from the edges they should meet.
      if (seenWord && OfficeTextBlockRenderer::HasWordAfter(tokens, k + 1)) width += gap;
      // Painted after the gap is added, so that a highlight running over several words has no hole
      // at the stretched space.
      FillHighlight(surface, token.Segment, width, t, top, pen);
      // The space keeps the underline and strikethrough of the words around
      // it, stretched as it is.
      const OfficeRichTextSegment& segment = token.Segment;
      // Whitespace is not passed to DrawSegmentText, so its lines need this call of their own,
      // made with the widened width.
      if ((segment.UnderlineStyle() != OfficeTextDecorationStyle::None ||
           segment.StrikethroughStyle() != OfficeTextDecorationStyle::None) &&
          segment.Color().A() != 0 && width > 0)
        surface.DrawTextDecorations(StyleOf(segment, t), segment.EffectiveFontSize(), pen, top, width);
    }
    pen += width;
  }
}

// Here top is the finished glyph top, with any baseline shift already applied; only the height is
// derived from the style.
void OfficeRasterRichTextBlock::DrawRasterRichTextSegmentBackground(
    IOfficeRasterRichTextSurface& surface, const OfficeRichTextSegment& segment, bool flipHorizontal,
    bool flipVertical, double rotationCenterX, double rotationCenterY, double rotationDegrees, double top,
    double x) {
  FillHighlight(surface, segment, segment.Width(),
                {flipHorizontal, flipVertical, rotationCenterX, rotationCenterY, rotationDegrees}, top, x);
}

// The width comes from the caller because a token may cover just part of its segment or, for a
// justified space, be wider than its text.
void OfficeRasterRichTextBlock::DrawRasterRichTextSegmentTokenBackground(
    IOfficeRasterRichTextSurface& surface, const OfficeRichTextSegment& segment, bool flipHorizontal,
    bool flipVertical, double rotationCenterX, double rotationCenterY, double rotationDegrees, double top,
    double x, double width) {
  FillHighlight(surface, segment, width,
                {flipHorizontal, flipVertical, rotationCenterX, rotationCenterY, rotationDegrees}, top, x);
}

void OfficeRasterRichTextBlock::DrawRasterTabLineLeader(IOfficeRasterRichTextSurface& surface,
                                                        const OfficeTextTabLineLeaderPaint& leaderPaint,
                                                        bool flipHorizontal, bool flipVertical,
                                                        double rotationCenterX, double rotationCenterY,
                                                        double rotationDegrees, double baseline, double x) {
  const double radians = ToRadians(rotationDegrees);
  IOfficeRasterRichTextSurface::Contours contours;
  contours.reserve(leaderPaint.Shapes().size());
  for (const OfficeTextTabLineLeaderPaint::Polygon& polygon : leaderPaint.Shapes()) {
    // Checked once per polygon, so a long leader can be abandoned midway; nothing has been painted
    // by then, as filling waits until after the loop.
    surface.Cancellation().ThrowIfCancellationRequested();
    std::vector<OfficePoint>& placed = contours.emplace_back();
    placed.reserve(polygon.size());
    for (const OfficePoint& point : polygon) {
      // Leader shapes are stored relative to the pen and the baseline, so they are moved into
      // place first and only then flipped and rotated.
      placed.push_back(TransformTextRectanglePoint(flipHorizontal, flipVertical, rotationCenterX,
                                                   rotationCenterY, radians, x + point.X,
                                                   baseline + point.Y));
    }
  }
  // All shapes go into one fill. Under the non-zero rule, overlapping shapes of the same winding
  // stay filled where even-odd would open holes.
  if (!contours.empty())
    surface.FillContourPaint(contours, leaderPaint.Color(), drawing::OfficeFillRule::NonZero);
}

// Corners run around the rectangle from the top left, so that joining them in order gives an
// outline that does not cross itself. Height comes before width and top before left, and being all
// doubles, swapped arguments would still compile.
OfficeRasterRichTextBlock::Quad OfficeRasterRichTextBlock::RectanglePoints(double height, double width,
                                                                           double top, double left) noexcept {
  return {OfficePoint{left, top}, OfficePoint{left + width, top}, OfficePoint{left + width, top + height},
          OfficePoint{left, top + height}};
}

OfficeRasterRichTextBlock::Quad OfficeRasterRichTextBlock::CreateTransformedTextRectangle(
    bool flipHorizontal, bool flipVertical, double rotationCenterX, double rotationCenterY,
    double rotationDegrees, double height, double width, double top, double left) noexcept {
  const double radians = ToRadians(rotationDegrees);
  Quad quad = RectanglePoints(height, width, top, left);
  for (OfficePoint& corner : quad) {
    corner = TransformTextRectanglePoint(flipHorizontal, flipVertical, rotationCenterX, rotationCenterY,
                                         radians, corner.X, corner.Y);
  }
  return quad;
}

OfficePoint OfficeRasterRichTextBlock::TransformTextRectanglePoint(bool flipHorizontal, bool flipVertical,
                                                                   double rotationCenterX,
                                                                   double rotationCenterY, double radians,
                                                                   double x, double y) noexcept {
  // A flip mirrors about the centre: with the centre at 50, an x of 30 becomes 70. Flips must come
  // before the rotation, since turning first and mirroring afterwards gives a different position
  // for a single flip.
  if (flipHorizontal) x = rotationCenterX - (x - rotationCenterX);
  if (flipVertical) y = rotationCenterY - (y - rotationCenterY);
  // The threshold is compared with radians here and with degrees in IsIdentity, so a tiny angle
  // may take the transforming path and still come back unrotated.
  if (std::abs(radians) <= kNoRotation) return {x, y};
  return drawing::OfficeGeometry::RotatePoint({x, y}, rotationCenterX, rotationCenterY, radians);
}

}  // namespace marlune::core::text
