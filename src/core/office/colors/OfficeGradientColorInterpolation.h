#pragma once

namespace marlune::core {

// How gradient colours blend: on the stored sRGB bytes, or in linear light.
enum class OfficeGradientColorInterpolation { Srgb = 0, LinearRgb = 1 };

}  // namespace marlune::core
