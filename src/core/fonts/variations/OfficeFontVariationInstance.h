#pragma once

#include <map>
#include <memory>
#include <string>

namespace marlune::core::fonts {

// The static instance of a variable font: every axis pinned, the axes in
// coordinates at their value (clamped to the axis), the others at their
// default; the variation tables go, every glyph (under its own id),
// character mapping, layout feature and name stays. Null for a font without
// axes and when the font cannot be instanced.
std::shared_ptr<const std::string> InstantiateFontVariation(const std::string& font,
                                                            const std::map<std::string, double>& coordinates);

}  // namespace marlune::core::fonts
