#pragma once

#include <memory>

#include "core/drawing/OfficeDrawingElement.h"
#include "core/drawing/OfficeShape.h"

namespace marlune::core::drawing {

// A shape placed with the top-left corner of its box at (X, Y).
class OfficeDrawingShape : public OfficeDrawingElement {
 public:
  // Keeps its own copy of the shape; negative positions are the scene's to refuse.
  OfficeDrawingShape(const OfficeShape& shape, double x, double y);
  // Takes the shape over.
  OfficeDrawingShape(OfficeShape&& shape, double x, double y);

  // The element's own shape; recolouring changes its colours in place.
  OfficeShape& Shape() noexcept { return shape_; }
  const OfficeShape& Shape() const noexcept { return shape_; }
  double X() const noexcept { return x_; }
  double Y() const noexcept { return y_; }

  std::shared_ptr<OfficeDrawingElement> CloneElement() const override;

 private:
  void Validate() const;

  OfficeShape shape_;
  double x_;
  double y_;
};

}  // namespace marlune::core::drawing
