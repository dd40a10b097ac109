/*
 * Decides whether a bubble chart can be drawn by the shared renderer and reads its series from the
 * cached values. HasUnsupportedBubblePresentation judges the surroundings (axes, gridlines,
 * legend, title, areas and labels), with BubblePresentation holding the colour map, colour scheme
 * and text context those checks share. ReadBubbles reads the data: it sorts the series by c:order,
 * turns each into a PlotSeriesEntry and takes the categories from the first. The predicates answer
 * true for what cannot be drawn, and the readers return an empty optional, so one unsuitable
 * series rejects the whole layer. Exceeding the series limit is reported through
 * Cache::ThrowLimitExceeded instead.
 */
#include "charts/read/plots/OfficeOpenXmlChartBubbles.h"

#include <algorithm>
#include <charconv>
#include <set>
#include <string>
#include <string_view>

#include "charts/read/ChartElementValues.h"
#include "charts/read/ChartXmlNodes.h"
#include "charts/read/OfficeOpenXmlChartStyleReader.h"
#include "charts/read/OfficeOpenXmlChartTextReader.h"
#include "charts/read/plots/OfficeOpenXmlChartPointStyles.h"
#include "charts/read/plots/OfficeOpenXmlChartSecondaryAxis.h"
#include "charts/read/workbook/OfficeOpenXmlChartCacheReader.h"
#include "core/Errors.h"
#include "core/office/colors/OfficeOpenXmlChartAutomaticColors.h"
#include "core/office/colors/OfficeOpenXmlThemeColorResolver.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Package.h"
#include "core/text/IsBlankUtf8.h"
#include "core/text/ParseInteger.h"
#include "core/text/Utf.h"

