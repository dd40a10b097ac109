// Placement that Word's paragraph and table settings decide, measured in the
// PDF: justification, cell sizes, page-anchored tables, pictures in
// automatic columns and the page numbers of joined header paragraphs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "convert/PdfFixture.h"
#include "convert/SavedPdf.h"
#include "convert/StyleSheetFixture.h"
#include "convert/tables/TableStyleFixture.h"
#include "support/ExternalTool.h"
#include "support/ImageFixtures.h"
#include "word/WordFixture.h"

namespace marlune::convert {
namespace paragraph_and_table_layout_pdf_test {
namespace {

using testing::BoxOf;
using testing::WordBox;
namespace images = testsupport::images;

// The right edge of the text frame of a letter page with 1 in margins.
constexpr double kRightMargin = 540;

// One test input. The cases fill it with designated initializers, which must follow the order of
// declaration here, so moving a member breaks them. What a case leaves out keeps its default: mode
// 15, no extra styles, no header and no picture.
struct Document {
  std::string Body{};
  // Written as the compatibilityMode setting. The cases use 15 for modern layout and 14 for legacy
  // layout.
  int Mode = 15;
  std::string Styles{};
  std::string Compatibility{};
  std::string Header{};  // the default header's paragraphs; none when empty
  // Adds the image part under the id rIdPng. A body that contains kPicture needs this set, since
  // the picture refers to that id.
  bool Picture = false;
};

// A letter document in the mode, its body ending in the letter section
// (with the header when there is one).
std::unique_ptr<word::WordDocument> Load(const Document& d) {
  using word::fixture::kW;
  // The compatibility flags go ahead of w:compatSetting, because the schema orders the children of
  // w:compat that way.
  const std::string settings =
      "<w:settings xmlns:w=\"" + kW + "\"><w:compat>" + d.Compatibility +
      "<w:compatSetting w:name=\"compatibilityMode\" w:uri=\"http://schemas.microsoft.com/office/word\" "
      "w:val=\"" +
      std::to_string(d.Mode) + "\"/></w:compat></w:settings>";
  // Text is 12 pt (w:sz counts half points, 24 / 2) with single lines and no space after, unless a
  // case sets something else. The expected positions in the checks rest on these defaults.
  const std::string defaults =
      "<w:docDefaults><w:rPrDefault><w:rPr><w:rFonts w:ascii=\"Liberation Serif\" "
      "w:hAnsi=\"Liberation Serif\"/><w:sz w:val=\"24\"/></w:rPr></w:rPrDefault><w:pPrDefault><w:pPr>"
      "<w:spacing w:after=\"0\" w:line=\"240\" w:lineRule=\"auto\"/></w:pPr></w:pPrDefault></w:docDefaults>";
  std::vector<word::fixture::ExtraPart> parts = {
      {"word/styles.xml",
       "<w:styles " + testing::kStylesNamespaces + ">" + defaults + d.Styles + "</w:styles>", "styles",
       "rIdStyles"},
      {"word/settings.xml", settings, "settings", "rIdSettings"}};
  std::string section = testing::kLetterSection;
  // The reference must come before w:pgSz in the section, so it is put in front, and its r:id has
  // to match the id of the part added with it.
  if (!d.Header.empty()) {
    parts.push_back({"word/header1.xml", word::fixture::Story("hdr", d.Header), "header", "rIdHeader"});
    section = "<w:headerReference w:type=\"default\" r:id=\"rIdHeader\"/>" + section;
  }
  if (d.Picture) parts.push_back({"word/media/image1.png", images::GreyPngPart(4, 2), "image", "rIdPng"});
  return word::fixture::LoadBody(d.Body + "<w:sectPr>" + section + "</w:sectPr>", parts);
}

// Both arguments go into the XML as they are: the text must not hold a bare < or &, and the
// properties are child elements of w:pPr.
std::string Paragraph(const std::string& text, const std::string& properties = "") {
  return "<w:p><w:pPr>" + properties + "</w:pPr><w:r><w:t xml:space=\"preserve\">" + text +
         "</w:t></w:r></w:p>";
}

// An inline picture of 100 x 40 pt.
const std::string kPicture =
    "<w:r><w:drawing xmlns:wp=\"http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing\" "
    "xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\" "
    "xmlns:pic=\"http://schemas.openxmlformats.org/drawingml/2006/picture\"><wp:inline>"
    "<wp:extent cx=\"1270000\" cy=\"508000\"/><wp:docPr id=\"1\" name=\"p\"/><a:graphic>"
    "<a:graphicData uri=\"http://schemas.openxmlformats.org/drawingml/2006/picture\"><pic:pic>"
    "<pic:nvPicPr><pic:cNvPr id=\"1\" name=\"p\"/><pic:cNvPicPr/></pic:nvPicPr><pic:blipFill>"
    "<a:blip r:embed=\"rIdPng\"/><a:stretch><a:fillRect/></a:stretch></pic:blipFill><pic:spPr/></pic:pic>"
    "</a:graphicData></a:graphic></wp:inline></w:drawing></w:r>";

// A two-column automatic table: the picture beside about fifty words.
std::string PictureTable(const std::string& tableWidth, const std::string& cellWidth) {
  // The words run from word0 to word49, enough text to compete with the picture for the width of
  // the table.
  std::string words;
  for (int i = 0; i < 50; ++i) words += "word" + std::to_string(i) + " ";
  // The grid asks for 2500 and 6500 twips, that is 125 and 325 pt. The picture is 1270000 / 12700
  // = 100 pt wide, so it fits its column as long as the automatic layout does not squeeze that
  // column in favour of the text. Both cells get the same width element.
  return "<w:tbl><w:tblPr>" + tableWidth +
         "<w:tblLayout w:type=\"autofit\"/></w:tblPr><w:tblGrid><w:gridCol w:w=\"2500\"/>"
         "<w:gridCol w:w=\"6500\"/></w:tblGrid><w:tr><w:tc><w:tcPr>" +
         cellWidth + "</w:tcPr><w:p>" + kPicture + "</w:p></w:tc><w:tc><w:tcPr>" + cellWidth + "</w:tcPr>" +
         Paragraph(words) + "</w:tc></w:tr></w:tbl>" + Paragraph("after");
}

// A one-cell table 250 pt wide holding the content.
std::string FixedCell(const std::string& content, const std::string& tableProperties = "") {
  // The extra properties come first because w:tblStyle has to precede w:tblW. 5000 twips are 250
  // pt, so a table that starts at the 72 pt margin ends at 322, and less 5.4 pt of padding its
  // text may reach 316.6, the number the checks use.
  return "<w:tbl><w:tblPr>" + tableProperties +
         "<w:tblW w:w=\"5000\" w:type=\"dxa\"/><w:tblLayout w:type=\"fixed\"/></w:tblPr><w:tblGrid>"
         "<w:gridCol w:w=\"5000\"/></w:tblGrid><w:tr><w:tc><w:tcPr><w:tcW w:w=\"5000\" w:type=\"dxa\"/>"
         "</w:tcPr>" +
         content + "</w:tc></w:tr></w:tbl>" + Paragraph("after");
}

// The soft break makes two lines of one paragraph: the first ends at the break and the second is
// the paragraph's last line, which justification leaves alone.
const std::string kJustifiedBeforeBreak =
    "<w:p><w:pPr><w:jc w:val=\"both\"/></w:pPr><w:r><w:t>alpha beta gamma</w:t></w:r><w:r><w:br/></w:r>"
    "<w:r><w:t>delta</w:t></w:r></w:p>";

// A justified line that holds its last word only with narrowed spaces.
const std::string kTightJustified =
    Paragraph("alpha beta gamma delta epsilon zeta eta theta iota kappa lambda",
              "<w:jc w:val=\"both\"/><w:ind w:right=\"3270\"/>");

// The hidden paragraph mark (w:vanish in the mark's run properties) lets the first paragraph run
// on into the second. The 99 is the stored result of the PAGE field, so it turns up in the PDF
// only if the field is not worked out anew for the page.
const std::string kJoinedPageHeader =
    "<w:p><w:pPr><w:rPr><w:vanish/></w:rPr></w:pPr><w:r><w:t xml:space=\"preserve\">Joined page </w:t>"
    "</w:r></w:p><w:p><w:r><w:t xml:space=\"preserve\">no. </w:t></w:r><w:r><w:fldChar "
    "w:fldCharType=\"begin\"/></w:r><w:r><w:instrText xml:space=\"preserve\"> PAGE </w:instrText></w:r>"
    "<w:r><w:fldChar w:fldCharType=\"separate\"/></w:r><w:r><w:t>99</w:t></w:r><w:r><w:fldChar "
    "w:fldCharType=\"end\"/></w:r></w:p>";

// One PDF read back in two ways: the words with their boxes answer questions about position, and
// the content streams show drawing operators, such as a picture's size, that have no word box.
struct Converted {
  std::string Path;
  std::vector<WordBox> Words;
  std::vector<std::string> Pages;  // decompressed content streams
};

// Convert carries one Document through the whole chain: Load builds the Word file in memory,
// SavePdfToTempFile converts and stores it, and the two readers run on the stored file.
class ParagraphAndTableLayoutPdf : public ::testing::Test {
 protected:
  void SetUp() override {
    // A skip in SetUp keeps the test body from running, which matters because WordBoxes and
    // PageContents have no other way to read the PDF.
    if (!testing::PopplerAvailable()) GTEST_SKIP() << "pdftotext or qpdf is not installed";
  }

