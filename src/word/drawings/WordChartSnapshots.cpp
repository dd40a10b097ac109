// The shared reading path of a Word chart: its Word-level snapshot and the
// chart snapshot the renderer draws.
#include <array>
#include <exception>
#include <memory>
#include <string>

#include "charts/read/ChartElementValues.h"
#include "charts/read/OfficeOpenXmlChartLayoutReader.h"
#include "charts/read/OfficeOpenXmlChartStyleReader.h"
#include "charts/read/OfficeOpenXmlChartTextReader.h"
#include "charts/read/plots/OfficeOpenXmlChartAxisGroups.h"
#include "charts/read/plots/OfficeOpenXmlChartKinds.h"
#include "charts/read/plots/OfficeOpenXmlChartPlotReader.h"
#include "charts/read/plots/OfficeOpenXmlChartRadialLayout.h"
#include "charts/read/plots/OfficeOpenXmlChartSeriesReader.h"
#include "charts/read/workbook/OfficeOpenXmlChartCacheReader.h"
#include "charts/render/axes/AxisTicks.h"
#include "core/Errors.h"
#include "core/office/colors/OfficeOpenXmlThemeColorResolver.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Package.h"
#include "core/text/AsciiCase.h"
#include "core/text/IsBlankUtf8.h"
#include "core/text/Utf.h"
#include "core/text/WhiteSpace.h"
#include "word/drawings/WordChart.h"
#include "word/drawings/WordDrawingLayout.h"
#include "word/package/WordDocument.h"

