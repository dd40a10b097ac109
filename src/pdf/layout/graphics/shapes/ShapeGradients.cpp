/*
 * Registers a shape's gradient fill as a page shading and paints it through the shape's outline.
 * EnsureShapeFillGradient must run first, because the name it returns is what the painting
 * functions use and what the soft mask and pad form names are built from. A linear gradient has
 * its end points mapped into content space at registration, while a radial one is registered
 * without a position and placed by a matrix when painted. Both kinds start from gradient
 * coordinates on a unit box with y downwards.
 */
#include "pdf/layout/graphics/shapes/ShapeGradients.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "core/drawing/geometry/OfficeStrokeGeometry.h"
#include "pdf/layout/graphics/shapes/ClipPaths.h"
#include "pdf/writer/pages/PdfGradientFunctions.h"

namespace marlune::pdf {

namespace {

using core::OfficeTransform;
using core::drawing::OfficeGradientSpreadMode;
using core::drawing::OfficeShape;
using core::drawing::OfficeShapeKind;

constexpr double kPaintBoundsMargin = 1;
constexpr double kFlatteningDensity = 1;

const char* const kPadFormPrefix = "GR_";
const char* const kSoftMaskPrefix = "GA_";

// Maps the unit box to the shape's box. On the page y is flipped: for a 100 by 50 box at (10, 20),
// the unit point (0, 0) goes to (10, 70) and (1, 1) to (110, 20). The local frame keeps y
// downwards.
OfficeTransform BoxMatrix(const OfficeShape& shape, bool local, double x, double y) {
  if (local) return {shape.Width(), 0, 0, shape.Height(), 0, 0};
  return {shape.Width(), 0, 0, -shape.Height(), x, y + shape.Height()};
}

bool HasOutsideColor(const OfficeShape& shape) {
  return shape.FillRadialGradient && shape.FillRadialGradient->OutsideColor().has_value();
}

}  // namespace

bool HasGradientAlpha(const OfficeShape& shape) {
  if (shape.FillRadialGradient) {
    return shape.FillRadialGradient->SpreadMode() != OfficeGradientSpreadMode::Pad ||
           PdfVisualResourceDictionaryBuilder::HasGradientAlpha(shape.FillRadialGradient->Stops());
  }
  return shape.FillGradient &&
         PdfVisualResourceDictionaryBuilder::HasGradientAlpha(shape.FillGradient->Stops());
}

OfficeTransform RadialShadingTransform(const OfficeShape& shape, bool local, double x, double y) {
  const core::drawing::OfficeRadialGradient& gradient = *shape.FillRadialGradient;
  // Equal radii need no stretching, so the units stay those of the gradient and two radii of 0 do
  // not collapse the matrix. Unequal radii turn the ellipse into a unit circle.
  const bool circular = gradient.EndRadiusX() == gradient.EndRadiusY();
  const double sx = circular ? 1 : gradient.EndRadiusX();
  const double sy = circular ? 1 : gradient.EndRadiusY();
  const OfficeTransform endCircle(sx, 0, 0, -sy, gradient.EndX(), gradient.EndY());
  return endCircle.Then(gradient.Transform()).Then(BoxMatrix(shape, local, x, y));
}

void ApplyRadialGradientTransform(ContentStreamBuilder& builder, const OfficeShape& shape, bool local,
                                  double x, double y) {
  const OfficeTransform m = RadialShadingTransform(shape, local, x, y);
  ContentStreamBuilder::AppendTransformMatrix(builder.Buffer(), m.m11(), m.m12(), m.m21(), m.m22(),
                                              m.offsetX(), m.offsetY(), true);
}

core::OfficeTransform::Bounds GetGradientPaintBounds(const OfficeShape& shape, bool local, double x,
                                                     double y) {
  // Starts from the box and only grows, so outline points beyond the box are covered too.
  OfficeTransform::Bounds box{0, 0, shape.Width(), shape.Height()};
  const auto contours = core::drawing::OfficeStrokeGeometry::FlattenShape(
      shape, std::numeric_limits<std::int64_t>::max(), false, kFlatteningDensity);
  for (const auto& contour : contours) {
    for (const core::OfficePoint& point : contour.Points) {
      box.minX = std::min(box.minX, point.X);
      box.minY = std::min(box.minY, point.Y);
      box.maxX = std::max(box.maxX, point.X);
      box.maxY = std::max(box.maxY, point.Y);
    }
  }
  box = {box.minX - kPaintBoundsMargin, box.minY - kPaintBoundsMargin, box.maxX + kPaintBoundsMargin,
         box.maxY + kPaintBoundsMargin};
  if (!shape.FillRadialGradient) {
    if (local) return box;
    const double h = shape.Height();
    // The flip swaps the vertical limits: with y = 20, a height of 50 and a box from -1 to 51, the
    // result runs from 19 to 71.
    return {x + box.minX, y + h - box.maxY, x + box.maxX, y + h - box.minY};
  }
  // The local matrix serves both frames, because the page matrix differs from it only by the step
  // from the shape's frame to the page, which cancels out in shading space.
  const OfficeTransform inverse = RadialShadingTransform(shape, true, 0, 0).Invert();
  return inverse.TransformRectangleBounds(box.minX, box.minY, box.maxX - box.minX, box.maxY - box.minY);
}

std::optional<std::string> EnsureShapeFillGradient(PdfWriter::PageShadings& shadings,
                                                   const OfficeShape& shape, bool opacityData, bool local,
                                                   double x, double y) {
  if (shape.Kind() == OfficeShapeKind::Line) return std::nullopt;
  std::string name;
  // A radial gradient wins when both are set; HasGradientAlpha and HasVisibleBoundsPaint use the
  // same order and must stay in step.
  if (shape.FillRadialGradient) {
    name = shadings.EnsureRadial(*shape.FillRadialGradient, opacityData);
  } else if (shape.FillGradient) {
    const auto mapped = shape.FillGradient->TransformCoordinates(BoxMatrix(shape, local, x, y));
    name = shadings.EnsureAxial(*shape.FillGradient, opacityData, mapped.StartX(), mapped.StartY(),
                                mapped.EndX(), mapped.EndY());
  } else {
    return std::nullopt;
  }
  RegisterGradientAlphaBounds(shadings, name, local, x, y, shape);
  return name;
}

void RegisterGradientAlphaBounds(PdfWriter::PageShadings& shadings, const std::string& shadingName,
                                 bool local, double x, double y, const OfficeShape& shape) {
  if (!HasGradientAlpha(shape) && !HasOutsideColor(shape)) return;
  const OfficeTransform::Bounds bounds = GetGradientPaintBounds(shape, local, x, y);
  // Find is dereferenced unchecked, so the name must already be registered.
  shadings.Find(shadingName)->IncludeBounds(bounds.minX, bounds.minY, bounds.maxX, bounds.maxY);
}

void PaintGradient(ContentStreamBuilder& builder, const OfficeShape& shape, const std::string& shadingName) {
  if (HasOutsideColor(shape)) {
    builder.XObject(kPadFormPrefix + shadingName);
  } else {
    builder.Shading(shadingName);
  }
}

void DrawGradientShape(std::string& content, const OfficeShape& shape, double x, double y,
                       const std::string& shadingName) {
  if (shape.Kind() == OfficeShapeKind::Line) return;
  ContentStreamBuilder builder(content);
  builder.SaveState();
  // The order matters: the outline is in page coordinates and must clip before the radial matrix
  // changes them, while a PDF soft mask takes the matrix in force when its state is set, so it
  // comes after. The shading operator fills the whole clip, so without the outline it would spill
  // over the page.
  AppendShapeClipPath(content, shape, x, y);
  if (shape.FillRadialGradient) ApplyRadialGradientTransform(builder, shape, false, x, y);
  if (HasGradientAlpha(shape)) builder.GraphicsState(kSoftMaskPrefix + shadingName);
  PaintGradient(builder, shape, shadingName);
  builder.RestoreState();
}

}  // namespace marlune::pdf
