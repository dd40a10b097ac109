#pragma once

#include <vector>

#include "core/drawing/OfficeShape.h"
#include "core/office/OfficePoint.h"
#include "core/office/colors/OfficeColor.h"

namespace marlune::core::text {

// The filled outlines of a drawn tab leader, x from the start of the tab
// gap and y from the baseline (downwards), with their extent (+∞ and −∞
// for no points) and colour. Immutable.
class OfficeTextTabLineLeaderPaint {
 public:
  using Polygon = std::vector<OfficePoint>;

  OfficeTextTabLineLeaderPaint(std::vector<Polygon> shapes, OfficeColor color);

  const std::vector<Polygon>& Shapes() const noexcept { return shapes_; }
  const OfficeColor& Color() const noexcept { return color_; }
  double Left() const noexcept { return left_; }
  double Right() const noexcept { return right_; }
  double Top() const noexcept { return top_; }
  double Bottom() const noexcept { return bottom_; }

  // One path of closed polygons filled with the colour, without stroke.
  drawing::OfficeShape ToShape() const;

 private:
  std::vector<Polygon> shapes_;
  OfficeColor color_;
  double left_;
  double right_;
  double top_;
  double bottom_;
};

}  // namespace marlune::core::text
