/*
 * Builds the outlines of text for a canvas and measures from them how far the paint reaches, which
 * can differ from the advance width. Horizontal ink is measured with y running down from the top
 * of the line box, while vertical paint extents are taken relative to the baseline. Both
 * measurements first look in a cache, then split the text into fallback font runs and call
 * themselves per run, and otherwise use the resolved font's contours or, with no font, the stroke
 * font. The last functions wrap these measurements as callbacks for drawing layout.
 */
#include <algorithm>
#include <cmath>
#include <utility>

#include "core/Errors.h"
#include "core/drawing/geometry/OfficeGeometry.h"
#include "core/fonts/OfficeMissingSpaceMetrics.h"
#include "core/text/OfficeTextElements.h"
#include "core/text/WhiteSpace.h"
#include "core/text/canvas/OfficeRasterCanvas.h"
#include "core/text/canvas/OfficeStrokeFont.h"
#include "core/text/layout/OfficeDrawingTextLayout.h"

namespace marlune::core::text {

namespace {

// The line box's baseline, as a share of the size below its top.
constexpr double kBaselineShare = 0.84;
// Together with the baseline share this makes exactly one size: at size 100 the baseline lies 84
// below the top and 16 remain under it.
constexpr double kDescentShare = 0.16;
// Sideways shift per unit of height above the reference line, used to slant an upright face.
constexpr double kItalicShear = 0.22;
// Synthetic bold widens every stroke by this share of the size.
constexpr double kSyntheticBoldShare = 1.0 / 24;

// Consumes one or two units, so loops calling it must not advance i themselves. The bounds test
// comes before the second unit is read, which lets text end in a high surrogate.
char32_t ReadScalar(std::u16string_view text, std::size_t& i) noexcept {
  const char16_t unit = text[i++];
  if (unit >= 0xD800 && unit <= 0xDBFF && i < text.size() && text[i] >= 0xDC00 && text[i] <= 0xDFFF) {
    return 0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) + (text[i++] - 0xDC00);
  }
  return unit;
}

[[noreturn]] void ThrowPointBudgetExceeded() {
  throw InvalidOperationError("Font outline expansion exceeded the configured point budget.");
}

// Appends the glyph's contours with its origin at (x, baseline); a CFF
// glyph is charged to the budget first.
void AppendGlyph(const fonts::GlyphOutlineFont& outlines, std::int32_t glyph, double x, double baseline,
                 double scale, fonts::OfficeCffOperationBudget* budget,
                 OfficeRasterCanvas::Contours& contours, std::size_t& points) {
  for (const fonts::GlyphOutlineFont::Contour& contour : outlines.Outline(glyph, budget)) {
    // The running count belongs to the caller and carries over from glyph to glyph, so the limit
    // applies to the whole text. It is checked before the points are copied.
    points += contour.size();
    if (points > OfficeRasterCanvas::kMaxOutlinePoints) ThrowPointBudgetExceeded();
    std::vector<OfficePoint>& placed = contours.emplace_back();
    placed.reserve(contour.size());
    for (const fonts::GlyphOutlineFont::Point& point : contour) {
      placed.push_back({x + point.X * scale, baseline - point.Y * scale});
    }
  }
}

}  // namespace

// Throws once the contours together hold more than limit points. With a limit of 10, sizes 6 and 4
// pass, while 6 and 5 throw because 5 is more than the 4 left.
void OfficeRasterCanvas::EnsureBoundedContourPoints(const Contours& contours, std::size_t limit) {
  std::size_t points = 0;
  for (const std::vector<OfficePoint>& contour : contours) {
    if (contour.size() > limit - points) ThrowPointBudgetExceeded();
    points += contour.size();
  }
}

