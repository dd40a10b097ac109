#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace marlune::pdf {

// One icon of an icon set shown in a cell (conditional formatting): the
// set's name and the icon's index in it. A table style carries it per
// cell and copies it; the layout paints it.
struct PdfTableCellIcon {
  std::string IconSet;
  std::int32_t Index = 0;
};

using PdfTableCellIconPtr = std::shared_ptr<const PdfTableCellIcon>;

}  // namespace marlune::pdf
