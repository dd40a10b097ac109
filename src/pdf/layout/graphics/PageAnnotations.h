#pragma once

#include <cstddef>

#include "pdf/layout/passes/PdfLayoutResult.h"

namespace marlune::pdf {

// The annotations of a page live outside its content stream, so the
// painters that transform or clip content move and cut them themselves.

// An annotation's rectangle as references to its corners (x1, y1) and
// (x2, y2), PDF page space.
struct AnnotationCorners {
  double& X1;
  double& Y1;
  double& X2;
  double& Y2;
};
inline AnnotationCorners CornersOf(PdfWriter::LinkAnnotation& a) noexcept {
  return {a.X1, a.Y1, a.X2, a.Y2};
}
inline AnnotationCorners CornersOf(PdfWriter::TextAnnotation& a) noexcept {
  return {a.X1, a.Y1, a.X2, a.Y2};
}
inline AnnotationCorners CornersOf(PdfWriter::HighlightAnnotation& a) noexcept {
  return {a.X1, a.Y1, a.X2, a.Y2};
}
inline AnnotationCorners CornersOf(PdfWriter::FreeTextAnnotation& a) noexcept {
  return {a.Left, a.Bottom, a.Right, a.Top};
}

// How many link, text, free-text and highlight annotations a page holds:
// noted before nested painting, so that what it adds can be told apart.
struct PageAnnotationCounts {
  std::size_t Links = 0;
  std::size_t Texts = 0;
  std::size_t FreeTexts = 0;
  std::size_t Highlights = 0;

  static PageAnnotationCounts Of(const PdfWriter::Page& page) noexcept {
    return {page.Annotations.size(), page.TextAnnotations.size(), page.FreeTextAnnotations.size(),
            page.HighlightAnnotations.size()};
  }
  friend bool operator==(const PageAnnotationCounts&, const PageAnnotationCounts&) = default;
};

}  // namespace marlune::pdf
