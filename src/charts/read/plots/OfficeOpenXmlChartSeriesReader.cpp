/*
 * Turns c:ser elements into series records with values, colours, markers, lines and point styles.
 * ReadCategories and ReadScatter are the ways in: both sort the series through BoundedOrdered,
 * read the cached numbers, charge the plot budget and call ReadSeries for each series that has
 * data. ReadSeries throws for data out of bounds and for a few things it cannot resolve, but a
 * look the renderer lacks only sets UnsupportedMessage on the entry, so callers have to test it
 * before drawing. A budget passed in is shared between calls and also carries the automatic colour
 * context; without one, each call starts afresh.
 */
#include "charts/read/plots/OfficeOpenXmlChartSeriesReader.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <set>
#include <string>

#include "charts/read/ChartElementValues.h"
#include "charts/read/ChartMarkerSymbols.h"
#include "charts/read/ChartXmlNodes.h"
#include "charts/read/plots/OfficeOpenXmlChartExplosions.h"
#include "charts/read/plots/OfficeOpenXmlChartPointStyles.h"
#include "charts/read/workbook/OfficeOpenXmlChartCacheReader.h"
#include "core/Errors.h"
#include "core/office/colors/OfficeOpenXmlThemeColorResolver.h"
#include "core/ooxml/Elements.h"
#include "core/text/IsBlankUtf8.h"
#include "core/text/ParseInteger.h"
#include "core/text/Utf.h"

