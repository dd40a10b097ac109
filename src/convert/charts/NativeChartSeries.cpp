/*
 * Reads the series of one chart-type element and merges their labels into a single category list.
 * ExtractNativeWordChartSeries drives the work: for each series it reads the cached numbers, skips
 * the series if there are none, extends the categories, and then gathers colours, markers, legend
 * state and point styles. The other functions each settle one of those questions from the XML and
 * keep no state. The ordinal counts only the series that are kept, while legend entries are
 * matched by the position of the series entry, so the two must not be exchanged.
 */
#include "convert/charts/NativeChartSeries.h"

#include <algorithm>
#include <cmath>

#include "charts/model/OfficeChartStyle.h"
#include "charts/read/ChartMarkerSymbols.h"
#include "charts/read/plots/OfficeOpenXmlChartExplosions.h"
#include "charts/read/plots/OfficeOpenXmlChartPointStyles.h"
#include "convert/charts/NativeChartXml.h"
#include "core/office/colors/OfficeOpenXmlChartAutomaticColors.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Package.h"
#include "core/text/ParseInteger.h"
#include "core/text/Utf.h"

namespace marlune::convert {

namespace ox = core::ooxml;
using charts::OfficeChartMarkerShape;
using charts::OfficeChartType;
using charts::read::OfficeOpenXmlChartPointStyles;

namespace {

constexpr std::int32_t kPointOverrideLimit = 1'000'000;
constexpr double kDefaultMarkerSizePoints = 7;

// One place for the lookup, so that the tests for a hidden marker, its shape and its size all read
// the same node.
pugi::xml_node Symbol(pugi::xml_node series) {
  return ox::FirstChild(ox::FirstChild(series, ox::QName{"c:marker"}), ox::QName{"c:symbol"});
}

// Only a direct a:solidFill counts. Another kind of fill, or a colour that cannot be resolved,
// gives none, just like a missing fill.
std::optional<core::OfficeColor> SolidFillColor(pugi::xml_node shapeProperties,
                                                const NativeDrawingThemeColors& themeColors) {
  const pugi::xml_node fill = ox::FirstChild(shapeProperties, ox::QName{"a:solidFill"});
  core::OfficeColor color;
  if (!fill || !TryGetNativeDrawingColor(fill, color, &themeColors)) return std::nullopt;
  return color;
}

}  // namespace

std::optional<std::vector<std::optional<core::OfficeColor>>> ExtractNativeWordChartPointColors(
    const std::vector<pugi::xml_node>& points, std::int64_t count,
    const NativeDrawingThemeColors& themeColors) {
  // This check has to come before the cast, which would turn a negative count into a huge size.
  if (count <= 0) return std::nullopt;
  std::vector<std::optional<core::OfficeColor>> colors(static_cast<std::size_t>(count));
  bool any = false;
  for (pugi::xml_node point : points) {
    const std::optional<std::int64_t> index =
        NativeWordChartIntegerValue(ox::FirstChild(point, ox::QName{"c:idx"}));
    // With a count of 4 the indexes 0 to 3 are taken. A point with a missing or outside index is
    // skipped and never grows the list.
    if (!index || *index < 0 || *index >= count) continue;
    if (const auto color = SolidFillColor(ox::FirstChild(point, ox::QName{"c:spPr"}), themeColors)) {
      colors[static_cast<std::size_t>(*index)] = color;
      any = true;
    }
  }
  // None is returned instead of a list of empty entries, because the caller takes a missing list
  // as leave to use the automatic point colours.
  if (!any) return std::nullopt;
  return colors;
}

std::vector<std::optional<core::OfficeColor>> CreateNativeWordChartVaryPointColors(
    ox::Part& chartPart, std::int64_t count, pugi::xml_node colorScheme) {
  const std::optional<std::vector<core::OfficeColor>> automatic =
      core::OfficeOpenXmlChartAutomaticColors::ResolvePoints(chartPart, static_cast<std::int32_t>(count),
                                                             colorScheme, false);
  std::vector<std::optional<core::OfficeColor>> colors;
  for (std::int64_t i = 0; i < count; ++i) {
    // The lookup is by position, so the resolver has to deliver at least count colours whenever it
    // delivers a list.
    colors.push_back(automatic ? (*automatic)[static_cast<std::size_t>(i)]
                               : charts::OfficeChartStyle::SharedDefault()->GetSeriesColor(i));
  }
  return colors;
}

// The ordinal starts at 0, so the first unnamed series becomes "Series 1". Skipped series use up
// no number: if the first of three has no values, the second one is "Series 1".
std::u16string GetNativeWordChartSeriesName(pugi::xml_node series, std::int32_t ordinal) {
  std::optional<std::u16string> name = GetFirstNativeWordChartText(ox::FirstChild(series, ox::QName{"c:tx"}));
  if (name) return *name;
  return u"Series " + core::text::Utf8ToUtf16(std::to_string(ordinal + 1));
}

std::set<std::int64_t> GetNativeWordHiddenLegendIndexes(pugi::xml_node chart) {
  std::set<std::int64_t> hidden;
  const pugi::xml_node legend = ox::FirstChild(chart, ox::QName{"c:legend"});
  for (pugi::xml_node entry : ox::ElementChildren(legend)) {
    if (!ox::Is(entry, ox::QName{"c:legendEntry"})) continue;
    // An entry counts only when its c:delete is on and its c:idx is a whole number; repeated
    // entries for one index collapse in the set.
    if (!IsNativeWordChartBooleanOn(ox::FirstChild(entry, ox::QName{"c:delete"}))) continue;
    if (const auto index = NativeWordChartIntegerValue(ox::FirstChild(entry, ox::QName{"c:idx"})))
      hidden.insert(*index);
  }
  return hidden;
}

bool IsNativeWordChartSeriesMarkerHidden(pugi::xml_node series) {
  // Only an explicit "none" hides the markers. A series without a symbol compares unequal and
  // falls under the rules of its chart group.
  return NativeWordChartValue(Symbol(series)) == "none";
}

// Decides whether a series that names no symbol of its own gets an automatic marker. Types not
// listed here, line3DChart among them, give no group markers.
bool HasNativeWordChartGroupMarkers(pugi::xml_node chartTypeElement) {
  const std::string_view name = ox::LocalName(chartTypeElement);
  if (name == "lineChart") return true;
  if (name == "scatterChart") {
    const auto style = NativeWordChartValue(ox::FirstChild(chartTypeElement, ox::QName{"c:scatterStyle"}));
    // A missing style differs from both names and so counts as having markers. For radar charts it
    // is the other way round: only an explicit "marker" turns them on.
    return style != "line" && style != "smooth";
  }
  if (name == "radarChart")
    return NativeWordChartValue(ox::FirstChild(chartTypeElement, ox::QName{"c:radarStyle"})) == "marker";
  return false;
}

std::optional<OfficeChartMarkerShape> GetNativeWordChartMarkerShape(pugi::xml_node series,
                                                                    OfficeChartType kind,
                                                                    pugi::xml_node chartTypeElement) {
  if (!IsNativeWordLineLikeChart(kind) || IsNativeWordChartSeriesMarkerHidden(series)) return std::nullopt;
  const std::optional<std::string_view> symbol = NativeWordChartValue(Symbol(series));
  // A named symbol wins over the group setting. "auto", or a name the parser does not know, goes
  // on to the automatic choice below.
  if (symbol && *symbol != "auto") {
    if (const auto shape = charts::read::ParseMarkerSymbol(*symbol)) return shape;
  }
  if (!HasNativeWordChartGroupMarkers(chartTypeElement)) return std::nullopt;
  const std::int64_t index =
      NativeWordChartIntegerValue(ox::FirstChild(series, ox::QName{"c:idx"})).value_or(0);
  // The automatic shapes repeat after nine series, so index 11 gives 2. Adding 9 before the second
  // remainder keeps negative indexes in range: -1 gives 8, where a plain remainder would become a
  // huge unsigned number.
  return charts::read::AutomaticMarker(static_cast<std::uint64_t>(((index % 9) + 9) % 9));
}

std::optional<core::OfficeLength> GetNativeWordChartMarkerSize(pugi::xml_node series, OfficeChartType kind,
                                                               pugi::xml_node chartTypeElement) {
  const pugi::xml_node size =
      ox::FirstChild(ox::FirstChild(series, ox::QName{"c:marker"}), ox::QName{"c:size"});
  // A stated size is returned for every chart kind, even if no marker is drawn. The default of 7
  // points is only for automatic symbols, so a named symbol without a size gives none.
  if (const auto points = NativeWordChartIntegerValue(size))
    return core::OfficeLength::FromPoints(static_cast<double>(*points));
  const std::optional<std::string_view> symbol = NativeWordChartValue(Symbol(series));
  if (IsNativeWordLineLikeChart(kind) && (!symbol || *symbol == "auto") &&
      HasNativeWordChartGroupMarkers(chartTypeElement))
    return core::OfficeLength::FromPoints(kDefaultMarkerSizePoints);
  return std::nullopt;
}

std::vector<charts::OfficeSeries> ExtractNativeWordChartSeries(ox::Part& chartPart, pugi::xml_node chart,
                                                               pugi::xml_node chartTypeElement,
                                                               OfficeChartType kind,
                                                               const NativeDrawingThemeColors& themeColors,
                                                               pugi::xml_node colorScheme,
                                                               std::vector<std::u16string>& categories) {
  const bool radial = kind == OfficeChartType::Pie || kind == OfficeChartType::Doughnut;
  // Varied colours are not used for scatter, pie and doughnut charts, whatever c:varyColors says.
  const bool varyColors =
      kind != OfficeChartType::Scatter && !radial &&
      IsNativeWordChartBooleanOn(ox::FirstChild(chartTypeElement, ox::QName{"c:varyColors"}));
  const std::set<std::int64_t> hiddenLegend = GetNativeWordHiddenLegendIndexes(chart);
  const bool ribbon = ox::LocalName(chartTypeElement) == "line3DChart";
  const bool allow3D = ox::LocalName(chartTypeElement).ends_with("3DChart");
  core::OfficeOpenXmlChartAutomaticColors::SeriesResolutionContext ribbonContext(&chartPart);
  std::vector<charts::OfficeSeries> result;
  // The caller's list is emptied first, so labels from an earlier use are never merged with these.
  categories.clear();
  std::int32_t ordinal = 0;
  for (const NativeWordSeriesEntry& entry : GetNativeWordOrderedSeriesElements(chartTypeElement)) {
    // Checked before the values are read: once the limit is reached, one further entry throws even
    // if it would have been skipped as empty.
    if (ordinal >= kNativeWordChartMaximumSeries)
      throw NativeWordChartLimitError(kNativeWordChartSeriesLimitMessage);
    const pugi::xml_node series = entry.Element;
    std::vector<double> values;
    std::optional<std::vector<double>> xValues;
    std::vector<std::u16string> seriesCategories;
    if (kind == OfficeChartType::Scatter) {
      std::vector<double> x = ExtractNativeWordChartNumberValues(ox::FirstChild(series, ox::QName{"c:xVal"}));
      std::vector<double> y = ExtractNativeWordChartNumberValues(ox::FirstChild(series, ox::QName{"c:yVal"}));
      // Points are pairs, so both lists must have one length. With 3 x values and 5 y values both
      // are normalized to 5.
      if (x.size() != y.size()) {
        const std::int64_t count = static_cast<std::int64_t>(std::max(x.size(), y.size()));
        x = NormalizeNativeWordChartNumberValues(x, count, true);
        y = NormalizeNativeWordChartNumberValues(y, count, false);
      }
      // The x values also serve as category labels. They have to be formatted before x is moved
      // into xValues.
      for (double value : x) seriesCategories.push_back(FormatNativeWordChartNumber(value));
      values = std::move(y);
      xValues = std::move(x);
    } else {
      values = ExtractNativeWordChartNumberValues(ox::FirstChild(series, ox::QName{"c:val"}));
      seriesCategories = ExtractNativeWordChartCategories(ox::FirstChild(series, ox::QName{"c:cat"}),
                                                          static_cast<std::int64_t>(values.size()));
    }
    // Skipping here, before the categories and the ordinal are touched, leaves no trace of an
    // empty series in the numbering or the labels.
    if (values.empty()) continue;
    const std::int64_t count = static_cast<std::int64_t>(values.size());
    // The first kept series sets the labels, or gets default ones if it has none. Later series
    // only extend the list: after 3 labels, a series with 5 adds its fourth and fifth, and the
    // first three stay as they are.
    if (categories.empty()) {
      categories =
          seriesCategories.empty() ? CreateNativeWordChartDefaultCategories(count) : seriesCategories;
    } else if (categories.size() < seriesCategories.size()) {
      categories.insert(categories.end(),
                        seriesCategories.begin() + static_cast<std::ptrdiff_t>(categories.size()),
                        seriesCategories.end());
    } else {
      // A series with more values than there are labels gets numbered ones: with 3 labels and 4
      // values, "Category 4" is added.
      while (static_cast<std::int64_t>(categories.size()) < count)
        categories.push_back(u"Category " + core::text::Utf8ToUtf16(std::to_string(categories.size() + 1)));
    }
    // The check is made on the merged list and after each series, since any of them can lengthen
    // it.
    EnsureNativeWordChartPointCount(static_cast<std::int64_t>(categories.size()));

    const std::vector<pugi::xml_node> points =
        OfficeOpenXmlChartPointStyles::GetBoundedPoints(series, kPointOverrideLimit);
    std::optional<std::vector<std::optional<core::OfficeColor>>> pointColors =
        ExtractNativeWordChartPointColors(points, count, themeColors);
    // Automatic colours go only to the first kept series, and only if none of its points has a
    // usable fill of its own. A single coloured point switches them off for the whole series.
    if (!pointColors && varyColors && ordinal == 0)
      pointColors = CreateNativeWordChartVaryPointColors(chartPart, count, colorScheme);

    const pugi::xml_node shape = ox::FirstChild(series, ox::QName{"c:spPr"});
    charts::OfficeSeries::Settings settings;
    settings.Name = GetNativeWordChartSeriesName(series, ordinal);
    settings.Values = std::move(values);
    settings.XValues = std::move(xValues);
    // Other kinds leave the colour unset at this point; the ribbon branch below may still fill it.
    if (radial) settings.Color = SolidFillColor(shape, themeColors);
    settings.PointColors = std::move(pointColors);
    settings.ShowMarkers = !IsNativeWordChartSeriesMarkerHidden(series);
    // An outline without fill means a missing line only where the outline is the line itself. On a
    // bar it is merely the border, so it is ignored there.
    settings.ShowLine = !(IsNativeWordLineLikeChart(kind) && HasNativeDrawingOutlineNoFill(shape));
    std::optional<charts::OfficeChartPointStyle> seriesStyle =
        OfficeOpenXmlChartPointStyles::ReadSeriesStyle(series, colorScheme);
    // A line3DChart is drawn as a ribbon, so its paint replaces what was read above: the style,
    // the line switch, the markers and, if it has one, the colour. This must stay after the
    // general settings.
    if (ribbon) {
      const OfficeOpenXmlChartPointStyles::RibbonPaint paint =
          OfficeOpenXmlChartPointStyles::ReadRibbonPaint(series, 0, ribbonContext, colorScheme);
      if (paint.Color) settings.Color = paint.Color;
      settings.ShowMarkers = false;
      seriesStyle = paint.Style;
      // An unset outline switch keeps the line; only an explicit false hides it.
      settings.ShowLine = !(paint.Style.ShowOutline() && !*paint.Style.ShowOutline());
    }
    settings.ShowInLegend = !hiddenLegend.contains(entry.Position);
    settings.MarkerSize = GetNativeWordChartMarkerSize(series, kind, chartTypeElement);
    settings.MarkerShape = GetNativeWordChartMarkerShape(series, kind, chartTypeElement);
    // The settings are moved away here, so every field has to be filled before this point.
    charts::OfficeSeries read = charts::OfficeSeries(std::move(settings))
                                    .WithSeriesStyle(std::move(seriesStyle))
                                    .WithPointStyles(OfficeOpenXmlChartPointStyles::Read(
                                        points, static_cast<std::int32_t>(count), allow3D, colorScheme));
    if (radial) {
      std::optional<std::vector<std::int32_t>> explosions;
      // Unreadable explosion data throws, which gives up all series instead of dropping this one
      // alone.
      if (!charts::read::OfficeOpenXmlChartExplosions::TryRead(series, points, explosions,
                                                               static_cast<std::int32_t>(count)))
        throw NativeWordChartLimitError("Word chart contains unsupported slice explosion metadata.");
      read = read.WithPointExplosions(std::move(explosions));
    }
    result.push_back(std::move(read));
    // Reached only by kept series, which keeps the ordinal equal to the size of the result.
    ++ordinal;
  }
  return result;
}

}  // namespace marlune::convert
