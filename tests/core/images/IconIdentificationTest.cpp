/*
 * Builds icon files in memory and checks how they are identified, validated and decoded. Png and
 * Dib make the picture, Icon wraps it in a directory of one entry, and TwoEntryIcon writes a
 * directory of two. The first test sends such files through OfficeImageReader, and the later ones
 * through IcoCodec, OfficeRasterImageDecoder and the PNG converter, reading results back with
 * Pixel. Several tests patch single bytes at offsets counted from this layout, so a change to the
 * fields a builder writes moves those offsets too.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/images/OfficeImageReader.h"
#include "core/images/codecs/IcoCodec.h"
#include "core/images/raster/OfficeImagePngConverter.h"
#include "core/images/raster/OfficeRasterImageDecoder.h"
#include "support/ImageFixtures.h"

namespace marlune::core::images {
namespace icon_identification_test {
namespace {

namespace fx = testsupport::images;
using Bytes = std::vector<std::uint8_t>;

using testsupport::images::AppendLittleEndian;

// An icon file (or a cursor, type 2) of one image whose entry names the size
// (0 for 256).
Bytes Icon(const Bytes& image, int entryWidth, int entryHeight, int type = 1) {
  // The 6-byte file header and one 16-byte entry come to 22 bytes, which is the offset the entry
  // gives for its image. Tests that patch bytes inside the image start counting from that 22.
  Bytes out;
  AppendLittleEndian(out, 0, 2);
  AppendLittleEndian(out, type, 2);
  AppendLittleEndian(out, 1, 2);
  out.push_back(static_cast<std::uint8_t>(entryWidth));
  out.push_back(static_cast<std::uint8_t>(entryHeight));
  out.push_back(0);  // colours
  out.push_back(0);  // reserved
  AppendLittleEndian(out, 1, 2);     // planes
  AppendLittleEndian(out, 32, 2);    // bits
  AppendLittleEndian(out, image.size(), 4);
  AppendLittleEndian(out, 22, 4);
  out.insert(out.end(), image.begin(), image.end());
  return out;
}

// Three samples of 0x40 for each pixel, so a decoded pixel is expected to be grey 0x40 with alpha
// 255.
Bytes Png(int width, int height) {
  fx::PngSpec spec;
  spec.Width = width;
  spec.Height = height;
  spec.Samples.assign(static_cast<std::size_t>(width) * height * 3, 0x40);
  return fx::Png(spec);
}

// A DIB of an icon: a 40-byte header, the palette, colour rows of the index
// (or grey) and, when asked, the AND mask rows.
Bytes Dib(int width, int height, int bits, bool mask, int paletteEntries = 0, std::uint8_t index = 0) {
  Bytes out;
  AppendLittleEndian(out, 40, 4);
  AppendLittleEndian(out, width, 4);
  // An icon's DIB states twice its height, because the colour rows and the mask rows are counted
  // together. A 4 x 4 image writes 8 here.
  AppendLittleEndian(out, height * 2, 4);
  AppendLittleEndian(out, 1, 2);
  AppendLittleEndian(out, bits, 2);
  AppendLittleEndian(out, 0, 4);  // compression
  AppendLittleEndian(out, 0, 4);  // image size
  AppendLittleEndian(out, 0, 8);  // resolution
  AppendLittleEndian(out, paletteEntries, 4);
  AppendLittleEndian(out, 0, 4);
  // A count of 0 in the header stands for the full palette, so 8 bits with no count given get 256
  // entries. Above 8 bits there is no palette at all.
  const int palette = bits <= 8 ? (paletteEntries != 0 ? paletteEntries : 1 << bits) : 0;
  out.insert(out.end(), static_cast<std::size_t>(palette) * 4, 0x7F);
  // Rows are padded to whole groups of 4 bytes. For width 4 at 24 bits, (96 + 31) / 32 is 3, so a
  // row takes 12 bytes; at 32 bits it takes 16. The mask has one bit per pixel, and (4 + 31) / 32
  // gives one group of 4 bytes.
  const int colourRow = 4 * ((bits * width + 31) / 32);
  const int maskRow = 4 * ((width + 31) / 32);
  // The same byte fills the whole row, so at 32 bits it becomes the alpha as well as the three
  // colours.
  for (int y = 0; y < height; ++y) out.insert(out.end(), static_cast<std::size_t>(colourRow), index);
  // Zero mask bits leave the pixels visible; a test sets single bits to hide some.
  if (mask) out.insert(out.end(), static_cast<std::size_t>(height * maskRow), 0);
  return out;
}

// Identification is expected to succeed for every row, even the incomplete ones; only the two
// stricter checks follow the complete flag. A row that fails to identify would therefore stop the
// test instead of counting as a refusal.
TEST(IconIdentification, EveryImageMustMatchItsEntry) {
  struct Case {
    const char* name;
    Bytes file;
    bool complete;
  };
  const std::vector<Case> cases = {
      {"a 256 x 256 PNG under width 0", Icon(Png(256, 256), 0, 0), true},
      {"a 255 x 256 PNG under width 0", Icon(Png(255, 256), 0, 0), false},
      {"a 32-bit DIB without its mask", Icon(Dib(4, 4, 32, false), 4, 4), true},
      {"a 24-bit DIB without its mask", Icon(Dib(4, 4, 24, false), 4, 4), false},
      {"a 24-bit DIB with its mask", Icon(Dib(4, 4, 24, true), 4, 4), true},
      {"an 8-bit DIB within its 16 colours", Icon(Dib(4, 4, 8, true, 16, 15), 4, 4), true},
      {"an 8-bit DIB with index 16 of 16 colours", Icon(Dib(4, 4, 8, true, 16, 16), 4, 4), false},
      {"a DIB of another size than its entry", Icon(Dib(4, 4, 32, true), 8, 4), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PngFrameInfo frames;
    OfficeImageInfo info;
    ASSERT_TRUE(OfficeImageReader::TryIdentifyCore(c.file, {}, {}, false, frames, info));
    EXPECT_EQ(info.Format(), OfficeImageFormat::Icon);
    EXPECT_EQ(OfficeImageReader::HasCompleteIconPayload(c.file, {}), c.complete);
    EXPECT_EQ(OfficeImageReader::TryValidateContent(c.file, {}, {}, info), c.complete);
  }
  // The loop compares only the format, so the size is checked here: an entry side of 0 has to come
  // out as 256.
  PngFrameInfo frames;
  OfficeImageInfo info;
  EXPECT_TRUE(OfficeImageReader::TryIdentifyCore(Icon(Png(256, 256), 0, 0), {}, {}, false, frames, info));
  EXPECT_EQ(info.Width(), 256);
  EXPECT_EQ(info.Height(), 256);
  // A cursor is no icon.
  EXPECT_FALSE(OfficeImageReader::TryReadIcon(Icon(Dib(4, 4, 32, true), 4, 4, 2), {}, info));
}

// The RGBA of pixel (x, y), counted from the top.
std::vector<int> Pixel(const OfficeRasterImage& image, int x, int y) {
  const ByteSpan pixels = image.Pixels();
  // Rows follow each other without padding, 4 bytes to a pixel. In a 4-wide image, pixel (1, 3)
  // starts at (3 * 4 + 1) * 4 = 52.
  const std::size_t at = (static_cast<std::size_t>(y) * image.Width() + x) * 4;
  return {pixels[at], pixels[at + 1], pixels[at + 2], pixels[at + 3]};
}

TEST(IconDecoding, TheFirstImageDecodesWithItsMaskAsTransparency) {
  const CancellationToken token;
  auto decode = [&](const Bytes& icon) { return IcoCodec::Decode(icon, 0, 1'000'000, 0, token); };
  // A 24-bit image of grey 0x50 whose mask hides the bottom row's first pixel
  // (mask rows run bottom-up, as the colour rows do).
  Bytes masked = Icon(Dib(4, 4, 24, true, 0, 0x50), 4, 4);
  // The mask starts after the directory (22), the DIB header (40) and four colour rows of 12
  // bytes, at byte 110. Its first row is the bottom one, and the top bit of a byte is the leftmost
  // pixel, so 0x80 hides (0, 3) alone.
  masked[22 + 40 + 4 * 12] = 0x80;
  const auto opaque = decode(masked);
  ASSERT_TRUE(opaque);
  EXPECT_EQ(opaque->Width(), 4);
  EXPECT_EQ(opaque->Height(), 4) << "the DIB's height is doubled for its mask";
  // Hiding a pixel clears its alpha only; the colour beneath stays 0x50.
  EXPECT_EQ(Pixel(*opaque, 0, 3), (std::vector<int>{0x50, 0x50, 0x50, 0}));
  EXPECT_EQ(Pixel(*opaque, 1, 3), (std::vector<int>{0x50, 0x50, 0x50, 255}));
  EXPECT_EQ(Pixel(*opaque, 0, 0)[3], 255);

  // 32-bit colours with an alpha of their own keep it over the mask.
  Bytes alpha = Icon(Dib(4, 4, 32, true, 0, 0x80), 4, 4);
  // Rows are 16 bytes here, which puts the mask at 22 + 40 + 64 = 126. The value 0xFF would hide
  // the whole bottom row if the mask were used.
  alpha[22 + 40 + 4 * 16] = 0xFF;
  const auto translucent = decode(alpha);
  ASSERT_TRUE(translucent);
  EXPECT_EQ(Pixel(*translucent, 0, 3)[3], 0x80);

  const auto png = decode(Icon(Png(3, 2), 3, 2));
  ASSERT_TRUE(png);
  EXPECT_EQ(png->Width(), 3);
  EXPECT_EQ(Pixel(*png, 2, 1), (std::vector<int>{0x40, 0x40, 0x40, 255}));

  Bytes beyond = Icon(Png(3, 2), 3, 2);
  // Byte 14 is the low byte of the entry's image size: 6 bytes of file header, then 8 bytes into
  // the entry.
  beyond[14] = 0xFF;  // the image's size passes the end of the file
  EXPECT_FALSE(decode(beyond));
  EXPECT_FALSE(decode(Icon(Png(3, 2), 3, 2, 2))) << "a cursor is no icon";
  EXPECT_FALSE(decode(Icon({40, 0, 0, 0, 4}, 4, 4))) << "a DIB cut inside its header";

  // The decoder and the PNG converter of the pipeline take icons now.
  OfficeRasterDecodeInfo info;
  std::optional<OfficeRasterImage> image;
  ASSERT_TRUE(OfficeRasterImageDecoder::TryDecode(masked, nullptr, info, image));
  EXPECT_EQ(Pixel(*image, 0, 3)[3], 0);
  std::vector<std::uint8_t> converted;
  EXPECT_TRUE(OfficeImagePngConverter::TryConvertToPng(masked, nullptr, info, converted));
  EXPECT_FALSE(converted.empty());
}

// Two entries: a 3 x 2 PNG, then a 4 x 4 32-bit DIB of grey 0x80.
Bytes TwoEntryIcon() {
  const Bytes first = Png(3, 2);
  const Bytes second = Dib(4, 4, 32, true, 0, 0x80);
  Bytes out;
  AppendLittleEndian(out, 0, 2);
  AppendLittleEndian(out, 1, 2);
  AppendLittleEndian(out, 2, 2);
  const std::uint64_t sizes[] = {first.size(), second.size()};
  const int sides[] = {3, 2, 4, 4};
  // Images follow the header and both entries, so the first starts at 6 + 32 = 38 and the second
  // at 38 plus the size of the first. The images must be appended below in the same order as their
  // entries.
  std::uint64_t offset = 6 + 2 * 16;
  for (int i = 0; i < 2; ++i) {
    out.push_back(static_cast<std::uint8_t>(sides[2 * i]));
    out.push_back(static_cast<std::uint8_t>(sides[2 * i + 1]));
    AppendLittleEndian(out, 0, 2);
    AppendLittleEndian(out, 1, 2);
    AppendLittleEndian(out, 32, 2);
    AppendLittleEndian(out, sizes[i], 4);
    AppendLittleEndian(out, offset, 4);
    offset += sizes[i];
  }
  out.insert(out.end(), first.begin(), first.end());
  out.insert(out.end(), second.begin(), second.end());
  return out;
}

TEST(IconDecoding, EveryEntryIsAFrameTheDecoderCanSelect) {
  const Bytes icon = TwoEntryIcon();
  OfficeRasterDecodeInfo info;
  std::optional<OfficeRasterImage> image;
  ASSERT_TRUE(OfficeRasterImageDecoder::TryDecode(icon, nullptr, info, image));
  ASSERT_EQ(info.FrameCount, 2);
  const OfficeRasterFrameInfo& second = info.Container->Frames[1];
  EXPECT_EQ(second.Kind, OfficeRasterFrameKind::Still);
  EXPECT_EQ(second.Width, 4);
  EXPECT_FALSE(second.IsDefaultImage);
  EXPECT_TRUE(info.Container->Frames[0].IsDefaultImage);
  EXPECT_FALSE(info.Container->IsAnimated());
  EXPECT_EQ(image->Width(), 3) << "frame 0 is the first entry";

  OfficeRasterDecodeOptions options;
  // Frame indexes count directory entries from 0, so 1 picks the DIB and 2 is already past the
  // end. The refusal has to set its own status, since info is reused from the successful call.
  options.SetFrameIndex(1);
  ASSERT_TRUE(OfficeRasterImageDecoder::TryDecode(icon, &options, info, image));
  EXPECT_EQ(image->Width(), 4);
  EXPECT_EQ(Pixel(*image, 0, 0), (std::vector<int>{0x80, 0x80, 0x80, 0x80}))
      << "its colours carry their alpha";
  options.SetFrameIndex(2);
  EXPECT_FALSE(OfficeRasterImageDecoder::TryDecode(icon, &options, info, image));
  EXPECT_EQ(info.Status, OfficeRasterDecodeStatus::FrameOutOfRange);
}

}  // namespace
}  // namespace icon_identification_test
}  // namespace marlune::core::images
