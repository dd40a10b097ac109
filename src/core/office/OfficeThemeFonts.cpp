/*
 * Holds the built-in theme font stacks and finds them by name. Five font definitions are combined
 * into one table, built on first use and kept from then on. BuiltIn scans the table and returns
 * shared ownership of an entry, while Default returns a reference to the first entry's pointer.
 */
#include "core/office/OfficeThemeFonts.h"

#include <array>
#include <utility>

namespace marlune::core {
namespace {

// Each fallback list here ends in a generic family, sans-serif or serif, after the named ones.
const OfficeThemeFont kSansA{
    "Aptos", {"Calibri", "Carlito", "Helvetica Neue", "Arial", "Liberation Sans", "sans-serif"}};
const OfficeThemeFont kSansB{
    "Calibri", {"Carlito", "Aptos", "Helvetica Neue", "Arial", "Liberation Sans", "sans-serif"}};
const OfficeThemeFont kSansC{"Arial",
                             {"Liberation Sans", "Arimo", "Helvetica Neue", "Helvetica", "sans-serif"}};
const OfficeThemeFont kSerifD{"Cambria",
                              {"Caladea", "Georgia", "Liberation Serif", "Times New Roman", "serif"}};
const OfficeThemeFont kSerifE{"Georgia", {"Gelasio", "Cambria", "Caladea", "Liberation Serif", "serif"}};

using Entry = std::pair<std::string_view, std::shared_ptr<const OfficeThemeFonts>>;

// The order matters: Default takes the first entry, so moving "Modern" would change the default
// theme.
const std::array<Entry, 5>& Themes() {
  static const std::array<Entry, 5> themes{
      Entry{"Modern", std::make_shared<const OfficeThemeFonts>(OfficeThemeFonts{kSansA, kSansA, kSansA})},
      Entry{"Classic", std::make_shared<const OfficeThemeFonts>(OfficeThemeFonts{kSerifD, kSerifD, kSansB})},
      Entry{"Minimal", std::make_shared<const OfficeThemeFonts>(OfficeThemeFonts{kSansC, kSansC, kSansC})},
      Entry{"Boardroom", std::make_shared<const OfficeThemeFonts>(OfficeThemeFonts{kSerifE, kSansA, kSansA})},
      Entry{"Dark", std::make_shared<const OfficeThemeFonts>(OfficeThemeFonts{kSansA, kSansA, kSansA})}};
  return themes;
}

}  // namespace

std::shared_ptr<const OfficeThemeFonts> OfficeThemeFonts::BuiltIn(std::string_view themeName) {
  for (const auto& [name, fonts] : Themes()) {
    // The match is exact and case-sensitive: "modern" finds nothing and gives null.
    if (name == themeName) return fonts;
  }
  return nullptr;
}

const std::shared_ptr<const OfficeThemeFonts>& OfficeThemeFonts::Default() {
  return Themes().front().second;
}

}  // namespace marlune::core
