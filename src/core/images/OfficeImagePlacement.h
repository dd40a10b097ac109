#pragma once

#include <cstdint>
#include <string>

namespace marlune::core::images {

// How a picture fills its box.
enum class OfficeImageFit : std::int32_t {
  Stretch = 0,  // fills the box exactly
  Contain = 1,  // uniform scale, the smaller ratio, centred
  Cover = 2,    // uniform scale, the larger ratio, centred, clipped to the box
};

struct OfficeImageRectangle {
  double X = 0;
  double Y = 0;
  double Width = 0;
  double Height = 0;
};

// The guards of picture placement: each raises an ArgumentOutOfRangeError
// naming the argument.
namespace OfficeImagePlacement {

double EnsureFinite(double value, const std::string& name);    // "Value must be finite."
double EnsurePositive(double value, const std::string& name);  // "Value must be positive and finite."
// Fit modes 0 to 2, else "Unsupported image fit mode." naming "fit".
OfficeImageFit EnsureValidFit(OfficeImageFit fit, const std::string& name = "fit");

// The source fitted into the target box.
OfficeImageRectangle Fit(double sourceWidth, double sourceHeight, double targetX, double targetY,
                         double targetWidth, double targetHeight, OfficeImageFit fit);

}  // namespace OfficeImagePlacement
}  // namespace marlune::core::images
