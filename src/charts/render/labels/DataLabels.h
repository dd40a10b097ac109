#pragma once

#include <optional>
#include <string>

#include "charts/model/OfficeChartLayout.h"
#include "charts/model/OfficeChartStyle.h"
#include "charts/model/OfficeSeries.h"
#include "charts/render/labels/ChartText.h"
#include "charts/render/labels/ScopedLabelRegistry.h"
#include "core/drawing/OfficeDrawing.h"

namespace marlune::charts::render {

// Whether the layout shows the label of this series' point.
bool ShouldShowDataLabel(const OfficeChartLayout& layout, std::int32_t seriesIndex, std::int32_t pointIndex);

// Series name, category, value and percent as the layout asks, joined by
// its separator. Without a given percent it is value / total (0 for a
// negative or non-finite value or a total not above 0).
std::u16string FormatDataLabel(const OfficeChartLayout& layout, const std::u16string& categoryText,
                               const OfficeSeries& series, double value, double total,
                               std::optional<double> percent = std::nullopt);

struct DataLabelSize {
  double Width;
  double Height;
};
// The estimated box of a label text before it shrinks to the text.
DataLabelSize GetDataLabelSize(std::u16string_view text, const OfficeChartLayout& layout);

double MeasureDataLabelText(std::u16string_view text, const OfficeChartLayout& layout);

// Where a label's point lies and what it shows.
struct DataLabelPoint {
  const std::u16string& CategoryText;
  const OfficeSeries& Series;
  double Value;
  double Total;
  std::int32_t SeriesIndex;
  std::int32_t PointIndex;
  // The fill of the bar the label belongs to; a label placed inside the bar
  // is written in the colour readable on it.
  std::optional<core::OfficeColor> BarFill = std::nullopt;
};

// The label of a column spanning barTop to barBottom at centreX.
void AddVerticalDataLabel(core::drawing::OfficeDrawing& drawing, const OfficeChartLayout& layout,
                          const OfficeChartStyle& style, const DataLabelPoint& point, double centerX,
                          double barTop, double barBottom);
// The label of a horizontal bar.
void AddHorizontalDataLabel(core::drawing::OfficeDrawing& drawing, const OfficeChartLayout& layout,
                            const OfficeChartStyle& style, const DataLabelPoint& point, double barLeft,
                            double barRight, double barTop, double barBottom);
// The label of a line, area, scatter or radar point.
void AddPointDataLabel(core::drawing::OfficeDrawing& drawing, const OfficeChartLayout& layout,
                       const OfficeChartStyle& style, const DataLabelPoint& point, double pointX,
                       double pointY);

// The heights (drawing y, downwards) between which a label's centre must
// stay while it moves clear of the labels placed before it.
struct DataLabelCentreRange {
  double Top = 0;
  double Bottom = 0;
};

// Shrinks the box to the text when it has no visible box, keeps it inside
// the drawing, moves it clear of the labels placed so far (with
// AvoidLabelOverlap; its centre within the range when one is given), paints
// the box and draws the text.
void AddDataLabel(core::drawing::OfficeDrawing& drawing, const OfficeChartLayout& layout,
                  const OfficeChartStyle& style, const std::u16string& text, double x, double y, double width,
                  double height, OfficeTextAlignment alignment, const std::optional<core::OfficeColor>& color,
                  const std::optional<DataLabelCentreRange>& centreRange = std::nullopt);

// The first of the places y, y - f, y + f, y - 2f, y + 2f, y + 3f, y + 4f
// (f = height + 1) inside the limits that overlaps no placed label, which
// is then recorded; else y, recorded as it is.
double AvoidDataLabelCollision(PlacedLabelRegistry& registry, const core::drawing::OfficeDrawing& drawing,
                               double x, double y, double width, double height,
                               std::optional<double> minimumY = std::nullopt,
                               std::optional<double> maximumY = std::nullopt);

void AddDataLabelBox(core::drawing::OfficeDrawing& drawing, const OfficeChartStyle& style, double x, double y,
                     double width, double height);

// A label position pulled inside the drawing (0 when negative).
double FitDataLabelX(const core::drawing::OfficeDrawing& drawing, double x, double width);
double FitDataLabelY(const core::drawing::OfficeDrawing& drawing, double y, double height);

}  // namespace marlune::charts::render
