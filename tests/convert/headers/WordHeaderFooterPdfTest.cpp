// Word headers and footers drawn as text zones, read back from the PDF.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <sstream>

#include "convert/PdfFixture.h"
#include "convert/WordPdfConverter.h"
#include "convert/WordPdfExportOptions.h"
#include "convert/headers/HeaderFooterFixture.h"
#include "core/Errors.h"
#include "core/io/MemoryStream.h"

namespace marlune::convert {
namespace word_header_footer_pdf_test {
namespace {

// Another test of a unity batch may bring a kNumbering of its own.
using headerfooter::kNumbering;

using testing::BoxOf;
using testing::PageContents;
using testing::PopplerAvailable;
using testing::SavePdfToTempFile;
using testing::WordBox;
using testing::WordBoxes;
using word::fixture::ExtraPart;
using namespace headerfooter;

const std::string kMc = "http://schemas.openxmlformats.org/markup-compatibility/2006";
// A run of alternate content: keeps its story drawn as text zones also
// once stories that qualify are laid out as running flows.
const std::string kZoneMarker =
    "<w:r><mc:AlternateContent xmlns:mc=\"" + kMc + "\"><mc:Fallback/></mc:AlternateContent></w:r>";

// The paragraph ends in kZoneMarker, so a story built from it is drawn as text zones. A test that
// wants a running story has to write its w:p by hand.
std::string Paragraph(const std::string& runs, const std::string& properties = "") {
  return "<w:p><w:pPr>" + properties + "</w:pPr>" + runs + kZoneMarker + "</w:p>";
}

class WordHeaderFooterPdf : public ::testing::Test {
 protected:
  // A skip in SetUp keeps the test body from running, so a machine without the tools reports these
  // tests as skipped, not failed. The plain TEST cases below only save to memory and run without
  // them.
  void SetUp() override {
    if (!PopplerAvailable()) GTEST_SKIP() << "pdftotext and qpdf are needed";
  }

  // Saves the document as a PDF file and reads its words back with their boxes. The file's path
  // stays in path_ for tests that also look at the page contents; the next call replaces it, so
  // contents have to be read before converting again.
  std::vector<WordBox> Convert(word::WordDocument& document, const std::string& name,
                               const WordPdfExportOptions* options = nullptr) {
    path_ = SavePdfToTempFile(document, name, options);
    return WordBoxes(path_);
  }

