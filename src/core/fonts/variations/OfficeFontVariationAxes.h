#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace marlune::core::fonts {

// One axis of a variable font, in the axis's own units.
struct OfficeFontVariationAxis {
  std::string Tag;
  double Minimum = 0;
  double Default = 0;
  double Maximum = 0;
};

// The axes of the font's fvar table, in table order; none for a static font
// and for a table that does not fit its declared axes or is not version 1.
std::vector<OfficeFontVariationAxis> ReadFontVariationAxes(std::string_view font);

// The axis of the tag among the axes, if any.
std::optional<OfficeFontVariationAxis> FindVariationAxis(const std::vector<OfficeFontVariationAxis>& axes,
                                                         std::string_view tag);
// The optical-size axis ("opsz") of the axes, if any.
std::optional<OfficeFontVariationAxis> FindOpticalSizeAxis(const std::vector<OfficeFontVariationAxis>& axes);

}  // namespace marlune::core::fonts
