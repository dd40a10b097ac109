#pragma once

#include <cstdint>
#include <vector>

#include "core/office/OfficeStrokeDashStyle.h"

namespace marlune::core::drawing {

enum class OfficeStrokeLineCap : std::int32_t { Flat = 0, Round = 1, Square = 2 };
enum class OfficeStrokeLineJoin : std::int32_t { Miter = 0, Round = 1, Bevel = 2 };
// Double: two lines, each a third of the stroke width, a third of it apart;
// together they cover the band a single stroke of that width would.
enum class OfficeStrokeCompound : std::int32_t { Single = 0, Double = 1 };

class OfficeStrokeDashStyleExtensions {
 public:
  // The dash array of a named style at a stroke width (a width of 0 or less
  // counts as 1); Solid and unknown styles give none.
  static std::vector<double> GetDashPattern(OfficeStrokeDashStyle style, double strokeWidth);
};

}  // namespace marlune::core::drawing
