#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "charts/model/OfficeChartLayout.h"
#include "charts/model/OfficeChartType.h"
#include "convert/charts/NativeChartAxes.h"
#include "core/ooxml/QName.h"

namespace marlune::convert {

// The layout of a directly read chart: data labels, legend, axes, titles,
// number formats, marker and line switches and category-label thinning;
// none for a chart that keeps every default (a right legend and nothing
// else).
std::shared_ptr<const charts::OfficeChartLayout> CreateNativeWordChartLayout(pugi::xml_node chart,
                                                                             pugi::xml_node chartTypeElement,
                                                                             pugi::xml_node plotArea,
                                                                             charts::OfficeChartType kind,
                                                                             std::int64_t categoryCount);

// The data-label settings of a directly read chart: the c:dLbls whose flags
// are used, the series (renderable ordinals) that show their own labels, and
// per series the points a c:dLbl turns on or deletes.
struct NativeWordChartDataLabels {
  pugi::xml_node Element;
  std::optional<std::vector<std::int32_t>> Series;
  std::optional<charts::OfficeChartLayout::IndexMap> Shown;
  std::optional<charts::OfficeChartLayout::IndexMap> Hidden;
  bool ShowValue = false;
  bool ShowPercent = false;
  bool ShowCategoryName = false;
  bool ShowSeriesName = false;
};

// One value axis of a scatter chart; a missing axis shows everything.
struct NativeWordScatterAxis {
  std::optional<std::u16string> Format;
  std::optional<std::u16string> Title;
  bool Shown = true;
  bool LineShown = true;
  bool LabelsShown = true;
};
// The value axes of the first and second linked ids that name one.
struct NativeWordScatterAxisMetadata {
  NativeWordScatterAxis First;
  NativeWordScatterAxis Second;
};

// The chart-type element's own c:dLbls, else the labels of its renderable
// series in plotting order.
NativeWordChartDataLabels GetNativeWordChartDataLabels(pugi::xml_node chartTypeElement,
                                                       charts::OfficeChartType kind);
// 0, 1, 2 ... one per renderable c:ser child; past 256 a limit error.
std::vector<std::int32_t> GetNativeWordRenderableSeriesIndexes(pugi::xml_node chartTypeElement,
                                                               charts::OfficeChartType kind);
// The c:dLbl points (deleted or shown) of one labels element under every
// ordinal; none when there are none.
std::optional<charts::OfficeChartLayout::IndexMap> GetNativeWordChartDataLabelPointIndexes(
    pugi::xml_node labels, const std::vector<std::int32_t>& ordinals, bool deleted);
void AddNativeWordChartDataLabelPointIndexes(pugi::xml_node labels, std::int32_t ordinal, bool deleted,
                                             charts::OfficeChartLayout::IndexMap& map);
// Whether the labels element, or one of its c:dLbl, turns the flag on; the
// plural form asks for any of the four label parts.
bool HasNativeWordChartDataLabelFlag(pugi::xml_node labels, core::ooxml::QName flag);
bool HasNativeWordChartDataLabelFlags(pugi::xml_node labels);
charts::OfficeChartDataLabelPosition GetNativeWordChartDataLabelPosition(pugi::xml_node labels);
std::optional<std::u16string> GetNativeWordChartDataLabelNumberFormat(pugi::xml_node labels);

charts::OfficeChartLegendPosition GetNativeOfficeChartLegendPosition(pugi::xml_node chart);
bool IsNativeWordChartLegendOverlay(pugi::xml_node chart);
bool IsNativeWordChartTitleOverlay(pugi::xml_node chart);
// Lines, scatter and radar charts whose every series hides its markers.
bool AreNativeWordChartMarkersHidden(pugi::xml_node chartTypeElement, charts::OfficeChartType kind);
bool IsNativeWordMarkerOnlyScatter(pugi::xml_node chartTypeElement, charts::OfficeChartType kind);
bool IsNativeWordFilledRadar(pugi::xml_node chartTypeElement, charts::OfficeChartType kind);

// Radar, pie and doughnut charts show both; otherwise the axis of the first
// linked id decides, else the first axis of its type, and none shows.
bool IsNativeWordChartCategoryAxisVisible(const NativeWordChartAxes& axes, charts::OfficeChartType kind);
bool IsNativeWordChartValueAxisVisible(const NativeWordChartAxes& axes, charts::OfficeChartType kind);
bool IsNativeWordChartCategoryAxisLabelsVisible(const NativeWordChartAxes& axes,
                                                charts::OfficeChartType kind);
bool IsNativeWordChartValueAxisLabelsVisible(const NativeWordChartAxes& axes, charts::OfficeChartType kind);
bool HasNativeWordChartAxisLineNoFill(const NativeWordChartAxes& axes, core::ooxml::QName type);
// The first non-blank title of a linked axis of the type, else of any.
std::optional<std::u16string> GetNativeWordChartAxisTitle(const NativeWordChartAxes& axes,
                                                          core::ooxml::QName type);
std::optional<std::u16string> GetNativeWordChartValueAxisNumberFormat(const NativeWordChartAxes& axes);
NativeWordScatterAxisMetadata GetNativeWordScatterAxisMetadata(const NativeWordChartAxes& axes);

// The category label thinning a c:tickLblSkip of 2 or more asks for:
// ceiling(categories / skip), none without one.
std::optional<std::int32_t> GetNativeWordChartMaximumCategoryAxisLabels(const NativeWordChartAxes& axes,
                                                                        std::int64_t categoryCount);
std::optional<std::int64_t> GetNativeWordChartCategoryAxisTickLabelSkip(const NativeWordChartAxes& axes);
std::optional<std::int64_t> GetNativeWordChartTickLabelSkip(pugi::xml_node axis);

}  // namespace marlune::convert