namespace marlune::charts::read {

namespace ox = core::ooxml;
using Cache = OfficeOpenXmlChartCacheReader;
using Resolver = core::OfficeOpenXmlThemeColorResolver;
using Colors = core::OfficeOpenXmlChartAutomaticColors;
using core::OfficeColor;

namespace {

// 1584 points are 20,116,800 EMU at 12,700 EMU to the point, the largest line width DrawingML
// allows.
constexpr double kMaxLineWidthPoints = 1'584;
// The first size goes to a marker whose symbol is written without a size, the second to an
// automatic marker that still has none.
constexpr double kDefaultSymbolSize = 5;
constexpr double kAutomaticMarkerSize = 7;


// None means either that there is no a:solidFill or that its colour cannot be resolved. A caller
// that must tell the two apart looks for the element first, as the point colour loop in ReadSeries
// does.
std::optional<OfficeColor> SolidFillColor(pugi::xml_node parent, pugi::xml_node colorScheme) {
  const pugi::xml_node fill = Child(parent, "a:solidFill");
  if (!fill) return std::nullopt;
  return Resolver::ResolveColorElement(Resolver::FindColorElement(fill), colorScheme, {}, {});
}

// A line's w in points when above 0; past the DrawingML bound an error.
std::optional<double> LineWidth(pugi::xml_node line, const char* message) {
  // A width of 19050 gives 1.5 points. Zero and negative widths give none here;
  // IsSupportedSeriesShape is what refuses them on a visible line.
  const std::optional<std::int64_t> emu = core::text::ParseInt64(line.attribute("w").value());
  if (!emu || *emu <= 0) return std::nullopt;
  const double points = static_cast<double>(*emu) / 12'700.0;
  if (points > kMaxLineWidthPoints) throw core::InvalidDataError(message);
  return points;
}

// Without a precision, to_chars writes the shortest text that reads back as the same double, so
// 0.1 becomes "0.1" and 3 becomes "3". That text fits well within 64 characters, so the error code
// needs no test.
std::u16string ShortestText(double value) {
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return core::text::Utf8ToUtf16(std::string_view(buffer, static_cast<std::size_t>(result.ptr - buffer)));
}

// Tries the literal c:v, then the first cached string, then the a:t runs, and takes the first
// source that applies. A series without a name is numbered from its place in plotting order, so
// position 2 becomes "Series 3".
std::u16string SeriesName(pugi::xml_node series, std::int32_t position, std::int32_t pointLimit) {
  const pugi::xml_node text = Child(series, "c:tx");
  std::string name = ox::Text(Child(text, "c:v"));
  if (core::text::IsBlankUtf8(name)) {
    const std::vector<std::u16string> cached = Cache::ReadCachedStrings(text, pointLimit);
    // A cached string wins even when it is blank; the text runs are searched only when the cache
    // holds nothing.
    if (!cached.empty()) {
      name = core::text::Utf16ToUtf8(cached.front());
    } else {
      name.clear();
      ox::WalkDescendants(text, [&](pugi::xml_node node) {
        if (ox::Is(node, ox::QName{"a:t"})) name += ox::Text(node);
        return true;
      });
    }
  }
  if (!core::text::IsBlankUtf8(name)) return core::text::Utf8ToUtf16(name);
  // A name that comes from a formula must not be replaced by an invented one, so a blank result is
  // an error here.
  if (Child(text, "c:strRef"))
    throw core::NotSupportedError("The formula-based chart series name has no cached value.");
  return u"Series " + core::text::Utf8ToUtf16(std::to_string(position + 1));
}

// Whether a smoothing element is on (val missing counts as on).
std::optional<bool> Smoothing(pugi::xml_node element) {
  if (!element) return std::nullopt;
  return IsOn(element);
}

// Transforms are checked apart from the colour, so a fill can be refused although a colour could
// be found for it.
bool IsSupportedSolidFill(pugi::xml_node fill, pugi::xml_node colorScheme) {
  return !Resolver::HasUnsupportedTransforms(fill) &&
         Resolver::ResolveColorElement(Resolver::FindColorElement(fill), colorScheme, {}, {}).has_value();
}

bool HasRoundCap(pugi::xml_node line) {
  return std::string_view(line.attribute("cap").value()) == "rnd";
}

// A series line the renderer strokes may end in round caps; any other
// line keeps to flat ones.
bool HasUnsupportedSeriesLineAttributes(pugi::xml_node line, bool roundCapDrawn) {
  if (!roundCapDrawn || !HasRoundCap(line))
    return OfficeOpenXmlChartPointStyles::HasUnsupportedLineAttributes(line);
  // With the round cap accepted, the other two attributes still have to be absent or at their
  // plain values, centred alignment and a single line.
  const pugi::xml_attribute align = line.attribute("algn");
  const pugi::xml_attribute compound = line.attribute("cmpd");
  return (align && std::string_view(align.value()) != "ctr") ||
         (compound && std::string_view(compound.value()) != "sng");
}

// Lets an empty a:effectLst through, which states that there are no effects.
bool IsEmptyElement(pugi::xml_node element) {
  return !element.first_attribute() && !ox::FirstElement(element);
}

}  // namespace

// Works on the numeric values of the enumerators, so moving or inserting one in OfficeChartType
// changes the answer without a compile error. The ranges are 0 to 5, 9 to 11 and 14 to 16.
bool OfficeOpenXmlChartSeriesReader::IsFilledKind(OfficeChartType kind) noexcept {
  const auto value = static_cast<std::int32_t>(kind);
  return (value >= 0 && value <= 5) || (value >= 9 && value <= 11) || (value >= 14 && value <= 16);
}

// A missing a:prstDash and an unknown name give the same empty result. ReadSeries therefore checks
// that the element exists before it reports a dash it cannot draw.
OfficeOpenXmlChartSeriesReader::Dash OfficeOpenXmlChartSeriesReader::ReadDash(pugi::xml_node line) {
  const pugi::xml_attribute value = Child(line, "a:prstDash").attribute("val");
  if (!value) return {};
  const std::string_view dash = value.value();
  using Style = core::OfficeStrokeDashStyle;
  if (dash == "solid") return {Style::Solid, true};
  if (dash == "dash") return {Style::Dash, true};
  if (dash == "dot") return {Style::Dot, true};
  if (dash == "dashDot") return {Style::DashDot, true};
  if (dash == "lgDashDotDot") return {Style::DashDotDot, true};
  return {};
}

// Accepts a shape only when each child is known, so a new kind of fill or effect is refused by
// default. The flags say what will be painted: parts that the chart kind does not show are judged
// less strictly, and a missing shape is fine.
bool OfficeOpenXmlChartSeriesReader::IsSupportedSeriesShape(pugi::xml_node shapeProperties,
                                                            pugi::xml_node colorScheme, bool is3D,
                                                            bool drawsLine, bool isArea, bool filledKind,
                                                            bool roundCapDrawn) {
  if (!shapeProperties) return true;
  for (pugi::xml_node child = ox::FirstElement(shapeProperties); child; child = ox::NextElement(child)) {
    if (ox::Is(child, ox::QName{"a:effectLst"})) {
      if (!IsEmptyElement(child)) return false;
    } else if (ox::Is(child, ox::QName{"a:sp3d"})) {
      // On 3-D charts bevels and materials are let through; on flat ones the element has to be
      // empty.
      if (!is3D && !IsEmptyElement(child)) return false;
    } else if (ox::Is(child, ox::QName{"a:solidFill"})) {
      if (!IsSupportedSolidFill(child, colorScheme)) return false;
    } else if (ox::Is(child, ox::QName{"a:noFill"})) {
    } else if (ox::Is(child, ox::QName{"a:pattFill"})) {
      if (!filledKind || !OfficeOpenXmlChartPointStyles::IsSupportedPattern(child, colorScheme)) return false;
    } else if (ox::Is(child, ox::QName{"a:ln"})) {
      // When neither a line nor a filled outline is painted, the line's settings cannot show, so
      // they are not checked.
      if (!drawsLine && !filledKind) continue;
      const std::optional<std::int64_t> width = core::text::ParseInt64(child.attribute("w").value());
      const bool noFill = static_cast<bool>(Child(child, "a:noFill"));
      // A width of 0 is accepted only together with a:noFill. For a visible line, LineWidth would
      // turn it into no width at all and the renderer would not learn of it.
      if ((width && *width == 0 && !noFill) || (width && *width < 0) ||
          HasUnsupportedSeriesLineAttributes(child, roundCapDrawn))
        return false;
      for (pugi::xml_node part = ox::FirstElement(child); part; part = ox::NextElement(part)) {
        if (ox::Is(part, ox::QName{"a:noFill"}) || ox::Is(part, ox::QName{"a:round"}) ||
            ox::Is(part, ox::QName{"a:bevel"}))
          continue;
        if (ox::Is(part, ox::QName{"a:miter"})) {
          // A miter limit counts as an attribute, so only a bare a:miter passes.
          if (part.first_attribute()) return false;
        } else if (ox::Is(part, ox::QName{"a:solidFill"})) {
          if (!IsSupportedSolidFill(part, colorScheme)) return false;
        } else if (ox::Is(part, ox::QName{"a:prstDash"})) {
          // Outlines of filled kinds may not be dashed, except on area charts. An unknown dash
          // name on a line that is not drawn is ignored.
          if (filledKind && !isArea) return false;
          if (drawsLine && !ReadDash(child).Supported) return false;
        } else {
          return false;
        }
      }
    } else {
      return false;
    }
  }
  return true;
}

// Sorts by c:order and refuses an order used twice. Series without an order go last and, as the
// sort is stable, keep their document order: orders 2, none, 0 come out as 0, 2, none. Several
// series without an order are not duplicates.
std::vector<pugi::xml_node> OfficeOpenXmlChartSeriesReader::OrderSeries(std::vector<pugi::xml_node> series) {
  std::set<std::uint32_t> orders;
  for (pugi::xml_node element : series)
    if (const auto order = UnsignedValue(Child(element, "c:order")); order && !orders.insert(*order).second)
      throw core::InvalidDataError("Native chart series have duplicate plotting orders.");
  std::stable_sort(series.begin(), series.end(), [](pugi::xml_node a, pugi::xml_node b) {
    constexpr std::uint32_t kLast = std::numeric_limits<std::uint32_t>::max();
    return UnsignedValue(Child(a, "c:order")).value_or(kLast) <
           UnsignedValue(Child(b, "c:order")).value_or(kLast);
  });
  return series;
}

namespace {

// The number of series is held to the point limit as well, before anything is sorted. With
// preScan, the first ordered series goes to ValidatePlotBudgetFromSeries before any values are
// read.
std::vector<pugi::xml_node> BoundedOrdered(const std::vector<pugi::xml_node>& series, std::int32_t pointLimit,
                                           bool preScan) {
  if (series.size() > static_cast<std::size_t>(pointLimit)) Cache::ThrowLimitExceeded(pointLimit);
  std::vector<pugi::xml_node> ordered = OfficeOpenXmlChartSeriesReader::OrderSeries(series);
  if (preScan && !ordered.empty()) ValidatePlotBudgetFromSeries(ordered.front(), pointLimit);
  return ordered;
}

}  // namespace

// Works in two passes because the final length is known only after all series are read. With 3 and
// 5 values and 4 labels the length is 5: the first series gets two zeros and the labels are
// completed by "Category 5". None is returned when no series has values.
std::optional<PlotReadResult> OfficeOpenXmlChartSeriesReader::ReadCategories(
    const std::vector<pugi::xml_node>& series, OfficeChartType kind, pugi::xml_node colorScheme,
    OfficeChartAxisGroup axisGroup, std::int32_t pointLimit, bool preScan, PlotReadBudget* budget,
    std::int32_t dataPointLimit) {
  PlotReadBudget fresh;
  PlotReadBudget& spent = budget != nullptr ? *budget : fresh;
  const std::vector<pugi::xml_node> ordered = BoundedOrdered(series, pointLimit, preScan);
  struct Kept {
    pugi::xml_node element;
    std::vector<double> values;
    std::int32_t position;
  };
  std::vector<Kept> kept;
  std::vector<std::u16string> categories;
  std::size_t count = 0;
  for (std::size_t j = 0; j < ordered.size(); ++j) {
    std::vector<double> values = Cache::ReadCachedNumbers(Child(ordered[j], "c:val"), pointLimit);
    // A series without numbers is dropped together with its labels. Its place still counts, since
    // the position is taken from the ordered list, so the default names of later series do not
    // shift.
    if (values.empty()) continue;
    std::vector<std::u16string> labels = Cache::ReadCachedStrings(Child(ordered[j], "c:cat"), pointLimit);
    // Labels count too: more labels than values lengthen each series with zeros.
    count = std::max({count, values.size(), labels.size()});
    // The longest label list serves all series; on a tie the earlier one stays. This must follow
    // the count above, because the move empties labels.
    if (labels.size() > categories.size()) categories = std::move(labels);
    kept.push_back({ordered[j], std::move(values), static_cast<std::int32_t>(j)});
  }
  if (count == 0) return std::nullopt;
  for (std::size_t i = categories.size(); i < count; ++i)
    categories.push_back(u"Category " + core::text::Utf8ToUtf16(std::to_string(i + 1)));
  PlotReadResult result{std::move(categories), {}};
  for (Kept& entry : kept) {
    // The padded length is charged, not the number of cached values, and before the padding is
    // allocated. Two series of length 5 cost 10 points.
    spent.AddPoints(static_cast<std::int64_t>(count));
    entry.values.resize(count, 0.0);
    result.Entries.push_back(ReadSeries(entry.element, std::move(entry.values), spent, dataPointLimit,
                                        pointLimit, entry.position, axisGroup, colorScheme, kind,
                                        std::nullopt));
  }
  return result;
}

// Pairs x and y by place and cuts both to the shorter list. With 4 x and 6 y values 4 points
// remain, yet 6 are charged, because the longer list was read as well. Series without a single
// pair are skipped, and the result stays none if that leaves nothing.
std::optional<PlotReadResult> OfficeOpenXmlChartSeriesReader::ReadScatter(
    const std::vector<pugi::xml_node>& series, pugi::xml_node colorScheme, std::int32_t pointLimit,
    bool preScan, PlotReadBudget* budget, std::int32_t dataPointLimit) {
  PlotReadBudget fresh;
  PlotReadBudget& spent = budget != nullptr ? *budget : fresh;
  const std::vector<pugi::xml_node> ordered = BoundedOrdered(series, pointLimit, preScan);
  std::optional<PlotReadResult> result;
  for (std::size_t j = 0; j < ordered.size(); ++j) {
    std::vector<double> x = Cache::ReadCachedNumbers(Child(ordered[j], "c:xVal"), pointLimit);
    std::vector<double> y = Cache::ReadCachedNumbers(Child(ordered[j], "c:yVal"), pointLimit);
    const std::size_t n = std::min(x.size(), y.size());
    if (n == 0) continue;
    spent.AddPoints(static_cast<std::int64_t>(std::max(x.size(), y.size())));
    x.resize(n);
    y.resize(n);
    // The x values of the first series kept become the category texts; later series keep their own
    // x values but add no categories.
    if (!result) {
      result.emplace();
      for (double value : x) result->Categories.push_back(ShortestText(value));
    }
    result->Entries.push_back(ReadSeries(ordered[j], std::move(y), spent, dataPointLimit, pointLimit,
                                         static_cast<std::int32_t>(j), OfficeChartAxisGroup::Primary,
                                         colorScheme, OfficeChartType::Scatter, std::move(x)));
  }
  return result;
}

// Reads what the series states, fills gaps from its layer, notes the first thing that cannot be
// drawn, then settles colours and styles and builds the record. The series must still sit inside
// its layer element, because the parent supplies the marker, line and smoothing defaults.
PlotSeriesEntry OfficeOpenXmlChartSeriesReader::ReadSeries(
    pugi::xml_node series, std::vector<double> values, PlotReadBudget& budget, std::int32_t dataPointLimit,
    std::int32_t pointLimit, std::int32_t position, OfficeChartAxisGroup axisGroup,
    pugi::xml_node colorScheme, OfficeChartType kind, std::optional<std::vector<double>> xValues) {
  const pugi::xml_node shape = Child(series, "c:spPr");
  pugi::xml_node line = Child(shape, "a:ln");
  const pugi::xml_node marker = Child(series, "c:marker");
  const pugi::xml_node markerShape = Child(marker, "c:spPr");
  // Kept apart because values is moved into the settings before the slice explosions, which still
  // need the count, are read.
  const std::size_t valueCount = values.size();

  // Colours, widths and the marker as written.
  const std::optional<OfficeColor> fillColor = SolidFillColor(shape, colorScheme);
  std::optional<OfficeColor> lineColor = SolidFillColor(line, colorScheme);
  const std::optional<double> lineWidth =
      LineWidth(line, "The native chart line width exceeds the supported DrawingML bound.");
  const std::optional<OfficeColor> markerFill = SolidFillColor(markerShape, colorScheme);
  std::optional<double> markerSize;
  if (const pugi::xml_node size = Child(marker, "c:size")) {
    const std::optional<std::int64_t> value = core::text::ParseInt64(size.attribute("val").value());
    // Sizes 2 and 72 are themselves allowed.
    if (value && (*value < 2 || *value > 72))
      throw core::InvalidDataError("The native chart marker size is outside the supported DrawingML bound.");
    if (value) markerSize = static_cast<double>(*value);
  }
  std::optional<OfficeChartMarkerShape> symbol;
  if (const pugi::xml_attribute value = Child(marker, "c:symbol").attribute("val"))
    symbol = ParseMarkerSymbol(value.value());
  // This covers a symbol written as automatic too, so the larger automatic size further down
  // reaches only a series whose symbol is still unset.
  if (symbol && *symbol != OfficeChartMarkerShape::None && !markerSize) markerSize = kDefaultSymbolSize;
  const pugi::xml_node markerLine = Child(markerShape, "a:ln");
  const std::optional<OfficeColor> markerOutline = SolidFillColor(markerLine, colorScheme);
  const std::optional<double> markerOutlineWidth =
      LineWidth(markerLine, "The native chart marker width exceeds the supported DrawingML bound.");

  const std::u16string name = SeriesName(series, position, pointLimit);

  // Point colours.
  const std::vector<pugi::xml_node> points =
      OfficeOpenXmlChartPointStyles::GetBoundedPoints(series, dataPointLimit);
  // Stays none until a point has a colour of its own. Once created it has one slot per value, and
  // empty slots leave the series colour in force.
  std::optional<std::vector<std::optional<OfficeColor>>> pointColors;
  for (pugi::xml_node point : points) {
    const std::optional<std::uint32_t> index = UnsignedValue(Child(point, "c:idx"));
    // A point without an index, or with one past the last value, is skipped without an error; the
    // style check below does the same.
    if (!index || *index >= valueCount) continue;
    const pugi::xml_node pointShape = Child(point, "c:spPr");
    // Looking for the element first separates a point without a solid fill, which is skipped, from
    // a fill that cannot be resolved, which throws.
    if (!Child(pointShape, "a:solidFill")) continue;
    const std::optional<OfficeColor> color = SolidFillColor(pointShape, colorScheme);
    if (!color)
      throw core::NotSupportedError("The chart point fill cannot be resolved for a managed snapshot.");
    if (!pointColors) pointColors.emplace(valueCount);
    (*pointColors)[*index] = color;
  }

  // Layer settings.
  const pugi::xml_node layer = ox::ParentElement(series);
  const std::string_view layerName = ox::LocalName(layer);
  std::optional<std::string> scatterStyle;
  if (ox::Is(layer, ox::QName{"c:scatterChart"}))
    scatterStyle = std::string(Child(layer, "c:scatterStyle").attribute("val").value());
  const bool line3D = ox::Is(layer, ox::QName{"c:line3DChart"});
  const bool is3D = layerName.size() >= 7 && layerName.ends_with("3DChart");
  // Decides for series that write no symbol or an automatic one. Line charts show markers, radar
  // charts only in the "marker" style, and scatter charts unless the style is "line" or "smooth".
  bool defaultMarkers = ox::Is(layer, ox::QName{"c:lineChart"}) ||
                        (scatterStyle && *scatterStyle != "line" && *scatterStyle != "smooth") ||
                        (ox::Is(layer, ox::QName{"c:radarChart"}) &&
                         std::string_view(Child(layer, "c:radarStyle").attribute("val").value()) == "marker");
  if (line3D) defaultMarkers = false;
  const bool automaticSymbol = !symbol || *symbol == OfficeChartMarkerShape::Auto;
  // A written symbol overrides the layer's default in both directions; 3-D lines have no markers
  // at all.
  const bool showMarkers =
      !line3D && (automaticSymbol ? defaultMarkers : *symbol != OfficeChartMarkerShape::None);
  bool drawsLine = true;
  if (!line3D) {
    // An explicit a:noFill on the line comes before the scatter style, which is asked only when
    // the line is not switched off.
    if (Child(line, "a:noFill")) {
      drawsLine = false;
    } else if (scatterStyle) {
      drawsLine = *scatterStyle != "marker";
    }
  } else {
    if (!lineColor) lineColor = fillColor;
    // The ribbon is still drawn, so the line is dropped instead of hiding the series. Later
    // lookups for a dash then find nothing, while colour and width were taken from it earlier.
    if (Child(line, "a:noFill")) line = {};
  }
  // The index picks the automatic marker and is returned with the entry. It may differ from the
  // position, which follows c:order.
  const std::uint32_t index =
      UnsignedValue(Child(series, "c:idx")).value_or(static_cast<std::uint32_t>(position));
  if (showMarkers && automaticSymbol) {
    // Replaces an unset or automatic symbol with a concrete one, so the checks and settings below
    // see the marker that is really used.
    symbol = AutomaticMarker(index);
    if (!markerSize) markerSize = kAutomaticMarkerSize;
  }

  // The first thing the renderer cannot draw.
  std::optional<std::string> feature;
  // Only the first call has an effect, so the order of the checks decides which feature the
  // message names.
  const auto note = [&](const char* text) {
    if (!feature) feature = text;
  };
  const bool filled = IsFilledKind(kind);
  if (showMarkers && symbol == OfficeChartMarkerShape::Picture) note("picture markers");
  // Comes before the shape check, which would refuse the same dash under a more general name.
  if (drawsLine && Child(line, "a:prstDash") && !ReadDash(line).Supported) note("a line dash pattern");
  const bool roundCapDrawn = drawsLine && !line3D && IsLineKind(kind);
  if (!IsSupportedSeriesShape(shape, colorScheme, is3D, drawsLine, IsAreaChart(kind), filled, roundCapDrawn))
    note("a series fill, line or effect");
  // A marker is judged as a filled shape with an outline outside an area chart, so a dashed marker
  // outline is refused. No round cap is allowed for it either.
  if (showMarkers && !IsSupportedSeriesShape(markerShape, colorScheme, false, true, false, true, false))
    note("a marker fill or effect");
  // The series' own element decides first, then the layer's, then the scatter style. A c:smooth of
  // 0 on the series thus keeps straight lines in a "smoothMarker" chart. After the third step the
  // value is set, so it can be read without a test.
  std::optional<bool> smooth = Smoothing(Child(series, "c:smooth"));
  if (!smooth) smooth = Smoothing(Child(layer, "c:smooth"));
  if (!smooth) smooth = scatterStyle && (*scatterStyle == "smooth" || *scatterStyle == "smoothMarker");
  if (*smooth && drawsLine && !line3D) note("smoothed lines");
  if (showMarkers && Child(markerShape, "a:noFill")) note("unfilled markers");
  if (showMarkers && Child(markerLine, "a:noFill")) note("markers without outlines");

  // The series colour.
  std::optional<OfficeColor> color;
  if (line3D) {
    // A hidden ribbon face leaves the line colour as the one to show. The ribbon paint read
    // further down replaces this choice.
    color = Child(shape, "a:noFill") ? lineColor : fillColor;
  } else if (filled) {
    color = fillColor;
  } else if (showMarkers && !drawsLine) {
    // With markers alone the marker fill is what the reader sees, so it comes before line and
    // shape fill.
    color = markerFill ? markerFill : (lineColor ? lineColor : fillColor);
  } else {
    color = lineColor ? lineColor : fillColor;
  }
  bool automaticColor = Colors::HasAutomaticSeriesColor(series);
  // Pie and doughnut series may stay without a colour. For other kinds the automatic colour comes
  // from the context in the budget, and the flag is set even when no colour could be resolved.
  if (!color && kind != OfficeChartType::Pie && kind != OfficeChartType::Doughnut) {
    color = Colors::ResolveSeries(series, colorScheme, budget.Colors(), false);
    if (!color) note("an automatic colour whose theme colours cannot be resolved");
    automaticColor = true;
  }
  // The marker outline has a setting of its own, but a marker fill that differs from the series
  // colour travels as point colours. Only empty slots are filled: for a blue line with red
  // markers, three values and a green second point, the result is red, green, red.
  if (!filled && showMarkers && markerFill && (!color || !(*markerFill == *color))) {
    if (!pointColors) pointColors.emplace(valueCount);
    for (auto& pointColor : *pointColors)
      if (!pointColor) pointColor = markerFill;
  }

  std::optional<OfficeChartPointStyle> seriesStyle =
      OfficeOpenXmlChartPointStyles::ReadSeriesStyle(series, colorScheme);
  // The ribbon paint takes the place of the style, colour and automatic flag worked out above.
  if (line3D) {
    const auto ribbon = OfficeOpenXmlChartPointStyles::ReadRibbonPaint(
        series, static_cast<std::int32_t>(position), budget.Colors(), colorScheme);
    seriesStyle = ribbon.Style;
    color = ribbon.Color;
    automaticColor = ribbon.Automatic;
  }

  std::optional<std::vector<std::optional<OfficeChartPointStyle>>> pointStyles;
  bool unsupportedPoint = false;
  for (pugi::xml_node point : points) {
    const std::optional<std::uint32_t> pointIndex = UnsignedValue(Child(point, "c:idx"));
    if (!pointIndex || *pointIndex >= valueCount) continue;
    const pugi::xml_node pointShape = Child(point, "c:spPr");
    if (OfficeOpenXmlChartPointStyles::HasUnsupportedPointContent(point) ||
        (pointShape && !OfficeOpenXmlChartPointStyles::IsSupported(pointShape, colorScheme, is3D)))
      unsupportedPoint = true;
  }
  // One point that cannot be drawn drops the styles of all points, so that no partial set is
  // passed on. The point colours read earlier stay.
  if (unsupportedPoint) {
    note("data point formatting");
  } else {
    pointStyles =
        OfficeOpenXmlChartPointStyles::Read(points, static_cast<std::int32_t>(valueCount), is3D, colorScheme);
  }

  OfficeSeries::Settings settings;
  settings.Name = name;
  settings.Values = std::move(values);
  settings.XValues = std::move(xValues);
  settings.Color = color;
  settings.PointColors = std::move(pointColors);
  settings.ShowMarkers = showMarkers;
  settings.ShowInLegend = true;
  settings.ShowLine = drawsLine;
  if (markerSize) settings.MarkerSize = core::OfficeLength::FromPoints(*markerSize);
  settings.MarkerShape = symbol;
  // Takes the colour of the marker's outline, not of its fill.
  settings.MarkerColor = markerOutline;
  if (markerOutlineWidth) settings.MarkerOutlineWidth = core::OfficeLength::FromPoints(*markerOutlineWidth);
  if (lineWidth) settings.StrokeWidth = core::OfficeLength::FromPoints(*lineWidth);
  // An unknown or missing dash leaves the default of the settings in place.
  if (const Dash dash = ReadDash(line); dash.Supported) settings.DashStyle = dash.Style;
  if (roundCapDrawn && HasRoundCap(line)) settings.LineCap = core::drawing::OfficeStrokeLineCap::Round;
  settings.Kind = kind;
  settings.AxisGroup = axisGroup;
  // The styles are added through methods that return a series, so their result has to be kept; the
  // same goes for the explosions below.
  OfficeSeries built =
      OfficeSeries(std::move(settings)).WithSeriesStyle(seriesStyle).WithPointStyles(pointStyles);

  if (kind == OfficeChartType::Pie || kind == OfficeChartType::Doughnut) {
    std::optional<std::vector<std::int32_t>> explosions;
    // A failed read is noted like any other feature and leaves the series without explosions.
    if (OfficeOpenXmlChartExplosions::TryRead(series, points, explosions,
                                              static_cast<std::int32_t>(valueCount))) {
      built = built.WithPointExplosions(explosions);
    } else {
      note("slice explosions");
    }
  }

  PlotSeriesEntry entry{std::move(built), std::nullopt, index, automaticColor, false, 0};
  // Has to come after the last note call, since a feature noted later would not reach the entry.
  if (feature)
    entry.UnsupportedMessage = "The chart series '" + core::text::Utf16ToUtf8(name) + "' uses " + *feature +
                               " that the shared chart renderer cannot draw.";
  // Without c:order the entry keeps 0 and HasOrder stays false; callers need the flag to tell this
  // from a written order of 0.
  if (const auto order = UnsignedValue(Child(series, "c:order"))) {
    entry.HasOrder = true;
    entry.Order = *order;
  }
  return entry;
}

}  // namespace marlune::charts::read
