#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "charts/model/OfficeChartData.h"
#include "charts/model/OfficeChartType.h"

namespace marlune::charts::read {

// Checks that chart data read for the shared renderer has the shape its
// embedded worksheet could hold and combines chart families only in the
// ways the renderer draws: argument errors for limits and shapes,
// NotSupportedError for combinations.
namespace OfficeOpenXmlChartDataValidation {

void ValidateSharedChartData(const OfficeChartData& data, OfficeChartType defaultKind);
void ValidateSharedWorkbookDimensionsAndValues(const OfficeChartData& data, OfficeChartType kind);
void ValidateSharedWorkbookDimensions(std::int64_t categoryCount, std::int64_t seriesCount,
                                      std::int64_t totalPoints);
void ValidateBubbleWorkbookDimensions(std::int64_t seriesCount, std::int64_t largestSeries,
                                      std::int64_t totalPoints);
std::vector<double> ParseScatterCategories(const std::vector<std::u16string>& categories);

struct SharedSeries {
  std::size_t Index;
  OfficeChartType Kind;
};
std::vector<SharedSeries> DescribeSharedSeries(const OfficeChartData& data, OfficeChartType defaultKind);

}  // namespace OfficeOpenXmlChartDataValidation
}  // namespace marlune::charts::read
