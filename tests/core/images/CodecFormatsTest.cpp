#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "core/images/OfficeImagePngConverter.h"
#include "core/images/OfficeImageReader.h"
#include "core/images/OfficeRasterImageDecoder.h"
#include "support/CodecFixtures.h"

namespace marlune::core::images {
namespace {

namespace fx = testsupport::images;
using fx::Bytes;

struct Row {
  const char* Name;
  const Bytes& (*Fixture)();
  OfficeImageFormat Format;
};

const Row kColourRows[] = {
    {"jp2", fx::Jp2Rgb, OfficeImageFormat::Jpeg2000},
};

void ExpectNear(const OfficeColor& actual, int r, int g, int b) {
  EXPECT_LE(std::abs(actual.R() - r), 6);
  EXPECT_LE(std::abs(actual.G() - g), 6);
  EXPECT_LE(std::abs(actual.B() - b), 6);
  EXPECT_EQ(actual.A(), 255);
}

TEST(CodecFormats, IdentifyValidateAndDecode) {
  for (const Row& row : kColourRows) {
    SCOPED_TRACE(row.Name);
    const Bytes& bytes = row.Fixture();
    OfficeImageInfo info;
    ASSERT_TRUE(OfficeImageReader::TryValidateContent(bytes, {}, {}, info));
    EXPECT_EQ(info.Format(), row.Format);
    EXPECT_EQ(info.Width(), 8);
    EXPECT_EQ(info.Height(), 6);
    EXPECT_EQ(info.HorizontalDpi(), 96);

    OfficeRasterDecodeInfo decodeInfo;
    std::optional<OfficeRasterImage> image;
    ASSERT_TRUE(OfficeRasterImageDecoder::TryDecode(bytes, nullptr, decodeInfo, image))
        << decodeInfo.Message.value_or("");
    EXPECT_EQ(decodeInfo.FrameCount, 1);
    ExpectNear(image->GetPixel(0, 0), 220, 20, 20);
    ExpectNear(image->GetPixel(7, 4), 20, 20, 220);
    ExpectNear(image->GetPixel(3, 5), 0, 200, 0);

    OfficeRasterDecodeOptions small;
    small.SetMaximumDecodedPixels(47);
    EXPECT_FALSE(OfficeRasterImageDecoder::TryDecode(bytes, &small, decodeInfo, image));

    // Cut short, the picture may still identify but never validates or decodes.
    const Bytes cut(bytes.begin(), bytes.end() - 24);
    EXPECT_FALSE(OfficeImageReader::TryValidateContent(cut, {}, {}, info));
    EXPECT_FALSE(OfficeRasterImageDecoder::TryDecode(cut, nullptr, decodeInfo, image));
    EXPECT_FALSE(image);
  }
}

TEST(CodecFormats, Jpeg2000CodestreamIsAGreyPicture) {
  OfficeImageInfo info;
  ASSERT_TRUE(OfficeImageReader::TryValidateContent(fx::J2kGrey(), {}, {}, info));
  EXPECT_EQ(info.Format(), OfficeImageFormat::Jpeg2000Codestream);
  EXPECT_EQ(info.MimeType(), "image/j2c");
  OfficeRasterDecodeInfo decodeInfo;
  Bytes png;
  ASSERT_TRUE(OfficeImagePngConverter::TryConvertToPng(fx::J2kGrey(), nullptr, decodeInfo, png));
  std::optional<OfficeRasterImage> image;
  ASSERT_TRUE(OfficeRasterImageDecoder::TryDecode(png, nullptr, decodeInfo, image));
  EXPECT_EQ(image->GetPixel(7, 2).R(), 210);
  EXPECT_EQ(image->GetPixel(7, 2).B(), 210);
  EXPECT_EQ(image->GetPixel(1, 0).G(), 30);
}

}  // namespace
}  // namespace marlune::core::images
