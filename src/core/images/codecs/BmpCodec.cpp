/*
 * Decodes Windows and OS/2 bitmaps to RGBA rows, top row first. ReadLayout turns the headers into
 * a BmpLayout with masks, palette and data range already checked, and the decoders rely on those
 * checks instead of repeating them. Decode then limits the pixel count before it allocates, and
 * sends the data to the plain, the run-length or the embedded JPEG/PNG path. The first two write
 * through a BmpCanvas, which hides the row order of the file. A bitmap without its file header is
 * given one and takes the same way.
 */
#include "core/images/codecs/BmpCodec.h"

#include <algorithm>
#include <array>
#include <bit>
#include <climits>
#include <cstring>
#include <vector>

#include "core/images/codecs/JpegCodec.h"
#include "core/images/codecs/PngCodec.h"
#include "core/images/headers/ImageByteReader.h"
#include "core/images/headers/PngChunks.h"
#include "core/images/raster/OfficeRasterGuards.h"

namespace marlune::core::images::BmpCodec {
namespace {

using namespace ImageByteReader;

constexpr std::uint32_t kBmpRgb = 0;
constexpr std::uint32_t kBmpRle8 = 1;
constexpr std::uint32_t kBmpRle4 = 2;
constexpr std::uint32_t kBmpBitFields = 3;
constexpr std::uint32_t kBmpJpeg = 4;
constexpr std::uint32_t kBmpPng = 5;
constexpr std::uint32_t kBmpAlphaBitFields = 6;

constexpr std::uint32_t kBmpCoreHeader = 12;
constexpr std::uint32_t kBmpInfoHeader = 40;
// The OS/2 2.x header: its first 40 bytes are those of the information
// header, the rest are OS/2 fields, not bit fields.
constexpr std::uint32_t kBmpOs2Header = 64;
constexpr std::size_t kBmpFileHeader = 14;

using BmpRgba = std::array<std::uint8_t, 4>;

// One channel of a bit-field pixel, widened to 8 bits as the common readers
// widen it: the top bits of the field repeated into the low bits.
struct BmpChannel {
  std::uint32_t Mask = 0;
  int Shift = 0;
  int Bits = 0;

  // Shift brings the top bit of the mask to bit 7 and is negative for masks that lie lower: 0x7C00
  // has a bit width of 15 and gives 7, 0x001F gives -3. Fields wider than 8 bits keep just their
  // top 8.
  static BmpChannel Of(std::uint32_t mask) {
    BmpChannel channel;
    channel.Mask = mask;
    if (mask == 0) return channel;
    channel.Shift = static_cast<int>(std::bit_width(mask)) - 8;
    channel.Bits = std::min(std::popcount(mask), 8);
    return channel;
  }

