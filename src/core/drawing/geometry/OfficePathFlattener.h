#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "core/drawing/geometry/OfficePathContour.h"

namespace marlune::core::drawing {

// Paths into point contours within a point budget.
class OfficePathFlattener {
 public:
  // No path ever flattens into more points than this, whatever its budget.
  static constexpr std::int64_t kPointCeiling = 1'000'000;
  static constexpr int kUnlimitedCurveSegments = INT32_MAX;

  // Points are mapped as (scale·x + offsetX, scale·y + offsetY). curveSegments
  // 0 chooses each curve's count from its size at `density`, at most
  // maxCurveSegments. Raises "Flattened path exceeds the point limit." as
  // soon as the emitted points pass pointLimit; nothing partial is returned.
  static std::vector<OfficeFlattenedPathContour> FlattenCore(std::span<const OfficePathCommand> commands,
                                                             int curveSegments, double offsetX,
                                                             double offsetY, double scale, double density,
                                                             bool keepSinglePointClosed, int maxCurveSegments,
                                                             std::int64_t pointLimit);
  // The contours a stroke is built on: adaptive curves sharing a budget of
  // 65,536 points (at least 4 segments each), unscaled.
  static std::vector<OfficeFlattenedPathContour> FlattenStrokeProjection(
      std::span<const OfficePathCommand> commands, std::int64_t pointLimit, double density);
};

}  // namespace marlune::core::drawing
