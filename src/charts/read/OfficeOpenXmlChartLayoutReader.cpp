/*
 * Builds one OfficeChartLayout from a chart's plot area, legend and title, and refuses the chart
 * when it meets a setting the shared renderer would lay out differently. ReadLayout drives the
 * work: it checks manual positions, reads the text roles, resolves one pair of axes and qualifies
 * both, and then stores the axis settings. The pair travels as category (or X) axis and value (or
 * Y) axis, and is mapped to horizontal and vertical late, swapped for bar kinds. Pie and doughnut
 * charts have no axes, so the axis helpers accept an empty node and fall back to their defaults.
 */
#include "charts/read/OfficeOpenXmlChartLayoutReader.h"

#include <set>
#include <vector>

#include "charts/read/ChartElementValues.h"
#include "charts/read/ChartXmlNodes.h"
#include "charts/read/OfficeOpenXmlChartLabels.h"
#include "charts/read/plots/OfficeOpenXmlChartAxisGroups.h"
#include "charts/read/plots/OfficeOpenXmlChartCategoryGeometry.h"
#include "charts/read/plots/OfficeOpenXmlChartSecondaryAxis.h"
#include "charts/read/workbook/OfficeOpenXmlChartCacheReader.h"
#include "core/Errors.h"
#include "core/ooxml/Elements.h"
#include "core/text/IsBlankUtf8.h"
#include "core/text/Utf.h"

