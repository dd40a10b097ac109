/*
 * Identifies WebP files made of headers alone, with no compressed image data behind them, so the
 * answer rests on the container: sizes, chunk order, flags and canvas. The builders nest from the
 * inside out, from Lossy or Lossless through Frame to Riff, with Extended and Exif as further
 * chunks. A table of such files then shows which contradictions refuse a file and which just leave
 * the density at 96 DPI.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/images/OfficeImageReader.h"
#include "support/ImageFixtures.h"

namespace marlune::core::images {
namespace webp_identification_test {
namespace {

using Bytes = std::vector<std::uint8_t>;

using testsupport::images::AppendLittleEndian;

// An odd payload is padded but its size field is not raised: the 5 bytes of Lossless give a size
// of 5 and a chunk of 14 bytes.
Bytes Chunk(const std::string& type, const Bytes& payload) {
  Bytes out(type.begin(), type.end());
  AppendLittleEndian(out, payload.size(), 4);
  out.insert(out.end(), payload.begin(), payload.end());
  if (payload.size() % 2 != 0) out.push_back(0);
  return out;
}

// sizeAdjustment changes the stored size and nothing else: Lossy(16, 8) makes a body of 22 bytes,
// and -1 writes 21.
Bytes Riff(const std::vector<Bytes>& chunks, int sizeAdjustment = 0) {
  Bytes body = {'W', 'E', 'B', 'P'};
  for (const Bytes& chunk : chunks) body.insert(body.end(), chunk.begin(), chunk.end());
  Bytes out = {'R', 'I', 'F', 'F'};
  AppendLittleEndian(out, body.size() + sizeAdjustment, 4);
  out.insert(out.end(), body.begin(), body.end());
  return out;
}

// A lossy frame header of the size (key frame, start code 9D 01 2A).
Bytes Lossy(int width, int height) {
  Bytes payload = {0x10, 0x02, 0x00, 0x9D, 0x01, 0x2A};
  // Here the sides are stored as they are, unlike the other headers, which store them less one.
  AppendLittleEndian(payload, width, 2);
  AppendLittleEndian(payload, height, 2);
  return Chunk("VP8 ", payload);
}

Bytes Lossless(int width, int height) {
  // Each side less one takes 14 bits, the height above the width: 300 x 5 gives 299 | 4 << 14 =
  // 65835. The bits above stay 0, so the alpha hint is off.
  const std::uint32_t bits = static_cast<std::uint32_t>(width - 1) | static_cast<std::uint32_t>(height - 1)
                                                                         << 14;
  Bytes payload = {0x2F};
  AppendLittleEndian(payload, bits, 4);
  return Chunk("VP8L", payload);
}

// The extended header: flags (alpha 0x10, EXIF 0x08, animation 0x02) and canvas.
Bytes Extended(std::uint8_t flags, int width, int height) {
  Bytes payload = {flags, 0, 0, 0};
  AppendLittleEndian(payload, width - 1, 3);
  AppendLittleEndian(payload, height - 1, 3);
  return Chunk("VP8X", payload);
}

// Offsets are stored halved, so x and y must be even. Frame(4, 2, 16, 8) writes 2 and 1 and ends
// at 20 x 10, exactly the canvas in the table; a height of 9 ends at 11, one too far.
Bytes Frame(int x, int y, int width, int height) {
  Bytes payload;
  AppendLittleEndian(payload, x / 2, 3);
  AppendLittleEndian(payload, y / 2, 3);
  AppendLittleEndian(payload, width - 1, 3);
  AppendLittleEndian(payload, height - 1, 3);
  AppendLittleEndian(payload, 100, 3);  // duration
  payload.push_back(0);
  const Bytes image = Lossy(width, height);
  payload.insert(payload.end(), image.begin(), image.end());
  return Chunk("ANMF", payload);
}

// An EXIF block: a little-endian TIFF directory of width, height and a
// resolution in dots per inch.
Bytes Exif(int width, int height, int dpi) {
  Bytes tiff = {'I', 'I', 42, 0};
  AppendLittleEndian(tiff, 8, 4);
  const int entries = 5;
  AppendLittleEndian(tiff, entries, 2);
  // The two resolution fractions are too long for their entries, which hold offsets instead: 8 + 2
  // + 60 + 4 = 74 and 82, counted from the start of the TIFF data and not from the Exif prefix.
  // Adding an entry without raising entries would make them wrong.
  const std::uint32_t values = 8 + 2 + entries * 12 + 4;
  const auto entry = [&](int tag, int type, std::uint32_t value) {
    AppendLittleEndian(tiff, tag, 2);
    AppendLittleEndian(tiff, type, 2);
    AppendLittleEndian(tiff, 1, 4);
    AppendLittleEndian(tiff, value, 4);
  };
  entry(256, 4, width);
  entry(257, 4, height);
  entry(282, 5, values);
  entry(283, 5, values + 8);
  entry(296, 3, 2);
  AppendLittleEndian(tiff, 0, 4);
  for (int i = 0; i < 2; ++i) {
    AppendLittleEndian(tiff, dpi, 4);
    AppendLittleEndian(tiff, 1, 4);
  }
  Bytes payload = {'E', 'x', 'i', 'f', 0, 0};
  payload.insert(payload.end(), tiff.begin(), tiff.end());
  return Chunk("EXIF", payload);
}

TEST(WebpIdentification, ChunkOrderAndFlags) {
  struct Case {
    const char* name;
    Bytes file;
    bool identified;
    int width = 0, height = 0;
    double dpi = 96;
  };
  const std::vector<Case> cases = {
      {"simple lossy", Riff({Lossy(16, 8)}), true, 16, 8},
      {"simple lossless", Riff({Lossless(300, 5)}), true, 300, 5},
      {"RIFF size one short", Riff({Lossy(16, 8)}, -1), false},
      {"alpha flag on a lossy image without ALPH", Riff({Extended(0x10, 16, 8), Lossy(16, 8)}), false},
      {"alpha flag on a lossless image, pixels untested", Riff({Extended(0x10, 16, 8), Lossless(16, 8)}),
       true, 16, 8},
      {"canvas unlike the image", Riff({Extended(0, 16, 9), Lossy(16, 8)}), false},
      {"animation inside the canvas",
       Riff({Extended(0x02, 20, 10), Chunk("ANIM", Bytes(6)), Frame(4, 2, 16, 8)}), true, 20, 10},
      {"a frame one pixel beyond the canvas",
       Riff({Extended(0x02, 20, 10), Chunk("ANIM", Bytes(6)), Frame(4, 2, 16, 9)}), false},
      {"EXIF before the image", Riff({Extended(0x08, 16, 8), Exif(16, 8, 72), Lossy(16, 8)}), false},
      {"EXIF of the canvas size", Riff({Extended(0x08, 16, 8), Lossy(16, 8), Exif(16, 8, 72)}), true, 16, 8,
       72},
      {"EXIF of another size", Riff({Extended(0x08, 16, 8), Lossy(16, 8), Exif(32, 8, 72)}), true, 16, 8, 96},
      {"EXIF without its flag", Riff({Extended(0, 16, 8), Lossy(16, 8), Exif(16, 8, 72)}), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PngFrameInfo frames;
    OfficeImageInfo info;
    EXPECT_EQ(OfficeImageReader::TryIdentifyCore(c.file, {}, {}, false, frames, info), c.identified);
    if (!c.identified) continue;
    EXPECT_EQ(info.Format(), OfficeImageFormat::Webp);
    EXPECT_EQ(info.Width(), c.width);
    EXPECT_EQ(info.Height(), c.height);
    // EXIF data for 32 x 8 do not fit the 16 x 8 image, so their 72 DPI is ignored and 96 stays,
    // without refusing the file.
    EXPECT_DOUBLE_EQ(info.HorizontalDpi(), c.dpi);
  }
}

TEST(WebpIdentification, AlphaHeaders) {
  // The low two bits name the compression, where 2 is refused; 0x10 is an accepted preprocessing
  // value, 0x20 is not, and 0x40 sets a reserved bit.
  const Bytes headers = {0x00, 0x01, 0x02, 0x10, 0x20, 0x40};
  const std::vector<bool> valid = {true, true, false, true, false, false};
  for (std::size_t i = 0; i < headers.size(); ++i) {
    const Bytes payload = {headers[i], 0};
    EXPECT_EQ(OfficeImageReader::HasValidWebpAlphaHeader(payload, 0, 2), valid[i]) << i;
  }
  // A lone header byte with no alpha data after it is refused.
  EXPECT_FALSE(OfficeImageReader::HasValidWebpAlphaHeader(Bytes{0}, 0, 1));
}

}  // namespace
}  // namespace webp_identification_test
}  // namespace marlune::core::images
