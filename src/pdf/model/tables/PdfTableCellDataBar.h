#pragma once

#include <memory>

#include "core/office/colors/OfficeColor.h"

namespace marlune::pdf {

// A bar across a cell whose length shows the cell's value beside the
// others of its range (conditional formatting). A table style carries it
// per cell and copies it; the layout paints it.
struct PdfTableCellDataBar {
  // The share of the cell's content width the bar fills, 0 to 1.
  double Fraction = 0;
  core::OfficeColor Color;
};

using PdfTableCellDataBarPtr = std::shared_ptr<const PdfTableCellDataBar>;

}  // namespace marlune::pdf
