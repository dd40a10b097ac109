/*
 * Builds BMP, PBM and TGA files in memory, each as a header followed by pixels converted from the
 * picture's packed RGBA rows. The output is allocated at full size first and then filled by
 * offset. Side limits are left to the caller; only the BMP size is checked here. Cancellation is
 * polled once per row.
 */
#include "core/images/encoding/UncompressedRasterWriters.h"

#include <string>

#include "core/images/encoding/OfficeRasterImageEncoder.h"
#include "core/images/raster/OfficeRasterGuards.h"
#include "core/math/Rounding.h"

namespace marlune::core::images::UncompressedRasterWriters {
namespace {

// The file header plus the version 4 information header; pixel data therefore starts at offset
// 122.
constexpr std::int64_t kBmpHeaders = 14 + 108;

// The caller must have sized the buffer, as nothing here grows it. With bytes = 2 the upper half
// of the value is dropped.
void PutLE(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

// 96 dpi gives 96 / 0.0254 = 3,779.53, stored as 3,780. Clamping to the BMP maximum first keeps
// the result within the signed 32-bit field.
std::uint32_t PixelsPerMetre(double dpi) {
  return static_cast<std::uint32_t>(math::RoundHalfToEven(
      OfficeRasterImageEncoder::NormalizeDpi(OfficeImageExportFormat::Bmp, dpi) / 0.0254));
}

}  // namespace

// Four-byte pixels need no row padding, so a 2 x 2 picture takes 122 + 16 = 138 bytes. The leading
// 64-bit factor keeps the product from overflowing.
std::int64_t CheckedBmpFileSize(const OfficeRasterImage& image) {
  const std::int64_t size = kBmpHeaders + std::int64_t{4} * image.Width() * image.Height();
  OfficeRasterGuards::EnsureOutputBytes("BMP output exceeds the managed image limit.", size);
  return size;
}

std::vector<std::uint8_t> WriteBmp(const OfficeRasterImage& image, double horizontalDpi, double verticalDpi,
                                   const CancellationToken& token) {
  const std::int64_t size = CheckedBmpFileSize(image);
  std::vector<std::uint8_t> out(static_cast<std::size_t>(size));
  out[0] = 'B';
  out[1] = 'M';
  PutLE(out, 2, static_cast<std::uint32_t>(size), 4);
  PutLE(out, 10, kBmpHeaders, 4);
  PutLE(out, 14, 108, 4);
  PutLE(out, 18, static_cast<std::uint32_t>(image.Width()), 4);
  PutLE(out, 22, static_cast<std::uint32_t>(image.Height()), 4);
  PutLE(out, 26, 1, 2);
  PutLE(out, 28, 32, 2);
  PutLE(out, 30, 3, 4);  // bit fields
  PutLE(out, 34, static_cast<std::uint32_t>(size - kBmpHeaders), 4);
  PutLE(out, 38, PixelsPerMetre(horizontalDpi), 4);
  PutLE(out, 42, PixelsPerMetre(verticalDpi), 4);
  // Masks for red, green, blue and alpha; in little-endian order they match the B, G, R, A bytes
  // written below.
  PutLE(out, 54, 0x00FF0000, 4);
  PutLE(out, 58, 0x0000FF00, 4);
  PutLE(out, 62, 0x000000FF, 4);
  PutLE(out, 66, 0xFF000000, 4);
  PutLE(out, 70, 0x73524742, 4);  // 'sRGB'
  const ByteSpan pixels = image.Pixels();
  const std::size_t rowBytes = static_cast<std::size_t>(image.Width()) * 4;
  for (std::int32_t y = 0; y < image.Height(); ++y) {
    token.ThrowIfCancellationRequested();
    // A positive height means bottom-up rows, so with three rows the first one written is picture
    // row 2.
    const std::uint8_t* in = pixels.data() + static_cast<std::size_t>(image.Height() - 1 - y) * rowBytes;
    std::uint8_t* row = out.data() + kBmpHeaders + static_cast<std::size_t>(y) * rowBytes;
    for (std::size_t x = 0; x < rowBytes; x += 4) {
      row[x] = in[x + 2];
      row[x + 1] = in[x + 1];
      row[x + 2] = in[x];
      row[x + 3] = in[x + 3];
    }
  }
  return out;
}

std::vector<std::uint8_t> WritePbm(const OfficeRasterImage& image, const CancellationToken& token) {
  const std::string header =
      "P4\n" + std::to_string(image.Width()) + " " + std::to_string(image.Height()) + "\n";
  // Rows are padded to whole bytes: a width of 10 takes 2 bytes, and pixel 9 is bit 0x40 of the
  // second.
  const std::size_t rowBytes = (static_cast<std::size_t>(image.Width()) + 7) / 8;
  std::vector<std::uint8_t> out(header.begin(), header.end());
  out.resize(header.size() + rowBytes * static_cast<std::size_t>(image.Height()));
  const ByteSpan pixels = image.Pixels();
  for (std::int32_t y = 0; y < image.Height(); ++y) {
    token.ThrowIfCancellationRequested();
    std::uint8_t* row = out.data() + header.size() + static_cast<std::size_t>(y) * rowBytes;
    for (std::int32_t x = 0; x < image.Width(); ++x) {
      const std::uint8_t* p = pixels.data() + (static_cast<std::size_t>(y) * image.Width() + x) * 4;
      // Rec. 601 luma in thousandths, composed over white.
      const std::uint32_t luma = 299u * p[0] + 587u * p[1] + 114u * p[2];
      // The weights add up to 1,000, so white is 255,000 and the threshold is half of that. Opaque
      // grey 127 gives 127,000 and is black, 128 is white, and a fully transparent pixel is white
      // whatever its colour. The largest intermediate, 255,000 x 255, fits in 32 bits.
      const std::uint32_t over = (luma * p[3] + 255'000u * (255u - p[3])) / 255u;
      // Only black pixels set a bit; white and the padding keep the zeros from the resize.
      if (over < 127'500u) row[x / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
    }
  }
  return out;
}

std::vector<std::uint8_t> WriteTga(const OfficeRasterImage& image, const CancellationToken& token) {
  const ByteSpan pixels = image.Pixels();
  std::vector<std::uint8_t> out(18 + pixels.size());
  out[2] = 2;  // uncompressed true colour
  // The size fields hold 16 bits, which is why the encoder's limit table caps TGA sides at 65,535.
  PutLE(out, 12, static_cast<std::uint32_t>(image.Width()), 2);
  PutLE(out, 14, static_cast<std::uint32_t>(image.Height()), 2);
  out[16] = 32;
  out[17] = 0x28;  // 8 alpha bits, rows from the top
  const std::size_t rowBytes = static_cast<std::size_t>(image.Width()) * 4;
  for (std::size_t i = 0; i < pixels.size(); i += 4) {
    if (i % rowBytes == 0) token.ThrowIfCancellationRequested();
    out[18 + i] = pixels[i + 2];
    out[19 + i] = pixels[i + 1];
    out[20 + i] = pixels[i];
    out[21 + i] = pixels[i + 3];
  }
  return out;
}

}  // namespace marlune::core::images::UncompressedRasterWriters
