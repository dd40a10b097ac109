/*
 * Turns a chart's plot area into one category list and one ordered list of series, or refuses the
 * chart with an empty result. ReadPlot runs the cheap structural and budget checks first, then
 * qualifies and reads the layers in document order, merging their entries. One PlotReadBudget is
 * passed to the readers of the layers, so point counts and automatic colours run on across the
 * chart. Sorting, legend visibility and the final checks work on the merged list and depend on
 * that order.
 */
#include "charts/read/plots/OfficeOpenXmlChartPlotReader.h"

#include <algorithm>
#include <limits>
#include <set>
#include <utility>
#include <vector>

#include "charts/read/ChartElementValues.h"
#include "charts/read/ChartXmlNodes.h"
#include "charts/read/OfficeOpenXmlChartLabels.h"
#include "charts/read/plots/OfficeOpenXmlChartAxisGroups.h"
#include "charts/read/plots/OfficeOpenXmlChartBubbles.h"
#include "charts/read/plots/OfficeOpenXmlChartKinds.h"
#include "charts/read/plots/OfficeOpenXmlChartLayerQualification.h"
#include "charts/read/plots/OfficeOpenXmlChartSeriesReader.h"
#include "charts/read/workbook/OfficeOpenXmlChartCacheReader.h"
#include "charts/read/workbook/OfficeOpenXmlChartDataValidation.h"
#include "charts/read/workbook/OfficeOpenXmlChartSourceVisibility.h"
#include "core/ooxml/Elements.h"
#include "core/text/ParseInteger.h"

