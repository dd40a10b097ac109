#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "charts/model/OfficeChartData.h"
#include "charts/model/OfficeSeries.h"
#include "core/office/colors/OfficeOpenXmlChartAutomaticColors.h"

namespace marlune::charts::read {

// One series as the shared reader read it, with the first thing about it
// the renderer cannot draw (none when it draws all of it).
struct PlotSeriesEntry {
  OfficeSeries Series;
  std::optional<std::string> UnsupportedMessage;
  std::uint32_t Index = 0;
  bool AutomaticColor = false;
  bool HasOrder = false;
  std::uint32_t Order = 0;
};

// The categories and series entries of a plot area, in plotting order.
struct PlotReadResult {
  std::vector<std::u16string> Categories;
  std::vector<PlotSeriesEntry> Entries;

  std::shared_ptr<const OfficeChartData> ToData() const;
};

// What one plot reading has spent: the points read so far, against the
// aggregate limit, and the automatic series colours of the chart.
class PlotReadBudget {
 public:
  static constexpr std::int64_t kAggregatePointLimit = 100'000;

  PlotReadBudget() = default;
  explicit PlotReadBudget(core::ooxml::Part* chartPart) : colors_(chartPart) {}

  // Adds the points; past the aggregate limit an InvalidDataError.
  void AddPoints(std::int64_t count);
  std::int64_t TotalPoints() const noexcept { return totalPoints_; }
  core::OfficeOpenXmlChartAutomaticColors::SeriesResolutionContext& Colors() noexcept { return colors_; }

  [[noreturn]] static void ThrowAggregateExceeded();

 private:
  std::int64_t totalPoints_ = 0;
  core::OfficeOpenXmlChartAutomaticColors::SeriesResolutionContext colors_;
};

// The aggregate check made before any layer is read: every series of the
// plot area counts its longest cache. Caches over pointLimit raise the
// cache limit error.
void ValidatePlotBudget(pugi::xml_node plotArea, std::int32_t pointLimit);
// The same from a first series element, when it sits in a plot area layer.
void ValidatePlotBudgetFromSeries(pugi::xml_node series, std::int32_t pointLimit);

}  // namespace marlune::charts::read
