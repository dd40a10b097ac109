#pragma once

#include <cstdint>
#include <functional>
#include <span>

namespace marlune::core::drawing {

// A colour transform that the rasteriser applies to the composed pixels of a
// whole scene, after every element is painted: straight (not premultiplied)
// RGBA, four bytes a pixel, row by row, changed in place. No step of the
// conversion builds one; callers of the scene model may.
struct OfficeColorTransform {
  std::function<void(std::span<std::uint8_t> rgba, std::int32_t width, std::int32_t height)> Apply;
};

}  // namespace marlune::core::drawing
