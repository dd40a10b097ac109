/*
 * Builds the fillable pieces of a stroke from flattened contours. Create repairs the dash pattern,
 * then RunCollector walks each contour, clips its segments to the visible area and cuts them into
 * dashes, and the resulting runs go to OfficeRasterStroker for their outlines.
 * CreateTransformedHairline cuts in local space but outlines in device space. An empty pattern has
 * period 0, which the whole chain reads as a solid line.
 */
#include "core/drawing/geometry/OfficeStrokeGeometry.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <limits>

#include "core/Errors.h"
#include "core/drawing/geometry/OfficeCurveFlattening.h"
#include "core/drawing/geometry/OfficePathFlattener.h"

namespace marlune::core::drawing {
namespace {

using Run = std::vector<OfficePoint>;

double Distance(const OfficePoint& a, const OfficePoint& b) {
  const double dx = b.X - a.X;
  const double dy = b.Y - a.Y;
  return std::sqrt(dx * dx + dy * dy);
}

OfficePoint Lerp(const OfficePoint& a, const OfficePoint& b, double t) {
  return {a.X + (b.X - a.X) * t, a.Y + (b.Y - a.Y) * t};
}

// An infinite period would make AdvancePatternPosition return 0 each time, so an overflowing sum
// is held at the largest finite value.
double SaturatingSum(std::span<const double> values) {
  double sum = 0;
  for (double value : values) sum += value;
  return std::isinf(sum) ? DBL_MAX : sum;
}

// Needed before the stroker's own check because the clip margin is computed from this limit.
double RepairedMiterLimit(double miterLimit) {
  return !std::isfinite(miterLimit) || miterLimit < 1 ? 4 : miterLimit;
}

// Cuts one contour into its visible runs.
class RunCollector {
 public:
  // pattern_ is a view, so the vector passed in must outlive the collector. Even entries are
  // dashes and odd entries gaps.
  RunCollector(std::span<const double> pattern, double period, double dashOffset,
               const OfficeStrokeGeometry::ClipRectangle& clip, double margin, bool restartDashPerSegment,
               OfficeStrokePointBudget* budget, const CancellationToken* cancellation)
      : pattern_(pattern),
        period_(period),
        dashOffset_(dashOffset),
        clip_(clip),
        margin_(margin),
        restart_(restartDashPerSegment),
        budget_(budget),
        cancellation_(cancellation) {}

  // One collector serves many contours: runs and step count start afresh here, and dashes begin at
  // dashOffset on each contour. A single point becomes a one-point run, which the stroker turns
  // into caps alone; an empty list gives no runs.
  std::vector<Run> Collect(const std::vector<OfficePoint>& points) {
    runs_.clear();
    current_ = kNone;
    steps_ = 0;
    if (points.size() == 1) {
      Charge(1);
      runs_.push_back({points[0]});
      return std::move(runs_);
    }
    pos_ = OfficeStrokeGeometry::AdvancePatternPosition(period_, dashOffset_, 0);
    for (std::size_t j = 1; j < points.size(); ++j) {
      if (cancellation_ != nullptr) cancellation_->ThrowIfCancellationRequested();
      Segment(points[j - 1], points[j]);
    }
    MergeAcrossStart(points);
    return std::move(runs_);
  }

 private:
  static constexpr std::size_t kNone = SIZE_MAX;

  void Charge(std::int64_t count) {
    if (budget_ != nullptr) budget_->Charge(count);
  }
  void Advance(double distance) {
    pos_ = OfficeStrokeGeometry::AdvancePatternPosition(period_, distance, pos_);
  }

  // Charges one point when the piece continues the current run and two when it starts another.
  // Continuing matters because corners inside a run get a join, while the ends of separate runs
  // get caps.
  void AppendStrokeRun(const OfficePoint& start, const OfficePoint& end) {
    if (current_ != kNone && OfficeStrokeGeometry::SameStrokePoint(runs_[current_].back(), start)) {
      Charge(1);
      runs_[current_].push_back(end);
      return;
    }
    Charge(2);
    runs_.push_back({start, end});
    current_ = runs_.size() - 1;
  }