// Tries three sources in turn: the prepared text, then shaping, then the plain mapping of
// characters to glyphs. Contours come back in canvas units with y down, neither slanted nor
// emboldened; callers add that themselves.
OfficeRasterCanvas::Contours OfficeRasterCanvas::GetResolvedTextContours(
    std::u16string_view text, OfficeTextDirection direction, const OfficeTextFeatureSettings* features,
    double size, double baselineY, double x, const Font& font) {
  cancellation_.ThrowIfCancellationRequested();
  // Prepared text skips direction resolving and shaping, and is given the same point limit and CFF
  // budget as the other paths.
  if (IsPreparedText(text, font))
    return prepared_->GetContours(x, baselineY, size, kMaxOutlinePoints, cancellation_, cffBudget_.get());
  if (direction == OfficeTextDirection::Auto) direction = OfficeTextElements::ResolveBaseDirection(text);
  const std::optional<OfficeTextShapingResult> shaped = TryGetShapedTextRun(text, direction, features, font);
  if (!shaped)
    return GetBoundedTextContours(font, size, baselineY, x, GetManagedTextFallback(direction, font, text));
  const fonts::GlyphOutlineFont& outlines = font->Outlines();
  const double scale = size / outlines.UnitsPerEm();
  Contours contours;
  std::size_t points = 0;
  std::int64_t pen = 0;
  const std::vector<OfficeShapedGlyph>& glyphs = shaped->Glyphs();
  for (std::size_t i = 0; i < glyphs.size(); ++i) {
    const OfficeShapedGlyph& glyph = glyphs[i];
    // Position is worked out from the integer pen for each glyph, so rounding does not build up
    // along the line. Font y runs up and canvas y down, hence the subtraction for the vertical
    // offset.
    AppendGlyph(outlines, glyph.GlyphId(), x + static_cast<double>(pen + glyph.XOffset()) * scale,
                baselineY - glyph.YOffset() * scale, scale, cffBudget_.get(), contours, points);
    // Shaping may leave the advance out, and then the face's own width is used; the adjustment for
    // this index is added in both cases.
    pen += (glyph.XAdvance() ? *glyph.XAdvance() : outlines.AdvanceWidth(glyph.GlyphId())) +
           shaped->GetAdvanceAdjustment(i);
  }
  cancellation_.ThrowIfCancellationRequested();
  return contours;
}

// Places one glyph per code point from left to right by the face's widths, with no offsets or
// adjustments. The text is expected to be in drawing order already.
OfficeRasterCanvas::Contours OfficeRasterCanvas::GetBoundedTextContours(const Font& font, double size,
                                                                        double baselineY, double x,
                                                                        std::u16string_view text) {
  const fonts::GlyphOutlineFont& outlines = font->Outlines();
  const double scale = size / outlines.UnitsPerEm();
  Contours contours;
  std::size_t points = 0;
  std::int64_t pen = 0;
  for (std::size_t i = 0; i < text.size();) {
    const char32_t c = ReadScalar(text, i);
    const std::int32_t glyph = outlines.GlyphIndex(c);
    // An em space the face lacks moves the pen by one em and draws nothing. Without this, glyph 0,
    // the missing-glyph shape, would be drawn in its place.
    if (glyph == 0 && fonts::OfficeMissingSpaceMetrics::IsEmSpace(c)) {
      pen += outlines.UnitsPerEm();
      continue;
    }
    AppendGlyph(outlines, glyph, x + static_cast<double>(pen) * scale, baselineY, scale, cffBudget_.get(),
                contours, points);
    pen += outlines.AdvanceWidth(glyph);
  }
  return contours;
}

// With features the text is measured as positioned text; a null pointer selects the plain
// measurement.
double OfficeRasterCanvas::MeasureAdvance(std::u16string_view text, const OfficeTextFeatureSettings* features,
                                          std::int32_t style, std::u16string_view family, double size) {
  return features ? MeasurePositionedText(text, OfficeTextDirection::Auto, features, style, family, size)
                  : MeasureText(text, style, family, size);
}

