/*
 * Works out chart colours from a style number, a position among a count, and the theme's text and
 * accent slots. Series and points take the same road: read the style from the chart root, find the
 * colour map, then let Resolve pick a base colour and darken or lighten it by its place among the
 * repeats. The caller's context remembers counts and the colour map between series, so it suits
 * one chart part whose XML stays unchanged meanwhile. Channel arithmetic runs in linear light and
 * alpha passes through untouched.
 */
#include "core/office/colors/OfficeOpenXmlChartAutomaticColors.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "core/office/colors/OfficeOpenXmlThemeColorResolver.h"
#include "core/ooxml/Package.h"
#include "core/text/ParseInteger.h"
#include "core/xml/XmlPart.h"

namespace marlune::core {

namespace {

constexpr std::string_view kChart = "http://schemas.openxmlformats.org/drawingml/2006/chart";
constexpr std::string_view kChart2010 = "http://schemas.microsoft.com/office/drawing/2007/8/2/chart";
constexpr std::string_view kAutomaticColorExtension = "urn:vantrelox:chart:auto-series-color:1";
constexpr std::int32_t kDefaultStyle = 2;
// One below the signed 32-bit maximum, so that index + 1 still fits the std::int32_t count.
constexpr std::int64_t kMaximumSeriesIndex = 2'147'483'646;
// The share of the text colour kept at each of six positions, the rest being white in linear
// light. With black text the first, 0.88, leaves 0.12 linear, which is 97 of 255 per channel.
constexpr std::array<double, 6> kMonochromeTints{0.88, 0.55, 0.78, 0.92, 0.70, 0.30};
// The built-in scheme's text and accent entries.
constexpr int kDefaultTextIndex = 1;
constexpr int kDefaultFirstAccentIndex = 4;

// The first child of that local name, in any namespace.
pugi::xml_node ChildNamed(pugi::xml_node parent, std::string_view localName) {
  for (pugi::xml_node child = parent.first_child(); child; child = child.next_sibling())
    if (child.type() == pugi::node_element && xml::LocalName(child) == localName) return child;
  return {};
}

// A c:idx val read as unsigned 32-bit; none when absent or not a number.
std::optional<std::int64_t> ReadIndex(pugi::xml_node element) {
  const pugi::xml_node idx = xml::FirstChild(element, kChart, "idx");
  if (!idx) return std::nullopt;
  const auto value = text::ParseInt64(xml::FindAttribute(idx, "", "val").value());
  if (!value || *value < 0 || *value > 0xFFFF'FFFFLL) return std::nullopt;
  return value;
}

// Both bounds are inclusive. An unreadable value and one out of range look the same to the caller,
// which lets ReadStyle go on to the next candidate.
std::optional<std::int32_t> StyleOf(pugi::xml_node element, std::int32_t low, std::int32_t high) {
  std::int32_t value = 0;
  if (!OfficeOpenXmlChartAutomaticColors::TryReadStyleValue(element, value) || value < low || value > high)
    return std::nullopt;
  return value;
}

// The extension numbers its styles from 101, so 102 in the Choice means style 2. Without a usable
// one there, the Fallback's plain 1 to 48 is tried.
std::optional<std::int32_t> AlternateStyle(pugi::xml_node alternate) {
  const pugi::xml_node choice = ChildNamed(alternate, "Choice");
  if (const auto style = StyleOf(xml::FirstChild(choice, kChart2010, "style"), 101, 148)) return *style - 100;
  return StyleOf(ChildNamed(ChildNamed(alternate, "Fallback"), "style"), 1, 48);
}

// The sRGB curve, straight near black and a power above. Channel 128 is 0.502 here and becomes
// about 0.216.
double ToLinear(double x) {
  return x <= 0.04045 ? x / 12.92 : std::pow((x + 0.055) / 1.055, 2.4);
}
double ToSrgb(double y) {
  return y <= 0.0031308 ? 12.92 * y : 1.055 * std::pow(y, 1 / 2.4) - 0.055;
}

}  // namespace

std::int32_t OfficeOpenXmlChartAutomaticColors::SeriesResolutionContext::Count(pugi::xml_node plotArea,
                                                                               std::int32_t minimum) {
  if (!plotArea) return minimum;
  // The node's internal pointer is the key, so entries hold only while the document that owns the
  // node is loaded.
  auto [found, added] = counts_.try_emplace(plotArea.internal_object(), 0);
  if (added) {
    std::int64_t largest = -1;
    // Series sit two levels down, so a bar and a line chart in one plot area share a single count.
    for (pugi::xml_node chart = plotArea.first_child(); chart; chart = chart.next_sibling()) {
      for (pugi::xml_node series = chart.first_child(); series; series = series.next_sibling()) {
        if (!xml::IsElement(series, kChart, "ser")) continue;
        const auto index = ReadIndex(series);
        // Gaps count too: indices 0 and 5 give 6, not 2. With no usable index largest stays -1 and
        // the stored count is 0.
        if (index && *index <= kMaximumSeriesIndex) largest = std::max(largest, *index);
      }
    }
    found->second = static_cast<std::int32_t>(largest + 1);
  }
  // The minimum is applied after the cached value is read, never stored, because it differs from
  // series to series.
  return std::max(found->second, minimum);
}

pugi::xml_node OfficeOpenXmlChartAutomaticColors::SeriesResolutionContext::ColorMap(
    pugi::xml_node chartSpace) {
  if (chartPart_ == nullptr || !chartSpace || chartSpace != chartPart_->Root()) return {};
  // An empty node is stored as well, so a chart without a colour map is searched only once.
  if (!colorMap_) colorMap_ = ResolveColorMap(*chartPart_);
  return *colorMap_;
}

bool OfficeOpenXmlChartAutomaticColors::HasAutomaticSeriesColor(pugi::xml_node series) {
  for (pugi::xml_node list = series.first_child(); list; list = list.next_sibling()) {
    if (list.type() != pugi::node_element || xml::LocalName(list) != "extLst") continue;
    for (pugi::xml_node extension = list.first_child(); extension; extension = extension.next_sibling())
      if (std::string_view(extension.attribute("uri").value()) == kAutomaticColorExtension) return true;
  }
  return false;
}

std::optional<OfficeColor> OfficeOpenXmlChartAutomaticColors::ResolveSeries(pugi::xml_node series,
                                                                            pugi::xml_node colorScheme,
                                                                            SeriesResolutionContext& context,
                                                                            bool useDefaults) {
  const pugi::xml_node chartSpace = xml::NearestAncestor(series, kChart, "chartSpace");
  std::int64_t index = 0;
  // A missing c:idx counts as index 0, but one that is present and unreadable gives no colour at
  // all.
  if (xml::FirstChild(series, kChart, "idx")) {
    const auto read = ReadIndex(series);
    if (!read || *read > kMaximumSeriesIndex) return std::nullopt;
    index = *read;
  }
  const std::int32_t count =
      context.Count(xml::NearestAncestor(series, kChart, "plotArea"), static_cast<std::int32_t>(index + 1));
  return Resolve(ReadStyle(chartSpace), index, count, colorScheme, context.ColorMap(chartSpace), useDefaults);
}

std::optional<std::vector<OfficeColor>> OfficeOpenXmlChartAutomaticColors::ResolvePoints(
    ooxml::Part& chartPart, std::int32_t pointCount, pugi::xml_node colorScheme, bool useDefaults) {
  if (pointCount <= 0) return std::nullopt;
  const std::int32_t style = ReadStyle(chartPart.Root());
  const pugi::xml_node map = ResolveColorMap(chartPart);
  std::vector<OfficeColor> colors;
  colors.reserve(static_cast<std::size_t>(pointCount));
  for (std::int32_t i = 0; i < pointCount; ++i) {
    const auto color = Resolve(style, i, pointCount, colorScheme, map, useDefaults);
    // One point without a colour drops the whole list, so a caller never gets a list shorter than
    // pointCount.
    if (!color) return std::nullopt;
    colors.push_back(*color);
  }
  return colors;
}

std::int32_t OfficeOpenXmlChartAutomaticColors::ReadStyle(pugi::xml_node chartSpace) {
  if (!chartSpace) return kDefaultStyle;
  for (pugi::xml_node child = chartSpace.first_child(); child; child = child.next_sibling()) {
    if (child.type() != pugi::node_element) continue;
    if (xml::LocalName(child) == "AlternateContent") {
      if (const auto style = AlternateStyle(child)) return *style;
    } else if (xml::IsElement(child, kChart, "style")) {
      // An unusable value does not end the search; a later sibling can still supply the style.
      if (const auto style = StyleOf(child, 1, 48)) return *style;
    }
  }
  return kDefaultStyle;
}

bool OfficeOpenXmlChartAutomaticColors::TryReadStyleValue(pugi::xml_node element, std::int32_t& value) {
  if (!element) return false;
  for (pugi::xml_attribute attribute = element.first_attribute(); attribute;
       attribute = attribute.next_attribute()) {
    std::string_view name = attribute.name();
    // Drops a namespace prefix, so c:val and val both match. The first match decides, even when
    // its number is unreadable.
    if (const auto colon = name.find(':'); colon != std::string_view::npos) name.remove_prefix(colon + 1);
    if (name != "val") continue;
    const auto parsed = text::ParseInt64(attribute.value());
    if (!parsed || *parsed < INT32_MIN || *parsed > INT32_MAX) return false;
    value = static_cast<std::int32_t>(*parsed);
    return true;
  }
  return false;
}

std::optional<OfficeColor> OfficeOpenXmlChartAutomaticColors::Resolve(std::int32_t style, std::int64_t index,
                                                                      std::int64_t count,
                                                                      pugi::xml_node colorScheme,
                                                                      pugi::xml_node colorMap,
                                                                      bool useDefaults) {
  if (index < 0) return std::nullopt;
  // Keeps the index inside the count, so that row never exceeds rows below and p stays between -70
  // and 69.
  const std::int64_t total = std::max(count, index + 1);
  // Styles repeat in columns of eight. Column 0 uses tints of the text colour, column 1 cycles
  // through the six accents, and columns 2 to 7 hold to accent 1 to 6.
  const std::int32_t column = (std::clamp(style, 1, 48) - 1) % 8;
  const std::int64_t group = column <= 1 ? 6 : 1;
  const std::int64_t position = index % group;
  const std::int64_t row = index / group;
  std::optional<OfficeColor> base;
  if (column == 0) {
    base = ResolveTheme("tx1", colorScheme, colorMap, useDefaults);
    if (base) base = ChartTint(*base, kMonochromeTints[static_cast<std::size_t>(position)]);
  } else {
    const std::int64_t accent = column == 1 ? position + 1 : column - 1;
    base = ResolveTheme("accent" + std::to_string(accent), colorScheme, colorMap, useDefaults);
  }
  if (!base) return std::nullopt;
  const std::int64_t rows = group == 1 ? total - 1 : total / 6;
  // Integer arithmetic spreads the repeats from dark to light around the plain colour. Style 3
  // with three series has rows 2, so p is -35, 0 and 35: a shade of 0.65, the plain accent, a tint
  // of 0.65. Style 2 with eight series has rows 1, so index 0 gets -24 and index 6, the same
  // accent again, gets 23.
  const std::int64_t p = (140 * (row + 1)) / (rows + 2) - 70;
  if (p == 0) return base;
  if (p < 0) return ChartShade(*base, 1 + static_cast<double>(p) / 100);
  return ChartTint(*base, 1 - static_cast<double>(p) / 100);
}

std::optional<OfficeColor> OfficeOpenXmlChartAutomaticColors::ResolveTheme(std::string_view slot,
                                                                           pugi::xml_node colorScheme,
                                                                           pugi::xml_node colorMap,
                                                                           bool useDefaults) {
  const std::string mapped = OfficeOpenXmlThemeColorResolver::MapSchemeColor(slot, colorMap);
  if (auto color = OfficeOpenXmlThemeColorResolver::ResolveSchemeColor(colorScheme, mapped)) return color;
  if (!useDefaults) return std::nullopt;
  // The defaults are chosen by the mapped name, not the slot asked for, so a colour map that
  // redirects a slot also redirects its default.
  if (mapped == "dk1" || mapped == "tx1")
    return OfficeOpenXmlThemeColorResolver::ResolveSpreadsheetThemeColor({}, kDefaultTextIndex);
  // The length test must come before mapped[6] is read. For accent3 the index is 4 + 2 = 6, and
  // the empty scheme makes the resolver use its built-in value.
  if (mapped.size() == 7 && mapped.starts_with("accent") && mapped[6] >= '1' && mapped[6] <= '6')
    return OfficeOpenXmlThemeColorResolver::ResolveSpreadsheetThemeColor(
        {}, kDefaultFirstAccentIndex + mapped[6] - '1');
  return std::nullopt;
}

pugi::xml_node OfficeOpenXmlChartAutomaticColors::ResolveColorMap(ooxml::Part& chartPart) {
  // The resolver would go on to the parts that show the chart whatever the root is, so the root is
  // checked here first.
  if (!xml::IsElement(chartPart.Root(), kChart, "chartSpace")) return {};
  return OfficeOpenXmlThemeColorResolver::ResolveChartColorMap(chartPart);
}

OfficeColor OfficeOpenXmlChartAutomaticColors::ChartShade(const OfficeColor& color, double shade) {
  return MapLinear(color, [shade](double x) { return x * shade; });
}

// A tint of 1 keeps the colour and 0 gives white, since the part taken away is refilled with full
// light.
OfficeColor OfficeOpenXmlChartAutomaticColors::ChartTint(const OfficeColor& color, double tint) {
  return MapLinear(color, [tint](double x) { return tint * x + (1 - tint); });
}

OfficeColor OfficeOpenXmlChartAutomaticColors::MapLinear(const OfficeColor& color,
                                                         const std::function<double(double)>& function) {
  return OfficeColor(MapChannel(color.R(), function), MapChannel(color.G(), function),
                     MapChannel(color.B(), function), color.A());
}

std::uint8_t OfficeOpenXmlChartAutomaticColors::MapChannel(std::uint8_t channel,
                                                           const std::function<double(double)>& function) {
  // The clamp keeps the power in ToSrgb away from negative input and the result within one
  // channel. A shade of 0.65 on channel 255 gives 0.65 linear, which comes back as 211.
  const double y = std::clamp(function(ToLinear(channel / 255.0)), 0.0, 1.0);
  const double value = std::round(ToSrgb(y) * 255);
  // NaN passes through std::clamp unchanged, and converting it to an integer is undefined, so it
  // is caught before the cast.
  if (std::isnan(value)) return 0;
  return static_cast<std::uint8_t>(std::clamp(value, 0.0, 255.0));
}

}  // namespace marlune::core
