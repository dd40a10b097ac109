#include "core/images/codecs/PnmCodec.h"

#include <vector>

#include "core/images/raster/OfficeRasterGuards.h"

namespace marlune::core::images::PnmCodec {
namespace {

bool IsSpace(std::uint8_t c) noexcept {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// Skips white space and comments ("#" to the end of the line).
void SkipSeparators(ByteSpan bytes, std::size_t& p) {
  while (p < bytes.size()) {
    if (IsSpace(bytes[p])) {
      ++p;
    } else if (bytes[p] == '#') {
      while (p < bytes.size() && bytes[p] != '\n' && bytes[p] != '\r') ++p;
    } else {
      return;
    }
  }
}

// A decimal number of up to nine digits after the separators.
std::optional<std::int32_t> ReadNumber(ByteSpan bytes, std::size_t& p) {
  SkipSeparators(bytes, p);
  std::int32_t value = 0;
  int digits = 0;
  while (p < bytes.size() && bytes[p] >= '0' && bytes[p] <= '9') {
    if (++digits > 9) return std::nullopt;
    value = value * 10 + (bytes[p++] - '0');
  }
  if (digits == 0) return std::nullopt;
  return value;
}

// The text maps (P1 to P3), the packed bitmap (P4, eight pixels a byte,
// rows padded to a byte; in both bitmaps 1 is black) and the binary maps (P5,
// P6: one byte a sample, two big-endian bytes when the maximum is above 255).
std::optional<OfficeRasterImage> DecodeSamples(ByteSpan bytes, const PnmHeader& header, std::int64_t pixels) {
  const int channels = header.Kind == 3 || header.Kind == 6 ? 3 : 1;
  const std::size_t sampleBytes = header.MaxValue > 255 ? 2 : 1;
  const std::size_t rowBytes = (static_cast<std::size_t>(header.Width) + 7) / 8;
  // The fewest bytes the samples take (a text sample at least its one
  // digit), checked before anything is allocated: a header alone never
  // makes a picture.
  const std::uint64_t samples = static_cast<std::uint64_t>(pixels) * channels;
  const std::uint64_t least = header.Kind == 4   ? std::uint64_t{rowBytes} * header.Height
                              : header.Kind >= 5 ? samples * sampleBytes
                                                 : samples;
  if (bytes.size() - header.DataOffset < least) return std::nullopt;
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(pixels) * 4, 255);
  std::size_t p = header.DataOffset;
  for (std::int64_t i = 0; i < pixels; ++i) {
    std::uint8_t* out = rgba.data() + i * 4;
    if (header.Kind == 4) {
      const std::int64_t y = i / header.Width;
      const std::int64_t x = i % header.Width;
      const std::size_t at = p + static_cast<std::size_t>(y) * rowBytes + static_cast<std::size_t>(x / 8);
      if (at >= bytes.size()) return std::nullopt;
      out[0] = out[1] = out[2] = ((bytes[at] >> (7 - x % 8)) & 1) ? 0 : 255;
      continue;
    }
    for (int c = 0; c < channels; ++c) {
      std::int32_t sample = 0;
      if (header.Kind == 1) {
        SkipSeparators(bytes, p);
        if (p >= bytes.size() || (bytes[p] != '0' && bytes[p] != '1')) return std::nullopt;
        sample = bytes[p++] == '1' ? 0 : 255;
      } else {
        std::int32_t value = 0;
        if (header.Kind >= 5) {
          value = sampleBytes == 2 ? bytes[p] << 8 | bytes[p + 1] : bytes[p];
          p += sampleBytes;
        } else {
          const std::optional<std::int32_t> text = ReadNumber(bytes, p);
          if (!text) return std::nullopt;
          value = *text;
        }
        if (value > header.MaxValue) return std::nullopt;
        sample = (value * 255 + header.MaxValue / 2) / header.MaxValue;
      }
      out[c] = static_cast<std::uint8_t>(sample);
    }
    if (channels == 1) out[1] = out[2] = out[0];
  }
  return OfficeRasterImage::AdoptRgba32(header.Width, header.Height, std::move(rgba));
}

}  // namespace

std::optional<PnmHeader> ReadHeader(ByteSpan bytes) {
  if (bytes.size() < 3 || bytes[0] != 'P' || bytes[1] < '1' || bytes[1] > '6') return std::nullopt;
  PnmHeader header;
  header.Kind = bytes[1] - '0';
  std::size_t p = 2;
  const auto width = ReadNumber(bytes, p);
  const auto height = ReadNumber(bytes, p);
  if (!width || !height || *width <= 0 || *height <= 0) return std::nullopt;
  header.Width = *width;
  header.Height = *height;
  if (header.Kind != 1 && header.Kind != 4) {
    const auto maximum = ReadNumber(bytes, p);
    if (!maximum || *maximum < 1 || *maximum > 65'535) return std::nullopt;
    header.MaxValue = *maximum;
  }
  // One white-space byte ends the header.
  if (p >= bytes.size() || !IsSpace(bytes[p])) return std::nullopt;
  header.DataOffset = p + 1;
  return header;
}

std::optional<OfficeRasterImage> Decode(ByteSpan bytes, std::int64_t maximumPixels) {
  const std::optional<PnmHeader> header = ReadHeader(bytes);
  if (!header) return std::nullopt;
  std::int64_t pixels = 0;
  if (!OfficeRasterGuards::TryEnsurePixelCount(header->Width, header->Height, pixels, maximumPixels))
    return std::nullopt;
  return DecodeSamples(bytes, *header, pixels);
}

}  // namespace marlune::core::images::PnmCodec