  static Converted Convert(const Document& d, const std::string& name) {
    auto document = Load(d);
    Converted result;
    // The file is written and read back before this returns, so successive calls may reuse a name
    // and overwrite the earlier PDF.
    result.Path = testing::SavePdfToTempFile(*document, name + ".pdf");
    result.Words = testing::WordBoxes(result.Path);
    result.Pages = testing::PageContents(result.Path);
    return result;
  }
};

// Pages count from 0 here, as in WordBox::Page.
std::vector<std::string> WordsOnPage(const Converted& pdf, int page) {
  std::vector<std::string> words;
  for (const WordBox& box : pdf.Words)
    if (box.Page == page) words.push_back(box.Text);
  return words;
}

// The right end of the line that the first word of the page starts.
double FirstLineEnd(const Converted& pdf) {
  // Words belong to the line when their bottoms lie within 0.5 pt of the first word's, and the
  // largest right edge wins. There must be at least one word, since front() is read. The page
  // number is not compared, so this is meant for documents of one page.
  double end = 0;
  for (const WordBox& box : pdf.Words)
    if (std::abs(box.Y1 - pdf.Words.front().Y1) < 0.5) end = std::max(end, box.X2);
  return end;
}

bool Contains(const std::vector<std::string>& words, const std::string& word) {
  return std::find(words.begin(), words.end(), word) != words.end();
}

// Each case pairs a document with a check of the PDF made from it. Several come in twos that
// differ in one setting, for example mode 15 against 14, so that the second shows the effect
// belongs to the setting and not to the text.
TEST_F(ParagraphAndTableLayoutPdf, PlacesWhatWordsSettingsDecide) {
  const std::string distribute = "<w:jc w:val=\"distribute\"/>";
  // 80 half points make 40 pt text, far larger than the 12 pt default, so the height of the row
  // tells which size the empty paragraph took.
  const std::string bigTableStyle =
      testing::TableStyle("Big", "", "<w:rPr><w:sz w:val=\"80\"/></w:rPr>", " w:customStyle=\"1\"");
  // The row is exactly 14000 / 20 = 700 pt high and may not split. The frame between the margins
  // has only 792 - 144 = 648 pt, but placed 400 / 20 = 20 pt below the page top the row ends at
  // 720 and fits the page.
  const std::string pageAnchored =
      Paragraph("before") +
      "<w:tbl><w:tblPr><w:tblpPr w:vertAnchor=\"page\" w:horzAnchor=\"margin\" w:tblpY=\"400\"/>"
      "<w:tblW w:w=\"3000\" w:type=\"dxa\"/></w:tblPr><w:tblGrid><w:gridCol w:w=\"3000\"/></w:tblGrid><w:tr>"
      "<w:trPr><w:cantSplit/><w:trHeight w:val=\"14000\" w:hRule=\"exact\"/></w:trPr><w:tc><w:tcPr>"
      "<w:tcW w:w=\"3000\" w:type=\"dxa\"/></w:tcPr>" +
      Paragraph("tall") + "</w:tc></w:tr></w:tbl>" + Paragraph("after");
  // The first four numbers of the matrix that scales an image's unit square in a content stream:
  // 100 pt wide, 40 pt high, no rotation. The position follows them and is left open.
  const std::string pictureDrawnAtItsSize = "100 0 0 40 ";
  const struct Case {
    const char* Name;
    Document Input;
    std::function<void(const Converted&)> Check;
  } cases[] = {
      {"a distributed paragraph spreads its letters to the margin",
       {.Body = Paragraph("one two three", distribute)},
       [](const Converted& pdf) {
         EXPECT_NEAR(FirstLineEnd(pdf), kRightMargin, 0.05);
         // With gaps between the letters pdftotext reports single letters as words, so the first
         // word is "o" and not "one".
         EXPECT_EQ(pdf.Words.front().Text, "o") << "each letter stands apart";
       }},
      {"a justified line before a soft break stretches to the margin",
       {.Body = kJustifiedBeforeBreak},
       [](const Converted& pdf) {
         // The word before the break must end at 612 - 72 = 540, the right margin.
         EXPECT_NEAR(BoxOf(pdf.Words, "gamma").X2, kRightMargin, 0.05);
         EXPECT_NEAR(BoxOf(pdf.Words, "delta").X1, 72, 0.01) << "the last line stays unstretched";
       }},
      {"with w:doNotExpandShiftReturn it keeps its natural spacing",
       {.Body = kJustifiedBeforeBreak, .Compatibility = "<w:doNotExpandShiftReturn/>"},
       [](const Converted& pdf) { EXPECT_LT(BoxOf(pdf.Words, "gamma").X2, 200); }},
      {"a distributed cell paragraph spreads across the cell",
       {.Body = FixedCell(Paragraph("one two three", distribute))},
       // The cell's right edge less its 5.4 pt padding.
       [](const Converted& pdf) { EXPECT_NEAR(FirstLineEnd(pdf), 316.6, 0.05); }},
      {"a table style's alignment justifies its cells",
       {.Body = FixedCell(Paragraph("one two three"), "<w:tblStyle w:val=\"Spread\"/>"),
        .Styles = testing::TableStyle("Spread", "", "<w:pPr><w:jc w:val=\"distribute\"/></w:pPr>")},
       [](const Converted& pdf) { EXPECT_NEAR(FirstLineEnd(pdf), 316.6, 0.05); }},
      {"modern layout narrows word spaces to keep the last word on the line",
       {.Body = kTightJustified},
       [](const Converted& pdf) { EXPECT_EQ(BoxOf(pdf.Words, "lambda").Y1, BoxOf(pdf.Words, "alpha").Y1); }},
      {"legacy layout only widens them",
       {.Body = kTightJustified, .Mode = 14},
       [](const Converted& pdf) { EXPECT_LT(BoxOf(pdf.Words, "lambda").Y1, BoxOf(pdf.Words, "alpha").Y1); }},
      {"an empty cell paragraph takes its table style's size",
       {.Body =
            "<w:tbl><w:tblPr><w:tblStyle w:val=\"Big\"/><w:tblW w:w=\"5000\" "
            "w:type=\"dxa\"/></w:tblPr><w:tblGrid>"
            "<w:gridCol w:w=\"5000\"/></w:tblGrid><w:tr><w:tc><w:tcPr><w:tcW w:w=\"5000\" w:type=\"dxa\"/>"
            "</w:tcPr><w:p/></w:tc></w:tr></w:tbl>" +
            Paragraph("after"),
        .Styles = bigTableStyle},
       [](const Converted& pdf) {
         // The text frame starts at 792 - 72 = 720, so the distance from there down to the top of
         // "after" covers the height of the table's only row. At the 12 pt default it would stay
         // well below 40.
         EXPECT_GT(720 - BoxOf(pdf.Words, "after").Y2, 40) << "the row is at least the 40 pt line high";
       }},
      {"a negative spacing before in a cell counts as none",
       {.Body = FixedCell(Paragraph("inside", "<w:spacing w:before=\"-100\"/>"))},
       [](const Converted& pdf) { EXPECT_NEAR(BoxOf(pdf.Words, "inside").Y2, 720, 3); }},
      {"a page-anchored table gets the page's height for its 700 pt row",
       {.Body = pageAnchored},
       [](const Converted& pdf) {
         // Heights count up from the page bottom, so 20 pt below the top edge is 792 - 20 = 772.
         EXPECT_NEAR(BoxOf(pdf.Words, "tall").Y2, 792 - 20 - 0.5, 1) << "the row stands 20 pt below the top";
       }},
      {"a picture beside text keeps its size without table or cell widths",
       {.Body = PictureTable("", ""), .Picture = true},
       [&](const Converted& pdf) {
         // A picture squeezed by its column would be drawn with smaller numbers and the search
         // would fail; the whole stream is then printed to show what was drawn instead.
         EXPECT_NE(pdf.Pages.at(0).find(pictureDrawnAtItsSize), std::string::npos) << pdf.Pages.at(0);
       }},
      {"and with automatic ones",
       {.Body = PictureTable("<w:tblW w:w=\"0\" w:type=\"auto\"/>", "<w:tcW w:w=\"0\" w:type=\"auto\"/>"),
        .Picture = true},
       [&](const Converted& pdf) {
         EXPECT_NE(pdf.Pages.at(0).find(pictureDrawnAtItsSize), std::string::npos) << pdf.Pages.at(0);
       }},
      {"and in a table of a fixed width",
       {.Body = PictureTable("<w:tblW w:w=\"9000\" w:type=\"dxa\"/>", "<w:tcW w:w=\"0\" w:type=\"auto\"/>"),
        .Picture = true},
       [&](const Converted& pdf) {
         EXPECT_NE(pdf.Pages.at(0).find(pictureDrawnAtItsSize), std::string::npos) << pdf.Pages.at(0);
       }},
      {"a joined header paragraph shows each page's number",
       {.Body =
            Paragraph("first") + "<w:p><w:r><w:br w:type=\"page\"/></w:r><w:r><w:t>second</w:t></w:r></w:p>",
        .Header = kJoinedPageHeader},
       [](const Converted& pdf) {
         // Page 0 must show "1" and page 1 "2". Checking both pages tells a number worked out per
         // page from one that is fixed for the header.
         for (int page : {0, 1}) {
           const std::vector<std::string> words = WordsOnPage(pdf, page);
           EXPECT_TRUE(Contains(words, std::to_string(page + 1))) << "page " << page + 1;
           EXPECT_FALSE(Contains(words, "99")) << "page " << page + 1;
         }
       }},
  };
  // The checks use EXPECT, so a failed case does not stop the ones after it, and the trace puts
  // the case's name on each failure.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    c.Check(Convert(c.Input, "layout"));
  }
}

}  // namespace
}  // namespace paragraph_and_table_layout_pdf_test
}  // namespace marlune::convert