// Returns the box around the painted outline, with x from the start of the text and y from the top
// of the line box. Blank text keeps the default box, and that result is cached as well.
OfficeTextInkBox OfficeRasterCanvas::MeasureTextLineInkBoundsWithFeatures(
    const OfficeTextFeatureSettings* features, std::int32_t style, std::u16string_view family, double size,
    std::u16string_view text) {
  cancellation_.ThrowIfCancellationRequested();
  size = std::max(1.0, size);
  // The key is made after the size is raised to at least 1, so sizes 0.5 and 1 share one entry.
  TextMeasurementKey key = KeyOf(text, features, style, family, size);
  if (const OfficeTextInkBox* cached = inks_.Find(key)) return *cached;
  OfficeTextInkBox box;
  if (!IsBlank(text)) {
    const fonts::OfficeFontFaceCollection::Runs plan =
        fontCollection_ ? fontCollection_->PlanFallbackRuns(text, family, RequestedTextFace(style)) : nullptr;
    if (ShouldUseFallbackRuns(plan, family)) {
      double pen = 0;
      for (const fonts::OfficeFontFallbackRun& run : *plan) {
        // A run is measured as if it started at 0 and then shifted by the advances before it:
        // after a first run 30 wide, the second run's ink moves right by 30. No vertical shift is
        // needed, as the runs share a size and therefore a baseline.
        box.Include(MeasureTextLineInkBoundsWithFeatures(features, style, run.FontFamily, size, run.Text)
                        .Shifted(pen, 0));
        pen += MeasureAdvance(run.Text, features, style, run.FontFamily, size);
      }
    } else {
      std::int32_t resolvedStyle = 0;
      const Font font = ResolveTextFont(text, resolvedStyle, size, style, family);
      const bool italic = (style & 2) != 0;
      const bool bold = (style & 1) != 0;
      if (font) {
        // Putting the baseline at 0.84 of the size makes y = 0 the top of the line box.
        Contours contours = GetResolvedTextContours(text, OfficeTextDirection::Auto, features, size,
                                                    kBaselineShare * size, 0, font);
        // Style bit 2 is italic and bit 1 is bold. The slant is added when italic was asked for
        // and the resolved face does not supply it, so a true italic face is not slanted twice.
        // The reference line is y = size: at size 100 a point at y = 16 moves right by 84 * 0.22 =
        // 18.48.
        if (italic && (resolvedStyle & 2) == 0) {
          contours = TransformTextContours(std::move(contours), true, false, false, 0, 0, 0, size);
        }
        // At size 24 this is 1 unit. It is zero when the resolved face is already bold.
        const double boldWidth = bold && (resolvedStyle & 1) == 0 ? size * kSyntheticBoldShare : 0;
        for (const std::vector<OfficePoint>& contour : contours) {
          for (const OfficePoint& point : contour) {
            box.Include(point.X, point.Y);
            // The extra width goes to the right edge alone; the left edge stays where the outline
            // has it.
            box.Include(point.X + boldWidth, point.Y);
          }
        }
      } else {
        // With no font, the stroke font's bounds are used, measured from a top of 0 to match the
        // box above.
        box = OfficeStrokeFont::MeasureStrokeTextBounds(text, 1, italic, bold, size, 0, 0);
      }
    }
  }
  // The key is moved from here, so it must not be used after this call.
  inks_.Store(std::move(key), box);
  return box;
}

// Covers both the advance and the ink, so it reaches at least from 0 to the advance. Ink from -2
// to 48 with an advance of 50 gives -2 to 50.
OfficeRasterCanvas::Extent OfficeRasterCanvas::MeasureTextLineHorizontalPaintBoundsWithFeatures(
    const OfficeTextFeatureSettings* features, std::int32_t style, std::u16string_view family, double size,
    std::u16string_view text) {
  const OfficeTextInkBox ink = MeasureTextLineInkBoundsWithFeatures(features, style, family, size, text);
  const double advance = MeasureAdvance(text, features, style, family, size);
  // Text without ink, such as spaces, still takes up its advance.
  if (!ink.HasValue()) return {0, advance};
  return {std::min(0.0, ink.Left), std::max(ink.Right, advance)};
}

OfficeRasterCanvas::Extent OfficeRasterCanvas::MeasureTextPaintBounds(std::int32_t style,
                                                                      std::u16string_view family, double size,
                                                                      std::u16string_view text) {
  return MeasureTextPaintBoundsWithFeatures(nullptr, style, family, size, text);
}

// Returns the vertical reach of the paint relative to the baseline, negative above it. Blank text
// gives an empty extent and is not cached.
OfficeRasterCanvas::Extent OfficeRasterCanvas::MeasureTextPaintBoundsWithFeatures(
    const OfficeTextFeatureSettings* features, std::int32_t style, std::u16string_view family, double size,
    std::u16string_view text) {
  if (IsBlank(text)) return {0, 0};
  cancellation_.ThrowIfCancellationRequested();
  // The lower limit here is 0.1, not the 1 used for ink boxes, and results go to a separate cache.
  size = std::max(0.1, size);
  TextMeasurementKey key = KeyOf(text, features, style, family, size);
  if (const Extent* cached = paints_.Find(key)) return *cached;
  // Starts from the nominal line band and can only grow. At size 100 that is -84 to 16, and a
  // glyph reaching 20 below the baseline makes it -84 to 20.
  Extent extent{-kBaselineShare * size, kDescentShare * size};
  const auto include = [&](double top, double bottom) {
    extent.Start = std::min(extent.Start, top);
    extent.End = std::max(extent.End, bottom);
  };
  const fonts::OfficeFontFaceCollection::Runs plan =
      fontCollection_ ? fontCollection_->PlanFallbackRuns(text, family, RequestedTextFace(style)) : nullptr;
  if (ShouldUseFallbackRuns(plan, family)) {
    for (const fonts::OfficeFontFallbackRun& run : *plan) {
      // Runs share the baseline, so their extents are merged without any shift.
      const Extent part = MeasureTextPaintBoundsWithFeatures(features, style, run.FontFamily, size, run.Text);
      include(part.Start, part.End);
    }
  } else {
    std::int32_t resolvedStyle = 0;
    if (const Font font = ResolveTextFont(text, resolvedStyle, size, style, family)) {
      // Contours are placed at baseline 0, so their y values are the extent directly. The
      // synthetic slant is left out because it changes x alone.
      for (const std::vector<OfficePoint>& contour :
           GetResolvedTextContours(text, OfficeTextDirection::Auto, features, size, 0, 0, font)) {
        for (const OfficePoint& point : contour) include(point.Y, point.Y);
      }
      // A colour glyph paints its layers, which may reach past its outline.
      std::vector<ColorLayer> layers;
      // Only the layers' geometry is read, so any foreground colour will do.
      if (TryGetResolvedColorTextContours(text, OfficeTextDirection::Auto, features, size, 0, 0, font,
                                          OfficeColor(), layers)) {
        for (const ColorLayer& layer : layers)
          for (const std::vector<OfficePoint>& contour : layer.Outline)
            for (const OfficePoint& point : contour) include(point.Y, point.Y);
      }
    } else {
      // The top is set 0.84 of the size above zero so that the stroke text is measured from the
      // same baseline at 0.
      const OfficeTextInkBox stroke = OfficeStrokeFont::MeasureStrokeTextBounds(
          text, 1, (style & 2) != 0, (style & 1) != 0, size, -kBaselineShare * size, 0);
      if (stroke.HasValue()) include(stroke.Top, stroke.Bottom);
    }
  }
  paints_.Store(std::move(key), extent);
  return extent;
}

