/*
 * Builds the snapshot that the renderer draws from a chart's cached XML, or gives a reason why it
 * cannot. TryCreateNativeWordChartSnapshot first looks at the plot area and sends combined, bubble
 * and specially formatted charts to the shared reader. Any other chart is read directly: series
 * and categories first, then name, style and layout, which need their counts, then the radial
 * settings. Failures come back as false with a note instead of as exceptions for the error types
 * caught here. Both ways use the same size calculation, which the placeholder shares too.
 */
#include "convert/charts/NativeChartSnapshot.h"

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

#include "charts/read/ChartProjectionNotes.h"
#include "charts/read/plots/OfficeOpenXmlChartKinds.h"
#include "convert/charts/NativeChartLayout.h"
#include "convert/charts/NativeChartSeries.h"
#include "convert/charts/NativeChartStyle.h"
#include "convert/charts/NativeChartXml.h"
#include "convert/drawings/NativeDrawingColors.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Package.h"
#include "core/text/ParseInteger.h"
#include "core/text/Utf.h"
#include "core/text/WhiteSpace.h"
#include "word/drawings/WordChart.h"

namespace marlune::convert {

namespace ox = core::ooxml;
using charts::OfficeChartType;

namespace {

// All sizes are in points, 72 to the inch, so the default is 5 by 3 inches. A point is 12700 EMU,
// the unit of wp:extent.
constexpr double kDefaultWidth = 360;
constexpr double kDefaultHeight = 216;
constexpr double kMaximumWidth = 1584;
constexpr double kMaximumHeight = 460;
constexpr double kMinimumWidth = 72;
constexpr double kMinimumHeight = 54;
constexpr double kEmuPerPoint = 12700;

constexpr const char* kNoPlotArea = "Word chart part does not contain a plot area with cached chart data.";
constexpr const char* kUnsupportedType =
    "Word chart type is not supported by the shared Vantrelox chart renderer.";
constexpr const char* kNoData =
    "Word chart does not contain cached categories and values that can be rendered without Office.";
constexpr const char* kInvalidRadial =
    "Word chart contains invalid pie rotation or doughnut hole metadata and cannot be rendered.";
constexpr const char* kSharedRefused =
    "Word charts are not partially exported when complete cached data and supported appearance cannot be "
    "projected through the shared chart reader.";
constexpr const char* kSharedTooLarge =
    "Word chart cache exceeds the maximum supported PDF series or point count.";

// A lone chart whose type is not in this list is refused with kUnsupportedType. Bubble charts are
// left out because they have gone to the shared reader before the list is consulted.
constexpr std::array<std::string_view, 12> kSupported = {
    "barChart", "bar3DChart", "lineChart",     "line3DChart", "areaChart",    "area3DChart",
    "pieChart", "pie3DChart", "doughnutChart", "radarChart",  "scatterChart", "stockChart"};

// Returns false in every case, so that a caller can set the reason and leave in one statement.
bool Refuse(std::optional<std::string>& note, std::string reason) {
  note = std::move(reason);
  return false;
}

std::optional<std::int64_t> ExtentValue(pugi::xml_node drawing, const char* attribute) {
  // The inline host is tried before the anchor, and the first extent that carries the attribute
  // decides.
  for (ox::QName host : {ox::QName{"wp:inline"}, ox::QName{"wp:anchor"}}) {
    const pugi::xml_node extent = ox::FirstChild(ox::FirstChild(drawing, host), ox::QName{"wp:extent"});
    if (const pugi::xml_attribute value = extent.attribute(attribute))
      return core::text::ParseInt64(value.value());
  }
  return std::nullopt;
}

// Gives an empty node when the package has no Word main document or that document has no theme;
// reading then goes on without theme colours.
pugi::xml_node ThemeColorScheme(ox::Part& chartPart) {
  ox::Part* main = chartPart.OwningPackage().MainDocumentPart();
  if (main == nullptr || !ox::Package::IsWordMainDocument(*main)) return {};
  ox::Part* theme = main->FirstPartOfType(ox::RelationshipTypes::kTheme);
  if (theme == nullptr) return {};
  return ox::FirstChild(ox::FirstChild(theme->Root(), ox::QName{"a:themeElements"}),
                        ox::QName{"a:clrScheme"});
}

}  // namespace

// Tries the drawing's own name, then the title, then the part name. The fixed text at the end
// makes sure that a name is always returned.
std::u16string GetNativeWordChartName(const word::WordChart& chart, ox::Part& part,
                                      const std::optional<std::u16string>& title) {
  const pugi::xml_node docPr =
      ox::FirstChild(ox::FirstChild(chart.Drawing(), ox::QName{"wp:inline"}), ox::QName{"wp:docPr"});
  std::u16string name = core::text::Utf8ToUtf16(docPr.attribute("name").value());
  if (!core::text::IsBlank(name)) return name;
  if (title) return *title;
  if (!part.Name().empty()) return core::text::Utf8ToUtf16(part.Name());
  return u"Word chart";
}

// Goes by the end of the name alone, so types that cannot be drawn are listed too. They count when
// the caller checks whether the plot area holds more than one chart.
bool IsNativeWordChartElement(pugi::xml_node element) {
  const std::string_view name = ox::LocalName(element);
  return name.size() >= 5 && name.ends_with("Chart");
}

bool IsNativeSupportedWordChartElement(pugi::xml_node element) {
  // The element must share the namespace of its parent, so a foreign element that happens to be
  // called barChart is not taken.
  if (ox::NamespaceOf(element) != ox::NamespaceOf(ox::ParentElement(element))) return false;
  return std::find(kSupported.begin(), kSupported.end(), ox::LocalName(element)) != kSupported.end();
}

bool TryMapNativeWordChartKind(pugi::xml_node element, OfficeChartType& kind) {
  // The direct reader draws no bubbles: those go to the shared reader.
  if (!charts::read::TryReadKind(element, kind) || kind == OfficeChartType::Bubble) {
    // The kind is set on failure as well, since the reader may already have written Bubble. A
    // caller that ignores the result therefore still holds a drawable kind.
    kind = OfficeChartType::ColumnClustered;
    return false;
  }
  return true;
}

bool HasMaterialNativeLegendFrame(pugi::xml_node chart) {
  const pugi::xml_node shape =
      ox::FirstChild(ox::FirstChild(chart, ox::QName{"c:legend"}), ox::QName{"c:spPr"});
  for (pugi::xml_node child : ox::ElementChildren(shape)) {
    if (ox::Is(child, ox::QName{"a:noFill"})) continue;
    if (ox::Is(child, ox::QName{"a:ln"})) {
      // An outline counts unless it contains a:noFill, whatever its attributes, so even an empty
      // a:ln makes the frame material.
      if (!ox::FirstChild(child, ox::QName{"a:noFill"})) return true;
      continue;
    }
    // An empty fill element, with neither attributes nor children, says nothing and is passed
    // over.
    if (child.first_attribute() || ox::FirstElement(child)) return true;
  }
  return false;
}

// Only the presence of a limit or unit on some value axis matters; its value is not read here.
bool HasNativeExplicitValueAxisScale(pugi::xml_node plotArea) {
  for (pugi::xml_node axis : ox::ElementChildren(plotArea)) {
    if (!ox::Is(axis, ox::QName{"c:valAx"})) continue;
    const pugi::xml_node scaling = ox::FirstChild(axis, ox::QName{"c:scaling"});
    if (ox::FirstChild(axis, ox::QName{"c:majorUnit"}) || ox::FirstChild(axis, ox::QName{"c:minorUnit"}) ||
        ox::FirstChild(scaling, ox::QName{"c:min"}) || ox::FirstChild(scaling, ox::QName{"c:max"}))
      return true;
  }
  return false;
}

// Stricter than the legend test: any child except a:noFill and a:ln counts, even an empty one. An
// a:ln with a width counts here although it holds a:noFill, while an empty a:ln does not.
bool HasMaterialNativeChartAreaShape(pugi::xml_node chartSpace) {
  const pugi::xml_node shape = ox::FirstChild(chartSpace, ox::QName{"c:spPr"});
  for (pugi::xml_node child : ox::ElementChildren(shape)) {
    if (ox::Is(child, ox::QName{"a:noFill"})) continue;
    if (!ox::Is(child, ox::QName{"a:ln"})) return true;
    if (child.first_attribute()) return true;
    for (pugi::xml_node part : ox::ElementChildren(child))
      if (!ox::Is(part, ox::QName{"a:noFill"})) return true;
  }
  return false;
}

std::pair<double, double> GetNativeWordChartSizePoints(const word::WordChart& chart) {
  const std::optional<std::int64_t> cx = ExtentValue(chart.Drawing(), "cx");
  const std::optional<std::int64_t> cy = ExtentValue(chart.Drawing(), "cy");
  // Each side falls back to its default on its own if it is missing, zero or negative. 4572000 EMU
  // gives 360 points.
  const double width = cx && *cx > 0 ? static_cast<double>(*cx) / kEmuPerPoint : kDefaultWidth;
  const double height = cy && *cy > 0 ? static_cast<double>(*cy) / kEmuPerPoint : kDefaultHeight;
  // One factor for both sides keeps the proportions, and the 1.0 prevents enlarging. A chart of
  // 3168 by 460 gets 0.5 and becomes 1584 by 230.
  const double scale = std::min({kMaximumWidth / width, kMaximumHeight / height, 1.0});
  // The minimums come last and can change the proportions: 3168 by 72 scales to 1584 by 36, and
  // the height is then raised to 54.
  return {std::max(kMinimumWidth, width * scale), std::max(kMinimumHeight, height * scale)};
}

bool TryCreateSharedNativeWordChartSnapshot(const word::WordChart& chart,
                                            std::optional<charts::OfficeChartSnapshot>& snapshot,
                                            std::optional<std::string>& reason) {
  // Both outputs are cleared first, so a refusal never leaves an old snapshot or reason behind.
  snapshot.reset();
  reason.reset();
  std::optional<charts::OfficeChartSnapshot> shared;
  if (!chart.TryGetOfficeSnapshot(shared) || !shared) return Refuse(reason, kSharedRefused);
  const charts::OfficeChartData& data = shared->Data();
  // The limits are inclusive: 256 series and 4096 points still pass.
  bool tooLarge = data.Series().size() > 256 || data.Categories().size() > 4096;
  for (const charts::OfficeSeries& series : data.Series())
    tooLarge = tooLarge || series.Values().size() > 4096;
  if (tooLarge) return Refuse(reason, kSharedTooLarge);
  const auto [width, height] = GetNativeWordChartSizePoints(chart);
  // The size the shared reader found is replaced, so that charts from either reader follow the
  // same limits.
  snapshot = shared->WithSize(core::OfficeLength::FromPoints(width), core::OfficeLength::FromPoints(height));
  return true;
}

bool TryCreateNativeWordChartSnapshot(const word::WordChart& chart,
                                      std::optional<charts::OfficeChartSnapshot>& snapshot,
                                      std::optional<std::string>& note) {
  snapshot.reset();
  note.reset();
  ox::Part* part = chart.ChartPart();
  const pugi::xml_node chartSpace = part != nullptr ? part->Root() : pugi::xml_node();
  const pugi::xml_node chartElement = ox::FirstChild(chartSpace, ox::QName{"c:chart"});
  const pugi::xml_node plotArea = ox::FirstChild(chartElement, ox::QName{"c:plotArea"});
  if (!plotArea) return Refuse(note, kNoPlotArea);

  std::vector<pugi::xml_node> listed;
  for (pugi::xml_node child : ox::ElementChildren(plotArea))
    if (IsNativeWordChartElement(child)) listed.push_back(child);
  const bool bubble = std::any_of(listed.begin(), listed.end(), [](pugi::xml_node element) {
    return ox::Is(element, ox::QName{"c:bubbleChart"});
  });
  const bool dataTable = static_cast<bool>(ox::FirstChild(plotArea, ox::QName{"c:dTable"}));
  // These charts need more than the direct reader covers. With a data table, axis scales and the
  // chart area's shape no longer count and the chart is read directly. The shared reader's answer
  // is final; a refusal does not come back to the code below.
  if (listed.size() > 1 || bubble || HasMaterialNativeLegendFrame(chartElement) ||
      (!dataTable &&
       (HasNativeExplicitValueAxisScale(plotArea) || HasMaterialNativeChartAreaShape(chartSpace))))
    return TryCreateSharedNativeWordChartSnapshot(chart, snapshot, note);

  // At most one element is listed by now, so this either accepts that one or refuses the chart,
  // also when the list is empty.
  const auto supported = std::find_if(listed.begin(), listed.end(), IsNativeSupportedWordChartElement);
  if (supported == listed.end()) return Refuse(note, kUnsupportedType);
  const pugi::xml_node chartType = *supported;
  OfficeChartType kind = OfficeChartType::ColumnClustered;
  TryMapNativeWordChartKind(chartType, kind);

  // Declared outside the try block because they are moved into the snapshot further down.
  std::vector<std::u16string> categories;
  std::vector<charts::OfficeSeries> series;
  std::pair<double, double> size;
  std::optional<std::u16string> title;
  std::u16string name;
  std::shared_ptr<const charts::OfficeChartStyle> style;
  std::shared_ptr<const charts::OfficeChartLayout> layout;
  // The reader's limits and the records' own checks refuse the chart: one
  // chart that cannot be drawn never ends the report.
  try {
    const pugi::xml_node colorScheme = ThemeColorScheme(*part);
    const NativeDrawingThemeColors themeColors = GetNativeDrawingThemeColors(colorScheme);
    series = ExtractNativeWordChartSeries(*part, chartElement, chartType, kind, themeColors, colorScheme,
                                          categories);
    // A chart whose series were all skipped ends here, before style and layout are built from the
    // counts.
    if (series.empty() || categories.empty()) return Refuse(note, kNoData);
    size = GetNativeWordChartSizePoints(chart);
    title = GetFirstNativeWordChartText(ox::FirstChild(chartElement, ox::QName{"c:title"}));
    name = GetNativeWordChartName(chart, *part, title);
    style = CreateNativeWordChartStyle(*part, chartElement, chartType, plotArea, kind,
                                       static_cast<std::int64_t>(categories.size()),
                                       static_cast<std::int64_t>(series.size()), themeColors, colorScheme);
    layout = CreateNativeWordChartLayout(chartElement, chartType, plotArea, kind,
                                         static_cast<std::int64_t>(categories.size()));
  } catch (const core::InvalidDataError& error) {
    return Refuse(note, error.what());
  } catch (const core::ArgumentError& error) {
    return Refuse(note, error.what());
  }
  std::shared_ptr<const charts::OfficeChartRadialLayout> radial;
  // Faulty rotation or hole values raise several error types; all of them get one fixed text
  // instead of their own message.
  try {
    radial = std::make_shared<const charts::OfficeChartRadialLayout>(chart.RadialLayout());
  } catch (const core::ArgumentOutOfRangeError&) {
    return Refuse(note, kInvalidRadial);
  } catch (const core::FormatError&) {
    return Refuse(note, kInvalidRadial);
  } catch (const core::OverflowError&) {
    return Refuse(note, kInvalidRadial);
  }
  try {
    // Categories and series are moved away here, so anything that needs their sizes has to run
    // earlier.
    auto data = std::make_shared<const charts::OfficeChartData>(std::move(categories), std::move(series));
    // If the constructor throws, the optional is left empty, so a refused chart never hands out a
    // half-built snapshot.
    snapshot.emplace(std::move(name), std::move(title), kind, std::move(data),
                     core::OfficeLength::FromPoints(size.first), core::OfficeLength::FromPoints(size.second),
                     std::move(style), std::move(layout), 100.0, charts::OfficeChartBubbleSizeMode::Area,
                     std::move(radial));
  } catch (const core::ArgumentError& error) {
    return Refuse(note, error.what());
  }
  // A note can accompany success too, so callers have to go by the return value and not by whether
  // a note is set.
  note = charts::read::DescribeProjection(chartType);
  return true;
}

}  // namespace marlune::convert
