#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "charts/model/OfficeChartSnapshot.h"

namespace marlune::charts::render {

using PointColorList = std::optional<std::vector<std::optional<core::OfficeColor>>>;

// The series' explicit colour, else the palette colour of its index.
core::OfficeColor GetSeriesColor(const OfficeChartStyle& style, std::int64_t seriesIndex,
                                 const std::vector<OfficeSeries>& series);
// The point colour when set, else the palette colour of the point index.
core::OfficeColor GetPointColor(const OfficeChartStyle& style, std::int64_t pointIndex,
                                const PointColorList& pointColors);
// The point colour when set, else the fallback.
core::OfficeColor GetPointColor(const PointColorList& pointColors, const core::OfficeColor& fallback,
                                std::int64_t pointIndex);
// The effective point style's fill, else the point colour, else the series
// colour, else the palette colour of the point index.
core::OfficeColor GetPointColor(const OfficeChartStyle& style, std::int64_t pointIndex,
                                const OfficeSeries& series);
std::vector<core::OfficeColor> GetCategoryPointColors(const OfficeChartStyle& style,
                                                      const OfficeSeries& series, std::size_t count);

// Points: the series style's outline width, else the series' stroke width
// (at least 0.1), else the default.
double GetSeriesStrokeWidth(const OfficeSeries& series, double defaultWidth);
// Points: the series' marker size (at least 1), else the default.
double GetMarkerDiameter(const OfficeSeries& series, double defaultDiameter);

// The point's own style over its point colour, over the series style.
std::optional<OfficeChartPointStyle> GetPointStyle(const OfficeSeries& series, std::int64_t pointIndex);
std::optional<OfficeChartPointStyle> GetPointStyle(
    const std::optional<std::vector<std::optional<OfficeChartPointStyle>>>& pointStyles, std::int64_t index);

// Whether an area series carries per-point styles, which areas do not draw.
bool HasUnsupportedAreaPointStyles(const OfficeChartSnapshot& snapshot);

// The foreground laid over the background: an opaque literal colour, each
// channel rounded half to even.
core::OfficeColor CompositeLabelFill(const core::OfficeColor& background,
                                     const core::OfficeColor& foreground);

// Opaque white on a dark background (luminance of the stored channels
// below 0.52), else opaque black.
core::OfficeColor GetReadableDataLabelColor(const core::OfficeColor& background);

// The readable text colour of a label over the point's fill (the
// background for a no-fill point), the label's own fill laid over it.
core::OfficeColor GetPointDataLabelColor(const OfficeChartStyle& style, std::int64_t pointIndex,
                                         const OfficeSeries& series);
// The same over a given fill laid on the background.
core::OfficeColor GetFillDataLabelColor(const OfficeChartStyle& style, const core::OfficeColor& fill);

}  // namespace marlune::charts::render
