/*
 * Builds chart data from read entries and guards the total number of points in a chart. The limit
 * is applied twice: ValidatePlotBudget sums cache lengths over the plot area in advance, and
 * PlotReadBudget counts points while the layers are read. Both raise the same error.
 */
#include "charts/read/plots/OfficeOpenXmlChartPlotRecords.h"

#include <algorithm>

#include "charts/read/workbook/OfficeOpenXmlChartCacheReader.h"
#include "core/Errors.h"
#include "core/ooxml/Elements.h"

namespace marlune::charts::read {

namespace ox = core::ooxml;
using Cache = OfficeOpenXmlChartCacheReader;

// Copies the series out, so the entries stay usable and later changes to them do not reach the
// returned data.
std::shared_ptr<const OfficeChartData> PlotReadResult::ToData() const {
  std::vector<OfficeSeries> series;
  series.reserve(Entries.size());
  for (const PlotSeriesEntry& entry : Entries) series.push_back(entry.Series);
  return std::make_shared<const OfficeChartData>(Categories, std::move(series));
}

void PlotReadBudget::ThrowAggregateExceeded() {
  throw core::InvalidDataError("The chart series exceed the supported aggregate point limit.");
}

void PlotReadBudget::AddPoints(std::int64_t count) {
  // The sum is taken before the test: exactly 100,000 points pass and one more throws, with the
  // total left above the limit.
  totalPoints_ += count;
  if (totalPoints_ > kAggregatePointLimit) ThrowAggregateExceeded();
}

namespace {

std::int64_t LongestCache(pugi::xml_node series, std::int32_t pointLimit) {
  std::int64_t longest = 0;
  for (pugi::xml_node element = ox::FirstElement(series); element; element = ox::NextElement(element)) {
    const std::string_view name = ox::LocalName(element);
    if (name != "val" && name != "xVal" && name != "yVal" && name != "bubbleSize" && name != "cat") continue;
    for (Cache::PointKind kind : {Cache::PointKind::Numeric, Cache::PointKind::String}) {
      const auto points = Cache::GetBoundedCachedPoints(element, kind, pointLimit);
      // Caches of one series describe the same points, so the longest counts and not the sum: 10 x
      // values and 12 y values make 12.
      longest = std::max<std::int64_t>(longest, Cache::GetCachedPointLength(element, points, pointLimit));
    }
  }
  return longest;
}

}  // namespace

void ValidatePlotBudget(pugi::xml_node plotArea, std::int32_t pointLimit) {
  std::int64_t total = 0;
  for (pugi::xml_node child = ox::FirstElement(plotArea); child; child = ox::NextElement(child))
    for (pugi::xml_node series = ox::FirstElement(child); series; series = ox::NextElement(series)) {
      if (ox::LocalName(series) != "ser") continue;
      total += LongestCache(series, pointLimit);
      // Tested after each series, so counting stops early. Ten series of 10,000 points just fit
      // and an eleventh throws.
      if (total > PlotReadBudget::kAggregatePointLimit) PlotReadBudget::ThrowAggregateExceeded();
    }
}

void ValidatePlotBudgetFromSeries(pugi::xml_node series, std::int32_t pointLimit) {
  const pugi::xml_node plotArea = ox::ParentElement(ox::ParentElement(series));
  // A series that sits elsewhere is passed over without a check.
  if (ox::Is(plotArea, ox::QName{"c:plotArea"})) ValidatePlotBudget(plotArea, pointLimit);
}

}  // namespace marlune::charts::read
