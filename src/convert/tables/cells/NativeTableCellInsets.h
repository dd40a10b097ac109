#pragma once

#include <cstdint>

#include "pdf/model/tables/PdfCellBorder.h"
#include "pdf/model/tables/PdfTableCellKey.h"

namespace marlune::pdf {
class PdfTableStyle;
}

namespace marlune::convert {

struct NativeTableLayout;

// The overlay's shown sides over the existing border (a new border without
// uniform side or shown sides when there is none); the rest stays.
pdf::PdfCellBorderPtr MergeNativeCellBorder(const pdf::PdfCellBorderPtr& existing,
                                            const pdf::PdfCellBorder& overlay);

// A border's shown top, bottom, left or right side: its own, else one of its
// uniform width, colour, dash and line style; null when not shown.
pdf::PdfCellBorderSidePtr GetNativeFrameSide(const pdf::PdfCellBorder& border, pdf::PdfCellBorderEdge edge);

// The cell's left or right padding in points: its own, else the table's.
double GetNativeTableCellHorizontalMargin(const pdf::PdfTableStyle& style, std::int32_t row,
                                          std::int32_t column, bool right);

// Half the painted thickness of the cell's left or right border in points.
double GetNativeTableCellBorderInset(const pdf::PdfTableStyle& style, std::int32_t row, std::int32_t column,
                                     bool right);

// A style's per-cell paddings and borders edited pass by pass and stored
// back once, so that a pass over every row copies the maps once.
struct NativeTableCellMapEdits {
  explicit NativeTableCellMapEdits(const pdf::PdfTableStyle& style);
  void StoreInto(pdf::PdfTableStyle& style) const;

  pdf::PdfTableCellPaddingMap Paddings;
  pdf::PdfTableCellBorderMap Borders;
  bool PaddingsChanged = false;
  bool BordersChanged = false;
};

// The row's largest top and bottom margins given to each of its cells; in a
// framed table a border drawn inside a cell moves down with its top margin.
void ApplyNativeRowVerticalMargins(const NativeTableLayout& layout, const pdf::PdfTableStyle& style,
                                   std::int32_t row, double top, double bottom,
                                   NativeTableCellMapEdits& edits);

}  // namespace marlune::convert
