/*
 * Encodes one small 3 x 2 picture in the raster formats and reads the bytes back through the image
 * reader, the decoder or the metadata inspector, so encoder and readers must agree. Further tests
 * fix the limits, the density normalisation, the refusals and the byte budget. The tests share no
 * state, but in the last one a budget and a stream are carried from call to call, so its calls
 * must keep their order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "core/Errors.h"
#include "core/images/OfficeImageReader.h"
#include "core/images/encoding/OfficeRasterImageEncoder.h"
#include "core/images/export/OfficeImageExportErrors.h"
#include "core/images/metadata/OfficeImageMetadataScan.h"
#include "core/images/raster/OfficeRasterImageDecoder.h"
#include "core/io/MemoryStream.h"
#include "support/ImageFixtures.h"

namespace marlune::core::images {
namespace {

namespace fx = testsupport::images;
using fx::Bytes;
using Export = OfficeImageExportFormat;

// 3 x 2 pixels: opaque colours on top, a half-transparent and a clear one
// (transparent black, which every format keeps as it is) below.
OfficeRasterImage Sample() {
  return OfficeRasterImage::FromRgba32(3, 2, Bytes{255, 0,  0,  255, 0, 255, 0, 255, 0, 0, 255, 255,  //
                                                   10,  20, 30, 128, 0, 0,   0, 0,   0, 0, 0,   255});
}

// The 0 is the count of bytes already retained and 1 << 20 the byte limit, 1,048,576, far above
// what six pixels need. Null options leave the settings to the encoder.
std::vector<std::uint8_t> Encoded(Export format, const OfficeRasterEncodingOptions* options = nullptr) {
  return OfficeRasterImageEncoder::Encode(Sample(), format, 0, {}, 1 << 20, options);
}

TEST(RasterImageEncoder, LimitsAndDpiNormalisation) {
  const struct {
    Export Format;
    std::int32_t Dimension;
    std::int64_t Pixels;
    double MinimumDpi;
    double MaximumDpi;
  } rows[] = {
      {Export::Png, 2'147'483'647, INT64_MAX, 0.0127, 109092169.293},
      {Export::Jpeg, 65'535, 33'554'432, 0.5, 65'535},
      {Export::Tiff, 2'147'483'647, INT64_MAX, 0.001, 1'000'000},
      {Export::Webp, 16'384, INT64_MAX, 0.0001, 1'000'000},
      {Export::Bmp, 2'147'483'647, 50'000'000, 0.0127, 54546084.6338},
      {Export::Pbm, 2'147'483'647, 50'000'000, 0.0127, 109092169.293},
      {Export::Tga, 65'535, 50'000'000, 0.0127, 109092169.293},
      {Export::Icon, 256, 50'000'000, 0.0127, 109092169.293},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(std::string(FormatName(row.Format)));
    EXPECT_EQ(OfficeRasterImageEncoder::GetMaximumDimension(row.Format), row.Dimension);
    EXPECT_EQ(OfficeRasterImageEncoder::GetMaximumPixelCount(row.Format), row.Pixels);
    // EXPECT_EQ on doubles allows no tolerance, so the density limits must equal the literals in
    // the table exactly.
    EXPECT_EQ(OfficeRasterImageEncoder::GetMinimumDpi(row.Format), row.MinimumDpi);
    EXPECT_EQ(OfficeRasterImageEncoder::GetMaximumDpi(row.Format), row.MaximumDpi);
  }
  const struct {
    std::string_view Message;
    void (*Query)();
  } svg[] = {
      {"SVG output does not have a raster dimension limit.",
       [] { OfficeRasterImageEncoder::GetMaximumDimension(Export::Svg); }},
      {"SVG output does not have a raster pixel limit.",
       [] { OfficeRasterImageEncoder::GetMaximumPixelCount(Export::Svg); }},
      {"SVG output does not encode raster density.",
       [] { OfficeRasterImageEncoder::GetMinimumDpi(Export::Svg); }},
      {"SVG output does not encode raster density.",
       [] { OfficeRasterImageEncoder::GetMaximumDpi(Export::Svg); }},
  };
  for (const auto& row : svg) {
    try {
      row.Query();
      ADD_FAILURE() << "no error";
    } catch (const ArgumentError& error) {
      EXPECT_EQ(error.what(), row.Message);
      EXPECT_EQ(error.ParamName(), "format");
    }
  }
  // A number outside the enumeration raises the out-of-range error, unlike SVG, which is a known
  // format without raster limits.
  EXPECT_THROW(OfficeRasterImageEncoder::GetMaximumDimension(static_cast<Export>(9)),
               ArgumentOutOfRangeError);

  // JPEG densities become whole numbers, with a half going up: 72.5 gives 73. The lower limit
  // stays outside this rule, as 0.1 is raised to 0.5 and 0.5 is kept, while PNG keeps the fraction
  // of 72.5.
  EXPECT_EQ(OfficeRasterImageEncoder::NormalizeDpi(Export::Jpeg, 72.5), 73);
  EXPECT_EQ(OfficeRasterImageEncoder::NormalizeDpi(Export::Jpeg, 0.1), 0.5);
  EXPECT_EQ(OfficeRasterImageEncoder::NormalizeDpi(Export::Jpeg, 0.5), 0.5);
  EXPECT_EQ(OfficeRasterImageEncoder::NormalizeDpi(Export::Png, 72.5), 72.5);
  try {
    // NaN compares false with both limits, so clamping by comparisons alone would let it through;
    // it has to be refused explicitly.
    OfficeRasterImageEncoder::NormalizeDpi(Export::Png, std::nan(""));
    ADD_FAILURE() << "no error";
  } catch (const ArgumentOutOfRangeError& error) {
    EXPECT_STREQ(error.what(), "Raster DPI must be finite and greater than zero.");
    EXPECT_EQ(error.ParamName(), "dpi");
  }
}

TEST(RasterImageEncoder, EveryEncoderWritesAPictureThatIdentifies) {
  OfficeRasterEncodingOptions options;
  // The two densities differ so that swapping the axes would show.
  options.Resolution = OfficeImageResolution(150, 300, 1);
  const struct {
    Export Format;
    OfficeImageFormat Identified;
    bool RecordsDpi;
  } rows[] = {
      {Export::Png, OfficeImageFormat::Png, true},          {Export::Jpeg, OfficeImageFormat::Jpeg, true},
      {Export::Tiff, OfficeImageFormat::Tiff, true},        {Export::Bmp, OfficeImageFormat::Bmp, true},
      {Export::Pbm, OfficeImageFormat::PortableMap, false}, {Export::Tga, OfficeImageFormat::Tga, false},
      {Export::Icon, OfficeImageFormat::Icon, false},       {Export::Webp, OfficeImageFormat::Webp, true},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(std::string(FormatName(row.Format)));
    const std::vector<std::uint8_t> bytes = Encoded(row.Format, &options);
    OfficeImageInfo info;
    ASSERT_TRUE(OfficeImageReader::TryValidateContent(bytes, {}, {}, info));
    EXPECT_EQ(info.Format(), row.Identified);
    EXPECT_EQ(info.Width(), 3);
    EXPECT_EQ(info.Height(), 2);
    if (row.RecordsDpi) {
      // PNG and BMP record whole pixels per metre.
      EXPECT_NEAR(info.HorizontalDpi(), 150, 0.02);
      // 150 DPI is 5905.5 pixels per metre; stored as 5906 it reads back as 150.0124, inside the
      // tolerance, while 300 DPI is stored as 11811 and reads back as 299.9994.
      EXPECT_NEAR(info.VerticalDpi(), 300, 0.02);
    }
  }
}

TEST(RasterImageEncoder, PngTiffAndTgaDecodeBackToTheSamePixels) {
  // These formats keep alpha and lose nothing, so the 24 bytes must come back unchanged, including
  // the colour of the half-transparent pixel.
  for (const Export format : {Export::Png, Export::Tiff, Export::Tga}) {
    SCOPED_TRACE(std::string(FormatName(format)));
    OfficeRasterDecodeInfo info;
    std::optional<OfficeRasterImage> decoded;
    ASSERT_TRUE(OfficeRasterImageDecoder::TryDecode(Encoded(format), nullptr, info, decoded))
        << info.Message.value_or("");
    const std::vector<std::uint8_t> expected = Sample().GetPixels();
    EXPECT_EQ(decoded->GetPixels(), expected);
  }
  OfficeRasterDecodeInfo info;
  std::optional<OfficeRasterImage> bitmap;
  // PBM knows just black and white, so the picture cannot round-trip; single pixels show which way
  // colour and transparency fall.
  ASSERT_TRUE(OfficeRasterImageDecoder::TryDecode(Encoded(Export::Pbm), nullptr, info, bitmap));
  EXPECT_EQ(bitmap->GetPixel(2, 0).R(), 0) << "blue is dark";
  EXPECT_EQ(bitmap->GetPixel(1, 1).R(), 255) << "a clear pixel is white over white";
  EXPECT_EQ(bitmap->GetPixel(2, 1).R(), 0);
}

TEST(RasterImageEncoder, JpegWritesUprightExifXmpAndIcc) {
  OfficeRasterEncodingOptions options;
  // Orientation 6 goes in and 1 must come out: if the tag were copied, a viewer would turn pixels
  // that are already upright.
  options.Jpeg->Exif = fx::ExifWithOrientation(6);
  options.Jpeg->Xmp = Bytes{'<', 'x', '/', '>'};
  options.Jpeg->IccProfile = fx::IccProfile();
  const std::vector<std::uint8_t> jpeg = Encoded(Export::Jpeg, &options);
  const OfficeImageMetadataSnapshot metadata =
      OfficeImageMetadataInspector::Inspect(jpeg, OfficeImageFormat::Jpeg, 0, {});
  EXPECT_EQ(metadata.Orientation, 1) << "the pixels are written in display order";
  EXPECT_TRUE(metadata.Has(OfficeImageMetadataKinds::Exif));
  EXPECT_EQ(metadata.IccProfile, options.Jpeg->IccProfile);
  ASSERT_TRUE(metadata.XmpPacket.has_value());
  EXPECT_EQ(metadata.XmpPacket->back(), '>');
  // The expected figure is a fixed 120 bytes for this picture plus the lengths of the three
  // payloads, where 4 is the length of the XMP packet.
  EXPECT_EQ(OfficeRasterImageEncoder::GetRetainedManagedBytes(Sample(), Export::Jpeg, options),
            24 + 24 + 24 + 24 + 24 +
                static_cast<std::int64_t>(options.Jpeg->Exif->size() + 4 + options.Jpeg->IccProfile->size()));
}

TEST(RasterImageEncoder, BudgetsAndRefusals) {
  // One budget of 100 bytes serves the next three calls. The PNG overruns it and must leave it
  // untouched, since after the TGA exactly the TGA's size is missing.
  OfficeImageExportEncodingBudget budget(100);
  EXPECT_THROW(OfficeRasterImageEncoder::Encode(Sample(), Export::Png, 0, {}, budget),
               OfficeImageExportBatchLimitException);
  const std::vector<std::uint8_t> tga =
      OfficeRasterImageEncoder::Encode(Sample(), Export::Tga, 0, {}, budget);
  EXPECT_EQ(budget.RemainingBytes(), 100 - static_cast<std::int64_t>(tga.size()));
  EXPECT_THROW(OfficeRasterImageEncoder::Encode(Sample(), Export::Bmp, 0, {}, budget),
               OfficeImageExportBatchLimitException)
      << "BMP reserves its whole size before writing";
  EXPECT_THROW(OfficeRasterImageEncoder::Encode(Sample(), Export::Png, -1, {}, 100), ArgumentOutOfRangeError);
  // Here 256 MiB are declared as already retained, which is enough to refuse a picture of 24 bytes
  // although the byte limit is ample.
  EXPECT_THROW(OfficeRasterImageEncoder::Encode(Sample(), Export::Png, 268'435'456, {}, 1 << 20),
               ArgumentError)
      << "the retained bytes count into the working set";

  // Both refusals below must come before the first byte is written, which the zero length proves.
  // The PNG then goes to the same stream, which has to hold exactly what Encode returns; anything
  // left behind earlier would break the comparison.
  MemoryStream stream;
  try {
    OfficeRasterImageEncoder::EncodeToCore(Sample(), Export::Svg, stream, {});
    ADD_FAILURE() << "no error";
  } catch (const ArgumentError& error) {
    EXPECT_STREQ(error.what(), "SVG output requires a vector renderer.");
  }
  EXPECT_THROW(OfficeRasterImageEncoder::EncodeToCore(OfficeRasterImage(257, 1), Export::Icon, stream, {}),
               ArgumentError);
  EXPECT_EQ(stream.Length(), 0);
  OfficeRasterImageEncoder::EncodeToCore(Sample(), Export::Png, stream, {});
  EXPECT_EQ(stream.Bytes(), Encoded(Export::Png));
}

}  // namespace
}  // namespace marlune::core::images
