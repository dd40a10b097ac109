#pragma once

#include <span>

#include "core/drawing/gradients/OfficeGradientStop.h"
#include "core/office/colors/OfficeColor.h"
#include "core/office/colors/OfficeGradientColorInterpolation.h"

namespace marlune::core {

class OfficeGradientColors {
 public:
  // The colour at t (clamped to [0, 1]) between two literal colours. Unless
  // straightAlpha, the channels are weighted by their alpha, so a fully
  // transparent end contributes no colour; both alphas 0 give transparent
  // black. A role colour raises the InvalidOperationError of OfficeColor.
  static OfficeColor Interpolate(const OfficeColor& start, const OfficeColor& end, double t,
                                 OfficeGradientColorInterpolation interpolation, bool straightAlpha);
  // The mean colour of the piecewise-linear gradient over its stops (the
  // trapezoid integral); fewer than two stops give transparent black.
  static OfficeColor Average(std::span<const drawing::OfficeGradientStop> stops,
                             OfficeGradientColorInterpolation interpolation);
};

}  // namespace marlune::core
