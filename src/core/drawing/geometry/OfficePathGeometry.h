#pragma once

#include <array>
#include <span>

#include "core/office/OfficePathCommand.h"
#include "core/office/OfficeTransform.h"

namespace marlune::core::drawing {

// Bounds, curve extrema and open end points of command lists.
class OfficePathGeometry {
 public:
  // The curve parameters in (0, 1) where one coordinate of a Bézier has a
  // zero derivative: at most two.
  struct ExtremaList {
    std::array<double, 2> Values{};
    int Count = 0;
    const double* begin() const noexcept { return Values.data(); }
    const double* end() const noexcept { return Values.data() + Count; }
  };

  // Exact bounds including curve extrema; move points alone are not
  // included, so a path without drawn segments keeps (+∞, +∞, −∞, −∞).
  static OfficeTransform::Bounds Bounds(std::span<const OfficePathCommand> commands);
  static ExtremaList Extrema(bool isCubic, double p0, double p1, double p2, double p3) noexcept;
  // One open subpath: its start and end, the direction it leaves the start
  // and the direction from the end back into the path. False for a second
  // MoveTo, a Close, a drawing command before the MoveTo, or no direction.
  static bool TryOpenEndpoints(std::span<const OfficePathCommand> commands, OfficePoint& start,
                               OfficePoint& endDirection, OfficePoint& end, OfficePoint& startDirection);
  // The marker ends of a path: the first open contour's start and the last
  // one's end; closed contours carry no markers.
  static bool TryOpenMarkerEndpoints(std::span<const OfficePathCommand> commands, OfficePoint& start,
                                     OfficePoint& endDirection, OfficePoint& end,
                                     OfficePoint& startDirection);
};

}  // namespace marlune::core::drawing
