#include "core/images/codecs/BmpCodec.h"

#include <vector>

#include "core/images/ImageByteReader.h"
#include "core/images/OfficeRasterGuards.h"
#include "core/images/codecs/StbCodec.h"

namespace marlune::core::images::BmpCodec {
namespace {

using namespace ImageByteReader;

constexpr std::uint32_t kRle8 = 1;
constexpr std::uint32_t kRle4 = 2;

void PutU32(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) out[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

// Writes runs into 8-bit rows (bottom-up, each padded to 4 bytes) until the
// end-of-bitmap escape or the end of the data.
class RunExpander {
 public:
  RunExpander(std::vector<std::uint8_t>& rows, std::int64_t width, std::int64_t height, std::size_t stride)
      : rows_(rows), width_(width), height_(height), stride_(stride) {}

  void Put(std::uint8_t index) {
    if (x_ < width_ && y_ < height_)
      rows_[static_cast<std::size_t>(y_) * stride_ + static_cast<std::size_t>(x_)] = index;
    ++x_;
  }
  void EndLine() {
    x_ = 0;
    ++y_;
  }
  void Move(std::int64_t dx, std::int64_t dy) {
    x_ += dx;
    y_ += dy;
  }
  bool Done() const noexcept { return y_ >= height_; }

 private:
  std::vector<std::uint8_t>& rows_;
  std::int64_t width_, height_;
  std::size_t stride_;
  std::int64_t x_ = 0, y_ = 0;
};

void ExpandRuns(ByteSpan data, bool fourBit, RunExpander& out) {
  std::size_t p = 0;
  while (p + 1 < data.size() && !out.Done()) {
    const std::uint32_t count = data[p];
    const std::uint8_t value = data[p + 1];
    p += 2;
    if (count > 0) {
      for (std::uint32_t i = 0; i < count; ++i)
        out.Put(fourBit ? static_cast<std::uint8_t>(i % 2 == 0 ? value >> 4 : value & 0x0F) : value);
      continue;
    }
    if (value == 0) {
      out.EndLine();
    } else if (value == 1) {
      return;
    } else if (value == 2) {
      if (p + 1 >= data.size()) return;
      out.Move(data[p], data[p + 1]);
      p += 2;
    } else {
      // An absolute run of value pixels, padded to a 16-bit boundary.
      const std::size_t bytes = fourBit ? (value + 1) / 2 : value;
      for (std::uint32_t i = 0; i < value; ++i) {
        const std::size_t at = p + (fourBit ? i / 2 : i);
        if (at >= data.size()) return;
        out.Put(fourBit ? static_cast<std::uint8_t>(i % 2 == 0 ? data[at] >> 4 : data[at] & 0x0F) : data[at]);
      }
      p += bytes + (bytes % 2);
    }
  }
}

// The same picture as an uncompressed bottom-up 8-bit bitmap.
std::optional<std::vector<std::uint8_t>> ExpandRunLengthBitmap(ByteSpan bmp, std::int64_t maximumPixels) {
  const std::uint32_t headerSize = U32LE(bmp, 14);
  const std::int32_t width = I32LE(bmp, 18);
  const std::int32_t height = I32LE(bmp, 22);
  const std::uint32_t bits = U16LE(bmp, 28);
  const std::uint32_t compression = U32LE(bmp, 30);
  std::int64_t pixels = 0;
  if (!OfficeRasterGuards::TryEnsurePixelCount(width, height, pixels, maximumPixels)) return std::nullopt;
  const std::uint32_t declared = U32LE(bmp, 46);
  const std::uint32_t entries = declared != 0 && declared <= (1u << bits) ? declared : 1u << bits;
  const std::int64_t paletteOffset = 14 + static_cast<std::int64_t>(headerSize);
  const std::uint32_t dataOffset = U32LE(bmp, 10);
  if (!Fits(bmp, paletteOffset, 4 * entries) || dataOffset > bmp.size()) return std::nullopt;

  const std::size_t stride = (static_cast<std::size_t>(width) + 3) / 4 * 4;
  const std::size_t offset = 14 + 40 + 4 * static_cast<std::size_t>(entries);
  std::vector<std::uint8_t> out(offset + stride * static_cast<std::size_t>(height), 0);
  out[0] = 'B';
  out[1] = 'M';
  PutU32(out, 2, static_cast<std::uint32_t>(out.size()));
  PutU32(out, 10, static_cast<std::uint32_t>(offset));
  PutU32(out, 14, 40);
  PutU32(out, 18, static_cast<std::uint32_t>(width));
  PutU32(out, 22, static_cast<std::uint32_t>(height));
  out[26] = 1;
  out[28] = 8;
  PutU32(out, 46, entries);
  for (std::size_t i = 0; i < 4 * entries; ++i)
    out[54 + i] = bmp[static_cast<std::size_t>(paletteOffset) + i];
  std::vector<std::uint8_t> rows(stride * static_cast<std::size_t>(height), 0);
  RunExpander expander(rows, width, height, stride);
  ExpandRuns(bmp.subspan(dataOffset), compression == kRle4, expander);
  std::copy(rows.begin(), rows.end(), out.begin() + static_cast<std::ptrdiff_t>(offset));
  return out;
}

}  // namespace

std::optional<OfficeRasterImage> Decode(ByteSpan bmp, std::int64_t maximumPixels) {
  if (bmp.size() < 54 || !HasAscii(bmp, 0, "BM")) return std::nullopt;
  const std::uint32_t compression = U32LE(bmp, 30);
  const std::uint32_t bits = U16LE(bmp, 28);
  const bool runs =
      U32LE(bmp, 14) >= 40 && ((compression == kRle8 && bits == 8) || (compression == kRle4 && bits == 4));
  if (!runs) return StbCodec::Decode(bmp, maximumPixels);
  const std::optional<std::vector<std::uint8_t>> expanded = ExpandRunLengthBitmap(bmp, maximumPixels);
  if (!expanded) return std::nullopt;
  return StbCodec::Decode(*expanded, maximumPixels);
}

std::optional<OfficeRasterImage> DecodeBareDib(ByteSpan dib, std::int64_t maximumPixels) {
  const std::uint32_t headerSize = U32LE(dib, 0);
  if (headerSize != 12 && headerSize != 40 && headerSize != 52 && headerSize != 56 && headerSize != 108 &&
      headerSize != 124)
    return std::nullopt;
  std::uint64_t palette = 0;
  if (headerSize == 12) {
    const std::uint32_t bits = U16LE(dib, 10);
    if (bits <= 8) palette = 3ull << bits;
  } else {
    const std::uint32_t bits = U16LE(dib, 14);
    const std::uint32_t compression = U32LE(dib, 16);
    const std::uint32_t used = U32LE(dib, 32);
    if (bits <= 8) palette = 4ull * (used != 0 ? used : 1u << bits);
    if (headerSize == 40 && compression == 3) palette += 12;
    if (headerSize == 40 && compression == 6) palette += 16;
  }
  const std::uint64_t offset = 14 + std::uint64_t{headerSize} + palette;
  if (offset > dib.size() + 14 || dib.size() > 0x7FFFFFFF - 14) return std::nullopt;
  std::vector<std::uint8_t> file(14 + dib.size());
  file[0] = 'B';
  file[1] = 'M';
  PutU32(file, 2, static_cast<std::uint32_t>(file.size()));
  PutU32(file, 10, static_cast<std::uint32_t>(offset));
  std::copy(dib.begin(), dib.end(), file.begin() + 14);
  return Decode(file, maximumPixels);
}

}  // namespace marlune::core::images::BmpCodec
