// Pictures in table cells as users place them: where a cell paragraph's
// alignment puts them, and how an automatic table shares its width between
// a picture and the words beside it.
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "report/OrdinaryDocuments.h"
#include "support/ImageFixtures.h"

namespace marlune::report::testing {
namespace {

using word::fixture::ExtraPart;

// A picture as Word writes it inline, its extent in points.
std::string InlinePicture(int width, int height) {
  const std::string cx = std::to_string(width * 12700);
  const std::string cy = std::to_string(height * 12700);
  return "<w:r><w:drawing><wp:inline distT=\"0\" distB=\"0\" distL=\"0\" distR=\"0\"><wp:extent cx=\"" + cx +
         "\" cy=\"" + cy +
         "\"/><wp:docPr id=\"1\" name=\"Picture 1\"/>"
         "<a:graphic xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\">"
         "<a:graphicData uri=\"http://schemas.openxmlformats.org/drawingml/2006/picture\">"
         "<pic:pic xmlns:pic=\"http://schemas.openxmlformats.org/drawingml/2006/picture\">"
         "<pic:nvPicPr><pic:cNvPr id=\"0\" name=\"logo.png\"/><pic:cNvPicPr/></pic:nvPicPr>"
         "<pic:blipFill><a:blip r:embed=\"rIdPng\"/><a:stretch><a:fillRect/></a:stretch></pic:blipFill>"
         "<pic:spPr><a:xfrm><a:off x=\"0\" y=\"0\"/><a:ext cx=\"" +
         cx + "\" cy=\"" + cy +
         "\"/></a:xfrm><a:prstGeom prst=\"rect\"><a:avLst/></a:prstGeom></pic:spPr></pic:pic>"
         "</a:graphicData></a:graphic></wp:inline></w:drawing></w:r>";
}

std::string Paragraph(const std::string& justification, const std::string& content) {
  const std::string properties =
      justification.empty() ? "" : "<w:pPr><w:jc w:val=\"" + justification + "\"/></w:pPr>";
  return "<w:p>" + properties + content + "</w:p>";
}

std::string Cell(const std::string& content, const std::string& width = "") {
  return "<w:tc><w:tcPr>" + width + "</w:tcPr>" + content + "</w:tc>";
}

// A one-row table with single borders; its width and the cells' as given.
std::string Table(const std::vector<int>& grid, const std::string& cells, const std::string& width = "") {
  std::string columns;
  for (const int column : grid) columns += "<w:gridCol w:w=\"" + std::to_string(column) + "\"/>";
  return "<w:tbl><w:tblPr>" + width +
         "<w:tblBorders><w:top w:val=\"single\" w:sz=\"4\"/><w:left w:val=\"single\" w:sz=\"4\"/>"
         "<w:bottom w:val=\"single\" w:sz=\"4\"/><w:right w:val=\"single\" w:sz=\"4\"/>"
         "<w:insideV w:val=\"single\" w:sz=\"4\"/></w:tblBorders></w:tblPr><w:tblGrid>" +
         columns + "</w:tblGrid><w:tr>" + cells + "</w:tr></w:tbl>";
}

// Letter paper with one-inch margins, a footer part when given.
std::string LetterSection(bool footer) {
  return std::string("<w:sectPr>") +
         (footer ? "<w:footerReference w:type=\"default\" r:id=\"rIdFtr\"/>" : "") +
         "<w:pgSz w:w=\"12240\" w:h=\"15840\"/><w:pgMar w:top=\"1440\" w:right=\"1440\" w:bottom=\"1440\" "
         "w:left=\"1440\" w:header=\"720\" w:footer=\"720\" w:gutter=\"0\"/></w:sectPr>";
}

OrdinaryPdf Convert(const std::string& body, const std::string& name, const std::string& footer = "") {
  const std::string png = testsupport::images::GreyPngPart(4, 2);
  std::vector<ExtraPart> parts = {{"word/media/logo.png", png, "image", "rIdPng"}};
  if (!footer.empty()) {
    parts.push_back({"word/footer1.xml", WordPart("ftr", footer), "footer", "rIdFtr"});
    parts.push_back({"word/_rels/footer1.xml.rels",
                     "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                     "<Relationship Id=\"rIdPng\" Type=\"" +
                         word::fixture::kRel + "image\" Target=\"media/logo.png\"/></Relationships>",
                     "", ""});
  }
  return ConvertOrdinaryBody(body + LetterSection(!footer.empty()), name, parts);
}

// Where the page draws a picture: its `cm` just before `Do`.
struct DrawnPicture {
  double Width = 0;
  double Height = 0;
  double X = 0;
};

std::vector<DrawnPicture> DrawnPictures(const std::string& content) {
  static const std::regex kPlaced(R"(([\d.]+) 0 0 ([\d.]+) ([\d.]+) [\d.]+ cm\n/Im\d+ Do)");
  std::vector<DrawnPicture> pictures;
  for (std::sregex_iterator it(content.begin(), content.end(), kPlaced), end; it != end; ++it) {
    pictures.push_back({std::stod((*it)[1]), std::stod((*it)[2]), std::stod((*it)[3])});
  }
  return pictures;
}

std::set<std::string> Words(const std::string& text) {
  std::istringstream in(text);
  std::set<std::string> words;
  for (std::string word; in >> word;) words.insert(word);
  return words;
}

// A 60 x 30 pt picture in a 450 pt cell, whose content runs from 72 to
// 511.2 pt (5.4 pt of padding each side, the table pulled out by it): it
// stands where its paragraph's alignment puts it, as the cell's text does,
// in the body's tables and in the footer's.
TEST(OrdinaryTablePictures, ACellPictureTakesItsParagraphsAlignment) {
  if (!OrdinaryPdfToolsAvailable()) GTEST_SKIP() << "pdftotext or qpdf absent";
  struct Case {
    const char* Justification;
    double X;
  };
  const Case cases[] = {{"left", 72}, {"center", 261.6}, {"right", 451.2}, {"both", 72}};
  for (const Case& c : cases) {
    const std::string cell = Paragraph(c.Justification, InlinePicture(60, 30)) +
                             Paragraph(c.Justification, "<w:r><w:t>Cell text</w:t></w:r>");
    const std::string table = Table({9000}, Cell(cell, "<w:tcW w:w=\"9000\" w:type=\"dxa\"/>"),
                                    "<w:tblW w:w=\"9000\" w:type=\"dxa\"/>");
    for (const bool footer : {false, true}) {
      SCOPED_TRACE(std::string(c.Justification) + (footer ? " footer" : " body"));
      const OrdinaryPdf pdf =
          footer ? Convert("<w:p><w:r><w:t>Body</w:t></w:r></w:p>",
                           std::string("cell-picture-footer-") + c.Justification, table + "<w:p/>")
                 : Convert(table + "<w:p/>", std::string("cell-picture-") + c.Justification);
      ASSERT_EQ(pdf.Status, 0) << pdf.Error;
      EXPECT_NE(pdf.Text.find("Cell text"), std::string::npos);
      ASSERT_EQ(pdf.Pages.size(), 1u);
      const std::vector<DrawnPicture> pictures = DrawnPictures(pdf.Pages[0]);
      ASSERT_EQ(pictures.size(), 1u);
      EXPECT_NEAR(pictures[0].X, c.X, 0.01);
      EXPECT_EQ(pictures[0].Width, 60);
    }
  }
}

// An automatic table without widths, a picture beside fifty words: the
// picture keeps its own size while the words' column keeps its longest
// word; a picture too wide for that shrinks, in proportion, to what the
// words leave. Short text beside a picture stays on its one line.
TEST(OrdinaryTablePictures, AnAutomaticTableShrinksAPictureRatherThanBreakTheWordsBesideIt) {
  if (!OrdinaryPdfToolsAvailable()) GTEST_SKIP() << "pdftotext or qpdf absent";
  std::string fifty;
  std::set<std::string> words;
  for (int i = 0; i < 50; ++i) {
    const std::string word = "word" + std::to_string(i);
    fifty += (i > 0 ? " " : "") + word;
    words.insert(word);
  }
  struct Case {
    const char* Name;
    int Width;
    std::string Text;
    bool Shrinks;
  };
  const Case cases[] = {
      {"wide", 420, fifty, true},
      {"fits", 100, fifty, false},
      {"short", 100, "Some text", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    const std::string cells = Cell(Paragraph("", InlinePicture(c.Width, 40))) +
                              Cell(Paragraph("", "<w:r><w:t>" + c.Text + "</w:t></w:r>"));
    const OrdinaryPdf pdf = Convert(Table({2500, 6500}, cells) + "<w:p/>", std::string("auto-fit-") + c.Name);
    ASSERT_EQ(pdf.Status, 0) << pdf.Error;
    ASSERT_FALSE(pdf.Pages.empty());
    const std::vector<DrawnPicture> pictures = DrawnPictures(pdf.Pages[0]);
    ASSERT_EQ(pictures.size(), 1u);
    if (c.Shrinks) {
      EXPECT_LT(pictures[0].Width, c.Width);
      EXPECT_GT(pictures[0].Width, 0.9 * c.Width) << "the words take no more than their longest";
      EXPECT_NEAR(pictures[0].Height / pictures[0].Width, 40.0 / c.Width, 1e-6);
    } else {
      EXPECT_EQ(pictures[0].Width, c.Width);
      EXPECT_EQ(pictures[0].Height, 40);
    }
    if (c.Text == fifty) {
      EXPECT_EQ(Words(pdf.Text), words) << "no word is broken";
    } else {
      EXPECT_NE(pdf.Text.find(c.Text), std::string::npos) << "on one line";
    }
  }
}

}  // namespace
}  // namespace marlune::report::testing
