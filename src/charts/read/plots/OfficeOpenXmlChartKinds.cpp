/*
 * Maps a chart layer element to a chart type from its local name, refined by grouping and, for
 * bars, by direction. The 3-D bar, line, area and pie layers give the same types as their flat
 * counterparts.
 */
#include "charts/read/plots/OfficeOpenXmlChartKinds.h"

#include <string_view>

#include "core/ooxml/Elements.h"
#include "core/text/AsciiCase.h"

namespace marlune::charts::read {

namespace ox = core::ooxml;

bool TryReadKind(pugi::xml_node layer, OfficeChartType& kind) {
  // The output is overwritten even for an unknown layer, so only the return value tells a real
  // clustered column from a failure.
  kind = OfficeChartType::ColumnClustered;
  const std::string_view name = ox::LocalName(layer);
  const std::string_view grouping = ox::FirstChild(layer, ox::QName{"c:grouping"}).attribute("val").value();
  const bool stacked = core::text::EqualsIgnoringAsciiCase(grouping, "stacked");
  const bool percent = core::text::EqualsIgnoringAsciiCase(grouping, "percentStacked");
  // A missing or unrecognised grouping falls through to the plain type. Only bar, line and area
  // layers use this choice.
  const auto pick = [&](OfficeChartType plain, OfficeChartType stack, OfficeChartType hundred) {
    return stacked ? stack : percent ? hundred : plain;
  };
  if (name == "barChart" || name == "bar3DChart") {
    // This match is case-sensitive, unlike the grouping; a missing or different direction means
    // columns.
    const bool bars =
        std::string_view(ox::FirstChild(layer, ox::QName{"c:barDir"}).attribute("val").value()) == "bar";
    kind = bars ? pick(OfficeChartType::BarClustered, OfficeChartType::BarStacked,
                       OfficeChartType::BarStacked100)
                : pick(OfficeChartType::ColumnClustered, OfficeChartType::ColumnStacked,
                       OfficeChartType::ColumnStacked100);
  } else if (name == "lineChart" || name == "line3DChart") {
    kind = pick(OfficeChartType::Line, OfficeChartType::LineStacked, OfficeChartType::LineStacked100);
  } else if (name == "areaChart" || name == "area3DChart") {
    kind = pick(OfficeChartType::Area, OfficeChartType::AreaStacked, OfficeChartType::AreaStacked100);
  } else if (name == "stockChart") {
    // Stock layers are typed as plain lines, whatever their grouping says.
    kind = OfficeChartType::Line;
  } else if (name == "scatterChart") {
    kind = OfficeChartType::Scatter;
  } else if (name == "radarChart") {
    kind = OfficeChartType::Radar;
  } else if (name == "pieChart" || name == "pie3DChart") {
    kind = OfficeChartType::Pie;
  } else if (name == "doughnutChart") {
    kind = OfficeChartType::Doughnut;
  } else if (name == "bubbleChart") {
    kind = OfficeChartType::Bubble;
  } else {
    return false;
  }
  return true;
}

}  // namespace marlune::charts::read
