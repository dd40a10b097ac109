/*
 * Places a shape at a position and refuses sizes or coordinates that cannot be drawn. The copying
 * constructor clones the shape and delegates to the one that takes it over, so both end in
 * Validate.
 */
#include "core/drawing/OfficeDrawingShape.h"

#include <cmath>

#include "core/Errors.h"

namespace marlune::core::drawing {

OfficeDrawingShape::OfficeDrawingShape(const OfficeShape& shape, double x, double y)
    : OfficeDrawingShape(shape.Clone(), x, y) {}

OfficeDrawingShape::OfficeDrawingShape(OfficeShape&& shape, double x, double y)
    : OfficeDrawingElement(OfficeDrawingElementKind::Shape), shape_(std::move(shape)), x_(x), y_(y) {
  Validate();
}

void OfficeDrawingShape::Validate() const {
  if (!std::isfinite(x_)) throw ArgumentOutOfRangeError("x", "Drawing coordinates must be finite numbers.");
  if (!std::isfinite(y_)) throw ArgumentOutOfRangeError("y", "Drawing coordinates must be finite numbers.");
  // A line may have a zero side, as a horizontal one has height 0; other shapes need both sides
  // above zero.
  const bool line = shape_.Kind() == OfficeShapeKind::Line;
  const char* message = line ? "Drawing coordinates must be finite non-negative numbers."
                             : "Drawing shape dimensions must be finite positive numbers.";
  auto valid = [line](double value) { return std::isfinite(value) && (line ? value >= 0 : value > 0); };
  if (!valid(shape_.Width())) throw ArgumentOutOfRangeError("Width", message);
  if (!valid(shape_.Height())) throw ArgumentOutOfRangeError("Height", message);
}

std::shared_ptr<OfficeDrawingElement> OfficeDrawingShape::CloneElement() const {
  // Picks the copying constructor, so the clone owns its shape. Validation runs again and throws
  // if the shape's size has become invalid through Shape().
  return std::make_shared<OfficeDrawingShape>(shape_, x_, y_);
}

}  // namespace marlune::core::drawing
