#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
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
  bool TryClipRectangle(double& x1, double& y1, double& x2, double& y2) const;

  // Annotations from first on cut to what the clip lets through; those it
  // hides are removed. One for each kind of annotation, alike.
  void ClipLinks(std::vector<PdfWriter::LinkAnnotation>& links, std::size_t first) const;
  void ClipTextAnnotations(std::vector<PdfWriter::TextAnnotation>& notes, std::size_t first) const;
  void ClipFreeTextAnnotations(std::vector<PdfWriter::FreeTextAnnotation>& texts, std::size_t first) const;
  void ClipHighlightAnnotations(std::vector<PdfWriter::HighlightAnnotation>& highlights,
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
  void ClipPageImages(std::vector<PdfWriter::PageImage>& images, std::size_t first, std::string& content,
                      const core::OfficeTransform& clipTransform, const ReleaseTarget& release = {}) const;
  // Form fields from first on: outside the clip they are removed; a widget
  // cannot be cut, so one the clip would cut, or any under a curved clip,
  // is refused.
  void ClipFormFields(std::vector<PdfWriter::FormFieldAnnotation>& fields, std::size_t first,
                      const ReleaseTarget& release = {}) const;

  // Whether a point of clip space (origin at the box's top-left corner, y
  // down) lies inside the clip; points on a path's outline are inside.
  bool ContainsPoint(double u, double v) const;

 private:
  template <typename Annotation>
  void ClipEach(std::vector<Annotation>& annotations, std::size_t first) const;
  bool ContainsCell(double u0, double v0, double u1, double v1) const;
  bool OutlineCrossesCell(double u0, double v0, double u1, double v1) const;

  core::drawing::OfficeClipPath clip_;
  Box box_;
  std::vector<std::vector<core::OfficePoint>> contours_;
};

}  // namespace marlune::pdf
