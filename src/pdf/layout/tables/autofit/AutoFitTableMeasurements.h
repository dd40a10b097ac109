#pragma once

#include <vector>

#include "pdf/layout/tables/autofit/AutoFitTextProfile.h"

namespace marlune::pdf {

// What an automatic column measurement found, one entry per grid column;
// widths in points include the cell padding.
struct AutoFitTableMeasurements {
  std::vector<AutoFitColumnProfile> ColumnProfiles;
  // What the content wants on one line, at least 1.
  std::vector<double> PreferredWidths;
  // The narrowest the column may become without breaking a token the layout
  // keeps whole, at least 1.
  std::vector<double> MinimumWidths;
  // The largest share of horizontal padding among the cells covering it.
  std::vector<double> PaddingWidths;
};

}  // namespace marlune::pdf
