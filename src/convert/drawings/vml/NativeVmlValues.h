#pragma once

#include <map>
#include <optional>
#include <pugixml.hpp>
#include <string>
#include <string_view>
#include <utility>

namespace marlune::convert {

// VML attribute languages read the way Word writes them. Every reader
// answers none (or its default) for blank, malformed, non-finite or
// oversized text; none raises.

struct NativeVmlNameLess {
  using is_transparent = void;
  bool operator()(std::string_view a, std::string_view b) const noexcept;
};
// A style's declarations by name, ignoring the names' ASCII case.
using NativeVmlStyle = std::map<std::string, std::string, NativeVmlNameLess>;

// The first attribute, in any namespace, whose local name equals the name
// ignoring ASCII case.
std::optional<std::string_view> GetNativeOpenXmlAttribute(pugi::xml_node element, std::string_view localName);

// Names and values trimmed; a piece without a name or a value is passed
// over; a later declaration replaces an earlier one of the same name.
NativeVmlStyle ParseNativeVmlStyle(std::optional<std::string_view> style);
std::optional<std::string_view> FindNativeVmlStyleValue(const NativeVmlStyle& style, std::string_view name);

// An invariant number (no thousands separators), finite; a second try
// reads "," as the decimal point.
std::optional<double> ParseNativeVmlDouble(std::string_view text);
bool IsNativeVmlFinite(double value) noexcept;

// Whether the trimmed text ends in pt, in, cm, mm or px (any case).
bool HasNativeVmlLengthUnit(std::string_view text) noexcept;
// A length in points: with a unit by its factor; "%" of the parent
// extent; a bare number in coordinate units scaled to the parent extent
// when the two differ, else points. None beyond 1,000,000 points.
std::optional<double> ResolveNativeVmlLength(std::string_view text, double parentExtent, double coordExtent);
// A position: a length with a unit or "%" as such; a bare number less the
// coordinate origin, scaled like a bare length.
std::optional<double> ResolveNativeVmlPosition(std::string_view text, double parentExtent, double coordExtent,
                                               double coordOrigin);
// A property in tenths of a percent of the reference; none when not above 0.
std::optional<double> ResolveNativeVmlPercent(const NativeVmlStyle& style, std::string_view name,
                                              double reference);
std::optional<double> MultiplyNativeVmlLength(std::optional<double> value, double factor);
std::optional<double> NormalizeNativeVmlLength(std::optional<double> value);

// coordsize as two numbers above 0, else the defaults; coordorigin as two
// numbers, else (0, 0).
std::pair<double, double> GetNativeVmlCoordSize(pugi::xml_node element, double defaultWidth,
                                                double defaultHeight);
std::pair<double, double> GetNativeVmlCoordOrigin(pugi::xml_node element);

// The colour text up to its first blank (a theme index may follow); none
// for blank text and "none".
std::optional<std::string_view> NormalizeNativeVmlColor(std::optional<std::string_view> text);
bool IsNativeVmlNoColor(std::string_view text) noexcept;
// The style's visibility is "hidden", ignoring case.
bool IsNativeVmlHidden(pugi::xml_node element);
bool IsNativeVmlHidden(const NativeVmlStyle& style);
// A bare number in EMU, else a length (extents 1).
std::optional<double> ParseNativeVmlStrokeWeight(std::string_view text);
// "%" hundredths, "f" 65,536ths, else a fraction; clamped to 0..1.
std::optional<double> ParseNativeVmlOpacity(std::string_view text);
// Two lengths "x,y" with extents 1.
std::optional<std::pair<double, double>> ParseNativeVmlOffset(std::string_view text);
// The first entry of adj (split at ",", ";" and " "), else the default.
double GetNativeVmlFirstAdjustment(pugi::xml_node element, double defaultValue);
// min(arcsize as a fraction, default 0.2; 0.5) x min(width, height).
double GetNativeVmlRoundRectCornerRadius(pugi::xml_node element, double width, double height);

}  // namespace marlune::convert
