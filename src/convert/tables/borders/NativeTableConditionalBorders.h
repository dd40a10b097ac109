#pragma once

#include <cstdint>
#include <optional>
#include <pugixml.hpp>
#include <string>

#include "pdf/model/tables/PdfCellBorder.h"

namespace marlune::pdf {
class PdfTableStyle;
}

namespace marlune::convert {

struct NativeTableLayout;
struct NativeTableStyleDefaults;

// A conditional side overrides the cell's whenever it carries a w:val,
// "nil" and "none" included.
bool HasNativeConditionalBorderOverride(pugi::xml_node side);
// "nil" and "none" hide the side; any other side draws; none without one.
pdf::PdfCellBorderSidePtr CreateNativeConditionalBorderSide(pugi::xml_node side);
// A format's w:tcBorders as a border whose overriding sides are set; none
// without an element or an overriding side.
pdf::PdfCellBorderPtr CreateNativeTableConditionalCellBorder(pugi::xml_node borders);

// Whether a format that the look turns on declares any cell border.
bool HasNativeConditionalCellBorders(std::int32_t look, const NativeTableStyleDefaults& defaults);

// The formats' cell borders merged into the style's per-cell borders: the
// row and column bands of the body rows, the first row (row 0 only), the
// last row, then the first and last columns in every row.
void ApplyNativeTableConditionalBorders(std::int32_t look, const NativeTableLayout& layout,
                                        const NativeTableStyleDefaults& defaults, pdf::PdfTableStyle& style);
// The same for the formats' cell margins; the first row's reach every
// header row, and merged-away cells keep theirs.
void ApplyNativeTableConditionalPaddings(std::int32_t look, const NativeTableLayout& layout,
                                         const NativeTableStyleDefaults& defaults, pdf::PdfTableStyle& style);

// The w:val the formats give one side (0 top, 1 right, 2 bottom, 3 left)
// of the cell at (row, column): the last format, in the order they apply,
// that overrides it; none when none does.
std::optional<std::string> GetNativeConditionalCellBorderValue(std::int32_t look,
                                                               const NativeTableStyleDefaults& defaults,
                                                               pdf::PdfCellBorderEdge side, std::int32_t row,
                                                               std::int32_t column, std::int32_t columnSpan,
                                                               const NativeTableLayout& layout,
                                                               std::int32_t headerRows);

}  // namespace marlune::convert
