#pragma once

#include <cstdint>
#include <optional>
#include <pugixml.hpp>

#include "charts/model/OfficeChartType.h"
#include "charts/read/plots/OfficeOpenXmlChartPlotRecords.h"

namespace marlune::core::ooxml {
class Part;
}  // namespace marlune::core::ooxml

namespace marlune::charts::read {

// The data half of the shared chart reader: the plot area of a chart part
// read into categories and series, or none when the shared renderer
// cannot draw it faithfully. Limits and malformed caches are errors.
class OfficeOpenXmlChartPlotReader {
 public:
  static constexpr std::int32_t kPointLimit = 10'000;

  struct Outputs {
    OfficeChartType Kind = OfficeChartType::ColumnClustered;
    double BubbleScale = 100;
    bool BubbleSizeRepresentsWidth = false;
  };

  static std::optional<PlotReadResult> ReadPlot(core::ooxml::Part& chartPart, pugi::xml_node chart,
                                                pugi::xml_node colorScheme, std::int32_t pointLimit,
                                                Outputs& outputs);
};

}  // namespace marlune::charts::read
