// Word headers and footers laid out on every page through the body
// converter (running stories), read back from the PDF.
#include <gtest/gtest.h>

#include <map>
#include <pugixml.hpp>

#include "convert/PdfFixture.h"
#include "convert/WordPdfConverter.h"
#include "convert/WordPdfExportOptions.h"
#include "convert/headers/HeaderFooterFixture.h"
#include "convert/headers/stories/NativeRunningStorySelection.h"
#include "convert/headers/stories/NativeSectionStories.h"
#include "convert/lists/NativeListMarkerLookup.h"
#include "convert/styles/NativeDocumentDefaults.h"
#include "core/Errors.h"
#include "core/io/MemoryStream.h"
#include "pdf/model/options/PdfCreateOptions.h"
#include "pdf/writer/PdfWriterDriver.h"
#include "word/lists/WordListScopes.h"
#include "word/package/WordDocument.h"
#include "word/sections/WordSection.h"

namespace marlune::convert {
namespace word_running_story_pdf_test {
namespace {

// Another test of a unity batch may bring a kNumbering of its own.
using headerfooter::kNumbering;

using namespace headerfooter;
using testing::BoxOf;
using testing::PopplerAvailable;
using testing::SavePdfToTempFile;
using testing::WordBoxes;

constexpr double kA4Height = 841.9;

std::string Plain(const std::string& runs, const std::string& properties = "") {
  return "<w:p><w:pPr>" + properties + "</w:pPr>" + runs + "</w:p>";
}

std::string Section(int header, int footer, const std::string& extra = "") {
  return "<w:pgSz w:w=\"11906\" w:h=\"16838\"/><w:pgMar w:top=\"1440\" w:right=\"1440\" w:bottom=\"1440\" "
         "w:left=\"1440\" w:header=\"" +
         std::to_string(header) + "\" w:footer=\"" + std::to_string(footer) + "\" w:gutter=\"0\"/>" + extra;
}

std::string OneRowTable(const std::string& left, const std::string& right) {
  return "<w:tbl><w:tblPr><w:tblW w:w=\"5000\" w:type=\"pct\"/></w:tblPr><w:tblGrid><w:gridCol "
         "w:w=\"4513\"/><w:gridCol w:w=\"4513\"/></w:tblGrid><w:tr><w:tc>" +
         Plain(TextRun(left)) + "</w:tc><w:tc>" + Plain(TextRun(right), "<w:jc w:val=\"right\"/>") +
         "</w:tc></w:tr></w:tbl><w:p/>";
}

// The top of a word in points from the top edge.
double Top(const WordBox& box) {
  return kA4Height - box.Y2;
}

class WordRunningStoryPdf : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!PopplerAvailable()) GTEST_SKIP() << "pdftotext and qpdf are needed";
  }

  std::vector<WordBox> Convert(word::WordDocument& document, const std::string& name,
                               const WordPdfExportOptions* options = nullptr) {
    return WordBoxes(SavePdfToTempFile(document, name, options));
  }
};

// The header's first line starts at Word's header distance, the footer's
// last line ends at its footer distance, and the body starts below a header
// taller than the top margin leaves room for.
TEST_F(WordRunningStoryPdf, StoriesSitAtWordsDistances) {
  std::string header;
  for (int i = 1; i <= 5; ++i) header += Plain(TextRun("Head" + std::to_string(i)));
  auto document =
      Load(Pages(2), {{"header", "default", header}, {"footer", "default", Plain(TextRun("Foot"))}},
           Section(425, 567));
  const auto boxes = Convert(*document, "running-distances.pdf");
  for (int page = 0; page < 2; ++page) {
    std::vector<WordBox> onPage;
    for (const WordBox& box : boxes)
      if (box.Page == page) onPage.push_back(box);
    // Text boxes start at the ascent, a little below the line's top.
    EXPECT_NEAR(Top(BoxOf(onPage, "Head1")), 21.25 + 1.5, 1.5);
    // The line's descent ends at the distance.
    EXPECT_NEAR(BoxOf(onPage, "Foot").Y1, 28.35, 1);
    // Five 11.5 pt lines from 21.25 end at 78.75, below the 72 pt margin.
    EXPECT_GT(Top(BoxOf(onPage, "Body" + std::to_string(page + 1))), 78.75);
    EXPECT_LT(Top(BoxOf(onPage, "Body" + std::to_string(page + 1))), 78.75 + 4);
  }
}