namespace marlune::charts::read::OfficeOpenXmlChartLayoutReader {

namespace ox = core::ooxml;
using Reader = OfficeOpenXmlChartTextReader;

namespace {

// A missing element or attribute reads as an empty string in pugixml, so comparing the result with
// a literal just fails and needs no null check. The view points into the XML document and must not
// outlive it.
std::string_view Val(pugi::xml_node element) {
  return element.attribute("val").value();
}

// An empty c:layout means automatic placement, so only a c:manualLayout inside it counts.
bool HasManualLayout(pugi::xml_node element) {
  return static_cast<bool>(Child(Child(element, "c:layout"), "c:manualLayout"));
}

template <typename Test>
bool AnyDescendant(pugi::xml_node root, Test&& test) {
  // The walk callback can only return a step, so the result leaves through this captured flag. The
  // walk stops at the first match.
  bool found = false;
  ox::WalkDescendantsUntil(root, [&](pugi::xml_node node) {
    found = test(node);
    return found ? ox::WalkStep::Stop : ox::WalkStep::Descend;
  });
  return found;
}

// True for the kinds whose value axis runs horizontally; ReadLayout swaps the axis pair on it.
bool IsBarKind3To5(OfficeChartType kind) {
  return IsBarKind(kind);
}

// The tick mark an axis's c:majorTickMark or c:minorTickMark names.
OfficeChartAxisTickMark TickMark(pugi::xml_node axis, const char* name) {
  // The attribute is kept as a handle so that ReadLayoutTick can tell a missing val from an empty
  // one.
  const pugi::xml_attribute value = Child(axis, name).attribute("val");
  return ReadLayoutTick(static_cast<bool>(value), value.value());
}

// The axis pair of the main layer: first is the category axis, or the X axis of a scatter or
// bubble chart, and second is the value axis. Both are empty for pie, doughnut and a plot area
// where no layer qualifies.
struct Axes {
  pugi::xml_node first;
  pugi::xml_node second;
};

// Finds the axes through the c:axId references of one layer, not by taking the first axis elements
// of the plot area, which may belong to another layer.
Axes ResolveAxes(pugi::xml_node plotArea, OfficeChartType kind) {
  if (kind == OfficeChartType::Pie || kind == OfficeChartType::Doughnut) return {};
  const auto groups = OfficeOpenXmlChartAxisGroups::Create(plotArea);
  pugi::xml_node layer;
  // Takes the first layer, in document order, for which groups.Read returns false; the other
  // layers have no say in the pair.
  for (pugi::xml_node child = ox::FirstElement(plotArea); child && !layer; child = ox::NextElement(child))
    if (IsLayerName(ox::LocalName(child), false) && !groups.Read(child)) layer = child;
  if (!layer) return {};
  std::vector<pugi::xml_node> resolved;
  for (pugi::xml_node id = Child(layer, "c:axId"); id; id = ox::NextElement(id)) {
    if (!Is(id, "c:axId")) continue;
    const auto value = UnsignedValue(id);
    // An id that cannot be read is still handed over, as (false, 0), so it takes a place in the
    // list and the count below sees it.
    resolved.push_back(groups.Resolve(value.has_value(), value.value_or(0)));
  }
  if (resolved.size() != 2 || !resolved[0] || !resolved[1] || resolved[0] == resolved[1])
    Refuse("Chart axes must resolve to two distinct supported axes.");
  // Both axes are c:valAx here, so their type cannot tell X from Y. The order of the c:axId
  // elements decides: the first one listed becomes X.
  if (kind == OfficeChartType::Scatter || kind == OfficeChartType::Bubble) {
    if (!Is(resolved[0], "c:valAx") || !Is(resolved[1], "c:valAx"))
      Refuse("The chart axis roles cannot be projected.");
    return {resolved[0], resolved[1]};
  }
  const auto isCategory = [](pugi::xml_node axis) { return Is(axis, "c:catAx") || Is(axis, "c:dateAx"); };
  // The comparisons add up as 0 or 1. A c:catAx with a c:valAx gives 1 and 1 and passes; a c:catAx
  // with a c:dateAx gives 2 and 0 and is refused.
  const int categories = isCategory(resolved[0]) + isCategory(resolved[1]);
  const int values = Is(resolved[0], "c:valAx") + Is(resolved[1], "c:valAx");
  if (categories != 1 || values != 1) Refuse("The chart axis roles cannot be projected.");
  // A layer may list its value axis first; the pair is put in category, value order either way,
  // and callers rely on that.
  return isCategory(resolved[0]) ? Axes{resolved[0], resolved[1]} : Axes{resolved[1], resolved[0]};
}

// Refuses axis features that the settings have no field for. An empty axis passes, which lets pie
// and doughnut charts through.
void QualifyAxis(pugi::xml_node axis, OfficeChartType kind) {
  if (!axis) return;
  const pugi::xml_node scaling = Child(axis, "c:scaling");
  if (Child(scaling, "c:logBase")) Refuse("Logarithmic chart axes cannot be projected.");
  // Only numeric axes are refused when reversed. A reversed category axis is drawable and ends up
  // in ReverseCategoryAxis.
  if (Is(axis, "c:valAx") && Val(Child(scaling, "c:orientation")) == "maxMin")
    Refuse("Reversed numeric chart axes cannot be projected.");
  // Category axes are left to ReadLayoutFormat, which can ignore such a format when the categories
  // are plain text.
  if (Is(axis, "c:valAx") && OfficeOpenXmlChartSecondaryAxis::HasUnsupportedSharedAxisNumberFormat(axis))
    Refuse("The native numeric axis format cannot be projected.");
  // Presence alone is enough here: even a c:crossesAt of 0 is refused.
  if (Child(axis, "c:crossesAt") || Child(axis, "c:dispUnits"))
    Refuse("Explicit axis crossing values and display units require an independent axis projection.");
  if (IsBarKind3To5(kind) && Val(Child(axis, "c:crosses")) == "max")
    Refuse("Maximum crossing for horizontal bar axes cannot be projected.");
}

// Zero does not count as negative, and neither does NaN, since NaN < 0 is false. With primaryOnly
// set, series in other axis groups are skipped.
bool AnyNegative(const OfficeChartData& data, bool primaryOnly) {
  for (const OfficeSeries& series : data.Series()) {
    if (primaryOnly && series.AxisGroup() != OfficeChartAxisGroup::Primary) continue;
    for (double value : series.Values())
      if (value < 0) return true;
  }
  return false;
}

}  // namespace

std::optional<double> ReadLayoutMinimum(pugi::xml_node axis) {
  return NumberValue(Child(Child(axis, "c:scaling"), "c:min"));
}

std::optional<double> ReadLayoutMaximum(pugi::xml_node axis) {
  return NumberValue(Child(Child(axis, "c:scaling"), "c:max"));
}

bool IsDeletedAxis(pugi::xml_node axis) {
  // An empty axis counts as not deleted, so ReadLayout leaves ShowCategoryAxis and ShowValueAxis
  // on for a pie chart.
  return axis && IsOn(Child(axis, "c:delete"));
}

// The value "none" also gives NextTo; ReadLayout tests for it separately and turns the labels off.
OfficeChartAxisTickLabelPosition ReadLayoutTickLabelPosition(pugi::xml_node axis) {
  const std::string_view value = Val(Child(axis, "c:tickLblPos"));
  if (value == "high") return OfficeChartAxisTickLabelPosition::High;
  if (value == "low") return OfficeChartAxisTickLabelPosition::Low;
  return OfficeChartAxisTickLabelPosition::NextTo;
}

// A missing c:crosses gives AutoZero as well, so the zero-crossing check in ReadLayout also
// applies to axes that say nothing.
OfficeChartAxisCrossingPosition ReadLayoutCrossing(pugi::xml_node axis) {
  const std::string_view value = Val(Child(axis, "c:crosses"));
  if (value == "max") return OfficeChartAxisCrossingPosition::Maximum;
  if (value == "min") return OfficeChartAxisCrossingPosition::Minimum;
  return OfficeChartAxisCrossingPosition::AutoZero;
}

// Uses the secondary axis reader's mapping, so both kinds of axis understand tick marks alike.
OfficeChartAxisTickMark ReadLayoutTick(bool hasValue, std::string_view value) {
  return OfficeOpenXmlChartSecondaryAxis::ReadTick(hasValue, value);
}

std::vector<pugi::xml_node> TextAxes(pugi::xml_node chart) {
  std::vector<pugi::xml_node> axes;
  const pugi::xml_node plotArea = Child(chart, "c:plotArea");
  for (pugi::xml_node child = ox::FirstElement(plotArea); child; child = ox::NextElement(child))
    if (Is(child, "c:catAx") || Is(child, "c:valAx") || Is(child, "c:dateAx")) axes.push_back(child);
  return axes;
}

// No c:tx, or a reference without a cache, gives no title, while an empty c:rich gives an empty
// string. Pieces are joined with nothing between them: runs "Net" and "Sales" become "NetSales".
std::optional<std::u16string> ReadLayoutTitle(pugi::xml_node axis) {
  const pugi::xml_node text = Child(Child(axis, "c:title"), "c:tx");
  if (!text) return std::nullopt;
  std::string value;
  if (const pugi::xml_node rich = Child(text, "c:rich")) {
    ox::WalkDescendants(rich, [&](pugi::xml_node node) {
      if (Is(node, "a:t")) value += ox::Text(node);
      return true;
    });
  } else {
    const pugi::xml_node cache = Child(Child(text, "c:strRef"), "c:strCache");
    if (!cache) return std::nullopt;
    for (pugi::xml_node point = Child(cache, "c:pt"); point; point = ox::NextElement(point))
      if (Is(point, "c:pt")) value += ox::Text(Child(point, "c:v"));
  }
  return core::text::Utf8ToUtf16(value);
}

// True only when the plot area has at least one c:cat and each one has a string cache with points,
// none of whose values parses as a number. "North" and "South" pass; one value that
// ParseCachedNumber accepts makes the whole answer false.
bool IsClearlyTextualCategoryCache(pugi::xml_node plotArea) {
  bool any = false;
  bool textual = true;
  ox::WalkDescendantsUntil(plotArea, [&](pugi::xml_node node) {
    if (!Is(node, "c:cat")) return ox::WalkStep::Descend;
    any = true;
    const pugi::xml_node cache = Child(Child(node, "c:strRef"), "c:strCache");
    bool hasPoint = false;
    for (pugi::xml_node point = Child(cache, "c:pt"); point && textual; point = ox::NextElement(point)) {
      if (!Is(point, "c:pt")) continue;
      hasPoint = true;
      const pugi::xml_node value = Child(point, "c:v");
      if (value && OfficeOpenXmlChartCacheReader::ParseCachedNumber(ox::Text(value))) textual = false;
    }
    // A c:cat without cached string points, such as one using c:numRef, proves nothing about text
    // and so counts as not textual.
    if (!hasPoint) textual = false;
    // One failure settles the answer, so the walk stops. Otherwise only the inside of this c:cat
    // is skipped and the next one is examined.
    return textual ? ox::WalkStep::Skip : ox::WalkStep::Stop;
  });
  // The flag starts out true, so without this test a plot area with no c:cat would pass as
  // textual.
  return any && textual;
}

std::optional<std::u16string> ReadLayoutFormat(pugi::xml_node axis, bool textualCategories) {
  if (!axis) return std::nullopt;
  if (OfficeOpenXmlChartSecondaryAxis::HasUnsupportedSharedAxisNumberFormat(axis)) {
    // A number format has no effect on text labels, so an unsupported one can be dropped instead
    // of refusing the chart. This holds for c:catAx only; a c:dateAx is still refused.
    if (textualCategories && Is(axis, "c:catAx")) return std::nullopt;
    Refuse("The native axis format cannot be projected.");
  }
  const pugi::xml_attribute code = Child(axis, "c:numFmt").attribute("formatCode");
  if (!code) return std::nullopt;
  return core::text::Utf8ToUtf16(code.value());
}

// Refusals come as exceptions, so no half-filled layout ever reaches the caller. The data must
// already hold the series values, because the crossing checks look for negative ones.
OfficeChartLayout ReadLayout(core::ooxml::Part* chartPart, pugi::xml_node chart, OfficeChartType kind,
                             const OfficeOpenXmlChartTextReader::TextContext& context,
                             const std::optional<std::string>& axisTitleTypeface, const OfficeChartData& data,
                             const LabelLayout* labelsRead) {
  const pugi::xml_node plotArea = Child(chart, "c:plotArea");
  const pugi::xml_node legend = Child(chart, "c:legend");
  const pugi::xml_node title = Child(chart, "c:title");
  // Covers the plot area, chart title and legend directly, and the axis titles through the
  // descendant search. An overlaid chart title is not refused; it is passed on as OverlayTitle.
  if (HasManualLayout(plotArea) || HasManualLayout(title) || HasManualLayout(legend) ||
      Val(Child(legend, "c:legendPos")) == "tr" || AnyDescendant(plotArea, [](pugi::xml_node node) {
        return Is(node, "c:title") && (HasManualLayout(node) || IsOn(Child(node, "c:overlay")));
      }))
    Refuse("Manual or overlaid axis-title layouts and top-right legends cannot be projected.");
  const LabelLayout labels =
      labelsRead != nullptr ? *labelsRead : OfficeOpenXmlChartLabels::ReadLabels(chartPart, chart, context);
  const Reader::NativeText chartText = Reader::ReadNativeText(context, chart, false);
  const Reader::NativeText legendText = Reader::ReadNativeText(context, legend, false);
  // The layout has one font role for axis labels and another for axis titles, so each group must
  // agree within itself. Labels of 9 pt on one axis and 10 pt on the other are refused, while
  // titles may differ from labels.
  const std::vector<pugi::xml_node> textAxes = TextAxes(chart);
  std::vector<pugi::xml_node> axisTitles;
  for (pugi::xml_node axis : textAxes)
    if (const pugi::xml_node axisTitle = Child(axis, "c:title")) axisTitles.push_back(axisTitle);
  const Reader::NativeText axisText = Reader::ReadUniformNativeText(context, false, textAxes);
  const Reader::NativeText axisTitleText = Reader::ReadUniformNativeText(context, false, axisTitles);

  OfficeChartLayout::Settings s;
  const std::string_view legendPosition = Val(Child(legend, "c:legendPos"));
  // Right also stands for a missing position; "tr" has already been refused.
  s.LegendPosition = legendPosition == "l"   ? OfficeChartLegendPosition::Left
                     : legendPosition == "b" ? OfficeChartLegendPosition::Bottom
                     : legendPosition == "t" ? OfficeChartLegendPosition::Top
                                             : OfficeChartLegendPosition::Right;
  if ((kind == OfficeChartType::Pie || kind == OfficeChartType::Doughnut) && legend) {
    std::vector<std::int32_t> hidden;
    for (pugi::xml_node entry = Child(legend, "c:legendEntry"); entry; entry = ox::NextElement(entry)) {
      if (!Is(entry, "c:legendEntry") || !IsOn(Child(entry, "c:delete"))) continue;
      const auto index = UnsignedValue(Child(entry, "c:idx"));
      // An index of 2'147'483'648 or more does not fit std::int32_t and is ignored, so the cast
      // cannot change a value.
      if (index && *index < 2'147'483'648u) hidden.push_back(static_cast<std::int32_t>(*index));
    }
    s.HiddenLegendEntryIndexes = std::move(hidden);
  }
  if (AnyDescendant(plotArea,
                    [](pugi::xml_node n) { return Is(n, "c:tickLblSkip") || Is(n, "c:tickMarkSkip"); }))
    Refuse("Category-axis label and tick skipping cannot be projected.");
  if (AnyDescendant(plotArea, [](pugi::xml_node n) {
        return Is(n, "c:lblAlgn") && n.attribute("val") && Val(n) != "ctr";
      }))
    Refuse("Non-centered category label alignment cannot be projected.");
  // Scatter and bubble layers have no category axis, so they do not trigger the cross-between
  // comparison.
  bool categoryLayer = false;
  for (pugi::xml_node child = ox::FirstElement(plotArea); child; child = ox::NextElement(child))
    if (IsLayerName(ox::LocalName(child), false) && !Is(child, "c:scatterChart") &&
        !Is(child, "c:bubbleChart"))
      categoryLayer = true;
  if (categoryLayer) {
    std::set<std::string> between;
    for (pugi::xml_node axis = Child(plotArea, "c:valAx"); axis; axis = ox::NextElement(axis)) {
      if (!Is(axis, "c:valAx")) continue;
      const pugi::xml_attribute value = Child(axis, "c:crossBetween").attribute("val");
      // A missing value is entered as "between", so an axis that leaves it out agrees with one
      // that states it. Adding a "midCat" axis makes the set two entries long and the chart is
      // refused.
      between.insert(value ? value.value() : "between");
    }
    if (between.size() > 1)
      Refuse("Independent cross-between geometry on different value axes cannot be projected.");
  }
  if (AnyDescendant(plotArea, [](pugi::xml_node n) {
        return Is(n, "c:lblOffset") && n.attribute("val") && Val(n) != "100";
      }))
    Refuse("Independent category label offsets cannot be projected.");
  const Axes axes = ResolveAxes(plotArea, kind);
  QualifyAxis(axes.first, kind);
  QualifyAxis(axes.second, kind);
  // Radar layouts take neither axis titles nor a fixed value range; a range on the category axis
  // is not looked at.
  if (kind == OfficeChartType::Radar && (Child(axes.first, "c:title") || Child(axes.second, "c:title") ||
                                         ReadLayoutMinimum(axes.second) || ReadLayoutMaximum(axes.second)))
    Refuse("Radar axis titles and explicit scales cannot be projected.");
  const std::optional<double> valueMinimum = ReadLayoutMinimum(axes.second);
  // Looks at the series of both axis groups. A minimum of -10, or a single value of -3, is refused
  // unless c:crosses is "min".
  if (IsBarKind3To5(kind) && Val(Child(axes.second, "c:crosses")) != "min" &&
      ((valueMinimum && *valueMinimum < 0) || AnyNegative(data, false)))
    Refuse("A horizontal bar axis crossing through negative values cannot be projected.");
  const bool columnLike = !IsBarKind3To5(kind) && kind != OfficeChartType::Radar &&
                          kind != OfficeChartType::Pie && kind != OfficeChartType::Doughnut;
  // Only an automatic crossing is a problem here, and only primary series count. Values 4 and 0
  // pass; 4 and -2 are refused, because the zero line would then lie inside the plot.
  if (columnLike && ReadLayoutCrossing(axes.second) == OfficeChartAxisCrossingPosition::AutoZero &&
      ((valueMinimum && *valueMinimum < 0) || AnyNegative(data, true)))
    Refuse("A zero-crossing category axis cannot be projected at the plot edge.");
  OfficeOpenXmlChartSecondaryAxis::QualifySecondaryLayout(plotArea);
  OfficeOpenXmlChartSecondaryAxis::QualifyLinearProjection(plotArea, false);

  // A bar chart with a value maximum of 50 stores it as HorizontalAxisMaximum, a column chart as
  // VerticalAxisMaximum. The category and value names below stay unswapped for settings that
  // follow the role.
  const bool swapped = IsBarKind3To5(kind);
  const pugi::xml_node horizontal = swapped ? axes.second : axes.first;
  const pugi::xml_node vertical = swapped ? axes.first : axes.second;
  const pugi::xml_node category = axes.first;
  const pugi::xml_node value = axes.second;
  s.ShowLegend = static_cast<bool>(legend);
  s.OverlayLegend = IsOn(Child(legend, "c:overlay"));
  s.LegendFontFamily = legendText.Typeface;
  s.LegendFontSize = legendText.Size;
  s.LegendFontStyle = legendText.FontStyle;
  s.AxisLabelFontFamily = axisText.Typeface;
  s.AxisLabelFontSize = axisText.Size;
  s.AxisLabelFontStyle = axisText.FontStyle;
  // The title typeface is the caller's; only size and style come from the axis titles read above.
  s.AxisTitleFontFamily = axisTitleTypeface;
  s.AxisTitleFontSize = axisTitleText.Size;
  s.AxisTitleFontStyle = axisTitleText.FontStyle;
  // Each field falls back separately: labels that set only a size of 12 keep it and take typeface
  // and style from the chart text.
  s.DataLabelFontFamily = labels.FontFamily ? labels.FontFamily : chartText.Typeface;
  s.DataLabelFontSize = labels.FontSize ? labels.FontSize : chartText.Size;
  s.DataLabelFontStyle = labels.FontStyle ? labels.FontStyle : chartText.FontStyle;
  if (labels.Separator) s.DataLabelSeparator = core::text::Utf8ToUtf16(*labels.Separator);
  if (labels.NumberFormat) s.DataLabelNumberFormat = core::text::Utf8ToUtf16(*labels.NumberFormat);
  s.DataLabelPosition = labels.Position;
  s.ShowDataLabels = labels.Visible();
  s.ShowValue = labels.ShowValue;
  s.ShowPercent = labels.ShowPercent;
  s.ShowCategoryName = labels.ShowCategoryName;
  s.ShowSeriesName = labels.ShowSeriesName;
  // The X axis of a scatter or bubble chart is a c:valAx, so its format is stored as the
  // horizontal one below.
  if (!Is(category, "c:valAx"))
    s.CategoryAxisNumberFormat = ReadLayoutFormat(category, IsClearlyTextualCategoryCache(plotArea));
  if (Is(horizontal, "c:valAx")) s.HorizontalAxisNumberFormat = ReadLayoutFormat(horizontal, false);
  s.VerticalAxisNumberFormat = ReadLayoutFormat(vertical, false);
  s.HorizontalAxisMinimum = ReadLayoutMinimum(horizontal);
  s.HorizontalAxisMaximum = ReadLayoutMaximum(horizontal);
  s.VerticalAxisMinimum = ReadLayoutMinimum(vertical);
  s.VerticalAxisMaximum = ReadLayoutMaximum(vertical);
  s.HorizontalAxisMajorUnit = NumberValue(Child(horizontal, "c:majorUnit"));
  s.HorizontalAxisMinorUnit = NumberValue(Child(horizontal, "c:minorUnit"));
  s.VerticalAxisMajorUnit = NumberValue(Child(vertical, "c:majorUnit"));
  s.VerticalAxisMinorUnit = NumberValue(Child(vertical, "c:minorUnit"));
  // A title made only of blanks is treated as no title.
  const auto titleOf = [](pugi::xml_node axis) -> std::optional<std::u16string> {
    auto text = ReadLayoutTitle(axis);
    if (text && core::text::IsBlankUtf8(core::text::Utf16ToUtf8(*text))) return std::nullopt;
    return text;
  };
  s.CategoryAxisTitle = titleOf(category);
  s.ValueAxisTitle = titleOf(value);
  s.HorizontalAxisMajorTickMark = TickMark(horizontal, "c:majorTickMark");
  s.HorizontalAxisMinorTickMark = TickMark(horizontal, "c:minorTickMark");
  s.VerticalAxisMajorTickMark = TickMark(vertical, "c:majorTickMark");
  s.VerticalAxisMinorTickMark = TickMark(vertical, "c:minorTickMark");
  s.HorizontalAxisTickLabelPosition = ReadLayoutTickLabelPosition(horizontal);
  s.VerticalAxisTickLabelPosition = ReadLayoutTickLabelPosition(vertical);
  s.HorizontalAxisCrossing = ReadLayoutCrossing(horizontal);
  s.VerticalAxisCrossing = ReadLayoutCrossing(vertical);
  s.ShowCategoryAxis = s.ShowCategoryAxisLine = !IsDeletedAxis(category);
  s.ShowValueAxis = s.ShowValueAxisLine = !IsDeletedAxis(value);
  // A deleted axis hides its labels whatever c:tickLblPos says.
  s.ShowCategoryAxisLabels = s.ShowCategoryAxis && Val(Child(category, "c:tickLblPos")) != "none";
  s.ShowValueAxisLabels = s.ShowValueAxis && Val(Child(value, "c:tickLblPos")) != "none";
  if (category && !Is(category, "c:valAx")) {
    const pugi::xml_node orientation = Child(Child(category, "c:scaling"), "c:orientation");
    s.ReverseCategoryAxis = Val(orientation) == "maxMin";
    // Separates a stated "minMax" from no orientation at all; both leave ReverseCategoryAxis
    // false.
    s.HasExplicitCategoryOrientation = static_cast<bool>(orientation);
  }
  s.FilledRadar = Val(Child(Child(plotArea, "c:radarChart"), "c:radarStyle")) == "filled";
  s.OverlayTitle = IsOn(Child(title, "c:overlay"));
  s.AvoidLabelOverlap = true;
  s.ShowMarkers = true;
  s.ShowLines = true;

  OfficeChartLayout layout(s);
  // Stays null when the plot area has no secondary value axis to read, and is passed on like that.
  std::shared_ptr<const OfficeChartValueAxisLayout> secondary;
  if (auto read = OfficeOpenXmlChartSecondaryAxis::Read(plotArea))
    secondary = std::make_shared<const OfficeChartValueAxisLayout>(std::move(*read));
  // The With calls return a changed layout, so their result has to be assigned.
  layout = layout.WithSecondaryValueAxis(secondary).WithDataLabelLeaderLines(labels.ShowLeaderLines);
  return OfficeOpenXmlChartCategoryGeometry::WithCategoryGeometry(layout, plotArea, context.ColorScheme);
}

}  // namespace marlune::charts::read::OfficeOpenXmlChartLayoutReader
