#pragma once

#include <vector>

#include "core/drawing/OfficeShape.h"

namespace marlune::core::drawing {

// The ends of lines and open paths and the outlines of their markers, in the
// shape's own frame. Painters close and fill every kind but Arrow, an open
// chevron they stroke with the line's stroke.
class OfficeLineMarkerGeometry {
 public:
  static constexpr int kOvalPoints = 24;

  // Both directions point outwards, away from the line. False, with every
  // output (0, 0), for shapes without usable ends.
  static bool TryEndpoints(const OfficeShape& shape, OfficePoint& start, OfficePoint& startDirection,
                           OfficePoint& end, OfficePoint& endDirection);
  // The outline with its tip at `tip`, extending back against `direction`;
  // empty without a marker or a usable direction.
  static std::vector<OfficePoint> CreateContour(const OfficeLineMarker* marker, OfficePoint tip,
                                                OfficePoint direction);
  // The 24 points of an oval with semi-axes alongU (along the unit u) and
  // acrossN (along the unit n), starting at center + alongU·u.
  static std::vector<OfficePoint> CreateOvalContour(OfficePoint center, OfficePoint u, OfficePoint n,
                                                    double alongU, double acrossN);
};

}  // namespace marlune::core::drawing