TEST_F(WordRunningStoryPdf, PageFieldsShowEachPagesNumberInTheirFormat) {
  struct Case {
    std::string Name;
    std::string Footer;
    std::string Section;
    int Page;  // 0-based
    std::string Expected;
  };
  const Case cases[] = {
      {"roman", Field(" PAGE \\* roman ", "1"), Section(720, 720), 3, "P iv"},
      {"section format", Field(" PAGE ", "1"), Section(720, 720, "<w:pgNumType w:fmt=\"upperRoman\"/>"), 1,
       "P II"},
      {"letters", Field(" PAGE \\* ALPHABETIC ", "1"), Section(720, 720), 1, "P B"},
      {"typed token", TextRun("{page}"), Section(720, 720), 1, "P {page}"},
  };
  for (const Case& c : cases) {
    auto document = Load(Pages(4), {{"footer", "default", Plain(TextRun("P ") + c.Footer)}}, c.Section);
    const auto pages = PageTexts(Convert(*document, "running-tokens-" + c.Name + ".pdf"));
    ASSERT_EQ(pages.size(), 4u) << c.Name;
    EXPECT_NE(pages.at(c.Page).find(c.Expected), std::string::npos) << c.Name << ": " << pages.at(c.Page);
  }
}

TEST_F(WordRunningStoryPdf, SectionPagesCountEachSection) {
  const std::string footer = Plain(Field(" PAGE ", "1") + TextRun(" / ") + Field(" SECTIONPAGES ", "1"));
  const std::string first = Pages(2) +
                            "<w:p><w:pPr><w:sectPr><w:footerReference w:type=\"default\" "
                            "r:id=\"rIdS0\"/>" +
                            Section(720, 720) + "</w:sectPr></w:pPr></w:p>";
  auto document = Load(first + Pages(3), {{"footer", "default", footer}},
                       Section(720, 720, "<w:pgNumType w:start=\"1\"/>"));
  const auto pages = PageTexts(Convert(*document, "running-section-pages.pdf"));
  ASSERT_EQ(pages.size(), 5u);
  const char* expected[] = {"1 / 2", "2 / 2", "1 / 3", "2 / 3", "3 / 3"};
  for (int page = 0; page < 5; ++page)
    EXPECT_NE(pages.at(page).find(expected[page]), std::string::npos) << page << ": " << pages.at(page);
}

// A header without fields is converted once and drawn again on every page:
// each page shows it at the same place, while the footer's page field
// still changes from page to page.
TEST_F(WordRunningStoryPdf, HeadersWithoutFieldsAreTheSameOnEveryPage) {
  auto document = Load(Pages(3),
                       {{"header", "default", OneRowTable("Left", "Right")},
                        {"footer", "default", Plain(TextRun("P ") + Field(" PAGE ", "1"))}},
                       Section(720, 720));
  const auto boxes = Convert(*document, "running-field-free-header.pdf");
  std::map<int, std::pair<const WordBox*, const WordBox*>> headers;
  for (const WordBox& box : boxes) {
    if (box.Text == "Left") headers[box.Page].first = &box;
    if (box.Text == "Right") headers[box.Page].second = &box;
  }
  ASSERT_EQ(headers.size(), 3u);
  for (const auto& [page, cells] : headers) {
    ASSERT_TRUE(cells.first && cells.second) << page;
    EXPECT_NEAR(cells.first->X1, headers.begin()->second.first->X1, 0.01) << page;
    EXPECT_NEAR(cells.first->Y1, headers.begin()->second.first->Y1, 0.01) << page;
    EXPECT_NEAR(cells.second->X2, headers.begin()->second.second->X2, 0.01) << page;
  }
  const auto pages = PageTexts(boxes);
  for (int page = 0; page < 3; ++page) {
    const std::string expected = "P " + std::to_string(page + 1);
    EXPECT_NE(pages.at(page).find(expected), std::string::npos) << page << ": " << pages.at(page);
  }
}

