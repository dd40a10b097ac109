#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "charts/model/OfficeChartRadialLayout.h"
#include "charts/model/OfficeChartSnapshot.h"
#include "core/drawing/OfficeDrawing.h"
#include "core/office/OfficePoint.h"

namespace marlune::charts::render {

// A series drawn as a ring (the pie has one) with its index in the chart.
struct RingEntry {
  const OfficeSeries* Series;
  std::int32_t SeriesIndex;
};

// The sum of the positive values each divided by the largest one (so large
// values never overflow), and that largest value; both 0 without a positive
// value. A point's share of the circle is (value / largest) / total.
struct NormalizedTotal {
  double Total;
  double Largest;
};
NormalizedTotal GetPositiveSeriesNormalizedTotal(const OfficeSeries& series, std::size_t categoryCount);

// The largest explosion percentage among the positive points; 0 without
// explosions.
std::int32_t GetMaximumRenderableExplosion(const OfficeSeries& series, std::size_t categoryCount);

// Radians of the first slice's start: 0 degrees is twelve o'clock, and the
// slices follow clockwise.
double GetFirstSliceAngle(const OfficeChartRadialLayout& radialLayout);

// Whether some label of the rings will stand outside the plot: labels at
// the outside end with content, of any yielded value of the first ring or a
// positive value of another.
bool HasRenderableOutsideRadialLabel(const OfficeChartLayout& layout,
                                     const std::vector<std::u16string>& categories,
                                     const std::vector<RingEntry>& rings);

// The radius narrowed so that both label columns fit beside the plot; a plot
// too narrow for them refuses the chart.
double ReserveOutsideRadialLabelGutters(double plotWidth, double radius);

// One label inside the plot at distance from the centre along the angle,
// sized from its text; stacked labels of empty points sit stackIndex rows
// lower. A doughnut ring's label (ringInner above 0) moves clear of others
// only within its ring.
void AddPieDataLabel(core::drawing::OfficeDrawing& drawing, const OfficeChartLayout& layout,
                     const OfficeChartStyle& style, double percentage, std::int32_t stackIndex, double angle,
                     double distance, core::OfficePoint center, double total, double value,
                     const OfficeSeries& series, const std::u16string& categoryName,
                     const core::OfficeColor& textColor, double ringInner = 0, double ringOuter = 0);
// One slice polygon from start over sweep radians, an arc point per 10
// degrees (two at least), with a white 0.5-point outline unless the point
// style says otherwise: the centre and the arc, or for a ring (inner above 0)
// the outer arc and the inner arc back.
void AddPieSlice(core::drawing::OfficeDrawing& drawing,
                 const std::optional<OfficeChartPointStyle>& pointStyle, const core::OfficeColor& fillColor,
                 double sweep, double start, double radius, core::OfficePoint center);
void AddDoughnutSlice(core::drawing::OfficeDrawing& drawing,
                      const std::optional<OfficeChartPointStyle>& pointStyle,
                      const core::OfficeColor& fillColor, double sweep, double start, double inner,
                      double outer, core::OfficePoint center);
// A doughnut: one ring per series with a positive total, the first the
// innermost, then the outside labels and the category legend.
void AddDoughnutSeries(core::drawing::OfficeDrawing& drawing, const OfficeChartSnapshot& snapshot,
                       double width, double height, double top, double bottom);
// Draws a whole pie or doughnut chart below the top of the plot band: its
// slices, data labels and category legend. Outside labels that cannot be
// placed refuse the chart with a not-supported error.
void AddPieSeries(core::drawing::OfficeDrawing& drawing, const OfficeChartSnapshot& snapshot,
                  double chartWidth, double chartHeight, double top, double bottom, bool doughnut);

}  // namespace marlune::charts::render
