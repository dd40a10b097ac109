#pragma once

#include <cstdint>
#include <optional>
#include <pugixml.hpp>
#include <vector>

#include "charts/model/OfficeChartEnums.h"
#include "charts/model/OfficeChartType.h"
#include "charts/read/plots/OfficeOpenXmlChartPlotRecords.h"
#include "core/office/OfficeStrokeDashStyle.h"

namespace marlune::charts::read {

// The series of one chart layer read for the shared renderer: values from
// the caches, colours, markers, lines and point formatting. What the
// renderer cannot draw becomes the entry's message, not an error; limits,
// bad marker sizes and uncached names are errors.
class OfficeOpenXmlChartSeriesReader {
 public:
  static constexpr std::int32_t kDataPointLimit = 1'000'000;

  // By c:order (unsigned); series without one last, in document order. Two
  // equal orders are an InvalidDataError.
  static std::vector<pugi::xml_node> OrderSeries(std::vector<pugi::xml_node> series);

  // A category layer (column, bar, line, area, radar, pie, doughnut, stock);
  // none when no series has values.
  static std::optional<PlotReadResult> ReadCategories(const std::vector<pugi::xml_node>& series,
                                                      OfficeChartType kind, pugi::xml_node colorScheme,
                                                      OfficeChartAxisGroup axisGroup, std::int32_t pointLimit,
                                                      bool preScan, PlotReadBudget* budget,
                                                      std::int32_t dataPointLimit = kDataPointLimit);
  // A scatter layer; none when no series has X and Y values.
  static std::optional<PlotReadResult> ReadScatter(const std::vector<pugi::xml_node>& series,
                                                   pugi::xml_node colorScheme, std::int32_t pointLimit,
                                                   bool preScan, PlotReadBudget* budget,
                                                   std::int32_t dataPointLimit = kDataPointLimit);
  static PlotSeriesEntry ReadSeries(pugi::xml_node series, std::vector<double> values, PlotReadBudget& budget,
                                    std::int32_t dataPointLimit, std::int32_t pointLimit,
                                    std::int32_t position, OfficeChartAxisGroup axisGroup,
                                    pugi::xml_node colorScheme, OfficeChartType kind,
                                    std::optional<std::vector<double>> xValues);

  static bool IsSupportedSeriesShape(pugi::xml_node shapeProperties, pugi::xml_node colorScheme, bool is3D,
                                     bool drawsLine, bool isArea, bool filledKind, bool roundCapDrawn);
  struct Dash {
    core::OfficeStrokeDashStyle Style = core::OfficeStrokeDashStyle::Solid;
    bool Supported = false;
  };
  static Dash ReadDash(pugi::xml_node line);
  // Column, bar, area, pie, doughnut and bubble kinds fill their shapes.
  static bool IsFilledKind(OfficeChartType kind) noexcept;
};

}  // namespace marlune::charts::read
