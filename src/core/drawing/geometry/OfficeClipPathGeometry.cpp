/*
 * Turns a clip path into lists of points by building each outline in local coordinates and passing
 * it through mapPoints. The map is probed first, because curves must be cut finely enough for the
 * size they have after mapping. A clip kind not handled here yields no contours.
 */
#include "core/drawing/geometry/OfficeClipPathGeometry.h"

#include <cmath>

#include "core/drawing/geometry/OfficeCurveFlattening.h"
#include "core/drawing/geometry/OfficePathFlattener.h"

namespace marlune::core::drawing {

std::vector<std::vector<OfficePoint>> OfficeClipPathGeometry::CreateContours(const OfficeClipPath& clipPath,
                                                                             const PointMap& mapPoints,
                                                                             std::int64_t pointLimit) {
  // The images of the origin and of one unit along each axis expose the map's linear part;
  // mapPoints must return the points in the order given.
  const std::vector<OfficePoint> unit = mapPoints({{0, 0}, {1, 0}, {0, 1}});
  const double ux = unit[1].X - unit[0].X, uy = unit[1].Y - unit[0].Y;
  const double vx = unit[2].X - unit[0].X, vy = unit[2].Y - unit[0].Y;
  // The root of the summed squares is never less than the largest stretch of an affine map, so
  // curves are not cut too coarsely. A plain scale of 2 gives sqrt(8), about 2.83.
  const double density = std::sqrt(ux * ux + uy * uy + vx * vx + vy * vy);
  const double w = clipPath.Width(), h = clipPath.Height();
  std::vector<std::vector<OfficePoint>> contours;
  switch (clipPath.Kind()) {
    case OfficeClipPathKind::Rectangle:
      contours.push_back(mapPoints({{0, 0}, {w, 0}, {w, h}, {0, h}}));
      break;
    case OfficeClipPathKind::RoundedRectangle:
      contours.push_back(mapPoints(OfficeCurveFlattening::RoundedRectangle(
          0, 0, w, h, clipPath.CornerRadius(), clipPath.CornerRadius(), density)));
      break;
    case OfficeClipPathKind::Path:
      for (OfficeFlattenedPathContour& contour :
           OfficePathFlattener::FlattenCore(clipPath.Commands(), 0, 0, 0, 1, density, false,
                                            OfficePathFlattener::kUnlimitedCurveSegments, pointLimit)) {
        if (contour.Points.size() > 2) contours.push_back(mapPoints(std::move(contour.Points)));
      }
      break;
    default:
      break;
  }
  return contours;
}

}  // namespace marlune::core::drawing
