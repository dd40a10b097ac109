#include "pdf/layout/graphics/canvas/CanvasRotation.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "pdf/writer/content/ContentStreamBuilder.h"

namespace marlune::pdf {

core::OfficeTransform CreateCanvasRotationTransform(double angle, double x, double y, double width,
                                                    double height) {
  const double theta = angle * std::numbers::pi / 180;
  const double cos = std::cos(theta);
  const double sin = std::sin(theta);
  const double cx = x + width / 2;
  const double cy = y + height / 2;
  return {cos, sin, -sin, cos, cx - cx * cos + cy * sin, cy - cx * sin - cy * cos};
}

void BeginRotatedCanvasFrame(LayoutContext& context, double angle, double x, double y, double width,
                             double height) {
  const core::OfficeTransform turn = CreateCanvasRotationTransform(angle, x, y, width, height);
  context.content.append("q\n");
  ContentStreamBuilder::AppendTransformMatrix(context.content, turn.m11(), turn.m12(), turn.m21(), turn.m22(),
                                              turn.offsetX(), turn.offsetY(), false);
}

void RotateCanvasLinkAnnotations(std::vector<PdfWriter::LinkAnnotation>& links, std::size_t first,
                                 double angle, double x, double y, double width, double height) {
  if (angle == 0) return;
  const core::OfficeTransform turn = CreateCanvasRotationTransform(angle, x, y, width, height);
  for (std::size_t i = first; i < links.size(); ++i) {
    PdfWriter::LinkAnnotation& link = links[i];
    const core::OfficeTransform::Bounds box =
        turn.TransformRectangleBounds(link.X1, link.Y1, link.X2 - link.X1, link.Y2 - link.Y1);
    link.X1 = box.minX;
    link.Y1 = box.minY;
    link.X2 = box.maxX;
    link.Y2 = box.maxY;
  }
}

}  // namespace marlune::pdf
