/*
 * Feeds generated pictures to the image preparation and checks which are kept byte for byte, which
 * become PNGs and which are refused. An accepted picture comes back as a PreparedImage whose
 * Normalized flag, formats and stream show the path it took; a refusal is a NotSupportedError
 * whose exact wording is compared. The last three tests go through PdfDocument, where caching, a
 * failed add and the drawing of turned pictures come into play.
 */
#include <gtest/gtest.h>

#include "ImageTestSupport.h"
#include "core/Errors.h"
#include "pdf/model/images/PdfImagePreparation.h"
#include "support/CodecFixtures.h"

namespace marlune::pdf {
namespace image_admission_test {
namespace {

// Another test of a unity batch may bring a Bytes of its own.
using testsupport::images::Bytes;

using namespace imagetest;
using core::images::OfficeImageFormat;

// Returns the message without the common prefix, which is why the expected texts begin with a
// space. An admitted picture records a failure and yields an empty string; any other exception
// type passes through to the test framework.
std::string Refusal(const Bytes& bytes) {
  try {
    PdfImagePreparation::PrepareImageBytesCore(Shared(bytes), {});
  } catch (const core::NotSupportedError& error) {
    const std::string message = error.what();
    EXPECT_TRUE(message.starts_with(PdfImagePreparation::kAdmissionPrefix)) << message;
    return message.substr(std::string(PdfImagePreparation::kAdmissionPrefix).size());
  }
  ADD_FAILURE() << "admitted";
  return {};
}

// Payload of a JPEG APP2 segment: the zero-terminated ICC_PROFILE identifier, then chunk 1 of 1,
// then the profile itself.
Bytes IccSegment(const Bytes& profile) {
  Bytes payload{'I', 'C', 'C', '_', 'P', 'R', 'O', 'F', 'I', 'L', 'E', 0, 1, 1};
  payload.insert(payload.end(), profile.begin(), profile.end());
  return payload;
}

TEST(ImageAdmission, JpegsPassThroughOrBecomePng) {
  fx::JpegSpec progressive;
  progressive.Progressive = true;
  for (const Bytes& jpeg : {fx::Jpeg({}), fx::Jpeg(progressive)}) {
    const core::images::ImageBytes bytes = Shared(jpeg);
    const PreparedImage prepared = PdfImagePreparation::PrepareImageBytesCore(bytes, {});
    EXPECT_EQ(prepared.Data, bytes) << "the very buffer";
    EXPECT_FALSE(prepared.Normalized);
    EXPECT_NE(prepared.ImageStream->DictionarySuffix.find("/DCTDecode"), std::string::npos);
  }
  fx::JpegSpec arithmetic;
  arithmetic.Arithmetic = true;
  fx::JpegSpec cmyk;
  cmyk.Components = 4;
  cmyk.AdobeMarker = true;
  // After conversion Info describes the new PNG, while SourceFormat still names what came in.
  for (const Bytes& jpeg : {fx::Jpeg(arithmetic), fx::Jpeg(cmyk)}) {
    const PreparedImage prepared = PdfImagePreparation::PrepareImageBytesCore(Shared(jpeg), {});
    EXPECT_TRUE(prepared.Normalized);
    EXPECT_EQ(prepared.Info.Format(), OfficeImageFormat::Png);
    EXPECT_EQ(prepared.SourceFormat, OfficeImageFormat::Jpeg);
    EXPECT_TRUE(prepared.ImageStream->SoftMask) << "normalised pictures are RGBA PNGs";
  }
  // 0xE2 is the APP2 marker. The same four-component picture was converted just above, so the
  // profile alone causes the refusal.
  cmyk.Segments = {{0xE2, IccSegment(fx::IccProfile("CMYK", "prtr", "Lab "))}};
  EXPECT_EQ(Refusal(fx::Jpeg(cmyk)),
            " A four-component JPEG with an embedded ICC profile cannot be normalized safely.");
}

// A JPEG whose first frame header claims another size.
Bytes WithFrameSize(Bytes jpeg, std::uint16_t width, std::uint16_t height) {
  // The search starts behind the two-byte start marker, and the bound keeps the last byte written,
  // i + 8, inside the buffer. Without an FF C0 marker the bytes come back unchanged.
  for (std::size_t i = 2; i + 8 < jpeg.size(); ++i) {
    if (jpeg[i] != 0xFF || jpeg[i + 1] != 0xC0) continue;
    // After the marker come two length bytes and one precision byte, then height before width,
    // both big-endian. A height of 7000 is 0x1B58 and is stored as 0x1B, 0x58.
    jpeg[i + 5] = static_cast<std::uint8_t>(height >> 8);
    jpeg[i + 6] = static_cast<std::uint8_t>(height);
    jpeg[i + 7] = static_cast<std::uint8_t>(width >> 8);
    jpeg[i + 8] = static_cast<std::uint8_t>(width);
    break;
  }
  return jpeg;
}

// A JPEG goes into the PDF as its own bytes, so they must hold what the
// reader will look for.
TEST(ImageAdmission, JpegsPassThroughOnlyWhole) {
  fx::JpegSpec spec;
  spec.Width = spec.Height = 128;
  Bytes noisy = fx::Jpeg(spec);
  ASSERT_GT(noisy.size(), 1000u);
  // Noise from byte 600 on and no end marker.
  std::uint32_t seed = 12345;
  // The remainder by 255 gives 0 to 254, so the noise never holds 0xFF and cannot form a marker by
  // chance. The fixed seed gives the same bytes on every run.
  for (std::size_t i = 600; i < noisy.size(); ++i) {
    seed = seed * 1103515245 + 12345;
    noisy[i] = static_cast<std::uint8_t>((seed >> 16) % 255);
  }
  EXPECT_EQ(Refusal(noisy),
            " The JPEG data is damaged or incomplete: its markers do not lead from a frame and its scans to an "
            "end marker.");
  EXPECT_EQ(Refusal(WithFrameSize(fx::Jpeg({}), 65535, 65535)),
            " The JPEG frame exceeds the limit of 50000000 pixels.");
  // 7000 x 7000 is 49000000 pixels, just under the limit, so the refusal comes from comparing the
  // frame with the scan data of a 128 x 128 picture.
  EXPECT_EQ(Refusal(WithFrameSize(fx::Jpeg(spec), 7000, 7000)),
            " The JPEG frame declares more pixels than its scan data can hold.");
  // What follows the end marker is never read.
  Bytes trailing = fx::Jpeg({});
  trailing.insert(trailing.end(), {0, 0, 0, 0x12});
  EXPECT_FALSE(PdfImagePreparation::PrepareImageBytesCore(Shared(trailing), {}).Normalized);
}

TEST(ImageAdmission, GifWithIccExtensionIsRefused) {
  fx::GifSpec spec;
  spec.Frames.push_back({0, 0, 1, 1, {1}, -1});
  Bytes gif = fx::Gif(spec);
  // An application extension: an 11-byte block with the identifier ICCRGBG1012, one data sub-block
  // of a single byte, and the terminator.
  const Bytes extension{0x21, 0xFF, 11, 'I', 'C', 'C', 'R', 'G', 'B', 'G', '1', '0', '1', '2', 1, 0, 0};
  // 13 bytes cover the signature and the logical screen descriptor, and 6 more a colour table of
  // two entries, so the extension lands between the table and the first frame.
  gif.insert(gif.begin() + 13 + 6, extension.begin(), extension.end());
  EXPECT_EQ(Refusal(gif), " The embedded ICC profile cannot be retained or normalized safely.");
}

TEST(ImageAdmission, UnidentifiedJpegBytes) {
  // Start and end markers with no frame between them. Such bytes are kept as JPEG, but with an
  // unknown format, a width of 0 and no image stream.
  const Bytes bare{0xFF, 0xD8, 0x00, 0xFF, 0xD9};
  const PreparedImage kept = PdfImagePreparation::PrepareImageBytesCore(Shared(bare), {});
  EXPECT_EQ(kept.Info.Format(), OfficeImageFormat::Unknown);
  EXPECT_EQ(kept.Info.Width(), 0);
  EXPECT_FALSE(kept.ImageStream);
  EXPECT_EQ(kept.SourceFormat, OfficeImageFormat::Jpeg);
  // Refused now rather than when the whole file is written.
  const Bytes twoComponents{0xFF, 0xD8, 0xFF, 0xC0, 0x00, 0x0E, 8,    0, 16,   0,
                            16,   2,    1,    0x11, 0,    2,    0x11, 0, 0xFF, 0xD9};
  EXPECT_EQ(Refusal(twoComponents), " JPEG component count is not supported for PDF embedding.");
  // This entry point does not recognise SVG text; TryPrepareImageKeepingSvg, used in the last
  // test, does.
  EXPECT_EQ(Refusal(Bytes{'<', 's', 'v', 'g', '/', '>'}), " The source image header is not recognized.");
}

TEST(ImageAdmission, AWebpBecomesAnRgbaPng) {
  for (const bool lossless : {true, false}) {
    const PreparedImage prepared =
        PdfImagePreparation::PrepareImageBytesCore(Shared(fx::Webp(16, 8, lossless)), {});
    EXPECT_TRUE(prepared.Normalized);
    EXPECT_EQ(prepared.SourceFormat, OfficeImageFormat::Webp);
    EXPECT_EQ(prepared.Info.Format(), OfficeImageFormat::Png);
    EXPECT_EQ(prepared.ImageStream->Width, 16);
    EXPECT_TRUE(prepared.ImageStream->SoftMask) << "its alpha becomes a soft mask";
  }
  // A lossy 16 x 8 frame header without its frame.
  const Bytes header{'R', 'I', 'F', 'F', 22, 0, 0, 0, 'W',  'E',  'B',  'P', 'V', 'P', '8',
                     ' ', 10,  0,   0,   0,  0, 0, 0, 0x9D, 0x01, 0x2A, 16,  0,   8,   0};
  EXPECT_EQ(Refusal(header), " Detected Webp (image/webp), but it could not be normalized.");
}

TEST(ImageAdmission, Jpeg2000HeicAndAvifBecomePngsAndJpegXrIsRefused) {
  for (const Bytes* picture : {&fx::Jp2Rgb(), &fx::J2kGrey(), &fx::HeicRgb(), &fx::AvifRgb()}) {
    const PreparedImage prepared = PdfImagePreparation::PrepareImageBytesCore(Shared(*picture), {});
    EXPECT_TRUE(prepared.Normalized);
    EXPECT_EQ(prepared.Info.Format(), OfficeImageFormat::Png);
    EXPECT_EQ(prepared.ImageStream->Width, 8);
  }
  EXPECT_EQ(Refusal(fx::JxrRgb()), " Detected JpegXr (image/jxr), but it could not be normalized.");
}

TEST(ImageAdmission, OrientationSwapsTheRecord) {
  fx::JpegSpec spec;
  spec.Width = 40;
  spec.Height = 30;
  // 0xE1 is the APP1 marker that carries Exif data. Orientation 6 is a quarter turn, so the stored
  // 40 x 30 is shown as 30 x 40.
  spec.Segments = {{0xE1, fx::ExifWithOrientation(6)}};
  const PreparedImage prepared = PdfImagePreparation::PrepareImageBytesCore(Shared(fx::Jpeg(spec)), {});
  EXPECT_EQ(prepared.Info.Width(), 30);
  EXPECT_EQ(prepared.Info.Height(), 40);
  EXPECT_EQ(prepared.ImageStream->Orientation, 6);
  EXPECT_EQ(prepared.ImageStream->Width, 40) << "the stream keeps the stored size";
}

TEST(ImageAdmission, CachesByBufferAndByContent) {
  PdfDocument document;
  fx::PngSpec spec;
  spec.Samples = {4, 5, 6};
  const Bytes png = fx::Png(spec);
  const core::images::ImageBytes first = Shared(png);
  const PreparedImage once = document.PrepareImageBytes(first, {});
  const PreparedImage twice = document.PrepareImageBytes(first, {});
  // The second call passes the same buffer and adds no digest, so it is answered by the buffer's
  // identity.
  EXPECT_EQ(document.ImageCache().DigestCount(), 1);
  EXPECT_EQ(once.ImageStream, twice.ImageStream);
  PdfDocument other;
  // A new buffer with equal bytes, in another document, still gets the same stream object, so the
  // content cache reaches across documents.
  const PreparedImage copy = other.PrepareImageBytes(Shared(png), {});
  EXPECT_EQ(copy.ImageStream, once.ImageStream) << "found in the content cache";
}

TEST(ImageAdmission, ContainNeedsPixelSize) {
  PdfDocument document;
  PdfImageRequest request;
  request.Fit = core::images::OfficeImageFit::Contain;
  try {
    // These bytes pass preparation with a width of 0, as tested above, so it is the fitting that
    // fails.
    document.AddImage(Shared({0xFF, 0xD8, 0x00, 0xFF, 0xD9}), Points(10), Points(10), request);
    ADD_FAILURE() << "no error";
  } catch (const core::ArgumentError& error) {
    EXPECT_STREQ(error.what(), "Contain and cover image fitting require image dimensions.");
  }
  EXPECT_TRUE(document.Blocks().empty()) << "nothing is half-added";
}

TEST(ImageAdmission, TurnedTiffKeepsItsOrientationThroughBothPaths) {
  fx::TiffPageSpec page;
  page.Width = 2;
  page.Height = 1;
  // One red pixel on the left and one blue on the right.
  page.Samples = {255, 0, 0, 0, 0, 255};
  page.Orientation = 6;
  const core::images::ImageBytes tiff = Shared(fx::Tiff({page}));
  const auto document = PlainDocument();
  document->AddImage(tiff, Points(50), Points(100));
  PreparedImage prepared;
  std::string error;
  // The second path prepares first and adds afterwards, and must end in the same drawing as
  // AddImage above.
  ASSERT_TRUE(document->TryPrepareImageKeepingSvg(tiff, {}, prepared, error)) << error;
  EXPECT_TRUE(prepared.Normalized);
  document->AddImageCore(prepared, 50, 100, {});
  const std::string file = Save(*document);
  // The matrix maps (x, y) to (y, 1 - x), a clockwise quarter turn that brings the left edge, the
  // red pixel, to the top. The operators are searched in the saved bytes, so the page content must
  // be written unencoded. Both draws use the name Im1.
  EXPECT_EQ(Count(file, "0 -1 1 0 0 1 cm\n/Im1 Do"), 2u) << "one draw for each path";

  // This call reports a refusal through its result and the error text instead of throwing.
  EXPECT_FALSE(document->TryPrepareImageKeepingSvg(Shared({1, 2, 3}), {}, prepared, error));
  EXPECT_TRUE(error.ends_with(" The source image header is not recognized.")) << error;
  // An SVG picture stays a scene; one the importer cannot read completely
  // is refused with the importer's words.
  const std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\"/>";
  ASSERT_TRUE(
      document->TryPrepareImageKeepingSvg(Shared(Bytes(svg.begin(), svg.end())), {}, prepared, error));
  ASSERT_TRUE(prepared.Drawing);
  // SVG pixels count 96 to the inch and points 72, so 10 pixels become 10 x 72 / 96 = 7.5 points.
  EXPECT_DOUBLE_EQ(prepared.Drawing->Width(), 7.5);
  EXPECT_FALSE(prepared.ImageStream);
  const std::string text =
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" "
      "height=\"10\"><text><textPath>a</textPath></text></svg>";
  EXPECT_FALSE(
      document->TryPrepareImageKeepingSvg(Shared(Bytes(text.begin(), text.end())), {}, prepared, error));
  EXPECT_EQ(error,
            "Vantrelox.Pdf cannot import this SVG image completely. Supply an image produced by a renderer "
            "supporting its SVG features.");
}

}  // namespace
}  // namespace image_admission_test
}  // namespace marlune::pdf
