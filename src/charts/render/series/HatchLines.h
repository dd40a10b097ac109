#pragma once

#include <vector>

#include "charts/model/OfficeChartEnums.h"

namespace marlune::charts::render {

struct HatchLine {
  double X1, Y1, X2, Y2;
  friend bool operator==(const HatchLine&, const HatchLine&) = default;
};

// The strokes of a hatch pattern over a width × height box, in box
// coordinates (y down): horizontals, verticals, then the forward diagonals
// (rising to the right) and the backward ones, as the pattern has them.
std::vector<HatchLine> GetHatchLines(OfficeChartHatchPattern pattern, double width, double height);

}  // namespace marlune::charts::render
