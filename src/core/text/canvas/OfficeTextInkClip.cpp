/*
 * Cuts ink outlines to a clip region and recognises contours that are plain rectangles. Apply
 * passes the outline through the clip edges in turn until nothing is left, and Distance gives the
 * signed position of its points, which decides what stays and where a side is cut. The caller's
 * remainingPointWork and clipped carry over from call to call. MeasureNominalAdditionalInkLoss
 * stands apart: it checks its arguments and hands the filled contours on to the core measurement.
 */
#include "core/text/canvas/OfficeTextInkClip.h"

#include <algorithm>
#include <cmath>

#include "core/Errors.h"

namespace marlune::core::text {

namespace {

constexpr std::size_t kCancellationStride = 1024;

// The values serve as edge indices for a rectangle: Apply lists them and Distance switches on
// them, with kBottom as the default case.
enum RectangleSide : std::size_t { kLeft = 0, kRight = 1, kTop = 2, kBottom = 3 };

}  // namespace

double OfficeTextInkClip::Distance(const OfficeTextInkClipRegion& clip, std::size_t edgeIndex, double x,
                                   double y) {
  double distance = 0;
  if (clip.Polygon) {
    const std::vector<OfficePoint>& polygon = *clip.Polygon;
    const OfficePoint& a = polygon[edgeIndex];
    const OfficePoint& b = polygon[(edgeIndex + 1) % polygon.size()];
    // The cross product is the distance times the edge length. For the edge (0,0) to (10,0) and
    // the point (5,2) it is 20, not 2; Apply needs just the sign and the ratio of two values for
    // one edge, which the factor leaves unchanged.
    distance = Cross(a.X, a.Y, b.X, b.Y, x, y) * clip.Orientation;
  } else {
    const OfficePoint point = clip.Transform.TransformPoint({x, y});
    switch (edgeIndex) {
      case kLeft:
        distance = point.X - clip.MinX;
        break;
      case kRight:
        distance = clip.MaxX - point.X;
        break;
      case kTop:
        distance = point.Y - clip.MinY;
        break;
      default:
        distance = clip.MaxY - point.Y;
        break;
    }
  }
  // A NaN would compare as outside and quietly remove the point.
  if (!std::isfinite(distance)) throw NotSupportedError("Text ink clipping requires finite geometry.");
  return distance;
}

std::vector<OfficePoint> OfficeTextInkClip::Apply(const OfficeTextInkClipRegion& clip,
                                                  std::vector<OfficePoint> polygon,
                                                  const CancellationToken& cancellation,
                                                  std::int64_t& remainingPointWork, bool& clipped) {
  cancellation.ThrowIfCancellationRequested();
  if (clip.FilledContours) {
    throw InvalidOperationError("Filled path clips must be intersected during filled-ink measurement.");
  }
  // A point on both sides of a zero-width rectangle would count as inside, so an empty clip is
  // settled here.
  if (!clip.Polygon && ((clip.HasHorizontalBounds && clip.MaxX <= clip.MinX) ||
                        (clip.HasVerticalBounds && clip.MaxY <= clip.MinY))) {
    clipped = clipped || !polygon.empty();
    return {};
  }
  std::vector<std::size_t> edges;
  if (clip.Polygon) {
    for (std::size_t i = 0; i < clip.Polygon->size(); ++i) edges.push_back(i);
  } else {
    if (clip.HasHorizontalBounds) edges.insert(edges.end(), {kLeft, kRight});
    if (clip.HasVerticalBounds) edges.insert(edges.end(), {kTop, kBottom});
  }
  std::size_t visited = 0;
  for (const std::size_t edge : edges) {
    if (polygon.empty()) break;
    // Charged before the edge is worked through: four points against four sides that cut nothing
    // cost 16.
    remainingPointWork -= static_cast<std::int64_t>(polygon.size());
    if (remainingPointWork < 0) throw NotSupportedError("Text ink clipping exceeds its point-work limit.");
    std::vector<OfficePoint> kept;
    kept.reserve(polygon.size() + 4);
    // Starting from the last point covers the side that closes the polygon.
    OfficePoint previous = polygon.back();
    double previousDistance = Distance(clip, edge, previous.X, previous.Y);
    for (const OfficePoint& point : polygon) {
      if (++visited % kCancellationStride == 0) cancellation.ThrowIfCancellationRequested();
      const double distance = Distance(clip, edge, point.X, point.Y);
      if ((distance >= 0) != (previousDistance >= 0)) {
        const double a = std::abs(previousDistance);
        // Distances -2 and 6 give t = 2 / 8, a quarter of the way from previous to point. If
        // previous lies exactly on the edge and the point outside, t is 0 and the previous
        // position is added once more.
        const double t = a == 0 ? 0 : a / (a + std::abs(distance));
        kept.push_back({previous.X + (point.X - previous.X) * t, previous.Y + (point.Y - previous.Y) * t});
      }
      if (distance >= 0) {
        kept.push_back(point);
      } else {
        clipped = true;
      }
      previous = point;
      previousDistance = distance;
    }
    polygon = std::move(kept);
  }
  return polygon;
}

bool OfficeTextInkClip::TryGetAxisAlignedRectangle(const InkContours& contours, double& minX, double& minY,
                                                   double& maxX, double& maxY) {
  minX = minY = maxX = maxY = 0;
  if (contours.size() != 1) return false;
  const std::vector<OfficePoint>& points = contours.front();
  const bool closed = points.size() == 5 && points[4].X == points[0].X && points[4].Y == points[0].Y;
  if (points.size() != 4 && !closed) return false;
  bool previousHorizontal = false;
  for (std::size_t i = 0; i < 4; ++i) {
    const OfficePoint& a = points[i];
    const OfficePoint& b = points[(i + 1) % 4];
    for (std::size_t j = 0; j < i; ++j) {
      if (points[j].X == a.X && points[j].Y == a.Y) return false;
    }
    const bool horizontal = a.Y == b.Y;
    const bool vertical = a.X == b.X;
    // Equal flags mean a slanted side (neither) or one without length (both). The comparison is
    // exact, so a slightly rotated rectangle is refused.
    if (horizontal == vertical) return false;
    if (i > 0 && horizontal == previousHorizontal) return false;
    previousHorizontal = horizontal;
  }
  double left = points[0].X, right = points[0].X, top = points[0].Y, bottom = points[0].Y;
  for (std::size_t i = 1; i < 4; ++i) {
    left = std::min(left, points[i].X);
    right = std::max(right, points[i].X);
    top = std::min(top, points[i].Y);
    bottom = std::max(bottom, points[i].Y);
  }
  if (!(right > left) || !(bottom > top)) return false;
  minX = left;
  minY = top;
  maxX = right;
  maxY = bottom;
  return true;
}

FilledInkBounds MeasureNominalAdditionalInkLoss(std::span<const std::vector<OfficePoint>> contours,
                                                drawing::OfficeFillRule fillRule,
                                                std::span<const FilledInkClip> clips,
                                                std::int64_t admittedClipCount,
                                                const CancellationToken* cancellation) {
  // A negative count has to be refused before the cast to std::size_t below, which would turn -1
  // into a huge number.
  if (admittedClipCount < 0 || admittedClipCount > static_cast<std::int64_t>(clips.size())) {
    throw ArgumentOutOfRangeError("admittedClipCount", "The admitted clip count must lie within the clips.");
  }
  if (std::any_of(clips.begin(), clips.end(),
                  [](const FilledInkClip& clip) { return clip.Contours.empty(); })) {
    throw ArgumentError("Additional-loss inspection requires filled clip contours.", "clips");
  }
  return MeasureNominalFilledContourBoundsCore(contours, fillRule, clips,
                                               static_cast<std::size_t>(admittedClipCount), cancellation);
}

}  // namespace marlune::core::text