// A header table whose cell holds page fields is laid out afresh on each
// page: what one page laid out of it serves no other.
TEST_F(WordRunningStoryPdf, HeaderTablesWithPageFieldsShowEachPagesNumber) {
  const std::string numbered =
      TextRun("Sayfa ") + Field(" PAGE ", "1") + TextRun(" / ") + Field(" NUMPAGES ", "1");
  const std::string header =
      "<w:tbl><w:tblPr><w:tblW w:w=\"5000\" w:type=\"pct\"/></w:tblPr><w:tblGrid><w:gridCol "
      "w:w=\"4513\"/><w:gridCol w:w=\"4513\"/></w:tblGrid><w:tr><w:tc>" +
      Plain(TextRun("Left")) + "</w:tc><w:tc>" + Plain(numbered, "<w:jc w:val=\"right\"/>") +
      "</w:tc></w:tr></w:tbl><w:p/>";
  auto document = Load(Pages(3), {{"header", "default", header}}, Section(720, 720));
  const auto pages = PageTexts(Convert(*document, "running-numbered-header-table.pdf"));
  ASSERT_EQ(pages.size(), 3u);
  for (int page = 0; page < 3; ++page) {
    const std::string expected = "Sayfa " + std::to_string(page + 1) + " / 3";
    EXPECT_NE(pages.at(page).find(expected), std::string::npos) << page << ": " << pages.at(page);
  }
}

// Tables in headers and footers are laid out as the same table in the
// body, the footer's last row ending at the footer distance.
TEST_F(WordRunningStoryPdf, TablesAreLaidOutAsInTheBody) {
  const std::string cells = Plain(TextRun("FLeft")) + "</w:tc><w:tc>" +
                            Plain(TextRun("FMiddle"), "<w:jc w:val=\"center\"/>") + "</w:tc><w:tc>" +
                            Plain(TextRun("FRight"), "<w:jc w:val=\"right\"/>");
  const std::string footer =
      "<w:tbl><w:tblPr><w:tblW w:w=\"5000\" w:type=\"pct\"/></w:tblPr><w:tblGrid>"
      "<w:gridCol w:w=\"3009\"/><w:gridCol w:w=\"3009\"/><w:gridCol w:w=\"3008\"/>"
      "</w:tblGrid><w:tr><w:tc>" +
      cells + "</w:tc></w:tr></w:tbl><w:p/>";
  auto document = Load(OneRowTable("BodyLeft", "BodyRight"),
                       {{"header", "default", OneRowTable("Left", "Right")}, {"footer", "default", footer}},
                       Section(720, 720));
  const auto boxes = Convert(*document, "running-tables.pdf");
  const WordBox& left = BoxOf(boxes, "Left");
  const WordBox& right = BoxOf(boxes, "Right");
  EXPECT_NEAR(left.Y1, right.Y1, 0.5);
  EXPECT_NEAR(left.X1, BoxOf(boxes, "BodyLeft").X1, 0.5);
  EXPECT_NEAR(right.X2, BoxOf(boxes, "BodyRight").X2, 0.5);
  const WordBox& middle = BoxOf(boxes, "FMiddle");
  EXPECT_NEAR(BoxOf(boxes, "FLeft").Y1, BoxOf(boxes, "FRight").Y1, 0.5);
  // Three equal columns: the middle one is centred on the table.
  EXPECT_NEAR((middle.X1 + middle.X2) / 2, (left.X1 + right.X2) / 2, 1);
  EXPECT_NEAR(BoxOf(boxes, "FRight").X2, right.X2, 0.5);
  // The empty paragraph after the table ends at the distance.
  EXPECT_GT(middle.Y1, 36 + 8);
  EXPECT_LT(middle.Y1, 36 + 16);
}

// An empty header part keeps one empty line at its distance; a first
// paragraph's spacing before stays above its first line on every page.
TEST_F(WordRunningStoryPdf, EmptyPartsAndLeadingSpacingKeepTheirRoom) {
  auto empty = Load(Pages(1), {{"header", "default", ""}}, Section(1400, 720));
  const auto emptyBoxes = Convert(*empty, "running-empty.pdf");
  // 70 pt plus one 11.5 pt line of the 10 pt default font.
  EXPECT_GT(Top(BoxOf(emptyBoxes, "Body1")), 81.5);
  EXPECT_LT(Top(BoxOf(emptyBoxes, "Body1")), 81.5 + 4);

  auto spaced =
      Load(Pages(2), {{"header", "default", Plain(TextRun("Spaced"), "<w:spacing w:before=\"240\"/>")}},
           Section(720, 720));
  const auto boxes = Convert(*spaced, "running-spacing.pdf");
  int seen = 0;
  for (const WordBox& box : boxes) {
    if (box.Text != "Spaced") continue;
    ++seen;
    EXPECT_NEAR(Top(box), 36 + 12 + 1.5, 1.5) << box.Page;
  }
  EXPECT_EQ(seen, 2);
}

