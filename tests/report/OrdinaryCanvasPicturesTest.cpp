// Drawing canvases as Word writes them (wpc:wpc in a w:drawing) that hold
// pictures: each picture drawn at its own offset from the canvas's corner,
// in line with the text or at the canvas's page position behind it,
// converted through the export as a host calls it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "OrdinaryDocuments.h"
#include "support/ImageFixtures.h"
#include "support/StackLimitedThread.h"

namespace marlune::report::testing {
namespace {

using word::fixture::ExtraPart;

std::string Frame(double x, double y, double width, double height) {
  return "<a:xfrm><a:off x=\"" + Emu(x) + "\" y=\"" + Emu(y) + "\"/><a:ext cx=\"" + Emu(width) + "\" cy=\"" +
         Emu(height) + "\"/></a:xfrm><a:prstGeom prst=\"rect\"><a:avLst/></a:prstGeom>";
}

// A picture of the canvas, 80 x 60 pt at (20, 10) from its corner.
std::string Picture(const std::string& blip, const std::string& description = "") {
  return "<pic:pic xmlns:pic=\"http://schemas.openxmlformats.org/drawingml/2006/picture\"><pic:nvPicPr>"
         "<pic:cNvPr id=\"3\" name=\"Picture 3\"" +
         description +
         "/><pic:cNvPicPr/></pic:nvPicPr><pic:blipFill><a:blip "
         "r:embed=\"" +
         blip + "\"/><a:stretch><a:fillRect/></a:stretch></pic:blipFill><pic:spPr>" + Frame(20, 10, 80, 60) +
         "</pic:spPr></pic:pic>";
}

// A green rectangle of the canvas, 60 x 40 pt at (120, 20).
const std::string kRectangle =
    "<wps:wsp><wps:cNvSpPr/><wps:spPr>" + Frame(120, 20, 60, 40) +
    "<a:solidFill><a:srgbClr val=\"00AA00\"/></a:solidFill></wps:spPr><wps:bodyPr/></wps:wsp>";

// A 200 x 100 pt canvas holding the children, in line or behind the text
// at page position (100, 300).
std::string Canvas(bool anchored, const std::string& children) {
  const std::string extent = "<wp:extent cx=\"" + Emu(200) + "\" cy=\"" + Emu(100) +
                             "\"/><wp:effectExtent l=\"0\" t=\"0\" r=\"0\" b=\"0\"/>";
  const std::string graphic =
      "<wp:docPr id=\"2\" name=\"Canvas 2\"/><wp:cNvGraphicFramePr/>"
      "<a:graphic xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\">"
      "<a:graphicData uri=\"http://schemas.microsoft.com/office/word/2010/wordprocessingCanvas\"><wpc:wpc>"
      "<wpc:bg/><wpc:whole><a:ln><a:noFill/></a:ln></wpc:whole>" +
      children + "</wpc:wpc></a:graphicData></a:graphic>";
  if (!anchored)
    return "<w:r><w:drawing><wp:inline distT=\"0\" distB=\"0\" distL=\"0\" distR=\"0\">" + extent + graphic +
           "</wp:inline></w:drawing></w:r>";
  return "<w:r><w:drawing><wp:anchor distT=\"0\" distB=\"0\" distL=\"0\" distR=\"0\" simplePos=\"0\" "
         "relativeHeight=\"3\" behindDoc=\"1\" locked=\"0\" layoutInCell=\"1\" allowOverlap=\"1\">"
         "<wp:simplePos x=\"0\" y=\"0\"/><wp:positionH relativeFrom=\"page\"><wp:posOffset>" +
         Emu(100) + "</wp:posOffset></wp:positionH><wp:positionV relativeFrom=\"page\"><wp:posOffset>" +
         Emu(300) + "</wp:posOffset></wp:positionV>" + extent + "<wp:wrapNone/>" + graphic +
         "</wp:anchor></w:drawing></w:r>";
}

OrdinaryPdf Convert(const std::string& paragraph, const std::string& name) {
  const std::vector<ExtraPart> parts = {
      {"word/media/image1.png", testsupport::images::GreyPngPart(8, 8), "image", "rIdPng"},
      {"word/media/image2.png", "not a picture", "image", "rIdBroken"}};
  const std::string body =
      "<w:p><w:r><w:t>Before the canvas</w:t></w:r></w:p><w:p>" + paragraph +
      "<w:r><w:t>Beside the canvas</w:t></w:r></w:p><w:p><w:r><w:t>After the canvas</w:t>"
      "</w:r></w:p>";
  OrdinaryPdf pdf;
  testsupport::RunOnThreadWithStack(testsupport::kHostThreadStackBytes,
                                    [&] { pdf = ConvertOrdinaryBody(body, name, parts); });
  return pdf;
}

void ExpectEveryWord(const OrdinaryPdf& pdf) {
  for (const char* words : {"Before the canvas", "Beside the canvas", "After the canvas"})
    EXPECT_NE(pdf.Text.find(words), std::string::npos) << words << "\n" << pdf.Text;
}

TEST(OrdinaryCanvasPictures, APictureOfACanvasIsDrawnAtItsOffsetFromTheCanvasCorner) {
  if (!OrdinaryPdfToolsAvailable()) GTEST_SKIP() << "pdftotext and qpdf are needed";
  struct Case {
    const char* Name;
    bool Anchored;
    std::string Children;
    std::string Placed;  // the picture's matrix: 80 x 60 pt, 20 and 10 pt into the canvas
    std::string Also;    // what else the page draws
  };
  const std::vector<Case> cases = {
      // In line, the canvas starts at the left margin (72 pt).
      {"inline", false, Picture("rIdPng"), "80 0 0 60 92 ", ""},
      // At page (100, 300) on a page 792 pt high: 792 - 310 - 60.
      {"behind the text", true, Picture("rIdPng"), "80 0 0 60 120 422 cm\n", ""},
      // A shape beside it is drawn too, at its own offset: page (220, 320).
      {"with a shape", true, kRectangle + Picture("rIdPng"), "80 0 0 60 120 422 cm\n",
       "0 0.667 0 rg\n220 432 60 40 re f\n"},
      // Described by its own properties, not the canvas's.
      {"described", false, Picture("rIdPng", " descr=\"Logo\""), "80 0 0 60 92 ", "/Figure << /Alt (Logo)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    const OrdinaryPdf pdf = Convert(Canvas(c.Anchored, c.Children), c.Name);
    ASSERT_EQ(pdf.Status, 0) << pdf.Error;
    ASSERT_EQ(pdf.Pages.size(), 1u);
    const std::string& page = pdf.Pages[0];
    const std::size_t placed = page.find(c.Placed);
    ASSERT_NE(placed, std::string::npos) << page;
    EXPECT_NE(page.find("cm\n/Im1 Do", placed), std::string::npos) << page;
    EXPECT_NE(page.find(c.Also), std::string::npos) << page;
    ExpectEveryWord(pdf);
    EXPECT_TRUE(pdf.Warnings.empty()) << pdf.Warnings.front().Message();
  }
}

TEST(OrdinaryCanvasPictures, APictureThatCannotBeDrawnIsReportedAndTheRestStands) {
  if (!OrdinaryPdfToolsAvailable()) GTEST_SKIP() << "pdftotext and qpdf are needed";
  const OrdinaryPdf pdf = Convert(Canvas(false, Picture("rIdBroken") + Picture("rIdPng")), "broken");
  ASSERT_EQ(pdf.Status, 0) << pdf.Error;
  ASSERT_EQ(pdf.Pages.size(), 1u);
  EXPECT_TRUE(pdf.Warned("NativeBodyImageUnsupported"));
  EXPECT_NE(pdf.Pages[0].find("/Im1 Do"), std::string::npos) << pdf.Pages[0];
  ExpectEveryWord(pdf);
}

}  // namespace
}  // namespace marlune::report::testing
