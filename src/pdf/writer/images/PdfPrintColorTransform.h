#pragma once

#include <array>
#include <cstdint>

namespace marlune::pdf::PdfWriter {

// The colour conversion of a PDF/X print condition: an sRGB colour (each
// channel 0 to 1) to the condition's cyan, magenta, yellow and black (0 to
// 1), with the rendering intent (ICC: 0 perceptual, 1 relative
// colorimetric, 2 saturation, 3 absolute colorimetric) it converts by.
class PdfPrintColorTransform {
 public:
  virtual ~PdfPrintColorTransform() = default;
  virtual std::array<double, 4> ToCmyk(double red, double green, double blue) const = 0;
  virtual std::int32_t RenderingIntent() const = 0;
};

}  // namespace marlune::pdf::PdfWriter
