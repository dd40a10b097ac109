#pragma once

#include <utility>
#include <vector>

#include "pdf/model/tables/PdfTableCellKey.h"

namespace marlune::pdf {
class PdfTableStyle;
}
namespace marlune::word {
class WordTableCellBorder;
}

namespace marlune::convert {

struct NativeTableLayout;

// The cells' own w:tcBorders by grid position.
using NativeDirectCellBorders =
    std::vector<std::pair<pdf::PdfTableCellKey, const word::WordTableCellBorder*>>;

// Whether any of the cell's six sides carries a style, whatever it is.
bool HasNativeDirectCellBorder(const word::WordTableCellBorder& borders);

// The uniform table border turned into one border per origin cell of the
// map (declared sides kept over it); the style then has no uniform border.
// Nothing without a uniform colour and width.
void MaterializeNativeTableBorderGrid(pdf::PdfTableStyle& style, const NativeTableLayout& layout,
                                      pdf::PdfTableCellBorderMap& borders);

// The same over the style's own per-cell borders, which it always stores
// back, also when there was no uniform border to spread.
void MaterializeNativeTableBorderGrid(pdf::PdfTableStyle& style, const NativeTableLayout& layout);

// Each cell's direct sides over what the style draws there: a drawn side
// replaces it, "nil" and "none" hide it. Nothing without direct borders.
void ApplyNativeDirectCellBorders(pdf::PdfTableStyle& style, const NativeTableLayout& layout,
                                  const NativeDirectCellBorders& direct);

}  // namespace marlune::convert
