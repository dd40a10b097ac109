/*
 * Decodes, validates and converts WebP files that are built in memory. Lossless gets real image
 * data from libwebp, ImageChunk cuts out the chunk, and Chunk, Extended and Riff wrap it in a new
 * container, so flags, EXIF data and animation frames can be combined freely, even in
 * contradiction. Two tests read the same bytes with and without looking at the pixels, because a
 * wrong alpha flag on lossless data shows up only once they are decoded.
 */
#include <gtest/gtest.h>
#include <webp/encode.h>

#include <string>

#include "core/images/OfficeImageReader.h"
#include "core/images/encoding/OfficeRasterImageEncoder.h"
#include "core/images/raster/OfficeImagePngConverter.h"
#include "core/images/raster/OfficeRasterContainerScan.h"
#include "core/images/raster/OfficeRasterImageDecoder.h"
#include "core/images/raster/OfficeRasterOrientation.h"
#include "support/ImageFixtures.h"

namespace marlune::core::images {
namespace webp_decoding_test {
namespace {

namespace fx = testsupport::images;
using fx::Bytes;

using testsupport::images::AppendLittleEndian;

// The size field counts the payload without the zero byte that pads an odd length to an even one.
Bytes Chunk(const std::string& type, const Bytes& payload) {
  Bytes out(type.begin(), type.end());
  AppendLittleEndian(out, payload.size(), 4);
  out.insert(out.end(), payload.begin(), payload.end());
  if (payload.size() % 2 != 0) out.push_back(0);
  return out;
}

// The RIFF size covers the WEBP tag and the chunks but not the eight bytes before them: one chunk
// of 18 bytes gives 22 in a file of 30.
Bytes Riff(const std::vector<Bytes>& chunks) {
  Bytes body = {'W', 'E', 'B', 'P'};
  for (const Bytes& chunk : chunks) body.insert(body.end(), chunk.begin(), chunk.end());
  Bytes out = {'R', 'I', 'F', 'F'};
  AppendLittleEndian(out, body.size(), 4);
  out.insert(out.end(), body.begin(), body.end());
  return out;
}

// A 3 x 2 picture: red, green, blue over half-clear white, black, grey.
OfficeRasterImage Sample(std::uint8_t alpha = 255) {
  // The fourth pixel stays at 128 whatever the argument, so the picture is never fully opaque.
  const Bytes pixels{255, 0,   0,   alpha, 0, 255, 0, alpha, 0,   0,   255, alpha,
                     255, 255, 255, 128,   0, 0,   0, alpha, 128, 128, 128, alpha};
  return OfficeRasterImage::FromRgba32(3, 2, pixels);
}

// The lossless file libwebp writes for the picture (exact pixels).
Bytes Lossless(const OfficeRasterImage& image) {
  // libwebp allocates the buffer, so the bytes are copied into the vector first and the buffer
  // then goes back through WebPFree. The default settings may change the colour of fully clear
  // pixels; the pictures used here have none, which keeps the comparison exact.
  std::uint8_t* out = nullptr;
  const std::size_t size =
      WebPEncodeLosslessRGBA(image.Pixels().data(), image.Width(), image.Height(), image.Width() * 4, &out);
  Bytes file(out, out + size);
  WebPFree(out);
  return file;
}

// The image chunk of a simple file (everything after its 12-byte header).
Bytes ImageChunk(const Bytes& simple) {
  // The result still has its chunk header and padding, so it goes into Riff as it is; passing it
  // through Chunk would nest it.
  return Bytes(simple.begin() + 12, simple.end());
}

// Width and height are stored less one in three bytes each, so 3 x 2 is written as 2 and 1, and a
// side of 0 cannot be expressed.
Bytes Extended(std::uint8_t flags, int width, int height) {
  Bytes payload = {flags, 0, 0, 0};
  AppendLittleEndian(payload, width - 1, 3);
  AppendLittleEndian(payload, height - 1, 3);
  return Chunk("VP8X", payload);
}

bool Decode(const Bytes& bytes, OfficeRasterDecodeInfo& info, std::optional<OfficeRasterImage>& image) {
  return OfficeRasterImageDecoder::TryDecode(bytes, nullptr, info, image);
}

TEST(WebpDecoding, LosslessAndLossyStillPictures) {
  const Bytes lossless = Lossless(Sample());
  OfficeRasterInspection inspection;
  OfficeImageFormat format{};
  ASSERT_TRUE(OfficeRasterContainerInspector::TryInspectCore(lossless, nullptr, false, format, inspection));
  EXPECT_EQ(format, OfficeImageFormat::Webp);
  ASSERT_TRUE(inspection.Decoded) << "a lossless picture is decoded by its inspection";
  EXPECT_EQ(inspection.Container.Frames.size(), 1u);

  OfficeRasterDecodeInfo info;
  std::optional<OfficeRasterImage> image;
  ASSERT_TRUE(Decode(lossless, info, image)) << info.Message.value_or("");
  EXPECT_EQ(image->GetPixels(), Sample().GetPixels());

  // Lossy coding shifts colours, so just the size and the alpha are compared.
  const Bytes lossy =
      OfficeRasterImageEncoder::Encode(Sample(128), OfficeImageExportFormat::Webp, 0, {}, 1 << 20);
  ASSERT_TRUE(Decode(lossy, info, image)) << info.Message.value_or("");
  EXPECT_EQ(image->Width(), 3);
  EXPECT_EQ(image->Height(), 2);
  EXPECT_EQ(image->GetPixel(0, 0).A(), 128) << "the ALPH chunk is decoded";

  OfficeRasterDecodeOptions small;
  // The picture has 3 * 2 = 6 pixels, one more than allowed. The refusal must also empty image,
  // which still holds the lossy picture.
  small.SetMaximumDecodedPixels(5);
  EXPECT_FALSE(OfficeRasterImageDecoder::TryDecode(lossless, &small, info, image));
  EXPECT_FALSE(image);
}

TEST(WebpDecoding, ContentValidationDecodesAndComparesTheAlphaFlag) {
  const Bytes vp8l = ImageChunk(Lossless(Sample(128)));
  OfficeImageInfo info;
  EXPECT_TRUE(OfficeImageReader::TryValidateContent(Riff({Extended(0x10, 3, 2), vp8l}), {}, {}, info));
  PngFrameInfo frames;
  EXPECT_TRUE(
      OfficeImageReader::TryIdentifyCore(Riff({Extended(0, 3, 2), vp8l}), {}, {}, false, frames, info))
      << "without pixels the lossless alpha is not compared";
  // The same bytes passed identification above; here the decoded pixels have alpha 128, which
  // contradicts the cleared alpha flag.
  EXPECT_FALSE(OfficeImageReader::TryValidateContent(Riff({Extended(0, 3, 2), vp8l}), {}, {}, info));
  Bytes damaged = Lossless(Sample());
  // Four zero bytes replace the last four, so the length and the size fields still agree and the
  // damage lies in the image data alone.
  damaged.resize(damaged.size() - 4);
  AppendLittleEndian(damaged, 0, 4);
  EXPECT_FALSE(OfficeImageReader::TryValidateContent(damaged, {}, {}, info));
}

TEST(WebpDecoding, ExifOrientationTurnsThePngAndItsResolution) {
  Bytes exif = fx::ExifWithOrientation(6);
  const Bytes webp = Riff({Extended(0x08, 3, 2), ImageChunk(Lossless(Sample())), Chunk("EXIF", exif)});
  EXPECT_EQ(OfficeRasterOrientation::ReadWebpOrientation(webp, {}), 6);
  EXPECT_EQ(OfficeRasterOrientation::ReadWebpOrientation(Lossless(Sample()), {}), 1);
  Bytes cut = webp;
  // Counting back over the payload and the four size bytes lands on the low byte of the size,
  // given a payload of even length without padding.
  cut[cut.size() - exif.size() - 4] = 0xFF;  // the EXIF size no longer fits
  EXPECT_EQ(OfficeRasterOrientation::ReadWebpOrientation(cut, {}), 1);

  OfficeRasterDecodeInfo info;
  Bytes png;
  ASSERT_TRUE(OfficeImagePngConverter::TryConvertToPng(webp, nullptr, info, png));
  OfficeRasterDecodeOptions stored;
  std::optional<OfficeRasterImage> upright;
  ASSERT_TRUE(OfficeRasterImageDecoder::TryDecode(png, &stored, info, upright));
  EXPECT_EQ(upright->Width(), 2);
  EXPECT_EQ(upright->Height(), 3);
  // Turning right moves stored (x, y) to (1 - y, x): red from (0, 0) goes to (1, 0) and white from
  // (0, 1) to (0, 0). Green is checked as well because red and white both have R at 255.
  EXPECT_EQ(upright->GetPixel(1, 0).R(), 255) << "the stored left column is the top row, turned right";
  EXPECT_EQ(upright->GetPixel(0, 0).R(), 255);
  EXPECT_EQ(upright->GetPixel(0, 0).G(), 255);

  stored.ApplyOrientation = false;
  ASSERT_TRUE(OfficeImagePngConverter::TryConvertToPng(webp, &stored, info, png));
  OfficeImageInfo identified = OfficeImageReader::Identify(png);
  EXPECT_EQ(identified.Width(), 3) << "without the switch the pixels stay in stored order";
}

// A lossless animation frame tells its alpha only through its pixels:
// with pixel testing the frame is decoded on its own and its alpha must
// match the extended header's alpha flag; without, the flag is not compared.
TEST(WebpDecoding, LosslessAnimationFramesAreTestedByTheirPixels) {
  const auto animation = [](std::uint8_t flags, std::uint8_t alpha) {
    // Filling the 24 bytes with one value gives six like pixels whose alpha is that value; the
    // colour plays no part.
    const Bytes vp8l = ImageChunk(Lossless(OfficeRasterImage::FromRgba32(3, 2, Bytes(24, alpha))));
    Bytes frame;
    AppendLittleEndian(frame, 0, 3);
    AppendLittleEndian(frame, 0, 3);
    AppendLittleEndian(frame, 2, 3);  // 3 x 2
    AppendLittleEndian(frame, 1, 3);
    AppendLittleEndian(frame, 100, 3);
    frame.push_back(0);
    frame.insert(frame.end(), vp8l.begin(), vp8l.end());
    return Riff({Extended(flags, 3, 2), Chunk("ANIM", Bytes{0, 0, 0, 0, 0, 0}), Chunk("ANMF", frame)});
  };
  const struct {
    const char* Name;
    // 0x02 marks an animation and 0x12 adds the alpha flag 0x10, so the four rows cross both flag
    // states with both kinds of pixels.
    std::uint8_t Flags, Alpha;
    bool Untested, Tested;
  } cases[] = {
      {"translucent frame, no alpha flag", 0x02, 128, true, false},
      {"translucent frame, alpha flag", 0x12, 128, true, true},
      {"opaque frame, alpha flag", 0x12, 255, true, false},
      {"opaque frame, no alpha flag", 0x02, 255, true, true},
  };
  for (const auto& c : cases) {
    const Bytes webp = animation(c.Flags, c.Alpha);
    OfficeImageInfo info;
    EXPECT_EQ(OfficeImageReader::TryReadWebp(webp, {}, nullptr, false, info), c.Untested) << c.Name;
    EXPECT_EQ(OfficeImageReader::TryReadWebp(webp, {}, nullptr, true, info), c.Tested) << c.Name;
  }
}

TEST(WebpDecoding, AnAnimationIsACallerCodecBoundary) {
  const Bytes vp8l = ImageChunk(Lossless(Sample()));
  Bytes frame;
  AppendLittleEndian(frame, 0, 3);
  AppendLittleEndian(frame, 0, 3);
  AppendLittleEndian(frame, 2, 3);  // 3 x 2
  AppendLittleEndian(frame, 1, 3);
  AppendLittleEndian(frame, 100, 3);  // 100 ms
  frame.push_back(0);
  frame.insert(frame.end(), vp8l.begin(), vp8l.end());
  // The background is stored blue first, so 0x30 is red; the last two bytes are the loop count,
  // where 0 means endless.
  const Bytes anim{0x10, 0x20, 0x30, 0x40, 0, 0};
  const Bytes webp =
      Riff({Extended(0x02, 3, 2), Chunk("ANIM", anim), Chunk("ANMF", frame), Chunk("ANMF", frame)});
  OfficeRasterInspection inspection;
  OfficeImageFormat format{};
  ASSERT_TRUE(OfficeRasterContainerInspector::TryInspectCore(webp, nullptr, false, format, inspection));
  const OfficeRasterContainerInfo& container = inspection.Container;
  EXPECT_TRUE(container.IsAnimated());
  ASSERT_EQ(container.Frames.size(), 2u);
  EXPECT_EQ(container.Frames[1].Duration.count(), 100);
  EXPECT_EQ(container.BackgroundColor.R(), 0x30);
  EXPECT_EQ(container.BackgroundColor.B(), 0x10);
  EXPECT_EQ(container.PlayCount, 0);

  OfficeRasterDecodeInfo info;
  std::optional<OfficeRasterImage> image;
  EXPECT_FALSE(Decode(webp, info, image));
  // The inspection above accepted the container, yet pixel decoding reports Malformed and still
  // gives the frame count.
  EXPECT_EQ(info.Status, OfficeRasterDecodeStatus::Malformed);
  EXPECT_EQ(info.Message, "Animated WebP pixel decoding remains an explicit caller-codec boundary.");
  EXPECT_EQ(info.FrameCount, 2);

  // A frame whose lossless data do not decode refuses the container.
  Bytes broken = frame;
  // Skips the 16-byte frame header, the 8-byte chunk header and the 5 bytes with signature and
  // size, so the frame still has matching headers and just its compressed data are spoiled.
  std::fill(broken.begin() + 16 + 8 + 5, broken.end(), 0xFF);
  const Bytes bad = Riff({Extended(0x02, 3, 2), Chunk("ANIM", anim), Chunk("ANMF", broken)});
  EXPECT_FALSE(OfficeRasterContainerInspector::TryInspectCore(bad, nullptr, false, format, inspection));
}

}  // namespace
}  // namespace webp_decoding_test
}  // namespace marlune::core::images
