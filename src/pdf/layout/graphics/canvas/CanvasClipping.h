#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "core/drawing/effects/OfficeClipPath.h"
#include "core/office/OfficePoint.h"
#include "pdf/layout/forms/FormFieldAnnotation.h"
#include "pdf/layout/graphics/PageAnnotations.h"
#include "pdf/layout/passes/PdfLayoutResult.h"

namespace marlune::pdf {

// What a clip lets through of the objects that live outside the page
// content (link annotations, pictures drawn from their records, form
// widgets): the content stream's clip does not reach them, so they are cut
// to it themselves.

// A clip region placed on the page: the clip's box in PDF space (points, y
// up), its outline flattened once for every rectangle it cuts.
class CanvasClipRegion {
 public:
  struct Box {
    double Left = 0, Bottom = 0, Right = 0, Top = 0;
  };

  // Raises the flattener's "Flattened path exceeds the point limit." for a
  // path clip of more than a million points.
  CanvasClipRegion(const core::drawing::OfficeClipPath& clip, Box box);

  const Box& Bounds() const noexcept { return box_; }

  // The largest rectangle inside the clip within the one given, made of
  // whole cells of a 24 x 24 grid over it when the outline is curved; false
  // when nothing of it is let through.
  bool TryClipCanvasAnnotationRectangle(double& x1, double& y1, double& x2, double& y2) const;

  // Annotations from first on cut to what the clip lets through; those it
  // hides are removed. One for each kind of annotation, alike.
  void ClipCanvasLinkAnnotations(std::vector<PdfWriter::LinkAnnotation>& links, std::size_t first) const;
  void ClipCanvasTextAnnotations(std::vector<PdfWriter::TextAnnotation>& notes, std::size_t first) const;
  void ClipCanvasFreeTextAnnotations(std::vector<PdfWriter::FreeTextAnnotation>& texts,
                                     std::size_t first) const;
  void ClipCanvasHighlightAnnotations(std::vector<PdfWriter::HighlightAnnotation>& highlights,
                                      std::size_t first) const;
  // The four kinds of the page, from the counts noted.
  void ClipAnnotations(PdfWriter::Page& page, const PageAnnotationCounts& first) const;

  // What a removed picture or field had reserved for the destinations
  // waiting on its page is handed here to be released.
  using ReleaseTarget = std::function<void(const std::shared_ptr<const PdfWriter::PageStructElement>&)>;

  // Pictures from first on: those outside the clip are removed with their
  // draw tokens from the content; those drawn at a token stay (the content
  // clip covers them); the rest are clipped to the clip's box. The clip was
  // painted under the canvas transform given: a picture captured under
  // another one (groups lie between) takes the box in the clip's space.
  void ClipCanvasPageImages(std::vector<PdfWriter::PageImage>& images, std::size_t first,
                            std::string& content, const core::OfficeTransform& clipTransform,
                            const ReleaseTarget& release = {}) const;
  // Form fields from first on: outside the clip they are removed; a widget
  // cannot be cut, so one the clip would cut, or any under a curved clip,
  // is refused.
  void ClipCanvasFormFields(std::vector<PdfWriter::FormFieldAnnotation>& fields, std::size_t first,
                            const ReleaseTarget& release = {}) const;

  // Whether a point of clip space (origin at the box's top-left corner, y
  // down) lies inside the clip; points on a path's outline are inside.
  bool CanvasClipContainsPoint(double u, double v) const;

 private:
  template <typename Annotation>
  void ClipEach(std::vector<Annotation>& annotations, std::size_t first) const;
  // A cell of clip space is usable when its corners, edge midpoints and
  // centre are inside and no outline edge enters it.
  bool CanvasClipContainsCell(double u0, double v0, double u1, double v1) const;
  bool CanvasClipBoundaryIntersectsCell(double u0, double v0, double u1, double v1) const;

  core::drawing::OfficeClipPath clip_;
  Box box_;
  std::vector<std::vector<core::OfficePoint>> contours_;
};

// The orientation of p against the line a->b: (bx - ax)(py - ay) - (by - ay)(px - ax).
double CanvasCross(core::OfficePoint a, core::OfficePoint b, core::OfficePoint p) noexcept;
// Whether p lies on the segment a-b, within the tolerance across it and
// beyond its ends.
bool CanvasPointOnSegment(double tolerance, core::OfficePoint a, core::OfficePoint b,
                          core::OfficePoint p) noexcept;
// Whether the segments p1-p2 and q1-q2 cross or touch (within 0.001).
bool CanvasSegmentsIntersect(core::OfficePoint p1, core::OfficePoint p2, core::OfficePoint q1,
                             core::OfficePoint q2) noexcept;
// A path clip's outline in clip space, curves in 16 segments; contours of
// fewer than two points are left out. Raises "Flattened path exceeds the
// point limit." past a million points.
std::vector<std::vector<core::OfficePoint>> FlattenCanvasClipContours(
    std::span<const core::OfficePathCommand> commands);
// Whether a picture's placed rectangle lies inside the clip's box, within
// 0.01 pt on every side.
bool CanvasClipContainsFrame(const CanvasClipRegion::Box& frame, const CanvasClipRegion::Box& clip) noexcept;
// Clips a picture drawn from its record to the rectangle, within any
// rectangular clip it already has; false when nothing is left.
bool TryApplyCanvasPageImageClip(PdfWriter::PageImage& image, CanvasClipRegion::Box rectangle);

}  // namespace marlune::pdf
