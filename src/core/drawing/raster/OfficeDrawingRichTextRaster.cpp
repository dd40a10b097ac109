/*
 * Lays a rich text element out in the box its padding leaves, clips cairo to that box and lets
 * OfficeRasterRichTextBlock draw the lines. The clip is a quad turned and mirrored with the same
 * flips, centre and angle as the text, so both calls must receive the same settings. The clip
 * lives between cairo_save and cairo_restore and so does not reach the next element.
 */
#include "core/drawing/raster/OfficeDrawingRichTextRaster.h"

#include <cairo.h>

#include <algorithm>

#include "core/text/layout/OfficeDrawingTextLayout.h"
#include "core/text/layout/OfficeTextPlacement.h"
#include "core/text/layout/rich/OfficeRasterRichTextBlock.h"

namespace marlune::core::drawing {

void PaintRasterRichText(OfficeRasterTextSurface& surface, const OfficeDrawingRichText& element) {
  if (element.Text().empty() && element.Paragraphs().empty()) return;
  const OfficeDrawingRichTextSettings& s = element.Settings();
  // The settings must arrive with the padding and both rotation centres filled in, as they are
  // dereferenced without a fallback.
  const text::OfficeTextPadding& padding = *s.Padding;
  const double left = s.X + padding.Left;
  const double top = s.Y + padding.Top;
  const double width = s.Width - padding.Left - padding.Right;
  const double height = s.Height - padding.Top - padding.Bottom;
  // Written as a negation so that a NaN size is rejected along with zero and negative ones.
  if (!(width > 0 && height > 0)) return;
  const OfficeDrawingTextMetrics& metrics = surface.Metrics();
  const text::OfficeRichTextBlockLayout layout =
      text::OfficeDrawingTextLayout::CreateWithHorizontalPaintInsets(element, metrics, width, height, 1,
                                                                     false);
  if (layout.Lines.empty()) return;

  // The content box, widened to the ink of unwrapped or overflowing
  // paragraphs and, when overflow shows, to all of the painted height.
  double clipLeft = left;
  // With a width of 100 and ink from -4 to 110, the clip starts 4 further left and is 114 wide,
  // ending at left + 110.
  double clipWidth = width;
  if (!element.Paragraphs().empty() && (!s.Wrap || element.OverflowVisible)) {
    const auto [inkLeft, inkRight] =
        text::OfficeDrawingTextLayout::HorizontalPaintEnvelope(layout, metrics.SegmentHorizontalPaint());
    clipLeft += std::min(0.0, inkLeft);
    clipWidth = std::max(inkRight, width) - std::min(0.0, inkLeft);
  }
  double clipTop = top;
  double clipHeight = height;
  if (element.OverflowVisible) {
    const double blockTop =
        text::OfficeTextPlacement::ResolveTop(s.VerticalAlignment, 0, height, layout.Height) +
        layout.TopOverhang;
    const auto [inkTop, inkBottom] =
        text::OfficeDrawingTextLayout::PaintedBounds(layout, metrics.Paint(), metrics.SegmentPaint());
    // Ink offsets count from the block's top, so blockTop is added first. In a height of 50, ink
    // from -6 to 58 gives a clip 6 higher and 64 tall.
    const double low = std::min(0.0, blockTop + inkTop);
    clipTop = top + low;
    clipHeight = std::max(blockTop + inkBottom, height) - low;
  }

  cairo_t* cr = surface.Context();
  cairo_save(cr);
  const text::OfficeRasterRichTextBlock::Quad clip =
      text::OfficeRasterRichTextBlock::CreateTransformedTextRectangle(
          s.FlipHorizontal, s.FlipVertical, *s.RotationCenterX, *s.RotationCenterY, s.RotationDegrees,
          clipHeight, clipWidth, clipTop, clipLeft);
  cairo_move_to(cr, clip[0].X, clip[0].Y);
  for (std::size_t i = 1; i < clip.size(); ++i) cairo_line_to(cr, clip[i].X, clip[i].Y);
  cairo_close_path(cr);
  cairo_clip(cr);
  // Receives the content box and not the widened clip, because the text is aligned within the
  // former.
  text::OfficeRasterRichTextBlock::DrawRasterRichTextBlock(
      surface, layout, s.FlipHorizontal, s.FlipVertical, true, *s.RotationCenterX, *s.RotationCenterY,
      s.RotationDegrees, s.VerticalAlignment, s.Alignment, height, width, top, left);
  cairo_restore(cr);
}

}  // namespace marlune::core::drawing