// Returns up to three boxes in the order ink, underline, strikethrough. They are kept apart, so
// the gaps between ink and lines are not counted as painted.
std::vector<OfficeTextInkBox> OfficeRasterCanvas::TextLinePaintBoundsWithFeatures(
    std::u16string_view text, const OfficeTextFeatureSettings* features, std::int32_t style,
    std::u16string_view family, double size, OfficeTextDecorationStyle underline,
    OfficeTextDecorationStyle strikethrough) {
  size = std::max(1.0, size);
  std::vector<OfficeTextInkBox> boxes;
  const OfficeTextInkBox ink = MeasureTextLineInkBoundsWithFeatures(features, style, family, size, text);
  if (ink.HasValue()) boxes.push_back(ink);
  const double width = MeasureAdvance(text, features, style, family, size);
  // Written as a negation so that a NaN width is turned away along with zero and negative ones.
  if (!(width > 0)) return boxes;
  if (underline != OfficeTextDecorationStyle::None) {
    // At size 100 the underline is centred at 86, just below the baseline at 84, and the
    // strikethrough at 52.
    boxes.push_back(TextLineDecorationBounds(underline, 0.86 * size, size, width));
  }
  if (strikethrough != OfficeTextDecorationStyle::None) {
    boxes.push_back(TextLineDecorationBounds(strikethrough, 0.52 * size, size, width));
  }
  return boxes;
}

// Bounds a decoration line centred on y, widened by half its thickness at both ends. At size 32
// the thickness is 2, so the box reaches 1 above and below y for a plain line, 1 + 1.8 = 2.8 for a
// double one and 1 + 2 = 3 for a wavy one.
OfficeTextInkBox OfficeRasterCanvas::TextLineDecorationBounds(OfficeTextDecorationStyle style, double y,
                                                              double size, double width) noexcept {
  // Up to size 16 the line stays 1 thick.
  const double thickness = std::max(1.0, size * 0.0625);
  double extent = thickness * 0.5;
  if (style == OfficeTextDecorationStyle::Double) extent += std::max(2.0, thickness * 1.8) * 0.5;
  if (style == OfficeTextDecorationStyle::Wavy) extent += std::max(1.0, thickness);
  return {-thickness * 0.5, y - extent, thickness * 0.5 + width, y + extent};
}

// Slants, mirrors and rotates the points in place, in that order. The order matters: the slant
// needs y as it was before mirroring, and the rotation has to act on the mirrored shape.
OfficeRasterCanvas::Contours OfficeRasterCanvas::TransformTextContours(Contours contours, bool italic,
                                                                       bool mirrorX, bool mirrorY,
                                                                       double centreX, double centreY,
                                                                       double angle, double referenceY) {
  // Angles this close to zero count as none, which lets untransformed contours be returned without
  // touching a point.
  const bool rotate = std::abs(angle) >= 1e-6;
  if (contours.empty() || (!italic && !mirrorX && !mirrorY && !rotate)) return contours;
  for (std::vector<OfficePoint>& contour : contours) {
    for (OfficePoint& point : contour) {
      // Points above the reference line move right and points below it move left.
      if (italic) point.X += (referenceY - point.Y) * kItalicShear;
      // Reflects about the centre: with a centre of 50, x = 10 becomes 90.
      if (mirrorX) point.X = 2 * centreX - point.X;
      if (mirrorY) point.Y = 2 * centreY - point.Y;
      if (rotate) point = drawing::OfficeGeometry::RotatePoint(point, centreX, centreY, angle);
    }
  }
  return contours;
}

