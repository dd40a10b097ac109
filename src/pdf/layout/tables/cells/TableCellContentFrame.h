#pragma once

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

// The content frame of a cell box: the box itself, as no cell of this
// model scales its content through a viewport.
constexpr TableCellContentFrame GetTableCellContentFrame(const TableCellLayout&, double x, double top,
                                                         double width, double height) noexcept {
  return {x, top, width, height};
}

}  // namespace marlune::pdf
