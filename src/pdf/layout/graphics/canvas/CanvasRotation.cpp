/*
 * Builds one rotation matrix about a box's centre and applies it in two places: to the content
 * stream, and to link rectangles, which a content-stream matrix does not move. Both need the same
 * angle and box, or the clickable areas drift away from what is painted.
 */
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
  // The two offsets keep the centre fixed. For 90 degrees and a 100 by 20 box at (0, 0), the
  // centre is (50, 10) and the offsets are 60 and -40, so the centre maps to (-10 + 60, 50 - 40),
  // which is itself again.
  return {cos, sin, -sin, cos, cx - cx * cos + cy * sin, cy - cx * sin - cy * cos};
}

void BeginRotatedCanvasFrame(LayoutContext& context, double angle, double x, double y, double width,
                             double height) {
  const core::OfficeTransform turn = CreateCanvasRotationTransform(angle, x, y, width, height);
  context.content.append("q\n");
  ContentStreamBuilder::AppendTransformMatrix(context.content, turn.m11(), turn.m12(), turn.m21(), turn.m22(),
                                              turn.offsetX(), turn.offsetY(), false);
}

core::OfficePoint RotateCanvasPoint(const core::OfficeTransform& turn, core::OfficePoint point) noexcept {
  return turn.TransformPoint(point);
}

void RotateCanvasLinkAnnotation(PdfWriter::LinkAnnotation& link, const core::OfficeTransform& turn) noexcept {
  const core::OfficePoint corners[] = {
      RotateCanvasPoint(turn, {link.X1, link.Y1}), RotateCanvasPoint(turn, {link.X2, link.Y1}),
      RotateCanvasPoint(turn, {link.X2, link.Y2}), RotateCanvasPoint(turn, {link.X1, link.Y2})};
  // Both ranges come from the finished corners before the link is overwritten. A link filling the
  // 100 by 20 box turned by 90 degrees ends up with X from 40 to 60 and Y from -40 to 60.
  const auto [minX, maxX] = std::minmax({corners[0].X, corners[1].X, corners[2].X, corners[3].X});
  const auto [minY, maxY] = std::minmax({corners[0].Y, corners[1].Y, corners[2].Y, corners[3].Y});
  link.X1 = minX;
  link.Y1 = minY;
  link.X2 = maxX;
  link.Y2 = maxY;
}

void RotateCanvasLinkAnnotations(std::vector<PdfWriter::LinkAnnotation>& links, std::size_t first,
                                 double angle, double x, double y, double width, double height) {
  if (angle == 0) return;
  const core::OfficeTransform turn = CreateCanvasRotationTransform(angle, x, y, width, height);
  for (std::size_t i = first; i < links.size(); ++i) RotateCanvasLinkAnnotation(links[i], turn);
}

}  // namespace marlune::pdf
