/*
 * Lays plain text out in its frame, stacked or in lines, and draws it through the surface. The
 * layout comes first and measures with the same canvas, family and style that the drawing uses, so
 * breaks and widths agree. The glyph transform and outline stroke are not passed as arguments: two
 * scope objects set them on the canvas, where the surface's FillGlyphs reads them, so both must be
 * alive during the draw call.
 */
#include "core/drawing/raster/OfficeDrawingTextRaster.h"

#include <cairo.h>

#include "core/text/layout/OfficeRasterTextBlock.h"
#include "core/text/layout/OfficeTextLayoutEngine.h"

namespace marlune::core::drawing {
namespace {

constexpr double kDefaultLineSpacing = 1.2;
// Handed to both layouts next to the shrink-to-fit flag, as the floor for the reduced size.
constexpr double kMinimumFontSize = 1;

}  // namespace

void PaintRasterText(OfficeRasterTextSurface& surface, const OfficeDrawingText& element) {
  text::OfficeRasterCanvas& canvas = surface.Canvas();
  cairo_t* cr = surface.Context();
  const OfficeDrawingTextSettings& s = element.Settings();
  const fonts::OfficeFontInfo& font = element.Font();
  // The baseline scale goes in before the layout, so text is measured and wrapped at its scaled
  // size.
  const double size = font.Size * *s.BaselineScale;
  // Takes the size as a parameter, which lets the layout measure at sizes other than the starting
  // one.
  const text::OfficeTextLayoutEngine::PlainMeasure measure = [&](std::u16string_view text, double at) {
    return canvas.MeasureText(text, font.Style, font.FamilyName, at);
  };
  // The layout expects a multiple of the font size, while LineHeight is a length: 18 at size 12
  // becomes 1.5. The size check avoids a division by zero.
  const double lineSpacing = s.LineHeight && size > 0 ? *s.LineHeight / size : kDefaultLineSpacing;
  const text::OfficeTextBlockLayout layout =
      s.Stacked ? text::OfficeTextLayoutEngine::LayoutStackedTextBlockCore(
                      element.PaintText, measure, nullptr, s.ShrinkToFit, kMinimumFontSize, lineSpacing,
                      s.Height, s.Width, size)
                : text::OfficeTextLayoutEngine::LayoutTextBlock(
                      element.PaintText, measure, s.ParagraphIndent, s.OverflowBehavior, s.ShrinkToFit,
                      s.Wrap, kMinimumFontSize, lineSpacing, s.Height, s.Width, size);
  text::OfficeRasterTextStyle style;
  style.Color = s.Color.value_or(OfficeColor(0, 0, 0));
  // Keeps the two lowest style bits; underline and strikethrough travel in their own fields below.
  style.FontStyle = font.Style & 3;
  style.FontFamily = font.FamilyName;
  style.RotationDegrees = s.RotationDegrees;
  // Without an explicit centre the text turns about the middle of its frame: X 10 and width 40
  // give 30.
  style.RotationCenterX = s.RotationCenterX.value_or(s.X + s.Width * 0.5);
  style.RotationCenterY = s.RotationCenterY.value_or(s.Y + s.Height * 0.5);
  style.FlipHorizontal = s.FlipHorizontal;
  style.FlipVertical = s.FlipVertical;
  style.UnderlineStyle = s.UnderlineStyle;
  style.StrikethroughStyle = s.StrikethroughStyle;
  style.DecorationColor = s.DecorationColor;
  // The element's glyph transform and text stroke apply to its glyphs only.
  const text::OfficeRasterCanvas::PositionedGlyphTransformScope glyphTransform(canvas,
                                                                               element.GlyphTransform);
  // An outline needs both a colour and a positive width; otherwise the scope is given no stroke.
  const text::OfficeRasterCanvas::TextOutlineStrokeScope outlineStroke(
      canvas, element.StrokeColor && element.StrokeWidth > 0
                  ? std::optional(text::OfficeRasterCanvas::TextOutlineStroke{*element.StrokeColor,
                                                                              element.StrokeWidth})
                  : std::nullopt);
  cairo_save(cr);
  // A turned frame's clip would turn with it; such text is drawn unclipped.
  if (element.ClipToFrame && !element.HasFrameTransform()) {
    cairo_rectangle(cr, s.X, s.Y, s.Width, s.Height);
    cairo_clip(cr);
  }
  text::OfficeRasterTextBlock::DrawRasterTextBlock(surface, layout, s.X, s.Y, s.Width, s.Height, style,
                                                   s.Alignment, s.VerticalAlignment, true,
                                                   text::OfficeTextBaseline::Normal);
  cairo_restore(cr);
}

}  // namespace marlune::core::drawing