namespace marlune::word {

namespace ox = core::ooxml;
using charts::OfficeChartType;
using charts::read::OfficeOpenXmlChartSeriesReader;

namespace {

// The same cap goes to the series, cache and plot readers called below; layers are counted against
// their own limit in TryGetOfficeSnapshot.
constexpr std::int32_t kPointLimit = 10'000;
constexpr std::size_t kLayerLimit = 10'000;
constexpr double kDefaultWidthPoints = 450;
constexpr double kDefaultHeightPoints = 300;

pugi::xml_node Child(pugi::xml_node parent, const char* name) {
  return ox::FirstChild(parent, ox::QName{name});
}

// Takes the layer's direct children by local name, whatever their prefix, and keeps their document
// order.
std::vector<pugi::xml_node> SeriesOf(pugi::xml_node layer) {
  std::vector<pugi::xml_node> series;
  for (pugi::xml_node child = ox::FirstElement(layer); child; child = ox::NextElement(child))
    if (ox::LocalName(child) == "ser") series.push_back(child);
  return series;
}

// Scatter series have a reader of their own that is given neither the kind nor the axis group;
// every other layer is read against categories.
std::optional<charts::read::PlotReadResult> ReadLayerSeries(pugi::xml_node layer,
                                                            const std::vector<pugi::xml_node>& series,
                                                            OfficeChartType kind,
                                                            charts::OfficeChartAxisGroup group,
                                                            pugi::xml_node colorScheme) {
  if (ox::Is(layer, ox::QName{"c:scatterChart"}))
    return OfficeOpenXmlChartSeriesReader::ReadScatter(series, colorScheme, kPointLimit, true, nullptr);
  return OfficeOpenXmlChartSeriesReader::ReadCategories(series, kind, colorScheme, group, kPointLimit, true,
                                                        nullptr);
}

bool IsLone3DLayer(pugi::xml_node layer) {
  return ox::Is(layer, ox::QName{"c:bar3DChart"}) || ox::Is(layer, ox::QName{"c:line3DChart"}) ||
         ox::Is(layer, ox::QName{"c:area3DChart"}) || ox::Is(layer, ox::QName{"c:pie3DChart"});
}

}  // namespace

// Joins the a:t texts below c:title and c:tx without a separator, so the runs "Net " and "sales"
// give "Net sales". Trimming waits until the end, which keeps the spaces between runs.
std::optional<std::u16string> WordChart::ReadTitle(pugi::xml_node chart) {
  const pugi::xml_node text = Child(Child(chart, "c:title"), "c:tx");
  if (!text) return std::nullopt;
  std::string runs;
  ox::WalkDescendants(text, [&](pugi::xml_node node) {
    if (ox::Is(node, ox::QName{"a:t"})) runs += ox::Text(node);
    return true;
  });
  // A title without visible run text falls back on the first cached string alone. No cached
  // string, or a blank first one, means no title rather than an empty one.
  if (core::text::IsBlankUtf8(runs)) {
    const std::vector<std::u16string> cached =
        charts::read::OfficeOpenXmlChartCacheReader::ReadCachedStrings(text, kPointLimit);
    if (cached.empty()) return std::nullopt;
    runs = core::text::Utf16ToUtf8(cached.front());
    if (core::text::IsBlankUtf8(runs)) return std::nullopt;
  }
  return core::text::Utf8ToUtf16(core::text::TrimAsciiWhiteSpace(runs));
}

bool WordChart::HasNonIdentityColorSchemeMapping(pugi::xml_node mapping) {
  if (!mapping) return false;
  static constexpr std::array<std::pair<const char*, const char*>, 12> kIdentity{{
      {"w:bg1", "light1"},
      {"w:t1", "dark1"},
      {"w:bg2", "light2"},
      {"w:t2", "dark2"},
      {"w:accent1", "accent1"},
      {"w:accent2", "accent2"},
      {"w:accent3", "accent3"},
      {"w:accent4", "accent4"},
      {"w:accent5", "accent5"},
      {"w:accent6", "accent6"},
      {"w:hyperlink", "hyperlink"},
      {"w:followedHyperlink", "followedHyperlink"},
  }};
  for (const auto& [name, identity] : kIdentity) {
    const std::optional<std::string_view> value = ox::Attribute(mapping, ox::QName{name});
    // A missing attribute counts as a different mapping, just as another value does. An element
    // without attributes therefore answers true, although a missing element answers false.
    if (!value || *value != identity) return true;
  }
  return false;
}

bool WordChart::IsChartPlotElement(pugi::xml_node element) {
  const std::string_view name = ox::LocalName(element);
  // The length test comes first so that size() - 5 cannot wrap. The ending alone decides:
  // "bubbleChart" counts as a chart layer, "catAx" does not.
  return name.size() > 4 && core::text::EqualsIgnoringAsciiCase(name.substr(name.size() - 5), "chart");
}

// Here the qualified name must match the list, so a layer such as c:bubbleChart passes
// IsChartPlotElement but not this test.
bool WordChart::IsSupportedChartPlotElement(pugi::xml_node element) {
  for (const char* name :
       {"c:barChart", "c:bar3DChart", "c:lineChart", "c:line3DChart", "c:areaChart", "c:area3DChart",
        "c:radarChart", "c:scatterChart", "c:pieChart", "c:pie3DChart", "c:doughnutChart"})
    if (ox::Is(element, ox::QName{name})) return true;
  return false;
}

bool WordChart::HasSingleSupportedChartElement(pugi::xml_node plotArea) {
  int layers = 0;
  int supported = 0;
  for (pugi::xml_node child = ox::FirstElement(plotArea); child; child = ox::NextElement(child)) {
    if (!IsChartPlotElement(child)) continue;
    ++layers;
    if (IsSupportedChartPlotElement(child)) ++supported;
  }
  // Both counts are needed: a bar layer beside a bubble layer gives 2 and 1, a lone bubble layer 1
  // and 0, and both are refused.
  return layers == 1 && supported == 1;
}

std::u16string WordChart::ReadDrawingName() const {
  const std::optional<WordDrawingLayoutInfo> layout = WordDrawingLayoutReader::TryRead(drawing_);
  return layout ? core::text::Utf8ToUtf16(layout->Name) : std::u16string();
}

double WordChart::GetWidthPoints() const {
  const std::optional<WordDrawingLayoutInfo> layout = WordDrawingLayoutReader::TryRead(drawing_);
  // A point is 12,700 EMU, so a width of 5,486,400 EMU gives 432 points.
  return layout ? static_cast<double>(layout->WidthEmu) / 12'700.0 : kDefaultWidthPoints;
}

double WordChart::GetHeightPoints() const {
  const std::optional<WordDrawingLayoutInfo> layout = WordDrawingLayoutReader::TryRead(drawing_);
  return layout ? static_cast<double>(layout->HeightEmu) / 12'700.0 : kDefaultHeightPoints;
}

// Climbs from the series' parent towards the root, comparing each ancestor with the chart element
// as it is looked up now. A null chart matches no ancestor and so ends in the same error.
void WordChart::RequireChartAttachment(pugi::xml_node series) const {
  const pugi::xml_node chart = ChartElement();
  for (pugi::xml_node ancestor = ox::ParentElement(series); ancestor; ancestor = ox::ParentElement(ancestor))
    if (chart && ancestor == chart) return;
  throw core::InvalidOperationError("The chart item is no longer attached to this chart.");
}

// Reads one series in its place: the parent must be a layer of a known kind and the grandparent
// the plot area, which is needed to tell the layer's axis group.
charts::OfficeSeries WordChart::ReadAttachedSeries(pugi::xml_node series) const {
  RequireChartAttachment(series);
  const pugi::xml_node layer = ox::ParentElement(series);
  OfficeChartType kind;
  // kind holds no value until TryReadKind answers true, so nothing may read it before this check.
  if (!charts::read::TryReadKind(layer, kind))
    throw core::NotSupportedError("This native series cannot be inspected.");
  const pugi::xml_node plotArea = ox::ParentElement(layer);
  if (!ox::Is(plotArea, ox::QName{"c:plotArea"}))
    throw core::NotSupportedError("The native series has no plot area.");
  const charts::OfficeChartAxisGroup group =
      charts::read::OfficeOpenXmlChartAxisGroups::Create(plotArea).Read(layer)
          ? charts::OfficeChartAxisGroup::Secondary
          : charts::OfficeChartAxisGroup::Primary;
  // The list holds just this series, so the first entry of the result is the one asked for.
  const auto read = ReadLayerSeries(layer, {series}, kind, group, document_->ReadColorScheme());
  if (!read || read->Entries.empty())
    throw core::InvalidOperationError("The series has no readable cached values.");
  return read->Entries.front().Series;
}

// Title and radial layout come from the chart element passed in, while name and size come from the
// drawing. The element should therefore be the one data was read from.
WordChartInfo WordChart::CreateSnapshot(pugi::xml_node chart, std::shared_ptr<const WordChartData> data,
                                        WordChartSnapshotKind kind) const {
  return WordChartInfo(ReadDrawingName(), ReadTitle(chart), std::move(data),
                       std::make_shared<const charts::OfficeChartRadialLayout>(
                           charts::read::OfficeOpenXmlChartRadialLayout::Read(chart)),
                       kind, GetWidthPoints(), GetHeightPoints());
}

// Reads the one supported layer into a WordChartData and wraps it with CreateSnapshot. Exceptions
// from any step, such as ToWordSnapshotKind refusing a kind, become false, and info is left empty
// on every failure.
bool WordChart::TryGetSnapshot(std::optional<WordChartInfo>& info) const {
  info.reset();
  try {
    const pugi::xml_node chart = ChartElement();
    const pugi::xml_node plotArea = Child(chart, "c:plotArea");
    if (!HasSingleSupportedChartElement(plotArea)) return false;
    pugi::xml_node layer;
    // The check above has proved that exactly one child matches, so layer is set once and is not
    // null.
    for (pugi::xml_node child = ox::FirstElement(plotArea); child; child = ox::NextElement(child))
      if (IsChartPlotElement(child) && IsSupportedChartPlotElement(child)) layer = child;
    OfficeChartType kind;
    if (!charts::read::TryReadKind(layer, kind)) return false;
    // The layer is read as primary without a look at its axes, unlike in ReadAttachedSeries.
    const auto read = ReadLayerSeries(layer, SeriesOf(layer), kind, charts::OfficeChartAxisGroup::Primary,
                                      document_->ReadColorScheme());
    if (!read) return false;
    auto data = std::make_shared<WordChartData>();
    data->Categories = read->Categories;
    for (const charts::read::PlotSeriesEntry& entry : read->Entries) {
      // One unsupported series refuses the whole chart, so a snapshot does not silently lack a
      // series.
      if (entry.UnsupportedMessage) return false;
      // These entries hold their series but no element: ToOfficeSeries answers from the held one
      // without using the chart pointer, and RequireAttached throws for them.
      data->Series.emplace_back(entry.Series, pugi::xml_node(), this);
    }
    info.emplace(CreateSnapshot(chart, std::move(data), ToWordSnapshotKind(kind)));
    return true;
  } catch (const std::exception&) {
    info.reset();
    return false;
  }
}

// Rules out charts the readers cannot show faithfully, then counts the layers to choose between
// the flat and the shared path. The snapshot is emptied at the start and again after an exception,
// so a caller does not find an old or half-made one.
bool WordChart::TryGetOfficeSnapshot(std::optional<charts::OfficeChartSnapshot>& snapshot) const {
  snapshot.reset();
  try {
    // ChartElement may fall back on the element stored at construction, so it does not prove that
    // the part still exists. The shared path dereferences ChartPart and needs this check.
    if (ChartPart() == nullptr) return false;
    const pugi::xml_node chart = ChartElement();
    if (!chart || charts::read::OfficeOpenXmlChartTextReader::HasUncachedFormulaTitle(chart)) return false;
    ox::Part* main = document_->Package().MainDocumentPart();
    ox::Part* settings = main != nullptr ? main->FirstPartOfType(ox::RelationshipTypes::kSettings) : nullptr;
    // A document without a settings part has no mapping to test and goes on.
    if (settings != nullptr &&
        HasNonIdentityColorSchemeMapping(Child(settings->Root(), "w:clrSchemeMapping")))
      return false;
    std::vector<pugi::xml_node> layers;
    const pugi::xml_node plotArea = Child(chart, "c:plotArea");
    for (pugi::xml_node child = ox::FirstElement(plotArea); child; child = ox::NextElement(child)) {
      if (!charts::read::IsLayerName(ox::LocalName(child), false)) continue;
      layers.push_back(child);
      // The test follows the push, so 10,000 layers pass and the next one refuses the chart.
      if (layers.size() > kLayerLimit) return false;
    }
    // A single c:bar3DChart takes the flat path; the same layer beside a c:lineChart takes the
    // shared one.
    if (layers.size() == 1 && IsLone3DLayer(layers.front()))
      return TryGetFlatSnapshot(layers.front(), snapshot);
    return TryGetSharedSnapshot(*ChartPart(), chart, snapshot);
  } catch (const std::exception&) {
    snapshot.reset();
    return false;
  }
}

// Builds the chart snapshot out of the Word-level one, so whatever TryGetSnapshot refuses is
// refused here too.
bool WordChart::TryGetFlatSnapshot(pugi::xml_node layer,
                                   std::optional<charts::OfficeChartSnapshot>& snapshot) const {
  std::optional<WordChartInfo> info;
  OfficeChartType kind;
  // The kind is read from the layer again because info carries only the Word-level kind, while the
  // snapshot takes the general one.
  if (!TryGetSnapshot(info) || !charts::read::TryReadKind(layer, kind)) return false;
  std::vector<charts::OfficeSeries> series;
  for (const WordChartSeries& entry : info->Data().Series) series.push_back(entry.ToOfficeSeries());
  // The null pointers stand for style and layout. The bubble scale of 100 and the area mode merely
  // fill their places, since IsLone3DLayer admits no bubble layer.
  snapshot.emplace(
      info->Name(), info->Title(), kind,
      std::make_shared<const charts::OfficeChartData>(info->Data().Categories, std::move(series)),
      core::OfficeLength::FromPoints(info->WidthPoints()),
      core::OfficeLength::FromPoints(info->HeightPoints()), nullptr, nullptr, 100,
      charts::OfficeChartBubbleSizeMode::Area, info->RadialLayout());
  return true;
}

// Runs the readers in the order their results are needed: the plot gives kind, categories and
// data, the text reader gives typefaces and context, and style and layout build on both. A refusal
// at any step returns false before the snapshot is filled, except for the axis check at the end.
bool WordChart::TryGetSharedSnapshot(ox::Part& chartPart, pugi::xml_node chart,
                                     std::optional<charts::OfficeChartSnapshot>& snapshot) const {
  namespace read = charts::read;
  const pugi::xml_node colorScheme = document_->ReadColorScheme();
  read::OfficeOpenXmlChartPlotReader::Outputs outputs;
  const std::optional<read::PlotReadResult> plot =
      read::OfficeOpenXmlChartPlotReader::ReadPlot(chartPart, chart, colorScheme, kPointLimit, outputs);
  // On success outputs holds the kind and the bubble settings, which the style, the layout and the
  // snapshot use below.
  if (!plot) return false;
  // The font scheme is a sibling of the colour scheme in the theme, so it is reached through their
  // common parent.
  const read::OfficeOpenXmlChartTextReader text(
      ox::FirstChild(ox::ParentElement(colorScheme), ox::QName{"a:fontScheme"}));
  std::optional<charts::OfficeChartStyle> sharedTextStyle;
  if (!text.TryReadSharedTextStyle(chart, sharedTextStyle)) return false;
  std::optional<std::string> axisTitleTypeface;
  if (!text.TryReadAxisTitleTypeface(chart, axisTitleTypeface,
                                     read::OfficeOpenXmlChartTextReader::ReadChartDefaultTypeface(chart)))
    return false;
  const std::shared_ptr<const charts::OfficeChartData> data = plot->ToData();
  const auto context = read::OfficeOpenXmlChartTextReader::CreateTextContext(
      chart, core::OfficeOpenXmlThemeColorResolver::ResolveChartColorMap(chartPart), colorScheme);
  // The labels are read once, by the style reader, and handed on (the
  // style reader reads none for bubbles).
  read::LabelLayout labels;
  // Has to run before the layout is read, because it fills labels through the pointer. The
  // category count comes from the plot already read.
  auto style =
      std::make_shared<const charts::OfficeChartStyle>(read::OfficeOpenXmlChartStyleReader::ReadStyle(
          chartPart, chart, static_cast<std::int32_t>(plot->Categories.size()), sharedTextStyle, context,
          outputs.Kind, &labels));
  // For a bubble chart labels was left unfilled, and the null pointer keeps the layout reader from
  // taking it for a result.
  auto layout =
      std::make_shared<const charts::OfficeChartLayout>(read::OfficeOpenXmlChartLayoutReader::ReadLayout(
          &chartPart, chart, outputs.Kind, context, axisTitleTypeface, *data,
          outputs.Kind == OfficeChartType::Bubble ? nullptr : &labels));
  // style and layout are moved into the snapshot and are empty afterwards; data is shared with it.
  snapshot.emplace(ReadDrawingName(), ReadTitle(chart), outputs.Kind, data,
                   core::OfficeLength::FromPoints(GetWidthPoints()),
                   core::OfficeLength::FromPoints(GetHeightPoints()), std::move(style), std::move(layout),
                   outputs.BubbleScale,
                   outputs.BubbleSizeRepresentsWidth ? charts::OfficeChartBubbleSizeMode::Width
                                                     : charts::OfficeChartBubbleSizeMode::Area,
                   std::make_shared<const charts::OfficeChartRadialLayout>(
                       read::OfficeOpenXmlChartRadialLayout::Read(chart)));
  // The check takes a finished snapshot, so it can only come last. A refused one is cleared so
  // that false does not leave a filled snapshot behind.
  if (charts::render::HasUnsupportedAxisUnitBudget(*snapshot)) {
    snapshot.reset();
    return false;
  }
  return true;
}

}  // namespace marlune::word
