/*
 * Checks the PDF text written for pictures: the operators that draw them on a page, the
 * placeholders later replaced by such drawings, and the dictionaries of image objects. The drawing
 * tests compare exact operator strings, because the order of matrices, clips and marked content
 * decides what is painted and where. The stream tests go from encoded JPEG or PNG bytes to an
 * image stream, and some continue to the dictionary built from it.
 */
#include <gtest/gtest.h>

#include "ImageTestSupport.h"
#include "pdf/writer/images/ImageStreams.h"
#include "pdf/writer/images/PageImageDraw.h"
#include "pdf/writer/images/PdfImageXObjectDictionaryBuilder.h"

namespace marlune::pdf::PdfWriter {
namespace image_draw_test {
namespace {

using namespace imagetest;

// Picture and box start out identical, so each test changes only the field it is about.
PageImage Placed(double x, double y, double w, double h) {
  PageImage image;
  image.X = image.BoxX = x;
  image.Y = image.BoxY = y;
  image.W = image.BoxWidth = w;
  image.H = image.BoxHeight = h;
  image.Name = "Im1";
  return image;
}

std::string Draw(const PageImage& image) {
  std::string content;
  AppendPageImageDraw(content, image);
  return content;
}

TEST(PageImageDraw, CropOrientationAndMarkedContent) {
  PageImage cropped = Placed(10, 20, 100, 50);
  cropped.SourceCrop = core::images::OfficeImageSourceCrop{0.1, 0.1, 0.1, 0.1};
  // The placement matrix maps the unit square to the picture's area, so the crop that follows it
  // is in unit coordinates: it starts at 0.1 and is 1 - 0.1 - 0.1 = 0.8 wide and high.
  EXPECT_EQ(Draw(cropped), "q\n100 0 0 50 10 20 cm\n0.1 0.1 0.8 0.8 re W n\n/Im1 Do\nQ\n");

  PageImage turned = Placed(0, 0, 100, 200);
  turned.Orientation = 6;
  // The second matrix maps (x, y) to (y, 1 - x), a quarter turn clockwise within the unit square,
  // so the stored top edge ends up on the right.
  EXPECT_NE(Draw(turned).find("0 -1 1 0 0 1 cm\n/Im1 Do"), std::string::npos);

  PageImage figure = Placed(0, 0, 10, 10);
  figure.AltText = u"Logo";
  const std::string marked = Draw(figure);
  // The marked content encloses the whole q and Q pair, so the two kinds of nesting do not cross.
  EXPECT_TRUE(marked.starts_with("/Figure << /Alt (Logo) >> BDC\nq\n")) << marked;
  EXPECT_TRUE(marked.ends_with("Q\nEMC\n")) << marked;

  PageImage inline_ = Placed(0, 0, 10, 10);
  // Alternative text of spaces alone does not make a figure, so the artifact flag decides the tag.
  inline_.AltText = u"  ";
  inline_.IsArtifact = true;
  EXPECT_TRUE(Draw(inline_).starts_with("/Artifact << /Type /Layout >> BDC\n"));
  // Suppression wins although the artifact flag is still set.
  inline_.SuppressMarkedContent = true;
  EXPECT_TRUE(Draw(inline_).starts_with("q\n"));

  PageImage clipped = Placed(10, 20, 100, 50);
  clipped.ClipPath = core::drawing::OfficeClipPath::Rectangle(40, 30);
  // The clip hangs from the top of the box: 20 + 50 - 30 gives its lower edge at 40.
  EXPECT_TRUE(Draw(clipped).starts_with("q\n10 40 40 30 re W n\nq\n")) << Draw(clipped);
  // A captured transform moves the clip and the picture together.
  clipped.CapturedTransform = core::OfficeTransform::Scale(2, 2);
  const std::string moved = Draw(clipped);
  EXPECT_TRUE(moved.starts_with("q\n2 0 0 2 0 0 cm\nq\n10 40 40 30 re W n\n")) << moved;
  // One Q each closes the picture, its clip and the captured transform, so no state leaks into
  // later content.
  EXPECT_TRUE(moved.ends_with("Q\nQ\nQ\n")) << moved;
  // Canvas clips with groups between them and the picture stand in their
  // own spaces, outermost first, before the picture's remaining moves.
  clipped.CanvasClips = {{0, 0, 60, 60, core::OfficeTransform()},
                         {5, 5, 50, 50, core::OfficeTransform::Translate(10, 0)}};
  clipped.CapturedTransform = core::OfficeTransform::Translate(10, 0).Then(core::OfficeTransform::Scale(2, 2));
  // The second clip runs from 5 to 50, hence a width of 45. The captured transform takes x to 2(x
  // + 10) = 2x + 20; once the translation by 10 has been written, the remaining matrix is 2x + 10.
  const std::string chained = Draw(clipped);
  EXPECT_TRUE(chained.starts_with("q\n0 0 60 60 re W n\n1 0 0 1 10 0 cm\n5 5 45 45 re W n\n"
                                  "2 0 0 2 10 0 cm\nq\n10 40 40 30 re W n\n"))
      << chained;
}

TEST(PageImageDraw, Tokens) {
  InlineImageDrawTokens tokens;
  EXPECT_EQ(tokens.Allocate(), "\n%VTLX_INLINE_IMAGE_000001\n");
  std::string token;
  // Numbers are padded to six digits, and the millionth simply grows to seven.
  for (int i = 2; i <= 1'000'000; ++i) token = tokens.Allocate();
  EXPECT_EQ(token, "\n%VTLX_INLINE_IMAGE_1000000\n");

  PageImage image = Placed(0, 0, 10, 10);
  image.InlineDrawToken = "\n%VTLX_INLINE_IMAGE_000002\n";
  const std::string content = "BT\nET\n%VTLX_INLINE_IMAGE_000002\n\n%VTLX_INLINE_IMAGE_000009\nS\n";
  // The token of the given image becomes its drawing. Number 000009 belongs to no image here and
  // stays; it starts with a percent sign, so a PDF reader takes it as a comment.
  EXPECT_EQ(ReplaceInlineImageDrawTokens(content, {image}),
            "BT\nET\nq\n10 0 0 10 0 0 cm\n/Im1 Do\nQ\n\n%VTLX_INLINE_IMAGE_000009\nS\n");
}

TEST(ImageStreams, JpegDataOfUnidentifiedPictures) {
  PdfImageStream stream;
  std::string error;
  // Only the start and end markers are present, so there is no frame header to read. Width and
  // height then come from the requested size, 100.5 by 50.5, and RGB is assumed.
  const Bytes bare{0xFF, 0xD8, 0xFF, 0xD9};
  ASSERT_TRUE(TryBuildImageStream(Shared(bare), {}, stream, error, {}, 100.5, 50.5)) << error;
  EXPECT_EQ(stream.Width, 100);
  EXPECT_EQ(stream.Height, 50);
  EXPECT_EQ(stream.DictionarySuffix, " /ColorSpace /DeviceRGB /BitsPerComponent 8 /Filter /DCTDecode");
  // A size of 0.4 would leave no pixels, so the width is raised to 1.
  ASSERT_TRUE(TryBuildImageStream(Shared(bare), {}, stream, error, {}, 0.4, 0.4));
  EXPECT_EQ(stream.Width, 1);

  // The frame header declares 8 bits, 16 x 16 pixels and two components, a count that is refused.
  const Bytes twoComponents{0xFF, 0xD8, 0xFF, 0xC0, 0x00, 0x0E, 8, 0, 16, 0, 16, 2, 1, 0x11, 0, 2, 0x11, 0, 0xFF, 0xD9};
  EXPECT_FALSE(TryBuildImageStream(Shared(twoComponents), {}, stream, error, {}, 10, 10));
  EXPECT_EQ(error, "JPEG component count is not supported for PDF embedding.");
}

TEST(ImageStreams, IccProfilesOfJpegAndPng) {
  fx::JpegSpec jpeg;
  jpeg.Segments = {{0xE2, [] {
                      // An ICC profile in a JPEG travels in APP2 segments that open with this
                      // zero-terminated name, then the chunk's number and the number of chunks,
                      // here 1 of 1.
                      Bytes payload{'I', 'C', 'C', '_', 'P', 'R', 'O', 'F', 'I', 'L', 'E', 0, 1, 1};
                      const Bytes profile = fx::IccProfile();
                      payload.insert(payload.end(), profile.begin(), profile.end());
                      return payload;
                    }()}};
  const core::images::ImageBytes bytes = Shared(fx::Jpeg(jpeg));
  const PdfImageStream stream = CreatePreparedJpegStream(bytes, core::images::OfficeImageInfo(
                                                                    core::images::OfficeImageFormat::Jpeg, 8, 8, 72, 72),
                                                         {}, 3);
  ASSERT_TRUE(stream.IccProfile);
  EXPECT_EQ(PdfImageXObjectDictionaryBuilder::ResolveDictionarySuffix(stream, 7),
            " /ColorSpace [/ICCBased 7 0 R] /BitsPerComponent 8 /Filter /DCTDecode");
  EXPECT_TRUE(PdfImageXObjectDictionaryBuilder::BuildImageIccDictionary(stream).starts_with("<< /N 3 /Alternate /DeviceRGB"));

  // Both profiles fail on a grey picture: the first describes RGB, and the second is grey but a
  // device link, which joins devices instead of describing one.
  for (const Bytes& profile : {fx::IccProfile(), fx::IccProfile("GRAY", "link")}) {
    fx::PngSpec grey;
    grey.ColourType = 0;
    grey.Samples = {9};
    grey.BeforeImageData = {fx::IccpChunk(profile)};
    PdfImageStream png;
    std::string error;
    EXPECT_FALSE(TryBuildImageStream(Shared(fx::Png(grey)),
                                     core::images::OfficeImageInfo(core::images::OfficeImageFormat::Png, 1, 1, 96, 96),
                                     png, error, {}, 1, 1));
    EXPECT_EQ(error, "The embedded ICC profile is not a compatible Gray, RGB, or CMYK image profile.");
  }
}

TEST(ImageStreams, DictionaryOrder) {
  PdfImageStream image;
  image.Data = Shared({1, 2, 3});
  image.Width = 2;
  image.Height = 1;
  image.DictionarySuffix = " /ColorSpace /DeviceRGB /BitsPerComponent 8";
  EXPECT_EQ(PdfImageXObjectDictionaryBuilder::BuildStreamDictionary(image, std::nullopt, 5),
            "<< /Type /XObject /Subtype /Image /Width 2 /Height 1 /ColorSpace /DeviceRGB /BitsPerComponent 8 /SMask 5 0 R "
            "/Length 3 >>");
  // A picture without width has no valid dictionary, so the builder throws.
  image.Width = 0;
  EXPECT_THROW(PdfImageXObjectDictionaryBuilder::BuildStreamDictionary(image, std::nullopt, std::nullopt),
               core::ArgumentOutOfRangeError);
}

}  // namespace
}  // namespace image_draw_test
}  // namespace marlune::pdf::PdfWriter
