// Ordinary documents whose layout pushes content to the next page: a
// bordered picture taller than the page's room, a tall spacing before on a
// page that carries a footnote over, a keep-with-next chain citing a note
// at the end of its document or section.
#include <gtest/gtest.h>

#include <charconv>
#include <functional>
#include <string>
#include <vector>

#include "OrdinaryDocuments.h"
#include "support/ImageFixtures.h"
#include "support/StackLimitedThread.h"

namespace marlune::report::testing {
namespace ordinary_layout_flow_test {
namespace {

// Letter paper with 1 in margins: the body is 648 pt tall, from y 720 down to 72.
const std::string kLetter =
    "<w:sectPr><w:pgSz w:w=\"12240\" w:h=\"15840\"/><w:pgMar w:top=\"1440\" w:right=\"1440\" "
    "w:bottom=\"1440\" w:left=\"1440\" w:header=\"720\" w:footer=\"720\" w:gutter=\"0\"/></w:sectPr>";

// Word's document defaults: 11 pt text, 8 pt after each paragraph, lines at 259/240.
const std::string kStyles =
    "<w:styles " + kWordRootNamespaces +
    "><w:docDefaults><w:rPrDefault><w:rPr><w:sz w:val=\"22\"/><w:szCs w:val=\"22\"/></w:rPr></w:rPrDefault>"
    "<w:pPrDefault><w:pPr><w:spacing w:after=\"160\" w:line=\"259\" w:lineRule=\"auto\"/></w:pPr>"
    "</w:pPrDefault></w:docDefaults><w:style w:type=\"paragraph\" w:default=\"1\" w:styleId=\"Normal\">"
    "<w:name w:val=\"Normal\"/><w:qFormat/></w:style></w:styles>";

std::string Paragraph(const std::string& text, const std::string& properties = "") {
  return "<w:p><w:pPr>" + properties + "</w:pPr><w:r><w:t xml:space=\"preserve\">" + text +
         "</w:t></w:r></w:p>";
}

std::string Paragraphs(const std::string& stem, int count) {
  std::string body;
  for (int i = 0; i < count; ++i) body += Paragraph(stem + std::to_string(i));
  return body;
}

std::string Words(const std::string& stem, int count) {
  std::string text;
  for (int i = 1; i <= count; ++i) text += (i > 1 ? " " : "") + stem + std::to_string(i);
  return text;
}

// Word's box on four sides of a paragraph.
const std::string kBorders =
    "<w:pBdr><w:top w:val=\"single\" w:sz=\"4\" w:space=\"1\" w:color=\"auto\"/>"
    "<w:left w:val=\"single\" w:sz=\"4\" w:space=\"4\" w:color=\"auto\"/>"
    "<w:bottom w:val=\"single\" w:sz=\"4\" w:space=\"1\" w:color=\"auto\"/>"
    "<w:right w:val=\"single\" w:sz=\"4\" w:space=\"4\" w:color=\"auto\"/></w:pBdr>";

// A paragraph holding only an inline picture of the size in inches.
std::string PictureParagraph(double width, double height, const std::string& properties) {
  const std::string cx = std::to_string(static_cast<long>(width * 914400));
  const std::string cy = std::to_string(static_cast<long>(height * 914400));
  return "<w:p><w:pPr>" + properties +
         "</w:pPr><w:r><w:drawing><wp:inline distT=\"0\" distB=\"0\" distL=\"0\" distR=\"0\">"
         "<wp:extent cx=\"" +
         cx + "\" cy=\"" + cy +
         "\"/><wp:docPr id=\"1\" name=\"Picture 1\"/>"
         "<a:graphic xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\">"
         "<a:graphicData uri=\"http://schemas.openxmlformats.org/drawingml/2006/picture\">"
         "<pic:pic xmlns:pic=\"http://schemas.openxmlformats.org/drawingml/2006/picture\">"
         "<pic:nvPicPr><pic:cNvPr id=\"1\" name=\"Picture 1\"/><pic:cNvPicPr/></pic:nvPicPr>"
         "<pic:blipFill><a:blip r:embed=\"rIdImg\"/><a:stretch><a:fillRect/></a:stretch></pic:blipFill>"
         "<pic:spPr><a:xfrm><a:off x=\"0\" y=\"0\"/><a:ext cx=\"" +
         cx + "\" cy=\"" + cy +
         "\"/></a:xfrm><a:prstGeom prst=\"rect\"><a:avLst/></a:prstGeom></pic:spPr></pic:pic>"
         "</a:graphicData></a:graphic></wp:inline></w:drawing></w:r></w:p>";
}

// A footnotes part with Word's two separators and note 1 of the text.
std::string Footnotes(const std::string& noteProperties, const std::string& text) {
  return "<w:footnotes " + kWordRootNamespaces +
         "><w:footnote w:type=\"separator\" w:id=\"-1\"><w:p><w:r><w:separator/></w:r></w:p></w:footnote>"
         "<w:footnote w:type=\"continuationSeparator\" w:id=\"0\"><w:p><w:r><w:continuationSeparator/>"
         "</w:r></w:p></w:footnote><w:footnote w:id=\"1\"><w:p><w:pPr>" +
         noteProperties + "</w:pPr><w:r><w:footnoteRef/></w:r><w:r><w:t xml:space=\"preserve\"> " + text +
         "</w:t></w:r></w:p></w:footnote></w:footnotes>";
}

std::string Citing(const std::string& text, const std::string& properties = "") {
  return "<w:p><w:pPr>" + properties + "</w:pPr><w:r><w:t>" + text +
         "</w:t></w:r><w:r><w:rPr><w:vertAlign w:val=\"superscript\"/></w:rPr>"
         "<w:footnoteReference w:id=\"1\"/></w:r></w:p>";
}

// The pages of pdftotext's text.
std::vector<std::string> PageTexts(const std::string& text) {
  std::vector<std::string> pages;
  std::size_t start = 0;
  for (std::size_t end = text.find('\f'); end != std::string::npos; end = text.find('\f', start)) {
    pages.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  if (start < text.size()) pages.push_back(text.substr(start));
  return pages;
}

// The index of the first page whose text holds the word; -1 when none does.
int PageOf(const OrdinaryPdf& pdf, const std::string& word) {
  const std::vector<std::string> pages = PageTexts(pdf.Text);
  for (std::size_t i = 0; i < pages.size(); ++i)
    if (pages[i].find(word) != std::string::npos) return static_cast<int>(i);
  return -1;
}

// The baseline of the last text line the page's content stream places.
double LastTextBaseline(const std::string& content) {
  const std::size_t tm = content.rfind(" Tm\n");
  const std::size_t y = content.rfind(' ', tm - 1);
  double value = 0;
  std::from_chars(content.data() + y + 1, content.data() + tm, value);
  return value;
}

struct Case {
  const char* Name;
  std::string Body;
  std::vector<word::fixture::ExtraPart> Extras;
  std::function<void(const OrdinaryPdf&)> Check;
};

const word::fixture::ExtraPart kPicturePart{"word/media/image1.png", testsupport::images::GreyPngPart(2, 2),
                                            "image", "rIdImg"};
const word::fixture::ExtraPart kStylesPart{"word/styles.xml", kStyles, "styles", "rIdStyles"};

// A bordered paragraph around a picture taller than the page leaves: it
// starts on a page of its own, the picture running past the foot as it does
// without the border.
Case BorderedPicture(const char* name, double height) {
  return {name,
          Paragraph("Before") + PictureParagraph(5, height, kBorders) + Paragraph("After") + kLetter,
          {kPicturePart, kStylesPart},
          [](const OrdinaryPdf& pdf) {
            ASSERT_EQ(pdf.Pages.size(), 3u);
            EXPECT_EQ(PageOf(pdf, "Before"), 0);
            EXPECT_EQ(PageOf(pdf, "After"), 2);
            // The picture on page 2, under the panel's top border at the top of the body.
            EXPECT_NE(pdf.Pages[1].find("/Im1 Do"), std::string::npos) << pdf.Pages[1];
            EXPECT_NE(pdf.Pages[1].find("66.25 719.75 m 545.75 719.75 l S"), std::string::npos)
                << pdf.Pages[1];
          }};
}

// "APARA" keeps with "BPARA" and cites a note of five kept lines; on page 1
// from line 24 on, the two and the note only fit together on page 2.
std::string KeptChainCitingANote(const std::string& lastParagraph) {
  return Paragraphs("line", 24) + Citing("APARA", "<w:keepNext/>") + lastParagraph;
}

const std::vector<word::fixture::ExtraPart> kKeptNote = {
    kStylesPart, {"word/footnotes.xml", Footnotes("<w:keepLines/>", Words("note", 69)), "footnotes", "rIdF"}};

void ExpectChainWithItsNote(const OrdinaryPdf& pdf) {
  const int page = PageOf(pdf, "BPARA");
  EXPECT_EQ(page, 1) << pdf.Text;
  EXPECT_EQ(PageOf(pdf, "APARA"), page) << pdf.Text;
  EXPECT_EQ(PageOf(pdf, "note69"), page) << pdf.Text;
}

TEST(OrdinaryLayoutFlow, ContentThatMustMoveOnLandsWhereWordPutsIt) {
  if (!OrdinaryPdfToolsAvailable()) GTEST_SKIP() << "pdftotext or qpdf missing";
  const std::vector<Case> cases = {
      BorderedPicture("bordered picture 5 x 9 in", 9),
      BorderedPicture("bordered picture 5 x 12 in", 12),
      // The note continues onto page 2, where the 1584 pt spacing goes on:
      // the pages it skips count at a whole page's room, not at what page 2
      // leaves above the carried note, so LANDED stands low on its page.
      {"spacing before over pages after a continued note",
       Paragraphs("fill", 25) + Citing("Cites") +
           "<w:p><w:pPr><w:spacing w:before=\"31680\"/></w:pPr></w:p>" + Paragraph("LANDED") + kLetter,
       {kStylesPart, {"word/footnotes.xml", Footnotes("", Words("note", 199)), "footnotes", "rIdF"}},
       [](const OrdinaryPdf& pdf) {
         ASSERT_EQ(pdf.Pages.size(), 3u);
         EXPECT_EQ(PageOf(pdf, "LANDED"), 2);
         EXPECT_LT(LastTextBaseline(pdf.Pages[2]), 300) << pdf.Pages[2];
       }},
      {"keep-with-next chain ending the document",
       KeptChainCitingANote(Paragraph("BPARA", "<w:keepNext/>")) + kLetter, kKeptNote,
       ExpectChainWithItsNote},
      {"keep-with-next chain ending a section",
       KeptChainCitingANote(Paragraph("BPARA", "<w:keepNext/>" + kLetter)) + Paragraph("NEXTSECTION") +
           kLetter,
       kKeptNote,
       [](const OrdinaryPdf& pdf) {
         ExpectChainWithItsNote(pdf);
         EXPECT_EQ(PageOf(pdf, "NEXTSECTION"), 2) << pdf.Text;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // On the stack a host's thread has.
    OrdinaryPdf pdf;
    testsupport::RunOnThreadWithStack(testsupport::kHostThreadStackBytes,
                                      [&] { pdf = ConvertOrdinaryBody(c.Body, "layout-flow", c.Extras); });
    EXPECT_EQ(pdf.Status, 0) << pdf.Error;
    if (pdf.Status == 0) c.Check(pdf);
  }
}

}  // namespace
}  // namespace ordinary_layout_flow_test
}  // namespace marlune::report::testing
