#pragma once

#include <cstdint>

#include "pdf/layout/passes/LayoutContext.h"
#include "pdf/layout/tables/TableGeometry.h"
#include "pdf/model/tables/TableBlock.h"

namespace marlune::pdf {

// A table prepared for one width: its style with the borders prepared and
// its geometry.
struct TablePassGeometry {
  PdfTableStyleView BaseStyle;
  PreparedTableGeometry Geometry;
};

// The last table prepared in the pass, so that the keep measurement of a
// chain and the table's own layout prepare its rows once. A hit needs the
// same block, options and width (each block and options known by its
// instance id, which no later one takes): the block's style, else the
// options' default, else the built-in one decide its style. A panel's
// content frame counts as the options it was copied from, so that the
// panel's measurement and its drawing share the geometry of the table it
// holds.
struct TableGeometryMemo {
  std::uint64_t TableId = 0;
  std::uint64_t OptionsId = 0;
  double Width = 0;
  TablePassGeometry Prepared;
};

// The geometry of the table at the width, its rows' heights a copy of its
// own (the layout changes them).
TablePassGeometry PrepareTableGeometryForPass(LayoutContext& context, const TableBlock& table,
                                              const PdfTableStyleView& source, double width);

}  // namespace marlune::pdf
