#pragma once

#include <cstdint>

#include "convert/tables/cells/NativeDirectCellBorders.h"

namespace marlune::pdf {
class PdfTableStyle;
}

namespace marlune::convert {

class WordPdfExportOptions;
struct NativeTableLayout;
struct NativeTableStyleDefaults;

// The most grid positions whose shared edges one table reconciles.
inline constexpr std::int64_t kNativeMaxReconciledGridPositions = 0x40000;

// Settles the vertical edges that neighbouring cells of a collapsed-border
// table share: a side declared "nil" hides the neighbour's facing side, a
// side the cell or a conditional format declares hides a facing side that
// only the table gives; every cell's top and bottom carry how strongly they
// were declared, for the layout to settle the edges between rows. A table
// over the grid limit keeps its overlapping borders with a warning, or fails
// with an InvalidDataError when it hides sides.
void ReconcileNativeSharedBorders(std::int32_t look, const NativeTableLayout& layout,
                                  WordPdfExportOptions* options, const NativeDirectCellBorders& direct,
                                  const NativeTableStyleDefaults& defaults, pdf::PdfTableStyle& style);

}  // namespace marlune::convert
