/*
 * Turns DrawingML colour, gradient fill and outline elements into the core colour and gradient
 * types. A document's colour scheme is first read into a map, which the cache keeps for one
 * document at a time; callers hand that map to the colour lookup, on which the gradient and
 * outline readers also rest. A scheme colour missing from the map falls back to a built-in default
 * table, and the element's transforms are applied last. The Try functions return false when
 * nothing resolves and then leave the output argument as it was.
 */
#include "convert/drawings/NativeDrawingColors.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>
#include <vector>

#include "convert/NativeUnits.h"
#include "core/office/colors/OfficeOpenXmlThemeColorResolver.h"
#include "core/ooxml/Elements.h"
#include "core/text/AsciiCase.h"
#include "core/text/IsBlankUtf8.h"
#include "core/text/WhiteSpace.h"
#include "word/drawings/WordDrawingNames.h"
#include "word/package/WordDocument.h"

namespace marlune::convert {
namespace {

namespace ox = core::ooxml;
namespace a = word::drawing_names::a;
using core::OfficeColor;
using core::OfficeOpenXmlThemeColorResolver;

// The scheme values a:schemeClr's val may take; any other text has no
// typed value and only the default table can name it.
constexpr std::array<std::string_view, 17> kSchemeValues{
    "bg1",     "tx1",   "bg2",      "tx2",   "accent1", "accent2", "accent3", "accent4", "accent5",
    "accent6", "hlink", "folHlink", "phClr", "dk1",     "lt1",     "dk2",     "lt2"};

// The scheme's slots and their elements, found through the layer's
// canonical names whatever prefix the theme part binds DrawingML to.
struct ThemeSlot {
  // The key under which the slot's colour is stored in the map.
  std::string_view Name;
  ox::QName Element;
};

// The order counts: slots are read from first to last against the map filled so far. An accent1
// that refers to dk1 finds the theme's dk1, while a dk1 that refers to accent1 gets the default
// #4472C4.
constexpr std::array<ThemeSlot, 12> kThemeSlots{{{"dk1", {"a:dk1"}},
                                                 {"lt1", {"a:lt1"}},
                                                 {"dk2", {"a:dk2"}},
                                                 {"lt2", {"a:lt2"}},
                                                 {"accent1", {"a:accent1"}},
                                                 {"accent2", {"a:accent2"}},
                                                 {"accent3", {"a:accent3"}},
                                                 {"accent4", {"a:accent4"}},
                                                 {"accent5", {"a:accent5"}},
                                                 {"accent6", {"a:accent6"}},
                                                 {"hlink", {"a:hlink"}},
                                                 {"folHlink", {"a:folHlink"}}}};

// The match is exact and case-sensitive. "Accent1" gives no typed value and so misses the map, but
// the default table ignores case and still yields #4472C4 for it.
std::optional<std::string_view> TypedSchemeValue(pugi::xml_node scheme) {
  const std::optional<std::string_view> value = ox::Attribute(scheme, ox::QName{"val"});
  if (!value) return std::nullopt;
  if (std::find(kSchemeValues.begin(), kSchemeValues.end(), *value) == kSchemeValues.end())
    return std::nullopt;
  return value;
}

// The theme's colour of a scheme value: the map's colour of the typed value,
// else the default of the name as written.
std::optional<OfficeColor> ThemeColor(std::optional<std::string_view> typed,
                                      std::optional<std::string_view> raw,
                                      const NativeDrawingThemeColors* themeColors) {
  // Without a map, or when the map lacks the value, the lookup goes on to the default table. That
  // table knows "accent1" but not "bg1", "tx1", "hlink" or "phClr", so those resolve only through
  // the map.
  if (typed && themeColors != nullptr) {
    if (const auto entry = themeColors->find(*typed); entry != themeColors->end()) return entry->second;
  }
  OfficeColor fallback;
  if (raw && TryGetNativeDefaultThemeColor(*raw, fallback)) return fallback;
  return std::nullopt;
}

// The theme role an a:prstClr names ("accent1"), or none for any other
// colour.
std::optional<OfficeColor> PresetRole(pugi::xml_node element) {
  if (!ox::Is(element, a::prstClr)) return std::nullopt;
  const std::optional<OfficeColor> preset = OfficeOpenXmlThemeColorResolver::ParsePreset(element);
  if (!preset || !preset->IsRoleColor()) return std::nullopt;
  return preset;
}

struct Stop {
  // From 0 to 1, or NaN for an unreadable position, which is kept until after sorting so that the
  // stop can be placed first.
  double Position;
  OfficeColor Color;
};

}  // namespace

bool TryGetNativeDefaultThemeColor(std::string_view name, OfficeColor& color) {
  struct Entry {
    std::string_view Names[3];
    OfficeColor Color;
  };
  // Built once, on the first call. Entries with a single name leave the other two views empty.
  static const std::array<Entry, 12> kDefaults{{
      {{"dk1", "dark1", "text1"}, OfficeColor(0, 0, 0)},
      {{"lt1", "light1", "background1"}, OfficeColor(255, 255, 255)},
      {{"dk2", "dark2", "text2"}, OfficeColor::ParseHex("#44546A")},
      {{"lt2", "light2", "background2"}, OfficeColor::ParseHex("#E7E6E6")},
      {{"accent1"}, OfficeColor::ParseHex("#4472C4")},
      {{"accent2"}, OfficeColor::ParseHex("#ED7D31")},
      {{"accent3"}, OfficeColor::ParseHex("#A5A5A5")},
      {{"accent4"}, OfficeColor::ParseHex("#FFC000")},
      {{"accent5"}, OfficeColor::ParseHex("#5B9BD5")},
      {{"accent6"}, OfficeColor::ParseHex("#70AD47")},
      {{"hyperlink"}, OfficeColor::ParseHex("#0563C1")},
      {{"followedhyperlink"}, OfficeColor::ParseHex("#954F72")},
  }};
  const std::string_view key = core::text::TrimAsciiWhiteSpace(name);
  for (const Entry& entry : kDefaults) {
    for (std::string_view candidate : entry.Names) {
      // The unused names are empty, so without the first test a blank key would match the second
      // name of accent1 and return its colour.
      if (!candidate.empty() && core::text::EqualsIgnoringAsciiCase(key, candidate)) {
        color = entry.Color;
        return true;
      }
    }
  }
  return false;
}

// Compares the name after any prefix and ignores ASCII case, so "a:VAL" matches "val". The first
// matching attribute decides: if it is blank the result is empty, even if a later one would match.
// The returned view points into the XML document and is valid only as long as the attribute is
// unchanged.
std::optional<std::string_view> GetNativeDrawingEnumAttributeValue(pugi::xml_node element,
                                                                   std::string_view localName) {
  for (pugi::xml_attribute attribute : element.attributes()) {
    std::string_view name = attribute.name();
    if (const std::size_t colon = name.find(':'); colon != std::string_view::npos)
      name.remove_prefix(colon + 1);
    if (!core::text::EqualsIgnoringAsciiCase(name, localName)) continue;
    const std::string_view value = attribute.value();
    if (core::text::IsBlankUtf8(value)) return std::nullopt;
    return value;
  }
  return std::nullopt;
}

// The host may be the a:schemeClr itself or an element that holds a colour. A scheme colour child
// is looked for before any other kind of colour. An empty host gives false, so callers can pass
// the result of a child lookup without testing it.
bool TryGetNativeDrawingColor(pugi::xml_node host, OfficeColor& color,
                              const NativeDrawingThemeColors* themeColors) {
  if (!host) return false;
  const pugi::xml_node scheme = ox::Is(host, a::schemeClr) ? host : ox::FirstChild(host, a::schemeClr);
  if (!scheme) {
    const pugi::xml_node element = OfficeOpenXmlThemeColorResolver::FindColorElement(host);
    if (!element) return false;
    // A theme role takes the theme's colour of its slot, as a scheme colour
    // does, before the transforms, which read channels a role lacks; a role
    // no slot holds resolves to nothing.
    if (const std::optional<OfficeColor> role = PresetRole(element)) {
      const std::optional<std::string_view> slot = role->ThemeSlot();
      // The slot serves both as map key and as default name, so "accent1" still gets a colour when
      // the theme map is null or lacks it.
      const std::optional<OfficeColor> found = slot ? ThemeColor(slot, slot, themeColors) : std::nullopt;
      if (!found) return false;
      color = OfficeOpenXmlThemeColorResolver::ApplyTransforms(*found, element);
      return true;
    }
    const std::optional<OfficeColor> resolved =
        OfficeOpenXmlThemeColorResolver::ResolveColorElement(element, {}, {}, {});
    if (!resolved) return false;
    color = *resolved;
    return true;
  }
  const std::optional<OfficeColor> found =
      ThemeColor(TypedSchemeValue(scheme), GetNativeDrawingEnumAttributeValue(scheme, "val"), themeColors);
  if (!found) return false;
  color = OfficeOpenXmlThemeColorResolver::ApplyTransforms(*found, scheme);
  return true;
}

// Copies the source's colour as it is now, so the source slot must be in the map already. An
// existing alias is kept, and a missing source adds nothing.
void AddNativeDrawingThemeAlias(NativeDrawingThemeColors& colors, std::string_view alias,
                                std::string_view source) {
  if (colors.contains(alias)) return;
  const auto found = colors.find(source);
  if (found == colors.end()) return;
  colors.emplace(std::string(alias), found->second);
}

// An empty scheme node gives an empty map, which leaves later lookups to the default table.
NativeDrawingThemeColors GetNativeDrawingThemeColors(pugi::xml_node colorScheme) {
  NativeDrawingThemeColors colors;
  if (!colorScheme) return colors;
  for (const ThemeSlot& slot : kThemeSlots) {
    const pugi::xml_node element = ox::FirstChild(colorScheme, slot.Element);
    OfficeColor color;
    // A slot whose colour cannot be resolved is left out rather than stored as black, so that the
    // default table can still supply it.
    if (element && TryGetNativeDrawingColor(element, color, &colors))
      colors.emplace(std::string(slot.Name), color);
  }
  // Added after all slots are read, since each alias copies one. The default table has no "bg1" or
  // "tx1", so without these lines such scheme values would resolve to nothing.
  AddNativeDrawingThemeAlias(colors, "bg1", "lt1");
  AddNativeDrawingThemeAlias(colors, "tx1", "dk1");
  AddNativeDrawingThemeAlias(colors, "bg2", "lt2");
  AddNativeDrawingThemeAlias(colors, "tx2", "dk2");
  return colors;
}

// Keeps the colours of one document, told apart by address; a scheme changed in the same document
// is not read again. The lock covers the lookup but not the use of the returned reference, which
// names the cache's own map: a call for another document replaces its contents.
const NativeDrawingThemeColors& NativeDrawingThemeColorCache::For(word::WordDocument& document) {
  const std::lock_guard lock(mutex_);
  if (document_ != &document) {
    colors_ = GetNativeDrawingThemeColors(document.ReadColorScheme());
    // Set only after the colours are read, so if reading throws, the next call tries again.
    document_ = &document;
  }
  return colors_;
}

// Converts 60000ths of a degree and brings them into one turn: 5400000 gives 90. fmod keeps the
// sign, so -2700000 gives -45 and then 315. A missing or non-finite angle counts as 0.
double NormalizeNativeDrawingAngleDegrees(std::optional<double> angle) {
  if (!angle || !std::isfinite(*angle)) return 0;
  double degrees = std::fmod(*angle / 60000.0, 360.0);
  if (degrees < 0) degrees += 360.0;
  return degrees;
}

// Measures the shorter way round the circle, for angles within one turn. For target 0 and angle
// 350 the difference is 350, the other way 10, so they are near. A distance of exactly 22.5 still
// counts.
bool IsNativeDrawingAngleNear(double target, double angle) {
  const double difference = std::abs(angle - target);
  return std::min(difference, 360.0 - difference) <= 22.5;
}

// Snaps the angle to one of three axes in a unit box: left to right near 0 or 180, top to bottom
// near 90 or 270, else the diagonal from the top left. So 20 degrees is horizontal, and 45 and 135
// share the diagonal. The stops keep their order on each axis. An angle that does not parse counts
// as 0.
core::drawing::OfficeLinearGradient CreateNativeDrawingLinearGradient(
    pugi::xml_node linear, std::span<const core::drawing::OfficeGradientStop> stops) {
  const double angle =
      NormalizeNativeDrawingAngleDegrees(ParseNativeDouble(ox::Attribute(linear, ox::QName{"ang"})));
  if (IsNativeDrawingAngleNear(0, angle) || IsNativeDrawingAngleNear(180, angle))
    return core::drawing::OfficeLinearGradient(stops, 0, 0.5, 1, 0.5);
  if (IsNativeDrawingAngleNear(90, angle) || IsNativeDrawingAngleNear(270, angle))
    return core::drawing::OfficeLinearGradient(stops, 0.5, 0, 0.5, 1);
  return core::drawing::OfficeLinearGradient(stops, 0, 0, 1, 1);
}

core::drawing::OfficeLinearGradient CreateNativeDrawingLinearGradient(pugi::xml_node linear,
                                                                      const OfficeColor& start,
                                                                      const OfficeColor& end) {
  const std::array<core::drawing::OfficeGradientStop, 2> stops{core::drawing::OfficeGradientStop(0, start),
                                                               core::drawing::OfficeGradientStop(1, end)};
  return CreateNativeDrawingLinearGradient(linear, stops);
}

core::drawing::OfficeRadialGradient CreateNativeDrawingPathGradient(
    pugi::xml_node path, std::span<const core::drawing::OfficeGradientStop> stops) {
  // The insets are thousandths of a percent of the box from each side.
  const pugi::xml_node focus = ox::FirstChild(path, a::fillToRect);
  // An infinite or NaN inset becomes 0 here, since std::clamp below would let a NaN through to the
  // centre and the radius.
  const auto inset = [&](const char* name) {
    const double value = ParseNativeDouble(ox::Attribute(focus, ox::QName{name})).value_or(0) / 100000.0;
    return std::isfinite(value) ? value : 0.0;
  };
  // The middle between the left edge l and the right edge 1 - r. Insets of 0 give 0.5; l = 100000
  // with r = 0 gives (1 + 1 - 0) / 2 = 1, the right side. The clamp keeps the centre inside the
  // box.
  const double x = std::clamp((inset("l") + 1 - inset("r")) / 2, 0.0, 1.0);
  const double y = std::clamp((inset("t") + 1 - inset("b")) / 2, 0.0, 1.0);
  // The distance to the farthest corner, so the last stop is reached only there: about 0.707 for a
  // centred focus and 1.414 for one in a corner.
  const double radius = std::hypot(std::max(x, 1 - x), std::max(y, 1 - y));
  return core::drawing::OfficeRadialGradient(stops, x, y, 0, x, y, radius);
}

bool TryGetNativeDrawingGradientFill(pugi::xml_node fillHost, NativeDrawingGradient& gradient,
                                     const NativeDrawingThemeColors* themeColors) {
  const pugi::xml_node fill = ox::FirstChild(fillHost, a::gradFill);
  const pugi::xml_node list = ox::FirstChild(fill, a::gsLst);
  if (!list) return false;
  std::vector<Stop> stops;
  for (pugi::xml_node stop : ox::ElementChildren(list, a::gs)) {
    OfficeColor color;
    // A stop without a resolvable colour is dropped, and the gradient still stands if two others
    // remain.
    if (!TryGetNativeDrawingColor(stop, color, themeColors)) continue;
    // Positions are clamped before scaling: 50000 gives 0.5 and 120000 gives 1. Text that does not
    // parse counts as 0; only a parsed NaN stays NaN.
    const double position = ParseNativeDouble(ox::Attribute(stop, ox::QName{"pos"})).value_or(0);
    stops.push_back(
        {std::isnan(position) ? position : std::clamp(position, 0.0, 100000.0) / 100000.0, color});
  }
  if (stops.size() < 2) return false;
  // A stop without a readable position sorts first.
  std::stable_sort(stops.begin(), stops.end(), [](const Stop& x, const Stop& y) {
    // Plain < is false both ways for a NaN, which would make it equal to every position and break
    // the ordering the sort requires. Two NaN positions count as equal, and stops at equal
    // positions keep their document order, so a hard colour edge is not turned round.
    if (std::isnan(x.Position)) return !std::isnan(y.Position);
    return !std::isnan(y.Position) && x.Position < y.Position;
  });
  // It stands at the start; before the first stop and after the last
  // their colours continue.
  std::vector<core::drawing::OfficeGradientStop> painted;
  painted.reserve(stops.size() + 2);
  for (const Stop& stop : stops)
    painted.emplace_back(std::isnan(stop.Position) ? 0 : stop.Position, stop.Color);
  // Copied by value, because inserting at the front shifts the elements a reference would point
  // to.
  const OfficeColor first = painted.front().Color();
  const OfficeColor last = painted.back().Color();
  // Stops at 0.25 and 0.75 become four: 0, 0.25, 0.75 and 1, hence the two extra places reserved
  // above.
  if (painted.front().Offset() > 0) painted.emplace(painted.begin(), 0, first);
  if (painted.back().Offset() < 1) painted.emplace_back(1, last);
  gradient = {};
  // a:lin wins when both are present. With neither, the linear branch gets an empty node and the
  // angle falls back to 0, a left-to-right gradient.
  if (const pugi::xml_node path = ox::FirstChild(fill, a::path); path && !ox::FirstChild(fill, a::lin)) {
    gradient.Radial = CreateNativeDrawingPathGradient(path, painted);
  } else {
    gradient.Linear = CreateNativeDrawingLinearGradient(ox::FirstChild(fill, a::lin), painted);
  }
  return true;
}

// False also covers a shape without an a:ln element, so it does not show that an outline exists.
bool HasNativeDrawingOutlineNoFill(pugi::xml_node shapeProperties) {
  const pugi::xml_node outline = ox::FirstChild(shapeProperties, a::ln);
  return outline && ox::FirstChild(outline, a::noFill);
}

// Reads only a solid fill: an outline with another kind of fill, or with none given, returns false
// just as a:noFill does.
bool TryGetNativeDrawingOutlineColor(pugi::xml_node shapeProperties, OfficeColor& color,
                                     const NativeDrawingThemeColors* themeColors) {
  const pugi::xml_node outline = ox::FirstChild(shapeProperties, a::ln);
  if (!outline || ox::FirstChild(outline, a::noFill)) return false;
  return TryGetNativeDrawingColor(ox::FirstChild(outline, a::solidFill), color, themeColors);
}

}  // namespace marlune::convert
