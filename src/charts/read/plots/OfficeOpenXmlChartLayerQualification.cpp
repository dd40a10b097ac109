/*
 * Decides from a layer's XML and its resolved axes whether the chart can be drawn faithfully,
 * before any series is read. The three public tests look at decorations, axis wiring and cached
 * numbers, and they share no state. ReadPlot runs the axis test once over the whole layer list and
 * the other two for one layer at a time. Mind the sense of the answers: the two tests that look
 * for trouble return true to refuse, while the axis test returns true to accept.
 */
#include "charts/read/plots/OfficeOpenXmlChartLayerQualification.h"

#include <optional>
#include <set>
#include <string>

#include "charts/read/ChartElementValues.h"
#include "charts/read/ChartXmlNodes.h"
#include "charts/read/workbook/OfficeOpenXmlChartCacheReader.h"
#include "core/Errors.h"
#include "core/ooxml/Elements.h"
#include "core/text/ParseInteger.h"

namespace marlune::charts::read::OfficeOpenXmlChartLayerQualification {

namespace ox = core::ooxml;
using Cache = OfficeOpenXmlChartCacheReader;

namespace {

std::vector<pugi::xml_node> Children(pugi::xml_node parent, const char* name) {
  std::vector<pugi::xml_node> found;
  // Child gives the first match and the walk goes on over its element siblings, so elements of
  // other names in between have to be filtered out again.
  for (pugi::xml_node child = Child(parent, name); child; child = ox::NextElement(child))
    if (Is(child, name)) found.push_back(child);
  return found;
}

bool HasNegativeValue(pugi::xml_node values) {
  bool negative = false;
  // The walk ends at the first negative number. Text that does not parse counts as not negative,
  // and nothing below a c:v is visited.
  ox::WalkDescendantsUntil(values, [&](pugi::xml_node node) {
    if (!Is(node, "c:v")) return ox::WalkStep::Descend;
    const std::optional<double> number = Cache::ParseCachedNumber(ox::Text(node));
    negative = number && *number < 0;
    return negative ? ox::WalkStep::Stop : ox::WalkStep::Skip;
  });
  return negative;
}

bool IsCategoryLayer(pugi::xml_node layer) {
  return Is(layer, "c:barChart") || Is(layer, "c:lineChart") || Is(layer, "c:areaChart") ||
         Is(layer, "c:radarChart");
}

// A missing c:axPos reads as empty text, which matches none of the expected positions and so
// refuses the chart. The view points into the document's own text and must not outlive it.
std::string_view Position(pugi::xml_node axis) {
  return Child(axis, "c:axPos").attribute("val").value();
}

struct AxisPair {
  std::optional<std::uint32_t> category;
  std::optional<std::uint32_t> value;
};

// The category and value axis of a layer with their ids; false when the
// layer does not name exactly one of each.
bool TryReadPair(pugi::xml_node layer, const OfficeOpenXmlChartAxisGroups::Groups& groups,
                 pugi::xml_node& category, pugi::xml_node& value, AxisPair& ids) {
  const std::vector<pugi::xml_node> references = Children(layer, "c:axId");
  if (references.size() != 2) return false;
  pugi::xml_node axes[2];
  std::optional<std::uint32_t> axisIds[2];
  for (int i = 0; i < 2; ++i) {
    axisIds[i] = UnsignedValue(references[static_cast<std::size_t>(i)]);
    // An id that did not parse is passed on as absent, with 0 only as a filler, so it is not
    // mistaken for a real id 0.
    axes[i] = groups.Resolve(axisIds[i].has_value(), axisIds[i].value_or(0));
    if (!axes[i]) return false;
  }
  const bool firstCategory = Is(axes[0], "c:catAx");
  const bool secondCategory = Is(axes[1], "c:catAx");
  const bool firstValue = Is(axes[0], "c:valAx");
  const bool secondValue = Is(axes[1], "c:valAx");
  if ((firstCategory && secondCategory) || (firstValue && secondValue))
    throw core::InvalidOperationError("A chart layer names two axes of one kind.");
  // Reached when one of the two axes is neither c:catAx nor c:valAx, a c:dateAx for example. That
  // refuses the chart, whereas two axes of one kind are an error.
  if (!(firstCategory || secondCategory) || !(firstValue || secondValue)) return false;
  // The layer may name its axes in either order. With the value axis first, categoryAt is 1 and
  // the value axis is taken from place 0.
  const int categoryAt = firstCategory ? 0 : 1;
  category = axes[categoryAt];
  value = axes[1 - categoryAt];
  ids = {axisIds[categoryAt], axisIds[1 - categoryAt]};
  return true;
}

bool SameIds(const AxisPair& a, const AxisPair& b) {
  return a.category == b.category && a.value == b.value;
}

}  // namespace

bool HasUnsupportedLayerPresentation(pugi::xml_node layer) {
  const bool lineOrStock = Is(layer, "c:lineChart") || Is(layer, "c:stockChart");
  bool unsupported = false;
  // The whole subtree is searched because trendlines and error bars sit inside c:ser, not directly
  // below the layer. High-low lines are let through only on line and stock layers.
  ox::WalkDescendantsUntil(layer, [&](pugi::xml_node node) {
    unsupported = Is(node, "c:trendline") || Is(node, "c:errBars") || Is(node, "c:dropLines") ||
                  Is(node, "c:upDownBars") || Is(node, "c:serLines") ||
                  (Is(node, "c:hiLowLines") && !lineOrStock);
    return unsupported ? ox::WalkStep::Stop : ox::WalkStep::Descend;
  });
  if (unsupported) return true;
  const bool bar = Is(layer, "c:barChart");
  if (bar)
    for (pugi::xml_node series : Children(layer, "c:ser")) {
      bool inverted = false;
      // The walk also finds c:invertIfNegative on a single point inside the series. The setting
      // changes nothing without a negative value, so only the two together refuse the chart.
      ox::WalkDescendantsUntil(series, [&](pugi::xml_node node) {
        inverted = Is(node, "c:invertIfNegative") && IsOn(node);
        return inverted ? ox::WalkStep::Stop : ox::WalkStep::Descend;
      });
      if (inverted && HasNegativeValue(Child(series, "c:val"))) return true;
    }
  const bool radial = Is(layer, "c:pieChart") || Is(layer, "c:doughnutChart");
  const pugi::xml_node vary = Child(layer, "c:varyColors");
  // Without varied colours a pie or doughnut series needs a solid fill of its own, and one series
  // lacking it refuses the layer.
  if (radial && !IsTrueText(vary.attribute("val").value()))
    for (pugi::xml_node series : Children(layer, "c:ser"))
      if (!Child(Child(series, "c:spPr"), "a:solidFill")) return true;
  // Bubble layers are left out here because ReadPlot puts them through a separate presentation
  // test.
  if (!radial && !Is(layer, "c:bubbleChart") && IsOn(vary)) return true;
  if (bar) {
    bool otherShape = false;
    ox::WalkDescendantsUntil(layer, [&](pugi::xml_node node) {
      // A c:shape without a val also counts as another shape, since its empty text is not "box".
      otherShape = Is(node, "c:shape") && std::string_view(node.attribute("val").value()) != "box";
      return otherShape ? ox::WalkStep::Stop : ox::WalkStep::Descend;
    });
    if (otherShape) return true;
    const auto number = [&](const char* name) {
      return core::text::ParseInt64(Child(layer, name).attribute("val").value());
    };
    // Both limits are inclusive: a gap of 500 and an overlap of -100 or 100 pass, 501 and 101 do
    // not. A value that yields no number is not refused here.
    if (const auto gap = number("c:gapWidth"); gap && *gap > 500) return true;
    if (const auto overlap = number("c:overlap"); overlap && (*overlap < -100 || *overlap > 100)) return true;
  }
  return false;
}

// Scatter layers are checked first, then category layers. Pie, doughnut, bubble and stock layers
// belong to neither group and pass without an axis check.
bool HasSupportedProjectionAxisGroups(const std::vector<pugi::xml_node>& layers,
                                      const OfficeOpenXmlChartAxisGroups::Groups& groups) {
  std::optional<std::vector<std::optional<std::uint32_t>>> scatterIds;
  for (pugi::xml_node layer : layers) {
    if (!Is(layer, "c:scatterChart")) continue;
    const std::vector<pugi::xml_node> references = Children(layer, "c:axId");
    if (references.size() != 2) return false;
    std::vector<std::optional<std::uint32_t>> ids{UnsignedValue(references[0]), UnsignedValue(references[1])};
    const pugi::xml_node x = groups.Resolve(ids[0].has_value(), ids[0].value_or(0));
    const pugi::xml_node y = groups.Resolve(ids[1].has_value(), ids[1].value_or(0));
    // The order of the references matters here, unlike in TryReadPair: the first must be the
    // bottom axis and the second the left one. Comparing x with y catches a layer that names one
    // axis twice.
    if (!Is(x, "c:valAx") || !Is(y, "c:valAx") || x == y || Position(x) != "b" || Position(y) != "l")
      return false;
    if (scatterIds && *scatterIds != ids) return false;
    scatterIds = ids;
  }
  std::optional<AxisPair> primary;
  std::optional<AxisPair> secondary;
  bool first = true;
  for (pugi::xml_node layer : layers) {
    if (!IsCategoryLayer(layer)) continue;
    const bool onSecondary = groups.Read(layer);
    // The first category layer has to be on the primary pair. Scatter layers do not count as
    // first, because the loop skips them before this test.
    if (first && onSecondary) return false;
    first = false;
    pugi::xml_node category;
    pugi::xml_node value;
    AxisPair ids;
    if (!TryReadPair(layer, groups, category, value, ids)) return false;
    const bool horizontal = Is(layer, "c:barChart") &&
                            std::string_view(Child(layer, "c:barDir").attribute("val").value()) == "bar";
    if (horizontal && onSecondary) return false;
    // The expected sides depend on the layer, but a group has one pair of axes. A horizontal bar
    // layer wants its category axis at the left and a line layer at the bottom, so the two cannot
    // share the primary pair.
    const char* categoryPosition = onSecondary ? "t" : horizontal ? "l" : "b";
    const char* valuePosition = onSecondary ? "r" : horizontal ? "b" : "l";
    if (Position(category) != categoryPosition || Position(value) != valuePosition) return false;
    std::optional<AxisPair>& group = onSecondary ? secondary : primary;
    // The first layer of a group fixes its pair of ids and later layers of that group must repeat
    // it.
    if (group && !SameIds(*group, ids)) return false;
    group = ids;
  }
  return true;
}

bool HasIncompleteNumericProjectionCaches(pugi::xml_node layer, std::int32_t pointLimit) {
  const bool bubble = Is(layer, "c:bubbleChart");
  const bool scatter = Is(layer, "c:scatterChart");
  std::vector<const char*> elements;
  if (bubble) {
    elements = {"c:xVal", "c:yVal", "c:bubbleSize"};
  } else if (scatter) {
    elements = {"c:xVal", "c:yVal"};
  } else {
    elements = {"c:val"};
  }
  std::optional<std::vector<std::u16string>> previousCategories;
  for (pugi::xml_node series = ox::FirstElement(layer); series; series = ox::NextElement(series)) {
    if (ox::LocalName(series) != "ser") continue;
    // The length starts anew for each series and ties its own caches together: four x values
    // beside five y values refuse the layer.
    std::optional<std::int32_t> seriesLength;
    for (const char* name : elements) {
      const pugi::xml_node element = Child(series, name);
      if (!element) return true;
      const std::vector<pugi::xml_node> points =
          Cache::GetBoundedCachedPoints(element, Cache::PointKind::Numeric, pointLimit);
      const std::int32_t length = Cache::GetCachedPointLength(element, points, pointLimit);
      // A length of 5 with 4 points means a gap. An empty cache is refused as well.
      if (length <= 0 || static_cast<std::size_t>(length) != points.size()) return true;
      std::set<std::uint32_t> indexes;
      for (pugi::xml_node point : points) {
        const std::optional<std::uint32_t> index = Cache::IndexOf(point);
        if (!index) return true;
        indexes.insert(*index);
        if (!Cache::ParseCachedNumber(ox::Text(Child(point, "c:v")))) return true;
      }
      // Repeated indexes collapse in the set, so points indexed 0, 1, 1 pass the length test with
      // 3 but fail here with 2.
      if (indexes.size() != static_cast<std::size_t>(length)) return true;
      if (seriesLength && *seriesLength != length) return true;
      seriesLength = length;
    }
    // Scatter and bubble series carry their x values as numbers, already checked above, so the
    // category comparison is only for the other layers.
    if (bubble || scatter) continue;
    const pugi::xml_node categories = Child(series, "c:cat");
    if (Child(categories, "c:multiLvlStrRef")) return true;
    std::vector<std::u16string> labels = Cache::ReadCachedStrings(categories, pointLimit);
    // The length is known at this point, because the element list is not empty and a missing or
    // bad cache has returned already.
    if (static_cast<std::int32_t>(labels.size()) != *seriesLength) return true;
    if (previousCategories && *previousCategories != labels) return true;
    previousCategories = std::move(labels);
  }
  return false;
}

}  // namespace marlune::charts::read::OfficeOpenXmlChartLayerQualification
