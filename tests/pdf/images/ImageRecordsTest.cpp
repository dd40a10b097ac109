/*
 * Checks the value rules of the picture records: styles, content blocks, header and footer
 * pictures, table cell pictures and watermarks. A refused value must raise a given error type,
 * name the parameter and carry an exact message, which ExpectError compares, so rewording a
 * message in the library breaks a test here. Accepted values are then read back to show what was
 * normalised or filled in by default. The pictures come from Picture(), since the rules under test
 * concern the record around the bytes and not the pixels.
 */
#include <gtest/gtest.h>

#include "../PdfTestSupport.h"
#include "ImageTestSupport.h"
#include "core/Errors.h"
#include "pdf/model/images/ImageBlock.h"
#include "pdf/model/images/PdfTableCellImage.h"
#include "pdf/model/running/PdfHeaderFooterImage.h"
#include "pdf/model/running/PdfWatermarks.h"

namespace marlune::pdf {
namespace {

using namespace imagetest;
using pdftest::ExpectError;

// Builds a new shared buffer at each call, so two calls give equal bytes at different addresses.
// Tests that compare buffers by pointer rely on this.
core::images::ImageBytes Picture() {
  fx::PngSpec spec;
  spec.Samples = {1, 2, 3};
  return Shared(fx::Png(spec));
}

TEST(ImageRecords, StyleSettersRefuseBadValues) {
  PdfImageStyle style;
  // Justify is a valid alignment for text but has no meaning for a picture, so the setter refuses
  // it although the enum holds it.
  ExpectError<core::ArgumentError>([&] { style.SetAlign(PdfAlign::Justify); }, "Align",
                                   "Image alignment must be Left, Center, Right, Start, or End.");
  // End is resolved when it is set: the getter gives back Right, so code that reads the style
  // needs no case for End.
  style.SetAlign(PdfAlign::End);
  EXPECT_EQ(style.Align(), PdfAlign::Right);
  // The constructor counts in EMU, so this is the smallest negative length there is, far below a
  // point.
  ExpectError<core::ArgumentError>([&] { style.SetSpacingBefore(core::OfficeLength(-1)); }, "SpacingBefore",
                                   "Image spacing before must be a non-negative finite value.");
  ExpectError<core::ArgumentOutOfRangeError>([&] { style.SetRotationAngle(std::nan("")); }, "RotationAngle",
                                             "PDF image rotation angle must be finite.");
  ExpectError<core::ArgumentError>([&] { style.SetAltText(u" "); }, "AltText",
                                   "Parameter 'AltText' cannot be empty or whitespace.");
  // The cast makes a value outside the named fit modes, which the type system would let through;
  // the setter has to check the range itself.
  ExpectError<core::ArgumentOutOfRangeError>(
      [&] { style.SetFit(static_cast<core::images::OfficeImageFit>(3)); }, "Fit",
      "Unsupported image fit mode.");
  style.SetSourceCrop(PdfImageSourceCrop(0.1, 0, 0, 0.2));
  style.SetClipPath(core::drawing::OfficeClipPath::Rectangle(5, 5));
  // The clone must carry the optional parts too. The crop's fourth argument is the bottom edge,
  // hence 0.2, and the clip keeps its width of 5.
  const PdfImageStylePtr copy = style.Clone();
  EXPECT_EQ(copy->SourceCrop()->Bottom(), 0.2);
  EXPECT_EQ(copy->ClipPath()->Width(), 5);
}

// The options keep a copy of the style they are given that nothing changes,
// so a later change of the caller's style reaches neither them nor their
// copies, and the copies share the one record.
TEST(ImageRecords, TheOptionsImageStyleIsTheirOwnAndFixed) {
  PdfImageStyle style;
  style.SetAlign(PdfAlign::Center);
  PdfCreateOptions options;
  options.SetDefaultImageStyle(&style);
  // Changes the caller's style after it was handed over. The options must still say Center below.
  style.SetAlign(PdfAlign::Right);
  ASSERT_TRUE(options.DefaultImageStyle());
  EXPECT_EQ(options.DefaultImageStyle()->Align(), PdfAlign::Center);
  // Compares the pointers, not the contents: the cloned options hold the same style record. That
  // sharing is sound because the record does not change after it is stored.
  EXPECT_EQ(options.Clone()->DefaultImageStyle(), options.DefaultImageStyle());
  options.SetDefaultImageStyle(nullptr);
  EXPECT_FALSE(options.DefaultImageStyle());
}

TEST(ImageRecords, BlocksLinksAndClips) {
  PreparedImage prepared;
  prepared.Data = Picture();
  // Contents describe a link, so giving them without a URI is refused; the reverse, a URI without
  // contents, gets the default text "Image" below.
  ExpectError<core::ArgumentError>([&] { ImageBlock(prepared, 10, 10, nullptr, std::nullopt, u"Logo"); },
                                   "linkContents", "Image link contents require a link URI.");
  ExpectError<core::ArgumentError>(
      [&] { ImageBlock(prepared, 10, 10, nullptr, u"a b\x01", std::nullopt); }, "linkUri",
      "Parameter 'linkUri' must be an absolute URI or a relative URI action target.");
  ExpectError<core::ArgumentOutOfRangeError>(
      [&] { ImageBlock(prepared, 0, 10, nullptr, std::nullopt, std::nullopt); }, "width",
      "Parameter 'width' must be a finite positive number.");
  EXPECT_EQ(ImageBlock(prepared, 10, 10, nullptr, u"https://example.com", std::nullopt).LinkContents(),
            u"Image");

  PdfDocument document;
  PdfImageRequest clipped;
  // The clip is 20 wide and the picture box 10, so it sticks out on the right although its height
  // of 5 fits.
  clipped.ClipPath = core::drawing::OfficeClipPath::Rectangle(20, 5);
  ExpectError<core::ArgumentOutOfRangeError>(
      [&] { document.AddImage(Picture(), Points(10), Points(10), clipped); }, "clipPath",
      "Clip paths must fit inside the image width and height.");
  clipped.ClipPath = core::drawing::OfficeClipPath::Empty();
  EXPECT_NO_THROW(document.AddImage(Picture(), Points(10), Points(10), clipped))
      << "an empty clip fits any box";
  const PdfAddedImage added = document.AddImage(Picture(), Points(10), Points(20));
  EXPECT_EQ(added.Height, Points(20));
  // Two blocks after three calls: the refused clip must leave nothing behind in the document, so
  // the check has to come before the block is added.
  EXPECT_EQ(document.Blocks().size(), 2u);
}

TEST(ImageRecords, HeaderFooterAndTableCellPictures) {
  const auto style = std::make_shared<PdfImageStyle>();
  ExpectError<core::ArgumentError>(
      [&] { PdfHeaderFooterImage(Picture(), Points(10), Points(10), PdfAlign::Justify, style); }, "align",
      "PDF header/footer image alignment must be Left, Center, Right, Start, or End.");
  ExpectError<core::ArgumentNullError>(
      [&] { PdfHeaderFooterImage(Picture(), Points(10), Points(10), PdfAlign::Left, nullptr); }, "style",
      "Parameter 'style' cannot be null.");
  const PdfHeaderFooterImage header(Picture(), Points(30), Points(10), PdfAlign::End, style);
  // The shared style had no alignment set. The constructor's End argument ends up in the header's
  // style, already resolved to Right.
  EXPECT_EQ(header.Style()->Align(), PdfAlign::Right);
  const auto headerBlock = header.ToImageBlock();
  EXPECT_EQ(headerBlock->Image().Data, header.Image().Data) << "the stored picture, not a copy";
  EXPECT_EQ(headerBlock->Width(), 30);
  // A PreparedImage can be passed in place of raw bytes. The Normalized flag is set by hand as a
  // marker: finding it in the new record shows that the prepared picture was taken over whole.
  PreparedImage admitted = header.Image();
  admitted.Normalized = true;
  const PdfHeaderFooterImage reused(admitted, Points(30), Points(10), PdfAlign::Left, style);
  EXPECT_EQ(reused.Image().ImageStream, admitted.ImageStream) << "an admitted picture is not admitted again";
  EXPECT_TRUE(reused.Image().Normalized);
  // The overload for prepared pictures skips admission but not the size checks, so a zero width is
  // still refused.
  ExpectError<core::ArgumentOutOfRangeError>(
      [&] { PdfHeaderFooterImage(admitted, Points(0), Points(10), PdfAlign::Left, style); }, "width",
      "Parameter 'width' must be a finite positive number.");

  ExpectError<core::ArgumentError>(
      [&] { PdfTableCellImage(Picture(), Points(10), Points(10), nullptr, std::nullopt, u"x"); },
      "linkContents", "Table cell image link contents require a link URI.");
  const PdfTableCellImage cell(Picture(), Points(10), Points(10), nullptr, u"https://example.com",
                               std::nullopt);
  EXPECT_EQ(cell.LinkContents(), u"Table cell image");
  // A cell picture is given its alignment when the block is made, so the cell passes its own
  // alignment here and it lands in the block's style.
  EXPECT_EQ(cell.ToImageBlock(PdfAlign::Center)->Style()->Align(), PdfAlign::Center);
}

TEST(ImageRecords, Watermarks) {
  ExpectError<core::ArgumentError>([] { PdfTextWatermark(u"  "); }, "Text",
                                   "Parameter 'Text' cannot be empty or whitespace.");
  PdfTextWatermark text(u"TASLAK");
  // The defaults are part of the contract: changing one alters the look of documents that set
  // nothing.
  EXPECT_EQ(text.FontSize(), Points(54));
  EXPECT_EQ(text.Opacity(), 0.12);
  EXPECT_EQ(text.RotationAngle(), -35);
  ExpectError<core::ArgumentOutOfRangeError>(
      [&] { text.SetOpacity(1.5); }, "Opacity",
      "PDF watermark opacity must be a finite number between 0 and 1.");
  // A number just cast to the enum must be refused at the setter, before a writer has to look up a
  // font for it.
  ExpectError<core::ArgumentOutOfRangeError>(
      [&] { text.SetFont(static_cast<PdfStandardFont>(12)); }, "Font",
      "PDF watermark font must be one of the supported standard PDF fonts.");
  PdfImageWatermark image(Picture(), Points(100), Points(50));
  EXPECT_EQ(image.Opacity(), 0.16);
  // Compares contents through the pointer, so the test holds whether or not the snapshot is a
  // separate copy.
  EXPECT_EQ(image.DataSnapshot(), *image.Image().Data);
  ExpectError<core::ArgumentOutOfRangeError>(
      [&] { image.SetOpacity(-0.1); }, "Opacity",
      "PDF image watermark opacity must be a finite number between 0 and 1.");
}

}  // namespace
}  // namespace marlune::pdf
