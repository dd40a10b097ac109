#pragma once

#include <optional>
#include <pugixml.hpp>
#include <string>
#include <vector>

namespace marlune::convert {

class NativeFontMap;

// How tall one single-spaced line is, as a multiple of the font size, for
// families in order of preference: the first family the font map knows a
// ratio for, or that is Calibri or Carlito (2,500 / 2,048, "Calibri Light"
// included), decides; else the font map's ratio for the default font; else
// 1.15. Blank names are passed over; the font map may be absent.
double ResolveNativeWordSingleLineHeight(const NativeFontMap* fontMap,
                                         const std::vector<std::optional<std::string>>& families);

// The line height factor of a w:spacing with an automatic (multiple) rule:
// the single-line height of the families times the multiple, at least 0.01;
// none without spacing, for exact and at-least rules and for a multiple that
// is not positive.
std::optional<double> ResolveNativeAutomaticLineHeight(
    pugi::xml_node spacing, const NativeFontMap* fontMap,
    const std::vector<std::optional<std::string>>& families);

}  // namespace marlune::convert
