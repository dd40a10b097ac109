#pragma once

#include <string>
#include <vector>

#include "charts/model/OfficeSeries.h"

namespace marlune::charts {

// The categories and series of a chart: at least one of each.
class OfficeChartData {
 public:
  OfficeChartData(std::vector<std::u16string> categories, std::vector<OfficeSeries> series);

  const std::vector<std::u16string>& Categories() const noexcept { return categories_; }
  const std::vector<OfficeSeries>& Series() const noexcept { return series_; }

 private:
  std::vector<std::u16string> categories_;
  std::vector<OfficeSeries> series_;
};

}  // namespace marlune::charts