std::optional<OfficeRasterCanvas::Extent> OfficeRasterCanvas::MeasurePreparedSegmentPaint(
    double size, const OfficeRichTextSegment& segment) {
  // The scope is a named local so that it lives until the measurement below is finished.
  const PreparedShapingScope scope = PushPreparedShaping(segment.PreparedShaping());
  // Held here because the callback passes on a raw pointer taken from it.
  const OfficeTextKerning::Features features = segment.KerningFeatures();
  const auto paint = [&](std::u16string_view text, double at, std::u16string_view family,
                         std::int32_t style) {
    const Extent extent = MeasureTextPaintBoundsWithFeatures(features.get(), style, family, at, text);
    return drawing::OfficeDrawingTextMetrics::Extent{extent.Start, extent.End};
  };
  const std::optional<drawing::OfficeDrawingTextMetrics::Extent> extent =
      OfficeDrawingTextLayout::MeasureSegmentPaintBounds(segment, paint, size);
  // No extent is passed on as such, so the caller can tell it from an extent of zero height.
  if (!extent) return std::nullopt;
  return Extent{extent->Start, extent->End};
}

OfficeRasterCanvas::Extent OfficeRasterCanvas::MeasurePreparedSegmentHorizontalPaint(
    double size, const OfficeRichTextSegment& segment) {
  const PreparedShapingScope scope = PushPreparedShaping(segment.PreparedShaping());
  const OfficeTextKerning::Features features = segment.KerningFeatures();
  // Measures the segment's whole text in its own font and style, without going through the layout
  // helper used for vertical paint.
  return MeasureTextLineHorizontalPaintBoundsWithFeatures(features.get(), segment.FontStyle(),
                                                          segment.FontFamily(), size, segment.Text());
}

// Bundles the measurements as callbacks that capture this canvas, so the canvas must outlive the
// returned object. The callbacks are told apart by position, including the null one, so their
// order must not change.
drawing::OfficeDrawingTextMetrics OfficeRasterCanvas::CreateDrawingTextMetrics() {
  using Metrics = drawing::OfficeDrawingTextMetrics;
  return Metrics(
      [this](std::u16string_view text, double size, std::u16string_view family, std::int32_t style) {
        // Callbacks take text, size, family, style while the canvas methods order them
        // differently; check the order when editing, as style and size would convert into each
        // other silently.
        return MeasureText(text, style, family, size);
      },
      [this](std::u16string_view text, double size, std::u16string_view family, std::int32_t style) {
        const Extent extent = MeasureTextPaintBounds(style, family, size, text);
        return Metrics::Extent{extent.Start, extent.End};
      },
      [this](std::u16string_view text, double size, std::u16string_view family, std::int32_t style) {
        const Extent extent =
            MeasureTextLineHorizontalPaintBoundsWithFeatures(nullptr, style, family, size, text);
        return Metrics::Extent{extent.Start, extent.End};
      },
      nullptr,
      [this](const OfficeRichTextSegment& segment,
             double size) -> std::optional<drawing::OfficeDrawingTextMetrics::Extent> {
        const std::optional<Extent> extent = MeasurePreparedSegmentPaint(size, segment);
        if (!extent) return std::nullopt;
        return drawing::OfficeDrawingTextMetrics::Extent{extent->Start, extent->End};
      },
      [this](std::u16string_view text, double size, std::u16string_view family, std::int32_t style) {
        return MeasurePublisherFont(text, size, style, family);
      },
      [this](std::u16string_view text, double size, std::u16string_view family, std::int32_t style,
             const OfficeTextFeatureSettings& features) {
        // This callback takes features by reference and so requires them, unlike the last one,
        // which passes a pointer on unchanged.
        return MeasureTextWithFeatures(text, &features, style, family, size);
      },
      [this](const OfficeRichTextSegment& segment, double size) {
        const Extent extent = MeasurePreparedSegmentHorizontalPaint(size, segment);
        return Metrics::Extent{extent.Start, extent.End};
      },
      [this](std::u16string_view text, double size, std::u16string_view family, std::int32_t style,
             const OfficeTextFeatureSettings* features) {
        return PrepareRichText(text, features, style, family, size);
      });
}

}  // namespace marlune::core::text
