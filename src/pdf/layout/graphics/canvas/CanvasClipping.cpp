/*
 * Applies a canvas clip to annotations, page images and form fields that were added to a page from
 * a given index onwards. Annotations shrink to a rectangle inside the clip or are erased, images
 * receive a clip of their own or are removed, and form fields are kept whole, removed or refused
 * with an exception. The clip shape has its own coordinates, u rightwards and v downwards from the
 * top left of box_, while box_ and the page objects have y growing upwards. The loops run from the
 * end down to the first index, so an erase never shifts an entry still to be visited.
 */
#include "pdf/layout/graphics/canvas/CanvasClipping.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <utility>

#include "core/Errors.h"
#include "core/drawing/geometry/OfficePathFlattener.h"
#include "pdf/layout/images/PageImages.h"

namespace marlune::pdf {
namespace {

using core::OfficePoint;
using core::drawing::OfficeClipPathKind;

// Cells per side of the search grid. A row is kept as bits of a 32-bit mask and the full mask is
// (1u << kGrid) - 1, so this must stay below 32.
constexpr int kGrid = 24;
// Serves both as a distance and as a bound on cross products, which scale with segment length: on
// a segment 10 long, 0.001 means 0.0001 off the line.
constexpr double kTolerance = 0.001;

// The intersection of two boxes, false when it is empty.
bool Intersect(const CanvasClipRegion::Box& box, double& x1, double& y1, double& x2, double& y2) {
  // The corners are overwritten even when the result is false, so callers pass copies or discard
  // the object. Boxes that only touch, such as 0 to 10 and 10 to 20, count as empty.
  x1 = std::max(x1, box.Left);
  y1 = std::max(y1, box.Bottom);
  x2 = std::min(x2, box.Right);
  y2 = std::min(y2, box.Top);
  return x1 < x2 && y1 < y2;
}

CanvasClipRegion::Box PageImageBounds(const PdfWriter::PageImage& image) {
  const core::OfficeTransform::Bounds bounds = EffectivePageImageBounds(image);
  return {bounds.minX, bounds.minY, bounds.maxX, bounds.maxY};
}

void RemoveDrawTokens(std::string& content, const std::string& token) {
  // The search resumes where the text was cut, so adjacent tokens are found too. The token must
  // not be empty: an empty one matches at every position and the loop would not end.
  for (std::size_t at = content.find(token); at != std::string::npos; at = content.find(token, at))
    content.erase(at, token.size());
}

}  // namespace

// Twice the signed area of the triangle a, b, p; zero means p is on the line through a and b. For
// a (0,0), b (10,0) and p (5,2) it is 10 * 2 - 0 = 20, and p (5,-2) gives -20.
double CanvasCross(OfficePoint a, OfficePoint b, OfficePoint p) noexcept {
  return (b.X - a.X) * (p.Y - a.Y) - (b.Y - a.Y) * (p.X - a.X);
}

// The cross product only places p on the infinite line; the range checks then confine it to the
// segment. When a equals b, the range checks alone decide.
bool CanvasPointOnSegment(double tolerance, OfficePoint a, OfficePoint b, OfficePoint p) noexcept {
  return std::abs(CanvasCross(a, b, p)) <= tolerance && p.X >= std::min(a.X, b.X) - tolerance &&
         p.X <= std::max(a.X, b.X) + tolerance && p.Y >= std::min(a.Y, b.Y) - tolerance &&
         p.Y <= std::max(a.Y, b.Y) + tolerance;
}

// Touching ends and collinear overlaps count as intersections. A true crossing needs each
// segment's ends clearly on opposite sides of the other; values within the tolerance go to the
// touch tests below.
bool CanvasSegmentsIntersect(OfficePoint p1, OfficePoint p2, OfficePoint q1, OfficePoint q2) noexcept {
  const double d1 = CanvasCross(q1, q2, p1), d2 = CanvasCross(q1, q2, p2);
  const double d3 = CanvasCross(p1, p2, q1), d4 = CanvasCross(p1, p2, q2);
  const auto opposite = [](double a, double b) {
    return (a > kTolerance && b < -kTolerance) || (a < -kTolerance && b > kTolerance);
  };
  if (opposite(d1, d2) && opposite(d3, d4)) return true;
  return (std::abs(d1) <= kTolerance && CanvasPointOnSegment(kTolerance, q1, q2, p1)) ||
         (std::abs(d2) <= kTolerance && CanvasPointOnSegment(kTolerance, q1, q2, p2)) ||
         (std::abs(d3) <= kTolerance && CanvasPointOnSegment(kTolerance, p1, p2, q1)) ||
         (std::abs(d4) <= kTolerance && CanvasPointOnSegment(kTolerance, p1, p2, q2));
}

std::vector<std::vector<OfficePoint>> FlattenCanvasClipContours(
    std::span<const core::OfficePathCommand> commands) {
  std::vector<std::vector<OfficePoint>> contours;
  for (auto& contour : core::drawing::OfficePathFlattener::FlattenCore(
           commands, 16, 0, 0, 1, 1, false, 16, core::drawing::OfficePathFlattener::kPointCeiling)) {
    // Later code takes contour.back() without a check, so empty contours must not get through.
    if (contour.Points.size() >= 2) contours.push_back(std::move(contour.Points));
  }
  return contours;
}

bool CanvasClipContainsFrame(const CanvasClipRegion::Box& frame, const CanvasClipRegion::Box& clip) noexcept {
  constexpr double kFrameTolerance = 0.01;
  return frame.Left >= clip.Left - kFrameTolerance && frame.Bottom >= clip.Bottom - kFrameTolerance &&
         frame.Right <= clip.Right + kFrameTolerance && frame.Top <= clip.Top + kFrameTolerance;
}

bool TryApplyCanvasPageImageClip(PdfWriter::PageImage& image, CanvasClipRegion::Box rectangle) {
  if (image.ClipPath && image.ClipPath->Kind() == OfficeClipPathKind::Rectangle) {
    // A rectangular clip hangs from the top left of the image box. With BoxY 100, BoxHeight 50 and
    // a clip height of 20, it covers y from 130 to 150.
    const CanvasClipRegion::Box own{image.BoxX, image.BoxY + image.BoxHeight - image.ClipPath->Height(),
                                    image.BoxX + image.ClipPath->Width(), image.BoxY + image.BoxHeight};
    if (!Intersect(own, rectangle.Left, rectangle.Bottom, rectangle.Right, rectangle.Top)) return false;
  }
  image.ClipPath = core::drawing::OfficeClipPath::Rectangle(rectangle.Right - rectangle.Left,
                                                            rectangle.Top - rectangle.Bottom);
  // The box follows the new clip because the clip is located from its top left corner; a further
  // clip reads these values again.
  image.BoxX = rectangle.Left;
  image.BoxY = rectangle.Bottom;
  image.BoxHeight = rectangle.Top - rectangle.Bottom;
  return true;
}

// Only path clips get contours. For the other kinds the list stays empty, which
// CanvasClipContainsCell takes to mean that no outline has to be checked.
CanvasClipRegion::CanvasClipRegion(const core::drawing::OfficeClipPath& clip, Box box)
    : clip_(clip),
      box_(box),
      contours_(clip.Kind() == OfficeClipPathKind::Path ? FlattenCanvasClipContours(clip.Commands())
                                                        : std::vector<std::vector<OfficePoint>>()) {}

bool CanvasClipRegion::CanvasClipContainsPoint(double u, double v) const {
  if (u < -kTolerance || v < -kTolerance || u > clip_.Width() + kTolerance || v > clip_.Height() + kTolerance)
    return false;
  if (clip_.Kind() == OfficeClipPathKind::RoundedRectangle) {
    const double r = clip_.CornerRadius();
    if (r <= kTolerance) return true;
    const bool cornerU = u < r || u > clip_.Width() - r;
    const bool cornerV = v < r || v > clip_.Height() - r;
    if (!cornerU || !cornerV) return true;
    // Only the corner squares need the circle test, against the nearest arc centre. With radius
    // 10, the point (2,2) gives 64 + 64 = 128 > 100 and is outside, while (4,4) gives 72 and is
    // inside.
    const double cu = u < r ? r : clip_.Width() - r;
    const double cv = v < r ? r : clip_.Height() - r;
    return (u - cu) * (u - cu) + (v - cv) * (v - cv) <= r * r + kTolerance;
  }
  if (clip_.Kind() != OfficeClipPathKind::Path) return true;
  const OfficePoint p{u, v};
  int crossings = 0;
  int winding = 0;
  for (const std::vector<OfficePoint>& contour : contours_) {
    // Starting from the last point closes the contour without a repeated first point.
    OfficePoint a = contour.back();
    for (const OfficePoint b : contour) {
      if (CanvasPointOnSegment(kTolerance, a, b, p)) return true;
      // An edge counts only if exactly one end lies beyond v. A vertex shared by two edges is thus
      // not counted twice, and horizontal edges never reach the division.
      if ((a.Y > v) != (b.Y > v) && u < a.X + (v - a.Y) * (b.X - a.X) / (b.Y - a.Y)) ++crossings;
      if (a.Y <= v) {
        if (b.Y > v && CanvasCross(a, b, p) > 0) ++winding;
      } else if (b.Y <= v && CanvasCross(a, b, p) < 0) {
        --winding;
      }
      a = b;
    }
  }
  // Both counts run over all contours together. Inside two nested squares drawn in the same
  // direction, the winding is 2, so nonzero says inside, while 2 crossings make even-odd say
  // outside.
  return clip_.FillRule() == core::drawing::OfficeFillRule::NonZero ? winding != 0 : (crossings % 2) != 0;
}

// Touching counts as intersecting, so a cell flush with the outline is rejected.
bool CanvasClipRegion::CanvasClipBoundaryIntersectsCell(double u0, double v0, double u1, double v1) const {
  const std::array<OfficePoint, 4> corners{OfficePoint{u0, v0}, OfficePoint{u1, v0}, OfficePoint{u1, v1},
                                           OfficePoint{u0, v1}};
  for (const std::vector<OfficePoint>& contour : contours_) {
    for (std::size_t i = 0; i < contour.size(); ++i) {
      const OfficePoint a = contour[i];
      const OfficePoint b = contour[(i + 1) % contour.size()];
      // Catches a contour lying wholly within the cell, which would cross none of its sides.
      if (a.X > u0 && a.X < u1 && a.Y > v0 && a.Y < v1) return true;
      for (std::size_t side = 0; side < 4; ++side) {
        if (CanvasSegmentsIntersect(a, b, corners[side], corners[(side + 1) % 4])) return true;
      }
    }
  }
  return false;
}

// Samples the corners, side midpoints and centre. That is enough for convex shapes, but a narrow
// notch in a path can pass between samples, hence the outline check.
bool CanvasClipRegion::CanvasClipContainsCell(double u0, double v0, double u1, double v1) const {
  const double us[] = {u0, (u0 + u1) / 2, u1};
  const double vs[] = {v0, (v0 + v1) / 2, v1};
  for (const double u : us) {
    for (const double v : vs) {
      if (!CanvasClipContainsPoint(u, v)) return false;
    }
  }
  return contours_.empty() || !CanvasClipBoundaryIntersectsCell(u0, v0, u1, v1);
}

// Expects a rectangle already cut to box_, which is why a rectangular clip needs no more work.
// Other shapes are approximated by the largest block of grid cells lying fully inside; the
// arguments change only when such a block is found.
bool CanvasClipRegion::TryClipCanvasAnnotationRectangle(double& x1, double& y1, double& x2,
                                                        double& y2) const {
  if (clip_.Kind() == OfficeClipPathKind::Empty) return false;
  if (clip_.Kind() == OfficeClipPathKind::Rectangle) return true;
  const double ul = x1 - box_.Left;
  // Flips the axis, so the rectangle's top edge becomes the smallest v: with box_.Top 700 and y2
  // 680, vt is 20. Grid row 0 is therefore the topmost.
  const double vt = box_.Top - y2;
  const double cellWidth = (x2 - x1) / kGrid;
  const double cellHeight = (y2 - y1) / kGrid;
  std::array<std::uint32_t, kGrid> rows{};
  for (int r = 0; r < kGrid; ++r) {
    for (int c = 0; c < kGrid; ++c) {
      const double u0 = ul + c * cellWidth;
      const double v0 = vt + r * cellHeight;
      if (CanvasClipContainsCell(u0, v0, u0 + cellWidth, v0 + cellHeight)) rows[r] |= 1u << c;
    }
  }
  int bestArea = 0, bestStart = 0, bestEnd = 0, bestFrom = 0, bestTo = 0;
  for (int s = 0; s < kGrid; ++s) {
    std::uint32_t mask = (1u << kGrid) - 1;
    for (int e = s; e < kGrid && mask != 0; ++e) {
      // The mask keeps the columns that are full in every row from s to e, and each run of set
      // bits is a candidate block. For rows 0111 and 0110, the first alone gives area 3, both
      // together 2 * 2 = 4, which wins. Equal areas keep the earlier block.
      mask &= rows[e];
      for (int c = 0; c < kGrid;) {
        if ((mask & (1u << c)) == 0) {
          ++c;
          continue;
        }
        const int from = c;
        while (c < kGrid && (mask & (1u << c)) != 0) ++c;
        const int area = (c - from) * (e - s + 1);
        if (area > bestArea) {
          bestArea = area;
          bestStart = s;
          bestEnd = e;
          bestFrom = from;
          bestTo = c;
        }
      }
    }
  }
  if (bestArea == 0) return false;
  const double left = box_.Left + ul + bestFrom * cellWidth;
  const double right = box_.Left + ul + bestTo * cellWidth;
  const double top = box_.Top - (vt + bestStart * cellHeight);
  // bestEnd is the last row included, hence the + 1, while bestTo is already one past the last
  // column.
  const double bottom = box_.Top - (vt + (bestEnd + 1) * cellHeight);
  // Written as a negation so that NaN coordinates are refused as well.
  if (!(right > left && top > bottom)) return false;
  x1 = left;
  y1 = bottom;
  x2 = right;
  y2 = top;
  return true;
}

template <typename Annotation>
void CanvasClipRegion::ClipEach(std::vector<Annotation>& annotations, std::size_t first) const {
  for (std::size_t i = annotations.size(); i-- > first;) {
    // The corners refer to the annotation's own coordinates, so narrowing them here resizes it in
    // place. The cut to box_ must come first, since the grid search relies on it.
    const AnnotationCorners corners = CornersOf(annotations[i]);
    if (!Intersect(box_, corners.X1, corners.Y1, corners.X2, corners.Y2) ||
        !TryClipCanvasAnnotationRectangle(corners.X1, corners.Y1, corners.X2, corners.Y2))
      annotations.erase(annotations.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

void CanvasClipRegion::ClipCanvasLinkAnnotations(std::vector<PdfWriter::LinkAnnotation>& links,
                                                 std::size_t first) const {
  ClipEach(links, first);
}

void CanvasClipRegion::ClipCanvasTextAnnotations(std::vector<PdfWriter::TextAnnotation>& notes,
                                                 std::size_t first) const {
  ClipEach(notes, first);
}

void CanvasClipRegion::ClipCanvasFreeTextAnnotations(std::vector<PdfWriter::FreeTextAnnotation>& texts,
                                                     std::size_t first) const {
  ClipEach(texts, first);
}

void CanvasClipRegion::ClipCanvasHighlightAnnotations(std::vector<PdfWriter::HighlightAnnotation>& highlights,
                                                      std::size_t first) const {
  ClipEach(highlights, first);
}

// Each list has its own starting index, and entries before it stay untouched. Images and form
// fields have separate methods.
void CanvasClipRegion::ClipAnnotations(PdfWriter::Page& page, const PageAnnotationCounts& first) const {
  ClipEach(page.Annotations, first.Links);
  ClipEach(page.TextAnnotations, first.Texts);
  ClipEach(page.FreeTextAnnotations, first.FreeTexts);
  ClipEach(page.HighlightAnnotations, first.Highlights);
}

void CanvasClipRegion::ClipCanvasPageImages(std::vector<PdfWriter::PageImage>& images, std::size_t first,
                                            std::string& content, const core::OfficeTransform& clipTransform,
                                            const ReleaseTarget& release) const {
  const auto remove = [&](std::size_t i) {
    // The target is released before the erase, while the image still exists; the callback may be
    // empty.
    if (release) release(images[i].NavigationTarget);
    images.erase(images.begin() + static_cast<std::ptrdiff_t>(i));
  };
  core::OfficeTransform unused;
  // Only invertibility matters here, not the inverse. A transform without one flattens the clip to
  // no area, so an image needing that clip is removed.
  const bool clipSpaceShows = clipTransform.TryInvert(unused);
  for (std::size_t i = images.size(); i-- > first;) {
    PdfWriter::PageImage& image = images[i];
    const Box bounds = PageImageBounds(image);
    Box visible = bounds;
    const bool overlaps = Intersect(box_, visible.Left, visible.Bottom, visible.Right, visible.Top);
    const bool drawnInContent = image.InlineDrawToken && !image.InlineDrawToken->empty();
    if (overlaps) {
      // An image drawn by a token in the content is left alone once it overlaps; the others can
      // skip a clip only when their full, uncut bounds fit in the box.
      if (drawnInContent || CanvasClipContainsFrame(bounds, box_)) continue;
      // The picture's own coordinates are not the clip's: its clip is drawn
      // in the clip's space before the picture's moves.
      if (image.CapturedTransform && *image.CapturedTransform != clipTransform) {
        if (!clipSpaceShows) {
          remove(i);
          continue;
        }
        // Goes to the front, ahead of the clips already recorded for this image.
        image.CanvasClips.insert(image.CanvasClips.begin(),
                                 {box_.Left, box_.Bottom, box_.Right, box_.Top, clipTransform});
        continue;
      }
      // Fails when the image's own rectangular clip misses the visible part; nothing would show,
      // so control falls through to the removal.
      if (TryApplyCanvasPageImageClip(image, visible)) continue;
    }
    // Must precede the removal, because image refers to the element being erased.
    if (drawnInContent) RemoveDrawTokens(content, *image.InlineDrawToken);
    remove(i);
  }
}

void CanvasClipRegion::ClipCanvasFormFields(std::vector<PdfWriter::FormFieldAnnotation>& fields,
                                            std::size_t first, const ReleaseTarget& release) const {
  // With no new fields, even a nonrectangular clip is accepted without an exception.
  if (fields.size() <= first) return;
  const auto remove = [&](std::size_t i) {
    if (release) release(fields[i].NavigationTarget);
    fields.erase(fields.begin() + static_cast<std::ptrdiff_t>(i));
  };
  if (clip_.Kind() == OfficeClipPathKind::Empty) {
    for (std::size_t i = fields.size(); i-- > first;) remove(i);
    return;
  }
  if (clip_.Kind() != OfficeClipPathKind::Rectangle)
    throw core::ArgumentError(
        "Canvas form fields cannot be placed inside nonrectangular clips because PDF widget annotations do "
        "not "
        "obey page-content clipping.");
  constexpr double kContainment = 1e-6;
  for (std::size_t i = fields.size(); i-- > first;) {
    const PdfWriter::FormFieldAnnotation& field = fields[i];
    double x1 = field.X1, y1 = field.Y1, x2 = field.X2, y2 = field.Y2;
    // Fields wholly outside are dropped, while those cut by an edge are refused. In a box from 0
    // to 100, a field at 110 to 130 goes, one at 90 to 110 throws and one at 10 to 50 stays
    // unchanged. As the loop runs backwards, later fields may already be gone when it throws.
    if (!Intersect(box_, x1, y1, x2, y2)) {
      remove(i);
      continue;
    }
    if (field.X1 < box_.Left - kContainment || field.Y1 < box_.Bottom - kContainment ||
        field.X2 > box_.Right + kContainment || field.Y2 > box_.Top + kContainment)
      throw core::ArgumentError(
          "Canvas form fields must be fully contained by rectangular clips because PDF widget annotations "
          "cannot "
          "preserve partial clipping.");
  }
}

}  // namespace marlune::pdf
