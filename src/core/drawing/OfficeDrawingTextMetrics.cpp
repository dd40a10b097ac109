#include "core/drawing/OfficeDrawingTextMetrics.h"

#include <utility>

#include "core/Errors.h"

namespace marlune::core::drawing {

// measurement_ is the last member declared, so measure_ is already filled when it is passed here.
// The parameter measure has been moved from by then and must not be read.
OfficeDrawingTextMetrics::OfficeDrawingTextMetrics(
    MeasureFunction measure, PaintFunction paint, PaintFunction horizontalPaint,
    PositionedFunction positioned, SegmentPaintFunction segmentPaint, PublisherFontFunction publisherFont,
    MeasureFeaturesFunction measureFeatures, SegmentHorizontalPaintFunction segmentHorizontalPaint,
    PrepareFunction prepare)
    : measure_(std::move(measure)),
      paint_(std::move(paint)),
      horizontalPaint_(std::move(horizontalPaint)),
      positioned_(std::move(positioned)),
      segmentPaint_(std::move(segmentPaint)),
      publisherFont_(std::move(publisherFont)),
      segmentHorizontalPaint_(std::move(segmentHorizontalPaint)),
      measurement_(measure_, std::move(measureFeatures), std::move(prepare)) {
  if (!paint_) throw ArgumentNullError("paint");
  if (!horizontalPaint_) throw ArgumentNullError("horizontalPaint");
  if (!segmentHorizontalPaint_) {
    segmentHorizontalPaint_ = [paint = horizontalPaint_](const text::OfficeRichTextSegment& segment,
                                                         double size) {
      return paint(segment.Text(), size, segment.FontFamily(), segment.FontStyle());
    };
  }
  if (!positioned_) {
    positioned_ = [plain = measure_](std::u16string_view text, double size, std::u16string_view family,
                                     std::int32_t style, double) { return plain(text, size, family, style); };
  }
}

}  // namespace marlune::core::drawing
