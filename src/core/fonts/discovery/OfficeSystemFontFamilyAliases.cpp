/*
 * Turns the system-ui names and math into lists of concrete families, and ranks a family by its
 * place among the math ones. Expand and MathFamilyRank read the same array, so reordering it
 * changes both the fallback order and the ranks.
 */
#include "core/fonts/discovery/OfficeSystemFontFamilyAliases.h"

#include <array>
#include <limits>

#include "core/text/CaseMapping.h"
#include "core/text/Utf.h"
#include "platform/FontFolders.h"

namespace marlune::core::fonts::OfficeSystemFontFamilyAliases {
namespace {

constexpr std::array<std::string_view, 5> kMathFamilies{"math", "STIX Two Math", "Cambria Math",
                                                        "Latin Modern Math", "DejaVu Math TeX Gyre"};

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  return text::ToUpperInvariant(text::Utf8ToUtf16(a)) == text::ToUpperInvariant(text::Utf8ToUtf16(b));
}

}  // namespace

bool IsSystemUi(std::string_view family) {
  return SameIgnoringCase(family, "system-ui") || SameIgnoringCase(family, "-apple-system") ||
         SameIgnoringCase(family, "BlinkMacSystemFont");
}

std::vector<std::string> Expand(std::string_view family) {
  std::vector<std::string> families{std::string(family)};
  if (SameIgnoringCase(family, "math")) {
    // The name as given already stands first, so the array's own math entry is skipped: MATH gives
    // MATH, then STIX Two Math and the rest.
    families.insert(families.end(), kMathFamilies.begin() + 1, kMathFamilies.end());
  } else if (IsSystemUi(family)) {
    if (platform::IsMacOS()) {
      families.emplace_back(".SF NS");
    } else if (platform::IsWindows()) {
      families.emplace_back("Segoe UI");
    }
    families.emplace_back("DejaVu Sans");
    families.emplace_back("Liberation Sans");
  }
  return families;
}

int MathFamilyRank(std::string_view family) {
  for (std::size_t i = 0; i < kMathFamilies.size(); ++i) {
    if (SameIgnoringCase(family, kMathFamilies[i])) return static_cast<int>(i);
  }
  // Sorts after the listed families when the lowest rank is preferred; Cambria Math, for one, has
  // rank 2.
  return std::numeric_limits<int>::max();
}

}  // namespace marlune::core::fonts::OfficeSystemFontFamilyAliases
