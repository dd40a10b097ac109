#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "core/images/ImageBytes.h"
#include "core/office/colors/OfficeColor.h"

namespace marlune::core::images {

// The one in-memory picture: 8-bit RGBA with straight alpha, rows from the
// top, at most 50,000,000 pixels. The buffer is always width x height x 4
// bytes and belongs to the picture; FromRgba32, Clone and GetPixels copy.
class OfficeRasterImage {
 public:
  // Transparent black, or filled with the background. Width and height must
  // be positive (ArgumentOutOfRangeError "width" / "height") and within the
  // pixel limit (ArgumentError "Image dimensions exceed the managed image limit.").
  OfficeRasterImage(std::int32_t width, std::int32_t height,
                    std::optional<OfficeColor> background = std::nullopt);

  // A copy of pixels, which must hold exactly width x height x 4 bytes.
  static OfficeRasterImage FromRgba32(std::int32_t width, std::int32_t height, ByteSpan pixels);
  // Takes over a buffer a decoder filled, with FromRgba32's checks but no copy.
  static OfficeRasterImage AdoptRgba32(std::int32_t width, std::int32_t height,
                                       std::vector<std::uint8_t> pixels);

  OfficeRasterImage Clone() const;
  std::int32_t Width() const noexcept { return width_; }
  std::int32_t Height() const noexcept { return height_; }
  std::vector<std::uint8_t> GetPixels() const;
  ByteSpan Pixels() const noexcept { return pixels_; }

  // ArgumentOutOfRangeError "x" or "y" outside the picture.
  OfficeColor GetPixel(std::int32_t x, std::int32_t y) const;
  void ValidateCoordinates(std::int32_t x, std::int32_t y) const;
  // Outside the picture nothing happens.
  void SetPixel(std::int32_t x, std::int32_t y, const OfficeColor& color);
  // Source over destination with straight alpha, rounding half to even.
  void BlendPixel(std::int32_t x, std::int32_t y, const OfficeColor& color);
  void Fill(const OfficeColor& color);

  static void ValidateRgba32Buffer(std::int32_t width, std::int32_t height, ByteSpan pixels);
  static std::uint8_t BlendChannel(std::uint8_t source, std::uint8_t destination, double sourceAlpha,
                                   double destinationAlpha, double outAlpha);

 private:
  OfficeRasterImage(std::int32_t width, std::int32_t height, std::vector<std::uint8_t> pixels) noexcept
      : width_(width), height_(height), pixels_(std::move(pixels)) {}
  // A copy of the buffer with 64 KiB to spare must fit the working set.
  void EnsureSnapshotWorkingSet() const;

  std::int32_t width_;
  std::int32_t height_;
  std::vector<std::uint8_t> pixels_;
};

}  // namespace marlune::core::images
