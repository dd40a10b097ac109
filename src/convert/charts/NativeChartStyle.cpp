/*
 * Builds the style of a directly read chart from its XML. The palette is filled in layers,
 * automatic or default colours first and explicit colours from the XML over them, so a later step
 * wins over an earlier one. Pie and doughnut charts get one entry per category, other kinds one
 * per series. The remaining paint is looked up piece by piece through small helpers that return
 * none when nothing resolves, and the fallback constants are applied only when the settings are
 * filled in at the end. An unresolvable colour therefore never stops the chart; only too many
 * points or series does, by exception.
 */
#include "convert/charts/NativeChartStyle.h"

#include <vector>

#include "convert/charts/NativeChartAxes.h"
#include "convert/charts/NativeChartXml.h"
#include "core/office/colors/OfficeOpenXmlChartAutomaticColors.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Package.h"

namespace marlune::convert {

namespace ox = core::ooxml;
using charts::OfficeChartType;
using core::OfficeColor;
using Automatic = core::OfficeOpenXmlChartAutomaticColors;

namespace {

// Fallbacks for paint that the XML leaves out or that does not resolve; black also serves as the
// fixed text colour.
constexpr OfficeColor kBackground(0xFF, 0xFF, 0xFF);
constexpr OfficeColor kBorder(0x7F, 0x7F, 0x7F);
constexpr OfficeColor kBlack(0, 0, 0);
constexpr OfficeColor kGridLine(0xD9, 0xD9, 0xD9);

// Looks only at a direct a:solidFill child, so a shape with another kind of fill gives none and
// the caller's fallback applies.
std::optional<OfficeColor> FillOf(pugi::xml_node shapeProperties, const NativeDrawingThemeColors& themes) {
  const pugi::xml_node fill = ox::FirstChild(shapeProperties, ox::QName{"a:solidFill"});
  OfficeColor color;
  if (!fill || !TryGetNativeDrawingColor(fill, color, &themes)) return std::nullopt;
  return color;
}

std::optional<OfficeColor> OutlineOf(pugi::xml_node shapeProperties, const NativeDrawingThemeColors& themes) {
  OfficeColor color;
  if (!TryGetNativeDrawingOutlineColor(shapeProperties, color, &themes)) return std::nullopt;
  return color;
}

pugi::xml_node GridLineShape(pugi::xml_node axis) {
  return ox::FirstChild(ox::FirstChild(axis, ox::QName{"c:majorGridlines"}), ox::QName{"c:spPr"});
}

}  // namespace

// The search hands back the axis, not its colour, so the outline is resolved once to accept a
// candidate and again to return it.
std::optional<OfficeColor> TryGetNativeWordChartAxisLineColor(const NativeWordChartAxes& axes, ox::QName type,
                                                              const NativeDrawingThemeColors& themes) {
  const pugi::xml_node axis = axes.FirstLinkedThenAny(type, [&](pugi::xml_node candidate) {
    return OutlineOf(ox::FirstChild(candidate, ox::QName{"c:spPr"}), themes).has_value();
  });
  if (!axis) return std::nullopt;
  return OutlineOf(ox::FirstChild(axis, ox::QName{"c:spPr"}), themes);
}

bool HasNativeWordChartMajorGridLines(const NativeWordChartAxes& axes) {
  // The first axis with c:majorGridlines settles the answer and later ones are not looked at; none
  // means no axis in the list has the element.
  const auto decide = [](const std::vector<pugi::xml_node>& list) -> std::optional<bool> {
    for (pugi::xml_node axis : list) {
      if (ox::FirstChild(axis, ox::QName{"c:majorGridlines"}))
        return !HasNativeDrawingOutlineNoFill(GridLineShape(axis));
    }
    return std::nullopt;
  };
  const std::vector<pugi::xml_node> linked = axes.Linked(ox::QName{"c:valAx"});
  // Linked axes are final: when they have no grid lines the answer is false, even if another value
  // axis of the plot area has some.
  if (!linked.empty()) return decide(linked).value_or(false);
  const std::vector<pugi::xml_node> all = axes.All(ox::QName{"c:valAx"});
  // No value axis at all, as in a pie chart, counts as shown; value axes without grid lines count
  // as hidden.
  if (all.empty()) return true;
  return decide(all).value_or(false);
}

std::optional<OfficeColor> GetNativeWordChartTitleColor(pugi::xml_node chart,
                                                        const NativeDrawingThemeColors& themes) {
  std::optional<OfficeColor> color;
  // Run properties whose fill does not resolve do not end the walk; it goes on until one yields a
  // colour.
  ox::WalkDescendantsUntil(ox::FirstChild(chart, ox::QName{"c:title"}), [&](pugi::xml_node node) {
    if (!ox::Is(node, ox::QName{"a:defRPr"}) && !ox::Is(node, ox::QName{"a:rPr"}))
      return ox::WalkStep::Descend;
    color = FillOf(node, themes);
    return color ? ox::WalkStep::Stop : ox::WalkStep::Descend;
  });
  return color;
}

// The fill is tried first for every kind. The outline counts only for line-like kinds, so a column
// with just a coloured border keeps its automatic colour.
std::optional<OfficeColor> TryGetNativeWordChartSeriesColor(pugi::xml_node series, OfficeChartType kind,
                                                            const NativeDrawingThemeColors& themes) {
  const pugi::xml_node shape = ox::FirstChild(series, ox::QName{"c:spPr"});
  if (auto fill = FillOf(shape, themes)) return fill;
  if (IsNativeWordLineLikeChart(kind)) return OutlineOf(shape, themes);
  return std::nullopt;
}

std::optional<OfficeColor> GetNativeWordChartAxisLineColor(const NativeWordChartAxes& axes,
                                                           const NativeDrawingThemeColors& themes) {
  if (auto color = TryGetNativeWordChartAxisLineColor(axes, ox::QName{"c:valAx"}, themes)) return color;
  return TryGetNativeWordChartAxisLineColor(axes, ox::QName{"c:catAx"}, themes);
}

std::optional<OfficeColor> GetNativeWordChartMajorGridLineColor(const NativeWordChartAxes& axes,
                                                                const NativeDrawingThemeColors& themes) {
  // A candidate is accepted by its resolved colour, not by merely having grid lines, so this can
  // pick another axis than the one that decides whether they show.
  const pugi::xml_node axis = axes.FirstLinkedThenAny(ox::QName{"c:valAx"}, [&](pugi::xml_node candidate) {
    return OutlineOf(GridLineShape(candidate), themes).has_value();
  });
  if (!axis) return std::nullopt;
  return OutlineOf(GridLineShape(axis), themes);
}

std::shared_ptr<const charts::OfficeChartStyle> CreateNativeWordChartStyle(
    ox::Part& chartPart, pugi::xml_node chart, pugi::xml_node chartTypeElement, pugi::xml_node plotArea,
    OfficeChartType kind, std::int64_t categoryCount, std::int64_t seriesCount,
    const NativeDrawingThemeColors& themeColors, pugi::xml_node colorScheme) {
  // Both limits are checked before the counts are used to size the palette.
  EnsureNativeWordChartPointCount(categoryCount);
  if (seriesCount > kNativeWordChartMaximumSeries)
    throw NativeWordChartLimitError(kNativeWordChartSeriesLimitMessage);
  const bool radial = kind == OfficeChartType::Pie || kind == OfficeChartType::Doughnut;
  // A pie with 1 series and 4 categories gets 4 entries; a column chart with 3 series and 4
  // categories gets 3.
  const std::int64_t size = radial ? categoryCount : seriesCount;
  // Past this point the palette has at least one entry, which the use of palette.front() below
  // relies on.
  if (size < 1) return nullptr;
  const auto& defaults = charts::OfficeChartStyle::SharedDefault();

  // Kept in c:order order and without series that have no cached values, so that position i here
  // is palette entry i.
  std::vector<pugi::xml_node> renderable;
  for (const NativeWordSeriesEntry& entry : GetNativeWordOrderedSeriesElements(chartTypeElement))
    if (IsNativeWordChartSeriesRenderable(entry.Element, kind)) renderable.push_back(entry.Element);

  std::vector<OfficeColor> palette;
  palette.reserve(static_cast<std::size_t>(size));
  if (radial) {
    const auto automatic =
        Automatic::ResolvePoints(chartPart, static_cast<std::int32_t>(size), colorScheme, false);
    // Without automatic colours, each point takes the default style's colour for its position.
    for (std::int64_t i = 0; i < size; ++i)
      palette.push_back(automatic ? (*automatic)[static_cast<std::size_t>(i)] : defaults->GetSeriesColor(i));
    // The slices take their explicit colours from the first renderable series in document order;
    // c:order plays no part here.
    pugi::xml_node first;
    for (pugi::xml_node child : ox::ElementChildren(chartTypeElement)) {
      if (ox::Is(child, ox::QName{"c:ser"}) && IsNativeWordChartSeriesRenderable(child, kind)) {
        first = child;
        break;
      }
    }
    // A fill on the series paints every slice. Without one, c:varyColors switched off repeats the
    // first automatic colour; otherwise the automatic colours stay as they are.
    if (const auto fill = FillOf(ox::FirstChild(first, ox::QName{"c:spPr"}), themeColors)) {
      for (OfficeColor& entry : palette) entry = *fill;
    } else if (IsNativeWordChartVaryColorsDisabled(chartTypeElement)) {
      for (OfficeColor& entry : palette) entry = palette.front();
    }
    // Point fills come last so that they win over the series fill. With 4 categories, c:idx 2
    // replaces the third entry, while 4, a negative or an unreadable index is skipped.
    for (pugi::xml_node point : ox::ElementChildren(first)) {
      if (!ox::Is(point, ox::QName{"c:dPt"})) continue;
      const auto index = NativeWordChartIntegerValue(ox::FirstChild(point, ox::QName{"c:idx"}));
      if (!index || *index < 0 || *index >= size) continue;
      if (const auto fill = FillOf(ox::FirstChild(point, ox::QName{"c:spPr"}), themeColors))
        palette[static_cast<std::size_t>(*index)] = *fill;
    }
  } else {
    // One context serves all series of the chart part, so it is created outside the loop.
    Automatic::SeriesResolutionContext context(&chartPart);
    for (std::int64_t i = 0; i < size; ++i) {
      std::optional<OfficeColor> color;
      // The series count may exceed the renderable series; the surplus entries take default
      // colours.
      if (static_cast<std::size_t>(i) < renderable.size())
        color =
            Automatic::ResolveSeries(renderable[static_cast<std::size_t>(i)], colorScheme, context, false);
      palette.push_back(color.value_or(defaults->GetSeriesColor(i)));
    }
    // Explicit series colours replace the automatic ones; a series whose own colour does not
    // resolve keeps the entry from the loop above.
    for (std::size_t i = 0; i < renderable.size() && i < palette.size(); ++i)
      if (const auto color = TryGetNativeWordChartSeriesColor(renderable[i], kind, themeColors))
        palette[i] = *color;
  }

  // The chart's own c:spPr is preferred; otherwise the one of its parent element describes the
  // chart area.
  pugi::xml_node chartArea = ox::FirstChild(chart, ox::QName{"c:spPr"});
  if (!chartArea) chartArea = ox::FirstChild(ox::ParentElement(chart), ox::QName{"c:spPr"});
  const pugi::xml_node plotShape = ox::FirstChild(plotArea, ox::QName{"c:spPr"});
  const NativeWordChartAxes axes(chartTypeElement, plotArea);

  charts::OfficeChartStyle::Settings settings;
  settings.Palette = std::move(palette);
  settings.FontFamily = kNativeWordChartFontFamily;
  settings.ShowGridLines = HasNativeWordChartMajorGridLines(axes);
  // Only an explicit a:noFill hides the background; a missing or unresolved fill still shows it,
  // in white.
  settings.ShowBackground = !ox::FirstChild(chartArea, ox::QName{"a:noFill"});
  settings.ShowBorder = !HasNativeDrawingOutlineNoFill(chartArea);
  settings.BackgroundColor = FillOf(chartArea, themeColors).value_or(kBackground);
  settings.BorderColor = OutlineOf(chartArea, themeColors).value_or(kBorder);
  settings.AxisColor = GetNativeWordChartAxisLineColor(axes, themeColors).value_or(kBlack);
  settings.GridLineColor = GetNativeWordChartMajorGridLineColor(axes, themeColors).value_or(kGridLine);
  settings.TitleColor = GetNativeWordChartTitleColor(chart, themeColors).value_or(kBlack);
  settings.TextColor = kBlack;
  settings.AxisTextColor = kBlack;
  // The plot area has no fallback colours: none is passed on as none.
  settings.PlotAreaBackgroundColor = FillOf(plotShape, themeColors);
  settings.PlotAreaBorderColor = OutlineOf(plotShape, themeColors);
  return std::make_shared<const charts::OfficeChartStyle>(settings);
}

}  // namespace marlune::convert
