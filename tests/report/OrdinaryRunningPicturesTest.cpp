// Pictures anchored in a header or footer with text wrapping around them,
// as users place a logo beside the letterhead's address: the header's or
// footer's own text keeps clear of the picture on every page, converted
// through the export as a host calls it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "OrdinaryDocuments.h"
#include "support/ImageFixtures.h"
#include "support/StackLimitedThread.h"

namespace marlune::report::testing {
namespace ordinary_running_pictures_test {
namespace {

using word::fixture::ExtraPart;

std::string Text(const std::string& text) {
  return "<w:r><w:t xml:space=\"preserve\">" + text + "</w:t></w:r>";
}

// A picture 144 x 60 pt at the page position (points) with the wrap given;
// its y counts from its paragraph's top instead when paragraph is set.
std::string Picture(double x, double y, const std::string& wrap, bool paragraph) {
  return "<w:r><w:drawing><wp:anchor distT=\"0\" distB=\"0\" distL=\"0\" distR=\"0\" simplePos=\"0\" "
         "relativeHeight=\"3\" behindDoc=\"0\" locked=\"0\" layoutInCell=\"1\" allowOverlap=\"1\">"
         "<wp:simplePos x=\"0\" y=\"0\"/><wp:positionH relativeFrom=\"page\"><wp:posOffset>" +
         Emu(x) + "</wp:posOffset></wp:positionH><wp:positionV relativeFrom=\"" +
         (paragraph ? "paragraph" : "page") + "\"><wp:posOffset>" + Emu(y) +
         "</wp:posOffset></wp:positionV><wp:extent cx=\"" + Emu(144) + "\" cy=\"" + Emu(60) +
         "\"/><wp:effectExtent l=\"0\" t=\"0\" r=\"0\" b=\"0\"/>" + wrap +
         "<wp:docPr id=\"2\" name=\"Picture 2\"/><wp:cNvGraphicFramePr/>"
         "<a:graphic xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\">"
         "<a:graphicData uri=\"http://schemas.openxmlformats.org/drawingml/2006/picture\">"
         "<pic:pic xmlns:pic=\"http://schemas.openxmlformats.org/drawingml/2006/picture\">"
         "<pic:nvPicPr><pic:cNvPr id=\"2\" name=\"Picture 2\"/><pic:cNvPicPr/></pic:nvPicPr>"
         "<pic:blipFill><a:blip r:embed=\"rIdImg\"/><a:stretch><a:fillRect/></a:stretch></pic:blipFill>"
         "<pic:spPr><a:xfrm><a:off x=\"0\" y=\"0\"/><a:ext cx=\"" +
         Emu(144) + "\" cy=\"" + Emu(60) +
         "\"/></a:xfrm><a:prstGeom prst=\"rect\"><a:avLst/></a:prstGeom></pic:spPr></pic:pic>"
         "</a:graphicData></a:graphic></wp:anchor></w:drawing></w:r>";
}

std::string Words(int count) {
  std::string text;
  for (int i = 1; i <= count; ++i) text += (i > 1 ? " head" : "head") + std::to_string(i);
  return text;
}

// The header (or footer): the picture and 39 words in one paragraph, then
// a one-cell table (a letterhead's contact line).
std::vector<ExtraPart> RunningParts(const std::string& wrap, bool footer, bool paragraph) {
  const std::string part = footer ? "footer1" : "header1";
  const std::string table =
      "<w:tbl><w:tblPr><w:tblW w:w=\"0\" w:type=\"auto\"/></w:tblPr><w:tblGrid><w:gridCol w:w=\"2000\"/>"
      "</w:tblGrid><w:tr><w:tc><w:tcPr><w:tcW w:w=\"2000\" w:type=\"dxa\"/></w:tcPr><w:p>" +
      Text("CELL") + "</w:p></w:tc></w:tr></w:tbl><w:p/>";
  return {{"word/" + part + ".xml",
           WordPart(footer ? "ftr" : "hdr", "<w:p>" + Picture(72, paragraph ? 0 : 36, wrap, paragraph) +
                                                Text(Words(39)) + "</w:p>" + table),
           footer ? "footer" : "header", "rIdH"},
          {"word/_rels/" + part + ".xml.rels",
           "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
           "<Relationship Id=\"rIdImg\" "
           "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/image\" "
           "Target=\"media/image1.png\"/></Relationships>",
           "", ""},
          {"word/media/image1.png", testsupport::images::GreyPngPart(2, 2), "", ""}};
}

// Two pages of body on Letter paper with 1 in margins, under the header or
// over the footer.
std::string Body(bool footer) {
  std::string body;
  for (int i = 0; i < 60; ++i) body += "<w:p>" + Text("Body paragraph " + std::to_string(i)) + "</w:p>";
  return body + "<w:sectPr><w:" + std::string(footer ? "footer" : "header") +
         "Reference w:type=\"default\" r:id=\"rIdH\"/><w:pgSz w:w=\"12240\" "
         "w:h=\"15840\"/>"
         "<w:pgMar w:top=\"1440\" w:right=\"1440\" w:bottom=\"1440\" w:left=\"1440\" w:header=\"720\" "
         "w:footer=\"720\" w:gutter=\"0\"/></w:sectPr>";
}

struct TextOrigin {
  double X = 0;
  double Y = 0;
};

// Where the header's (or footer's) text lines start on the page: the text
// matrices of its pagination artifact.
std::vector<TextOrigin> RunningLines(const std::string& page, bool footer) {
  std::vector<TextOrigin> lines;
  const std::size_t start = page.find(footer ? "/Subtype /Footer" : "/Subtype /Header");
  const std::size_t end = page.find("EMC", start);
  if (start == std::string::npos) return lines;
  for (std::size_t at = page.find(" Tm", start); at < end; at = page.find(" Tm", at + 1)) {
    const std::size_t from = page.rfind("1 0 0 1 ", at);
    if (from == std::string::npos || from < start) continue;
    char* rest = nullptr;
    const double x = std::strtod(page.c_str() + from + 8, &rest);
    lines.push_back({x, std::strtod(rest, nullptr)});
  }
  return lines;
}

TEST(OrdinaryRunningPictures, RunningTextWrapsAroundItsOwnPictureOnEveryPage) {
  if (!OrdinaryPdfToolsAvailable()) GTEST_SKIP() << "pdftotext and qpdf are needed";
  // The header's picture stands 72 to 216 pt across and 696 to 756 pt up
  // the page; the footer's hangs from its paragraph's top, wherever the
  // footer ends up.
  const std::string square = "<wp:wrapSquare wrapText=\"bothSides\"/>";
  struct Case {
    const char* Name;
    std::string Wrap;
    bool Footer;
    std::function<void(const std::vector<TextOrigin>&)> Check;
  };
  const Case cases[] = {
      {"square in a header: the lines beside the picture start right of it", square, false,
       [](const std::vector<TextOrigin>& lines) {
         for (const TextOrigin& line : lines) {
           if (line.Y > 696 - 2) {
             EXPECT_GE(line.X, 216 - 0.01) << line.Y;
           }
         }
       }},
      {"top and bottom in a header: no line stands beside it", "<wp:wrapTopAndBottom/>", false,
       [](const std::vector<TextOrigin>& lines) {
         for (const TextOrigin& line : lines) EXPECT_LT(line.Y, 696) << line.X;
       }},
      {"square in a footer, hanging from its paragraph: the first lines beside it", square, true,
       [](const std::vector<TextOrigin>& lines) {
         EXPECT_NEAR(lines.front().X, 216, 0.01);
         EXPECT_TRUE(std::ranges::any_of(lines, [](const TextOrigin& line) {
           return std::abs(line.X - 72) < 0.01;
         })) << "below the picture the lines come back to the margin";
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    OrdinaryPdf pdf;
    testsupport::RunOnThreadWithStack(testsupport::kHostThreadStackBytes, [&] {
      pdf = ConvertOrdinaryBody(Body(c.Footer), c.Name, RunningParts(c.Wrap, c.Footer, c.Footer));
    });
    ASSERT_EQ(pdf.Status, 0) << pdf.Error;
    ASSERT_GE(pdf.Pages.size(), 2u);
    // Every page's header or footer wraps the same way, and keeps all its words.
    for (const std::string& page : {pdf.Pages[0], pdf.Pages[1]}) {
      const std::vector<TextOrigin> lines = RunningLines(page, c.Footer);
      ASSERT_FALSE(lines.empty()) << page;
      c.Check(lines);
    }
    EXPECT_NE(pdf.Text.find("head1 "), std::string::npos) << pdf.Text;
    EXPECT_NE(pdf.Text.find("head39"), std::string::npos) << pdf.Text;
    EXPECT_NE(pdf.Text.find("CELL"), std::string::npos) << pdf.Text;
  }
}

}  // namespace
}  // namespace ordinary_running_pictures_test
}  // namespace marlune::report::testing
