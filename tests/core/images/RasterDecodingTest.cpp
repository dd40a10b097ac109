/*
 * Pins the limits and outcomes of raster decoding, from pixel and byte budgets to the TIFF page
 * chosen and the container layouts accepted. Tests build small files with the fixtures, some
 * patched by hand, and pass them to the container inspector, which reports frames, or to the
 * decoder, which also fills an image. Input that is refused comes back as false, whereas a
 * caller's bad argument throws. The two stream classes stand for long inputs without storing them.
 */
#include <gtest/gtest.h>

#include <limits>

#include "core/Errors.h"
#include "core/images/OfficeBoundedStreamReader.h"
#include "core/images/OfficeImagePdfCompatibility.h"
#include "core/images/raster/OfficeRasterContainerScan.h"
#include "core/images/raster/OfficeRasterGuards.h"
#include "core/images/raster/OfficeRasterImage.h"
#include "core/images/raster/OfficeRasterImageDecoder.h"
#include "core/images/raster/OfficeRasterOrientation.h"
#include "core/io/MemoryStream.h"
#include "support/ImageFixtures.h"

namespace marlune::core::images {
namespace {

namespace fx = testsupport::images;
using fx::Bytes;

TEST(RasterImage, PixelGuardsAndBuffers) {
  std::int64_t count = 0;
  // 7072 squared is 50,013,184, just over the limit of 50 million, and 7071 squared is just under
  // it. A refusal also resets the count.
  EXPECT_FALSE(
      OfficeRasterGuards::TryEnsurePixelCount(7072, 7072, count, OfficeRasterGuards::kMaximumPixels));
  EXPECT_EQ(count, 0);
  EXPECT_TRUE(OfficeRasterGuards::TryEnsurePixelCount(7071, 7071, count, OfficeRasterGuards::kMaximumPixels));
  EXPECT_EQ(count, 49'999'041);
  EXPECT_THROW(OfficeRasterImage(7072, 7072), ArgumentError);
  try {
    OfficeRasterImage::FromRgba32(2, 1, Bytes(7, 0));
    ADD_FAILURE() << "no error";
  } catch (const ArgumentError& error) {
    EXPECT_STREQ(error.what(), "RGBA buffer length does not match image dimensions.");
    EXPECT_EQ(error.ParamName(), "pixels");
  }

  OfficeRasterImage image(2, 1);
  // Half-opaque red over an empty pixel must keep red at 255 and put the half into alpha alone.
  // Premultiplied storage or blending against black would darken it to about 128.
  image.BlendPixel(0, 0, OfficeColor(255, 0, 0, 128));
  const OfficeColor blended = image.GetPixel(0, 0);
  EXPECT_EQ(blended.R(), 255);
  EXPECT_EQ(blended.G(), 0);
  EXPECT_EQ(blended.A(), 128);
  // Writing outside the image is silently ignored, while reading there throws because it has no
  // colour to return.
  image.SetPixel(-1, 0, OfficeColor(1, 2, 3));
  EXPECT_THROW(image.GetPixel(-1, 0), ArgumentOutOfRangeError);
}

TEST(RasterImage, OrientationSixTurnsTheLeftPixelToTheTop) {
  std::int32_t width = 2, height = 1;
  // Width and height are passed by reference and come back swapped. The result is one pixel wide,
  // so the second row starts at byte 4.
  const Bytes pixels =
      OfficeRasterOrientation::Apply({1, 1, 1, 255, 2, 2, 2, 255}, width, height, 6, "too large", {});
  EXPECT_EQ(width, 1);
  EXPECT_EQ(height, 2);
  EXPECT_EQ(pixels[0], 1) << "the top pixel is the source's left pixel";
  EXPECT_EQ(pixels[4], 2);
}

fx::TiffPageSpec RgbPage(int value) {
  fx::TiffPageSpec page;
  page.Width = 2;
  page.Height = 1;
  // The value is red in the first pixel and green in the second, so the red of pixel (0, 0) tells
  // which page was decoded.
  page.Samples = {static_cast<std::uint8_t>(value), 0, 0, 0, static_cast<std::uint8_t>(value), 0};
  return page;
}

TEST(RasterDecoding, TwoPageTiffAndTheFrameLossPolicy) {
  const Bytes tiff = fx::Tiff({RgbPage(10), RgbPage(20)});
  OfficeRasterDecodeInfo info;
  std::optional<OfficeRasterImage> image;
  ASSERT_TRUE(OfficeRasterImageDecoder::TryDecode(tiff, nullptr, info, image));
  EXPECT_EQ(info.FrameCount, 2);
  EXPECT_TRUE(info.Container->IsMultiPage());
  EXPECT_EQ(image->GetPixel(0, 0).R(), 10);
  EXPECT_EQ(
      info.Message,
      "The selected TIFF page was decoded; remaining pages were not retained in the static raster result.");

  OfficeRasterDecodeOptions reject;
  reject.SetFrameLossPolicy(OfficeRasterFrameLossPolicy::Reject);
  // The same variables are reused from the successful decode, so this also shows that a rejection
  // clears the earlier image.
  EXPECT_FALSE(OfficeRasterImageDecoder::TryDecode(tiff, &reject, info, image));
  EXPECT_FALSE(image.has_value());
  EXPECT_EQ(info.Status, OfficeRasterDecodeStatus::RejectedByFrameLossPolicy);
  EXPECT_EQ(info.Message, "Multi-page TIFF input was rejected by the configured frame-loss policy.");

  OfficeRasterDecodeOptions second;
  second.SetFrameIndex(1);
  ASSERT_TRUE(OfficeRasterImageDecoder::TryDecode(tiff, &second, info, image));
  EXPECT_EQ(image->GetPixel(0, 0).R(), 20);
}

bool InspectGif(const Bytes& gif, OfficeRasterContainerInfo& container) {
  OfficeImageFormat format;
  OfficeRasterInspection inspection;
  const bool result = OfficeRasterContainerInspector::TryInspectCore(gif, nullptr, false, format, inspection);
  // Copied on refusal too, so a caller should look at the container after a true result.
  container = inspection.Container;
  return result;
}

fx::GifSpec OneFrameGif(int disposal, int delay) {
  fx::GifSpec spec;
  spec.Frames.push_back({0, 0, 1, 1, {1}, disposal, delay});
  return spec;
}

TEST(RasterContainer, GifFramesAndTiming) {
  OfficeRasterContainerInfo container;
  ASSERT_TRUE(InspectGif(fx::Gif(OneFrameGif(-1, 0)), container));
  EXPECT_EQ(container.Frames[0].Kind, OfficeRasterFrameKind::Still);
  EXPECT_FALSE(container.IsAnimated());
  EXPECT_EQ(container.PlayCount, 1);

  // The loop field counts repeats after the first showing, so 2 gives a play count of 3, while 0
  // means endless and is reported as 0. A loop makes even a single frame count as animated.
  fx::GifSpec looped = OneFrameGif(-1, 0);
  looped.Loop = 0;
  ASSERT_TRUE(InspectGif(fx::Gif(looped), container));
  EXPECT_TRUE(container.IsAnimated());
  EXPECT_EQ(container.LoopCount, 0);
  EXPECT_EQ(container.PlayCount, 0);
  looped.Loop = 2;
  ASSERT_TRUE(InspectGif(fx::Gif(looped), container));
  EXPECT_EQ(container.PlayCount, 3);

  Bytes outsideBackground = fx::Gif(OneFrameGif(-1, 0));
  // Byte 11 is the background index, after the 6-byte signature and 5 bytes of the screen
  // descriptor.
  outsideBackground[11] = 255;  // common in real files; taken as no background
  ASSERT_TRUE(InspectGif(outsideBackground, container));
  EXPECT_EQ(container.BackgroundColor.A(), 0);

  // GIF delays are in hundredths of a second, so 5 becomes 50 milliseconds.
  ASSERT_TRUE(InspectGif(fx::Gif(OneFrameGif(3, 5)), container));
  EXPECT_EQ(container.Frames[0].Disposal, OfficeRasterFrameDisposal::RestorePrevious);
  EXPECT_EQ(container.Frames[0].Duration.count(), 50);
}

TEST(RasterContainer, MalformedGifs) {
  const Bytes plain = fx::Gif(OneFrameGif(-1, 0));
  OfficeRasterContainerInfo container;
  Bytes withoutTrailer(plain.begin(), plain.end() - 1);
  Bytes afterTrailer = plain;
  afterTrailer.push_back(0);
  Bytes twoControls = fx::Gif(OneFrameGif(0, 0));
  // The signature and screen descriptor take 13 bytes and the two-colour table 6, so the 8-byte
  // graphic control block starts at 19. Inserting its copy there puts two controls before one
  // image.
  const Bytes control(twoControls.begin() + 13 + 6, twoControls.begin() + 13 + 6 + 8);  // 21 F9 04 .. 00
  ASSERT_EQ(control[0], 0x21);
  twoControls.insert(twoControls.begin() + 13 + 6, control.begin(), control.end());
  Bytes plainText = plain;
  const Bytes text{0x21, 0x01, 0x00};
  plainText.insert(plainText.begin() + 13 + 6, text.begin(), text.end());
  fx::GifSpec old = OneFrameGif(0, 0);
  old.Gif87 = true;
  Bytes gif87 = fx::Gif(old);
  gif87[4] = '7';
  for (const Bytes* gif : {&withoutTrailer, &afterTrailer, &twoControls, &plainText, &gif87})
    EXPECT_FALSE(InspectGif(*gif, container)) << gif - &withoutTrailer;
}

TEST(RasterContainer, ApngFrameCountMustMatch) {
  // The numbers are big-endian and only their low bytes are set, so a sequence number has to stay
  // below 256.
  const auto fctl = [](std::uint32_t sequence) {
    fx::Bytes data(26, 0);
    data[3] = static_cast<std::uint8_t>(sequence);
    data[7] = data[11] = 1;  // 1 x 1
    return fx::PngChunkSpec{"fcTL", data};
  };
  fx::PngSpec png;
  png.Samples = {1, 2, 3};
  // A frame control placed before the image data makes the default image the first frame of the
  // animation.
  png.BeforeImageData = {{"acTL", {0, 0, 0, 2, 0, 0, 0, 0}}, fctl(0)};
  OfficeImageFormat format;
  OfficeRasterInspection inspection;
  EXPECT_FALSE(
      OfficeRasterContainerInspector::TryInspectCore(fx::Png(png), nullptr, false, format, inspection))
      << "two frames declared, one frame control";
  // Frame controls and frame data share one running sequence: the controls use 0 and 1, so the
  // data chunk begins with 2. The second frame then makes the declared count of 2 true.
  png.AfterImageData = {
      fctl(1),
      {"fdAT", {0, 0, 0, 2, 0x78, 0x9C, 0x63, 0x60, 0x64, 0x62, 0x06, 0x00, 0x00, 0x0E, 0x00, 0x07}}};
  ASSERT_TRUE(
      OfficeRasterContainerInspector::TryInspectCore(fx::Png(png), nullptr, false, format, inspection));
  EXPECT_TRUE(inspection.Container.IsAnimated());
  EXPECT_TRUE(inspection.Container.Frames[0].IsDefaultImage);
  png.BeforeImageData[0].Data[3] = 3;
  EXPECT_FALSE(
      OfficeRasterContainerInspector::TryInspectCore(fx::Png(png), nullptr, false, format, inspection))
      << "three frames declared, two frame controls";
}

TEST(RasterContainer, JpegOrientationTurnsTheCanvas) {
  fx::JpegSpec spec;
  spec.Width = 400;
  spec.Height = 300;
  spec.Segments = {{0xE1, fx::ExifWithOrientation(6)}};
  OfficeImageFormat format;
  OfficeRasterInspection inspection;
  ASSERT_TRUE(
      OfficeRasterContainerInspector::TryInspectCore(fx::Jpeg(spec), nullptr, false, format, inspection));
  // The canvas is reported as displayed, 300 by 400 after the quarter turn, while the frame keeps
  // its stored size and the orientation still to be applied.
  EXPECT_EQ(inspection.Container.Width, 300);
  EXPECT_EQ(inspection.Container.Height, 400);
  EXPECT_EQ(inspection.Container.Frames[0].Width, 400);
  EXPECT_EQ(inspection.Container.Frames[0].Orientation, 6);
}

// An ISO media box that signs itself HEIC but whose header bytes also read
// as a 1 x 1 TGA: the HEIF reader's refusal must stand, not the TGA codec's
// lenient guess.
TEST(RasterContainer, HeifSignedBytesAreTheHeifReadersAlone) {
  // The first four bytes, 0x218 or 536, are the box size and match the buffer. Read as TGA, byte 2
  // means uncompressed true colour, bytes 12 to 15 give 1 by 1 and byte 16 gives 24 bits, so the
  // overlap is real.
  Bytes box(0x218, 0);
  const Bytes head = {0x00, 0x00, 0x02, 0x18, 'f',  't',  'y',  'p',  'h',  'e',
                      'i',  'c',  0x01, 0x00, 0x01, 0x00, 0x18, 0x00, 0x00, 0x00};
  std::copy(head.begin(), head.end(), box.begin());
  OfficeImageFormat format;
  OfficeRasterInspection inspection;
  EXPECT_FALSE(OfficeRasterContainerInspector::TryInspectCore(box, nullptr, false, format, inspection));
  EXPECT_NE(format, OfficeImageFormat::Tga);
}

TEST(RasterDecodeOptions, SettersNameTheirProperty) {
  OfficeRasterDecodeOptions options;
  const auto expectParam = [](auto action, const char* name) {
    try {
      action();
      ADD_FAILURE() << name;
    } catch (const ArgumentOutOfRangeError& error) {
      EXPECT_EQ(error.ParamName(), name);
    }
  };
  expectParam([&] { options.SetMaximumDecodedPixels(0); }, "MaximumDecodedPixels");
  // One above the cap of 50 million pixels; the byte cap tested below is 128 MiB, 134,217,728.
  expectParam([&] { options.SetMaximumDecodedPixels(50'000'001); }, "MaximumDecodedPixels");
  expectParam([&] { options.SetMaximumEncodedBytes(0); }, "MaximumEncodedBytes");
  expectParam([&] { options.SetMaximumEncodedBytes(134'217'729); }, "MaximumEncodedBytes");
  expectParam([&] { options.SetFrameLossPolicy(static_cast<OfficeRasterFrameLossPolicy>(2)); },
              "FrameLossPolicy");
  // This is a plain field with no setter to refuse the value, so the error appears once the
  // options are validated.
  options.MaximumInspectionWorkPixels = 0;
  expectParam([&] { options.Validate(); }, "MaximumInspectionWorkPixels");

  OfficeRasterDecodeInfo failed;
  failed.Message = "M";
  // The reason selects the code at the front: None gives a decode failure, and a set reason gives
  // an unavailable codec.
  EXPECT_STREQ(OfficeRasterDecodeException(failed).what(), "image-decode-failed [None]: M");
  failed.CodecUnavailableReason = OfficeRasterCodecUnavailableReason::NoPlatformCodec;
  EXPECT_STREQ(OfficeRasterDecodeException(failed).what(), "image-codec-unavailable [NoPlatformCodec]: M");
}

TEST(RasterDecodeOptions, AdditionalRetainedBytesMakeAChargedCopy) {
  OfficeRasterDecodeOptions options;
  options.SetFrameIndex(2);
  options.ApplyOrientation = false;
  // Charges add up along the chain of copies, 1,000 + 24 = 1,024, and other settings carry over.
  // The original must stay at 0, so one set of options can serve several decodes.
  const OfficeRasterDecodeOptions charged = options.WithAdditionalRetainedManagedBytes(1'000);
  EXPECT_EQ(charged.RetainedManagedBytes, 1'000);
  EXPECT_EQ(charged.WithAdditionalRetainedManagedBytes(24).RetainedManagedBytes, 1'024);
  EXPECT_EQ(charged.FrameIndex(), 2);
  EXPECT_FALSE(charged.ApplyOrientation);
  EXPECT_EQ(charged.MaximumDecodedPixels(), options.MaximumDecodedPixels());
  EXPECT_EQ(options.RetainedManagedBytes, 0);
  try {
    options.WithAdditionalRetainedManagedBytes(-1);
    ADD_FAILURE() << "negative bytes accepted";
  } catch (const marlune::core::ArgumentOutOfRangeError& error) {
    EXPECT_EQ(error.ParamName(), "bytes");
  }
  // One more byte would pass the largest 64-bit value; a wrapped negative total would defeat the
  // memory budget, so it has to throw.
  options.RetainedManagedBytes = std::numeric_limits<std::int64_t>::max();
  EXPECT_THROW(options.WithAdditionalRetainedManagedBytes(1), marlune::core::OverflowError);
}

TEST(RasterDecoding, TranscodeDimensions) {
  std::string message;
  // The limit is inclusive: 4000 * 2000 is exactly 8,000,000 and passes, while one more row adds
  // 4,000 pixels and fails.
  EXPECT_TRUE(OfficeImagePdfCompatibility::TryValidateTranscodeDimensions(
      OfficeImageInfo(OfficeImageFormat::Tiff, 4000, 2000, 96, 96), 8'000'000, message));
  EXPECT_FALSE(OfficeImagePdfCompatibility::TryValidateTranscodeDimensions(
      OfficeImageInfo(OfficeImageFormat::Tiff, 4000, 2001, 96, 96), 8'000'000, message));
  EXPECT_EQ(message,
            "Detected Tiff requires raster transcoding of 8004000 pixels, exceeding the configured limit of "
            "8000000 pixels.");
}

// A stream that cannot seek and counts its reads.
class ForwardStream final : public Stream {
 public:
  explicit ForwardStream(std::size_t size) : size_(size) {}
  bool CanRead() const override { return true; }
  bool CanWrite() const override { return false; }
  bool CanSeek() const override { return false; }
  std::size_t Read(std::span<std::uint8_t> buffer) override {
    ++reads_;
    // The last piece is cut to what remains, and after that the method returns 0, which marks the
    // end. The reader has no length to consult and must find the size this way.
    const std::size_t take = std::min(buffer.size(), size_ - position_);
    std::fill_n(buffer.data(), take, std::uint8_t{7});
    position_ += take;
    return take;
  }
  int Reads() const { return reads_; }

 private:
  std::size_t size_;
  std::size_t position_ = 0;
  int reads_ = 0;
};

// A seekable stream of the size that counts its reads.
class SeekableStream final : public Stream {
 public:
  explicit SeekableStream(std::int64_t size) : size_(size) {}
  bool CanRead() const override { return true; }
  bool CanWrite() const override { return false; }
  bool CanSeek() const override { return true; }
  std::int64_t Length() const override { return size_; }
  std::int64_t Position() const override { return position_; }
  void Seek(std::int64_t position) override { position_ = position; }
  std::size_t Read(std::span<std::uint8_t> buffer) override {
    ++reads_;
    // The position advances but the buffer is left untouched, so tests on this stream can check
    // sizes and read counts, not contents.
    const auto take = static_cast<std::size_t>(std::min<std::int64_t>(buffer.size(), size_ - position_));
    position_ += static_cast<std::int64_t>(take);
    return take;
  }
  int Reads() const { return reads_; }

 private:
  std::int64_t size_;
  std::int64_t position_ = 0;
  int reads_ = 0;
};

TEST(BoundedStreamReading, MaximumsAndBorrowing) {
  OfficeBoundedStreamReader::Result result;
  SeekableStream exact(1000);
  EXPECT_TRUE(OfficeBoundedStreamReader::TryRead(exact, 1000, {}, result));
  EXPECT_EQ(result.Bytes().size(), 1000u);
  SeekableStream over(1001);
  EXPECT_FALSE(OfficeBoundedStreamReader::TryRead(over, 1000, {}, result));
  EXPECT_EQ(over.Reads(), 0) << "refused before any read";

  MemoryStream memory(Bytes(500, 3));
  // Equal addresses prove that no copy was made, yet the position must still move to the end, as
  // after an ordinary read.
  ASSERT_TRUE(OfficeBoundedStreamReader::TryRead(memory, 1000, {}, result));
  EXPECT_EQ(result.Bytes().data(), memory.Bytes().data()) << "the memory stream's own array";
  EXPECT_EQ(memory.Position(), 500);

  constexpr std::int32_t kMaximum = OfficeBoundedStreamReader::kLargestMaximumBytes;
  for (const std::size_t size : {std::size_t{134'217'681}, std::size_t{134'217'727}}) {
    ForwardStream refused(size);
    EXPECT_FALSE(OfficeBoundedStreamReader::TryRead(refused, kMaximum, {}, result)) << size;
  }
  ForwardStream whole(134'217'728);
  ASSERT_TRUE(OfficeBoundedStreamReader::TryRead(whole, kMaximum, {}, result));
  EXPECT_EQ(result.Bytes().size(), 134'217'728u);

  // A maximum outside 1 to the largest allowed is the caller's mistake and throws, unlike a stream
  // that is too long, which returns false.
  EXPECT_THROW(OfficeBoundedStreamReader::TryRead(memory, 0, {}, result), ArgumentOutOfRangeError);
  EXPECT_THROW(OfficeBoundedStreamReader::TryRead(memory, kMaximum + 1, {}, result), ArgumentOutOfRangeError);
}

}  // namespace
}  // namespace marlune::core::images

namespace marlune::core::images {
namespace {

TEST(RasterDecoding, NetpbmMaps) {
  OfficeRasterDecodeInfo info;
  std::optional<OfficeRasterImage> image;
  // A maximum above 255 takes two big-endian bytes per sample: 0xFFFF scales to 255, and 0x0080 is
  // 128 * 255 / 65535, about 0.5, which must come out as 0. The explicit length 4 is needed
  // because the data contains a zero byte that would end the string early.
  const std::string deep = std::string("P5 2 1 65535\n") + std::string("\xFF\xFF\x00\x80", 4);
  ASSERT_TRUE(OfficeRasterImageDecoder::TryDecode(AsBytes(deep), nullptr, info, image));
  EXPECT_EQ(image->GetPixel(0, 0).R(), 255);
  EXPECT_EQ(image->GetPixel(1, 0).R(), 0);
  const std::string text = "P2 1 1 15\n15\n";
  ASSERT_TRUE(OfficeRasterImageDecoder::TryDecode(AsBytes(text), nullptr, info, image));
  EXPECT_EQ(image->GetPixel(0, 0).G(), 255) << "scaled by the maximum";
  // Found by fuzzing: a 16-bit colour map shorter than its header declares.
  const std::string shortMap = "P6 1 1 256\n\x01\x02\x03";
  // A maximum of 256 is the first to need two bytes per sample, so one RGB pixel takes 6 bytes and
  // 3 are present. The image from the decode before must be cleared too.
  EXPECT_FALSE(OfficeRasterImageDecoder::TryDecode(AsBytes(shortMap), nullptr, info, image));
  EXPECT_FALSE(image.has_value());
}

}  // namespace
}  // namespace marlune::core::images
