#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace marlune::core::fonts {

// The CSS family aliases system-ui and math, expanded into concrete families.
namespace OfficeSystemFontFamilyAliases {

// "system-ui", "-apple-system" or "BlinkMacSystemFont", in any case.
bool IsSystemUi(std::string_view family);

// The family itself, then for "math" the math families in rank order, and
// for a system-ui name the system's own interface family (macOS, Windows)
// followed by DejaVu Sans and Liberation Sans.
std::vector<std::string> Expand(std::string_view family);

// The position of a family in the expansion of "math", in any case; the
// largest int for any other family.
int MathFamilyRank(std::string_view family);

}  // namespace OfficeSystemFontFamilyAliases
}  // namespace marlune::core::fonts
