/*
 * Converts tiny PNG pictures to CMYK image streams and decodes the result to check ink bytes, soft
 * mask and dictionary. Each conversion takes both the encoded file, from which the pixels are
 * decoded, and a stream already built from a picture, which is rewritten in place on success. A
 * plain complement of red, green and blue serves as the print condition, so expected inks can be
 * worked out by hand. The refusals check the error text and that a failed conversion leaves the
 * stream's dictionary as it was.
 */
#include <gtest/gtest.h>
#include <lcms2.h>

#include "ImageTestSupport.h"
#include "pdf/writer/images/ImageCmykConversion.h"
#include "pdf/writer/images/PngImageData.h"

namespace marlune::pdf::PdfWriter {
namespace image_cmyk_conversion_test {
namespace {

// Another test of a unity batch may bring a Bytes of its own.
using testsupport::images::Bytes;

using namespace imagetest;

// The test's own print condition: complementary inks without black.
class ComplementInks final : public PdfPrintColorTransform {
 public:
  // Channels run from 0 to 1. Red (1, 0, 0) becomes (0, 1, 1, 0), which the stream holds as the
  // bytes 0, 255, 255, 0.
  std::array<double, 4> ToCmyk(double red, double green, double blue) const override {
    return {1 - red, 1 - green, 1 - blue, 0};
  }
  std::int32_t RenderingIntent() const override { return 1; }
};

// 2 x 1 RGBA: opaque red, then a clear green.
Bytes RedAndClearGreen(std::vector<fx::PngChunkSpec> beforeImageData = {}) {
  fx::PngSpec spec;
  spec.Width = 2;
  spec.ColourType = 6;
  spec.Samples = {255, 0, 0, 255, 0, 255, 0, 0};
  // PNG requires an iCCP chunk to come before the image data, so this is where the tests insert a
  // colour profile.
  spec.BeforeImageData = std::move(beforeImageData);
  return fx::Png(spec);
}

// A fatal assertion cannot be used in a function that returns a value, so a failure is recorded
// and the stream is returned regardless.
PdfImageStream StreamOf(const Bytes& png) {
  PdfImageStream stream;
  std::string error;
  EXPECT_TRUE(TryGetPngImageDataCore(png, stream, error, {})) << error;
  return stream;
}

TEST(ImageCmykConversion, InksAndTransparency) {
  const Bytes png = RedAndClearGreen();
  const ComplementInks inks;
  std::string error;

  PdfImageStream masked = StreamOf(png);
  ASSERT_TRUE(
      TryConvertImageStreamToCmyk(png, masked, error, {}, core::OfficeColor(255, 255, 255), false, inks))
      << error;
  EXPECT_EQ(masked.DictionarySuffix, BuildPngPredictorDictionarySuffix("/DeviceCMYK", 4, 8, 2));
  // A row is 8 bytes, two pixels of four inks. The clear pixel keeps the inks of its green, 255,
  // 0, 255, 0, because its alpha goes to the mask and is not mixed into the colour.
  EXPECT_EQ(DecodeRows(masked.Data, 8, 4, 1), (Bytes{0, 255, 255, 0, 255, 0, 255, 0}));
  ASSERT_TRUE(masked.SoftMask) << "a transparent pixel keeps its alpha in a grey mask";
  EXPECT_EQ(masked.SoftMask->DictionarySuffix, BuildPngPredictorDictionarySuffix("/DeviceGray", 1, 8, 2));
  EXPECT_EQ(DecodeRows(masked.SoftMask->Data, 2, 1, 1), (Bytes{255, 0}));

  // With flattening on, alpha 0 over white gives (1, 1, 1), whose complement is four zero inks,
  // and no mask is left to write.
  PdfImageStream flattened = StreamOf(png);
  ASSERT_TRUE(
      TryConvertImageStreamToCmyk(png, flattened, error, {}, core::OfficeColor(255, 255, 255), true, inks));
  EXPECT_FALSE(flattened.SoftMask);
  EXPECT_EQ(DecodeRows(flattened.Data, 8, 4, 1), (Bytes{0, 255, 255, 0, 0, 0, 0, 0}))
      << "the clear pixel is the white background";

  fx::PngSpec opaque;
  opaque.Samples = {0, 0, 0};
  const Bytes black = fx::Png(opaque);
  PdfImageStream solid = StreamOf(black);
  ASSERT_TRUE(
      TryConvertImageStreamToCmyk(black, solid, error, {}, core::OfficeColor(255, 255, 255), false, inks));
  EXPECT_FALSE(solid.SoftMask) << "no mask without transparent pixels";
}

// lcms2's own sRGB profile, serialised.
Bytes SrgbProfile() {
  cmsHPROFILE profile = cmsCreate_sRGBProfile();
  cmsUInt32Number size = 0;
  // With a null buffer lcms2 only reports the size needed; the second call fills the buffer, and
  // the profile handle must then be closed here.
  cmsSaveProfileToMem(profile, nullptr, &size);
  Bytes bytes(size);
  cmsSaveProfileToMem(profile, bytes.data(), &size);
  cmsCloseProfile(profile);
  return bytes;
}

TEST(ImageCmykConversion, AnEmbeddedRgbProfileIsTakenToSrgb) {
  const Bytes png = RedAndClearGreen({fx::IccpChunk(SrgbProfile())});
  PdfImageStream stream = StreamOf(png);
  std::string error;
  ASSERT_TRUE(TryConvertImageStreamToCmyk(png, stream, error, {}, core::OfficeColor(255, 255, 255), false,
                                          ComplementInks()))
      << error;
  const Bytes inks = DecodeRows(stream.Data, 8, 4, 1);
  // Red should give cyan 0 and magenta 255; one step of tolerance allows for rounding in the
  // profile conversion.
  EXPECT_LE(inks[0], 1) << "sRGB red stays red";
  EXPECT_GE(inks[1], 254);
  EXPECT_TRUE(stream.IccProfile == nullptr) << "the profile is spent on the conversion";
}

TEST(ImageCmykConversion, RefusalsLeaveTheStream) {
  const ComplementInks inks;
  const core::OfficeColor white(255, 255, 255);
  std::string error;
  const Bytes png = RedAndClearGreen();

  // A default stream carries no picture dimensions, and that is refused with the same message as
  // dimensions that are too large.
  PdfImageStream empty;
  EXPECT_FALSE(TryConvertImageStreamToCmyk(png, empty, error, {}, white, false, inks));
  EXPECT_EQ(error, "Raster image dimensions exceed the bounded PDF/X CMYK conversion limit.");

  PdfImageStream stream = StreamOf(png);
  const std::string suffix = stream.DictionarySuffix;
  EXPECT_FALSE(TryConvertImageStreamToCmyk(Bytes{1, 2, 3}, stream, error, {}, white, false, inks));
  EXPECT_EQ(error, "The raster image decoder could not produce RGBA pixels for CMYK conversion.");

  // A profile whose tag table is empty has no colorants to convert by.
  Bytes noTags = fx::IccProfile();
  // An ICC header takes 128 bytes and the tag count fills the next four, so zeroing those makes
  // the profile declare no tags.
  std::fill(noTags.begin() + 128, noTags.begin() + 132, 0);
  const Bytes hollow = RedAndClearGreen({fx::IccpChunk(noTags)});
  EXPECT_FALSE(TryConvertImageStreamToCmyk(hollow, stream, error, {}, white, false, inks));
  EXPECT_EQ(
      error,
      "The raster image carries an embedded ICC profile that cannot be normalized to sRGB before PDF/X CMYK "
      "conversion.");
  // Two conversions have failed on this one stream by now, and neither may have touched its
  // dictionary.
  EXPECT_EQ(stream.DictionarySuffix, suffix);

  EXPECT_TRUE(IsPdfXImageWorkingSetWithinLimit(100, 400, 0, 0, 1'000, 0));
  EXPECT_FALSE(IsPdfXImageWorkingSetWithinLimit(100, 268'435'456, 0, 0, 1'000, 0));
  std::int64_t bound = 0;
  EXPECT_TRUE(TryGetIccParseAllocationUpperBound(1'000, bound));
  // The bound is 64 times the profile length plus 1 MiB, which is 1,112,576 for a profile of 1,000
  // bytes.
  EXPECT_EQ(bound, 64'000 + 1'048'576);
}

}  // namespace
}  // namespace image_cmyk_conversion_test
}  // namespace marlune::pdf::PdfWriter
