#pragma once

#include <optional>
#include <string>

#include "core/drawing/OfficeShape.h"
#include "core/office/OfficeTransform.h"
#include "pdf/writer/content/ContentStreamBuilder.h"
#include "pdf/writer/pages/PageShadings.h"

namespace marlune::pdf {

// Gradient fills of shapes: registered as shadings of the content stream,
// painted into the shape's outline. The local flag selects the shape's own
// frame (inside the matrix of a transformed shape) instead of page space,
// where (x, y) is the bottom-left corner of the shape's box.

// The shading name of the shape's fill gradient (none for lines and shapes
// without one); the shape's paint bounds are added to the entry when it
// needs a soft mask or a pad form.
std::optional<std::string> EnsureShapeFillGradient(PdfWriter::PageShadings& shadings,
                                                   const core::drawing::OfficeShape& shape, bool opacityData,
                                                   bool local, double x, double y);

// The matrix from a radial fill's shading space (origin at the end centre,
// y up, the end ellipse's radii as units) to the content space.
core::OfficeTransform RadialShadingTransform(const core::drawing::OfficeShape& shape, bool local, double x,
                                             double y);
void ApplyRadialGradientTransform(ContentStreamBuilder& builder, const core::drawing::OfficeShape& shape,
                                  bool local, double x, double y);

// The shading, or for a radial fill with a colour outside its cone the pad
// form that lays that colour under it.
void PaintGradient(ContentStreamBuilder& builder, const core::drawing::OfficeShape& shape,
                   const std::string& shadingName);
// The gradient painted inside the shape's outline on the page, through its
// soft mask when it needs one; nothing for a line.
void DrawGradientShape(std::string& content, const core::drawing::OfficeShape& shape, double x, double y,
                       const std::string& shadingName);

// Whether the fill gradient needs a soft mask: a radial spread other than
// pad, or a stop that is not opaque.
bool HasGradientAlpha(const core::drawing::OfficeShape& shape);

// The area the shape paints with its fill gradient, grown by 1 pt, in the
// shading's space (page or local for a linear fill; the radial shading's
// own space for a radial one).
core::OfficeTransform::Bounds GetGradientPaintBounds(const core::drawing::OfficeShape& shape, bool local,
                                                     double x, double y);
// Grows the named shading's bounds by the shape's paint bounds when the
// shape needs a soft mask or its radial fill has a colour outside the cone:
// the mask must cover every shape that paints with the shading.
void RegisterGradientAlphaBounds(PdfWriter::PageShadings& shadings, const std::string& shadingName,
                                 bool local, double x, double y, const core::drawing::OfficeShape& shape);

}  // namespace marlune::pdf
