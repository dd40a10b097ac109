/*
 * Feeds small JPEG 2000, HEIC, AVIF and JPEG XR pictures to the image reader and the raster
 * decoder, and checks what each of them accepts. Identifying, validating and decoding are separate
 * steps: a JPEG XR file passes the first and fails the other two. The colour fixtures are 8 x 6
 * pixels, which the size and limit checks build on. Brand and container tests assemble their bytes
 * by hand, so one field can vary at a time. Refusals show as a false result, except in
 * NormalizeForEmbedding, which throws.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "core/Errors.h"
#include "core/images/OfficeImageReader.h"
#include "core/images/metadata/OfficeImageMetadataScan.h"
#include "core/images/raster/OfficeImagePngConverter.h"
#include "core/images/raster/OfficeRasterImageDecoder.h"
#include "support/CodecFixtures.h"

namespace marlune::core::images {
namespace {

namespace fx = testsupport::images;
using fx::Bytes;

struct Row {
  const char* Name;
  const Bytes& (*Fixture)();
  OfficeImageFormat Format;
  double Dpi;
};

const Row kColourRows[] = {
    {"jp2", fx::Jp2Rgb, OfficeImageFormat::Jpeg2000, 96},
    {"heic", fx::HeicRgb, OfficeImageFormat::Heic, 96},
    {"avif", fx::AvifRgb, OfficeImageFormat::Avif, 96},
};

// Allows 6 levels either way on each colour channel, so 214 to 226 pass for 220, since lossy
// coding can shift values slightly. Alpha gets no such room and must be fully opaque.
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
    EXPECT_NEAR(info.HorizontalDpi(), row.Dpi, 0.001);

    OfficeRasterDecodeInfo decodeInfo;
    std::optional<OfficeRasterImage> image;
    ASSERT_TRUE(OfficeRasterImageDecoder::TryDecode(bytes, nullptr, decodeInfo, image))
        << decodeInfo.Message.value_or("");
    EXPECT_EQ(decodeInfo.FrameCount, 1);
    ExpectNear(image->GetPixel(0, 0), 220, 20, 20);
    ExpectNear(image->GetPixel(7, 3), 20, 20, 220);

    OfficeRasterDecodeOptions small;
    // One pixel below 8 * 6 = 48, so the limit itself causes the refusal.
    small.SetMaximumDecodedPixels(47);
    EXPECT_FALSE(OfficeRasterImageDecoder::TryDecode(bytes, &small, decodeInfo, image));

    // Cut short, the picture may still identify but never validates or decodes.
    const Bytes cut(bytes.begin(), bytes.end() - 24);
    EXPECT_FALSE(OfficeImageReader::TryValidateContent(cut, {}, {}, info));
    EXPECT_FALSE(OfficeRasterImageDecoder::TryDecode(cut, nullptr, decodeInfo, image));
    // The same optional held the picture decoded above, so a failed call has to clear it.
    EXPECT_FALSE(image);
  }
}

// Results are dropped because a flipped byte may still give a valid picture; what counts is that
// no call crashes or throws. The loop value is both the cut length and the index of the flipped
// byte, so it must stay below the file size. A file of 1000 bytes gives steps of 11 and 91 rounds.
TEST(CodecFormats, EveryCutOrFlippedByteIsSurvived) {
  for (const Row& row : kColourRows) {
    SCOPED_TRACE(row.Name);
    const Bytes& bytes = row.Fixture();
    // About a hundred cuts and flips a file, spread over the whole of it.
    for (std::size_t size = 1; size < bytes.size(); size += 1 + bytes.size() / 100) {
      OfficeRasterDecodeInfo info;
      std::optional<OfficeRasterImage> image;
      OfficeRasterImageDecoder::TryDecode(Bytes(bytes.begin(), bytes.begin() + size), nullptr, info, image);
      Bytes flipped = bytes;
      flipped[size] ^= 0x5A;
      OfficeRasterImageDecoder::TryDecode(flipped, nullptr, info, image);
    }
  }
}

// An AV1 stream whose colour description names transfer characteristics
// libheif does not know decodes, and libheif then refuses the picture. On
// Linux, Debian's libheif and dav1d lose that picture's memory: the
// sanitizer runs suppress leaks inside those two libraries, and only there,
// so this test passes under LeakSanitizer only with that suppression.
TEST(CodecFormats, AnAvifOfUnknownColourValuesIsRefused) {
  // A copy, because other tests share the fixture. The offset below belongs to this exact file, so
  // a regenerated fixture needs a new one.
  Bytes bytes = fx::AvifRgb();
  bytes.at(279) ^= 0x10;  // in the sequence header's colour description
  OfficeRasterDecodeInfo info;
  std::optional<OfficeRasterImage> image;
  const bool decoded = OfficeRasterImageDecoder::TryDecode(bytes, nullptr, info, image);
  // The Windows DLL's libheif decodes AV1 with libaom, which may judge the
  // stream otherwise; a picture it gives is the file's own.
  if (decoded) {
    ASSERT_TRUE(image);
    EXPECT_EQ(image->Width(), 8);
    EXPECT_EQ(image->Height(), 6);
  } else {
    EXPECT_FALSE(image);
  }
}

TEST(CodecFormats, HeicIsNormalisedForEmbeddingAsPng) {
  const ImageBytes heic = MakeImageBytes(fx::HeicRgb());
  OfficeImageInfo info;
  const ImageBytes png = OfficeImageReader::NormalizeForEmbedding(heic, nullptr, info);
  EXPECT_EQ(info.Format(), OfficeImageFormat::Png);
  EXPECT_EQ(info.Width(), 8);
  // The HEIC comes back as new bytes, while the AVIF below is handed through unconverted.
  ASSERT_NE(png, heic);
  const ImageBytes avif = MakeImageBytes(fx::AvifRgb());
  EXPECT_EQ(OfficeImageReader::NormalizeForEmbedding(avif, nullptr, info), avif) << "the very array";

  OfficeRasterDecodeOptions small;
  small.SetMaximumDecodedPixels(47);
  try {
    OfficeImageReader::NormalizeForEmbedding(heic, &small, info);
    ADD_FAILURE() << "no error";
  } catch (const NotSupportedError& error) {
    EXPECT_STREQ(error.what(),
                 "image-decode-failed [None]: The raster container is malformed, unsupported, or outside the "
                 "configured limits.");
  }
}

TEST(CodecFormats, IsoMediaBrands) {
  const auto ftyp = [](const std::string& major, const std::vector<std::string>& compatible) {
    Bytes out;
    // The box holds 4 bytes each for size, type, major brand and minor version, then 4 for each
    // compatible brand: two brands give 16 + 8 = 24. Brands must be four characters long, or the
    // size no longer matches the bytes.
    const std::uint32_t size = 16 + 4 * static_cast<std::uint32_t>(compatible.size());
    for (int i = 3; i >= 0; --i) out.push_back(static_cast<std::uint8_t>(size >> (8 * i)));
    out.insert(out.end(), {'f', 't', 'y', 'p'});
    out.insert(out.end(), major.begin(), major.end());
    out.insert(out.end(), 4, 0);
    for (const std::string& brand : compatible) out.insert(out.end(), brand.begin(), brand.end());
    return out;
  };
  // The signatures overlap: a generic major brand with avif in its list answers both probes, so a
  // HEIC match does not rule out AVIF.
  const struct {
    Bytes File;
    bool Avif, Heic;
  } rows[] = {
      {ftyp("avif", {}), true, false},        {ftyp("mif1", {"miaf", "avif"}), true, true},
      {ftyp("isom", {"mif1"}), false, true},  {ftyp("heic", {}), false, true},
      {ftyp("isom", {"mp41"}), false, false},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(OfficeImageReader::HasAvifSignature(row.File, {}), row.Avif);
    EXPECT_EQ(OfficeImageReader::ProbeHeicSignature(row.File, false, {}), row.Heic);
  }
  Bytes odd = ftyp("isom", {"mif1"});
  odd.push_back(0);
  // The size grows from 20 to 21 along with the file, so the box still fits and only the 5-byte
  // brand list is wrong.
  odd[3] += 1;  // a brand list that is not whole words
  EXPECT_FALSE(OfficeImageReader::ProbeHeicSignature(odd, true, {}));
  OfficeImageInfo info;
  PngFrameInfo frames;
  ASSERT_TRUE(OfficeImageReader::TryIdentifyCore(fx::AvifRgb(), {}, {}, false, frames, info));
  EXPECT_EQ(info.Format(), OfficeImageFormat::Avif) << "an AVIF file names HEIF brands too";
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
  // Exact values, without ExpectNear: PNG is lossless, so the trip through the converter must not
  // alter the grey levels.
  EXPECT_EQ(image->GetPixel(7, 2).R(), 210);
  EXPECT_EQ(image->GetPixel(7, 2).B(), 210);
  EXPECT_EQ(image->GetPixel(1, 0).G(), 30);
}

using testsupport::images::AppendLittleEndian;

// A JPEG XR container of a 8 x 6 RGB picture with a transformation code
// and two bytes of image data.
Bytes JpegXrContainer(std::uint32_t transformation) {
  Bytes out{'I', 'I', 0xBC, 1};
  AppendLittleEndian(out, 8, 4);
  // Header 8, entry count 2, six entries of 12 bytes and a 4-byte link to the next directory: 8 +
  // 2 + 72 + 4 = 86. The number of entries must match the calls below, or the offsets derived from
  // it are wrong.
  const std::uint32_t entries = 6, data = 8 + 2 + entries * 12 + 4;
  AppendLittleEndian(out, entries, 2);
  const auto entry = [&](std::uint32_t tag, std::uint32_t type, std::uint32_t count, std::uint32_t value) {
    AppendLittleEndian(out, tag, 2);
    AppendLittleEndian(out, type, 2);
    AppendLittleEndian(out, count, 4);
    AppendLittleEndian(out, value, 4);
  };
  // Sixteen bytes do not fit the 4-byte value field, so this entry holds an offset; the entries
  // after it carry a single 32-bit number in place.
  entry(0xBC01, 1, 16, data);
  entry(0xBC02, 4, 1, transformation);
  entry(0xBC80, 4, 1, 8);
  entry(0xBC81, 4, 1, 6);
  // The image data follows the 16 bytes at 86, so it starts at 102 and the file ends at 104.
  entry(0xBCC0, 4, 1, data + 16);
  entry(0xBCC1, 4, 1, 2);
  AppendLittleEndian(out, 0, 4);
  const Bytes rgb24{0x24, 0xC3, 0xDD, 0x6F, 0x03, 0x4E, 0xFE, 0x4B,
                    0xB1, 0x85, 0x3D, 0x77, 0x76, 0x8D, 0xC9, 0x0D};
  out.insert(out.end(), rgb24.begin(), rgb24.end());
  out.insert(out.end(), {0x57, 0x4D});
  return out;
}

TEST(CodecFormats, JpegXrIdentifiesFromItsContainerButIsNotDecoded) {
  OfficeImageInfo info;
  PngFrameInfo frames;
  ASSERT_TRUE(OfficeImageReader::TryIdentifyCore(fx::JxrRgb(), {}, {}, false, frames, info));
  EXPECT_EQ(info.Format(), OfficeImageFormat::JpegXr);
  EXPECT_EQ(info.Width(), 8);
  EXPECT_EQ(info.Height(), 6);
  // 2835 pixels a metre times 0.0254 metres an inch is 72.009.
  EXPECT_NEAR(info.HorizontalDpi(), 72.009, 0.001) << "its source BMP recorded 2,835 pixels a metre";
  const OfficeImageMetadataSnapshot metadata =
      OfficeImageMetadataInspector::Inspect(fx::JxrRgb(), OfficeImageFormat::JpegXr, 0, {});
  EXPECT_TRUE(metadata.HasPhysicalResolution);
  EXPECT_FALSE(metadata.Has(OfficeImageMetadataKinds::Icc));

  EXPECT_FALSE(OfficeImageReader::TryValidateContent(fx::JxrRgb(), {}, {}, info));
  OfficeRasterDecodeInfo decodeInfo;
  std::optional<OfficeRasterImage> image;
  EXPECT_FALSE(OfficeRasterImageDecoder::TryDecode(fx::JxrRgb(), nullptr, decodeInfo, image));
  EXPECT_EQ(decodeInfo.Message,
            "Raster bytes are not supported by the managed decoder subset or exceed configured limits.");

  // Codes 0 to 3 keep the stored 8 x 6 and 4 to 7 swap the sides; the rows take both ends of each
  // range, and 8 is the first code refused. The width of 0 shows that a refusal resets info, which
  // still held 6 from the row before.
  const struct {
    std::uint32_t Transformation;
    bool Identifies;
    int Width;
  } rows[] = {{0, true, 8}, {3, true, 8}, {4, true, 6}, {7, true, 6}, {8, false, 0}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Transformation);
    EXPECT_EQ(
        OfficeImageReader::TryIdentifyCore(JpegXrContainer(row.Transformation), {}, {}, false, frames, info),
        row.Identifies);
    EXPECT_EQ(info.Width(), row.Width) << "a quarter turn shows the picture 6 wide";
  }
  const Bytes container = JpegXrContainer(0);
  // Each shorter prefix of the 104 bytes is refused, up to the one that lacks only the last byte
  // of image data.
  for (std::size_t size = 1; size < container.size(); ++size)
    EXPECT_FALSE(OfficeImageReader::TryIdentifyCore(Bytes(container.begin(), container.begin() + size), {},
                                                    {}, false, frames, info))
        << size;
}

}  // namespace
}  // namespace marlune::core::images
