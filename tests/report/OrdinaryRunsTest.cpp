// Runs of ordinary documents as the export writes them: what a run shows
// beside its pictures, the colour of its text, its positional tabs and its
// non-breaking hyphens.
#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "OrdinaryDocuments.h"
#include "support/ImageFixtures.h"

namespace marlune::report::testing {
namespace ordinary_runs_test {
namespace {

using word::fixture::ExtraPart;

const std::string kStylesRoot =
    "<w:styles xmlns:mc=\"http://schemas.openxmlformats.org/markup-compatibility/2006\" "
    "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\" "
    "xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\" "
    "xmlns:w14=\"http://schemas.microsoft.com/office/word/2010/wordml\" mc:Ignorable=\"w14\">";

ExtraPart Styles(const std::string& content) {
  return {"word/styles.xml", kStylesRoot + content + "</w:styles>", "styles", "rIdStyles"};
}

ExtraPart DefaultFont(const std::string& family) {
  return Styles("<w:docDefaults><w:rPrDefault><w:rPr><w:rFonts w:ascii=\"" + family + "\" w:hAnsi=\"" +
                family + "\" w:cs=\"" + family + "\"/></w:rPr></w:rPrDefault></w:docDefaults>");
}

// One decimal level indented 36 pt with an 18 pt hanging, as numId 1.
ExtraPart Numbering() {
  return {"word/numbering.xml",
          "<w:numbering " + kWordRootNamespaces +
              "><w:abstractNum w:abstractNumId=\"0\"><w:lvl w:ilvl=\"0\"><w:start w:val=\"1\"/>"
              "<w:numFmt w:val=\"decimal\"/><w:lvlText w:val=\"%1.\"/><w:lvlJc w:val=\"left\"/>"
              "<w:pPr><w:ind w:left=\"720\" w:hanging=\"360\"/></w:pPr></w:lvl></w:abstractNum>"
              "<w:num w:numId=\"1\"><w:abstractNumId w:val=\"0\"/></w:num></w:numbering>",
          "numbering", "rIdNumbering"};
}

const std::string kNumbered = "<w:numPr><w:ilvl w:val=\"0\"/><w:numId w:val=\"1\"/></w:numPr>";

ExtraPart Picture() {
  return {"word/media/red.png", testsupport::images::GreyPngPart(4, 4), "image", "rIdPicture"};
}

// A 60 x 30 pt picture as Word writes one: a:graphic and pic:pic declare
// their own namespaces.
std::string Graphic() {
  return "<a:graphic xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\">"
         "<a:graphicData uri=\"http://schemas.openxmlformats.org/drawingml/2006/picture\">"
         "<pic:pic xmlns:pic=\"http://schemas.openxmlformats.org/drawingml/2006/picture\">"
         "<pic:nvPicPr><pic:cNvPr id=\"1\" name=\"Picture 1\"/><pic:cNvPicPr/></pic:nvPicPr>"
         "<pic:blipFill><a:blip r:embed=\"rIdPicture\"/><a:stretch><a:fillRect/></a:stretch></pic:blipFill>"
         "<pic:spPr><a:xfrm><a:off x=\"0\" y=\"0\"/><a:ext cx=\"762000\" cy=\"381000\"/></a:xfrm>"
         "<a:prstGeom prst=\"rect\"><a:avLst/></a:prstGeom></pic:spPr></pic:pic></a:graphicData></a:graphic>";
}

std::string InlinePicture() {
  return "<w:drawing><wp:inline distT=\"0\" distB=\"0\" distL=\"0\" distR=\"0\"><wp:extent cx=\"762000\" "
         "cy=\"381000\"/><wp:docPr id=\"1\" name=\"Picture 1\"/>" +
         Graphic() + "</wp:inline></w:drawing>";
}

// Square-wrapped, anchored to the column and the paragraph.
std::string AnchoredPicture() {
  return "<w:drawing><wp:anchor distT=\"0\" distB=\"0\" distL=\"114300\" distR=\"114300\" simplePos=\"0\" "
         "relativeHeight=\"1\" behindDoc=\"0\" locked=\"0\" layoutInCell=\"1\" allowOverlap=\"1\">"
         "<wp:simplePos x=\"0\" y=\"0\"/><wp:positionH relativeFrom=\"column\"><wp:posOffset>0</wp:posOffset>"
         "</wp:positionH><wp:positionV "
         "relativeFrom=\"paragraph\"><wp:posOffset>0</wp:posOffset></wp:positionV>"
         "<wp:extent cx=\"762000\" cy=\"381000\"/><wp:effectExtent l=\"0\" t=\"0\" r=\"0\" b=\"0\"/>"
         "<wp:wrapSquare wrapText=\"bothSides\"/><wp:docPr id=\"1\" name=\"Picture "
         "1\"/><wp:cNvGraphicFramePr/>" +
         Graphic() + "</wp:anchor></w:drawing>";
}

std::string TextAround(const std::string& picture) {
  return "<w:r><w:t xml:space=\"preserve\">before </w:t>" + picture +
         "<w:t xml:space=\"preserve\"> after</w:t></w:r>";
}

std::string Table(const std::string& cellContent) {
  return "<w:tbl><w:tblPr><w:tblW w:w=\"9000\" w:type=\"dxa\"/></w:tblPr><w:tblGrid><w:gridCol w:w=\"9000\"/>"
         "</w:tblGrid><w:tr><w:tc><w:tcPr><w:tcW w:w=\"9000\" w:type=\"dxa\"/></w:tcPr>" +
         cellContent + "</w:tc></w:tr></w:tbl><w:p/>";
}

std::string TextBox(const std::string& boxContent) {
  return "<w:p><w:r><w:t>Lead</w:t></w:r><w:r><w:drawing><wp:inline distT=\"0\" distB=\"0\" distL=\"0\" "
         "distR=\"0\"><wp:extent cx=\"2540000\" cy=\"1270000\"/><wp:docPr id=\"9\" name=\"Text Box 9\"/>"
         "<a:graphic xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\"><a:graphicData "
         "uri=\"http://schemas.microsoft.com/office/word/2010/wordprocessingShape\"><wps:wsp><wps:cNvSpPr "
         "txBox=\"1\"/><wps:spPr><a:xfrm><a:off x=\"0\" y=\"0\"/><a:ext cx=\"2540000\" cy=\"1270000\"/>"
         "</a:xfrm><a:prstGeom prst=\"rect\"><a:avLst/></a:prstGeom></wps:spPr><wps:txbx><w:txbxContent>" +
         boxContent +
         "</w:txbxContent></wps:txbx><wps:bodyPr/></wps:wsp></a:graphicData></a:graphic></wp:inline>"
         "</w:drawing></w:r></w:p>";
}

// The fill colour ("r g b") each text-showing operator of the page draws in.
std::vector<std::string> TextColours(const std::string& page) {
  std::vector<std::string> colours;
  std::string current = "0 0 0";
  std::istringstream lines(page);
  for (std::string line; std::getline(lines, line);) {
    if (line.size() > 3 && line.ends_with(" rg")) current = line.substr(0, line.size() - 3);
    if (line.ends_with(" Tj") || line.ends_with(" TJ")) colours.push_back(current);
  }
  return colours;
}

// Where the page's last text starts: the x of the text matrix set before
// its last text-showing operator.
double LastTextX(const std::string& page) {
  double x = -1;
  double matrixX = -1;
  std::istringstream lines(page);
  for (std::string line; std::getline(lines, line);) {
    if (line.ends_with(" Tm")) {
      std::istringstream numbers(line);
      double skip = 0;
      numbers >> skip >> skip >> skip >> skip >> matrixX;
    }
    if (line.ends_with(" Tj") || line.ends_with(" TJ")) x = matrixX;
  }
  return x;
}

// The font resources the page's text is set in.
std::set<std::string> PageFonts(const std::string& page) {
  std::set<std::string> fonts;
  std::istringstream lines(page);
  for (std::string line; std::getline(lines, line);)
    if (line.ends_with(" Tf")) fonts.insert(line.substr(0, line.find(' ')));
  return fonts;
}

// A case's name as a file name the PDF tools take through the shell.
std::string FileName(const std::string& prefix, std::string name) {
  for (char& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '-';
  return prefix + name;
}

class OrdinaryRuns : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!OrdinaryPdfToolsAvailable()) GTEST_SKIP() << "pdftotext or qpdf is not installed";
  }
};

// Word shows "Well-known" that does not break: the face's hyphen stands for
// the non-breaking hyphen it lacks (Liberation Sans and Carlito have none),
// in the body and in a header, without a fallback font.
TEST_F(OrdinaryRuns, ANonBreakingHyphenIsDrawnWithTheFacesHyphen) {
  const std::string hyphenated = "<w:p><w:r><w:t>Well</w:t><w:noBreakHyphen/><w:t>known</w:t></w:r></w:p>";
  struct Case {
    const char* name;
    std::vector<ExtraPart> styles;
    bool inHeader;
  } const cases[] = {
      {"no styles part", {}, false},
      {"Arial", {DefaultFont("Arial")}, false},
      {"Calibri", {DefaultFont("Calibri")}, false},
      {"Calibri, in a header", {DefaultFont("Calibri")}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<ExtraPart> extras = c.styles;
    std::string body = hyphenated;
    if (c.inHeader) {
      extras.push_back({"word/header1.xml", WordPart("hdr", hyphenated), "header", "rIdHeader"});
      body =
          "<w:p><w:r><w:t>Body</w:t></w:r></w:p><w:sectPr><w:headerReference w:type=\"default\" "
          "r:id=\"rIdHeader\"/></w:sectPr>";
    }
    const OrdinaryPdf pdf = ConvertOrdinaryBody(body, FileName("nbh-", c.name), extras);
    ASSERT_EQ(pdf.Status, 0) << pdf.Error;
    EXPECT_NE(pdf.Text.find("Well\u2011known"), std::string::npos) << pdf.Text;
    ASSERT_EQ(pdf.Pages.size(), 1u);
    EXPECT_EQ(PageFonts(pdf.Pages[0]).size(), 1u) << pdf.Pages[0];
  }
}

// The words that share a run with a picture stay beside it, wherever the
// picture is drawn: wrapped in the body, in a table cell (in line or
// anchored) or in a text box.
TEST_F(OrdinaryRuns, TextSharingARunWithAPictureIsDrawn) {
  struct Case {
    const char* name;
    std::string body;
  } const cases[] = {
      {"body, square-wrapped", "<w:p>" + TextAround(AnchoredPicture()) + "</w:p>"},
      {"table cell, in line", Table("<w:p>" + TextAround(InlinePicture()) + "</w:p>")},
      {"table cell, anchored", Table("<w:p>" + TextAround(AnchoredPicture()) + "</w:p>")},
      {"text box, anchored", TextBox("<w:p>" + TextAround(AnchoredPicture()) + "</w:p>")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const OrdinaryPdf pdf = ConvertOrdinaryBody(c.body, FileName("picture-run-", c.name), {Picture()});
    ASSERT_EQ(pdf.Status, 0) << pdf.Error;
    EXPECT_NE(pdf.Text.find("before"), std::string::npos) << pdf.Text;
    EXPECT_NE(pdf.Text.find("after"), std::string::npos) << pdf.Text;
    ASSERT_FALSE(pdf.Pages.empty());
    EXPECT_NE(pdf.Pages[0].find(" Do"), std::string::npos) << "the picture is drawn too";
  }
}

// A run's colour comes from its own properties and styles: the paragraph
// mark's colour paints only the list number that takes the mark's
// formatting, and a character style's "auto" is black over a red
// paragraph style.
TEST_F(OrdinaryRuns, TextTakesTheColourOfItsRunNotOfTheParagraphMark) {
  const std::string redMark = "<w:rPr><w:color w:val=\"FF0000\"/></w:rPr>";
  const ExtraPart styles = Styles(
      "<w:style w:type=\"paragraph\" w:styleId=\"RedText\"><w:name w:val=\"Red Text\"/><w:rPr>"
      "<w:color w:val=\"FF0000\"/></w:rPr></w:style><w:style w:type=\"character\" w:styleId=\"AutoColour\">"
      "<w:name w:val=\"Auto Colour\"/><w:rPr><w:color w:val=\"auto\"/></w:rPr></w:style>");
  struct Case {
    const char* name;
    std::string body;
    std::vector<std::string> colours;
  } const cases[] = {
      {"a red mark over a colourless run",
       "<w:p><w:pPr>" + redMark + "</w:pPr><w:r><w:t>Plain</w:t></w:r></w:p>",
       {"0 0 0"}},
      {"a numbered paragraph's red mark",
       "<w:p><w:pPr>" + kNumbered + redMark + "</w:pPr><w:r><w:t>Item</w:t></w:r></w:p>",
       {"1 0 0", "0 0 0"}},
      {"a character style's auto over a red paragraph style",
       "<w:p><w:pPr><w:pStyle w:val=\"RedText\"/></w:pPr><w:r><w:rPr><w:rStyle w:val=\"AutoColour\"/>"
       "</w:rPr><w:t>Auto</w:t></w:r><w:r><w:t xml:space=\"preserve\"> red</w:t></w:r></w:p>",
       {"0 0 0", "1 0 0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const OrdinaryPdf pdf = ConvertOrdinaryBody(c.body, FileName("colour-", c.name), {styles, Numbering()});
    ASSERT_EQ(pdf.Status, 0) << pdf.Error;
    ASSERT_EQ(pdf.Pages.size(), 1u);
    EXPECT_EQ(TextColours(pdf.Pages[0]), c.colours) << pdf.Pages[0];
  }
}

// A centred positional tab relative to the margin centres its text between
// the margins, as in a plain paragraph, also where the line starts at a
// list level's indent or at the indent a cell's table style gives.
TEST_F(OrdinaryRuns, ACentredPositionalTabCentresBetweenTheMargins) {
  const std::string tab =
      "<w:r><w:t>A</w:t></w:r><w:r><w:ptab w:relativeTo=\"margin\" w:alignment=\"center\" "
      "w:leader=\"none\"/><w:t>MID</w:t></w:r>";
  const ExtraPart styles = Styles(
      "<w:style w:type=\"table\" w:styleId=\"Indented\"><w:name w:val=\"Indented\"/><w:pPr>"
      "<w:ind w:left=\"720\"/></w:pPr></w:style>");
  const std::string noCellMargins =
      "<w:tblCellMar><w:left w:w=\"0\" w:type=\"dxa\"/><w:right w:w=\"0\" w:type=\"dxa\"/></w:tblCellMar>";
  const std::string cell =
      "<w:tbl><w:tblPr><w:tblStyle w:val=\"Indented\"/><w:tblW w:w=\"9360\" w:type=\"dxa\"/>"
      "<w:tblInd w:w=\"0\" w:type=\"dxa\"/>" +
      noCellMargins +
      "</w:tblPr><w:tblGrid><w:gridCol w:w=\"9360\"/></w:tblGrid><w:tr><w:tc><w:tcPr>"
      "<w:tcW w:w=\"9360\" w:type=\"dxa\"/></w:tcPr><w:p>" +
      tab + "</w:p></w:tc></w:tr></w:tbl><w:p/>";
  const std::vector<ExtraPart> extras{styles, Numbering()};
  const OrdinaryPdf plain = ConvertOrdinaryBody("<w:p>" + tab + "</w:p>", "ptab-plain", extras);
  ASSERT_EQ(plain.Status, 0) << plain.Error;
  ASSERT_EQ(plain.Pages.size(), 1u);
  const double centred = LastTextX(plain.Pages[0]);
  ASSERT_GT(centred, 250);
  const std::pair<const char*, std::string> cases[] = {
      {"numbered paragraph", "<w:p><w:pPr>" + kNumbered + "</w:pPr>" + tab + "</w:p>"},
      {"cell of an indenting table style", cell},
  };
  for (const auto& [name, body] : cases) {
    SCOPED_TRACE(name);
    const OrdinaryPdf pdf = ConvertOrdinaryBody(body, FileName("ptab-", name), extras);
    ASSERT_EQ(pdf.Status, 0) << pdf.Error;
    ASSERT_EQ(pdf.Pages.size(), 1u);
    EXPECT_NEAR(LastTextX(pdf.Pages[0]), centred, 0.01) << pdf.Pages[0];
  }
}

}  // namespace
}  // namespace ordinary_runs_test
}  // namespace marlune::report::testing
