/*
 * Checks what the image reader learns from the first bytes of a picture: its format, size and dpi,
 * and when it refuses. Small pictures are built by the fixtures or by hand, some have single
 * header bytes patched, and IdentifyBytes then passes them to TryIdentifyCore. Validation is
 * tested beside identification because it is stricter: a file can be identified by its header and
 * still fail as a whole. A density that is absent or has no unit is expected to read as 96 dpi.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/Errors.h"
#include "core/images/OfficeImageReader.h"
#include "core/io/MemoryStream.h"
#include "support/ImageFixtures.h"

namespace marlune::core::images {
namespace {

namespace fx = testsupport::images;
using fx::Bytes;

// The optional arguments stay empty, so the bytes alone decide. The info is returned even when
// identification fails; a test that cares must pass identified and look at it.
OfficeImageInfo IdentifyBytes(const Bytes& bytes, bool* identified = nullptr) {
  PngFrameInfo frames;
  OfficeImageInfo info;
  const bool result = OfficeImageReader::TryIdentifyCore(bytes, {}, {}, false, frames, info);
  if (identified) *identified = result;
  return info;
}

// The chunks in before are placed ahead of the image data, which is where PNG requires pHYs to
// stand.
Bytes RgbPng(int width, int height, std::vector<fx::PngChunkSpec> before = {}) {
  fx::PngSpec spec;
  spec.Width = width;
  spec.Height = height;
  spec.Samples.assign(static_cast<std::size_t>(width) * height * 3, 0x40);
  spec.BeforeImageData = std::move(before);
  return fx::Png(spec);
}

// PNG stores numbers with the highest byte first: 3780 becomes 0, 0, 0x0E, 0xC4.
Bytes Be32(std::uint32_t v) {
  return {static_cast<std::uint8_t>(v >> 24), static_cast<std::uint8_t>(v >> 16),
          static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v)};
}

Bytes Phys(std::uint32_t x, std::uint32_t y, std::uint8_t unit) {
  Bytes data = Be32(x);
  const Bytes second = Be32(y);
  data.insert(data.end(), second.begin(), second.end());
  data.push_back(unit);
  return data;
}

TEST(ImageIdentification, EmptyAndTruncatedPictures) {
  // Starts as true so that a false afterwards shows that the call wrote it.
  bool identified = true;
  EXPECT_EQ(IdentifyBytes({}, &identified).Format(), OfficeImageFormat::Unknown);
  EXPECT_FALSE(identified);
  try {
    OfficeImageReader::Identify({});
    ADD_FAILURE() << "no error";
  } catch (const NotSupportedError& error) {
    EXPECT_STREQ(error.what(), "Image format is not supported.");
  }

  const Bytes png = RgbPng(4, 4);
  // The signature takes 8 bytes, the chunk length and type 8, and the header data 13, so 30 bytes
  // end one byte into the checksum of IHDR.
  const Bytes truncated(png.begin(), png.begin() + 30);
  // The name supplies the format when the bytes cannot, which leaves the size at 0. Validation
  // gets the same name below and still refuses, resetting the info to Unknown.
  const OfficeImageInfo byName = OfficeImageReader::Identify(truncated, "a.png");
  EXPECT_EQ(byName.Format(), OfficeImageFormat::Png);
  EXPECT_EQ(byName.Width(), 0);
  EXPECT_EQ(byName.Height(), 0);
  EXPECT_EQ(byName.HorizontalDpi(), 96);
  OfficeImageInfo validated;
  EXPECT_FALSE(OfficeImageReader::TryValidateContent(truncated, "a.png", {}, validated));
  EXPECT_EQ(validated.Format(), OfficeImageFormat::Unknown);
}

TEST(ImageIdentification, ExtensionsAndMimeTypes) {
  for (const char* name : {"png", ".PNG", "C:\\Reports\\Pictures\\a.Png", "a.png", "/tmp/x/a.png"})
    EXPECT_EQ(OfficeImageReader::FromExtension(name), OfficeImageFormat::Png) << name;
  EXPECT_EQ(OfficeImageReader::FromExtension("picture"), OfficeImageFormat::Unknown);
  EXPECT_EQ(OfficeImageReader::FromExtension("  "), OfficeImageFormat::Unknown);
  EXPECT_EQ(OfficeImageReader::FromExtension("a.tiff"), OfficeImageFormat::Tiff);

  EXPECT_EQ(OfficeImageInfo::FromMimeType(" Image/JPG ; charset=x"), OfficeImageFormat::Jpeg);
  // Starts with text in it to show that a refusal clears the output instead of leaving it alone.
  std::string type = "x";
  EXPECT_FALSE(OfficeImageInfo::TryNormalizeImageContentType("text/plain", type));
  EXPECT_EQ(type, "");
  EXPECT_TRUE(OfficeImageInfo::TryNormalizeImageContentType("image/jpg; q=1", type));
  EXPECT_EQ(type, "image/jpeg");
  // An image subtype that is not known still passes, trimmed and in lower case; only a type
  // outside image/ is refused.
  EXPECT_TRUE(OfficeImageInfo::TryNormalizeImageContentType(" IMAGE/X-Unlisted ", type));
  EXPECT_EQ(type, "image/x-unlisted");

  // Densities of 0 and -3 are both replaced by 96, and an infinite aspect ratio is dropped.
  // Without a given ratio, the record below derives it from the size, 10 / 5 = 2.
  const OfficeImageInfo record(OfficeImageFormat::Png, 10, 5, 0, -3, std::numeric_limits<double>::infinity());
  EXPECT_EQ(record.HorizontalDpi(), 96);
  EXPECT_EQ(record.VerticalDpi(), 96);
  EXPECT_FALSE(record.AspectRatio().has_value());
  EXPECT_EQ(OfficeImageInfo(OfficeImageFormat::Png, 10, 5, 72, 72).AspectRatio(), 2.0);
}

// Only the header of a PNG of that size (identification reads no pixels).
Bytes PngHeaderOnly(std::uint32_t width, std::uint32_t height) {
  Bytes png{0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  Bytes header = Be32(width);
  const Bytes h = Be32(height);
  header.insert(header.end(), h.begin(), h.end());
  // Bit depth 8 and colour type 2 (RGB), then compression, filter and interlace methods of 0.
  header.insert(header.end(), {8, 2, 0, 0, 0});
  for (const Bytes& chunk :
       {fx::PngChunk("IHDR", header), fx::PngChunk("IDAT", {0}), fx::PngChunk("IEND", {})})
    png.insert(png.end(), chunk.begin(), chunk.end());
  return png;
}

TEST(ImageIdentification, PngHeaders) {
  bool identified = false;
  // 10,000 * 5,000 is exactly 50,000,000 pixels and passes; one more row makes 50,010,000.
  // Header-only files let the limit be tested without allocating such a picture.
  IdentifyBytes(PngHeaderOnly(10'000, 5'000), &identified);
  EXPECT_TRUE(identified);
  IdentifyBytes(PngHeaderOnly(10'000, 5'001), &identified);
  EXPECT_FALSE(identified) << "more than 50,000,000 pixels";

  // The first pHYs decides: unit 0 keeps 96 even with a metre one after it.
  const OfficeImageInfo unitless =
      IdentifyBytes(RgbPng(2, 2, {{"pHYs", Phys(3780, 3780, 0)}, {"pHYs", Phys(3780, 3780, 1)}}));
  EXPECT_EQ(unitless.HorizontalDpi(), 96);
  // Unit 1 counts dots per metre, so 3780 * 0.0254 = 96.012 and 7559 * 0.0254 is just under 192.
  // The two directions are kept apart.
  const OfficeImageInfo metres = IdentifyBytes(RgbPng(2, 2, {{"pHYs", Phys(3780, 7559, 1)}}));
  EXPECT_NEAR(metres.HorizontalDpi(), 96.012, 0.001);
  EXPECT_NEAR(metres.VerticalDpi(), 192.0, 0.01);
}

Bytes JpegWithJfif(int units, int density) {
  fx::JpegSpec spec;
  Bytes jpeg = fx::Jpeg(spec);
  // libjpeg writes JFIF 1.01, 72 dpi units 1; patch units and densities.
  EXPECT_EQ(jpeg[6], 'J');
  // The JFIF name starts at byte 6 and, with its closing zero and two version bytes, runs to byte
  // 12. The unit is therefore byte 13, followed by the horizontal and vertical densities, high
  // byte first.
  jpeg[13] = static_cast<std::uint8_t>(units);
  jpeg[14] = jpeg[16] = static_cast<std::uint8_t>(density >> 8);
  jpeg[15] = jpeg[17] = static_cast<std::uint8_t>(density);
  return jpeg;
}

TEST(ImageIdentification, JpegHeaders) {
  // Unit 2 is dots per centimetre: 100 * 2.54 = 254. Unit 0 gives only a ratio, so the 300 below
  // is ignored.
  const OfficeImageInfo centimetres = IdentifyBytes(JpegWithJfif(2, 100));
  EXPECT_EQ(centimetres.Format(), OfficeImageFormat::Jpeg);
  EXPECT_NEAR(centimetres.HorizontalDpi(), 254, 1e-9);
  EXPECT_EQ(centimetres.JpegComponentCount(), 3);
  EXPECT_EQ(IdentifyBytes(JpegWithJfif(0, 300)).HorizontalDpi(), 96);

  bool identified = true;
  // The size of a JPEG stands in its frame header, and here the scan begins before one has
  // appeared.
  IdentifyBytes({0xFF, 0xD8, 0xFF, 0xDA, 0x00, 0x08, 1, 1, 0, 0, 63, 0}, &identified);
  EXPECT_FALSE(identified) << "a scan right after the start of image";
}

TEST(ImageIdentification, GifWithoutTrailerIdentifiesButFailsValidation) {
  fx::GifSpec spec;
  spec.Width = 2;
  spec.Frames.push_back({0, 0, 2, 1, {0, 1}, -1});
  Bytes gif = fx::Gif(spec);
  OfficeImageInfo info;
  EXPECT_TRUE(OfficeImageReader::TryValidateContent(gif, {}, {}, info));
  // The last byte of a GIF is its trailer. Overwriting it leaves the header readable, so only
  // validation notices.
  gif.back() = 0;
  EXPECT_EQ(IdentifyBytes(gif).Format(), OfficeImageFormat::Gif);
  EXPECT_FALSE(OfficeImageReader::TryValidateContent(gif, {}, {}, info));
}

TEST(ImageIdentification, BmpHeights) {
  bool identified = false;
  // A negative height means that rows run from the top down. Compression 1 is 8-bit run-length
  // coding, which is refused with it; uncompressed data are accepted and the height is reported as
  // 100.
  IdentifyBytes(fx::BmpHeader(10, -100, 8, 1), &identified);
  EXPECT_FALSE(identified) << "a top-down bitmap cannot be run-length encoded";
  const OfficeImageInfo topDown = IdentifyBytes(fx::BmpHeader(10, -100, 8, 0), &identified);
  EXPECT_TRUE(identified);
  EXPECT_EQ(topDown.Height(), 100);
}

TEST(ImageIdentification, TiffOrientationAndUnits) {
  fx::TiffPageSpec page;
  page.Width = 100;
  page.Height = 50;
  page.Samples.assign(100 * 50 * 3, 0);
  // Orientation 6 is a quarter turn, so width and height change places, and the two resolutions
  // must change with them.
  page.Orientation = 6;
  page.XResolution = 300;
  page.YResolution = 150;
  const OfficeImageInfo turned = IdentifyBytes(fx::Tiff({page}));
  EXPECT_EQ(turned.Format(), OfficeImageFormat::Tiff);
  EXPECT_EQ(turned.Width(), 50);
  EXPECT_EQ(turned.Height(), 100);
  EXPECT_NEAR(turned.HorizontalDpi(), 150, 1e-3);
  EXPECT_NEAR(turned.VerticalDpi(), 300, 1e-3);
  EXPECT_EQ(turned.TiffPhotometricInterpretation(), 2);

  page.Orientation = 1;
  // Unit 1 means that the resolution has no absolute unit, so the 300 and 150 still in the page
  // are not used as dpi.
  page.ResolutionUnit = 1;
  const OfficeImageInfo unitless = IdentifyBytes(fx::Tiff({page}));
  EXPECT_EQ(unitless.HorizontalDpi(), 96);
  EXPECT_EQ(unitless.VerticalDpi(), 96);
}

// A 4 x 2 PCX, 8 bits, one plane, version 5 with its palette.
Bytes Pcx(bool shortLastLine) {
  Bytes pcx(128, 0);
  pcx[0] = 0x0A;
  pcx[1] = 5;
  pcx[2] = 1;
  pcx[3] = 8;
  // The bounds are inclusive and start at 0, so Xmax 3 gives a width of 4 and Ymax 1 a height of
  // 2.
  pcx[8] = 3;   // Xmax
  pcx[10] = 1;  // Ymax
  pcx[65] = 1;
  pcx[66] = 4;  // bytes per line
  for (int line = 0; line < 2; ++line) {
    // The two top bits mark a run and the low six hold its length: 0xC0 + 4, followed by the byte
    // to repeat.
    pcx.push_back(0xC4);  // a run of four
    pcx.push_back(7);
  }
  // Turns the last run of four into a run of three, so that the second line decodes to 3 of its 4
  // bytes.
  if (shortLastLine) {
    pcx.pop_back();
    pcx.back() = 0xC3;
    pcx.push_back(7);
  }
  // The marker 0x0C stands before the 256 palette entries of 3 bytes each, 768 bytes at the end of
  // the file.
  pcx.push_back(0x0C);
  pcx.resize(pcx.size() + 768, 0);
  return pcx;
}

TEST(ImageIdentification, PcxRunLengthData) {
  bool identified = false;
  EXPECT_EQ(IdentifyBytes(Pcx(false), &identified).Format(), OfficeImageFormat::Pcx);
  EXPECT_TRUE(identified);
  IdentifyBytes(Pcx(true), &identified);
  EXPECT_FALSE(identified) << "the last scan line is one byte short";
}

TEST(ImageIdentification, StreamsAndEmbedding) {
  // Ten bytes that are no picture come first, so the reader has to start at the stream's current
  // position. It must also put the position back, or a later read would begin inside the picture.
  Bytes bytes(10, 0);
  const Bytes png = RgbPng(3, 2);
  bytes.insert(bytes.end(), png.begin(), png.end());
  MemoryStream stream(bytes);
  stream.Seek(10);
  OfficeImageInfo info;
  EXPECT_TRUE(OfficeImageReader::TryIdentifyCore(stream, {}, false, info));
  EXPECT_EQ(info.Width(), 3);
  EXPECT_EQ(stream.Position(), 10);

  // A JPEG needs no conversion for embedding, so the result has to equal the input.
  const ImageBytes jpeg = MakeImageBytes(fx::Jpeg({}));
  OfficeImageInfo embedded;
  EXPECT_EQ(OfficeImageReader::NormalizeForEmbedding(jpeg, nullptr, embedded), jpeg);
  EXPECT_EQ(embedded.Format(), OfficeImageFormat::Jpeg);
  try {
    OfficeImageReader::NormalizeForEmbedding(MakeImageBytes(Bytes{1, 2, 3}), nullptr, embedded);
    ADD_FAILURE() << "no error";
  } catch (const InvalidDataError& error) {
    EXPECT_STREQ(error.what(), "The image is malformed, unsupported, or exceeds the encoded-byte limit.");
  }
}

}  // namespace
}  // namespace marlune::core::images