TEST_F(WordRunningStoryPdf, FooterPageNumberSwitchAddsTheNumberOnlyWhereNoneIsShown) {
  WordPdfExportOptions options;
  options.FooterPageNumbers = true;
  auto plain = Load(Pages(3), {{"footer", "default", Plain(TextRun("Foot"))}}, Section(720, 720));
  const auto boxes = Convert(*plain, "running-switch.pdf", &options);
  std::vector<WordBox> third;
  for (const WordBox& box : boxes)
    if (box.Page == 2) third.push_back(box);
  EXPECT_NEAR(BoxOf(third, "3/3").X2, 595.3 - 72, 1);

  auto numbered =
      Load(Pages(3), {{"footer", "default", Plain(TextRun("F ") + Field(" PAGE ", "1"))}}, Section(720, 720));
  const auto pages = PageTexts(Convert(*numbered, "running-switch-field.pdf", &options));
  EXPECT_EQ(pages.at(2).find("3/3"), std::string::npos) << pages.at(2);
  EXPECT_NE(pages.at(2).find("F 3"), std::string::npos) << pages.at(2);
}

// A continuous section with its own plain header joins the page group of
// the section before: its header shows from the next page on, and the page
// numbers run on across both sections.
TEST_F(WordRunningStoryPdf, ContinuousSectionsChangeTheirHeaderOnTheNextPage) {
  std::string body = "<w:p><w:r><w:t>First</w:t></w:r></w:p>";
  body +=
      "<w:p><w:pPr><w:sectPr><w:headerReference w:type=\"default\" r:id=\"rIdH1\"/>"
      "<w:footerReference w:type=\"default\" r:id=\"rIdF\"/>" +
      Section(720, 720) + "</w:sectPr></w:pPr></w:p>";
  for (int i = 0; i < 100; ++i) body += "<w:p><w:r><w:t>Second</w:t></w:r></w:p>";
  body +=
      "<w:sectPr><w:type w:val=\"continuous\"/><w:headerReference w:type=\"default\" r:id=\"rIdH2\"/>"
      "<w:footerReference w:type=\"default\" r:id=\"rIdF\"/>" +
      Section(720, 720) + "</w:sectPr>";
  auto document = word::fixture::LoadBody(
      body, {{"word/header1.xml", word::fixture::Story("hdr", Plain(TextRun("HeadOne"))), "header", "rIdH1"},
             {"word/header2.xml", word::fixture::Story("hdr", Plain(TextRun("HeadTwo"))), "header", "rIdH2"},
             {"word/footer1.xml", word::fixture::Story("ftr", Plain(TextRun("Foot"))), "footer", "rIdF"}});
  WordPdfExportOptions options;
  options.FooterPageNumbers = true;
  auto pdfOptions = std::make_shared<pdf::PdfCreateOptions>();
  pdfOptions->SetPageNumberStart(5);
  options.SetPdfOptions(pdfOptions);
  const auto pages = PageTexts(Convert(*document, "running-continuous.pdf", &options));
  ASSERT_EQ(pages.size(), 3u);
  const char* headers[] = {"HeadOne", "HeadTwo", "HeadTwo"};
  const char* numbers[] = {"5/7", "6/7", "7/7"};
  for (int page = 0; page < 3; ++page) {
    EXPECT_EQ(pages.at(page).rfind(headers[page], 0), 0u) << page << ": " << pages.at(page).substr(0, 40);
    EXPECT_NE(pages.at(page).find(std::string("Foot ") + numbers[page]), std::string::npos) << page;
  }
  EXPECT_EQ(pages.at(0).find("HeadTwo"), std::string::npos);
}

