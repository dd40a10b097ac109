// SVG pictures placed behind the text, as Word writes them (the PNG in the
// blip, the SVG in its extension): painted on the page canvas where they
// stand, as one shared form drawn inside each picture's own clip and marked
// content, converted through the export as a host calls it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "OrdinaryDocuments.h"
#include "support/ImageFixtures.h"
#include "support/StackLimitedThread.h"

namespace marlune::report::testing {
namespace {

using word::fixture::ExtraPart;

const std::string kStar =
    "<svg width=\"304\" height=\"290\" xmlns=\"http://www.w3.org/2000/svg\"><path d=\"M2 111 302 111 59.3 "
    "287.3 152 2 244.7 287.3Z\" stroke=\"#BB0000\" stroke-width=\"4\" fill=\"#FFBB22\"/></svg>";

// A 152 x 145 pt picture behind the text at page position (x, 200), its
// description and source crop as given.
std::string StarBehindText(double x, int id, const std::string& description, const std::string& crop) {
  return "<w:r><w:drawing><wp:anchor distT=\"0\" distB=\"0\" distL=\"0\" distR=\"0\" simplePos=\"0\" "
         "relativeHeight=\"3\" behindDoc=\"1\" locked=\"0\" layoutInCell=\"1\" allowOverlap=\"1\">"
         "<wp:simplePos x=\"0\" y=\"0\"/><wp:positionH relativeFrom=\"page\"><wp:posOffset>" +
         Emu(x) + "</wp:posOffset></wp:positionH><wp:positionV relativeFrom=\"page\"><wp:posOffset>" +
         Emu(200) + "</wp:posOffset></wp:positionV><wp:extent cx=\"" + Emu(152) + "\" cy=\"" + Emu(145) +
         "\"/><wp:effectExtent l=\"0\" t=\"0\" r=\"0\" b=\"0\"/><wp:wrapNone/><wp:docPr id=\"" +
         std::to_string(id) + "\" name=\"Graphic " + std::to_string(id) + "\"" + description +
         "/><wp:cNvGraphicFramePr/>"
         "<a:graphic xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\">"
         "<a:graphicData uri=\"http://schemas.openxmlformats.org/drawingml/2006/picture\">"
         "<pic:pic xmlns:pic=\"http://schemas.openxmlformats.org/drawingml/2006/picture\"><pic:nvPicPr>"
         "<pic:cNvPr id=\"" +
         std::to_string(id) +
         "\" name=\"star.svg\"/><pic:cNvPicPr/></pic:nvPicPr><pic:blipFill><a:blip r:embed=\"rIdPng\">"
         "<a:extLst><a:ext uri=\"{96DAC541-7B7A-43D3-8B79-37D633B846F1}\"><asvg:svgBlip "
         "xmlns:asvg=\"http://schemas.microsoft.com/office/drawing/2016/SVG/main\" r:embed=\"rIdSvg\"/>"
         "</a:ext></a:extLst></a:blip>" +
         crop +
         "<a:stretch><a:fillRect/></a:stretch></pic:blipFill><pic:spPr><a:xfrm><a:off x=\"0\" y=\"0\"/>"
         "<a:ext cx=\"" +
         Emu(152) + "\" cy=\"" + Emu(145) +
         "\"/></a:xfrm><a:prstGeom prst=\"rect\"><a:avLst/></a:prstGeom></pic:spPr></pic:pic>"
         "</a:graphicData></a:graphic></wp:anchor></w:drawing></w:r>";
}

std::size_t Count(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

TEST(OrdinaryCanvasSvgPictures, AnSvgBehindTheTextIsItsSharedFormDrawnWhereItStands) {
  if (!OrdinaryPdfToolsAvailable()) GTEST_SKIP() << "pdftotext and qpdf are needed";
  struct Case {
    const char* Name;
    std::string Crop;
    std::string Fit;  // the matrix that fits the second star's scene to its box
  };
  const std::vector<Case> cases = {
      {"whole", "", "0.666667 0 0 0.666667 0 264 cm\n"},
      // A tenth cut on the left: the whole star is 152 / 0.9 wide and moved
      // left by a tenth of that, inside the picture's box.
      {"cropped", "<a:srcRect l=\"10000\"/>", "0.740741 0 0 0.666667 -16.888889 264 cm\n"},
  };
  const std::vector<ExtraPart> parts = {
      {"word/media/image1.png", testsupport::images::GreyPngPart(8, 8), "image", "rIdPng"},
      {"word/media/image2.svg", kStar, "image", "rIdSvg"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    const std::string body = "<w:p>" + StarBehindText(100, 2, " descr=\"A star\"", "") +
                             StarBehindText(300, 3, "", c.Crop) +
                             "<w:r><w:t>Words over the stars</w:t></w:r></w:p><w:p><w:r><w:t>After</w:t>"
                             "</w:r></w:p>";
    OrdinaryPdf pdf;
    testsupport::RunOnThreadWithStack(testsupport::kHostThreadStackBytes,
                                      [&] { pdf = ConvertOrdinaryBody(body, c.Name, parts); });
    ASSERT_EQ(pdf.Status, 0) << pdf.Error;
    ASSERT_EQ(pdf.Pages.size(), 1u);
    const std::string& page = pdf.Pages[0];
    // Each star: its box's clip, its fit, then the form at the scene's
    // corner; the described one inside its own figure.
    const std::string star = "0 647 152 145 re W n\nq\n";
    const std::string form = "q\n1 0 0 1 0 574.5 cm\n/Sv1 Do\nQ\n";
    const std::size_t figure = page.find("/Figure << /Alt (A star) >> BDC\n");
    ASSERT_NE(figure, std::string::npos) << page;
    const std::size_t first = page.find(star + "0.666667 0 0 0.666667 0 264 cm\n" + form, figure);
    ASSERT_NE(first, std::string::npos) << page;
    EXPECT_LT(first, page.find("EMC\n", figure));
    EXPECT_NE(page.find(star + c.Fit + form, first + 1), std::string::npos) << page;
    EXPECT_EQ(Count(page, "/Sv1 Do"), 2u);
    // One form for both, no raster, and every word.
    EXPECT_EQ(Count(pdf.Qdf, "/Subtype /Form"), 1u);
    EXPECT_EQ(Count(pdf.Qdf, "/Subtype /Image"), 0u);
    EXPECT_NE(pdf.Text.find("Words over the stars"), std::string::npos) << pdf.Text;
    EXPECT_NE(pdf.Text.find("After"), std::string::npos) << pdf.Text;
    EXPECT_FALSE(pdf.Warned("svg-image-raster-fallback"));
  }
}

}  // namespace
}  // namespace marlune::report::testing
