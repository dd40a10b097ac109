/*
 * Reduces clips and painted shapes to page-space boxes and decides by comparing edges whether
 * paint stays inside its clips. A clip is first built or mapped into page space as contours, then
 * read back as a rectangle wherever a containment test or an intersection needs its edges. Paint
 * is measured into bounds from contours, which for decoration lines are the stroke outlines built
 * at the end. A false or invalid result means "not shown to be contained", not "cut off", so
 * callers must not report clipping from it alone. Nothing is kept between calls.
 */
#include "pdf/layout/graphics/paintchecks/PaintContainment.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "core/Errors.h"
#include "core/drawing/OfficeStrokeStyle.h"
#include "core/drawing/geometry/OfficeClipPathGeometry.h"
#include "core/drawing/geometry/OfficeStrokeGeometry.h"
#include "core/office/OfficeValueHash.h"
#include "core/text/RecordText.h"
#include "core/text/canvas/OfficeTextInkClip.h"

namespace marlune::pdf {

namespace {

using core::OfficePoint;

// Counts the whole chain, page and frame included, in DiagnosticPaintContained, but only the
// active clips in CreateDiagnosticGlyphClipBounds.
constexpr std::size_t kMaxChainClips = 64;
constexpr std::size_t kCancellationStride = 1024;
// An absolute distance between mapped coordinates, so it does not grow with the size of the
// rectangle.
constexpr double kAlignedTolerance = 1e-9;
constexpr double kInfinity = std::numeric_limits<double>::infinity();

constexpr double kDecorationWidth = 0.5;
constexpr double kDoubleLineOffset = 0.45;
constexpr double kWaveStep = 3;
constexpr double kWaveAmplitude = 1.25;
// The starting point counts too, so a wave has at most 65,534 steps of 3, a length of 196,602.
constexpr std::size_t kMaxWavePoints = 65'535;

// The clip's rectangle when it is one with finite edges.
bool TryGetRectangle(const DiagnosticClip& clip, double& left, double& bottom, double& right, double& top) {
  if (!core::text::OfficeTextInkClip::TryGetAxisAlignedRectangle(clip.Contours, left, bottom, right, top)) {
    return false;
  }
  // A NaN edge must stop here: std::max(left, NaN) returns left, so IntersectRectangles would
  // otherwise pass over that edge as if the clip had none there.
  return std::isfinite(left) && std::isfinite(bottom) && std::isfinite(right) && std::isfinite(top);
}

// The intersection of the clips' rectangles; invalid unless every clip is
// a rectangle and what they share is finite with an area.
DiagnosticPaintBounds IntersectRectangles(std::span<const DiagnosticClip* const> clips) {
  // Starts from the whole plane, so the first clip sets all four edges. With no clips the edges
  // stay infinite and the constructor marks the result invalid.
  double left = -kInfinity, bottom = -kInfinity, right = kInfinity, top = kInfinity;
  for (const DiagnosticClip* clip : clips) {
    double l = 0, b = 0, r = 0, t = 0;
    if (!clip || !TryGetRectangle(*clip, l, b, r, t)) return {};
    left = std::max(left, l);
    bottom = std::max(bottom, b);
    right = std::min(right, r);
    top = std::min(top, t);
  }
  // Strict, unlike the constructor, which accepts a box without area: clips that only touch, one
  // ending at 10 where the next begins, share nothing that can be painted.
  if (!(right > left) || !(top > bottom)) return {};
  return DiagnosticPaintBounds(left, bottom, right, top);
}

DiagnosticContours Stroke(const std::vector<OfficePoint>& line, core::drawing::OfficeStrokeLineCap cap,
                          core::drawing::OfficeStrokeLineJoin join, std::span<const double> dashes) {
  const std::vector<core::drawing::OfficeFlattenedPathContour> contours = {{line, false}};
  return core::drawing::OfficeStrokeGeometry::Create(contours, cap, kDecorationWidth, join, 10, dashes, 0, 4,
                                                     {}, nullptr, nullptr, false);
}

}  // namespace

// IsValid takes part, so a default box differs from a valid one whose four edges are all 0.
bool operator==(const DiagnosticPaintBounds& a, const DiagnosticPaintBounds& b) noexcept {
  return core::SameDouble(a.Left, b.Left) && core::SameDouble(a.Bottom, b.Bottom) &&
         core::SameDouble(a.Right, b.Right) && core::SameDouble(a.Top, b.Top) && a.IsValid == b.IsValid;
}

// Mixes the members that operator== compares. A member added to one must be added to the other, or
// equal bounds could land in different hash buckets.
std::int32_t DiagnosticPaintBounds::GetHashCode() const noexcept {
  std::int32_t hash = core::HashDouble(Left);
  hash = core::CombineHash(hash, core::HashDouble(Bottom));
  hash = core::CombineHash(hash, core::HashDouble(Right));
  hash = core::CombineHash(hash, core::HashDouble(Top));
  return core::CombineHash(hash, IsValid ? 1 : 0);
}

std::string DiagnosticPaintBounds::ToString() const {
  return core::text::RecordText("DiagnosticPaintBounds")
      .Add("Left", Left)
      .Add("Bottom", Bottom)
      .Add("Right", Right)
      .Add("Top", Top)
      .Add("IsValid", IsValid)
      .Finish();
}

std::int32_t DiagnosticClip::GetHashCode() const noexcept {
  std::int32_t hash = 0;
  for (const std::vector<OfficePoint>& contour : Contours) {
    // Mixing in each length keeps the contour breaks in the hash: four points in one contour feed
    // it other values than the same points in two contours of two.
    hash = core::CombineHash(hash, static_cast<std::int32_t>(contour.size()));
    for (const OfficePoint& point : contour) hash = core::CombineHash(hash, point.GetHashCode());
  }
  return core::CombineHash(hash, FillRule);
}

// Each contour as its points "(x, y)" in brackets, all in brackets.
std::string DiagnosticClip::ToString() const {
  using core::text::RecordText;
  // No contours give "[]" and a single empty contour gives "[[]]", so the two stay distinct in the
  // text.
  std::string contours = "[";
  for (std::size_t c = 0; c < Contours.size(); ++c) {
    contours += c == 0 ? "[" : ", [";
    for (std::size_t i = 0; i < Contours[c].size(); ++i) {
      const OfficePoint& point = Contours[c][i];
      contours.append(i == 0 ? "(" : ", (")
          .append(RecordText::NumberText(point.X))
          .append(", ")
          .append(RecordText::NumberText(point.Y))
          .append(")");
    }
    contours += "]";
  }
  contours += "]";
  return core::text::RecordText("DiagnosticClip")
      .Add("Contours", contours)
      .Add("FillRule", FillRule)
      .Finish();
}

DiagnosticContours DiagnosticRectangle(double x, double y, double width, double height) {
  // Negated comparisons also turn away a NaN width or height, which "width <= 0" would let
  // through.
  if (!(width > 0) || !(height > 0)) return {};
  // Runs from the bottom-left corner counterclockwise and does not repeat the first point: (10,
  // 20) with size 30 by 5 gives (10, 20), (40, 20), (40, 25), (10, 25).
  return {{{x, y}, {x + width, y}, {x + width, y + height}, {x, y + height}}};
}

DiagnosticClip DiagnosticRectangleClip(const core::OfficeTransform& transform, double x, double top,
                                       double width, double height) {
  // Turns the top edge into the bottom one that DiagnosticRectangle expects: top 100 and height 20
  // start at y 80. Without area the clip has no contours and the loop below maps nothing.
  DiagnosticClip clip{DiagnosticRectangle(x, top - height, width, height), 1};
  for (std::vector<OfficePoint>& contour : clip.Contours) {
    for (OfficePoint& point : contour) point = transform.TransformPoint(point);
  }
  return clip;
}

// Maps a copy, so the clip as it was set keeps its own coordinates and can be mapped again. The
// fill rule is carried over unchanged.
DiagnosticClip DiagnosticMapClip(const DiagnosticClipWithTransform& clip) {
  DiagnosticClip mapped{clip.Contours, clip.FillRule};
  for (std::vector<OfficePoint>& contour : mapped.Contours) {
    for (OfficePoint& point : contour) point = clip.Transform.TransformPoint(point);
  }
  return mapped;
}

DiagnosticClip DiagnosticClipPathClip(const core::drawing::OfficeClipPath& clip, double x, double bottom,
                                      const core::OfficeTransform& transform,
                                      const core::CancellationToken& cancellation) {
  // The flip comes first, then the page transform; the reverse order would flip about the wrong
  // line. A point (px, py) goes to (x + px, bottom + height - py), so with bottom 100 and height
  // 20 the clip's top edge, py 0, lands at 120 and its lower edge, py 20, at 100.
  const core::OfficeTransform place =
      core::OfficeTransform(1, 0, 0, -1, x, bottom + clip.Height()).Then(transform);
  DiagnosticClip mapped;
  mapped.Contours = core::drawing::OfficeClipPathGeometry::CreateContours(
      clip,
      [&](std::vector<OfficePoint> points) {
        cancellation.ThrowIfCancellationRequested();
        for (OfficePoint& point : points) point = place.TransformPoint(point);
        return points;
      },
      std::numeric_limits<std::int64_t>::max());
  mapped.FillRule = static_cast<int>(clip.FillRule());
  return mapped;
}

bool DiagnosticAlignedRectangle(const DiagnosticClipWithTransform& clip) {
  if (clip.Contours.size() != 1) return false;
  const std::vector<OfficePoint>& points = clip.Contours.front();
  // The closing point must repeat the first exactly; the tolerance applies only to the direction
  // of the mapped sides.
  const bool closed = points.size() == 5 && points[4].X == points[0].X && points[4].Y == points[0].Y;
  if (points.size() != 4 && !closed) return false;
  core::OfficeTransform inverse;
  // Only whether an inverse exists matters here; the inverse itself is not used. A transform
  // without one flattens the rectangle to a line or a point.
  if (!clip.Transform.TryInvert(inverse)) return false;
  std::array<OfficePoint, 4> mapped;
  for (std::size_t i = 0; i < 4; ++i) mapped[i] = clip.Transform.TransformPoint(points[i]);
  bool previousHorizontal = false;
  for (std::size_t i = 0; i < 4; ++i) {
    const OfficePoint& a = mapped[i];
    const OfficePoint& b = mapped[(i + 1) % 4];
    const bool horizontal = std::abs(b.Y - a.Y) <= kAlignedTolerance;
    const bool vertical = std::abs(b.X - a.X) <= kAlignedTolerance;
    // Equal flags mean a slanted side (neither), a side no longer than the tolerance in both
    // directions (both), or a NaN coordinate (neither), and none of these bounds a rectangle.
    if (horizontal == vertical) return false;
    // Two neighbouring sides in the same direction, such as (0, 0) to (10, 0) to (5, 0), fold back
    // or run on instead of turning a corner. Four alternating sides also make the last differ from
    // the first, so that pair needs no test.
    if (i > 0 && horizontal == previousHorizontal) return false;
    previousHorizontal = horizontal;
  }
  return true;
}

DiagnosticPaintBounds MeasureDiagnosticPaintBounds(const DiagnosticContours& contours,
                                                   const core::CancellationToken& cancellation) {
  // An inside-out box, so the first point replaces all four edges. A single point gives a valid
  // box of zero size.
  double left = kInfinity, bottom = kInfinity, right = -kInfinity, top = -kInfinity;
  std::size_t points = 0;
  for (const std::vector<OfficePoint>& contour : contours) {
    cancellation.ThrowIfCancellationRequested();
    for (const OfficePoint& point : contour) {
      // The count runs on across contours, so many short contours and one very long one are both
      // interrupted in time.
      if (++points % kCancellationStride == 0) cancellation.ThrowIfCancellationRequested();
      // One bad coordinate voids the whole measurement, because std::min and std::max would drop a
      // NaN and return a box that looks complete.
      if (!std::isfinite(point.X) || !std::isfinite(point.Y)) return {};
      left = std::min(left, point.X);
      right = std::max(right, point.X);
      bottom = std::min(bottom, point.Y);
      top = std::max(top, point.Y);
    }
  }
  if (points == 0) return {};
  return DiagnosticPaintBounds(left, bottom, right, top);
}

bool DiagnosticClipContains(const DiagnosticPaintBounds& bounds, const DiagnosticClip* clip) {
  if (!bounds.IsValid || !clip) return false;
  double left = 0, bottom = 0, right = 0, top = 0;
  if (!TryGetRectangle(*clip, left, bottom, right, top)) return false;
  // Touching edges count as inside and there is no tolerance: paint reaching 100.0000001 is not
  // contained by a clip ending at 100.
  return bounds.Left >= left && bounds.Bottom >= bottom && right >= bounds.Right && top >= bounds.Top;
}

// With no clips even invalid bounds pass, so the caller has to test validity elsewhere;
// DiagnosticPaintContained does so through its page clip.
bool DiagnosticClipsContain(const DiagnosticPaintBounds& bounds, std::span<const DiagnosticClip> clips) {
  return std::all_of(clips.begin(), clips.end(),
                     [&](const DiagnosticClip& clip) { return DiagnosticClipContains(bounds, &clip); });
}

bool DiagnosticPaintContained(const DiagnosticPaintBounds& bounds, const DiagnosticClip* pageClip,
                              const DiagnosticClip* frameClip, std::span<const DiagnosticClip> activeClips,
                              std::span<const DiagnosticClip> canvasClips,
                              const DiagnosticClip* rectangleClip) {
  // The page and frame clips take two places even when null. 40 active and 21 canvas clips with a
  // rectangle clip make 64 and are still tested; one more gives false.
  const std::size_t chain = activeClips.size() + canvasClips.size() + 2 + (rectangleClip ? 1 : 0);
  if (chain > kMaxChainClips) return false;
  // A null page or frame clip fails the whole test, while a null rectangle clip is simply left
  // out.
  return DiagnosticClipContains(bounds, pageClip) && DiagnosticClipContains(bounds, frameClip) &&
         DiagnosticClipsContain(bounds, activeClips) && DiagnosticClipsContain(bounds, canvasClips) &&
         (!rectangleClip || DiagnosticClipContains(bounds, rectangleClip));
}

DiagnosticGlyphClipBounds CreateDiagnosticGlyphClipBounds(const DiagnosticClip* frameClip,
                                                          const DiagnosticClip* textClip,
                                                          std::span<const DiagnosticClip> activeClips,
                                                          const DiagnosticClip* pageClip) {
  DiagnosticGlyphClipBounds bounds;
  // The frame clip goes in even when null, which makes the Frame group invalid; a null text clip
  // only means one clip fewer.
  std::vector<const DiagnosticClip*> frame = {frameClip};
  if (textClip) frame.push_back(textClip);
  bounds.Frame = IntersectRectangles(frame);
  // Otherwise Canvas stays invalid, the same as for clips that are not rectangles, so a caller
  // must look at the list itself to tell "no canvas clips" from "cannot tell quickly".
  if (!activeClips.empty() && activeClips.size() <= kMaxChainClips) {
    std::vector<const DiagnosticClip*> canvas;
    canvas.reserve(activeClips.size());
    for (const DiagnosticClip& clip : activeClips) canvas.push_back(&clip);
    bounds.Canvas = IntersectRectangles(canvas);
  }
  const std::array<const DiagnosticClip*, 1> page = {pageClip};
  bounds.Page = IntersectRectangles(page);
  return bounds;
}

// Each entry of the result is the outline of one stroke, so only the double style returns two. A
// style without a case of its own is drawn as the plain line.
std::vector<DiagnosticContours> DiagnosticDecorationContours(int style, double x1, double x2, double y) {
  using core::drawing::OfficeStrokeLineCap;
  using core::drawing::OfficeStrokeLineJoin;
  const auto straight = [&](double at) { return std::vector<OfficePoint>{{x1, at}, {x2, at}}; };
  switch (style) {
    case 2:
      return {
          Stroke(straight(y - kDoubleLineOffset), OfficeStrokeLineCap::Flat, OfficeStrokeLineJoin::Miter, {}),
          Stroke(straight(y + kDoubleLineOffset), OfficeStrokeLineCap::Flat, OfficeStrokeLineJoin::Miter,
                 {})};
    case 3: {
      static constexpr double kDots[] = {0.5, 1.5};
      return {Stroke(straight(y), OfficeStrokeLineCap::Round, OfficeStrokeLineJoin::Miter, kDots)};
    }
    case 4: {
      static constexpr double kDashes[] = {2.5, 1.5};
      return {Stroke(straight(y), OfficeStrokeLineCap::Flat, OfficeStrokeLineJoin::Miter, kDashes)};
    }
    case 5: {
      // Starts at the upper side and alternates from there: from 0 to 7 the points lie at x 0, 3,
      // 6 and 7, with offsets +1.25, -1.25, +1.25 and -1.25. The last step is shortened to end at
      // x2 but keeps its full height.
      std::vector<OfficePoint> wave = {{x1, y + kWaveAmplitude}};
      bool up = false;
      for (double x = x1; x < x2;) {
        const double next = std::min(x + kWaveStep, x2);
        // At very large coordinates adding 3 can round back to the same x, as it does at 1e17, and
        // the wave would make no progress. The size test bounds the memory of a wave that does
        // advance.
        if (!(next > x) || wave.size() >= kMaxWavePoints) {
          throw core::NotSupportedError("Decoration paint exceeds its bounded contour inspection limit.");
        }
        wave.push_back({next, up ? y + kWaveAmplitude : y - kWaveAmplitude});
        up = !up;
        x = next;
      }
      return {Stroke(wave, OfficeStrokeLineCap::Flat, OfficeStrokeLineJoin::Round, {})};
    }
    default:
      return {Stroke(straight(y), OfficeStrokeLineCap::Flat, OfficeStrokeLineJoin::Miter, {})};
  }
}

}  // namespace marlune::pdf
