/*
 * Turns drawing commands into polylines while counting what it emits against a point limit. Points
 * are mapped first and the current point is kept in mapped space, so curve sizes are measured
 * after scaling. A contour opens on a MoveTo or on a drawing command when none is open, and the
 * next MoveTo, a Close or the end of the list finishes it. The stroke entry point runs the same
 * loop after working out a cap per curve.
 */
#include "core/drawing/geometry/OfficePathFlattener.h"

#include <algorithm>
#include <cmath>

#include "core/Errors.h"
#include "core/drawing/geometry/OfficeCurveFlattening.h"
#include "core/drawing/geometry/OfficeGeometry.h"

namespace marlune::core::drawing {
namespace {

constexpr const char* kPointLimitMessage = "Flattened path exceeds the point limit.";

double Length(double x, double y) noexcept {
  return std::sqrt(x * x + y * y);
}

}  // namespace

std::vector<OfficeFlattenedPathContour> OfficePathFlattener::FlattenCore(
    std::span<const OfficePathCommand> commands, int curveSegments, double offsetX, double offsetY,
    double scale, double density, bool keepSinglePointClosed, int maxCurveSegments, std::int64_t pointLimit) {
  if (curveSegments < 0) {
    throw ArgumentOutOfRangeError(
        "curveSegments", "Curve segment count must be non-negative; zero selects adaptive flattening.");
  }
  // Each command counts for at least one point below, so a list longer than the limit is bound to
  // fail and is refused before any work.
  if (pointLimit <= 0 || std::min(pointLimit, kPointCeiling) < static_cast<std::int64_t>(commands.size())) {
    throw InvalidOperationError(kPointLimitMessage);
  }
  auto map = [&](const OfficePoint& p) { return OfficePoint{scale * p.X + offsetX, scale * p.Y + offsetY}; };
  std::vector<OfficeFlattenedPathContour> result;
  // The contour being built, if any.
  std::vector<OfficePoint> points;
  bool open = false;
  OfficePoint current{0, 0};
  bool currentSet = false;
  std::int64_t emitted = 0;
  auto startContour = [&] {
    // points may have been moved out, or may still hold the single point of a lone MoveTo; either
    // way the new contour starts empty.
    points = {};
    open = true;
  };
  auto ensureContour = [&] {
    if (open) return;
    startContour();
    if (currentSet) points.push_back(current);
  };
  auto finishOpen = [&] {
    if (open && points.size() > 1) result.push_back({std::move(points), false});
    open = false;
  };
  // A curve's count is checked against the budget before its points exist.
  auto curveCount = [&](int adaptive) {
    // A fixed curveSegments is used as given; maxCurveSegments caps just the adaptive count.
    int n = curveSegments != 0 ? curveSegments : std::min(adaptive, maxCurveSegments);
    if (emitted + n > pointLimit) throw InvalidOperationError(kPointLimitMessage);
    return n;
  };
  for (const OfficePathCommand& command : commands) {
    std::size_t before = open ? points.size() : 0;
    bool sameContour = true;
    switch (command.Kind()) {
      case OfficePathCommandKind::MoveTo:
        finishOpen();
        current = map(command.Point());
        currentSet = true;
        startContour();
        points.push_back(current);
        sameContour = false;
        break;
      case OfficePathCommandKind::LineTo:
        ensureContour();
        current = map(command.Point());
        points.push_back(current);
        break;
      case OfficePathCommandKind::QuadraticBezierTo: {
        ensureContour();
        const OfficePoint control = map(command.Control1());
        const OfficePoint end = map(command.Point());
        // A quadratic strays from its chord by a quarter of |start - 2*control + end|: (0,0),
        // (10,20), (20,0) at density 1 gives 40 * 0.25 = 10, the height of the curve's midpoint.
        const double d =
            Length(current.X - 2 * control.X + end.X, current.Y - 2 * control.Y + end.Y) * density * 0.25;
        OfficeGeometry::AppendQuadraticBezierPoints(
            points, curveCount(OfficeCurveFlattening::SegmentsForDeviation(d)), current, control, end);
        current = end;
        break;
      }
      case OfficePathCommandKind::CubicBezierTo: {
        ensureContour();
        const OfficePoint control1 = map(command.Control1());
        const OfficePoint control2 = map(command.Control2());
        const OfficePoint end = map(command.Point());
        int adaptive = OfficeCurveFlattening::CubicSegments(current, control1, control2, end, density);
        OfficeGeometry::AppendCubicBezierPoints(points, curveCount(adaptive), current, control1, control2,
                                                end);
        current = end;
        break;
      }
      case OfficePathCommandKind::Close:
        if (open && !points.empty()) {
          // Read before points is moved out; a drawing command after the Close continues from
          // here.
          current = points.front();
          if (points.size() > 1 || keepSinglePointClosed) result.push_back({std::move(points), true});
        }
        open = false;
        sameContour = false;
        break;
      default:
        sameContour = false;
        break;
    }
    // A LineTo straight after a Close can add two points, the repeated start and its own end, so
    // the growth is measured. MoveTo and Close count as one each.
    std::size_t added = sameContour && open ? points.size() - before : 0;
    emitted += std::max<std::int64_t>(1, static_cast<std::int64_t>(added));
    if (emitted > pointLimit) throw InvalidOperationError(kPointLimitMessage);
  }
  finishOpen();
  return result;
}

std::vector<OfficeFlattenedPathContour> OfficePathFlattener::FlattenStrokeProjection(
    std::span<const OfficePathCommand> commands, std::int64_t pointLimit, double density) {
  std::int64_t curves = 0;
  for (const OfficePathCommand& command : commands) {
    if (command.Kind() == OfficePathCommandKind::QuadraticBezierTo ||
        command.Kind() == OfficePathCommandKind::CubicBezierTo) {
      ++curves;
    }
  }
  int maxCurveSegments = kUnlimitedCurveSegments;
  if (curves > 0) {
    // With 136 commands, 100 of them curves, spare is 65,400 and each curve may use 654 segments;
    // with 20,000 curves and nothing else the division gives 2, and the floor of 4 applies.
    const std::int64_t spare = std::max<std::int64_t>(0, 65'536 - static_cast<std::int64_t>(commands.size()));
    maxCurveSegments = static_cast<int>(std::max<std::int64_t>(4, spare / curves));
  }
  return FlattenCore(commands, 0, 0, 0, 1, density, false, maxCurveSegments, pointLimit);
}

}  // namespace marlune::core::drawing
