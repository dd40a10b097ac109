// A decoder makes a picture only of bytes that are there: a header may
// promise any size, but data that end before the picture does are refused,
// so the work follows the bytes given.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/images/OfficeImageReader.h"
#include "core/images/raster/OfficeRasterImageDecoder.h"
#include "support/ImageFixtures.h"

namespace marlune::core::images {
namespace {

namespace fx = testsupport::images;
using fx::Bytes;

// A TGA header of 18 bytes for a picture of the type and size, then data.
Bytes Tga(int type, int width, int height, int bits, const Bytes& data) {
  Bytes tga{0, 0, static_cast<std::uint8_t>(type), 0, 0, 0, 0, 0, 0, 0, 0, 0};
  for (int value : {width, height}) {
    tga.push_back(static_cast<std::uint8_t>(value));
    tga.push_back(static_cast<std::uint8_t>(value >> 8));
  }
  tga.insert(tga.end(), {static_cast<std::uint8_t>(bits), 0});
  tga.insert(tga.end(), data.begin(), data.end());
  return tga;
}

// An 8-bit BMP of the size whose rows are the run-length data given.
Bytes Rle8(std::int32_t width, std::int32_t height, const Bytes& runs) {
  fx::BmpSpec spec;
  spec.Width = width;
  spec.Height = height;
  spec.Bits = 8;
  spec.Compression = 1;
  spec.Palette = {10, 20, 30, 0, 40, 50, 60, 0};
  spec.Data = runs;
  return fx::Bmp(spec);
}

Bytes Bmp24(std::int32_t width, std::int32_t height, std::size_t dataBytes) {
  fx::BmpSpec spec;
  spec.Width = width;
  spec.Height = height;
  spec.Data.assign(dataBytes, 0x7F);
  return fx::Bmp(spec);
}

TEST(DecoderInputBounds, DataThatEndBeforeThePictureAreRefused) {
  // 80 runs of 255 pixels and no end of the picture: the runs stop in the
  // first of 2,000 rows.
  Bytes runs;
  for (int i = 0; i < 80; ++i) runs.insert(runs.end(), {255, 1});
  const struct {
    const char* Name;
    Bytes Data;
    OfficeImageFormat Format;
    std::int32_t Width, Height;
  } cases[] = {
      // Found by the images fuzz target: six bytes of pixels for a 101 x 63,616 picture.
      {"24-byte TGA",
       {0x00, 0x00, 0x02, 0x46, 0x4d, 0x65, 0x6d, 0x72, 0x65, 0x00, 0x00, 0x06,
        0x65, 0x00, 0x80, 0xf8, 0x18, 0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06},
       OfficeImageFormat::Tga, 101, 63616},
      {"run-length TGA whose packets end early", Tga(10, 300, 200, 24, {0xFF, 1, 2, 3, 0x80, 4, 5}),
       OfficeImageFormat::Tga, 300, 200},
      {"BMP whose last row is cut", Bmp24(3, 2, 12 + 8), OfficeImageFormat::Bmp, 3, 2},
      {"RLE8 BMP whose runs stop", Rle8(2000, 2000, runs), OfficeImageFormat::Bmp, 2000, 2000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    PngFrameInfo frames;
    OfficeImageInfo info;
    ASSERT_TRUE(OfficeImageReader::TryIdentifyCore(c.Data, {}, {}, false, frames, info));
    EXPECT_EQ(info.Format(), c.Format);
    EXPECT_EQ(info.Width(), c.Width);
    EXPECT_EQ(info.Height(), c.Height);
    EXPECT_FALSE(OfficeImageReader::TryValidateContent(c.Data, {}, {}, info));
    OfficeRasterDecodeInfo decodeInfo;
    std::optional<OfficeRasterImage> image;
    EXPECT_FALSE(OfficeRasterImageDecoder::TryDecode(c.Data, nullptr, decodeInfo, image));
  }
}

TEST(DecoderInputBounds, WholeDataDecode) {
  OfficeRasterDecodeInfo info;
  std::optional<OfficeRasterImage> image;
  // A last row without its padding still holds its pixels.
  ASSERT_TRUE(OfficeRasterImageDecoder::TryDecode(Bmp24(3, 2, 12 + 9), nullptr, info, image));
  EXPECT_EQ(image->GetPixel(2, 0).R(), 0x7F);
  // Runs that end the picture early leave the rest in palette entry 0.
  ASSERT_TRUE(OfficeRasterImageDecoder::TryDecode(Rle8(4, 3, {2, 1, 0, 1}), nullptr, info, image));
  EXPECT_EQ(image->GetPixel(1, 2).R(), 60);
  EXPECT_EQ(image->GetPixel(2, 2).R(), 30);
  EXPECT_EQ(image->GetPixel(0, 0).R(), 30);
  // A run-length TGA whose packets cover every pixel.
  ASSERT_TRUE(OfficeRasterImageDecoder::TryDecode(Tga(10, 2, 2, 24, {0x83, 1, 2, 3}), nullptr, info, image));
  EXPECT_EQ(image->GetPixel(1, 1).R(), 3);
}

}  // namespace
}  // namespace marlune::core::images
