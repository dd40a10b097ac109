#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

#include "core/text/canvas/OfficePublisherFontMetrics.h"
#include "core/text/layout/rich/OfficeRichTextMeasurement.h"
#include "core/text/layout/rich/OfficeRichTextSegment.h"

namespace marlune::core::drawing {

// The measuring functions of one painting context, which the drawing text
// layout measures and bounds text with. Vertical extents are relative to
// the baseline, horizontal ones to the text's start.
class OfficeDrawingTextMetrics {
 public:
  struct Extent {
    double Start = 0;
    double End = 0;
  };
  using MeasureFunction = text::OfficeRichTextMeasurement::MeasureFunction;
  using MeasureFeaturesFunction = text::OfficeRichTextMeasurement::MeasureFeaturesFunction;
  using PaintFunction = std::function<Extent(std::u16string_view text, double fontSize,
                                             std::u16string_view fontFamily, std::int32_t fontStyle)>;
  using PositionedFunction =
      std::function<double(std::u16string_view text, double fontSize, std::u16string_view fontFamily,
                           std::int32_t fontStyle, double extra)>;
  using SegmentHorizontalPaintFunction =
      std::function<Extent(const text::OfficeRichTextSegment&, double size)>;
  using SegmentPaintFunction =
      std::function<std::optional<Extent>(const text::OfficeRichTextSegment&, double size)>;
  using PublisherFontFunction = std::function<std::optional<text::OfficePublisherFontMetrics::LineMetrics>(
      std::u16string_view text, double fontSize, std::u16string_view fontFamily, std::int32_t fontStyle)>;
  using PrepareFunction = text::OfficeRichTextMeasurement::PrepareFunction;

  // Without a segment paint the horizontal paint of the segment's text,
  // family and style stands in; without a positioned measure the plain one.
  // A missing measure, paint or horizontal paint raises an
  // ArgumentNullError. The measurement is built from measure, the features
  // measure and prepare, not in publisher context.
  OfficeDrawingTextMetrics(MeasureFunction measure, PaintFunction paint, PaintFunction horizontalPaint,
                           PositionedFunction positioned = nullptr,
                           SegmentPaintFunction segmentPaint = nullptr,
                           PublisherFontFunction publisherFont = nullptr,
                           MeasureFeaturesFunction measureFeatures = nullptr,
                           SegmentHorizontalPaintFunction segmentHorizontalPaint = nullptr,
                           PrepareFunction prepare = nullptr);

  const text::OfficeRichTextMeasurement& Measurement() const noexcept { return measurement_; }
  const MeasureFunction& Measure() const noexcept { return measure_; }
  const PaintFunction& Paint() const noexcept { return paint_; }
  const PaintFunction& HorizontalPaint() const noexcept { return horizontalPaint_; }
  const PositionedFunction& Positioned() const noexcept { return positioned_; }
  // May be empty: painted bounds then come from Paint.
  const SegmentPaintFunction& SegmentPaint() const noexcept { return segmentPaint_; }
  // May be empty: without it no font has line metrics.
  const PublisherFontFunction& PublisherFont() const noexcept { return publisherFont_; }
  const SegmentHorizontalPaintFunction& SegmentHorizontalPaint() const noexcept {
    return segmentHorizontalPaint_;
  }

 private:
  MeasureFunction measure_;
  PaintFunction paint_;
  PaintFunction horizontalPaint_;
  PositionedFunction positioned_;
  SegmentPaintFunction segmentPaint_;
  PublisherFontFunction publisherFont_;
  SegmentHorizontalPaintFunction segmentHorizontalPaint_;
  text::OfficeRichTextMeasurement measurement_;
};

}  // namespace marlune::core::drawing
