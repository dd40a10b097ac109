#pragma once

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/CancellationToken.h"
#include "core/drawing/effects/OfficeClipPath.h"
#include "core/office/OfficeValueHash.h"
#include "core/office/OfficePoint.h"
#include "core/office/OfficeTransform.h"

namespace marlune::pdf {

// The geometry paint checks decide with, in page space (points, origin at
// the bottom left): paint bounds, rectangle and mapped clips, and whether
// bounds lie inside clips. The tests are conservative: a clip that is not
// an axis-aligned rectangle with finite edges, or too many clips, never
// contains anything, so that the caller measures exactly instead.

using DiagnosticContours = std::vector<std::vector<core::OfficePoint>>;

// Valid when right ≥ left, top ≥ bottom and no edge is infinite (a NaN
// edge fails the comparisons).
struct DiagnosticPaintBounds {
  double Left = 0;
  double Bottom = 0;
  double Right = 0;
  double Top = 0;
  bool IsValid = false;

  DiagnosticPaintBounds() = default;
  DiagnosticPaintBounds(double left, double bottom, double right, double top) noexcept
      : Left(left),
        Bottom(bottom),
        Right(right),
        Top(top),
        IsValid(right >= left && top >= bottom && !std::isinf(left) && !std::isinf(bottom) && !std::isinf(right) &&
                !std::isinf(top)) {}
  // Both valid and the other inside this one, edges included.
  bool Encloses(const DiagnosticPaintBounds& other) const noexcept {
    return IsValid && other.IsValid && other.Left >= Left && other.Bottom >= Bottom && other.Right <= Right &&
           other.Top <= Top;
  }

  // Member by member in this order (two NaNs are equal).
  friend bool operator==(const DiagnosticPaintBounds& a, const DiagnosticPaintBounds& b) noexcept;
  std::int32_t GetHashCode() const noexcept;
  std::string ToString() const;
};

// A clip of contours under a fill rule; rectangles carry rule 1. Compared
// point by point (two NaNs are equal), hashed and written with its
// contours first.
struct DiagnosticClip {
  DiagnosticContours Contours;
  int FillRule = 1;

  friend bool operator==(const DiagnosticClip&, const DiagnosticClip&) = default;
  std::int32_t GetHashCode() const noexcept;
  std::string ToString() const;
};

// A clip path as it was set, with the transform it was set under.
struct DiagnosticClipWithTransform {
  DiagnosticContours Contours;
  int FillRule = 1;
  core::OfficeTransform Transform;
};

// One contour of the rectangle; none when it has no area.
DiagnosticContours DiagnosticRectangle(double x, double y, double width, double height);
// The rectangle whose top edge is at top, every corner mapped.
DiagnosticClip DiagnosticRectangleClip(const core::OfficeTransform& transform, double x, double top,
                                       double width, double height);
DiagnosticClip DiagnosticMapClip(const DiagnosticClipWithTransform& clip);
// A clip path (its own space: origin at its box's top-left corner, y down)
// set at (x, bottom) with its box's height, under the transform that takes
// the page to where it was painted: its contours in page space, under its
// fill rule. The token is tested once per contour.
DiagnosticClip DiagnosticClipPathClip(const core::drawing::OfficeClipPath& clip, double x, double bottom,
                                      const core::OfficeTransform& transform,
                                      const core::CancellationToken& cancellation);
// One four-point contour (or five closing on the first) under an
// invertible transform whose mapped sides alternate between horizontal and
// vertical, each within 1e-9.
bool DiagnosticAlignedRectangle(const DiagnosticClipWithTransform& clip);

// The extremes of every point; invalid for no points or any coordinate
// that is not finite.
DiagnosticPaintBounds MeasureDiagnosticPaintBounds(const DiagnosticContours& contours,
                                                   const core::CancellationToken& cancellation);
// Only an axis-aligned rectangle clip with finite edges contains anything.
bool DiagnosticClipContains(const DiagnosticPaintBounds& bounds, const DiagnosticClip* clip);
// An empty list contains everything.
bool DiagnosticClipsContain(const DiagnosticPaintBounds& bounds, std::span<const DiagnosticClip> clips);
// Every clip of the chain (at most 64) contains the bounds: the quick
// answer before any raster measurement.
bool DiagnosticPaintContained(const DiagnosticPaintBounds& bounds, const DiagnosticClip* pageClip,
                              const DiagnosticClip* frameClip, std::span<const DiagnosticClip> activeClips,
                              std::span<const DiagnosticClip> canvasClips,
                              const DiagnosticClip* rectangleClip);

// The intersected rectangles glyphs are quickly tested against: the line's
// frame clip with the text clip, the active canvas clips (1 to 64 of
// them) and the page clip. A group is valid only when each of its clips is
// an axis-aligned rectangle and their intersection is finite and not empty.
struct DiagnosticGlyphClipBounds {
  DiagnosticPaintBounds Frame;
  DiagnosticPaintBounds Canvas;
  DiagnosticPaintBounds Page;
};
DiagnosticGlyphClipBounds CreateDiagnosticGlyphClipBounds(const DiagnosticClip* frameClip,
                                                          const DiagnosticClip* textClip,
                                                          std::span<const DiagnosticClip> activeClips,
                                                          const DiagnosticClip* pageClip);

// The stroke outlines of one decoration line from (x1, y) to (x2, y), by
// underline style: double as two lines 0.9 apart, dotted, dashed, wavy (a
// 3-point zigzag of ±1.25), else a straight line, 0.5 wide. A wave too long
// to inspect is a NotSupportedError.
std::vector<DiagnosticContours> DiagnosticDecorationContours(int style, double x1, double x2, double y);

}  // namespace marlune::pdf

template <>
struct std::hash<marlune::pdf::DiagnosticPaintBounds> : marlune::core::GetHashCodeHasher {};

template <>
struct std::hash<marlune::pdf::DiagnosticClip> : marlune::core::GetHashCodeHasher {};
