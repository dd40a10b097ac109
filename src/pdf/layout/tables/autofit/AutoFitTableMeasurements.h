#pragma once

#include <cstdint>
#include <string>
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

  // Entry by entry, NaN equal to NaN and +0 to -0.
  friend bool operator==(const AutoFitTableMeasurements& a, const AutoFitTableMeasurements& b) noexcept;
  std::int32_t GetHashCode() const noexcept;
  // "AutoFitTableMeasurements { ColumnProfiles = [...], PreferredWidths =
  // [12, 30.5], ... }": profiles, preferred, minimum and padding widths,
  // then the shrunk-picture minimums.
  std::string ToString() const;
};

}  // namespace marlune::pdf

template <>
struct std::hash<marlune::pdf::AutoFitTableMeasurements> : marlune::core::GetHashCodeHasher {};
