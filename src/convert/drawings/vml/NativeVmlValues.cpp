/*
 * Reads the strings of VML attributes and style declarations into points, fractions, number pairs
 * and colour text. Lengths are built in layers: ParseNativeVmlDouble reads the number,
 * ResolveNativeVmlLength applies the unit or the coordinate scale, and NormalizeNativeVmlLength
 * enforces finiteness and the size limit. A failed step travels on as an empty optional, so
 * callers can chain the functions. No state is shared, but returned string views borrow from the
 * XML tree, the style map or the caller's text and must not outlive them.
 */
#include "convert/drawings/vml/NativeVmlValues.h"

#include <algorithm>
#include <cmath>

#include "convert/NativeUnits.h"
#include "core/text/AsciiCase.h"
#include "core/text/WhiteSpace.h"
#include "word/drawings/VmlLengthUnits.h"
#include "word/drawings/VmlStyleDeclarations.h"

namespace marlune::convert {
namespace {

using core::text::EqualsIgnoringAsciiCase;
using core::text::TrimAsciiWhiteSpace;

// In points and for either sign; exactly 1,000,000 still passes.
constexpr double kMaxLength = 1000000.0;
// An inch is 914,400 EMU or 72 points, and 914,400 / 72 = 12,700.
constexpr double kEmuPerPoint = 12700.0;

char LowerAscii(char c) noexcept {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Exactly one comma is required: "21600,21600" gives a pair, while "5" and "1,2,3" give none. The
// halves hold no comma, so the decimal comma that ParseNativeVmlDouble accepts cannot occur here.
std::optional<std::pair<double, double>> ParseNumberPair(std::string_view text) {
  const std::size_t comma = text.find(',');
  if (comma == std::string_view::npos || text.find(',', comma + 1) != std::string_view::npos)
    return std::nullopt;
  const auto first = ParseNativeVmlDouble(text.substr(0, comma));
  const auto second = ParseNativeVmlDouble(text.substr(comma + 1));
  if (!first || !second) return std::nullopt;
  return std::pair{*first, *second};
}

// The test for above 0 also guards the callers' division by coordExtent. When both extents are 1,
// as for stroke weights and offsets, bare numbers are left unscaled.
bool ScalesCoordinates(double parentExtent, double coordExtent) {
  return coordExtent > 0 && std::abs(coordExtent - parentExtent) > 0.01;
}

}  // namespace

// Names that differ only in ASCII case compare as equivalent, so "Width" and "width" share one map
// entry. The comparator is transparent, which lets find take a string_view without building a
// string.
bool NativeVmlNameLess::operator()(std::string_view a, std::string_view b) const noexcept {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                      [](char x, char y) { return LowerAscii(x) < LowerAscii(y); });
}

// An attribute that is present but empty answers an empty view, not none, so callers have to
// handle both.
std::optional<std::string_view> GetNativeOpenXmlAttribute(pugi::xml_node element,
                                                          std::string_view localName) {
  for (pugi::xml_attribute attribute : element.attributes()) {
    std::string_view name = attribute.name();
    if (const std::size_t colon = name.find(':'); colon != std::string_view::npos)
      name.remove_prefix(colon + 1);
    if (EqualsIgnoringAsciiCase(name, localName)) return std::string_view(attribute.value());
  }
  return std::nullopt;
}

NativeVmlStyle ParseNativeVmlStyle(std::optional<std::string_view> style) {
  NativeVmlStyle map;
  if (!style) return map;
  word::ForEachVmlStyleDeclaration(*style, {.Trim = true},
                                   [&](std::string_view name, std::string_view value) {
                                     // With "width:10pt;WIDTH:20pt" the map keeps one entry,
                                     // holding 20pt. A later piece with an empty value is skipped
                                     // here and so does not erase an earlier one.
                                     if (!name.empty() && !value.empty())
                                       map.insert_or_assign(std::string(name), std::string(value));
                                     return true;
                                   });
  return map;
}

// The view points into the map's own string: do not call this on a temporary map or keep the
// result after the entry changes.
std::optional<std::string_view> FindNativeVmlStyleValue(const NativeVmlStyle& style, std::string_view name) {
  const auto found = style.find(name);
  if (found == style.end()) return std::nullopt;
  return std::string_view(found->second);
}

std::optional<double> ParseNativeVmlDouble(std::string_view text) {
  text = TrimAsciiWhiteSpace(text);
  // The text is tried as it stands first, so the comma is replaced only after a failure: "1,5"
  // becomes 1.5, and "1,234" is read as 1.234, not 1234.
  if (auto value = ParseNativeDouble(text); value && IsNativeVmlFinite(*value)) return value;
  if (text.find(',') == std::string_view::npos) return std::nullopt;
  std::string dotted(text);
  std::replace(dotted.begin(), dotted.end(), ',', '.');
  if (auto value = ParseNativeDouble(dotted); value && IsNativeVmlFinite(*value)) return value;
  return std::nullopt;
}

bool IsNativeVmlFinite(double value) noexcept {
  return std::isfinite(value);
}

bool HasNativeVmlLengthUnit(std::string_view text) noexcept {
  return word::VmlLengthUnitFactor(TrimAsciiWhiteSpace(text)).has_value();
}

std::optional<double> NormalizeNativeVmlLength(std::optional<double> value) {
  // The finite test cannot be dropped in favour of the limit: a NaN compares false with everything
  // and would pass it.
  if (!value || !IsNativeVmlFinite(*value) || std::abs(*value) > kMaxLength) return std::nullopt;
  return value;
}

// Takes an optional so that a failed parse passes straight through. The product is checked again
// because a number within the limit can exceed it once multiplied.
std::optional<double> MultiplyNativeVmlLength(std::optional<double> value, double factor) {
  if (!value) return std::nullopt;
  return NormalizeNativeVmlLength(*value * factor);
}

std::optional<double> ResolveNativeVmlLength(std::string_view text, double parentExtent, double coordExtent) {
  text = TrimAsciiWhiteSpace(text);
  if (text.empty()) return std::nullopt;
  // The unit is cut off as two characters, which holds only while every accepted unit has two
  // letters.
  if (const auto factor = word::VmlLengthUnitFactor(text))
    return MultiplyNativeVmlLength(ParseNativeVmlDouble(text.substr(0, text.size() - 2)), *factor);
  // With a parent extent of 200, "50%" gives 50 * 2 = 100.
  if (text.back() == '%')
    return MultiplyNativeVmlLength(ParseNativeVmlDouble(text.substr(0, text.size() - 1)),
                                   parentExtent / 100.0);
  const std::optional<double> number = ParseNativeVmlDouble(text);
  if (!number) return std::nullopt;
  // With a coordinate extent of 21600 and a parent extent of 100, "10800" gives 10800 / 21600 *
  // 100 = 50.
  if (ScalesCoordinates(parentExtent, coordExtent))
    return NormalizeNativeVmlLength(*number / coordExtent * parentExtent);
  return NormalizeNativeVmlLength(number);
}

std::optional<double> ResolveNativeVmlPosition(std::string_view text, double parentExtent, double coordExtent,
                                               double coordOrigin) {
  text = TrimAsciiWhiteSpace(text);
  if (text.empty()) return std::nullopt;
  if (HasNativeVmlLengthUnit(text) || text.back() == '%')
    return ResolveNativeVmlLength(text, parentExtent, coordExtent);
  const std::optional<double> number = ParseNativeVmlDouble(text);
  if (!number) return std::nullopt;
  // The origin is taken off before scaling, since it is in coordinate units: "1500" with origin
  // 1000, coordinate extent 2000 and parent extent 100 gives 500 / 2000 * 100 = 25.
  const double offset = *number - coordOrigin;
  if (ScalesCoordinates(parentExtent, coordExtent))
    return NormalizeNativeVmlLength(offset / coordExtent * parentExtent);
  return NormalizeNativeVmlLength(offset);
}

std::optional<double> ResolveNativeVmlPercent(const NativeVmlStyle& style, std::string_view name,
                                              double reference) {
  const auto value = FindNativeVmlStyleValue(style, name);
  if (!value) return std::nullopt;
  // Parsed without the decimal comma retry. A value of "500" against a reference of 600 gives 300.
  const std::optional<double> number = ParseNativeDouble(*value);
  if (!number || !(*number > 0)) return std::nullopt;
  return NormalizeNativeVmlLength(reference * *number / 1000.0);
}

std::pair<double, double> GetNativeVmlCoordSize(pugi::xml_node element, double defaultWidth,
                                                double defaultHeight) {
  const auto size = ParseNumberPair(GetNativeOpenXmlAttribute(element, "coordsize").value_or(""));
  // One bad value drops both: "21600,0" answers the two defaults, not a mix. Callers can thus
  // divide by the result if their defaults are above 0.
  if (!size || !(size->first > 0) || !(size->second > 0)) return {defaultWidth, defaultHeight};
  return *size;
}

std::pair<double, double> GetNativeVmlCoordOrigin(pugi::xml_node element) {
  return ParseNumberPair(GetNativeOpenXmlAttribute(element, "coordorigin").value_or(""))
      .value_or(std::pair{0.0, 0.0});
}

std::optional<std::string_view> NormalizeNativeVmlColor(std::optional<std::string_view> text) {
  if (!text) return std::nullopt;
  std::string_view color = TrimAsciiWhiteSpace(*text);
  if (color.empty()) return std::nullopt;
  // "red [3]" becomes "red"; without a space, find answers npos and substr keeps the whole text.
  // The cut comes before the "none" test, so text after "none" does not matter.
  color = color.substr(0, color.find(' '));
  if (EqualsIgnoringAsciiCase(color, "none")) return std::nullopt;
  return color;
}

// Tells an explicit "none" from blank text, which NormalizeNativeVmlColor answers alike.
bool IsNativeVmlNoColor(std::string_view text) noexcept {
  return EqualsIgnoringAsciiCase(TrimAsciiWhiteSpace(text), "none");
}

bool IsNativeVmlHidden(const NativeVmlStyle& style) {
  const auto visibility = FindNativeVmlStyleValue(style, "visibility");
  // The value needs no trimming, as ParseNativeVmlStyle has done it. A style without visibility
  // counts as shown.
  return visibility && EqualsIgnoringAsciiCase(*visibility, "hidden");
}

bool IsNativeVmlHidden(pugi::xml_node element) {
  return IsNativeVmlHidden(ParseNativeVmlStyle(GetNativeOpenXmlAttribute(element, "style").value_or("")));
}

std::optional<double> ParseNativeVmlStrokeWeight(std::string_view text) {
  text = TrimAsciiWhiteSpace(text);
  if (text.empty()) return std::nullopt;
  // The bare number is tried first because ResolveNativeVmlLength would take it as points: "9525"
  // means 0.75 pt here.
  if (const auto emus = ParseNativeVmlDouble(text)) return NormalizeNativeVmlLength(*emus / kEmuPerPoint);
  return ResolveNativeVmlLength(text, 1, 1);
}

std::optional<double> ParseNativeVmlOpacity(std::string_view text) {
  text = TrimAsciiWhiteSpace(text);
  if (text.empty()) return std::nullopt;
  std::optional<double> value;
  // "50%" and "32768f" both give 0.5. Values out of range are clamped, not refused, so "150%"
  // gives 1.
  if (text.back() == '%') {
    value = ParseNativeVmlDouble(text.substr(0, text.size() - 1));
    if (value) *value /= 100.0;
  } else if (text.back() == 'f' || text.back() == 'F') {
    value = ParseNativeVmlDouble(text.substr(0, text.size() - 1));
    if (value) *value /= 65536.0;
  } else {
    value = ParseNativeVmlDouble(text);
  }
  if (!value) return std::nullopt;
  return std::clamp(*value, 0.0, 1.0);
}

std::optional<std::pair<double, double>> ParseNativeVmlOffset(std::string_view text) {
  const std::size_t comma = text.find(',');
  if (comma == std::string_view::npos || text.find(',', comma + 1) != std::string_view::npos)
    return std::nullopt;
  // An empty half resolves to none and drops the whole pair, so "2pt," has no offset.
  const auto x = ResolveNativeVmlLength(text.substr(0, comma), 1, 1);
  const auto y = ResolveNativeVmlLength(text.substr(comma + 1), 1, 1);
  if (!x || !y) return std::nullopt;
  return std::pair{*x, *y};
}

double GetNativeVmlFirstAdjustment(pugi::xml_node element, double defaultValue) {
  const std::string_view adj = GetNativeOpenXmlAttribute(element, "adj").value_or("");
  const std::size_t start = adj.find_first_not_of(",; ");
  if (start == std::string_view::npos) return defaultValue;
  const std::size_t end = adj.find_first_of(",; ", start);
  // When no separator follows, end is npos and the count runs past the text, which substr cuts to
  // the rest. An unreadable entry also gives the default.
  return ParseNativeVmlDouble(adj.substr(start, end - start)).value_or(defaultValue);
}

double GetNativeVmlRoundRectCornerRadius(pugi::xml_node element, double width, double height) {
  // arcsize is read with the opacity parser because it takes the same "%", "f" and plain forms.
  // "10923f" is about 1/6, so a 120 by 60 box gets a radius of about 10. The cap of 0.5 keeps two
  // corners from overlapping on the shorter side.
  const double fraction =
      ParseNativeVmlOpacity(GetNativeOpenXmlAttribute(element, "arcsize").value_or("")).value_or(0.2);
  return std::min(fraction, 0.5) * std::min(width, height);
}

}  // namespace marlune::convert
