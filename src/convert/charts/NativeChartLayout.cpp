/*
 * Gathers the display settings of a chart (data labels, legend, axes, titles, markers) from its
 * XML into one immutable layout object. Small readers each answer one question about the XML, and
 * CreateNativeWordChartLayout at the end calls them and combines the answers. Axis questions go
 * through one NativeWordChartAxes object, so they share the same links between chart type and
 * axes. Data labels come either from the chart type or from its series, and series are numbered by
 * their position among the renderable ones. A null layout stands for a chart whose tested settings
 * are all plain.
 */
#include "convert/charts/NativeChartLayout.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "charts/read/plots/OfficeOpenXmlChartCategoryGeometry.h"
#include "convert/charts/NativeChartAxes.h"
#include "convert/charts/NativeChartSeries.h"
#include "convert/charts/NativeChartXml.h"
#include "core/ooxml/Elements.h"
#include "core/text/Utf.h"

namespace marlune::convert {

namespace ox = core::ooxml;
using charts::OfficeChartDataLabelPosition;
using charts::OfficeChartLayout;
using charts::OfficeChartLegendPosition;
using charts::OfficeChartType;

namespace {

// Applied only when the title has text and does not overlay the plot.
constexpr double kTitleTopPadding = 31;
const ox::QName kCatAx{"c:catAx"};
const ox::QName kValAx{"c:valAx"};
const ox::QName kShowVal{"c:showVal"};
const ox::QName kShowPercent{"c:showPercent"};
const ox::QName kShowCatName{"c:showCatName"};
const ox::QName kShowSerName{"c:showSerName"};

// For these kinds the axis and tick-label visibility checks answer true without looking at any
// axis element.
bool IsRadialOrRadar(OfficeChartType kind) {
  return kind == OfficeChartType::Radar || kind == OfficeChartType::Pie || kind == OfficeChartType::Doughnut;
}

}  // namespace

// A flag counts when it is on for the whole label group or for just one c:dLbl in it, so a single
// labelled point is enough to turn it on.
bool HasNativeWordChartDataLabelFlag(pugi::xml_node labels, ox::QName flag) {
  if (!labels) return false;
  if (IsNativeWordChartBooleanOn(ox::FirstChild(labels, flag))) return true;
  for (pugi::xml_node label : ox::ElementChildren(labels))
    if (ox::Is(label, ox::QName{"c:dLbl"}) && IsNativeWordChartBooleanOn(ox::FirstChild(label, flag)))
      return true;
  return false;
}

// Only value, percent, category name and series name count; a group that turns on nothing but its
// legend key has no flags here.
bool HasNativeWordChartDataLabelFlags(pugi::xml_node labels) {
  return HasNativeWordChartDataLabelFlag(labels, kShowVal) ||
         HasNativeWordChartDataLabelFlag(labels, kShowPercent) ||
         HasNativeWordChartDataLabelFlag(labels, kShowCatName) ||
         HasNativeWordChartDataLabelFlag(labels, kShowSerName);
}

namespace {

// Looks at one point's label alone, unlike the group test above, which also searches nested c:dLbl
// elements.
bool OwnFlagsOn(pugi::xml_node label) {
  return IsNativeWordChartBooleanOn(ox::FirstChild(label, kShowVal)) ||
         IsNativeWordChartBooleanOn(ox::FirstChild(label, kShowPercent)) ||
         IsNativeWordChartBooleanOn(ox::FirstChild(label, kShowCatName)) ||
         IsNativeWordChartBooleanOn(ox::FirstChild(label, kShowSerName));
}

}  // namespace

// Collects point indexes for one series in one of two passes. With deleted true it takes the
// deleted labels; with false it takes labels that are not deleted and have a flag of their own on.
// If point 0 is deleted, point 1 shows its value and point 2 sets no flag, the passes give 0 and
// 1, and point 2 is in neither. Indexes are appended to what the map already holds for the
// ordinal.
void AddNativeWordChartDataLabelPointIndexes(pugi::xml_node labels, std::int32_t ordinal, bool deleted,
                                             OfficeChartLayout::IndexMap& map) {
  std::vector<std::int32_t> kept;
  for (pugi::xml_node label : ox::ElementChildren(labels)) {
    if (!ox::Is(label, ox::QName{"c:dLbl"})) continue;
    const std::optional<std::int64_t> index =
        NativeWordChartIntegerValue(ox::FirstChild(label, ox::QName{"c:idx"}));
    if (!index) continue;
    if (*index < 0) continue;
    // Comes after the negative test, since -1 cast to unsigned would turn into a huge index, and
    // before the index is narrowed to 32 bits. It also runs for labels that this pass goes on to
    // drop.
    EnsureNativeWordChartPointIndex(static_cast<std::uint64_t>(*index));
    const bool isDeleted = IsNativeWordChartBooleanOn(ox::FirstChild(label, ox::QName{"c:delete"}));
    if (isDeleted != deleted || (!deleted && !OwnFlagsOn(label))) continue;
    kept.push_back(static_cast<std::int32_t>(*index));
  }
  // An entry is made only when there is something to put in it, because indexing the map creates
  // the key and NoneWhenEmpty relies on an untouched map staying empty.
  if (!kept.empty()) {
    std::vector<std::int32_t>& entry = map[ordinal];
    entry.insert(entry.end(), kept.begin(), kept.end());
  }
}

namespace {

std::optional<OfficeChartLayout::IndexMap> NoneWhenEmpty(OfficeChartLayout::IndexMap map) {
  if (map.empty()) return std::nullopt;
  return map;
}

// The position of a series in this list is its ordinal in the label maps, so skipping a series
// that cannot be rendered moves the later ones down by one.
std::vector<pugi::xml_node> RenderableSeries(pugi::xml_node chartTypeElement, OfficeChartType kind) {
  std::vector<pugi::xml_node> renderable;
  for (const NativeWordSeriesEntry& entry : GetNativeWordOrderedSeriesElements(chartTypeElement))
    if (IsNativeWordChartSeriesRenderable(entry.Element, kind)) renderable.push_back(entry.Element);
  return renderable;
}

}  // namespace

// Returns running numbers from 0, not the c:idx values of the series: three series with the middle
// one not renderable give 0 and 1. Document order is enough here because only the count matters.
std::vector<std::int32_t> GetNativeWordRenderableSeriesIndexes(pugi::xml_node chartTypeElement,
                                                               OfficeChartType kind) {
  std::vector<std::int32_t> ordinals;
  for (pugi::xml_node child : ox::ElementChildren(chartTypeElement)) {
    if (!ox::Is(child, ox::QName{"c:ser"}) || !IsNativeWordChartSeriesRenderable(child, kind)) continue;
    // Tested before adding, so exactly the maximum number of series passes and the next renderable
    // one throws.
    if (ordinals.size() == static_cast<std::size_t>(kNativeWordChartMaximumSeries))
      throw NativeWordChartLimitError(kNativeWordChartSeriesLimitMessage);
    ordinals.push_back(static_cast<std::int32_t>(ordinals.size()));
  }
  return ordinals;
}

// Labels of a whole chart type apply to each series, so the same points are repeated under every
// ordinal: a deleted point 2 with ordinals 0 and 1 gives 2 under both.
std::optional<OfficeChartLayout::IndexMap> GetNativeWordChartDataLabelPointIndexes(
    pugi::xml_node labels, const std::vector<std::int32_t>& ordinals, bool deleted) {
  OfficeChartLayout::IndexMap map;
  for (std::int32_t ordinal : ordinals)
    AddNativeWordChartDataLabelPointIndexes(labels, ordinal, deleted, map);
  return NoneWhenEmpty(std::move(map));
}

// Labels on the chart type take precedence: when it has a c:dLbls of its own, those of the series
// are not read at all and Series stays unset. Otherwise the series are merged. A flag turned on by
// one series is then on in the result, and Series tells which ordinals asked for labels.
NativeWordChartDataLabels GetNativeWordChartDataLabels(pugi::xml_node chartTypeElement,
                                                       OfficeChartType kind) {
  NativeWordChartDataLabels result;
  if (const pugi::xml_node own = ox::FirstChild(chartTypeElement, ox::QName{"c:dLbls"})) {
    result.Element = own;
    result.ShowValue = HasNativeWordChartDataLabelFlag(own, kShowVal);
    result.ShowPercent = HasNativeWordChartDataLabelFlag(own, kShowPercent);
    result.ShowCategoryName = HasNativeWordChartDataLabelFlag(own, kShowCatName);
    result.ShowSeriesName = HasNativeWordChartDataLabelFlag(own, kShowSerName);
    const std::vector<std::int32_t> ordinals = GetNativeWordRenderableSeriesIndexes(chartTypeElement, kind);
    if (!HasNativeWordChartDataLabelFlags(own))
      result.Shown = GetNativeWordChartDataLabelPointIndexes(own, ordinals, false);
    result.Hidden = GetNativeWordChartDataLabelPointIndexes(own, ordinals, true);
    return result;
  }
  const std::vector<pugi::xml_node> renderable = RenderableSeries(chartTypeElement, kind);
  std::vector<std::int32_t> series;
  OfficeChartLayout::IndexMap shown;
  OfficeChartLayout::IndexMap hidden;
  for (std::int32_t k = 0; k < static_cast<std::int32_t>(renderable.size()); ++k) {
    const pugi::xml_node labels =
        ox::FirstChild(renderable[static_cast<std::size_t>(k)], ox::QName{"c:dLbls"});
    if (!labels) continue;
    // Element later supplies position, number format and separator for the whole chart. The last
    // series with a flag on provides it; until one is found, the first c:dLbls without flags
    // stands in. With series 0 unflagged and series 1 and 3 flagged, Element comes from 3 and
    // Series is 1, 3.
    if (HasNativeWordChartDataLabelFlags(labels)) {
      result.Element = labels;
      result.ShowValue = result.ShowValue || HasNativeWordChartDataLabelFlag(labels, kShowVal);
      result.ShowPercent = result.ShowPercent || HasNativeWordChartDataLabelFlag(labels, kShowPercent);
      result.ShowCategoryName =
          result.ShowCategoryName || HasNativeWordChartDataLabelFlag(labels, kShowCatName);
      result.ShowSeriesName = result.ShowSeriesName || HasNativeWordChartDataLabelFlag(labels, kShowSerName);
      series.push_back(k);
    } else if (!result.Element) {
      result.Element = labels;
    }
    // Done for series without flags as well, so the points they delete are still recorded as
    // hidden.
    AddNativeWordChartDataLabelPointIndexes(labels, k, false, shown);
    AddNativeWordChartDataLabelPointIndexes(labels, k, true, hidden);
  }
  // Left unset when no series has a flag on, so an empty list is not handed on.
  if (!series.empty()) result.Series = std::move(series);
  result.Shown = NoneWhenEmpty(std::move(shown));
  result.Hidden = NoneWhenEmpty(std::move(hidden));
  return result;
}

// The match is exact and case-sensitive. A missing value equals none of the literals, so it ends
// as Default together with values not listed here, such as "bestFit".
OfficeChartDataLabelPosition GetNativeWordChartDataLabelPosition(pugi::xml_node labels) {
  const std::optional<std::string_view> value =
      NativeWordChartValue(ox::FirstChild(labels, ox::QName{"c:dLblPos"}));
  if (value == "ctr") return OfficeChartDataLabelPosition::Center;
  if (value == "inBase") return OfficeChartDataLabelPosition::InsideBase;
  if (value == "inEnd") return OfficeChartDataLabelPosition::InsideEnd;
  if (value == "outEnd") return OfficeChartDataLabelPosition::OutsideEnd;
  if (value == "l") return OfficeChartDataLabelPosition::Left;
  if (value == "r") return OfficeChartDataLabelPosition::Right;
  if (value == "t") return OfficeChartDataLabelPosition::Top;
  if (value == "b") return OfficeChartDataLabelPosition::Below;
  return OfficeChartDataLabelPosition::Default;
}

std::optional<std::u16string> GetNativeWordChartDataLabelNumberFormat(pugi::xml_node labels) {
  // Axes and data labels both keep their format in a c:numFmt child, so the axis reader serves for
  // either, including its rule that a blank format is none.
  return GetNativeWordChartAxisNumberFormat(labels);
}

// Right is the answer for "r", for unlisted values such as "tr" and for a chart with no legend at
// all, so the result does not tell whether a legend exists.
OfficeChartLegendPosition GetNativeOfficeChartLegendPosition(pugi::xml_node chart) {
  const pugi::xml_node legend = ox::FirstChild(chart, ox::QName{"c:legend"});
  const std::optional<std::string_view> value =
      NativeWordChartValue(ox::FirstChild(legend, ox::QName{"c:legendPos"}));
  if (value == "l") return OfficeChartLegendPosition::Left;
  if (value == "t") return OfficeChartLegendPosition::Top;
  if (value == "b") return OfficeChartLegendPosition::Bottom;
  return OfficeChartLegendPosition::Right;
}

bool IsNativeWordChartLegendOverlay(pugi::xml_node chart) {
  const pugi::xml_node legend = ox::FirstChild(chart, ox::QName{"c:legend"});
  return legend && IsNativeWordChartBooleanOn(ox::FirstChild(legend, ox::QName{"c:overlay"}));
}

bool IsNativeWordChartTitleOverlay(pugi::xml_node chart) {
  const pugi::xml_node title = ox::FirstChild(chart, ox::QName{"c:title"});
  return title && IsNativeWordChartBooleanOn(ox::FirstChild(title, ox::QName{"c:overlay"}));
}

// Only the exact style "marker" counts; "lineMarker" and a missing style leave the lines on.
bool IsNativeWordMarkerOnlyScatter(pugi::xml_node chartTypeElement, OfficeChartType kind) {
  return kind == OfficeChartType::Scatter &&
         NativeWordChartValue(ox::FirstChild(chartTypeElement, ox::QName{"c:scatterStyle"})) == "marker";
}

bool IsNativeWordFilledRadar(pugi::xml_node chartTypeElement, OfficeChartType kind) {
  return kind == OfficeChartType::Radar &&
         NativeWordChartValue(ox::FirstChild(chartTypeElement, ox::QName{"c:radarStyle"})) == "filled";
}

// Only line, scatter and radar kinds can answer true. Every series must hide its markers, so a
// single visible one decides for the whole chart. All c:ser children are tested, whether
// renderable or not.
bool AreNativeWordChartMarkersHidden(pugi::xml_node chartTypeElement, OfficeChartType kind) {
  if (kind != OfficeChartType::Line && kind != OfficeChartType::LineStacked &&
      kind != OfficeChartType::LineStacked100 && kind != OfficeChartType::Scatter &&
      kind != OfficeChartType::Radar)
    return false;
  bool any = false;
  for (pugi::xml_node child : ox::ElementChildren(chartTypeElement)) {
    if (!ox::Is(child, ox::QName{"c:ser"})) continue;
    any = true;
    if (!IsNativeWordChartSeriesMarkerHidden(child)) return false;
  }
  // Keeps a chart type without series from counting as hidden merely because no series objected.
  return any;
}

namespace {

// An axis that cannot be found counts as visible; only an explicit deletion hides it. Deciding may
// fall back to an unlinked axis of the type when no linked id matches.
bool AxisVisible(const NativeWordChartAxes& axes, ox::QName type, OfficeChartType kind) {
  if (IsRadialOrRadar(kind)) return true;
  const pugi::xml_node axis = axes.Deciding(type);
  return !axis || !IsNativeWordChartAxisDeleted(axis);
}

bool AxisLabelsVisible(const NativeWordChartAxes& axes, ox::QName type, OfficeChartType kind) {
  if (IsRadialOrRadar(kind)) return true;
  // The tick-label test returns false for an empty axis, so labels of a missing axis count as
  // visible too.
  return !IsNativeWordChartTickLabelsHidden(axes.Deciding(type));
}

}  // namespace

bool IsNativeWordChartCategoryAxisVisible(const NativeWordChartAxes& axes, OfficeChartType kind) {
  return AxisVisible(axes, kCatAx, kind);
}

bool IsNativeWordChartValueAxisVisible(const NativeWordChartAxes& axes, OfficeChartType kind) {
  return AxisVisible(axes, kValAx, kind);
}

bool IsNativeWordChartCategoryAxisLabelsVisible(const NativeWordChartAxes& axes, OfficeChartType kind) {
  return AxisLabelsVisible(axes, kCatAx, kind);
}

bool IsNativeWordChartValueAxisLabelsVisible(const NativeWordChartAxes& axes, OfficeChartType kind) {
  return AxisLabelsVisible(axes, kValAx, kind);
}

// Has no exception for radar, pie and doughnut: an outline without fill hides the axis line there
// too, although the axis itself is always reported visible.
bool HasNativeWordChartAxisLineNoFill(const NativeWordChartAxes& axes, ox::QName type) {
  const pugi::xml_node axis = axes.Deciding(type);
  return axis && HasNativeDrawingOutlineNoFill(ox::FirstChild(axis, ox::QName{"c:spPr"}));
}

// Linked axes are tried before the others, but a linked axis without title text does not end the
// search: if only an unlinked axis of the type has a title, that title is used. When none passes,
// the axis is empty and so is the result.
std::optional<std::u16string> GetNativeWordChartAxisTitle(const NativeWordChartAxes& axes, ox::QName type) {
  const pugi::xml_node axis = axes.FirstLinkedThenAny(type, [](pugi::xml_node candidate) {
    return GetFirstNativeWordChartText(ox::FirstChild(candidate, ox::QName{"c:title"})).has_value();
  });
  return GetFirstNativeWordChartText(ox::FirstChild(axis, ox::QName{"c:title"}));
}

// Uses the same search as the axis title, with the format as the test, so a linked axis without a
// format can be overruled by an unlinked one that has it.
std::optional<std::u16string> GetNativeWordChartValueAxisNumberFormat(const NativeWordChartAxes& axes) {
  const pugi::xml_node axis = axes.FirstLinkedThenAny(kValAx, [](pugi::xml_node candidate) {
    return GetNativeWordChartAxisNumberFormat(candidate).has_value();
  });
  return GetNativeWordChartAxisNumberFormat(axis);
}

namespace {

// A missing axis keeps the defaults of the result type. On a deleted axis the format and title are
// still read, while the axis, its line and its labels are all marked as not shown.
NativeWordScatterAxis ReadScatterAxis(pugi::xml_node axis) {
  NativeWordScatterAxis result;
  if (!axis) return result;
  const bool deleted = IsNativeWordChartAxisDeleted(axis);
  result.Format = GetNativeWordChartAxisNumberFormat(axis);
  result.Title = GetFirstNativeWordChartText(ox::FirstChild(axis, ox::QName{"c:title"}));
  result.Shown = !deleted;
  result.LineShown = !deleted && !HasNativeDrawingOutlineNoFill(ox::FirstChild(axis, ox::QName{"c:spPr"}));
  result.LabelsShown = !deleted && !IsNativeWordChartTickLabelsHidden(axis);
  return result;
}

}  // namespace

// Both axes of a scatter chart are c:valAx, so only the order of the ids tells them apart. Ids
// that name no value axis are passed over and the later ones move up: with ids 5, 6, 7 and 5 not a
// value axis, 6 is first and 7 second.
NativeWordScatterAxisMetadata GetNativeWordScatterAxisMetadata(const NativeWordChartAxes& axes) {
  std::vector<pugi::xml_node> valueAxes;
  for (std::int64_t id : axes.Ids())
    if (const pugi::xml_node axis = axes.ById(kValAx, id)) valueAxes.push_back(axis);
  return {ReadScatterAxis(valueAxes.size() > 0 ? valueAxes[0] : pugi::xml_node()),
          ReadScatterAxis(valueAxes.size() > 1 ? valueAxes[1] : pugi::xml_node())};
}

// Finds the first usable c:tickLblSkip at any depth below the axis. Missing values and values
// under 2 do not stop the walk, because a skip of 1 means that every label is drawn.
std::optional<std::int64_t> GetNativeWordChartTickLabelSkip(pugi::xml_node axis) {
  std::optional<std::int64_t> skip;
  ox::WalkDescendantsUntil(axis, [&](pugi::xml_node node) {
    if (!ox::Is(node, ox::QName{"c:tickLblSkip"})) return ox::WalkStep::Descend;
    const auto value = NativeWordChartIntegerValue(node);
    if (!value || *value < 2) return ox::WalkStep::Descend;
    skip = value;
    return ox::WalkStep::Stop;
  });
  return skip;
}

std::optional<std::int64_t> GetNativeWordChartCategoryAxisTickLabelSkip(const NativeWordChartAxes& axes) {
  const std::vector<pugi::xml_node> linked = axes.Linked(kCatAx);
  // Once there is a linked category axis, the first one decides alone, even if it has no skip; the
  // other axes are searched only when none is linked.
  if (!linked.empty()) return GetNativeWordChartTickLabelSkip(linked.front());
  for (pugi::xml_node axis : axes.All(kCatAx))
    if (const auto skip = GetNativeWordChartTickLabelSkip(axis)) return skip;
  return std::nullopt;
}

std::optional<std::int32_t> GetNativeWordChartMaximumCategoryAxisLabels(const NativeWordChartAxes& axes,
                                                                        std::int64_t categoryCount) {
  if (categoryCount <= 0) return std::nullopt;
  const std::optional<std::int64_t> skip = GetNativeWordChartCategoryAxisTickLabelSkip(axes);
  if (!skip || *skip <= 1) return std::nullopt;
  // Division rounded up, because the first category is labelled as well: 10 categories with a skip
  // of 3 give (10 + 2) / 3 = 4, for categories 1, 4, 7 and 10.
  const std::int64_t count = (categoryCount + *skip - 1) / *skip;
  return static_cast<std::int32_t>(
      std::clamp<std::int64_t>(count, 1, std::numeric_limits<std::int32_t>::max()));
}

// Builds the settings in stages: general ones first, then the scatter overrides and label
// thinning, then the test for a plain chart, and last the parts that only a real layout needs. The
// test reads values that the earlier stages set, so it has to stay behind them. Callers must
// expect null.
std::shared_ptr<const OfficeChartLayout> CreateNativeWordChartLayout(pugi::xml_node chart,
                                                                     pugi::xml_node chartTypeElement,
                                                                     pugi::xml_node plotArea,
                                                                     OfficeChartType kind,
                                                                     std::int64_t categoryCount) {
  const bool radial = kind == OfficeChartType::Pie || kind == OfficeChartType::Doughnut;
  const NativeWordChartDataLabels labels = GetNativeWordChartDataLabels(chartTypeElement, kind);
  OfficeChartLayout::Settings s;
  s.ShowValue = labels.ShowValue;
  // Percentages are kept for pie and doughnut only. This is settled before ShowDataLabels is
  // formed, so a bar chart with nothing but showPercent on ends up with no data labels.
  s.ShowPercent = radial && labels.Element && labels.ShowPercent;
  s.ShowCategoryName = labels.ShowCategoryName;
  s.ShowSeriesName = labels.ShowSeriesName;
  s.ShowDataLabels = s.ShowValue || s.ShowPercent || s.ShowCategoryName || s.ShowSeriesName;

  const pugi::xml_node legend = ox::FirstChild(chart, ox::QName{"c:legend"});
  // Kept apart from the position, which reads Right even without a legend.
  s.ShowLegend = static_cast<bool>(legend);
  s.LegendPosition = GetNativeOfficeChartLegendPosition(chart);
  s.OverlayLegend = IsNativeWordChartLegendOverlay(chart);

  s.DataLabelPosition = GetNativeWordChartDataLabelPosition(labels.Element);
  s.DataLabelNumberFormat = GetNativeWordChartDataLabelNumberFormat(labels.Element);
  s.ShowMarkers = !AreNativeWordChartMarkersHidden(chartTypeElement, kind);

  const NativeWordChartAxes axes(chartTypeElement, plotArea);
  // One value-axis format serves all three format settings unless the scatter branch replaces
  // them.
  const std::optional<std::u16string> valueFormat = GetNativeWordChartValueAxisNumberFormat(axes);
  s.CategoryAxisTitle = GetNativeWordChartAxisTitle(axes, kCatAx);
  s.ValueAxisTitle = GetNativeWordChartAxisTitle(axes, kValAx);
  s.VerticalAxisNumberFormat = valueFormat;
  s.HorizontalAxisNumberFormat = valueFormat;
  s.AxisNumberFormat = valueFormat;

  s.ShowLines = !IsNativeWordMarkerOnlyScatter(chartTypeElement, kind);
  // True for every kind other than radar, so that only an unfilled radar chart differs from the
  // plain value tested below.
  s.FilledRadar = kind != OfficeChartType::Radar || IsNativeWordFilledRadar(chartTypeElement, kind);

  s.ShowCategoryAxis = IsNativeWordChartCategoryAxisVisible(axes, kind);
  s.ShowValueAxis = IsNativeWordChartValueAxisVisible(axes, kind);
  // Line and labels hang on the axis itself: a deleted axis turns off all three, whatever its
  // outline or tick-label position says.
  s.ShowCategoryAxisLine = s.ShowCategoryAxis && !HasNativeWordChartAxisLineNoFill(axes, kCatAx);
  s.ShowValueAxisLine = s.ShowValueAxis && !HasNativeWordChartAxisLineNoFill(axes, kValAx);
  s.ShowCategoryAxisLabels = s.ShowCategoryAxis && IsNativeWordChartCategoryAxisLabelsVisible(axes, kind);
  s.ShowValueAxisLabels = s.ShowValueAxis && IsNativeWordChartValueAxisLabelsVisible(axes, kind);

  const pugi::xml_node title = ox::FirstChild(chart, ox::QName{"c:title"});
  s.OverlayTitle = IsNativeWordChartTitleOverlay(chart);
  // A title element without text gets no padding, and neither does an overlaid title.
  const bool padded = !s.OverlayTitle && GetFirstNativeWordChartText(title).has_value();
  if (padded) s.TitleTopPadding = kTitleTopPadding;

  // The first value axis plays the category (horizontal) role and the second the value (vertical)
  // role. Titles found on them replace the general ones only when present, whereas the visibility
  // settings are overwritten in any case.
  if (kind == OfficeChartType::Scatter) {
    const auto [first, second] = GetNativeWordScatterAxisMetadata(axes);
    s.VerticalAxisNumberFormat = second.Format ? second.Format : valueFormat;
    s.HorizontalAxisNumberFormat = first.Format ? first.Format : valueFormat;
    // The vertical format is preferred, then the horizontal one, then the shared one.
    s.AxisNumberFormat = second.Format ? second.Format : (first.Format ? first.Format : valueFormat);
    if (first.Title) s.CategoryAxisTitle = first.Title;
    if (second.Title) s.ValueAxisTitle = second.Title;
    s.ShowCategoryAxis = first.Shown;
    s.ShowCategoryAxisLine = first.LineShown;
    s.ShowCategoryAxisLabels = first.LabelsShown;
    s.ShowValueAxis = second.Shown;
    s.ShowValueAxisLine = second.LineShown;
    s.ShowValueAxisLabels = second.LabelsShown;
  }

  const std::optional<std::int32_t> thinning =
      GetNativeWordChartMaximumCategoryAxisLabels(axes, categoryCount);
  // Exactly one of the three limits is set, chosen by kind: 20 categories with a skip of 5 give a
  // limit of 4, stored in the horizontal setting for bar kinds, in the radar setting for radar and
  // in the general one otherwise.
  if (thinning) {
    if (kind == OfficeChartType::BarClustered || kind == OfficeChartType::BarStacked ||
        kind == OfficeChartType::BarStacked100)
      s.MaximumHorizontalCategoryAxisLabels = thinning;
    else if (kind == OfficeChartType::Radar)
      s.MaximumRadarCategoryLabels = thinning;
    else
      s.MaximumCategoryAxisLabels = thinning;
  }

  const auto blank = [](const std::optional<std::u16string>& text) { return !text.has_value(); };
  // Being plain includes having a legend on the right, so a chart without a legend always gets a
  // layout of its own.
  const bool plain = s.ShowLegend && s.LegendPosition == OfficeChartLegendPosition::Right &&
                     !s.ShowDataLabels && !s.OverlayLegend && !thinning && blank(s.AxisNumberFormat) &&
                     blank(s.HorizontalAxisNumberFormat) && blank(s.VerticalAxisNumberFormat) &&
                     blank(s.CategoryAxisTitle) && blank(s.ValueAxisTitle) && s.ShowLines && s.FilledRadar &&
                     s.ShowCategoryAxis && s.ShowValueAxis && s.ShowCategoryAxisLine && s.ShowValueAxisLine &&
                     s.ShowCategoryAxisLabels && s.ShowValueAxisLabels && !s.OverlayTitle && !padded;
  if (plain) return nullptr;

  if (radial) {
    std::vector<std::int32_t> hidden;
    for (std::int64_t index : GetNativeWordHiddenLegendIndexes(chart))
      if (index >= 0 && index <= std::numeric_limits<std::int32_t>::max())
        hidden.push_back(static_cast<std::int32_t>(index));
    if (!hidden.empty()) s.HiddenLegendEntryIndexes = std::move(hidden);
  }
  s.DataLabelSeriesIndexes = labels.Series;
  s.DataLabelPointIndexesBySeries = labels.Shown;
  s.HiddenDataLabelPointIndexesBySeries = labels.Hidden;
  // The separator comes from the one c:dLbls chosen as Element, so separators in the other series'
  // labels have no effect. It stays unset when the element is absent.
  if (const pugi::xml_node separator = ox::FirstChild(labels.Element, ox::QName{"c:separator"}))
    s.DataLabelSeparator = core::text::Utf8ToUtf16(ox::Text(separator));
  s.AvoidLabelOverlap = true;
  // The layout is built from the settings at this point and handed out as const, so any new
  // setting has to be filled in above.
  return std::make_shared<const OfficeChartLayout>(
      charts::read::OfficeOpenXmlChartCategoryGeometry::WithCategoryGeometry(OfficeChartLayout(s), plotArea,
                                                                             {}));
}

}  // namespace marlune::convert
