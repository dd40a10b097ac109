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
  // keeps whole or shrinking a picture, at least 1.
  std::vector<double> MinimumWidths;
  // The same with every picture that shrinks to its cell counted 1 pt, at
  // most MinimumWidths: as far as the column layout lowers a column for its
  // pictures when the minimums do not fit the table.
  std::vector<double> ShrunkPictureMinimumWidths;
  // The largest share of horizontal padding among the cells covering it.
  std::vector<double> PaddingWidths;
};

}  // namespace marlune::pdf