  std::string path_;
};

TEST_F(WordHeaderFooterPdf, PageAndNumPagesFieldsNumberEveryPage) {
  // Both fields store 1 as their result, so showing the stored results would print "1 / 1" on each
  // page and fail.
  const std::string footer =
      Paragraph(TextRun("Sayfa ") + Field(" PAGE ", "1") + TextRun(" / ") + Field(" NUMPAGES ", "1"),
                "<w:jc w:val=\"center\"/>");
  auto document = Load(Pages(3), {{"footer", "default", footer}});
  const auto pages = PageTexts(Convert(*document, "hf-numbers.pdf"));
  ASSERT_EQ(pages.size(), 3u);
  for (int page = 0; page < 3; ++page) {
    EXPECT_NE(pages.at(page).find("Sayfa " + std::to_string(page + 1) + " / 3"), std::string::npos)
        << pages.at(page);
  }
}

TEST_F(WordHeaderFooterPdf, FieldFormatsAndStoredResults) {
  struct Case {
    std::string Name;
    std::string Footer;
    std::string Section;
    int Page;  // 0-based
    std::string Expected;
  };
  // The section counts from 3 in small Roman numerals, so its first page reads iii.
  const std::string numbered = kA4Section + "<w:pgNumType w:fmt=\"lowerRoman\" w:start=\"3\"/>";
  // Field names and switches count in any order, and the name in any case, but the case of ROMAN
  // or roman decides that of the numeral: index 3 is the fourth page, IV or iv. PAGEREF keeps its
  // stored 7. A hidden PAGE field shows no number, only the x after it. A field without a
  // separator has no stored result and is still numbered.
  const Case cases[] = {
      {"roman", Field(" page \\* ROMAN \\* MERGEFORMAT ", "1"), kA4Section, 3, "P IV"},
      {"lower", Field("PAGE \\* MERGEFORMAT \\* roman", "1"), kA4Section, 3, "P iv"},
      {"section", Field(" PAGE ", "1"), numbered, 0, "P iii"},
      {"pageref", Field("PAGEREF _Toc1 \\h", "7"), kA4Section, 1, "P 7"},
      {"hidden", Field(" PAGE ", "1", "<w:vanish/>") + TextRun("x"), kA4Section, 1, "P x"},
      {"noseparate",
       "<w:r><w:fldChar w:fldCharType=\"begin\"/></w:r><w:r><w:instrText> PAGE </w:instrText></w:r>"
       "<w:r><w:fldChar w:fldCharType=\"end\"/></w:r>",
       kA4Section, 2, "P 3"},
  };
  for (const Case& c : cases) {
    auto document = Load(Pages(4), {{"footer", "default", Paragraph(TextRun("P ") + c.Footer)}}, c.Section);
    const auto pages = PageTexts(Convert(*document, "hf-field-" + c.Name + ".pdf"));
    ASSERT_GT(pages.size(), static_cast<std::size_t>(c.Page)) << c.Name;
    const std::string& text = pages.at(c.Page);
    // The footer comes last in the page's text, so only the end is compared. The min keeps the
    // unsigned subtraction from wrapping when the text is shorter than expected; the comparison
    // then fails with its message instead of substr throwing.
    EXPECT_EQ(text.substr(text.size() - std::min(text.size(), c.Expected.size())), c.Expected)
        << c.Name << ": " << text;
  }
}

TEST_F(WordHeaderFooterPdf, VariantsWithoutTheirOwnStoryShowNothing) {
  // w:titlePg asks for a first-page header that the document does not have; page 1 stays without
  // one and does not fall back to the default.
  auto first =
      Load(Pages(2), {{"header", "default", Paragraph(TextRun("Running"))}}, kA4Section + "<w:titlePg/>");
  const auto firstPages = PageTexts(Convert(*first, "hf-title.pdf"));
  EXPECT_EQ(firstPages.at(0).find("Running"), std::string::npos);
  EXPECT_NE(firstPages.at(1).find("Running"), std::string::npos);

  // The same holds for even pages once the settings tell odd and even apart: page 2 shows nothing,
  // pages 1 and 3 show the default footer.
  auto even = Load(Pages(3), {{"footer", "default", Paragraph(TextRun("Odd"))}}, kA4Section,
                   "<w:evenAndOddHeaders/>");
  const auto evenPages = PageTexts(Convert(*even, "hf-even.pdf"));
  EXPECT_NE(evenPages.at(0).find("Odd"), std::string::npos);
  EXPECT_EQ(evenPages.at(1).find("Odd"), std::string::npos);
  EXPECT_NE(evenPages.at(2).find("Odd"), std::string::npos);
}

TEST_F(WordHeaderFooterPdf, LaterSectionsInheritTheStories) {
  // Only the first section refers to the header. The last one states nothing but its page layout,
  // so the header on its page has to be inherited.
  const std::string body =
      "<w:p><w:r><w:t>One</w:t></w:r></w:p><w:p><w:pPr><w:sectPr>"
      "<w:headerReference w:type=\"default\" r:id=\"rIdS0\"/>" +
      kA4Section + "</w:sectPr></w:pPr></w:p><w:p><w:r><w:t>Two</w:t></w:r></w:p>";
  auto document = word::fixture::LoadBody(
      body + "<w:sectPr>" + kA4Section + "</w:sectPr>",
      {{"word/header0.xml", word::fixture::Story("hdr", Paragraph(TextRun("Inherited"))), "header",
        "rIdS0"}});
  const auto pages = PageTexts(Convert(*document, "hf-inherit.pdf"));
  // The last section gives no type, and a section without one begins on a new page, hence two
  // pages.
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_NE(pages.at(1).find("Inherited"), std::string::npos);
}

TEST_F(WordHeaderFooterPdf, OneSizeAndColourForTheSide) {
  // w:sz counts half points, so 16 is the 8 of "8 Tf"; 0x59 is 89, and 89 / 255 = 0.349 for each
  // colour component.
  const std::string grey = "<w:color w:val=\"595959\"/><w:sz w:val=\"16\"/>";
  auto document = Load(
      Pages(1), {{"footer", "default", Paragraph(TextRun("Grey", grey)) + Paragraph(TextRun("Also", grey))}});
  Convert(*document, "hf-style.pdf");
  const std::string content = PageContents(path_).at(0);
  EXPECT_NE(content.find("0.349 0.349 0.349 rg"), std::string::npos) << content;
  EXPECT_NE(content.find(" 8 Tf"), std::string::npos) << content;
}

TEST_F(WordHeaderFooterPdf, CapitalsFollowTheLanguage) {
  // Turkish capitalises i as İ. With the document's language ignored, the word would come out as
  // BILIŞIM.
  auto document = Load(Pages(1), {{"header", "default", Paragraph(TextRun("Bilişim", "<w:caps/>"))}},
                       kA4Section, "", "tr-TR");
  const auto pages = PageTexts(Convert(*document, "hf-caps.pdf"));
  EXPECT_NE(pages.at(0).find("BİLİŞİM"), std::string::npos) << pages.at(0);
}

TEST_F(WordHeaderFooterPdf, GalleryControlsShowTheirNumber) {
  const std::string footer =
      "<w:sdt><w:sdtPr><w:docPartObj><w:docPartGallery w:val=\"Page Numbers (Bottom of "
      "Page)\"/></w:docPartObj></w:sdtPr><w:sdtContent>" +
      Paragraph(Field(" PAGE ", "1"), "<w:jc w:val=\"right\"/>") + "</w:sdtContent></w:sdt>";
  auto document = Load(Pages(2), {{"footer", "default", footer}});
  const auto pages = PageTexts(Convert(*document, "hf-gallery.pdf"));
  // Page 2 has to end in its own number, not in the stored 1, although the field sits inside a
  // content control.
  EXPECT_EQ(pages.at(1).substr(pages.at(1).size() - 1), "2") << pages.at(1);
}

TEST_F(WordHeaderFooterPdf, FooterPageNumbersFromTheOptions) {
  auto document = Load(Pages(3), {});
  WordPdfExportOptions options;
  options.FooterPageNumbers = true;
  const auto boxes = Convert(*document, "hf-switch.pdf", &options);
  const auto pages = PageTexts(boxes);
  EXPECT_EQ(pages.at(1), "Body2 2/3");
  // The number ends at the right margin: the A4 page is 595.3 pt wide and the margin 72.
  EXPECT_NEAR(BoxOf(boxes, "2/3").X2, 595.3 - 72, 0.5);

  // {current} and {total} are filled in for each page; without a format of its own the number
  // reads 2/3.
  options.PageNumberFormat = u"{current} of {total}";
  auto again = Load(Pages(3), {});
  EXPECT_EQ(PageTexts(Convert(*again, "hf-switch-format.pdf", &options)).at(1), "Body2 2 of 3");
}

TEST(WordHeaderFooterDiagnostics, AStoryShownByTwoSectionsWarnsOnce) {
  // A picture control without its picture shows nothing; zones draw no bar
  // tab rules.
  const std::string header =
      Paragraph("<w:sdt><w:sdtPr><w:picture/></w:sdtPr><w:sdtContent>" + TextRun("1 Ocak 2026") +
                "</w:sdtContent></w:sdt>") +
      Paragraph(TextRun("Bölüm"), "<w:tabs><w:tab w:val=\"bar\" w:pos=\"2000\"/></w:tabs>");
  const std::string firstSection =
      "<w:p><w:pPr><w:sectPr><w:headerReference w:type=\"default\" r:id=\"rIdS0\"/>" + kA4Section +
      "</w:sectPr></w:pPr></w:p>";
  // rIdS0, named by the section written by hand, is the id of the first story given to Load, so
  // both sections show the same header part.
  auto document = Load(Pages(1) + firstSection + Pages(1), {{"header", "default", header}});
  core::MemoryStream stream;
  const WordPdfExportOptions options;
  const auto report = SaveAsPdf(document.get(), &stream, &options);
  std::map<std::string, int> counts;
  for (const auto& diagnostic : report->Diagnostics()) {
    if (diagnostic.Location() == "default header") ++counts[diagnostic.Code()];
  }
  // A code that was never reported counts as 0 here and one reported for each section as 2, so
  // both a missing and a repeated warning fail.
  EXPECT_EQ(counts["native-header-footer-content-control-unsupported"], 1);
  EXPECT_EQ(counts["native-paragraph-bar-tab-omitted"], 1);
}

// The bar-tab report of header stories: an empty story reports the line
// Word shows for it, in the default paragraph style; a rule paragraph
// draws its border, not its tab rules.
TEST(WordHeaderFooterDiagnostics, BarTabsOfEmptyStoriesAndRuleParagraphs) {
  const std::string barTab = "<w:tabs><w:tab w:val=\"bar\" w:pos=\"2000\"/></w:tabs>";
  // The empty story has no paragraph that could carry the tab stop, so its report can come only
  // from this default style.
  const std::string normal = "<w:style w:type=\"paragraph\" w:default=\"1\" w:styleId=\"Normal\"><w:pPr>" +
                             barTab + "</w:pPr></w:style>";
  // These paragraphs are written without kZoneMarker, unlike those of the test above: the bar tab
  // of a text paragraph is then reported as approximated, not as omitted.
  struct Case {
    const char* name;
    std::string header;
    std::string styles;
    std::vector<std::string> codes;
  } const cases[] = {
      {"an empty story", "", normal, {"native-paragraph-bar-tab-approximated"}},
      {"an empty story without bar tabs", "", "", {}},
      {"a rule paragraph",
       "<w:p><w:pPr>" + barTab +
           "<w:pBdr><w:bottom w:val=\"single\" w:sz=\"8\" w:space=\"1\" w:color=\"000000\"/></w:pBdr>"
           "</w:pPr></w:p>",
       "",
       {"native-paragraph-bar-tab-omitted"}},
      {"a text paragraph",
       "<w:p><w:pPr>" + barTab + "</w:pPr>" + TextRun("Text") + "</w:p>",
       "",
       {"native-paragraph-bar-tab-approximated"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto document = Load(Pages(1), {{"header", "default", c.header}}, kA4Section, "", "", {}, c.styles);
    core::MemoryStream stream;
    const WordPdfExportOptions options;
    const auto report = SaveAsPdf(document.get(), &stream, &options);
    std::vector<std::string> codes;
    for (const auto& diagnostic : report->Diagnostics()) {
      // Any code that speaks of bar tabs is collected, so a case also fails on an unexpected
      // second report or on the other of the two codes.
      if (diagnostic.Location() == "default header" && diagnostic.Code().find("bar-tab") != std::string::npos)
        codes.push_back(diagnostic.Code());
    }
    EXPECT_EQ(codes, c.codes);
  }
}

TEST_F(WordHeaderFooterPdf, HeaderLinesPushTheBodyDown) {
  const std::string small = "<w:sz w:val=\"18\"/>";
  auto plain = Load(Pages(1), {{"header", "default", Paragraph(TextRun("H1", small))}});
  auto tall = Load(Pages(1), {{"header", "default",
                               Paragraph(TextRun("H1", small)) + Paragraph(TextRun("H2", small)) +
                                   Paragraph(TextRun("H3", small))}});
  const double before = BoxOf(Convert(*plain, "hf-one-line.pdf"), "Body1").Y2;
  const double after = BoxOf(Convert(*tall, "hf-three-lines.pdf"), "Body1").Y2;
  // Y grows upwards, so a body pushed down gives a positive difference between the two tops.
  EXPECT_NEAR(before - after, 12.8, 0.01);
}

TEST_F(WordHeaderFooterPdf, ListParagraphsShowTheirMarkersAtTheirIndents) {
  auto document = Load(Pages(1),
                       {{"footer", "default",
                         Paragraph(TextRun("First"), kListItem) + Paragraph(TextRun("Second"), kListItem)}},
                       kA4Section, "", "", {kNumbering});
  const auto boxes = Convert(*document, "hf-list.pdf");
  // The marker starts at the hanging position, the text at the list indent.
  EXPECT_NEAR(BoxOf(boxes, "1.").X1, 72 + 18, 0.5);
  EXPECT_NEAR(BoxOf(boxes, "2.").X1, 72 + 18, 0.5);
  // The tolerance is wider here because the gap after a marker is filled with whole spaces, which
  // can carry the text a little past its indent.
  EXPECT_NEAR(BoxOf(boxes, "First").X1, 72 + 36, 3);
  // Y2 is a word's top and Y1 its bottom: the second item lies wholly below the first.
  EXPECT_LT(BoxOf(boxes, "Second").Y2, BoxOf(boxes, "First").Y1);
}

// A zone line starts at its paragraph's indent, first-line indent included;
// a page number later in the line follows its text without a second indent.
TEST_F(WordHeaderFooterPdf, ParagraphIndentsPlaceTheirZoneLines) {
  // The offset is in points, the indents in twentieths of one: left 720 gives 36, a first line of
  // 360 adds 18 and makes 54, and a hanging indent of 360 takes 18 away and leaves 18.
  struct Case {
    const char* name;
    std::string properties;
    double offset;
  } const cases[] = {
      {"none", "", 0},
      {"left", "<w:ind w:left=\"720\"/>", 36},
      {"first line", "<w:ind w:left=\"720\" w:firstLine=\"360\"/>", 54},
      {"hanging", "<w:ind w:left=\"720\" w:hanging=\"360\"/>", 18},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto document =
        Load(Pages(1),
             {{"footer", "default", Paragraph(TextRun("Indented p") + Field(" PAGE ", "1"), c.properties)}});
    const auto boxes = Convert(*document, "hf-indent.pdf");
    const WordBox& line = BoxOf(boxes, "Indented");
    EXPECT_NEAR(line.X1, 72 + c.offset, 0.5);
    // The p that ends the text and the number right after it read back as one word, which works
    // only while no gap opens between them.
    const WordBox& number = BoxOf(boxes, "p1");
    EXPECT_LT(number.X1 - line.X2, 6);
  }
}

TEST_F(WordHeaderFooterPdf, SpacedRunsKeepTheirSpacingAndPageNumbersTheirFieldsStyle) {
  // Spacing is in twentieths of a point: 10 / 20 is the 0.5 looked for below.
  const std::string header = Paragraph(TextRun("Wide", "<w:spacing w:val=\"10\"/>") + TextRun(" Sayfa ") +
                                       Field(" PAGE ", "1", "<w:color w:val=\"FF0000\"/>"));
  auto document = Load(Pages(2), {{"header", "default", header}});
  const auto pages = PageTexts(Convert(*document, "hf-spaced.pdf"));
  // Page 2 is read because its number differs from the stored 1. The spaced letters still have to
  // read as one word.
  EXPECT_EQ(pages.at(1).substr(0, 12), "Wide Sayfa 2") << pages.at(1);
  const std::string content = PageContents(path_).at(1);
  // Half a point after each letter of the spaced run, back to none after
  // it; the number in its field's red.
  EXPECT_NE(content.find("0.5 Tc"), std::string::npos) << content;
  EXPECT_NE(content.find("0 Tc"), std::string::npos) << content;
  EXPECT_NE(content.find("1 0 0 rg"), std::string::npos) << content;
}

TEST_F(WordHeaderFooterPdf, TextBoxesShowTheirParagraphsAndListBoxesTheirAlignment) {
  auto box = [](const std::string& paragraphs) {
    return "<w:r><w:pict><v:shape><v:textbox><w:txbxContent>" + paragraphs +
           "</w:txbxContent></v:textbox></v:shape></w:pict></w:r>";
  };
  // The first paragraph has text beside its box, so the boxed words follow on the same line. The
  // second holds nothing but a box of two list items.
  const std::string header =
      Paragraph(TextRun("Before ") + box("<w:p><w:r><w:t>Boxed</w:t></w:r></w:p>")) +
      Paragraph(box("<w:p><w:pPr>" + kListItem + "</w:pPr><w:r><w:t>One</w:t></w:r></w:p><w:p><w:pPr>" +
                    kListItem + "</w:pPr><w:r><w:t>Two</w:t></w:r></w:p>"));
  auto document = Load(Pages(1), {{"header", "default", header}}, kA4Section, "", "", {kNumbering});
  const auto boxes = Convert(*document, "hf-text-box.pdf");
  EXPECT_NEAR(BoxOf(boxes, "Before").X1, 72, 0.5);
  EXPECT_GT(BoxOf(boxes, "Boxed").X1, BoxOf(boxes, "Before").X2);
  // An inline box of list items stands in the centre zone, a line per item
  // behind its marker.
  const WordBox& one = BoxOf(boxes, "One");
  const WordBox& two = BoxOf(boxes, "Two");
  // In the left zone the marker would start near 72 + 18 = 90; a start beyond 200 shows that the
  // line stands in the centre zone.
  EXPECT_GT(BoxOf(boxes, "1.").X1, 200);
  EXPECT_LT(BoxOf(boxes, "1.").X2, one.X1);
  EXPECT_LT(two.Y2, one.Y1);
  EXPECT_NEAR(BoxOf(boxes, "2.").X1, BoxOf(boxes, "1.").X1, 3);
}

TEST_F(WordHeaderFooterPdf, PageFieldsOpenedInAnEarlierParagraphGoOnInTheNext) {
  const std::string begin = "<w:r><w:fldChar w:fldCharType=\"begin\"/></w:r>";
  const std::string instruction = "<w:r><w:instrText xml:space=\"preserve\"> PAGE </w:instrText></w:r>";
  const std::string separate = "<w:r><w:fldChar w:fldCharType=\"separate\"/></w:r>";
  const std::string end = "<w:r><w:fldChar w:fldCharType=\"end\"/></w:r>";
  struct Case {
    const char* Name;
    std::string Footer;
    std::string Expected;  // the footer's words on page 2
  };
  // The first field breaks off before its separator, the second within its stored result, which is
  // 1 in one paragraph and 9 in the next. Neither digit is shown: the field gives its page number
  // once, and the text after its end is kept.
  const Case cases[] = {
      {"instruction goes on",
       Paragraph(TextRun("Sayfa ") + begin + instruction) +
           Paragraph(separate + TextRun("1") + end + TextRun(" son")),
       "Sayfa 2 son"},
      {"stored result goes on",
       Paragraph(TextRun("Sayfa ") + begin + instruction + separate + TextRun("1")) +
           Paragraph(TextRun("9") + end + TextRun(" son")),
       "Sayfa 2 son"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    auto document = Load(Pages(2), {{"footer", "default", c.Footer}});
    const auto pages = PageTexts(Convert(*document, "hf-open-field.pdf"));
    // The page's whole text is compared, so a stray stored digit or a second number fails too.
    EXPECT_EQ(pages.at(1), "Body2 " + c.Expected);
  }
}

// A plain footer is drawn as a running story and joins as the body does
// (the smaller size leads); a text box sends the footer to text zones,
// whose reading joins only paragraphs of one typography. Each refusal is
// said once, by the stage that draws the footer.
TEST_F(WordHeaderFooterPdf, HiddenParagraphMarksJoinParagraphsAsTheirSideDrawsThem) {
  const std::string hiddenMark = "<w:pPr><w:rPr><w:vanish/></w:rPr></w:pPr>";
  const std::string box =
      "<w:p><w:r><w:pict><v:shape><v:textbox><w:txbxContent><w:p><w:r><w:t>Boxed</w:t></w:r></w:p>"
      "</w:txbxContent></v:textbox></v:shape></w:pict></w:r></w:p>";
  struct Case {
    const char* Name;
    std::string SecondProperties;  // of the second paragraph
    std::string SecondRun;         // properties of its run
    std::string Before;            // footer content before the two paragraphs
    bool Joined;
    int Warnings;  // all with source "header/footer"
  };
  // The first three footers have neither a text box nor kZoneMarker, so they run as stories: a
  // change of size still joins there, a border on the second paragraph does not. The box in the
  // last case moves the same change of size to text zones, where it prevents the join.
  const Case cases[] = {
      {"one typography", "", "", "", true, 0},
      {"another size, running", "", "<w:sz w:val=\"28\"/>", "", true, 0},
      {"bordered, running", "<w:pBdr><w:top w:val=\"single\" w:sz=\"4\"/></w:pBdr>", "", "", false, 1},
      {"another size, text zones", "", "<w:sz w:val=\"28\"/>", box, false, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    const std::string footer = c.Before + "<w:p>" + hiddenMark + TextRun("Kuzey") + "</w:p><w:p><w:pPr>" +
                               c.SecondProperties + "</w:pPr>" + TextRun(" Anadolu", c.SecondRun) + "</w:p>";
    auto document = Load(Pages(1), {{"footer", "default", footer}});
    const auto boxes = Convert(*document, "hf-joined.pdf");
    // Joined, both words stand on one line.
    EXPECT_EQ(std::abs(BoxOf(boxes, "Kuzey").Y1 - BoxOf(boxes, "Anadolu").Y1) < 2, c.Joined);
    // Convert gives back only the words, so the document is converted a second time for its
    // report.
    core::MemoryStream stream;
    const WordPdfExportOptions options;
    const auto report = SaveAsPdf(document.get(), &stream, &options);
    int warnings = 0;
    for (const auto& diagnostic : report->Diagnostics()) {
      if (diagnostic.Code() != "native-hidden-paragraph-join-unsupported") continue;
      ++warnings;
      EXPECT_EQ(diagnostic.Location(), "header/footer");
    }
    EXPECT_EQ(warnings, c.Warnings);
  }
}

TEST_F(WordHeaderFooterPdf, EachSectionOfAFirstPageGroupCountsItsOwnFirstPage) {
  // Two sections on one page geometry share a page group; the second
  // begins on a page of its own.
  const std::string firstSection =
      "<w:p><w:pPr><w:sectPr><w:headerReference w:type=\"default\" r:id=\"rIdS0\"/><w:headerReference "
      "w:type=\"first\" r:id=\"rIdS1\"/>" +
      kA4Section + "<w:titlePg/></w:sectPr></w:pPr></w:p>";
  // The last section is continuous and would go on below Body2; the break before Body3 puts it on
  // a third page.
  const std::string body =
      Pages(2) + firstSection + "<w:p><w:pPr><w:pageBreakBefore/></w:pPr><w:r><w:t>Body3</w:t></w:r></w:p>";
  auto document = Load(body,
                       {{"header", "default", Paragraph(TextRun("Default"))},
                        {"header", "first", Paragraph(TextRun("First"))}},
                       "<w:type w:val=\"continuous\"/>" + kA4Section + "<w:titlePg/>");
  const auto pages = PageTexts(Convert(*document, "hf-first-sections.pdf"));
  ASSERT_EQ(pages.size(), 3u);
  EXPECT_EQ(pages.at(0), "First Body1");
  EXPECT_EQ(pages.at(1), "Default Body2");
  // The third page of the shared group is the first of its own section and so takes the first-page
  // header again.
  EXPECT_EQ(pages.at(2), "First Body3");
}

TEST(WordHeaderFooterLimits, NestingBeyondTheLimitsEndsTheConversion) {
  // Each level opens a paragraph, a box and its content. The closing tags are put in front of
  // those already there, so they end in the reverse order.
  auto textBoxes = [](int depth) {
    std::string open, close;
    for (int i = 0; i < depth; ++i) {
      open += "<w:p><w:r><w:pict><v:shape><v:textbox><w:txbxContent>";
      close = "</w:txbxContent></v:textbox></v:shape></w:pict></w:r></w:p>" + close;
    }
    return open + "<w:p><w:r><w:t>deep</w:t></w:r></w:p>" + close;
  };
  // A PAGE field whose stored result holds fields nested depth deep.
  auto fields = [](int depth) {
    const std::string begin = "<w:r><w:fldChar w:fldCharType=\"begin\"/></w:r>";
    const std::string separate = "<w:r><w:fldChar w:fldCharType=\"separate\"/></w:r>";
    const std::string end = "<w:r><w:fldChar w:fldCharType=\"end\"/></w:r>";
    std::string runs = begin + "<w:r><w:instrText>PAGE</w:instrText></w:r>" + separate;
    // These fields are opened and separated but not ended, so each one lies in the stored result
    // of the one before.
    for (int i = 0; i < depth; ++i) runs += begin + "<w:r><w:instrText>QUOTE</w:instrText></w:r>" + separate;
    runs += TextRun("1");
    // One end for each QUOTE field and one more for the PAGE field around them, hence the <=.
    for (int i = 0; i <= depth; ++i) runs += end;
    return "<w:p>" + runs + "</w:p>";
  };

  auto tables = [](int depth) {
    std::string open, close;
    for (int i = 0; i < depth; ++i) {
      open += "<w:tbl><w:tr><w:tc>";
      // A table cell has to end in a paragraph, so one follows each inner table, and another
      // follows the outermost.
      close = "<w:p/></w:tc></w:tr></w:tbl>" + close;
    }
    return open + "<w:p><w:r><w:t>deep</w:t></w:r></w:p>" + close + "<w:p/>";
  };
  struct Case {
    std::string Content;
    std::string Message;
  };
  // Each content goes just past its limit. The fields come to 257 levels, because the 256 QUOTE
  // fields lie inside a PAGE field.
  const Case cases[] = {
      {tables(130), "Table nesting exceeds the supported limit of 128 levels."},
      {textBoxes(17), "Header or footer text-box nesting exceeds the supported limit of 16 levels."},
      {fields(256), "Header or footer fields exceed the supported nesting limit."},
  };
  for (const Case& c : cases) {
    auto document = Load(Pages(1), {{"header", "default", c.Content}});
    core::MemoryStream stream;
    try {
      SaveAsPdf(document.get(), &stream);
      ADD_FAILURE() << "converted: " << c.Message;
    } catch (const core::InvalidDataError& error) {
      // The message is looked for within the error's text, so the text may say more around it.
      EXPECT_NE(std::string(error.what()).find(c.Message), std::string::npos) << error.what();
    }
  }
  // Sixteen levels still convert, which fixes the text-box limit as inclusive.
  auto passes = Load(Pages(1), {{"header", "default", textBoxes(16)}});
  core::MemoryStream stream;
  EXPECT_NO_THROW(SaveAsPdf(passes.get(), &stream));
}

TEST(WordHeaderFooterLimits, DistancesPastAnyPdfPageEndTheConversion) {
  // A distance within the attribute's range but past the 14,400 points of
  // the largest PDF page would set the story off every page.
  for (const char* distances :
       {"w:header=\"4294967295\" w:footer=\"720\"", "w:header=\"720\" w:footer=\"288001\""}) {
    // 288001 twentieths are 14400.05 pt, the first value past 14,400 x 20; 4294967295 is the
    // largest unsigned 32-bit number. Each pair has one distance out of range and one ordinary, so
    // header and footer are tested apart.
    SCOPED_TRACE(distances);
    std::string section = kA4Section;
    const std::string standard = "w:header=\"720\" w:footer=\"720\"";
    // kA4Section has to contain exactly these attributes; if it did not, find would give npos and
    // replace would throw.
    section.replace(section.find(standard), standard.size(), distances);
    auto document = Load(Pages(1),
                         {{"header", "default", Paragraph(TextRun("Head"))},
                          {"footer", "default", Paragraph(TextRun("Foot"))}},
                         section);
    core::MemoryStream stream;
    try {
      SaveAsPdf(document.get(), &stream);
      ADD_FAILURE() << "converted";
    } catch (const core::OverflowError& error) {
      EXPECT_STREQ(error.what(), "The header or footer distance is out of range.");
    }
  }
}

namespace shapes {

// One run with a VML rectangle. The size is given in CSS units, so points and inches both work,
// and the colour may carry a theme index in brackets.
std::string Rect(const std::string& size, const std::string& color) {
  return "<w:r><w:pict><v:rect style=\"" + size + "\" fillcolor=\"" + color +
         "\" stroked=\"t\"/></w:pict></w:r>";
}

// The operands of the first "re" after a colour, and where it stands.
struct Rectangle {
  // Stays npos when the colour or a rectangle after it is missing; a test has to check it before
  // it reads the numbers.
  std::size_t At = std::string::npos;
  double X = 0, Y = 0, Width = 0, Height = 0;
};
Rectangle FindRectangle(const std::string& content, const std::string& color) {
  Rectangle found;
  const std::size_t paint = content.find(color);
  if (paint == std::string::npos) return found;
  const std::size_t re = content.find(" re", paint);
  if (re == std::string::npos) return found;
  // The operands stand on the same line as the operator. Without a line break before it, rfind
  // gives npos, and npos + 1 wraps to 0, the start of the content.
  const std::size_t line = content.rfind('\n', re) + 1;
  std::istringstream(content.substr(line, re - line)) >> found.X >> found.Y >> found.Width >> found.Height;
  // The place of the colour, not of the rectangle, and set only once a rectangle has been found.
  found.At = paint;
  return found;
}

}  // namespace shapes

TEST_F(WordHeaderFooterPdf, AZoneParagraphsFirstShapeHangsBelowTheHeaderLineOnEveryPage) {
  const std::string header = Paragraph(TextRun("Head") + shapes::Rect("width:20pt;height:10pt", "#ff0000") +
                                       shapes::Rect("width:30pt;height:10pt", "#00ff00"));
  // An inch is 72 pt. The index in brackets is passed over and the colour before it used: 0x15,
  // 0x60 and 0x82 over 255 are the 0.082, 0.376 and 0.51 looked for below.
  const std::string footer = Paragraph(
      TextRun("Foot") + shapes::Rect("width:1in;height:4pt", "#156082 [3204]"), "<w:jc w:val=\"right\"/>");
  auto document = Load(Pages(2), {{"header", "default", header}, {"footer", "default", footer}});
  core::MemoryStream stream;
  const auto report = SaveAsPdf(document.get(), &stream, nullptr);
  // The header's second shape is left out of the drawing, yet it is not reported under this code
  // either.
  for (const auto& diagnostic : report->GetDiagnostics())
    EXPECT_NE(diagnostic.Code(), "native-header-footer-shape-unsupported") << diagnostic.Message();
  const auto boxes = Convert(*document, "hf-shapes.pdf");
  const std::vector<std::string> pages = PageContents(path_);
  ASSERT_EQ(pages.size(), 2u);
  for (int page = 0; page < 2; ++page) {
    SCOPED_TRACE(page);
    const std::string& content = pages[static_cast<std::size_t>(page)];
    const shapes::Rectangle red = shapes::FindRectangle(content, "1 0 0 rg");
    ASSERT_NE(red.At, std::string::npos) << content;
    // Drawn before any text, 4 pt after the zone's text, hanging from the
    // line the text stands on.
    EXPECT_LT(red.At, content.find("BT"));
    EXPECT_DOUBLE_EQ(red.Width, 20);
    EXPECT_DOUBLE_EQ(red.Height, 10);
    const WordBox* head = nullptr;
    const WordBox* foot = nullptr;
    for (const WordBox& box : boxes) {
      // Both words occur on each page, so they are picked by page as well as by text; the pointers
      // stay valid because boxes is not changed.
      if (box.Page == page && box.Text == "Head") head = &box;
      if (box.Page == page && box.Text == "Foot") foot = &box;
    }
    ASSERT_NE(head, nullptr);
    ASSERT_NE(foot, nullptr);
    EXPECT_NEAR(red.X, head->X2 + 4, 0.5);
    // The shape's top edge lies between the bottom and the top of the word, so it hangs from
    // within the text line.
    EXPECT_LT(red.Y + red.Height, head->Y2);
    EXPECT_GT(red.Y + red.Height, head->Y1);
    // Only a paragraph's first shape is taken.
    EXPECT_EQ(content.find("0 1 0 rg"), std::string::npos);
    // A footer shape in a theme-indexed colour ends its right zone on the
    // margin, standing on the footer line.
    const shapes::Rectangle blue = shapes::FindRectangle(content, "0.082 0.376 0.51 rg");
    ASSERT_NE(blue.At, std::string::npos) << content;
    // The right margin is at 523.3, so the 72 pt wide shape starts at 451.3 and the text ends 4 pt
    // before it, near 447.3.
    EXPECT_NEAR(blue.X + blue.Width, 595.3 - 72, 0.1);
    EXPECT_NEAR(blue.X, foot->X2 + 4, 0.5);
    EXPECT_DOUBLE_EQ(blue.Width, 72);
  }
}

}  // namespace
}  // namespace word_header_footer_pdf_test
}  // namespace marlune::convert
