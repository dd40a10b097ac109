#pragma once

#include "pdf/layout/graphics/shapes/PaintGeometry.h"
#include "pdf/layout/tables/cells/TableCellLayout.h"

namespace marlune::pdf {

// The frame a cell's content is placed in (points): its left edge, its top
// edge, its width and its height.
struct TableCellContentFrame {
  double X = 0;
  double Y = 0;
  double Width = 0;
  double Height = 0;

  friend bool operator==(const TableCellContentFrame&, const TableCellContentFrame&) = default;
};

// The content frame of a cell box: the box, moved by the cell's viewport
// offsets (right and down). An offset that carries the frame beyond finite
// coordinates is an ArgumentOutOfRangeError for "cell".
TableCellContentFrame GetTableCellContentFrame(const TableCellLayout& cell, double x, double top,
                                               double width, double height);

// The part of the cell box a viewport cell shows: the viewport's width and
// height from the box's top left corner, no larger than the box. Null for
// a cell without a viewport.
std::optional<PdfPaintBox> GetTableCellViewportWindow(const TableCellLayout& cell, const PdfPaintBox& box);

}  // namespace marlune::pdf
