#pragma once

#include <optional>
#include <pugixml.hpp>
#include <vector>

namespace marlune::pdf {
class PdfTableStyle;
}
namespace marlune::word {
class WordTableCell;
}

namespace marlune::convert {

struct NativeTableLayout;
struct NativeTableStyleDefaults;

// Auto-fit unless the table's w:tblLayout, else its style's, is "fixed".
bool ShouldUseNativeAutoFitTableLayout(pugi::xml_node tableProperties,
                                       const NativeTableStyleDefaults& defaults);
// The table's own w:tblLayout only.
bool IsNativeTableAutoFitLayout(pugi::xml_node tableProperties);
// Auto-fit with a w:tblW of type "auto".
bool IsNativeTableAutoFitToContents(pugi::xml_node tableProperties);

// A w:tblW in points: "pct" of a positive available width, positive "dxa";
// none otherwise.
std::optional<double> GetNativeTablePreferredWidth(pugi::xml_node width,
                                                   std::optional<double> availableWidth);
std::optional<double> GetNativeTablePreferredWidthPercent(pugi::xml_node width);
std::optional<double> GetNativeTableCellPreferredWidthPercent(const word::WordTableCell& cell);

// Per grid column its share of the table width from percentage cells,
// narrow spans first; none without percentages.
std::optional<std::vector<std::optional<double>>> CreateNativeColumnWidthFractions(
    const NativeTableLayout& layout);
// Per grid column the grid width of columns under absolute or "nil" cells.
std::vector<std::optional<double>> CreateNativeAutoFitColumnPreferences(const NativeTableLayout& layout);
bool HasNativeTableCellWidthPreferences(const NativeTableLayout& layout);
std::optional<double> GetNativeAutoFitGridPreferredWidth(pugi::xml_node tableProperties, double cellSpacing,
                                                         std::optional<double> availableWidth,
                                                         const NativeTableLayout& layout);

// A floating table's w:tblpX from the margin or text, when not aligned.
std::optional<double> GetNativeTableHorizontalPositionIndent(pugi::xml_node position);

// Auto-fit or fixed columns, preferred and maximum width, column shares,
// cell spacing and the left indent.
void ApplyNativeTableLayoutOptions(pugi::xml_node table, const NativeTableLayout& layout,
                                   const NativeTableStyleDefaults& defaults,
                                   std::optional<double> availableWidth, pdf::PdfTableStyle& style);

}  // namespace marlune::convert
