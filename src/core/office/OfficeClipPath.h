#pragma once

#include <cstdint>
#include <vector>

#include "core/office/OfficePathCommand.h"

namespace marlune::core {

enum class OfficeClipPathKind : std::int32_t { Rectangle = 0, RoundedRectangle = 1, Path = 2, Empty = 3 };

// The clip of a shape or picture in its own box (origin at the box's top
// left, y downwards): a rectangle, a rounded rectangle, a path with its fill
// rule, or empty (nothing shows).
struct OfficeClipPath {
  OfficeClipPathKind Kind = OfficeClipPathKind::Rectangle;
  double Width = 0;
  double Height = 0;
  double CornerRadius = 0;
  std::vector<OfficePathCommand> Commands;
  bool NonZeroWinding = true;

  static OfficeClipPath Rectangle(double width, double height) {
    OfficeClipPath clip;
    clip.Width = width;
    clip.Height = height;
    return clip;
  }
  // Sizes, radius and path points scaled (the radius by the smaller factor).
  OfficeClipPath Scale(double scaleX, double scaleY) const;
};

}  // namespace marlune::core