  void Segment(OfficePoint a, OfficePoint b) {
    if (restart_) {
      pos_ = OfficeStrokeGeometry::AdvancePatternPosition(period_, dashOffset_, 0);
      current_ = kNone;
    }
    const double len = Distance(a, b);
    if (!std::isfinite(len)) {
      current_ = kNone;
      return;
    }
    const bool solid = period_ <= 0;
    if (len <= 1e-9) {
      // A dashed line ignores such a step, and the open run goes on past it. A solid line keeps
      // the point, so a line of zero length still yields a run and its caps.
      if (!solid) return;
      Charge(1);
      if (current_ != kNone) {
        runs_[current_].push_back(b);
      } else {
        runs_.push_back({b});
        current_ = runs_.size() - 1;
      }
      return;
    }
    double startTrim = 0;
    double endTrim = 0;
    if (!OfficeStrokeGeometry::TryClipStrokeLine(a, b, startTrim, endTrim, clip_, len, margin_)) {
      // A hidden segment still uses up its length of pattern, so later dashes fall where they
      // would without clipping.
      Advance(len);
      current_ = kNone;
      return;
    }
    if (startTrim > 0) current_ = kNone;
    // With the pattern 4, 2 at position 0 and 7 units trimmed off the start, drawing begins at
    // position 1, inside a dash.
    Advance(startTrim);
    const double l = Distance(a, b);
    if (solid) {
      AppendStrokeRun(a, b);
    } else {
      Dash(a, b, l);
    }
    Advance(endTrim);
    if (endTrim > 0) current_ = kNone;
  }

  // Walks the pattern along a visible piece of length l, with c the distance covered, i the entry
  // and o the part of it already used. For the pattern 4, 2 and l = 10 from position 0 it makes
  // dashes at 0 to 4 and 6 to 10; the position ends at 4, so the next segment starts with the gap.
  void Dash(const OfficePoint& a, const OfficePoint& b, double l) {
    const std::size_t count = pattern_.size();
    std::size_t i = 0;
    double o = pos_;
    while (o > 0 && o >= pattern_[i] && i < count - 1) {
      o -= pattern_[i];
      ++i;
    }
    double c = 0;
    while (c < l) {
      // Gaps and zero entries count as steps too, and the count runs over the whole contour.
      if (++steps_ > OfficeStrokeGeometry::kMaxDashSteps) {
        throw InvalidOperationError("The visible stroke exceeds the dash-piece limit.");
      }
      const double rest = pattern_[i] - o;
      if (rest <= 0) {
        // A dash of length zero paints a dot, a one-point run of its own. A zero gap is passed
        // over with current_ kept, so the dashes on both sides join into one run.
        if (pattern_[i] == 0 && i % 2 == 0) {
          Charge(1);
          runs_.push_back({Lerp(a, b, c / l)});
          current_ = kNone;
        }
        o = 0;
        i = (i + 1) % count;
        continue;
      }
      // The entry ends inside the segment when c + rest reaches no further
      // than l. Comparing e − c with rest instead lets rounding leave a
      // remainder of an ulp that c + rest can no longer pass: the walk then
      // stalls until the step limit refuses a valid pattern.
      const bool finishes = c + rest <= l;
      const double e = finishes ? c + rest : l;
      if (i % 2 == 1) {
        current_ = kNone;
      } else {
        // The segment's own ends bypass Lerp, whose rounding could shift them, so the next
        // segment's start matches the end of this run.
        AppendStrokeRun(c == 0 ? a : Lerp(a, b, c / l), e == l ? b : Lerp(a, b, e / l));
      }
      Advance(e - c);
      if (finishes) {
        i = (i + 1) % count;
        o = 0;
      } else {
        o += e - c;
      }
      c = e;
    }
  }

  // On a closed contour a dash may run across the starting point, and unmerged it would show two
  // caps there in place of a join. A square of side 10 with the pattern 8, 8 and no offset gives
  // dashes at 0 to 8, 16 to 24 and 32 to 40; the third takes in the first, leaving two runs.
  void MergeAcrossStart(const std::vector<OfficePoint>& points) {
    if (restart_ || runs_.size() < 2 || points.size() <= 2) return;
    if (!OfficeStrokeGeometry::SameStrokePoint(points.front(), points.back())) return;
    if (!OfficeStrokeGeometry::SameStrokePoint(runs_.back().back(), runs_.front().front())) return;
    Run& first = runs_.front();
    Charge(static_cast<std::int64_t>(first.size() - 1));
    // Skips the shared point. first refers into runs_, so the erase has to come last.
    runs_.back().insert(runs_.back().end(), first.begin() + 1, first.end());
    runs_.erase(runs_.begin());
  }

