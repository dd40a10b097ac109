#pragma once

#include <cstddef>
#include <vector>

#include "core/office/OfficeTransform.h"
#include "pdf/layout/passes/LayoutContext.h"
#include "pdf/layout/passes/PdfLayoutResult.h"

namespace marlune::pdf {

// The turn of a canvas item about the centre of its box: angle in degrees,
// the box's bottom-left corner at (x, y) in PDF page space (y up), so a
// positive angle turns counter-clockwise on the page.

// The rotation as a PDF-space transform.
core::OfficeTransform CreateCanvasRotationTransform(double angle, double x, double y, double width,
                                                    double height);
// "q" and the rotation as a "cm"; the caller writes the "Q".
void BeginRotatedCanvasFrame(LayoutContext& context, double angle, double x, double y, double width,
                             double height);
// A point turned by the rotation about the box's centre.
core::OfficePoint RotateCanvasPoint(const core::OfficeTransform& turn, core::OfficePoint point) noexcept;
// The link takes the box around its four corners turned by the rotation.
void RotateCanvasLinkAnnotation(PdfWriter::LinkAnnotation& link, const core::OfficeTransform& turn) noexcept;
// Each link from first on takes the box around its four turned corners;
// nothing changes for an angle of exactly 0.
void RotateCanvasLinkAnnotations(std::vector<PdfWriter::LinkAnnotation>& links, std::size_t first,
                                 double angle, double x, double y, double width, double height);

}  // namespace marlune::pdf
