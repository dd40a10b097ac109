#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "core/drawing/effects/OfficeDrawingEffectGroup.h"
#include "core/office/OfficeTransform.h"
#include "pdf/layout/graphics/PageAnnotations.h"
#include "pdf/layout/passes/LayoutContext.h"
#include "pdf/layout/passes/PdfLayoutResult.h"

namespace marlune::pdf {

// Content painted under a transform of its own. Annotations (links, notes,
// free texts, highlights), form widgets and pictures drawn from their
// records live outside the content stream and do not follow its "cm", so
// those added meanwhile are moved by the transform themselves. While the
// painter runs, the context's canvas transform includes the group's.

// The painter's content between "q" and "Q" on the current page, with the
// transform as a "cm" unless it is the identity; the "Q" is written and the
// links are moved also when the painter fails. Marks the page dirty.
void RenderOpaqueEffectGroupInline(LayoutContext& context, const std::function<void()>& paint,
                                   const core::OfficeTransform& transform);

// The painter's content composited as one transparency group under the
// transform (top-left page space) at the opacity and blend mode: cut out of
// the page content, recorded as the page's next effect group and replaced
// by its placeholder. Opaque normal content that is not forced into a group
// is painted inline instead. The canvas transform is restored also when the
// painter fails.
void RenderEffectGroup(LayoutContext& context, core::drawing::OfficeBlendMode blendMode, bool forced,
                       const std::function<void()>& paint, double opacity,
                       const core::OfficeTransform& transform);

// The page seen from the content of a group placed by the PDF-space
// transform inside the current canvas: the page rectangle through the
// inverse of both, or the page itself when they cannot be inverted.
core::OfficeTransform::Bounds ResolveEffectGroupBounds(const LayoutContext& context,
                                                       const core::OfficeTransform& transform);

// A transform of top-left page space (x right, y down from the top of a page
// of that height) as the same mapping in PDF page space.
core::OfficeTransform ConvertTopLeftCanvasTransform(double pageHeight,
                                                    const core::OfficeTransform& transform);

// The axis-aligned box around the transformed rectangle.
PdfWriter::LinkAnnotation TransformRectangle(const PdfWriter::LinkAnnotation& link,
                                             const core::OfficeTransform& transform);
// Every annotation from first on gets the box around its transformed
// rectangle; one whose box is empty, or every one under a singular
// transform, is removed.
void TransformCanvasRectangles(std::vector<PdfWriter::LinkAnnotation>& links, std::size_t first,
                               const core::OfficeTransform& transform);
void TransformCanvasRectangles(std::vector<PdfWriter::TextAnnotation>& notes, std::size_t first,
                               const core::OfficeTransform& transform);
void TransformCanvasRectangles(std::vector<PdfWriter::FreeTextAnnotation>& texts, std::size_t first,
                               const core::OfficeTransform& transform);
void TransformCanvasRectangles(std::vector<PdfWriter::HighlightAnnotation>& highlights, std::size_t first,
                               const core::OfficeTransform& transform);
// The same for the page's four annotation lists, from the counts noted.
void TransformCanvasAnnotations(PdfWriter::Page& page, const PageAnnotationCounts& first,
                                const core::OfficeTransform& transform);

// Every page image from first on takes as its placed bounds the box around
// its effective bounds transformed.
void TransformCanvasPageImageBounds(std::vector<PdfWriter::PageImage>& images, std::size_t first,
                                    const core::OfficeTransform& transform);
// The form field, and each widget it holds, gets the box around its
// transformed rectangle; a positive uniform scale also scales its
// appearance.
void TransformCanvasRectangle(PdfWriter::FormFieldAnnotation& field, const core::OfficeTransform& transform);
// Every form field from first on gets the box around its transformed
// rectangle; a positive uniform scale also scales its appearance.
void TransformCanvasFormFields(std::vector<PdfWriter::FormFieldAnnotation>& fields, std::size_t first,
                               const core::OfficeTransform& transform);

}  // namespace marlune::pdf
