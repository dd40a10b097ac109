/*
 * Finds the parts of a gradient that paint anything when some stops are fully transparent. The
 * stops are normalized and reduced to parameter runs with ink, and each run becomes geometry: a
 * band cut from the bounding box of the painted contours for a linear gradient, a disc, ring or
 * holed box for a radial one. All geometry is built in the shape's frame and passes through the
 * map last.
 */
#include "pdf/layout/graphics/shapes/GradientAlphaContours.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/drawing/geometry/OfficeCurveFlattening.h"
#include "core/drawing/geometry/OfficeStrokeGeometry.h"
#include "pdf/writer/pages/PdfGradientFunctions.h"

namespace marlune::pdf {

namespace {

using core::OfficePoint;
using core::OfficeTransform;
using core::drawing::OfficeGradientStop;

constexpr double kMinimumSide = 0.0001;
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// A range of the gradient parameter with ink. An infinite bound means no cut on that side, because
// the colour of a visible first or last stop carries on beyond it.
struct VisibleRun {
  double Lower = -kInfinity;
  double Upper = kInfinity;
};

bool Visible(const OfficeGradientStop& stop) {
  return stop.Color().A() > 0;
}

// The parameter ranges where the stops leave ink: a run starts at a visible
// stop or the one before it and lasts while the next stop or the one after
// it is visible; open-ended where the first or last stop itself is visible.
std::vector<VisibleRun> FindVisibleRuns(const std::vector<OfficeGradientStop>& stops) {
  std::vector<VisibleRun> runs;
  const std::size_t n = stops.size();
  // Indices past the end count as not visible, so the look-ahead by one and two needs no bounds
  // check of its own.
  auto visible = [&](std::size_t i) { return i < n && Visible(stops[i]); };
  for (std::size_t i = 0; i < n;) {
    if (!visible(i) && !visible(i + 1)) {
      ++i;
      continue;
    }
    const std::size_t start = i;
    // Looking two stops ahead keeps a run whole across a single transparent stop between visible
    // ones, where ink is missing only at that offset. With offsets 0, 0.25, 0.5, 0.75 and 1 and
    // only the middle stop visible, start is 1, end becomes 2 and the run is 0.25 to 0.75.
    std::size_t end = i;
    while (visible(end + 1) || visible(end + 2)) ++end;
    VisibleRun run;
    if (!(start == 0 && visible(0))) run.Lower = stops[start].Offset();
    // A run reaching the last stop ends on a visible one.
    if (end + 1 < n) run.Upper = stops[end + 1].Offset();
    runs.push_back(run);
    i = end + 1;
  }
  return runs;
}

// Sutherland-Hodgman against the half plane where side(point) >= 0, side
// being affine along the polygon's edges.
template <typename Side>
std::vector<OfficePoint> ClipPolygon(const std::vector<OfficePoint>& polygon, Side side) {
  std::vector<OfficePoint> out;
  if (polygon.empty()) return out;
  // Starting from the last point makes the closing edge the first one tested.
  OfficePoint q = polygon.back();
  double dq = side(q);
  for (const OfficePoint& p : polygon) {
    const double dp = side(p);
    if ((dp >= 0) != (dq >= 0)) {
      // The edge crosses the boundary here, so at least one distance is not 0 and the sum can be
      // divided by. Distances of -1 and 3 give t = 0.25, a quarter of the way from q to p.
      const double t = std::fabs(dq) / (std::fabs(dq) + std::fabs(dp));
      out.push_back(dq == 0 ? q : OfficePoint{q.X + (p.X - q.X) * t, q.Y + (p.Y - q.Y) * t});
    }
    if (dp >= 0) out.push_back(p);
    q = p;
    dq = dp;
  }
  return out;
}

void AddLinearRuns(GradientAlphaRestriction& result, const core::drawing::OfficeLinearGradient& gradient,
                   const std::vector<VisibleRun>& runs, const std::vector<OfficePoint>& box, double width,
                   double height, const ShapeContourMap& map) {
  const double x0 = gradient.StartX();
  const double y0 = gradient.StartY();
  const double dx = gradient.EndX() - x0;
  const double dy = gradient.EndY() - y0;
  const double length = dx * dx + dy * dy;
  // The projection of a point on the gradient axis, 0 at the start and 1 at the end. The
  // gradient's coordinates are fractions of the shape's size: for an axis from x 0 to 1 and a
  // width of 200, x = 50 gives 0.25. The value called length is the squared length.
  auto parameter = [&](const OfficePoint& p) {
    return ((p.X / width - x0) * dx + (p.Y / height - y0) * dy) / length;
  };
  for (const VisibleRun& run : runs) {
    std::vector<OfficePoint> polygon = box;
    if (std::isfinite(run.Lower))
      polygon = ClipPolygon(polygon, [&](const OfficePoint& p) { return parameter(p) - run.Lower; });
    if (std::isfinite(run.Upper))
      polygon = ClipPolygon(polygon, [&](const OfficePoint& p) { return run.Upper - parameter(p); });
    // Fewer than three points remain when the band misses the box, and such a run adds no contour.
    if (polygon.size() >= 3) result.Contours.push_back(map(polygon));
  }
}

void AddRadialRuns(GradientAlphaRestriction& result, const core::drawing::OfficeShape& shape,
                   const core::drawing::OfficeRadialGradient& gradient, const std::vector<VisibleRun>& runs,
                   const std::vector<OfficePoint>& box, double width, double height,
                   const ShapeContourMap& map) {
  const OfficeTransform toLocal = gradient.Transform().Then(OfficeTransform::Scale(width, height));
  // The density takes in the shape's transform too, so the flattening follows the scale after both
  // mappings, not only the gradient's own.
  const double density = core::drawing::OfficeStrokeGeometry::LocalFlatteningDensity(
      1, toLocal.Then(shape.Transform.value_or(OfficeTransform::Identity())));
  // The outline at parameter t, with both radii interpolated. The end centre serves for all t,
  // since IsRestrictable requires equal centres.
  auto ellipse = [&](double t) {
    std::vector<OfficePoint> points = core::drawing::OfficeCurveFlattening::Ellipse(
        gradient.EndX(), gradient.EndY(),
        gradient.StartRadiusX() + (gradient.EndRadiusX() - gradient.StartRadiusX()) * t,
        gradient.StartRadiusY() + (gradient.EndRadiusY() - gradient.StartRadiusY()) * t, density);
    for (OfficePoint& point : points) point = toLocal.TransformPoint(point);
    return map(points);
  };
  for (const VisibleRun& run : runs) {
    // The outer contour comes with an inner one that the even-odd rule turns into a hole. With
    // radii from 0 to 0.5, a run from 0.25 to 0.75 is a ring between 0.125 and 0.375. Without an
    // upper bound the padded colour reaches outwards, so the box is the outer contour; a lower
    // radius of 0 leaves no hole to cut.
    result.Contours.push_back(std::isfinite(run.Upper) ? ellipse(run.Upper) : map(box));
    if (std::isfinite(run.Lower) &&
        gradient.StartRadiusX() + (gradient.EndRadiusX() - gradient.StartRadiusX()) * run.Lower > 0)
      result.Contours.push_back(ellipse(run.Lower));
  }
}

bool IsRestrictable(const core::drawing::OfficeRadialGradient& gradient) {
  // Equal centres and growing radii nest the ellipse of each parameter inside those of larger
  // ones, which the rings depend on.
  return gradient.SpreadMode() == core::drawing::OfficeGradientSpreadMode::Pad && !gradient.OutsideColor() &&
         gradient.StartX() == gradient.EndX() && gradient.StartY() == gradient.EndY() &&
         gradient.EndRadiusX() > gradient.StartRadiusX() && gradient.EndRadiusY() > gradient.StartRadiusY();
}

}  // namespace

std::optional<GradientAlphaRestriction> TryCreateGradientAlphaContours(
    const core::drawing::OfficeShape& shape, const core::text::InkContours& filled,
    const ShapeContourMap& map, const std::function<void(std::int64_t)>& chargePoints,
    const core::drawing::OfficeLinearGradient* linear, const core::drawing::OfficeRadialGradient* radial) {
  GradientAlphaRestriction result;
  if (!linear && !radial) return result;
  // The radial gradient wins when both are given, here and when the runs are added.
  const std::vector<OfficeGradientStop>& given = radial ? radial->Stops() : linear->Stops();
  chargePoints(static_cast<std::int64_t>(given.size()));
  const std::vector<OfficeGradientStop> stops =
      PdfVisualResourceDictionaryBuilder::NormalizeGradientStops(given);
  const bool anyTransparent =
      std::any_of(stops.begin(), stops.end(), [](const auto& s) { return !Visible(s); });
  const bool anyVisible = std::any_of(stops.begin(), stops.end(), [](const auto& s) { return Visible(s); });
  if (!anyTransparent) return result;
  result.Restricts = true;
  // A visible outside colour still paints when no stop does, so that case must not report an empty
  // result; it goes on to the restrictability check and ends as none.
  if (!anyVisible && !(radial && radial->OutsideColor() && radial->OutsideColor()->A() > 0)) return result;

  double minX = kInfinity, minY = kInfinity, maxX = -kInfinity, maxY = -kInfinity;
  for (const auto& contour : filled) {
    for (const OfficePoint& p : contour) {
      minX = std::min(minX, p.X);
      minY = std::min(minY, p.Y);
      maxX = std::max(maxX, p.X);
      maxY = std::max(maxY, p.Y);
    }
  }
  // Without any points the bounds stay infinite and inverted, and the result is an empty list.
  // This comes before the radial check, so an unpainted shape does not end as none.
  if (!(maxX >= minX && maxY >= minY)) return result;
  const std::vector<OfficePoint> box{{minX, minY}, {maxX, minY}, {maxX, maxY}, {minX, maxY}};
  if (radial && !IsRestrictable(*radial)) return std::nullopt;
  // AddLinearRuns divides by these sides, so a flat shape needs them above 0.
  const double width = std::max(shape.Width(), kMinimumSide);
  const double height = std::max(shape.Height(), kMinimumSide);
  const std::vector<VisibleRun> runs = FindVisibleRuns(stops);
  if (radial)
    AddRadialRuns(result, shape, *radial, runs, box, width, height, map);
  else
    AddLinearRuns(result, *linear, runs, box, width, height, map);
  return result;
}

}  // namespace marlune::pdf
