#include "core/drawing/raster/OfficeDrawingTextRaster.h"

#include <cairo.h>

#include <numbers>

#include "core/text/WhiteSpace.h"
#include "core/text/layout/OfficeRasterTextBlock.h"
#include "core/text/layout/OfficeTextLayoutEngine.h"

namespace marlune::core::drawing {
namespace {

using text::OfficeRasterTextStyle;
using text::OfficeTextAlignment;

constexpr double kAscent = 0.84;
constexpr double kDefaultLineSpacing = 1.2;
constexpr double kMinimumFontSize = 1;

class CairoTextSurface final : public text::IOfficeRasterTextSurface {
 public:
  CairoTextSurface(cairo_t* cr, text::OfficeRasterCanvas& canvas) : cr_(cr), canvas_(canvas) {}

  double MeasureText(std::u16string_view text, std::int32_t fontStyle, std::u16string_view family,
                     double size) override {
    return canvas_.MeasureText(text, fontStyle, family, size);
  }

  void DrawTextLine(std::u16string_view text, const OfficeRasterTextStyle& style, double size,
                    OfficeTextAlignment alignment, double x, double y) override {
    if (text::IsBlank(text)) return;
    std::int32_t resolved = 0;
    const text::OfficeRasterCanvas::Font font =
        canvas_.ResolveTextFont(text, resolved, size, style.FontStyle, style.FontFamily);
    if (!font) return;
    const double width = canvas_.MeasureText(text, style.FontStyle, style.FontFamily, size);
    const double left = alignment == OfficeTextAlignment::Right    ? x - width
                        : alignment == OfficeTextAlignment::Center ? x - width * 0.5
                                                                   : x;
    const double baseline = y + kAscent * size;
    const bool slant = (style.FontStyle & 2) != 0 && (resolved & 2) == 0;
    const text::OfficeRasterCanvas::Contours contours = text::OfficeRasterCanvas::TransformTextContours(
        canvas_.GetResolvedTextContours(text, text::OfficeTextDirection::Auto, nullptr, size, baseline, left,
                                        font),
        slant, style.FlipHorizontal, style.FlipVertical, style.RotationCenterX, style.RotationCenterY,
        style.RotationDegrees * std::numbers::pi / 180, baseline);
    cairo_new_path(cr_);
    for (const std::vector<OfficePoint>& contour : contours) {
      if (contour.size() < 3) continue;
      cairo_move_to(cr_, contour.front().X, contour.front().Y);
      for (std::size_t i = 1; i < contour.size(); ++i) cairo_line_to(cr_, contour[i].X, contour[i].Y);
      cairo_close_path(cr_);
    }
    const OfficeColor& c = style.Color;
    cairo_set_source_rgba(cr_, c.R() / 255.0, c.G() / 255.0, c.B() / 255.0, c.A() / 255.0);
    cairo_set_fill_rule(cr_, CAIRO_FILL_RULE_WINDING);
    cairo_fill(cr_);
  }

 private:
  cairo_t* cr_;
  text::OfficeRasterCanvas& canvas_;
};

}  // namespace

void PaintRasterText(cairo_t* cr, text::OfficeRasterCanvas& canvas, const OfficeDrawingText& element) {
  const OfficeDrawingTextSettings& s = element.Settings();
  const fonts::OfficeFontInfo& font = element.Font();
  const double size = font.Size * *s.BaselineScale;
  const text::OfficeTextLayoutEngine::PlainMeasure measure = [&](std::u16string_view text, double at) {
    return canvas.MeasureText(text, font.Style, font.FamilyName, at);
  };
  const double lineSpacing = s.LineHeight && size > 0 ? *s.LineHeight / size : kDefaultLineSpacing;
  const text::OfficeTextBlockLayout layout =
      s.Stacked ? text::OfficeTextLayoutEngine::LayoutStackedTextBlockCore(
                      element.PaintText, measure, nullptr, s.ShrinkToFit, kMinimumFontSize, lineSpacing,
                      s.Height, s.Width, size)
                : text::OfficeTextLayoutEngine::LayoutTextBlock(
                      element.PaintText, measure, s.ParagraphIndent, s.OverflowBehavior, s.ShrinkToFit,
                      s.Wrap, kMinimumFontSize, lineSpacing, s.Height, s.Width, size);
  OfficeRasterTextStyle style;
  style.Color = s.Color.value_or(OfficeColor(0, 0, 0));
  style.FontStyle = font.Style & 3;
  style.FontFamily = font.FamilyName;
  style.RotationDegrees = s.RotationDegrees;
  style.RotationCenterX = s.RotationCenterX.value_or(s.X + s.Width * 0.5);
  style.RotationCenterY = s.RotationCenterY.value_or(s.Y + s.Height * 0.5);
  style.FlipHorizontal = s.FlipHorizontal;
  style.FlipVertical = s.FlipVertical;
  cairo_save(cr);
  // A turned frame's clip would turn with it; such text is drawn unclipped.
  if (element.ClipToFrame && !element.HasFrameTransform()) {
    cairo_rectangle(cr, s.X, s.Y, s.Width, s.Height);
    cairo_clip(cr);
  }
  CairoTextSurface surface(cr, canvas);
  text::OfficeRasterTextBlock::DrawRasterTextBlock(surface, layout, s.X, s.Y, s.Width, s.Height, style,
                                                   s.Alignment, s.VerticalAlignment, true,
                                                   text::OfficeTextBaseline::Normal);
  cairo_restore(cr);
}

}  // namespace marlune::core::drawing
