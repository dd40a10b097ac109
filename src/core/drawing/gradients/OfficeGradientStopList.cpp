/*
 * Checks a gradient's stops and copies them into an immutable shared list, and checks the colour
 * interpolation mode; each failure is thrown as an argument error.
 */
#include "core/drawing/gradients/OfficeGradientStopList.h"

#include <string>

#include "core/Errors.h"

namespace marlune::core::drawing {
namespace {

std::string Capitalised(const char* kind) {
  std::string text(kind);
  // Shifts ASCII a to z only, so the result does not depend on the locale: "linear" gives
  // "Linear".
  if (!text.empty() && text[0] >= 'a' && text[0] <= 'z') text[0] = static_cast<char>(text[0] - 'a' + 'A');
  return text;
}

}  // namespace

OfficeGradientStopList ValidateGradientStops(std::span<const OfficeGradientStop> stops, const char* kind) {
  const std::string name(kind);
  // The size check comes first because front() and back() need a non-empty span.
  if (stops.size() < 2) throw ArgumentError("A " + name + " gradient needs at least two stops.", "stops");
  if (stops.front().Offset() != 0) {
    throw ArgumentError("The first " + name + " gradient stop must use offset 0.", "stops");
  }
  if (stops.back().Offset() != 1) {
    throw ArgumentError("The last " + name + " gradient stop must use offset 1.", "stops");
  }
  // Equal neighbours pass, so offsets 0, 0.5, 0.5, 1 are accepted and make a hard colour edge.
  for (std::size_t i = 1; i < stops.size(); ++i) {
    if (stops[i].Offset() < stops[i - 1].Offset()) {
      throw ArgumentError(Capitalised(kind) + " gradient stops must be in non-decreasing offset order.",
                          "stops");
    }
  }
  return std::make_shared<const std::vector<OfficeGradientStop>>(stops.begin(), stops.end());
}

void ValidateGradientColorInterpolation(OfficeGradientColorInterpolation interpolation) {
  if (interpolation != OfficeGradientColorInterpolation::Srgb &&
      interpolation != OfficeGradientColorInterpolation::LinearRgb) {
    throw ArgumentOutOfRangeError("interpolation", "Unsupported gradient color interpolation.");
  }
}

}  // namespace marlune::core::drawing
