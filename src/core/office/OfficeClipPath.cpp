/*
 * Scales a copy of the clip, so the original, its kind and its fill rule stay unchanged; radius 4
 * under factors 2 and 3 becomes 8.
 */
#include "core/office/OfficeClipPath.h"

#include <algorithm>

namespace marlune::core {

OfficeClipPath OfficeClipPath::Scale(double scaleX, double scaleY) const {
  OfficeClipPath scaled = *this;
  scaled.Width = Width * scaleX;
  scaled.Height = Height * scaleY;
  scaled.CornerRadius = CornerRadius * std::min(scaleX, scaleY);
  for (OfficePathCommand& command : scaled.Commands) command = command.Scale(scaleX, scaleY);
  return scaled;
}

}  // namespace marlune::core