  // For a full 5-bit field with mask 0x7C00, the pixel 0x7C00 shifts to 0xF8 and then to 31; 31 *
  // 0x21 = 1023, and 1023 >> 2 = 255. A mask of 0 leads to multiplier 0 and reads as 0, so callers
  // test Mask where a missing channel should mean opaque.
  std::uint8_t Read(std::uint32_t pixel) const {
    static constexpr std::uint32_t kMultiplier[9] = {0, 0xFF, 0x55, 0x49, 0x11, 0x21, 0x41, 0x81, 0x01};
    static constexpr int kDownShift[9] = {0, 0, 0, 1, 0, 2, 4, 6, 0};
    std::uint32_t value = pixel & Mask;
    value = Shift < 0 ? value << -Shift : value >> Shift;
    value >>= 8 - Bits;
    return static_cast<std::uint8_t>((value * kMultiplier[Bits]) >> kDownShift[Bits]);
  }
};

// Everything the pixel data is read with, taken from the headers.
struct BmpLayout {
  std::int32_t Width = 0;
  std::int32_t Height = 0;
  bool TopDown = false;
  std::uint32_t Bits = 0;
  std::uint32_t Compression = kBmpRgb;
  std::vector<BmpRgba> Palette;
  std::array<BmpChannel, 4> Channels{};  // red, green, blue, alpha
  // 32-bit rows without bit fields keep their fourth byte as alpha unless
  // every pixel's is 0, as writers that leave it unused store it.
  bool AlphaUnlessAllZero = false;
  std::size_t DataOffset = 0;
  std::size_t DataEnd = 0;
};

bool AcceptsCompression(std::uint32_t bits, std::uint32_t compression, bool topDown) {
  // Rows stored from the top are accepted only for plain and three-mask pixels; run-length and
  // embedded data must come with a positive height.
  if (topDown && compression != kBmpRgb && compression != kBmpBitFields) return false;
  switch (bits) {
    case 0:
      return compression == kBmpJpeg || compression == kBmpPng;
    case 1:
    case 24:
      return compression == kBmpRgb;
    case 4:
      return compression == kBmpRgb || compression == kBmpRle4;
    case 8:
      return compression == kBmpRgb || compression == kBmpRle8;
    case 16:
    case 32:
      return compression == kBmpRgb || compression == kBmpBitFields || compression == kBmpAlphaBitFields;
    default:
      return false;
  }
}

// The bit fields of 16 and 32-bit rows: written in the header from its
// version 2 on, else in the words that follow it; the defaults without.
bool ReadChannels(ByteSpan bmp, std::uint32_t headerSize, BmpLayout& layout, std::size_t& afterHeader) {
  if (layout.Bits != 16 && layout.Bits != 32) return true;
  std::array<std::uint32_t, 4> masks{};
  if (layout.Compression == kBmpRgb) {
    masks = layout.Bits == 16 ? std::array<std::uint32_t, 4>{0x7C00, 0x03E0, 0x001F, 0}
                              : std::array<std::uint32_t, 4>{0xFF0000, 0xFF00, 0xFF, 0xFF000000};
    layout.AlphaUnlessAllZero = layout.Bits == 32;
  } else {
    // At 64 bytes the OS/2 header is long enough to pass the size test below, so it is singled out
    // and its masks are read from the words after it.
    const bool inHeaderFields = headerSize != kBmpOs2Header;
    const int count = layout.Compression == kBmpAlphaBitFields ? 4 : 3;
    for (int i = 0; i < count; ++i) {
      // Mask i is in the header only if the header reaches past it. A 40-byte header has none, so
      // three masks are read at 54, 58 and 62 and afterHeader ends at 66, where the colour table
      // or the pixels begin.
      if (inHeaderFields && headerSize >= kBmpInfoHeader + 4 * static_cast<std::uint32_t>(i + 1)) {
        masks[i] = U32LE(bmp, kBmpFileHeader + kBmpInfoHeader + 4 * i);
      } else {
        if (!Fits(bmp, static_cast<std::int64_t>(afterHeader), 4)) return false;
        masks[i] = U32LE(bmp, static_cast<std::int64_t>(afterHeader));
        afterHeader += 4;
      }
    }
    // The three-mask form still picks up an alpha mask if the header has room for one. It may be
    // 0, which leaves the pixels opaque.
    if (count == 3 && inHeaderFields && headerSize >= kBmpInfoHeader + 16)
      masks[3] = U32LE(bmp, kBmpFileHeader + kBmpInfoHeader + 12);
  }
  if (masks[0] == 0 || masks[1] == 0 || masks[2] == 0) return false;
  for (int i = 0; i < 4; ++i) layout.Channels[i] = BmpChannel::Of(masks[i]);
  return true;
}

// Field offsets count from the start of the file, so they are 14 more than in the header itself.
// 26 bytes are the file header plus the smallest information header, enough for the fixed reads up
// to the bit count.
std::optional<BmpLayout> ReadLayout(ByteSpan bmp) {
  if (bmp.size() < 26 || !HasAscii(bmp, 0, "BM")) return std::nullopt;
  const std::uint32_t headerSize = U32LE(bmp, 14);
  BmpLayout layout;
  std::uint32_t planes = 0;
  std::uint32_t declaredColours = 0;
  std::size_t entryBytes = 4;
  if (headerSize == kBmpCoreHeader) {
    layout.Width = U16LE(bmp, 18);
    layout.Height = U16LE(bmp, 20);
    planes = U16LE(bmp, 22);
    layout.Bits = U16LE(bmp, 24);
    entryBytes = 3;
    if (layout.Bits != 1 && layout.Bits != 4 && layout.Bits != 8 && layout.Bits != 24) return std::nullopt;
  } else if (headerSize >= kBmpInfoHeader && Fits(bmp, kBmpFileHeader, headerSize)) {
    layout.Width = I32LE(bmp, 18);
    const std::int32_t height = I32LE(bmp, 22);
    // INT_MIN has no positive counterpart in 32 bits, so negating it below would overflow.
    if (height == INT_MIN) return std::nullopt;
    layout.TopDown = height < 0;
    layout.Height = height < 0 ? -height : height;
    planes = U16LE(bmp, 26);
    layout.Bits = U16LE(bmp, 28);
    layout.Compression = U32LE(bmp, 30);
    declaredColours = U32LE(bmp, 46);
  } else {
    return std::nullopt;
  }
  if (planes != 1 || layout.Width <= 0 || layout.Height <= 0 ||
      !AcceptsCompression(layout.Bits, layout.Compression, layout.TopDown))
    return std::nullopt;

  std::size_t afterHeader = kBmpFileHeader + headerSize;
  if (!ReadChannels(bmp, headerSize, layout, afterHeader)) return std::nullopt;

  // The colour table: the declared count (all 2^bits entries without one),
  // cut to the entries that lie before the pixel data.
  std::size_t entries = 0;
  if (layout.Bits >= 1 && layout.Bits <= 8) {
    const std::uint32_t most = 1u << layout.Bits;
    entries = declaredColours == 0 || declaredColours > most ? most : declaredColours;
  } else if (layout.Bits > 8 && declaredColours <= bmp.size() / 4) {
    entries = declaredColours;  // a table kept only for display on few colours
  }
  const std::uint32_t declaredOffset = U32LE(bmp, 10);
  // An offset that points into the headers or past the end is ignored and the pixels are taken to
  // follow the table. A usable one also limits the table: with afterHeader 54 and offset 118, 64
  // bytes leave room for 16 entries even if 256 are declared.
  if (declaredOffset >= afterHeader && declaredOffset < bmp.size()) {
    layout.DataOffset = declaredOffset;
    entries = std::min(entries, (declaredOffset - afterHeader) / entryBytes);
  } else {
    layout.DataOffset = afterHeader + entries * entryBytes;
  }
  if (layout.Bits > 8) entries = 0;
  if (layout.Bits >= 1 && layout.Bits <= 8 && entries == 0) return std::nullopt;
  if (!Fits(bmp, static_cast<std::int64_t>(afterHeader), static_cast<std::int64_t>(entries * entryBytes)) ||
      layout.DataOffset > bmp.size())
    return std::nullopt;
  layout.Palette.resize(entries);
  for (std::size_t i = 0; i < entries; ++i) {
    const std::size_t at = afterHeader + i * entryBytes;
    // Entries are stored blue, green, red. The fourth byte of a 4-byte entry is skipped and the
    // colour made opaque.
    layout.Palette[i] = {bmp[at + 2], bmp[at + 1], bmp[at], 255};
  }
  layout.DataEnd = bmp.size();
  const std::uint32_t imageSize = headerSize >= kBmpInfoHeader ? U32LE(bmp, 34) : 0;
  // The declared size narrows the range only for embedded pictures, and only if it fits in what
  // the file holds; otherwise the data run to the end.
  if ((layout.Compression == kBmpJpeg || layout.Compression == kBmpPng) && imageSize != 0 &&
      imageSize <= bmp.size() - layout.DataOffset)
    layout.DataEnd = layout.DataOffset + imageSize;
  return layout;
}

// The RGBA rows the decoders fill, top row first.
class BmpCanvas {
 public:
  // Keeps a reference to the layout, which must therefore outlive the canvas.
  BmpCanvas(const BmpLayout& layout, std::size_t pixels)
      : layout_(layout), width_(static_cast<std::size_t>(layout.Width)), rgba_(pixels * 4) {}

