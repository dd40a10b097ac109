#pragma once

#include "core/CancellationToken.h"
#include "core/drawing/OfficeDrawingTextMetrics.h"
#include "core/text/canvas/OfficeRasterCanvas.h"
#include "core/text/layout/rich/OfficeRasterRichTextBlock.h"

typedef struct _cairo cairo_t;

namespace marlune::core::drawing {

// Text blocks drawn on a cairo context in scene units: glyphs as filled
// outlines from the raster canvas, which measures and shapes them,
// underlines and strikethroughs as stroked lines in the decoration
// colour, everything mirrored and turned about the text's rotation centre.
// One per painted scene; the canvas must outlive it.
class OfficeRasterTextSurface final : public text::IOfficeRasterRichTextSurface {
 public:
  OfficeRasterTextSurface(cairo_t* cr, text::OfficeRasterCanvas& canvas,
                          const CancellationToken& cancellation);

  text::OfficeRasterCanvas& Canvas() noexcept { return canvas_; }
  // The canvas's measuring functions, made once for the scene.
  const OfficeDrawingTextMetrics& Metrics() const noexcept { return metrics_; }
  cairo_t* Context() const noexcept { return cr_; }

  double MeasureText(std::u16string_view text, std::int32_t fontStyle, std::u16string_view family,
                     double size) override;
  void DrawTextLine(std::u16string_view text, const text::OfficeRasterTextStyle& style, double size,
                    text::OfficeTextAlignment alignment, double x, double y) override;
  const text::OfficeRichTextMeasurement& Measurement() override { return metrics_.Measurement(); }
  void DrawTextLineWithFeatures(std::u16string_view text, const text::OfficeTextFeatureSettings* features,
                                const text::OfficeRasterTextStyle& style, double size,
                                text::OfficeTextAlignment alignment, double x, double y) override;
  void DrawTextDecorations(const text::OfficeRasterTextStyle& style, double size, double x, double y,
                           double width) override;
  void FillContourPaint(const Contours& contours, const OfficeColor& color, OfficeFillRule rule) override;
  const text::OfficePreparedTextShaping::Prepared& PreparedShaping() override {
    return canvas_.PreparedShaping();
  }
  void SetPreparedShaping(text::OfficePreparedTextShaping::Prepared prepared) override {
    canvas_.SetPreparedShaping(std::move(prepared));
  }
  const CancellationToken& Cancellation() override { return cancellation_; }

 private:
  double Advance(std::u16string_view text, const text::OfficeTextFeatureSettings* features,
                 const text::OfficeRasterTextStyle& style, double size);
  void FillGlyphs(std::u16string_view text, const text::OfficeTextFeatureSettings* features,
                  const text::OfficeRasterTextStyle& style, double size, double left, double top);
  // The glyph outlines stroked along their contours.
  void StrokeContours(const Contours& contours, const OfficeColor& color, double width);
  // The decorations of a line of the width from left; a Words underline
  // lies under the text's words only.
  void StrokeDecorations(std::u16string_view text, const text::OfficeTextFeatureSettings* features,
                         const text::OfficeRasterTextStyle& style, double size, double left, double top,
                         double width);

  cairo_t* cr_;
  text::OfficeRasterCanvas& canvas_;
  const CancellationToken& cancellation_;
  OfficeDrawingTextMetrics metrics_;
};

}  // namespace marlune::core::drawing
