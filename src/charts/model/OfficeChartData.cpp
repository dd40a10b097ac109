/*
 * Moves the caller's lists into the members first and checks them afterwards, since the parameters
 * are already emptied; an empty list throws, categories being tested first.
 */
#include "charts/model/OfficeChartData.h"

#include "core/Errors.h"

namespace marlune::charts {

OfficeChartData::OfficeChartData(std::vector<std::u16string> categories, std::vector<OfficeSeries> series)
    : categories_(std::move(categories)), series_(std::move(series)) {
  if (categories_.empty())
    throw core::ArgumentError("Chart data requires at least one category.", "categories");
  if (series_.empty()) throw core::ArgumentError("Chart data requires at least one series.", "series");
}

}  // namespace marlune::charts
