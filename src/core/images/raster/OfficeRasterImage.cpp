/*
 * Creates, copies and edits an RGBA pixel buffer. The constructor, FromRgba32 and AdoptRgba32
 * establish that the buffer holds exactly four bytes per pixel, and the offset arithmetic of the
 * pixel methods depends on it. Copying has a tighter limit than holding a picture, because source
 * and copy exist at the same time. Writes outside the picture are dropped, whereas GetPixel
 * throws.
 */
#include "core/images/raster/OfficeRasterImage.h"

#include <cstring>

#include "core/Errors.h"
#include "core/images/raster/OfficeRasterGuards.h"
#include "core/math/Rounding.h"

namespace marlune::core::images {
namespace {

constexpr const char* kCopyBudgetMessage =
    "Copying the RGBA image exceeds the managed image working-set limit.";

// Counts the source and its copy plus 64 KiB. The largest buffer that may be copied is 134,184,960
// bytes, or 33,546,240 pixels, so a picture within the 50,000,000-pixel limit can still be too
// large to copy.
bool IsCopyWithinWorkingSet(std::size_t length) noexcept {
  return 2 * static_cast<std::int64_t>(length) + 65'536 <= OfficeRasterGuards::kWorkingSetLimit;
}

void CheckSides(std::int32_t width, std::int32_t height) {
  if (width <= 0) throw ArgumentOutOfRangeError("width", "Width must be positive.");
  if (height <= 0) throw ArgumentOutOfRangeError("height", "Height must be positive.");
}

}  // namespace

OfficeRasterImage::OfficeRasterImage(std::int32_t width, std::int32_t height,
                                     std::optional<OfficeColor> background)
    : width_(width), height_(height) {
  CheckSides(width, height);
  // Comes after CheckSides, so a side of zero or less gets the error naming it, and before the
  // allocation, which is thereby held to 200,000,000 bytes.
  OfficeRasterGuards::EnsureOutputPixels(width, height, "Image dimensions exceed the managed image limit.");
  pixels_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0);
  if (background) Fill(*background);
}

void OfficeRasterImage::ValidateRgba32Buffer(std::int32_t width, std::int32_t height, ByteSpan pixels) {
  CheckSides(width, height);
  // The sides are known to be positive, so the casts keep their values, and even two sides of 2^31
  // - 1 times 4 fit in 64 unsigned bits.
  if (pixels.size() != static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height) * 4)
    throw ArgumentError("RGBA buffer length does not match image dimensions.", "pixels");
  OfficeRasterGuards::EnsureOutputPixels(width, height,
                                         "RGBA image dimensions exceed the managed image limit.");
}

OfficeRasterImage OfficeRasterImage::FromRgba32(std::int32_t width, std::int32_t height, ByteSpan pixels) {
  ValidateRgba32Buffer(width, height, pixels);
  if (!IsCopyWithinWorkingSet(pixels.size())) throw ArgumentError(kCopyBudgetMessage, "pixels");
  return OfficeRasterImage(width, height, std::vector<std::uint8_t>(pixels.begin(), pixels.end()));
}

// No second buffer is made, so the copy budget does not apply. The checks run before the move,
// while pixels still holds its data.
OfficeRasterImage OfficeRasterImage::AdoptRgba32(std::int32_t width, std::int32_t height,
                                                 std::vector<std::uint8_t> pixels) {
  ValidateRgba32Buffer(width, height, pixels);
  return OfficeRasterImage(width, height, std::move(pixels));
}

// Goes through FromRgba32, so a picture over the copy budget throws an ArgumentError here.
OfficeRasterImage OfficeRasterImage::Clone() const {
  return FromRgba32(width_, height_, pixels_);
}

void OfficeRasterImage::EnsureSnapshotWorkingSet() const {
  if (!IsCopyWithinWorkingSet(pixels_.size())) throw ArgumentError(kCopyBudgetMessage);
}

std::vector<std::uint8_t> OfficeRasterImage::GetPixels() const {
  EnsureSnapshotWorkingSet();
  return pixels_;
}

void OfficeRasterImage::ValidateCoordinates(std::int32_t x, std::int32_t y) const {
  if (x < 0 || x >= width_)
    throw ArgumentOutOfRangeError("x", "Specified argument was out of the range of valid values.");
  if (y < 0 || y >= height_)
    throw ArgumentOutOfRangeError("y", "Specified argument was out of the range of valid values.");
}

OfficeColor OfficeRasterImage::GetPixel(std::int32_t x, std::int32_t y) const {
  ValidateCoordinates(x, y);
  // Rows follow each other without padding. In a picture 10 wide, x 3 and y 2 give (2 x 10 + 3) x
  // 4 = byte 92.
  const std::uint8_t* p = pixels_.data() + (static_cast<std::size_t>(y) * width_ + x) * 4;
  return OfficeColor(p[0], p[1], p[2], p[3]);
}

void OfficeRasterImage::SetPixel(std::int32_t x, std::int32_t y, const OfficeColor& color) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  std::uint8_t* p = pixels_.data() + (static_cast<std::size_t>(y) * width_ + x) * 4;
  p[0] = color.R();
  p[1] = color.G();
  p[2] = color.B();
  p[3] = color.A();
}

// The channel mean is weighted by each side's share of the final alpha and divided by that alpha,
// because stored colours are not premultiplied. outAlpha must be above zero and equal the combined
// alpha, which keeps the result within 0 to 255.
std::uint8_t OfficeRasterImage::BlendChannel(std::uint8_t source, std::uint8_t destination,
                                             double sourceAlpha, double destinationAlpha, double outAlpha) {
  const double value = (source * sourceAlpha + destination * destinationAlpha * (1 - sourceAlpha)) / outAlpha;
  return static_cast<std::uint8_t>(math::RoundHalfToEven(value));
}

void OfficeRasterImage::BlendPixel(std::int32_t x, std::int32_t y, const OfficeColor& color) {
  const std::uint8_t alpha = color.A();
  if (x < 0 || y < 0 || x >= width_ || y >= height_ || alpha == 0) return;
  // An opaque source hides the destination completely, so it is stored without the floating-point
  // work.
  if (alpha == 255) {
    SetPixel(x, y, color);
    return;
  }
  std::uint8_t* p = pixels_.data() + (static_cast<std::size_t>(y) * width_ + x) * 4;
  const double a = alpha / 255.0;
  const double d = p[3] / 255.0;
  // Alpha 128 over an opaque pixel gives a = 0.502, d = 1 and out = 1, so red 255 over red 0
  // becomes 128. Over a transparent pixel d is 0 and out equals a, so the source colour is kept
  // unchanged.
  const double out = (1 - a) * d + a;
  if (out <= 0) {
    std::memset(p, 0, 4);
    return;
  }
  p[0] = BlendChannel(color.R(), p[0], a, d, out);
  p[1] = BlendChannel(color.G(), p[1], a, d, out);
  p[2] = BlendChannel(color.B(), p[2], a, d, out);
  // The stored alpha is replaced last; d was read from it beforehand, so all three colour channels
  // blend with the old value.
  p[3] = static_cast<std::uint8_t>(math::RoundHalfToEven(out * 255));
}

// Replaces colour and alpha alike without blending, so a translucent colour makes the whole
// picture translucent.
void OfficeRasterImage::Fill(const OfficeColor& color) {
  const std::uint8_t pattern[4] = {color.R(), color.G(), color.B(), color.A()};
  for (std::size_t i = 0; i < pixels_.size(); i += 4) std::memcpy(pixels_.data() + i, pattern, 4);
}

}  // namespace marlune::core::images
