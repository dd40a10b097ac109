#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "charts/model/OfficeChartSnapshot.h"
#include "charts/render/axes/ValueRange.h"

namespace marlune::charts::render {

// The range of the finite values; the empty range when there is none.
ValueRange GetFiniteSeriesRange(const std::vector<const OfficeSeries*>& series);
ValueRange GetFiniteRange(const std::vector<double>& values);
// The same widened to take in zero.
ValueRange GetFiniteRangeWithZero(const std::vector<const OfficeSeries*>& series);

// {minimum, maximum}, or a flat range widened by 10 % of |minimum| (at least 1).
ValueRange ExpandFlatRange(double maximum, double minimum);
ValueRange UnionRanges(const std::vector<ValueRange>& ranges);

// The data range of the primary value axis.
ValueRange GetCartesianValueRange(const OfficeChartSnapshot& snapshot);
// The data range of series of mixed kinds, of one axis group when given.
ValueRange GetMixedCartesianValueRange(const OfficeChartSnapshot& snapshot,
                                       std::optional<OfficeChartAxisGroup> group);
ValueRange GetRadarValueRange(const std::vector<const OfficeSeries*>& series);
// Appends one range per effective kind among the series, groups in the order
// of their first series: the percent-stacked range of a percent kind, the
// stacked range of a stacked kind, else the finite range with zero.
void AddSeriesRange(std::vector<ValueRange>& ranges, const std::vector<const OfficeSeries*>& series,
                    const OfficeChartSnapshot& snapshot, bool (*isPercentKind)(OfficeChartType),
                    bool (*isStackedKind)(OfficeChartType), std::size_t categoryCount);

// The layout's explicit scale of one axis, then the nice scale; a resolved
// range passes unchanged. Explicit ends that cannot form a range are an
// ArgumentError on "layout".
ValueRange ApplyValueAxisScale(const ValueRange& range, const OfficeChartLayout& layout, bool horizontal);
bool HasValueAxisScale(const OfficeChartLayout& layout, bool horizontal);

// The data range (of the primary group when secondary series exist) with the
// layout's scale applied.
ValueRange GetPrimaryValueAxisRange(const OfficeChartSnapshot& snapshot, bool hasSecondarySeries,
                                    bool horizontal, const OfficeChartLayout& layout);

}  // namespace marlune::charts::render