// Every page and layout pass renders the story again; what it reports
// reaches the conversion once.
// A story is drawn on every page and in every layout pass; its warnings
// reach the conversion's report once, counted in the live report, before
// the saved report folds equal warnings together. Refused joins are said
// when the story is made, as the header's or the cell's.
TEST(WordRunningStory, WarningsOfAStoryAreRecordedOnce) {
  const std::string empty =
      "<w:r><w:drawing><wp:inline "
      "xmlns:wp=\"http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing\"><wp:extent "
      "cx=\"0\" cy=\"0\"/><a:graphic xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\">"
      "<a:graphicData uri=\"http://schemas.openxmlformats.org/drawingml/2006/picture\"><pic:pic "
      "xmlns:pic=\"http://schemas.openxmlformats.org/drawingml/2006/picture\"/></a:graphicData></a:graphic>"
      "</wp:inline></w:drawing></w:r>";
  const std::string page = Plain(TextRun("P ") + Field(" PAGE ", "1"));
  const std::string refusedJoin =
      Plain(TextRun("Kuzey"), "<w:rPr><w:vanish/></w:rPr>") +
      Plain(TextRun(" Anadolu"), "<w:pBdr><w:top w:val=\"single\" w:sz=\"4\"/></w:pBdr>");
  const std::string cellJoin =
      "<w:tbl><w:tblPr><w:tblW w:w=\"5000\" w:type=\"pct\"/></w:tblPr><w:tblGrid><w:gridCol "
      "w:w=\"9026\"/></w:tblGrid><w:tr><w:tc>" +
      refusedJoin + "</w:tc></w:tr></w:tbl><w:p/>";
  const std::string nestedCellJoin =
      "<w:tbl><w:tblPr><w:tblW w:w=\"5000\" w:type=\"pct\"/></w:tblPr><w:tblGrid><w:gridCol "
      "w:w=\"9026\"/></w:tblGrid><w:tr><w:tc>" +
      Plain(TextRun("Outer")) + cellJoin + "</w:tc></w:tr></w:tbl><w:p/>";
  struct Case {
    const char* Name;
    std::string Header;
    std::map<std::string, int> Expected;  // code | source
  };
  const std::string picture = "NativeBodyImageUnsupported | body paragraph image";
  const std::string join = "native-hidden-paragraph-join-unsupported | ";
  const Case cases[] = {
      {"picture", Plain(TextRun("Head") + empty), {{picture, 1}}},
      {"picture beside a page field", Plain(Field(" PAGE ", "1") + empty), {{picture, 1}}},
      {"refused join", refusedJoin, {{join + "header/footer", 1}}},
      {"refused join beside a page field", refusedJoin + page, {{join + "header/footer", 1}}},
      {"refused cell join beside a page field", cellJoin + page, {{join + "table cell", 1}}},
      {"refused join in a nested cell", nestedCellJoin + page, {{join + "table cell", 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    auto document = Load(Pages(3), {{"header", "default", c.Header}}, Section(720, 720));
    WordPdfExportOptions options;
    pdf::PdfDocumentConversionResult result = ConvertToPdfWithEvidence(document.get(), &options);
    core::MemoryStream stream;
    result.Save(stream, {}, pdf::PdfWriter::CreateWriteStep());
    std::map<std::string, int> counted;
    for (const auto& warning : *result.LiveReport()->Warnings()) {
      const std::string code(warning.Code());
      if (code == "NativeBodyImageUnsupported" || code == "native-hidden-paragraph-join-unsupported")
        ++counted[code + " | " + std::string(warning.Location())];
    }
    EXPECT_EQ(counted, c.Expected);
  }
}

// A story that several sections show is one cause: its warnings reach the
// report once, however many sections draw it.
TEST(WordRunningStory, AStoryOfSeveralSectionsWarnsOnce) {
  const std::string refusedJoin =
      Plain(TextRun("Kuzey"), "<w:rPr><w:vanish/></w:rPr>") +
      Plain(TextRun(" Anadolu"), "<w:pBdr><w:top w:val=\"single\" w:sz=\"4\"/></w:pBdr>");
  const std::string box =
      "<w:r><w:pict><v:shape xmlns:v=\"urn:schemas-microsoft-com:vml\"><v:textbox><w:txbxContent><w:p>"
      "<w:r><w:t>Boxed</w:t></w:r></w:p></w:txbxContent></v:textbox></v:shape></w:pict></w:r>";
  const std::string header =
      OneRowTable("Cell", "Right") + Plain(TextRun("A") + box) + refusedJoin + Plain(Field(" PAGE ", "1"));
  std::string body;
  for (int section = 0; section < 3; ++section) {
    body += "<w:p><w:r><w:t>Body</w:t></w:r></w:p>";
    const std::string properties =
        "<w:headerReference w:type=\"default\" r:id=\"rIdH\"/>" + Section(720, 720);
    body += section < 2 ? "<w:p><w:pPr><w:sectPr>" + properties + "</w:sectPr></w:pPr></w:p>"
                        : "<w:sectPr>" + properties + "</w:sectPr>";
  }
  auto document = word::fixture::LoadBody(
      body, {{"word/header1.xml", word::fixture::Story("hdr", header), "header", "rIdH"}});
  WordPdfExportOptions options;
  pdf::PdfDocumentConversionResult result = ConvertToPdfWithEvidence(document.get(), &options);
  core::MemoryStream stream;
  result.Save(stream, {}, pdf::PdfWriter::CreateWriteStep());
  std::map<std::string, int> counted;
  for (const auto& warning : *result.LiveReport()->Warnings())
    ++counted[std::string(warning.Code()) + " | " + std::string(warning.Location())];
  for (const auto& [warning, count] : counted) EXPECT_EQ(count, 1) << warning;
  EXPECT_EQ(counted.count("native-mixed-text-box-layout-approximated | header/footer paragraph"), 1u);
  EXPECT_EQ(counted.count("native-hidden-paragraph-join-unsupported | header/footer"), 1u);
}

// A story that must run and holds a text box renders it in its paragraph
// and says so once.
TEST(WordRunningStory, TextBoxesOfARequiredStoryFlowWithTheirParagraph) {
  const std::string box =
      "<w:r><w:pict><v:shape><v:textbox><w:txbxContent><w:p><w:r><w:t>Boxed</w:t></w:r></w:p>"
      "</w:txbxContent></v:textbox></v:shape></w:pict></w:r>";
  auto document =
      Load(Pages(3), {{"header", "default", OneRowTable("Cell", "Right") + Plain(TextRun("A") + box)}},
           Section(720, 720));
  WordPdfExportOptions options;
  pdf::PdfDocumentConversionResult result = ConvertToPdfWithEvidence(document.get(), &options);
  core::MemoryStream stream;
  result.Save(stream, {}, pdf::PdfWriter::CreateWriteStep());
  int mixed = 0;
  for (const auto& warning : *result.LiveReport()->Warnings()) {
    if (warning.Code() != "native-mixed-text-box-layout-approximated") continue;
    ++mixed;
    EXPECT_EQ(warning.Location(), "header/footer paragraph");
  }
  EXPECT_EQ(mixed, 1);
}

TEST(WordRunningStory, WritingAfterTheDocumentWasDisposedFails) {
  auto document = Load(Pages(1), {{"footer", "default", Plain(TextRun("Foot"))}}, Section(720, 720));
  pdf::PdfDocumentConversionResult result = ConvertToPdfWithEvidence(document.get());
  document->Dispose();
  core::MemoryStream stream;
  try {
    result.Save(stream, {}, pdf::PdfWriter::CreateWriteStep());
    FAIL() << "no error";
  } catch (const core::ObjectDisposedError& error) {
    EXPECT_STREQ(error.what(),
                 "The source Word document was disposed before its PDF was written. Save or write the PDF "
                 "before disposing the document.");
  }
}

// The decision of one side, as the configuration takes it.
TEST(WordRunningStory, SelectionTakesTheRunningWayWhereItCan) {
  const std::string picture =
      "<w:r><w:drawing><wp:inline "
      "xmlns:wp=\"http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing\"><wp:extent "
      "cx=\"100\" cy=\"100\"/><a:graphic xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\">"
      "<a:graphicData uri=\"http://schemas.openxmlformats.org/drawingml/2006/picture\">{children}"
      "</a:graphicData></a:graphic></wp:inline></w:drawing></w:r>";
  auto withChildren = [&](const std::string& children) {
    std::string text = picture;
    text.replace(text.find("{children}"), 10, children);
    return text;
  };
  // A simple VML picture with what stands before and after it in its w:pict.
  auto vml = [](const std::string& before, const std::string& after) {
    return "<w:r><w:pict>" + before +
           "<v:shape id=\"a\" type=\"#_x0000_t75\" style=\"width:8pt;height:8pt\"><v:imagedata "
           "r:id=\"rId9\"/></v:shape>" +
           after + "</w:pict></w:r>";
  };
  struct Case {
    std::string Name;
    std::string Header;
    std::string Section;
    bool HeaderFont;
    bool Expected;
  };
  const std::string pic = "<pic:pic xmlns:pic=\"http://schemas.openxmlformats.org/drawingml/2006/picture\"/>";
  const Case cases[] = {
      {"table despite options", OneRowTable("A", "B"), Section(720, 720), true, true},
      {"plain", Plain(TextRun("A")), Section(720, 720), false, true},
      {"plain under a header font", Plain(TextRun("A")), Section(720, 720), true, false},
      {"footnote reference despite options",
       Plain(TextRun("A") + "<w:r><w:footnoteReference w:id=\"1\"/></w:r>"), Section(720, 720), true, true},
      {"hidden footnote reference",
       Plain(TextRun("A") + "<w:r><w:rPr><w:vanish/></w:rPr><w:footnoteReference w:id=\"1\"/></w:r>"),
       Section(720, 720), true, false},
      {"text box",
       Plain("<w:r><w:pict><v:textbox><w:txbxContent><w:p/></w:txbxContent></v:textbox></w:pict></w:r>"),
       Section(720, 720), false, false},
      {"object", Plain("<w:r><w:object/></w:r>"), Section(720, 720), false, false},
      {"page break", Plain("<w:r><w:br w:type=\"page\"/></w:r>"), Section(720, 720), false, false},
      {"empty part", "", Section(720, 720), false, true},
      {"indents fill the width", Plain(TextRun("A"), "<w:ind w:left=\"5000\" w:right=\"4026\"/>"),
       Section(720, 720), false, false},
      {"distance beyond the page", Plain(TextRun("A")), Section(17000, 720), false, false},
      {"section pages", Plain(Field(" SECTIONPAGES ", "1")), Section(17000, 720), false, true},
      {"one picture", Plain(withChildren(pic)), Section(720, 720), false, true},
      {"two children", Plain(withChildren(pic + pic)), Section(720, 720), false, false},
      // VML pictures run only as a lone simple picture beside shape types.
      {"VML picture", Plain(vml("<v:shapetype id=\"_x0000_t75\"/>", "")), Section(720, 720), false, true},
      {"VML picture beside another shape",
       Plain(vml("", "<v:shape id=\"b\" type=\"#_x0000_t75\" style=\"width:8pt;height:8pt\"/>")),
       Section(720, 720), false, false},
      {"VML picture with a margin",
       Plain("<w:r><w:pict><v:shape id=\"a\" type=\"#_x0000_t75\" style=\"width:8pt;height:8pt;"
             "margin-left:4pt\"><v:imagedata r:id=\"rId9\"/></v:shape></w:pict></w:r>"),
       Section(720, 720), false, false},
      {"positioned VML picture",
       Plain(
           "<w:r><w:pict><v:shape id=\"a\" type=\"#_x0000_t75\" style=\"position:absolute;"
           "margin-left:300pt;width:8pt;height:8pt\"><v:imagedata r:id=\"rId9\"/></v:shape></w:pict></w:r>"),
       Section(720, 720), false, true},
      {"VML picture in a group",
       Plain("<w:r><w:pict><v:group><v:shape id=\"a\" type=\"#_x0000_t75\" style=\"width:8pt;height:8pt\">"
             "<v:imagedata r:id=\"rId9\"/></v:shape></v:group></w:pict></w:r>"),
       Section(720, 720), false, false},
      {"picture control",
       "<w:p><w:sdt><w:sdtPr><w:picture/></w:sdtPr><w:sdtContent>" + withChildren(pic) +
           "</w:sdtContent></w:sdt></w:p>",
       Section(720, 720), false, false},
  };
  for (const Case& c : cases) {
    auto document = Load(Pages(1), {{"header", "default", c.Header}}, c.Section);
    const NativeDocumentDefaults defaults = GetNativeDocumentDefaults(*document);
    WordPdfExportOptions options;
    if (c.HeaderFont) {
      auto pdfOptions = std::make_shared<pdf::PdfCreateOptions>();
      pdfOptions->SetHeaderFont(pdf::PdfStandardFont::Courier);
      options.SetPdfOptions(pdfOptions);
    }
    const word::WordSection& section = *document->Sections().front();
    const NativeSectionStories stories = GetNativeSectionStories(section, false);
    EXPECT_EQ(UsesNativeRunningStories(section, &options, defaults, stories.All(), false), c.Expected)
        << c.Name;
  }
  // A list item runs despite a page break and a header font.
  {
    auto document = Load(
        Pages(1),
        {{"header", "default", Plain(TextRun("Item") + "<w:r><w:br w:type=\"page\"/></w:r>", kListItem)}},
        Section(720, 720), "", "", {kNumbering});
    const NativeDocumentDefaults defaults = GetNativeDocumentDefaults(*document);
    const auto stories = word::WordDocumentTraversal::EnumerateListStories(*document);
    const NativeListMarkerLookup markers(std::make_shared<const word::ResolvedListMarkers>(
        word::WordDocumentTraversal::BuildResolvedListMarkers(*document, stories, {})));
    WordPdfExportOptions options;
    auto pdfOptions = std::make_shared<pdf::PdfCreateOptions>();
    pdfOptions->SetHeaderFont(pdf::PdfStandardFont::Courier);
    options.SetPdfOptions(pdfOptions);
    const word::WordSection& section = *document->Sections().front();
    const auto side = GetNativeSectionStories(section, false).All();
    EXPECT_TRUE(UsesNativeRunningStories(section, &options, defaults, side, false, &markers));
    EXPECT_FALSE(UsesNativeRunningStories(section, &options, defaults, side, false, nullptr));
  }
  // No story at all stays with the zones; NUMPAGES alone needs no running story.
  auto document = Load(Pages(1), {{"header", "default", Plain(Field(" NUMPAGES ", "1"))}}, Section(720, 720));
  const NativeDocumentDefaults defaults = GetNativeDocumentDefaults(*document);
  const word::WordSection& section = *document->Sections().front();
  EXPECT_FALSE(UsesNativeRunningStories(section, nullptr, defaults, {nullptr, nullptr, nullptr}, true));
  EXPECT_FALSE(RequiresNativeRunningStory(GetNativeSectionStories(section, false).Default, defaults));
}

// A running story draws its paragraph's first shape before its text, on
// every page, as the body does.
TEST_F(WordRunningStoryPdf, ShapesAreDrawnOnEveryPage) {
  const std::string rect =
      "<w:r><w:pict><v:rect style=\"width:40pt;height:12pt\" fillcolor=\"#ff0000\"/></w:pict></w:r>";
  // The table takes the story the running way.
  auto document =
      Load(Pages(2), {{"header", "default", Plain(TextRun("Head") + rect) + OneRowTable("L", "R")}},
           Section(720, 720));
  const std::string path = SavePdfToTempFile(*document, "rs-shape.pdf");
  const std::vector<std::string> pages = testing::PageContents(path);
  ASSERT_EQ(pages.size(), 2u);
  const auto boxes = WordBoxes(path);
  for (int page = 0; page < 2; ++page) {
    SCOPED_TRACE(page);
    const std::string& content = pages[static_cast<std::size_t>(page)];
    const std::size_t fill = content.find("1 0 0 rg");
    ASSERT_NE(fill, std::string::npos) << content;
    EXPECT_NE(content.find("40 12 re", fill), std::string::npos) << content;
  }
  // The shape stands before the text: the header's text starts below it.
  EXPECT_GT(Top(BoxOf(boxes, "Head")), 36 + 12);
}

// A header with a list item takes the running way although the caller's
// header font would keep a plain header in the zones: the running story
// sits at the header distance and is marked as a header artifact, the
// zones draw in the caller's font without that mark.
TEST_F(WordRunningStoryPdf, ListItemsTakeTheRunningWayThroughTheConverter) {
  std::string silent = kNumbering.content;
  silent.replace(silent.find("decimal"), 7, "none");
  silent.replace(silent.find("%1."), 3, "");
  struct Case {
    const char* Name;
    std::string Properties;
    std::string Numbering;
    bool Running;
  };
  const Case cases[] = {
      {"visible marker", kListItem, kNumbering.content, true},
      {"marker without text", kListItem, silent, false},
      {"no list", "", kNumbering.content, false},
  };
  for (const Case& c : cases) {
    ExtraPart numbering = kNumbering;
    numbering.content = c.Numbering;
    auto document = Load(Pages(1), {{"header", "default", Plain(TextRun("Item"), c.Properties)}},
                         Section(720, 720), "", "", {numbering});
    WordPdfExportOptions options;
    auto pdfOptions = std::make_shared<pdf::PdfCreateOptions>();
    pdfOptions->SetHeaderFont(pdf::PdfStandardFont::Courier);
    options.SetPdfOptions(pdfOptions);
    const std::string path = SavePdfToTempFile(*document, "rs-list.pdf", &options);
    const std::vector<std::string> pages = testing::PageContents(path);
    ASSERT_EQ(pages.size(), 1u) << c.Name;
    EXPECT_EQ(pages[0].find("/Subtype /Header") != std::string::npos, c.Running) << c.Name;
    const std::vector<WordBox> boxes = WordBoxes(path);
    if (c.Running) {
      EXPECT_LT(BoxOf(boxes, "1.").X1, BoxOf(boxes, "Item").X1) << c.Name;
      EXPECT_NEAR(Top(BoxOf(boxes, "Item")), 36, 1) << c.Name;
    }
  }
}

}  // namespace
}  // namespace word_running_story_pdf_test
}  // namespace marlune::convert
