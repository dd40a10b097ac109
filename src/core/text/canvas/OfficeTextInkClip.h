#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "core/CancellationToken.h"
#include "core/drawing/OfficeFillRule.h"
#include "core/office/OfficePoint.h"
#include "core/office/OfficeTransform.h"
#include "core/text/FilledContourInkBounds.h"

namespace marlune::core::text {

// One clip of text ink: a convex polygon (its edges tested with the sign
// of Orientation), else a rectangle whose sides count only where the clip
// bounds that direction, tested after the point passes through Transform;
// or filled contours of a path clip, which only the filled-ink measurement
// can intersect.
struct OfficeTextInkClipRegion {
  double Orientation = 1;
  double MinX = 0;
  double MinY = 0;
  double MaxX = 0;
  double MaxY = 0;
  std::optional<std::vector<OfficePoint>> Polygon;
  std::optional<InkContours> FilledContours;
  drawing::OfficeFillRule FillRule = drawing::OfficeFillRule::NonZero;
  bool HasHorizontalBounds = true;
  bool HasVerticalBounds = true;
  OfficeTransform Transform;
};

// Polygon clipping of ink outlines by rectangles and convex polygons.
class OfficeTextInkClip {
 public:
  // The polygon cut to the clip, one clip edge at a time; clipped is set
  // when a point was cut away. Each edge spends the polygon's point count
  // from remainingPointWork; running out is a NotSupportedError, and so is
  // geometry that is not finite. A clip of filled contours is an
  // InvalidOperationError.
  static std::vector<OfficePoint> Apply(const OfficeTextInkClipRegion& clip, std::vector<OfficePoint> polygon,
                                        const CancellationToken& cancellation,
                                        std::int64_t& remainingPointWork, bool& clipped);
  // How far inside clip edge edgeIndex the point lies (negative outside).
  static double Distance(const OfficeTextInkClipRegion& clip, std::size_t edgeIndex, double x, double y);
  // One contour of four points (or five closing on the first) whose sides
  // alternate exactly horizontal and vertical and enclose an area.
  static bool TryGetAxisAlignedRectangle(const InkContours& contours, double& minX, double& minY,
                                         double& maxX, double& maxY);
  static double Cross(double ax, double ay, double bx, double by, double px, double py) noexcept {
    return (bx - ax) * (py - ay) - (px - ax) * (by - ay);
  }
};

// The filled-ink measurement after checking its arguments: the admitted
// count must lie within the clips ("admittedClipCount") and every clip must
// be filled contours ("clips").
FilledInkBounds MeasureNominalAdditionalInkLoss(std::span<const std::vector<OfficePoint>> contours,
                                                drawing::OfficeFillRule fillRule,
                                                std::span<const FilledInkClip> clips,
                                                std::int64_t admittedClipCount,
                                                const CancellationToken* cancellation);

}  // namespace marlune::core::text
