#pragma once

#include <optional>

#include "charts/render/axes/ValueRange.h"

namespace marlune::charts::render {

// The automatic axis scale: pads the data ends that may move (positive data
// well above zero starts at zero, negative data mirrors it) and picks the
// step m × 10^e (m of 1, 2, 2.5, 5) that gives about five intervals. With an
// explicit unit the padded ends are only moved onto it.
ValueRange ResolveNiceScale(double minimum, double maximum, bool padMinimum, bool padMaximum,
                            std::optional<double> explicitMajorUnit, bool isFixed);

// value rounded to the decimals that step shows (1 − ⌊log10 step⌋, 0 to 15),
// halves away from zero, to take the noise out of step multiples.
double CleanStepMultiple(double step, double value);
double FloorToStep(double value, double step);
double CeilingToStep(double value, double step);

}  // namespace marlune::charts::render