  std::span<const double> pattern_;
  double period_;
  double dashOffset_;
  OfficeStrokeGeometry::ClipRectangle clip_;
  double margin_;
  bool restart_;
  OfficeStrokePointBudget* budget_;
  const CancellationToken* cancellation_;
  std::vector<Run> runs_;
  // Index of the run still being extended, or kNone when the next piece must start a new one. An
  // index stays valid when runs_ reallocates.
  std::size_t current_ = kNone;
  double pos_ = 0;
  int steps_ = 0;
};

// The contour's points, a closed contour ending on its first point again.
std::vector<OfficePoint> ClosedPoints(const OfficeFlattenedPathContour& contour,
                                      OfficeStrokePointBudget* budget) {
  std::vector<OfficePoint> points;
  points.reserve(contour.Points.size() + 1);
  points.assign(contour.Points.begin(), contour.Points.end());
  // A single point is left alone, so Collect still sees one point and makes a dot of it.
  if (contour.IsClosed && points.size() > 1 &&
      !OfficeStrokeGeometry::SameStrokePoint(points.back(), points.front())) {
    if (budget != nullptr) budget->Charge(1);
    points.push_back(points.front());
  }
  return points;
}

}  // namespace

// Multiplies density by the root of the summed squares of the four linear entries. That is at
// least the largest stretch in any direction, so it does not underrate the scale: a uniform scale
// of 3 gives 3 * 1.414, about 4.24. An all-zero matrix leaves density as it was.
double OfficeStrokeGeometry::LocalFlatteningDensity(
    double density, const std::optional<OfficeTransform>& transform) noexcept {
  if (!transform) return density;
  const double s = std::max({std::fabs(transform->m11()), std::fabs(transform->m12()),
                             std::fabs(transform->m21()), std::fabs(transform->m22())});
  if (s == 0) return density;
  const double a = transform->m11() / s, b = transform->m12() / s, c = transform->m21() / s,
               d = transform->m22() / s;
  const double result = density * s * std::sqrt(a * a + b * b + c * c + d * d);
  return std::isinf(result) ? DBL_MAX : result;
}

std::vector<OfficeFlattenedPathContour> OfficeStrokeGeometry::FlattenShape(const OfficeShape& shape,
                                                                           std::int64_t pointLimit,
                                                                           bool strokeProjection,
                                                                           double density) {
  if (shape.Kind() == OfficeShapeKind::Path) {
    if (strokeProjection)
      return OfficePathFlattener::FlattenStrokeProjection(shape.PathCommands(), pointLimit, density);
    return OfficePathFlattener::FlattenCore(shape.PathCommands(), 0, 0, 0, 1, density, false,
                                            OfficePathFlattener::kUnlimitedCurveSegments, pointLimit);
  }
  constexpr const char* kMessage = "Shape projection exceeds the point limit.";
  if (pointLimit < static_cast<std::int64_t>(shape.Points().size())) throw InvalidOperationError(kMessage);
  const double w = shape.Width(), h = shape.Height();
  std::vector<OfficePoint> points;
  switch (shape.Kind()) {
    case OfficeShapeKind::Ellipse:
      points = OfficeCurveFlattening::Ellipse(w / 2, h / 2, w / 2, h / 2, density);
      break;
    case OfficeShapeKind::Polygon:
    case OfficeShapeKind::Line:
      points = shape.Points();
      break;
    case OfficeShapeKind::RoundedRectangle:
      points = OfficeCurveFlattening::RoundedRectangle(0, 0, w, h, shape.CornerRadius(), shape.CornerRadius(),
                                                       density);
      break;
    default:
      points = {{0, 0}, {w, 0}, {w, h}, {0, h}};
      break;
  }
  // The point count of an ellipse or a rounded rectangle is known only once it is built, hence a
  // second test.
  if (pointLimit < static_cast<std::int64_t>(points.size())) throw InvalidOperationError(kMessage);
  std::vector<OfficeFlattenedPathContour> contours;
  contours.push_back({std::move(points), shape.Kind() != OfficeShapeKind::Line});
  return contours;
}

std::vector<OfficeStrokePiece> OfficeStrokeGeometry::Create(
    std::span<const OfficeFlattenedPathContour> contours, OfficeStrokeLineCap cap, double width,
    OfficeStrokeLineJoin join, double miterLimit, std::span<const double> dashPattern, double dashOffset,
    double density, const ClipRectangle& clip, OfficeStrokePointBudget* budget,
    const CancellationToken* cancellation, bool restartDashPerSegment) {
  std::vector<OfficeStrokePiece> pieces;
  if (!std::isfinite(width) || width <= 0) return pieces;
  miterLimit = RepairedMiterLimit(miterLimit);
  if (!std::isfinite(density) || density <= 0) density = 1;
  OfficeStrokePointBudget ownBudget;
  if (budget == nullptr) budget = &ownBudget;
  budget->Charge(static_cast<std::int64_t>(dashPattern.size()));
  // NormalizeDashPattern repeats an odd pattern, so 3 entries are charged as 6.
  if (dashPattern.size() % 2 == 1) budget->Charge(static_cast<std::int64_t>(dashPattern.size()));
  // The shortest positive entry is brought up to at least a quarter of a device unit, which is
  // 0.125 local units at density 2.
  const std::vector<double> pattern =
      NormalizeRasterDashPattern(NormalizeDashPattern(dashPattern), 0.25 / density);
  const double period = SaturatingSum(pattern);
  const OfficeRasterStroker::CapKind mapped = OfficeRasterStroker::MapCap(cap);
  const OfficeRasterStroker::Options options{budget, mapped, mapped, cancellation};
  // A miter tip reaches at most miterLimit times half the width, and TryClipStrokeLine halves this
  // margin, so a corner just outside the clip can still show its tip inside.
  RunCollector collector(pattern, period, dashOffset, clip, std::max(1.0, miterLimit) * width,
                         restartDashPerSegment, budget, cancellation);
  for (const OfficeFlattenedPathContour& contour : contours) {
    if (cancellation != nullptr) cancellation->ThrowIfCancellationRequested();
    budget->Charge(static_cast<std::int64_t>(contour.Points.size()));
    for (const Run& run : collector.Collect(ClosedPoints(contour, budget))) {
      if (cancellation != nullptr) cancellation->ThrowIfCancellationRequested();
      OfficeRasterStroker::AppendOutline(run, join, width, miterLimit, density, pieces, options);
    }
  }
  return pieces;
}

std::vector<OfficeStrokePiece> OfficeStrokeGeometry::CreateTransformedHairline(
    std::span<const OfficeFlattenedPathContour> contours, OfficeStrokeLineCap cap, OfficeStrokeLineJoin join,
    double miterLimit, std::span<const double> dashPattern, double dashOffset,
    const OfficeTransform& transform, const OfficeTransform& inverseTransform, double deviceWidth,
    double deviceHeight, const CancellationToken* cancellation) {
  miterLimit = RepairedMiterLimit(miterLimit);
  const double density = LocalFlatteningDensity(1, transform);
  const std::vector<double> pattern =
      NormalizeRasterDashPattern(NormalizeDashPattern(dashPattern), 0.25 / density);
  const double period = SaturatingSum(pattern);
  const OfficeTransform::Bounds area =
      inverseTransform.TransformRectangleBounds(0, 0, deviceWidth, deviceHeight);
  const ClipRectangle clip{area.minX, area.minY, area.maxX, area.maxY};
  // Upper bound for the local length of one device unit, used where Create uses the stroke width.
  const double marginWidth = LocalFlatteningDensity(1, inverseTransform);
  const OfficeRasterStroker::CapKind mapped = OfficeRasterStroker::MapCap(cap);
  const OfficeRasterStroker::Options options{nullptr, mapped, mapped, nullptr};
  RunCollector collector(pattern, period, dashOffset, clip, std::max(1.0, miterLimit) * marginWidth, false,
                         nullptr, cancellation);
  std::vector<OfficeStrokePiece> pieces;
  for (const OfficeFlattenedPathContour& contour : contours) {
    if (cancellation != nullptr) cancellation->ThrowIfCancellationRequested();
    for (Run& run : collector.Collect(ClosedPoints(contour, nullptr))) {
      // Points are moved after cutting, so dash lengths follow the transform, while the width of 1
      // and density of 1 below are in device units.
      for (OfficePoint& p : run) p = transform.TransformPoint(p);
      OfficeRasterStroker::AppendOutline(run, join, 1, miterLimit, 1, pieces, options);
    }
  }
  return pieces;
}

// An empty result means solid; a negative or non-finite entry, or nothing but zeros, gives it.
// Repeating an odd pattern keeps even entries as dashes: 5, 3, 1 becomes 5, 3, 1, 5, 3, 1.
std::vector<double> OfficeStrokeGeometry::NormalizeDashPattern(std::span<const double> pattern) {
  bool positive = false;
  for (double value : pattern) {
    if (!std::isfinite(value) || value < 0) return {};
    positive = positive || value > 0;
  }
  if (!positive) return {};
  std::vector<double> normalized(pattern.begin(), pattern.end());
  if (normalized.size() % 2 == 1) normalized.insert(normalized.end(), pattern.begin(), pattern.end());
  return normalized;
}

std::vector<double> OfficeStrokeGeometry::NormalizeRasterDashPattern(std::span<const double> pattern,
                                                                     double minimumLength) {
  double smallest = INFINITY;
  for (double value : pattern) {
    if (std::isfinite(value) && value > 0) smallest = std::min(smallest, value);
  }
  std::vector<double> result(pattern.begin(), pattern.end());
  if (std::isinf(smallest) || smallest >= minimumLength) return result;
  const double factor = minimumLength / smallest;
  bool finite = std::isfinite(factor);
  for (double& value : result) {
    value *= factor;
    finite = finite && std::isfinite(value);
  }
  if (finite) return result;
  // When the factor or a scaled entry overflows, each original entry is raised on its own instead,
  // zeros included.
  result.assign(pattern.begin(), pattern.end());
  for (double& value : result) value = std::max(value, minimumLength);
  return result;
}

// Adds advance to position and wraps the sum into one period. Both are first reduced to at most
// half a period either side of zero, so a large distance does not swamp the position: with period
// 6, position 5 and advance 4 become -1 and -2, and their sum -3 becomes 3. A non-finite position
// or advance counts as 0.
double OfficeStrokeGeometry::AdvancePatternPosition(double period, double advance, double position) noexcept {
  if (!std::isfinite(period) || period <= 0) return 0;
  const double p = std::isfinite(position) ? std::remainder(position, period) : 0;
  const double a = std::isfinite(advance) ? std::remainder(advance, period) : 0;
  double result = a >= period - p ? a + p - period : a + p;
  if (result < 0) result += period;
  return result;
}

// Dash edges count as painted, within a tolerance relative to the period. In the pattern 4, 2,
// positions 4 and 10 return true and 5 returns false.
bool OfficeStrokeGeometry::TouchesPaintedDash(std::span<const double> pattern, double period,
                                              double position) noexcept {
  const double q = AdvancePatternPosition(period, position, 0);
  const double tolerance = period * 1e-12;
  double e = 0;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    if (i % 2 == 0 && q >= e - tolerance && q <= e + pattern[i] + tolerance) return true;
    e += pattern[i];
  }
  return false;
}

