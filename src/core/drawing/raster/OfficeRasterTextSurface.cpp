/*
 * Draws lines of text on a cairo context: glyphs as filled outlines, then underline and
 * strikethrough as stroked lines. DrawTextLineWithFeatures turns the alignment anchor into a left
 * edge, which FillGlyphs and StrokeDecorations both start from. Glyph points are mirrored and
 * turned by the canvas before they reach cairo, while decorations are turned through cairo's
 * matrix, so the two paths must keep the same order of mirror and rotation. The context's state is
 * shared by these steps, and StrokeDecorations saves and restores it so that its matrix and dashes
 * do not leak into later glyphs.
 */
#include "core/drawing/raster/OfficeRasterTextSurface.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/Errors.h"
#include "core/text/WhiteSpace.h"

namespace marlune::core::drawing {
namespace {

using text::OfficeRasterTextStyle;
using text::OfficeTextAlignment;
using text::OfficeTextDecorationStyle;

// The baseline lies this share of the size below the font box's top, as
// the layout measures it.
constexpr double kAscent = 0.84;
// Decoration centres below the font box's top and their thickness, as
// shares of the size, as the canvas bounds their paint.
constexpr double kUnderlineCenter = 0.86;
constexpr double kStrikethroughCenter = 0.52;
// StrokeDecorations raises the result to at least 1, so size 32 gives a thickness of 2 and sizes
// below 16 give 1.
constexpr double kDecorationThickness = 0.0625;
// A face without a bold one is thickened by this share of the size, as the
// canvas measures its ink.
constexpr double kSyntheticBoldShare = 1.0 / 24;
// In radians; smaller angles count as no rotation.
constexpr double kNoRotation = 1e-6;
// Bounds the path that one wavy line can build, since its segment count grows with the width.
constexpr double kMaxWaveSegments = 65'536;

double ToRadians(double degrees) noexcept {
  return degrees * std::numbers::pi / 180;
}

// Mirrors and turns user space about the text's rotation centre, as the
// canvas turns glyph outlines.
void ApplyTextTransform(cairo_t* cr, const OfficeRasterTextStyle& style) {
  // Cairo applies the last call to the points first: the centre moves to the origin, the text is
  // mirrored, then turned, then moved back. Swapping the rotate and scale calls would reverse the
  // turn of text flipped on one axis.
  const double radians = ToRadians(style.RotationDegrees);
  const bool rotate = std::abs(radians) >= kNoRotation;
  if (!rotate && !style.FlipHorizontal && !style.FlipVertical) return;
  cairo_translate(cr, style.RotationCenterX, style.RotationCenterY);
  if (rotate) cairo_rotate(cr, radians);
  cairo_scale(cr, style.FlipHorizontal ? -1 : 1, style.FlipVertical ? -1 : 1);
  cairo_translate(cr, -style.RotationCenterX, -style.RotationCenterY);
}

// One decoration line centred on y from x0 to x1, `thickness` thick.
void StrokeDecorationLine(cairo_t* cr, OfficeTextDecorationStyle style, double y, double thickness, double x0,
                          double x1) {
  // Skips empty, reversed and NaN spans.
  if (!(x1 > x0)) return;
  if (style == OfficeTextDecorationStyle::Double) {
    // The two lines sit at least 2 apart, centre to centre. Thickness 1 puts them at y - 1 and y +
    // 1; thickness 2 at y - 1.8 and y + 1.8.
    const double offset = std::max(2.0, thickness * 1.8) * 0.5;
    StrokeDecorationLine(cr, OfficeTextDecorationStyle::Single, y - offset, thickness, x0, x1);
    StrokeDecorationLine(cr, OfficeTextDecorationStyle::Single, y + offset, thickness, x0, x1);
    return;
  }
  cairo_new_path(cr);
  cairo_set_line_width(cr, thickness);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
  if (style == OfficeTextDecorationStyle::Dotted || style == OfficeTextDecorationStyle::Dashed) {
    // Lengths on and off scale with the thickness. At thickness 2, dots are 2 on and 4 off, dashes
    // 10 on and 6 off; the butt caps keep the gaps at full length.
    const double dashes[] = {style == OfficeTextDecorationStyle::Dotted ? thickness : 5 * thickness,
                             style == OfficeTextDecorationStyle::Dotted ? 2 * thickness : 3 * thickness};
    cairo_set_dash(cr, dashes, 2, 0);
  } else {
    // The dash pattern persists in the context, so without this reset a solid strikethrough would
    // inherit the pattern of a dashed underline drawn before it.
    cairo_set_dash(cr, nullptr, 0, 0);
  }
  cairo_move_to(cr, x0, y);
  if (style == OfficeTextDecorationStyle::Wavy) {
    // A zig-zag that stays within the amplitude the canvas bounds it by.
    const double amplitude = std::max(1.0, thickness);
    // At thickness 2 a line from 0 to 15 goes through (6, y + 2) and (12, y - 2) and ends at (15,
    // y + 2): the last step is cut short to stop at x1.
    const double step = 3 * amplitude;
    double sign = 1;
    for (double x = x0; x < x1; sign = -sign) {
      x = std::min(x1, x + step);
      cairo_line_to(cr, x, y + sign * amplitude);
    }
    // Cairo reads the join when it strokes, so setting it after the path still works. Miter joins
    // would make the peaks stick out further.
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  } else {
    cairo_line_to(cr, x1, y);
  }
  cairo_stroke(cr);
}

// Counts the segments StrokeDecorationLine would make, with the same step of three amplitudes, so
// the two formulas must change together. At thickness 1 the longest accepted width is 65,536 * 3 =
// 196,608.
bool IsTooLongWave(OfficeTextDecorationStyle style, double thickness, double width) noexcept {
  return style == OfficeTextDecorationStyle::Wavy &&
         std::ceil(width / (3 * std::max(1.0, thickness))) > kMaxWaveSegments;
}

// The closed contours (of three points or more) as the current path, in
// the colour given.
void TraceContours(cairo_t* cr, const std::vector<std::vector<OfficePoint>>& contours,
                   const OfficeColor& color) {
  // Drops whatever path is left in the context, which would otherwise be painted along with the
  // contours.
  cairo_new_path(cr);
  for (const std::vector<OfficePoint>& contour : contours) {
    if (contour.size() < 3) continue;
    cairo_move_to(cr, contour.front().X, contour.front().Y);
    for (std::size_t i = 1; i < contour.size(); ++i) cairo_line_to(cr, contour[i].X, contour[i].Y);
    cairo_close_path(cr);
  }
  cairo_set_source_rgba(cr, color.R() / 255.0, color.G() / 255.0, color.B() / 255.0, color.A() / 255.0);
}

}  // namespace

// The context is used as a plain pointer and is not released here, so it must outlive this object.
OfficeRasterTextSurface::OfficeRasterTextSurface(cairo_t* cr, text::OfficeRasterCanvas& canvas,
                                                 const CancellationToken& cancellation)
    : cr_(cr), canvas_(canvas), cancellation_(cancellation), metrics_(canvas.CreateDrawingTextMetrics()) {}

double OfficeRasterTextSurface::MeasureText(std::u16string_view text, std::int32_t fontStyle,
                                            std::u16string_view family, double size) {
  return canvas_.MeasureText(text, fontStyle, family, size);
}

// Alignment and word underlines both measure through here, so their positions agree with each
// other whether or not features are given.
double OfficeRasterTextSurface::Advance(std::u16string_view text,
                                        const text::OfficeTextFeatureSettings* features,
                                        const OfficeRasterTextStyle& style, double size) {
  return features ? canvas_.MeasureTextWithFeatures(text, features, style.FontStyle, style.FontFamily, size)
                  : canvas_.MeasureText(text, style.FontStyle, style.FontFamily, size);
}

void OfficeRasterTextSurface::DrawTextLine(std::u16string_view text, const OfficeRasterTextStyle& style,
                                           double size, OfficeTextAlignment alignment, double x, double y) {
  DrawTextLineWithFeatures(text, nullptr, style, size, alignment, x, y);
}

// Here x is the anchor named by the alignment and y the top of the font box. With x at 100 and a
// width of 30, the left edge is 70 for right alignment and 85 for centre. A fully transparent text
// colour suppresses the decorations too, even if they have a colour of their own.
void OfficeRasterTextSurface::DrawTextLineWithFeatures(std::u16string_view text,
                                                       const text::OfficeTextFeatureSettings* features,
                                                       const OfficeRasterTextStyle& style, double size,
                                                       OfficeTextAlignment alignment, double x, double y) {
  if (text.empty() || style.Color.A() == 0) return;
  const double width = Advance(text, features, style, size);
  const double left = alignment == OfficeTextAlignment::Right    ? x - width
                      : alignment == OfficeTextAlignment::Center ? x - width * 0.5
                                                                 : x;
  // Blank text has no glyphs to fill but still has a width, so underlined spaces get their line.
  if (!text::IsBlank(text)) FillGlyphs(text, features, style, size, left, y);
  StrokeDecorations(text, features, style, size, left, y, width);
}

// Draws decorations for a span without text, starting at x. Because the text passed on is empty, a
// Words underline finds no words and draws nothing.
void OfficeRasterTextSurface::DrawTextDecorations(const OfficeRasterTextStyle& style, double size, double x,
                                                  double y, double width) {
  if (style.Color.A() == 0) return;
  StrokeDecorations({}, nullptr, style, size, x, y, width);
}

void OfficeRasterTextSurface::FillGlyphs(std::u16string_view text,
                                         const text::OfficeTextFeatureSettings* features,
                                         const OfficeRasterTextStyle& style, double size, double left,
                                         double top) {
  // Receives the style bits of the face that was found; comparing them with the requested ones
  // shows which effects must be imitated below.
  std::int32_t resolved = 0;
  const text::OfficeRasterCanvas::Font font =
      canvas_.ResolveTextFont(text, resolved, size, style.FontStyle, style.FontFamily);
  if (!font) return;
  // With top 10 and size 20 the baseline is 10 + 16.8 = 26.8.
  const double baseline = top + kAscent * size;
  Contours contours = canvas_.GetResolvedTextContours(text, text::OfficeTextDirection::Auto, features, size,
                                                      baseline, left, font);
  // Imitates bold by adding a copy of the contours shifted to the right, by 1 at size 24. This
  // relies on the non-zero fill below: even-odd would blank out the area where the copies overlap.
  if ((style.FontStyle & text::OfficeFontStyle::Bold) != 0 && (resolved & text::OfficeFontStyle::Bold) == 0) {
    const double shift = size * kSyntheticBoldShare;
    // The count is fixed before the loop, as the vector grows inside it and the copies must not be
    // copied again.
    const std::size_t count = contours.size();
    contours.reserve(count * 2);
    for (std::size_t i = 0; i < count; ++i) {
      std::vector<OfficePoint> copy = contours[i];
      for (OfficePoint& point : copy) point.X += shift;
      contours.push_back(std::move(copy));
    }
  }
  // Slant only when italic was requested and the face lacks it; otherwise an italic face would be
  // slanted twice.
  const bool slant = (style.FontStyle & text::OfficeFontStyle::Italic) != 0 &&
                     (resolved & text::OfficeFontStyle::Italic) == 0;
  contours = text::OfficeRasterCanvas::TransformTextContours(
      std::move(contours), slant, style.FlipHorizontal, style.FlipVertical, style.RotationCenterX,
      style.RotationCenterY, ToRadians(style.RotationDegrees), baseline);
  // Comes last, on points that are already slanted, mirrored and turned, since the transform works
  // on final positions.
  if (const std::optional<OfficeTransform>& transform = canvas_.PositionedGlyphTransform()) {
    for (std::vector<OfficePoint>& contour : contours)
      for (OfficePoint& point : contour) point = transform->TransformPoint(point);
  }
  FillContourPaint(contours, style.Color, OfficeFillRule::NonZero);
  // Painted after the fill and centred on the outline, so the inner half of the stroke covers the
  // edge of the glyph.
  if (const auto& stroke = canvas_.TextOutlineStrokeSettings(); stroke && stroke->Width > 0) {
    StrokeContours(contours, stroke->Color, stroke->Width);
  }
}

// Sets just the colour and width; cap, join and dash are whatever the context holds.
void OfficeRasterTextSurface::StrokeContours(const Contours& contours, const OfficeColor& color,
                                             double width) {
  if (color.A() == 0) return;
  TraceContours(cr_, contours, color);
  cairo_set_line_width(cr_, width);
  cairo_stroke(cr_);
}

void OfficeRasterTextSurface::StrokeDecorations(std::u16string_view text,
                                                const text::OfficeTextFeatureSettings* features,
                                                const OfficeRasterTextStyle& style, double size, double left,
                                                double top, double width) {
  const OfficeTextDecorationStyle underline = style.ResolvedUnderline();
  OfficeTextDecorationStyle strikethrough = style.ResolvedStrikethrough();
  // Word-by-word drawing exists for the underline alone, so a Words strikethrough becomes one
  // continuous line.
  if (strikethrough == OfficeTextDecorationStyle::Words) strikethrough = OfficeTextDecorationStyle::Single;
  if (!(width > 0) ||
      (underline == OfficeTextDecorationStyle::None && strikethrough == OfficeTextDecorationStyle::None))
    return;
  // The raised size also feeds the line positions below, not just the thickness.
  size = std::max(1.0, size);
  const double thickness = std::max(1.0, size * kDecorationThickness);
  // Checked before cairo_save, so that the exception cannot leave a saved state behind on the
  // shared context.
  if (IsTooLongWave(underline, thickness, width) || IsTooLongWave(strikethrough, thickness, width))
    throw NotSupportedError("Wavy text decoration exceeds its bounded segment limit.");
  const OfficeColor color = style.DecorationColor.value_or(style.Color);
  if (color.A() == 0) return;
  cairo_save(cr_);
  ApplyTextTransform(cr_, style);
  cairo_set_source_rgba(cr_, color.R() / 255.0, color.G() / 255.0, color.B() / 255.0, color.A() / 255.0);
  // With top 10 and size 20 this is 27.2, just under the baseline at 26.8.
  const double underlineY = top + kUnderlineCenter * size;
  if (underline == OfficeTextDecorationStyle::Words) {
    // Under each word, from the advance before it to the advance after it.
    for (std::size_t start = 0; start < text.size();) {
      if (text::IsWhiteSpace(text[start])) {
        ++start;
        continue;
      }
      std::size_t end = start;
      while (end < text.size() && !text::IsWhiteSpace(text[end])) ++end;
      // Measures the whole prefix instead of adding up single words, so the ends follow the line's
      // own advances. For "ab cd" the first line runs from 0 to the advance of "ab", the second
      // from the advance of "ab " to the full width.
      const double x0 = start == 0 ? 0 : Advance(text.substr(0, start), features, style, size);
      const double x1 = end == text.size() ? width : Advance(text.substr(0, end), features, style, size);
      StrokeDecorationLine(cr_, OfficeTextDecorationStyle::Single, underlineY, thickness, left + x0,
                           left + x1);
      start = end;
    }
  } else if (underline != OfficeTextDecorationStyle::None) {
    StrokeDecorationLine(cr_, underline, underlineY, thickness, left, left + width);
  }
  if (strikethrough != OfficeTextDecorationStyle::None)
    StrokeDecorationLine(cr_, strikethrough, top + kStrikethroughCenter * size, thickness, left,
                         left + width);
  cairo_restore(cr_);
}

// Paints the contours in one fill, so the rule decides how overlapping ones combine; cairo_fill
// then clears the path.
void OfficeRasterTextSurface::FillContourPaint(const Contours& contours, const OfficeColor& color,
                                               OfficeFillRule rule) {
  if (color.A() == 0) return;
  TraceContours(cr_, contours, color);
  cairo_set_fill_rule(cr_,
                      rule == OfficeFillRule::NonZero ? CAIRO_FILL_RULE_WINDING : CAIRO_FILL_RULE_EVEN_ODD);
  cairo_fill(cr_);
}

}  // namespace marlune::core::drawing