namespace marlune::charts::read::OfficeOpenXmlChartBubbles {

namespace ox = core::ooxml;
using Cache = OfficeOpenXmlChartCacheReader;
using Resolver = core::OfficeOpenXmlThemeColorResolver;
using Styles = OfficeOpenXmlChartPointStyles;
using core::OfficeColor;

namespace {

// An absent element or attribute reads as an empty string, so comparisons with a literal simply
// fail. The view points into the XML document and must not outlive it.
std::string_view Val(pugi::xml_node element) {
  return element.attribute("val").value();
}

std::optional<OfficeColor> Resolve(pugi::xml_node colorParent, pugi::xml_node colorScheme) {
  if (!colorParent) return std::nullopt;
  return Resolver::ResolveColorElement(Resolver::FindColorElement(colorParent), colorScheme, {}, {});
}

bool HasUnresolvedPatternColor(pugi::xml_node color, pugi::xml_node colorScheme) {
  // A pattern needs both of its colours, so an absent one counts as unresolved.
  // HasUnresolvedSolidFill differs: there an absent fill is no problem.
  return !color || Resolver::HasUnsupportedTransforms(color) || !Resolve(color, colorScheme);
}

}  // namespace

bool HasUnresolvedSolidFill(pugi::xml_node solidFill, pugi::xml_node colorScheme) {
  if (!solidFill) return false;
  return Resolver::HasUnsupportedTransforms(solidFill) || !Resolve(solidFill, colorScheme);
}

bool HasUnresolvedPointColor(pugi::xml_node shapeProperties, pugi::xml_node colorScheme) {
  // Nothing here requires a fill or an outline; a point may leave them out, and what it does
  // specify must resolve. HasUnresolvedSeriesColor is stricter.
  if (HasUnresolvedSolidFill(Child(shapeProperties, "a:solidFill"), colorScheme) ||
      HasUnresolvedSolidFill(Child(Child(shapeProperties, "a:ln"), "a:solidFill"), colorScheme))
    return true;
  const pugi::xml_node pattern = Child(shapeProperties, "a:pattFill");
  return pattern && (HasUnresolvedPatternColor(Child(pattern, "a:fgClr"), colorScheme) ||
                     HasUnresolvedPatternColor(Child(pattern, "a:bgClr"), colorScheme));
}

bool HasUnsupportedEffects(pugi::xml_node shapeProperties) {
  for (pugi::xml_node child = ox::FirstElement(shapeProperties); child; child = ox::NextElement(child)) {
    // An effect container without children draws nothing and is accepted; the 3-D elements below
    // are refused by their mere presence.
    if ((Is(child, "a:effectLst") || Is(child, "a:effectDag")) && ox::FirstElement(child)) return true;
    const std::string_view name = ox::LocalName(child);
    if (name == "scene3d" || name == "sp3d") return true;
  }
  return false;
}

bool HasUnsupportedOutlineFill(pugi::xml_node line) {
  if (!line) return false;
  const pugi::xml_attribute width = line.attribute("w");
  // An explicit width of zero is refused unless the line is switched off with a:noFill. A width
  // that does not parse is not equal to zero and passes this test.
  if (width && core::text::ParseInt64(width.value()) == 0 && !Child(line, "a:noFill")) return true;
  if (Styles::HasUnsupportedLineAttributes(line)) return true;
  for (pugi::xml_node child = ox::FirstElement(line); child; child = ox::NextElement(child)) {
    if (Is(child, "a:miter")) {
      // A bare a:miter is accepted, but one with an attribute, such as a limit, is not. Children
      // outside the listed ones, a:prstDash for example, are refused by the branch below.
      if (child.first_attribute()) return true;
    } else if (!Is(child, "a:solidFill") && !Is(child, "a:noFill") && !Is(child, "a:round") &&
               !Is(child, "a:bevel")) {
      return true;
    }
  }
  return false;
}

// context_ is built from the members colorMap_ and colorScheme_, so the class must declare both
// before it: C++ initialises members in declaration order, not in the order written here.
BubblePresentation::BubblePresentation(ox::Part& chartPart, pugi::xml_node chart, pugi::xml_node colorScheme)
    : colorMap_(Resolver::ResolveChartColorMap(chartPart)),
      colorScheme_(colorScheme),
      context_(OfficeOpenXmlChartTextReader::CreateTextContext(chart, colorMap_, colorScheme_)) {}

// Runs the shared text reader as a probe: its result is dropped, and a NotSupportedError becomes
// true. Other exceptions pass through to the caller. An element outside a c:chart is refused
// before the probe.
bool BubblePresentation::HasUnsupportedBubbleTextStyle(pugi::xml_node element, bool severalLines) const {
  pugi::xml_node chart = element;
  while (chart && !Is(chart, "c:chart")) chart = ox::ParentElement(chart);
  if (!chart) return true;
  try {
    OfficeOpenXmlChartTextReader::ReadNativeText(context_, element, severalLines);
  } catch (const core::NotSupportedError&) {
    return true;
  }
  return false;
}

// The same kind of probe as for text, with the surface reader deciding whether fill and outline
// can be painted.
bool BubblePresentation::HasUnsupportedBubbleShapeProperties(pugi::xml_node element) const {
  try {
    OfficeOpenXmlChartStyleReader::ReadSurface(Child(element, "c:spPr"), colorMap_, colorScheme_);
  } catch (const core::NotSupportedError&) {
    return true;
  }
  return false;
}

bool BubblePresentation::HasUnsupportedBubbleTitle(pugi::xml_node title) const {
  if (!title) return false;
  // A manual layout is refused because of its presence, whatever position it gives. Titles may run
  // over several lines, whereas axis and legend text is checked with severalLines off.
  return Child(Child(title, "c:layout"), "c:manualLayout") || HasUnsupportedBubbleTextStyle(title, true) ||
         HasUnsupportedBubbleShapeProperties(title);
}

bool BubblePresentation::HasUnsupportedBubbleAxisPresentation(pugi::xml_node axis) const {
  return HasUnsupportedBubbleTitle(Child(axis, "c:title")) || HasUnsupportedBubbleTextStyle(axis, false) ||
         HasUnsupportedBubbleShapeProperties(axis);
}

bool BubblePresentation::HasUnsupportedBubbleAxis(pugi::xml_node axis) const {
  if (HasUnsupportedBubbleAxisPresentation(axis)) return true;
  if (IsOn(Child(axis, "c:delete"))) return true;
  // These elements are refused whatever their value, even one equal to what automatic scaling
  // would choose.
  for (const char* name : {"c:majorUnit", "c:minorUnit", "c:dispUnits", "c:crossesAt"})
    if (Child(axis, name)) return true;
  if (OfficeOpenXmlChartSecondaryAxis::HasUnsupportedSharedAxisNumberFormat(axis)) return true;
  const pugi::xml_node labels = Child(axis, "c:tickLblPos");
  // Absent label position and crossing elements are accepted; when present they must hold the one
  // value named here.
  if (labels && Val(labels) != "nextTo") return true;
  const pugi::xml_node crosses = Child(axis, "c:crosses");
  if (crosses && Val(crosses) != "autoZero") return true;
  const pugi::xml_node scaling = Child(axis, "c:scaling");
  // An absent orientation reads as empty and passes, so the axis is refused for a reversed
  // direction alone and not for leaving the element out.
  return Child(scaling, "c:logBase") || Child(scaling, "c:min") || Child(scaling, "c:max") ||
         Val(Child(scaling, "c:orientation")) == "maxMin";
}

bool BubblePresentation::HasSupportedDefaultBubbleGridlines(pugi::xml_node x, pugi::xml_node y) const {
  // The renderer draws the default grid: major lines across the Y axis only.
  const pugi::xml_node grid = Child(y, "c:majorGridlines");
  // The Y major grid must exist and carry its own c:spPr; a bare c:majorGridlines is refused as
  // well.
  return !Child(x, "c:majorGridlines") && !Child(x, "c:minorGridlines") && !Child(y, "c:minorGridlines") &&
         grid && Child(grid, "c:spPr") && !HasUnsupportedBubbleShapeProperties(grid);
}

bool BubblePresentation::HasUnsupportedBubbleAxes(pugi::xml_node plotArea, pugi::xml_node layer) const {
  pugi::xml_node x;
  pugi::xml_node y;
  // The lookup has to come first because it fills x and y. The short-circuit keeps the position
  // and gridline tests from running on axes that were not found.
  if (!TryGetReferencedBubbleAxes(plotArea, layer, x, y) || Val(Child(x, "c:axPos")) != "b" ||
      Val(Child(y, "c:axPos")) != "l" || !HasSupportedDefaultBubbleGridlines(x, y))
    return true;
  return HasUnsupportedBubbleAxis(x) || HasUnsupportedBubbleAxis(y);
}

bool BubblePresentation::HasUnsupportedBubbleLegend(pugi::xml_node chart) const {
  const pugi::xml_node legend = Child(chart, "c:legend");
  if (!legend) return false;
  // The top right corner is the one legend position refused by name. A chart without a legend
  // passes above.
  return Val(Child(legend, "c:legendPos")) == "tr" || Child(Child(legend, "c:layout"), "c:manualLayout") ||
         HasUnsupportedBubbleTextStyle(legend, false) || HasUnsupportedBubbleShapeProperties(legend);
}

bool BubblePresentation::HasUnsupportedBubbleAreaLayout(pugi::xml_node chart, pugi::xml_node plotArea) const {
  if (HasUnsupportedBubbleTitle(Child(chart, "c:title"))) return true;
  if (Child(Child(plotArea, "c:layout"), "c:manualLayout")) return true;
  // The chart area's shape sits on the parent of c:chart, while the plot area has its own. The
  // chart area may hold an explicit a:noFill, but the plot area's c:spPr must have no child
  // elements at all.
  if (!IsFramelessChartArea(Child(ox::ParentElement(chart), "c:spPr"))) return true;
  return static_cast<bool>(ox::FirstElement(Child(plotArea, "c:spPr")));
}

bool TryGetReferencedBubbleAxes(pugi::xml_node plotArea, pugi::xml_node layer, pugi::xml_node& x,
                                pugi::xml_node& y) {
  x = y = pugi::xml_node();
  std::vector<std::string_view> ids;
  // Order carries meaning: the first id is the X axis and the second the Y axis. Ids are compared
  // as text, so "1" and "01" do not match.
  for (pugi::xml_node id = Child(layer, "c:axId"); id; id = ox::NextElement(id)) {
    if (!Is(id, "c:axId")) continue;
    if (!id.attribute("val")) return false;
    ids.push_back(Val(id));
  }
  // Two different ids are required; the same id twice would make one axis serve as both X and Y.
  if (ids.size() != 2 || ids[0] == ids[1]) return false;
  const auto find = [&](std::string_view id) {
    for (pugi::xml_node axis = Child(plotArea, "c:valAx"); axis; axis = ox::NextElement(axis))
      if (Is(axis, "c:valAx") && Val(Child(axis, "c:axId")) == id) return axis;
    return pugi::xml_node();
  };
  x = find(ids[0]);
  y = find(ids[1]);
  return x && y;
}

bool IsFramelessChartArea(pugi::xml_node shapeProperties) {
  for (pugi::xml_node child = ox::FirstElement(shapeProperties); child; child = ox::NextElement(child)) {
    if (Is(child, "a:noFill")) continue;
    // Attributes on the line are refused even if it is not painted: an a:ln with a width and
    // a:noFill fails, while an a:ln without attributes that holds nothing or a:noFill passes. An
    // absent c:spPr passes as well.
    if (!Is(child, "a:ln") || child.first_attribute()) return false;
    for (pugi::xml_node part = ox::FirstElement(child); part; part = ox::NextElement(part))
      if (!Is(part, "a:noFill")) return false;
  }
  return true;
}

bool IsVaryColorsEnabled(pugi::xml_node layer) {
  return IsOn(Child(layer, "c:varyColors"));
}

bool IsBubble3DEnabled(pugi::xml_node element) {
  return IsOn(Child(element, "c:bubble3D"));
}

bool HasEnabledBubbleDataLabels(pugi::xml_node layer) {
  bool enabled = false;
  // Looks below the whole layer, so label switches on the layer, a series or a single point count
  // alike. Once enabled is true nothing sets it back, so nodes visited later cannot undo a hit.
  ox::WalkDescendants(layer, [&](pugi::xml_node node) {
    for (const char* name : {"c:showLegendKey", "c:showVal", "c:showCatName", "c:showSerName",
                             "c:showPercent", "c:showBubbleSize"})
      if (Is(node, name) && IsOn(node)) enabled = true;
    // A label with its own text shows even when the switches are off, unless it is marked as
    // deleted. Without a c:delete it counts as kept.
    if (Is(node, "c:dLbl") && Child(node, "c:tx")) {
      const pugi::xml_node deleted = Child(node, "c:delete");
      if (!deleted || !IsOn(deleted)) enabled = true;
    }
    return !enabled;
  });
  return enabled;
}

namespace {

bool HasBubble3D(pugi::xml_node layer, std::int32_t dataPointLimit) {
  for (pugi::xml_node series = ox::FirstElement(layer); series; series = ox::NextElement(series)) {
    if (!Is(series, "c:ser")) continue;
    // The series switch is tested before its points, which spares reading the point list when the
    // answer is already known.
    if (IsBubble3DEnabled(series)) return true;
    for (pugi::xml_node point : Styles::GetBoundedPoints(series, dataPointLimit))
      if (IsBubble3DEnabled(point)) return true;
  }
  return false;
}

std::u16string ShortestText(double value) {
  char buffer[64];
  // Without a precision, to_chars writes the shortest text that reads back as the same double,
  // independent of locale: 2.0 becomes "2" and 0.1 becomes "0.1". A double needs far fewer than 64
  // characters.
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return core::text::Utf8ToUtf16(std::string_view(buffer, static_cast<std::size_t>(result.ptr - buffer)));
}

// The series name; none when it is a formula whose cache is empty.
std::optional<std::u16string> BubbleSeriesName(pugi::xml_node series, std::size_t position,
                                               std::int32_t pointLimit) {
  const pugi::xml_node text = Child(series, "c:tx");
  std::string name;
  // A literal c:v wins even when it is empty, then the first cached string, then the joined a:t
  // runs.
  if (const pugi::xml_node value = Child(text, "c:v")) {
    name = ox::Text(value);
  } else if (const std::vector<std::u16string> cached = Cache::ReadCachedStrings(text, pointLimit);
             !cached.empty()) {
    name = core::text::Utf16ToUtf8(cached.front());
  } else {
    ox::WalkDescendants(text, [&](pugi::xml_node node) {
      if (Is(node, "a:t")) name += ox::Text(node);
      return true;
    });
  }
  if (!core::text::IsBlankUtf8(name)) return core::text::Utf8ToUtf16(name);
  // A blank name is an error for a formula, since its real text is unknown, but not for a literal
  // or absent name. That series is numbered by its place in plot order: position 0 becomes "Series
  // 1".
  if (Child(text, "c:strRef")) return std::nullopt;
  return u"Series " + core::text::Utf8ToUtf16(std::to_string(position + 1));
}

}  // namespace

std::optional<std::vector<std::optional<OfficeColor>>> ReadBubblePointColors(
    const std::vector<pugi::xml_node>& points, std::size_t length, pugi::xml_node colorScheme) {
  std::optional<std::vector<std::optional<OfficeColor>>> colors;
  for (pugi::xml_node point : points) {
    const std::optional<std::uint32_t> index = UnsignedValue(Child(point, "c:idx"));
    // Points without an index or beyond the data are skipped, which also keeps the write below
    // inside the vector.
    if (!index || *index >= length) continue;
    const std::optional<OfficeColor> color =
        Resolve(Child(Child(point, "c:spPr"), "a:solidFill"), colorScheme);
    if (!color) continue;
    // The vector is created at the first colour that resolves, so no result means that no point
    // has its own colour. With length 4 and a red point at index 2 it holds none, none, red, none.
    // If an index occurs twice, the later colour wins.
    if (!colors) colors.emplace(length);
    (*colors)[*index] = color;
  }
  return colors;
}

namespace {

std::optional<PlotSeriesEntry> ReadBubbleSeries(pugi::xml_node series, std::size_t position,
                                                pugi::xml_node colorScheme, std::int32_t dataPointLimit,
                                                PlotReadBudget& budget, std::int32_t pointLimit) {
  if (Child(series, "c:trendline") || Child(series, "c:errBars")) return std::nullopt;
  const pugi::xml_node shape = Child(series, "c:spPr");
  // The series must pass both checks, because its points inherit from it: the first refuses kinds
  // of paint, the second demands colours that resolve.
  if (HasUnsupportedPointStyle(shape, colorScheme) || HasUnresolvedSeriesColor(shape, colorScheme))
    return std::nullopt;
  const std::vector<pugi::xml_node> points = Styles::GetBoundedPoints(series, dataPointLimit);
  for (pugi::xml_node point : points) {
    const pugi::xml_node pointShape = Child(point, "c:spPr");
    if (HasUnsupportedPointStyle(pointShape, colorScheme) || HasUnresolvedPointColor(pointShape, colorScheme))
      return std::nullopt;
  }
  std::vector<double> x, y, sizes;
  // The three caches must all be readable and equally long, because entry i of each together makes
  // one bubble.
  if (!Cache::TryReadStrictCachedNumbers(Child(series, "c:xVal"), true, pointLimit, x) ||
      !Cache::TryReadStrictCachedNumbers(Child(series, "c:yVal"), true, pointLimit, y) ||
      !Cache::TryReadStrictCachedNumbers(Child(series, "c:bubbleSize"), false, pointLimit, sizes) ||
      x.size() != y.size() || x.size() != sizes.size())
    return std::nullopt;
  // Negative Y values matter only in combination with c:invertIfNegative; either one alone is
  // accepted.
  if (std::any_of(y.begin(), y.end(), [](double value) { return value < 0; }) &&
      IsOn(Child(series, "c:invertIfNegative")))
    return std::nullopt;
  // Kept in a variable because x is moved into the series below while the length is still needed
  // for colours and point styles.
  const std::size_t length = x.size();
  // Charged once for each bubble, not once for each of its three numbers, and only after the
  // lengths agree. The budget runs across the series of one ReadBubbles call, or longer if the
  // caller supplied it.
  budget.AddPoints(static_cast<std::int64_t>(length));
  std::optional<std::u16string> name = BubbleSeriesName(series, position, pointLimit);
  if (!name) return std::nullopt;

  const pugi::xml_node line = Child(shape, "a:ln");
  std::optional<OfficeColor> fill = Resolve(Child(shape, "a:solidFill"), colorScheme);
  const std::optional<OfficeColor> outline = Resolve(Child(line, "a:solidFill"), colorScheme);
  std::optional<core::OfficeLength> outlineWidth;
  // The width is in EMU, 12,700 to the point, so 19050 becomes 1.5 points. An absent, unreadable,
  // zero or negative width leaves outlineWidth empty.
  if (const std::optional<std::int64_t> emu = core::text::ParseInt64(line.attribute("w").value());
      emu && *emu > 0)
    outlineWidth = core::OfficeLength::FromPoints(static_cast<double>(*emu) / 12'700.0);
  bool automaticColor = core::OfficeOpenXmlChartAutomaticColors::HasAutomaticSeriesColor(series);
  // The earlier check refused a series with no fill element, so an empty fill here comes from
  // a:noFill or a:pattFill. The series still needs a base colour, which is taken from the
  // automatic ones and flagged as such.
  if (!fill) {
    fill =
        core::OfficeOpenXmlChartAutomaticColors::ResolveSeries(series, colorScheme, budget.Colors(), false);
    if (!fill) return std::nullopt;
    automaticColor = true;
  }
  OfficeSeries built =
      OfficeSeries::CreateBubble(std::move(*name), std::move(x), std::move(y), std::move(sizes), fill,
                                 ReadBubblePointColors(points, length, colorScheme), true, outline,
                                 outlineWidth, !Child(line, "a:noFill"))
          .WithSeriesStyle(Styles::ReadSeriesStyle(series, colorScheme))
          .WithPointStyles(Styles::Read(points, static_cast<std::int32_t>(length), false, colorScheme));
  // An absent or unreadable c:idx falls back to the place in plot order.
  const std::uint32_t index =
      UnsignedValue(Child(series, "c:idx")).value_or(static_cast<std::uint32_t>(position));
  return PlotSeriesEntry{std::move(built), std::nullopt, index, automaticColor, false, 0};
}

}  // namespace

bool HasUnsupportedPointStyle(pugi::xml_node shapeProperties, pugi::xml_node colorScheme) {
  if (!shapeProperties) return false;
  for (pugi::xml_node child = ox::FirstElement(shapeProperties); child; child = ox::NextElement(child)) {
    // These fills have no equivalent in the shared drawing. A pattern may pass if Styles supports
    // it, and solid or absent fills are not objected to here.
    if (Is(child, "a:gradFill") || Is(child, "a:blipFill") || Is(child, "a:grpFill")) return true;
    if (Is(child, "a:pattFill") && !Styles::IsSupportedPattern(child, colorScheme)) return true;
  }
  return HasUnsupportedEffects(shapeProperties) || HasUnsupportedOutlineFill(Child(shapeProperties, "a:ln"));
}

bool HasUnresolvedSeriesColor(pugi::xml_node shapeProperties, pugi::xml_node colorScheme) {
  // A pattern series is settled here and does not reach the stricter tests below, which demand a
  // plain fill and an explicit outline.
  if (const pugi::xml_node pattern = Child(shapeProperties, "a:pattFill"))
    return !Styles::IsSupportedPattern(pattern, colorScheme) ||
           HasUnresolvedPointColor(shapeProperties, colorScheme);
  if (!Child(shapeProperties, "a:noFill")) {
    const pugi::xml_node fill = Child(shapeProperties, "a:solidFill");
    // Leaving out the fill counts as unresolved, in contrast to a point. It must be a:noFill or a
    // solid fill whose colour resolves, and the outline below follows the same rule.
    if (!fill || HasUnresolvedSolidFill(fill, colorScheme)) return true;
  }
  const pugi::xml_node line = Child(shapeProperties, "a:ln");
  if (!line || (!Child(line, "a:noFill") && !Child(line, "a:solidFill"))) return true;
  return HasUnresolvedSolidFill(Child(line, "a:solidFill"), colorScheme);
}

bool HasUnsupportedBubblePresentation(ox::Part& chartPart, pugi::xml_node chart, pugi::xml_node colorScheme,
                                      std::int32_t dataPointLimit, pugi::xml_node layer,
                                      pugi::xml_node plotArea) {
  // The source visibility of the embedded workbook is tested by the plot
  // reader for every chart before it reaches the layers.
  if (IsVaryColorsEnabled(layer) || IsBubble3DEnabled(layer)) return true;
  // Built after the two cheap switches above, since the constructor resolves the colour map and
  // reads the text defaults.
  const BubblePresentation presentation(chartPart, chart, colorScheme);
  return presentation.HasUnsupportedBubbleAxes(plotArea, layer) ||
         presentation.HasUnsupportedBubbleLegend(chart) ||
         presentation.HasUnsupportedBubbleAreaLayout(chart, plotArea) || HasEnabledBubbleDataLabels(layer) ||
         HasBubble3D(layer, dataPointLimit);
}

std::optional<PlotReadResult> ReadBubbles(const std::vector<pugi::xml_node>& series,
                                          pugi::xml_node colorScheme, std::int32_t dataPointLimit,
                                          PlotReadBudget* budget, bool preScan, std::int32_t pointLimit) {
  if (series.size() > static_cast<std::size_t>(pointLimit)) Cache::ThrowLimitExceeded(pointLimit);
  if (series.empty()) return std::nullopt;
  if (preScan) ValidatePlotBudgetFromSeries(series.front(), pointLimit);
  PlotReadBudget fresh;
  // Without a budget from the caller a local one is used, so the points of all series in this call
  // still add up.
  PlotReadBudget& spent = budget != nullptr ? *budget : fresh;
  std::vector<std::pair<std::uint32_t, pugi::xml_node>> ordered;
  std::set<std::uint32_t> orders;
  for (pugi::xml_node element : series) {
    const std::optional<std::uint32_t> order = UnsignedValue(Child(element, "c:order"));
    // Plot order must be unambiguous: a series without a readable c:order, or two with the same
    // one, rejects the layer.
    if (!order || !orders.insert(*order).second) return std::nullopt;
    ordered.emplace_back(*order, element);
  }
  // Sorting comes before reading because the position is used for default names and index
  // fallbacks: orders 5 and 2 in the file give positions 1 and 0.
  std::sort(ordered.begin(), ordered.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  PlotReadResult result;
  for (std::size_t i = 0; i < ordered.size(); ++i) {
    std::optional<PlotSeriesEntry> entry =
        ReadBubbleSeries(ordered[i].second, i, colorScheme, dataPointLimit, spent, pointLimit);
    if (!entry) return std::nullopt;
    // The first series in plot order supplies the categories as text, so X values 1 and 2.5 become
    // "1" and "2.5". The X values of later series stay in their own entries. This must happen
    // before the entry is moved away.
    if (i == 0)
      for (double value : *entry->Series.XValues()) result.Categories.push_back(ShortestText(value));
    result.Entries.push_back(std::move(*entry));
  }
  // A first series without points leaves the categories empty, and the layer is then rejected even
  // if later series hold data.
  if (result.Categories.empty() || result.Entries.empty()) return std::nullopt;
  return result;
}

}  // namespace marlune::charts::read::OfficeOpenXmlChartBubbles