// Liang-Barsky clipping, with t0 and t1 as the visible part's ends in fractions of the line. From
// (-10,5) to (20,5), with a clip of 0 to 10 on both axes and margin 0, the area grows by 1, t0 is
// 0.3 and t1 is 0.7, so each trim is 9 of 30. On false the arguments are left untouched.
bool OfficeStrokeGeometry::TryClipStrokeLine(OfficePoint& start, OfficePoint& end, double& startTrim,
                                             double& endTrim, const ClipRectangle& clip, double length,
                                             double margin) noexcept {
  const double m = std::max(1.0, margin / 2 + 1);
  const double dx = end.X - start.X;
  const double dy = end.Y - start.Y;
  const double sides[4][2] = {{-dx, start.X - (clip.MinX - m)},
                              {dx, (clip.MaxX + m) - start.X},
                              {-dy, start.Y - (clip.MinY - m)},
                              {dy, (clip.MaxY + m) - start.Y}};
  double t0 = 0;
  double t1 = 1;
  for (const auto& side : sides) {
    const double p = side[0];
    const double q = side[1];
    // The line is parallel to this side, so it lies wholly outside or is not limited by it.
    if (p == 0) {
      if (q < 0) return false;
      continue;
    }
    const double r = q / p;
    if (p < 0) {
      if (r > t1) return false;
      t0 = std::max(t0, r);
    } else {
      if (r < t0) return false;
      t1 = std::min(t1, r);
    }
  }
  const OfficePoint origin = start;
  // Untrimmed ends keep their exact values, which lets neighbouring segments join into one run.
  if (t0 != 0) start = {origin.X + t0 * dx, origin.Y + t0 * dy};
  if (t1 != 1) end = {origin.X + t1 * dx, origin.Y + t1 * dy};
  startTrim = length * t0;
  endTrim = length * (1 - t1);
  return true;
}

}  // namespace marlune::core::drawing
