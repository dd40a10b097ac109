#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/drawing/OfficeShape.h"

namespace marlune::core::drawing {

// The preset shapes documents name (DrawingML preset geometries, VML shape
// types) as fixed outlines of a requested size. Adjustment handles are not
// read: a preset always has the same proportions.
class OfficeShapePresets {
 public:
  // The shape of a known preset, mirrored within its box when asked. None for
  // an unknown name, a NaN, infinite or negative size, an area shape with a
  // zero side or a line with both sides zero. A polygon's or path's box is
  // that of its points and can be smaller than the size asked for.
  static std::optional<OfficeShape> TryCreate(std::string_view name, double width, double height,
                                              bool flipHorizontal, bool flipVertical);
  // Letters and decimal digits only, lower-cased without a locale, with the
  // printed shape-type wrapper prefix removed ("Round-Rectangle" gives
  // "roundrectangle").
  static std::string NormalizePresetName(std::string_view name);
};

}  // namespace marlune::core::drawing