  // The output row of the file's row-th row.
  std::uint8_t* Row(std::int64_t row) {
    // In a bottom-up picture of height 3, row 0 of the file becomes output row 2.
    const std::int64_t y = layout_.TopDown ? row : layout_.Height - 1 - row;
    return rgba_.data() + static_cast<std::size_t>(y) * width_ * 4;
  }
  void PutIndex(std::uint8_t* at, std::uint32_t index) const {
    // Pixels may hold an index beyond a short palette; they come out opaque black instead of
    // reading past the table.
    static constexpr BmpRgba kMissingEntry{0, 0, 0, 255};
    const BmpRgba& colour = index < layout_.Palette.size() ? layout_.Palette[index] : kMissingEntry;
    std::memcpy(at, colour.data(), 4);
  }
  void FillWithIndex(std::uint32_t index) {
    if (rgba_.empty()) return;
    PutIndex(rgba_.data(), index);
    // Doubles the filled part with each copy, 4, 8, 16 bytes and so on. Source and target never
    // overlap, because at most the part already filled is copied, and min trims the last step.
    for (std::size_t filled = 4; filled < rgba_.size(); filled *= 2)
      std::memcpy(rgba_.data() + filled, rgba_.data(), std::min(filled, rgba_.size() - filled));
  }
  std::vector<std::uint8_t>& Pixels() { return rgba_; }

