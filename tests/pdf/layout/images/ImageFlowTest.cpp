/*
 * Checks how pictures are sized, moved between pages and columns, linked, aligned and clipped.
 * Most tests add pictures to a document, lay it out with Lay and compare the page images with
 * positions worked out by hand, where Y is the picture's bottom edge. The last two save the
 * document and look for the drawing operators in the bytes. The PNG is the same throughout, so the
 * differences come from the requested size, the request and the blocks around the picture.
 */
#include <gtest/gtest.h>

#include "../../images/ImageTestSupport.h"
#include "core/Errors.h"
#include "pdf/layout/passes/LayoutPassLoop.h"
#include "pdf/model/blocks/ContainerBlock.h"
#include "pdf/model/blocks/MultiColumnBlock.h"
#include "pdf/model/blocks/PdfBlocks.h"

namespace marlune::pdf {
namespace {

using namespace imagetest;

// A 2 x 1 RGB PNG (its pixel size matters only to contain and cover).
core::images::ImageBytes Picture() {
  // The lambda runs on the first call only, so the tests share one encoded picture.
  static const core::images::ImageBytes picture = [] {
    fx::PngSpec spec;
    spec.Width = 2;
    // Two pixels of three channels each.
    spec.Samples = {1, 2, 3, 4, 5, 6};
    return Shared(fx::Png(spec));
  }();
  return picture;
}

PdfWriter::LayoutResult Lay(PdfDocument& document) {
  return LayoutBlocks(document.Blocks(), document.Options(), {});
}

PdfImageStylePtr Style(const std::function<void(PdfImageStyle&)>& configure) {
  auto style = std::make_shared<PdfImageStyle>();
  configure(*style);
  return style;
}

// Letter pages with 72 pt margins: the frame is 468 pt wide, from y 720 down to 72.
TEST(ImageFlow, ShrinkToFitScalesToTheFrameWidth) {
  PdfDocument document;
  PdfImageRequest request;
  request.Style = Style([](PdfImageStyle& s) { s.SetShrinkToFit(true); });
  document.AddImage(Picture(), Points(936), Points(100), request);
  const PdfWriter::LayoutResult result = Lay(document);
  const PdfWriter::PageImage& image = result.Pages.at(0).Images.at(0);
  // The width is halved from 936 to 468 and the height follows from 100 to 50, which puts the
  // bottom edge at 720 - 50 = 670.
  EXPECT_DOUBLE_EQ(image.W, 468);
  EXPECT_DOUBLE_EQ(image.H, 50);
  EXPECT_DOUBLE_EQ(image.Y, 670);

  PdfDocument refused;
  // The same size without a style that shrinks is an error and is not scaled silently.
  refused.AddImage(Picture(), Points(936), Points(100));
  try {
    Lay(refused);
    ADD_FAILURE() << "no error";
  } catch (const core::ArgumentError& error) {
    EXPECT_STREQ(error.what(), "Image width exceeds the available page content width.");
  }
}

TEST(ImageFlow, MovesWholeAndDropsSpacingAtAFrameTop) {
  PdfDocument document;
  PdfImageRequest spaced;
  spaced.SpacingBefore = Points(30);
  document.AddImage(Picture(), Points(100), Points(50), spaced);
  document.AddBlock(std::make_shared<SpacerBlock>(500));
  // The first picture and the spacer bring the cursor to 720 - 50 - 500 = 170. Only 98 points are
  // left above the bottom margin, so this one goes to the next page, where its bottom edge is 720
  // - 200 = 520.
  document.AddImage(Picture(), Points(100), Points(200), spaced);
  const PdfWriter::LayoutResult result = Lay(document);
  ASSERT_EQ(result.Pages.size(), 2u);
  EXPECT_DOUBLE_EQ(result.Pages[0].Images.at(0).Y, 670) << "no spacing at the top of the frame";
  EXPECT_EQ(result.Pages[0].Images.size(), 1u);
  EXPECT_DOUBLE_EQ(result.Pages[1].Images.at(0).Y, 520) << "moved whole, without its spacing";
}

TEST(ImageFlow, WaitsForAWideEnoughColumnAndDrawsInContentOrderInsidePanels) {
  PdfDocument source;
  source.AddImage(Picture(), Points(200), Points(50));
  // The block is taken from a document so that AddImage builds it. Both layouts below then use the
  // same block.
  const PdfBlockList image{source.Blocks().back()};

  // Columns of 100 and 300 pt: the picture fits only the second one.
  auto columns = std::make_shared<PdfMultiColumnOptions>();
  columns->SetColumnCount(2);
  columns->SetGap(Points(12));
  const std::vector<PdfFlowColumnPtr> definitions{
      std::make_shared<PdfFlowColumn>(PdfColumnWidth::Fixed(Points(100)), Points(12)),
      std::make_shared<PdfFlowColumn>(PdfColumnWidth::Fixed(Points(300)))};
  columns->SetColumnDefinitions(&definitions);
  PdfDocument flowing;
  flowing.AddBlock(std::make_shared<MultiColumnBlock>(&image, columns));
  const PdfWriter::LayoutResult inColumns = Lay(flowing);
  ASSERT_EQ(inColumns.Pages.size(), 1u);
  // The left margin, the narrow column and the gap add up to 184, the left edge of the second
  // column.
  EXPECT_DOUBLE_EQ(inColumns.Pages[0].Images.at(0).X, 72 + 100 + 12);
  EXPECT_FALSE(inColumns.Pages[0].Images[0].InlineDrawToken);

  // Inside a panel the draw stands in the content where the picture does.
  PdfDocument panelled;
  panelled.AddBlock(std::make_shared<ContainerBlock>(&image, true, nullptr));
  const PdfWriter::LayoutResult inPanel = Lay(panelled);
  const PdfWriter::PageImage& drawn = inPanel.Pages.at(0).Images.at(0);
  // Fatal, because the next check dereferences the token.
  ASSERT_TRUE(drawn.InlineDrawToken);
  EXPECT_NE(inPanel.ContentStore->ReadBytes(inPanel.Pages[0].Content).find(*drawn.InlineDrawToken),
            std::string::npos);
}

// A picture taller than the page that shrinks to fit inside a panel leaves
// the panel's paddings free: it is admitted with them and drawn above them.
TEST(ImageFlow, ShrinkToFitLeavesTheRoomOfThePanelsPaddings) {
  struct Case {
    const char* Name;
    double Top, Bottom;
    bool PadFragments;
  };
  for (const Case& c : {Case{"padded on every fragment", 30, 20, true},
                        Case{"closing padding not reserved on fragments", 0, 20, false}}) {
    SCOPED_TRACE(c.Name);
    PdfDocument source;
    PdfImageRequest request;
    request.Style = Style([](PdfImageStyle& s) { s.SetShrinkToFit(true); });
    source.AddImage(Picture(), Points(100), Points(2000), request);
    const PdfBlockList content{source.Blocks().back()};
    auto style = std::make_shared<PdfPanelStyle>();
    style->SetPaddingX(Points(0));
    style->SetTopPaddingOverride(c.Top);
    style->SetBottomPaddingOverride(c.Bottom);
    style->PadFragments = c.PadFragments;
    PdfDocument document;
    document.AddBlock(std::make_shared<ContainerBlock>(&content, false, style));
    const PdfWriter::LayoutResult result = Lay(document);
    ASSERT_EQ(result.Pages.size(), 1u);
    const PdfWriter::PageImage& image = result.Pages[0].Images.at(0);
    // The frame is 648 points high. The first case leaves 648 - 30 - 20 = 598 for the picture, the
    // second 648 - 20 = 628. In both the bottom edge stands at 72 + 20 = 92.
    EXPECT_NEAR(image.H, 648 - c.Top - c.Bottom, 1e-9);
    EXPECT_NEAR(image.Y, 72 + c.Bottom, 1e-9);
  }
}

TEST(ImageFlow, KeepsWithTheNextBlock) {
  PdfDocument document;
  document.AddImage(Picture(), Points(100), Points(400));
  PdfImageRequest kept;
  kept.Style = Style([](PdfImageStyle& s) { s.SetKeepWithNext(true); });
  document.AddImage(Picture(), Points(100), Points(100), kept);  // fits below the first one...
  document.AddImage(Picture(), Points(100), Points(200));        // ...but not with this one
  // The first picture leaves 248 points. The kept one needs 100 and would fit, but together with
  // the next it needs 300, so both move.
  const PdfWriter::LayoutResult result = Lay(document);
  ASSERT_EQ(result.Pages.size(), 2u);
  EXPECT_EQ(result.Pages[0].Images.size(), 1u);
  EXPECT_EQ(result.Pages[1].Images.size(), 2u);
}

TEST(ImageFlow, LinksCoverTheDrawnPicture) {
  PdfDocument document;
  PdfImageRequest linked;
  linked.LinkUri = u"https://example.com/a";
  document.AddImage(Picture(), Points(100), Points(50), linked);
  document.AddImage(Picture(), Points(100), Points(50));
  const PdfWriter::LayoutResult result = Lay(document);
  const auto& annotations = result.Pages.at(0).Annotations;
  // The second picture has no link and must not add an annotation.
  ASSERT_EQ(annotations.size(), 1u);
  EXPECT_DOUBLE_EQ(annotations[0].X1, 72);
  EXPECT_DOUBLE_EQ(annotations[0].Y1, 670);
  EXPECT_DOUBLE_EQ(annotations[0].X2, 172);
  EXPECT_DOUBLE_EQ(annotations[0].Y2, 720);
  // The request sets no text for the link, so this is the default.
  EXPECT_EQ(annotations[0].Contents, u"Image");
}

TEST(ImageFlow, AlignmentPlacesThePictureInTheFrame) {
  const auto document = PlainDocument();
  for (const PdfAlign align : {PdfAlign::Center, PdfAlign::Right, PdfAlign::End}) {
    PdfImageRequest request;
    request.Align = align;
    document->AddImage(Picture(), Points(100), Points(10), request);
  }
  // The search runs over the saved bytes, so it works only while the page content is written
  // uncompressed.
  const std::string file = Save(*document);
  // The six numbers are the image matrix: width, two zeros, height, x and y. The pictures are 10
  // points high and stacked from 720 down, so their y values are 710, 700 and 690.
  EXPECT_NE(file.find("100 0 0 10 256 710 cm"), std::string::npos) << "centred: 72 + (468 - 100) / 2";
  EXPECT_NE(file.find("100 0 0 10 440 700 cm"), std::string::npos) << "right: 72 + 468 - 100";
  EXPECT_NE(file.find("100 0 0 10 440 690 cm"), std::string::npos) << "End is Right";
}

TEST(ImageFlow, CoverClipsToTheBox) {
  const auto document = PlainDocument();
  PdfImageRequest request;
  request.Fit = core::images::OfficeImageFit::Cover;
  document->AddImage(Picture(), Points(50), Points(50), request);
  const std::string file = Save(*document);
  // To cover a box of 50 x 50 the 2 x 1 picture is drawn 100 x 50. The extra 50 is shared by both
  // sides, so it starts at 72 - 25 = 47. The outer q and Q confine the clip to this picture.
  EXPECT_NE(file.find("q\n72 670 50 50 re W n\nq\n100 0 0 50 47 670 cm\n/Im1 Do\nQ\nQ\n"), std::string::npos);
}

}  // namespace
}  // namespace marlune::pdf
