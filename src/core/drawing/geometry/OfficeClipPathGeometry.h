#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "core/drawing/effects/OfficeClipPath.h"

namespace marlune::core::drawing {

// The point contours of a clip path in device space.
class OfficeClipPathGeometry {
 public:
  using PointMap = std::function<std::vector<OfficePoint>(std::vector<OfficePoint>)>;

  // mapPoints takes the clip's local points into device space; curves are
  // flattened at the density that map gives. Path contours of two points or
  // fewer enclose nothing and are dropped; an empty clip gives none.
  static std::vector<std::vector<OfficePoint>> CreateContours(const OfficeClipPath& clipPath,
                                                              const PointMap& mapPoints,
                                                              std::int64_t pointLimit);
};

}  // namespace marlune::core::drawing