 private:
  const BmpLayout& layout_;
  std::size_t width_;
  std::vector<std::uint8_t> rgba_;
};

std::uint32_t ReadLittleEndian(const std::uint8_t* p, std::uint32_t bytes) {
  std::uint32_t value = 0;
  for (std::uint32_t i = 0; i < bytes; ++i) value |= std::uint32_t{p[i]} << (8 * i);
  return value;
}

// Rows as stored: each padded to 4 bytes; the last row's padding may be
// missing, its pixels may not.
bool DecodeUncompressed(ByteSpan bmp, const BmpLayout& layout, BmpCanvas& canvas,
                        const CancellationToken& token) {
  const std::uint64_t width = static_cast<std::uint64_t>(layout.Width);
  const std::uint64_t rowBits = width * layout.Bits;
  // Five 24-bit pixels take 120 bits, or 15 bytes, and are stored in 16. Two such rows need 16 +
  // 15 = 31 bytes, as the last row counts without padding.
  const std::uint64_t stride = (rowBits + 31) / 32 * 4;
  const std::uint64_t needed = stride * (static_cast<std::uint64_t>(layout.Height) - 1) + (rowBits + 7) / 8;
  // ReadLayout has made sure that DataOffset is not beyond the file, so the subtraction cannot
  // wrap.
  if (needed > bmp.size() - layout.DataOffset) return false;
  const std::uint32_t pixelBytes = layout.Bits / 8;
  bool anyAlpha = false;
  for (std::int64_t row = 0; row < layout.Height; ++row) {
    if ((row & 0xFF) == 0) token.ThrowIfCancellationRequested();
    const std::uint8_t* in = bmp.data() + layout.DataOffset + static_cast<std::size_t>(row) * stride;
    std::uint8_t* out = canvas.Row(row);
    for (std::uint64_t x = 0; x < width; ++x, out += 4) {
      if (layout.Bits <= 8) {
        const std::uint64_t bit = x * layout.Bits;
        // The leftmost pixel sits in the highest bits: at 4 bits a pixel, x = 0 shifts by 4 and x
        // = 1 by 0.
        const std::uint32_t shift = 8 - layout.Bits - static_cast<std::uint32_t>(bit % 8);
        canvas.PutIndex(out, (in[bit / 8] >> shift) & ((1u << layout.Bits) - 1));
      } else if (layout.Bits == 24) {
        const std::uint8_t* p = in + x * 3;
        out[0] = p[2];
        out[1] = p[1];
        out[2] = p[0];
        out[3] = 255;
      } else {
        const std::uint32_t pixel = ReadLittleEndian(in + x * pixelBytes, pixelBytes);
        for (int c = 0; c < 3; ++c) out[c] = layout.Channels[c].Read(pixel);
        out[3] = layout.Channels[3].Mask != 0 ? layout.Channels[3].Read(pixel) : 255;
        anyAlpha = anyAlpha || out[3] != 0;
      }
    }
  }
  // Whether alpha is in use is known only after the last row, hence this second pass over the
  // finished pixels.
  if (layout.AlphaUnlessAllZero && !anyAlpha) {
    std::vector<std::uint8_t>& pixels = canvas.Pixels();
    for (std::size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
  }
  return true;
}

// Run-length rows, bottom-up: runs of one index (in RLE4 two alternating
// ones), absolute runs padded to 16 bits, and the escapes for the end of a
// line, the end of the picture and a move. Each step costs at most one run
// of 255 pixels, so the work follows the bytes given; data that end before
// the last row is reached are refused.
bool DecodeRunLength(ByteSpan bmp, const BmpLayout& layout, BmpCanvas& canvas, const CancellationToken& token) {
  const bool fourBit = layout.Compression == kBmpRle4;
  const ByteSpan data = bmp.subspan(layout.DataOffset);
  const std::int64_t width = layout.Width, height = layout.Height;
  // Moves, early line ends and an early end of the picture leave pixels unwritten; they keep
  // palette entry 0.
  canvas.FillWithIndex(0);
  std::int64_t x = 0, y = 0;
  std::uint8_t* row = canvas.Row(0);
  const auto put = [&](std::uint32_t index) {
    if (x < width && y < height) canvas.PutIndex(row + x * 4, index);
    ++x;
  };
  const auto moveTo = [&](std::int64_t newX, std::int64_t newY) {
    x = newX;
    // The row pointer is renewed only for rows inside the picture, as Row has no check of its own.
    // y is updated in any case, which lets the loop end once a move leaves the picture.
    if (newY != y && newY < height) row = canvas.Row(newY);
    y = newY;
  };
  std::size_t p = 0;
  for (std::uint32_t steps = 0; y < height; ++steps) {
    if ((steps & 0x3FFF) == 0) token.ThrowIfCancellationRequested();
    // Data that run out while the last row is being filled are accepted, and so is a missing end
    // marker.
    if (p + 1 >= data.size()) return y >= height - 1;
    const std::uint32_t count = data[p];
    const std::uint8_t value = data[p + 1];
    p += 2;
    if (count > 0) {
      // A run is cut at the right edge and does not continue in the next row. In RLE4 a count of 5
      // with the value 0x12 gives the indices 1, 2, 1, 2, 1.
      for (std::uint32_t i = 0; i < count && x < width; ++i)
        put(fourBit ? (i % 2 == 0 ? value >> 4 : value & 0x0F) : value);
      continue;
    }
    if (value == 0) {
      moveTo(0, y + 1);
    } else if (value == 1) {
      return true;
    } else if (value == 2) {
      if (p + 1 >= data.size()) return y >= height - 1;
      // The move is relative to the current position, and its second byte counts rows in file
      // order, which is upwards in the picture.
      moveTo(x + data[p], y + data[p + 1]);
      p += 2;
    } else {
      // From 3 on the value is a count of literal indices. Five of them in RLE4 take 3 bytes plus
      // 1 of padding.
      const std::size_t bytes = fourBit ? (value + 1) / 2 : value;
      // Both code bytes were present, so p is at most data.size() and the difference cannot wrap.
      // The padding byte is not demanded here; if it is missing, p passes the end and the test at
      // the top of the loop stops.
      if (bytes > data.size() - p) return false;
      for (std::uint32_t i = 0; i < value && x < width; ++i) {
        const std::uint8_t b = data[p + (fourBit ? i / 2 : i)];
        put(fourBit ? (i % 2 == 0 ? b >> 4 : b & 0x0F) : b);
      }
      p += bytes + (bytes % 2);
    }
  }
  return true;
}

// A JPEG or PNG stored whole as the pixel data; it must have the header's size.
std::optional<OfficeRasterImage> DecodeEmbedded(ByteSpan bmp, const BmpLayout& layout,
                                                std::int64_t maximumPixels, const CancellationToken& token) {
  const ByteSpan data = bmp.subspan(layout.DataOffset, layout.DataEnd - layout.DataOffset);
  std::optional<OfficeRasterImage> image;
  if (layout.Compression == kBmpPng) {
    if (HasPngSignature(data)) image = PngCodec::Decode(data, maximumPixels, 0, token);
  } else if (data.size() >= 2 && data[0] == 0xFF && data[1] == 0xD8) {
    JpegCodec::DecodeSettings settings;
    settings.MaximumPixels = maximumPixels;
    image = JpegCodec::Decode(data, settings, token);
  }
  // The caller tested the pixel count with the header's size, so a picture of another size is
  // refused, not rescaled.
  if (!image || image->Width() != layout.Width || image->Height() != layout.Height) return std::nullopt;
  return image;
}

void PutU32(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) out[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

}  // namespace

// The size limit is applied before any pixel memory is reserved, so a small file that declares a
// huge picture costs no canvas. The result takes over the canvas's buffer by move.
std::optional<OfficeRasterImage> Decode(ByteSpan bmp, std::int64_t maximumPixels, const CancellationToken& token) {
  const std::optional<BmpLayout> layout = ReadLayout(bmp);
  if (!layout) return std::nullopt;
  std::int64_t pixels = 0;
  if (!OfficeRasterGuards::TryEnsurePixelCount(layout->Width, layout->Height, pixels, maximumPixels))
    return std::nullopt;
  if (layout->Compression == kBmpJpeg || layout->Compression == kBmpPng)
    return DecodeEmbedded(bmp, *layout, maximumPixels, token);
  BmpCanvas canvas(*layout, static_cast<std::size_t>(pixels));
  const bool runs = layout->Compression == kBmpRle8 || layout->Compression == kBmpRle4;
  if (!(runs ? DecodeRunLength(bmp, *layout, canvas, token) : DecodeUncompressed(bmp, *layout, canvas, token)))
    return std::nullopt;
  return OfficeRasterImage::AdoptRgba32(layout->Width, layout->Height, std::move(canvas.Pixels()));
}

std::optional<OfficeRasterImage> DecodeBareDib(ByteSpan dib, std::int64_t maximumPixels) {
  // Keeps the size with the added file header within 31 bits, so it also fits the 32-bit size
  // field.
  if (dib.size() > 0x7FFFFFFF - kBmpFileHeader) return std::nullopt;
  // A file header whose data offset is 0: the pixels follow the header,
  // its bit fields and its colour table.
  std::vector<std::uint8_t> file(kBmpFileHeader + dib.size());
  file[0] = 'B';
  file[1] = 'M';
  PutU32(file, 2, static_cast<std::uint32_t>(file.size()));
  // Bytes 10 to 13 keep the zeros the vector was created with. ReadLayout finds that offset
  // smaller than the end of the headers and works out the position of the pixels itself.
  std::copy(dib.begin(), dib.end(), file.begin() + kBmpFileHeader);
  return Decode(file, maximumPixels);
}

}  // namespace marlune::core::images::BmpCodec
