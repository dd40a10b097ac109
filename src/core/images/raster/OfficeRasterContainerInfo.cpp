/*
 * Builds the description of a container with a single still picture, keeping the canvas size apart
 * from the stored frame size, because the two differ when an orientation swaps width and height.
 */
#include "core/images/raster/OfficeRasterContainerInfo.h"

namespace marlune::core::images {

OfficeRasterContainerInfo OfficeRasterContainerInfo::CreateStatic(
    OfficeImageFormat format, std::int32_t canvasWidth, std::int32_t canvasHeight, std::int32_t storedWidth,
    std::int32_t storedHeight, std::int32_t orientation) {
  OfficeRasterContainerInfo info;
  info.Format = format;
  info.Width = canvasWidth;
  info.Height = canvasHeight;
  OfficeRasterFrameInfo frame;
  frame.Width = storedWidth;
  frame.Height = storedHeight;
  frame.IsDefaultImage = true;
  frame.Orientation = orientation;
  info.Frames.push_back(frame);
  return info;
}

}  // namespace marlune::core::images