namespace marlune::charts::read {

namespace ox = core::ooxml;
namespace Q = OfficeOpenXmlChartLayerQualification;

namespace {

std::vector<pugi::xml_node> BoundedLayers(pugi::xml_node plotArea, std::int32_t limit) {
  std::vector<pugi::xml_node> layers;
  for (pugi::xml_node child = ox::FirstElement(plotArea); child; child = ox::NextElement(child)) {
    if (!IsLayerName(ox::LocalName(child), false)) continue;
    layers.push_back(child);
    // The check follows each push, so an oversized plot area raises the limit error at the first
    // layer too many and the list does not grow further.
    if (layers.size() > static_cast<std::size_t>(limit))
      OfficeOpenXmlChartCacheReader::ThrowLimitExceeded(limit);
  }
  return layers;
}

std::vector<pugi::xml_node> SeriesOf(pugi::xml_node layer) {
  std::vector<pugi::xml_node> series;
  for (pugi::xml_node child = ox::FirstElement(layer); child; child = ox::NextElement(child))
    if (ox::LocalName(child) == "ser") series.push_back(child);
  return series;
}

// A closed list of layers the plot reader accepts. 3D layers such as c:line3DChart are not on it
// and refuse the chart, whatever kind TryReadKind would give them.
bool IsReadableLayer(pugi::xml_node layer) {
  for (const char* name : {"c:barChart", "c:lineChart", "c:areaChart", "c:radarChart", "c:scatterChart",
                           "c:bubbleChart", "c:pieChart", "c:doughnutChart", "c:stockChart"})
    if (Is(layer, name)) return true;
  return false;
}

bool IsStacked(OfficeChartType kind) {
  return IsStackedKind(kind) || IsPercentKind(kind);
}

// Bar layers must share one spacing: (overlap, gap width).
bool HaveOneBarSpacing(const std::vector<pugi::xml_node>& layers) {
  std::set<std::pair<std::int64_t, std::int64_t>> spacings;
  for (pugi::xml_node layer : layers) {
    if (!Is(layer, "c:barChart")) continue;
    const auto number = [&](const char* name, std::int64_t fallback) {
      return core::text::ParseInt64(Child(layer, name).attribute("val").value()).value_or(fallback);
    };
    const pugi::xml_attribute grouping = Child(layer, "c:grouping").attribute("val");
    // Overlap counts only for clustered bars or when no grouping is given; other groupings are
    // entered as 0. A stacked layer with overlap 100 therefore agrees with a clustered one that
    // has none, if their gap widths match.
    const std::int64_t overlap =
        grouping && std::string_view(grouping.value()) != "clustered" ? 0 : number("c:overlap", 0);
    // Defaults are filled in before comparing, so a layer without c:gapWidth agrees with one that
    // says 150.
    spacings.emplace(overlap, number("c:gapWidth", 150));
  }
  return spacings.size() <= 1;
}

// Entries that are not marked deleted, or whose index cannot be read, are passed over, and those
// series stay visible.
std::set<std::uint32_t> DeletedLegendEntries(pugi::xml_node legend) {
  std::set<std::uint32_t> deleted;
  for (pugi::xml_node entry = Child(legend, "c:legendEntry"); entry; entry = ox::NextElement(entry)) {
    if (!Is(entry, "c:legendEntry") || !IsOn(Child(entry, "c:delete"))) continue;
    if (const auto index = UnsignedValue(Child(entry, "c:idx"))) deleted.insert(*index);
  }
  return deleted;
}

}  // namespace

std::optional<PlotReadResult> OfficeOpenXmlChartPlotReader::ReadPlot(ox::Part& chartPart,
                                                                     pugi::xml_node chart,
                                                                     pugi::xml_node colorScheme,
                                                                     std::int32_t pointLimit,
                                                                     Outputs& outputs) {
  // Clears what an earlier call left behind. A refusal further down can still leave values here,
  // so outputs mean something only together with a result.
  outputs = {};
  const pugi::xml_node plotArea = Child(chart, "c:plotArea");
  // A data table below the plot refuses the chart.
  if (!plotArea || Child(plotArea, "c:dTable")) return std::nullopt;
  // User shapes hang beside the chart element, not inside it, so the search goes over the children
  // of its parent.
  for (pugi::xml_node child = ox::FirstElement(ox::ParentElement(chart)); child;
       child = ox::NextElement(child))
    if (ox::LocalName(child) == "userShapes") return std::nullopt;
  const std::vector<pugi::xml_node> layers = BoundedLayers(plotArea, pointLimit);
  if (layers.empty()) return std::nullopt;
  // This throws when the chart is too large, and it comes before the layers are read so that an
  // oversized chart is stopped early.
  ValidatePlotBudget(plotArea, pointLimit);
  if (OfficeOpenXmlChartSourceVisibility::HasUnsupportedBubbleSourceVisibility(chartPart, chart))
    return std::nullopt;
  const OfficeOpenXmlChartAxisGroups::Groups groups = OfficeOpenXmlChartAxisGroups::Create(plotArea);
  if (!Q::HasSupportedProjectionAxisGroups(layers, groups) || !HaveOneBarSpacing(layers)) return std::nullopt;

  PlotReadBudget budget(&chartPart);
  std::optional<std::vector<std::u16string>> categories;
  std::vector<PlotSeriesEntry> entries;
  std::set<std::pair<OfficeChartType, OfficeChartAxisGroup>> stackedLayers;
  for (std::size_t i = 0; i < layers.size(); ++i) {
    const pugi::xml_node layer = layers[i];
    OfficeChartType kind;
    if (!IsReadableLayer(layer) || !TryReadKind(layer, kind)) return std::nullopt;
    const OfficeChartAxisGroup group =
        groups.Read(layer) ? OfficeChartAxisGroup::Secondary : OfficeChartAxisGroup::Primary;
    // A second stacked layer of the same kind on the same axis group refuses the chart. The same
    // kind once on the primary and once on the secondary group passes.
    if (IsStacked(kind) && !stackedLayers.emplace(kind, group).second) return std::nullopt;
    if (Q::HasUnsupportedLayerPresentation(layer) ||
        Q::HasIncompleteNumericProjectionCaches(layer, pointLimit))
      return std::nullopt;
    // The first layer gives the chart its kind, which the legend, label and data checks below go
    // by.
    if (i == 0) outputs.Kind = kind;
    std::optional<PlotReadResult> read;
    if (Is(layer, "c:bubbleChart")) {
      // A bubble layer must be the only layer in the plot.
      if (layers.size() > 1 || OfficeOpenXmlChartBubbles::HasUnsupportedBubblePresentation(
                                   chartPart, chart, colorScheme,
                                   OfficeOpenXmlChartSeriesReader::kDataPointLimit, layer, plotArea))
        return std::nullopt;
      const std::optional<std::uint32_t> percent = UnsignedValue(Child(layer, "c:bubbleScale"));
      // A missing or unreadable scale counts as 100, and 300 is the largest accepted.
      if (percent.value_or(100) > 300) return std::nullopt;
      outputs.BubbleScale = percent.value_or(100);
      outputs.BubbleSizeRepresentsWidth =
          std::string_view(Child(layer, "c:sizeRepresents").attribute("val").value()) == "w";
      read = OfficeOpenXmlChartBubbles::ReadBubbles(SeriesOf(layer), colorScheme,
                                                    OfficeOpenXmlChartSeriesReader::kDataPointLimit, &budget,
                                                    false, pointLimit);
    } else if (Is(layer, "c:scatterChart")) {
      if (layers.size() > 1) return std::nullopt;
      read = OfficeOpenXmlChartSeriesReader::ReadScatter(SeriesOf(layer), colorScheme, pointLimit, false,
                                                         &budget);
    } else {
      // Pie, doughnut and radar layers cannot be combined with others, while bar, line, area and
      // stock layers get past this test together.
      if (layers.size() > 1 &&
          (Is(layer, "c:pieChart") || Is(layer, "c:doughnutChart") || Is(layer, "c:radarChart")))
        return std::nullopt;
      if (Is(layer, "c:radarChart") &&
          std::string_view(Child(layer, "c:radarStyle").attribute("val").value()) == "filled")
        return std::nullopt;
      read = OfficeOpenXmlChartSeriesReader::ReadCategories(SeriesOf(layer), kind, colorScheme, group,
                                                            pointLimit, false, &budget);
    }
    if (!read) return std::nullopt;
    // One entry the renderer cannot draw refuses the whole chart; the message itself is not passed
    // on.
    for (const PlotSeriesEntry& entry : read->Entries)
      if (entry.UnsupportedMessage) return std::nullopt;
    // A pie shows one series, while a doughnut may hold several.
    if (Is(layer, "c:pieChart") && read->Entries.size() != 1) return std::nullopt;
    // The first layer sets the categories and later layers must match them exactly, in text and
    // order, as the result holds a single list.
    if (!categories) {
      categories = read->Categories;
    } else if (*categories != read->Categories) {
      return std::nullopt;
    }
    for (PlotSeriesEntry& entry : read->Entries) entries.push_back(std::move(entry));
  }
  if (!categories || categories->empty() || entries.empty()) return std::nullopt;
  std::set<std::uint32_t> orders;
  // Two series with the same stated order refuse the chart. Series without an order are not
  // compared.
  for (const PlotSeriesEntry& entry : entries)
    if (entry.HasOrder && !orders.insert(entry.Order).second) return std::nullopt;
  // Series without an order go last, and the stable sort keeps them in reading order. Orders 2,
  // none, 0 come out as 0, 2, none.
  std::stable_sort(entries.begin(), entries.end(), [](const PlotSeriesEntry& a, const PlotSeriesEntry& b) {
    constexpr std::uint32_t kLast = std::numeric_limits<std::uint32_t>::max();
    return (a.HasOrder ? a.Order : kLast) < (b.HasOrder ? b.Order : kLast);
  });
  const pugi::xml_node legend = Child(chart, "c:legend");
  const std::set<std::uint32_t> deleted = DeletedLegendEntries(legend);
  const bool radial = outputs.Kind == OfficeChartType::Pie || outputs.Kind == OfficeChartType::Doughnut;
  std::vector<OfficeSeries> series;
  for (std::size_t position = 0; position < entries.size(); ++position) {
    // Deleted legend indexes are matched against positions in the sorted list, so this must follow
    // the sort. In pie and doughnut legends the entries stand for points, so a deleted one does
    // not hide the series. Without a legend no series is visible in it.
    const bool visible = legend && (radial || !deleted.contains(static_cast<std::uint32_t>(position)));
    entries[position].Series = entries[position].Series.WithLegendVisibility(visible);
    series.push_back(entries[position].Series);
  }
  // The entries are moved away here. The label check below uses the copies in series, which
  // already carry the legend visibility.
  PlotReadResult result{std::move(*categories), std::move(entries)};
  if (OfficeOpenXmlChartLabels::HasSuppressedOverMaximumDataLabels(chart, series, outputs.Kind))
    return std::nullopt;
  OfficeOpenXmlChartDataValidation::ValidateSharedChartData(*result.ToData(), outputs.Kind);
  return result;
}

}  // namespace marlune::charts::read
