#pragma once

#include <cmath>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "core/drawing/OfficeShape.h"
#include "core/drawing/geometry/OfficePathContour.h"
#include "core/drawing/geometry/OfficeRasterStroker.h"

namespace marlune::core::drawing {

// The stroke of flattened contours as fill pieces: dash patterns normalised,
// contours cut into visible dash runs (long segments clipped to the painted
// area first), every run handed to the polyline stroker.
class OfficeStrokeGeometry {
 public:
  static constexpr int kMaxDashSteps = 100'000;

  struct ClipRectangle {
    double MinX = -INFINITY;
    double MinY = -INFINITY;
    double MaxX = INFINITY;
    double MaxY = INFINITY;
  };

  // density times the size (Frobenius norm) of the transform's linear part.
  static double LocalFlatteningDensity(double density,
                                       const std::optional<OfficeTransform>& transform) noexcept;
  // The outline of a shape as contours in its own frame, closed for every
  // kind but Line; "Shape projection exceeds the point limit." past pointLimit.
  static std::vector<OfficeFlattenedPathContour> FlattenShape(const OfficeShape& shape,
                                                              std::int64_t pointLimit, bool strokeProjection,
                                                              double density);

  // Without a budget a fresh one of OfficeStrokePointBudget::kDefaultPoints is used.
  static std::vector<OfficeStrokePiece> Create(
      std::span<const OfficeFlattenedPathContour> contours, OfficeStrokeLineCap cap, double width,
      OfficeStrokeLineJoin join, double miterLimit, std::span<const double> dashPattern, double dashOffset,
      double density, const ClipRectangle& clip, OfficeStrokePointBudget* budget,
      const CancellationToken* cancellation, bool restartDashPerSegment);
  // Dashed in the contours' own space, stroked one device unit wide in
  // device space whatever the transform.
  static std::vector<OfficeStrokePiece> CreateTransformedHairline(
      std::span<const OfficeFlattenedPathContour> contours, OfficeStrokeLineCap cap,
      OfficeStrokeLineJoin join, double miterLimit, std::span<const double> dashPattern, double dashOffset,
      const OfficeTransform& transform, const OfficeTransform& inverseTransform, double deviceWidth,
      double deviceHeight, const CancellationToken* cancellation);

  // Empty (solid) for a bad entry or no positive one; an odd count is doubled.
  static std::vector<double> NormalizeDashPattern(std::span<const double> pattern);
  // No dash or gap shorter than minimumLength, proportions kept where possible.
  static std::vector<double> NormalizeRasterDashPattern(std::span<const double> pattern,
                                                        double minimumLength);
  static double AdvancePatternPosition(double period, double advance, double position) noexcept;
  static bool TouchesPaintedDash(std::span<const double> pattern, double period, double position) noexcept;
  // Clips the segment to the rectangle widened by max(1, margin/2 + 1);
  // the trims are the lengths cut from each end.
  static bool TryClipStrokeLine(OfficePoint& start, OfficePoint& end, double& startTrim, double& endTrim,
                                const ClipRectangle& clip, double length, double margin) noexcept;
  static bool SameStrokePoint(const OfficePoint& a, const OfficePoint& b) noexcept {
    return std::fabs(a.X - b.X) <= 1e-7 && std::fabs(a.Y - b.Y) <= 1e-7;
  }
};

}  // namespace marlune::core::drawing
