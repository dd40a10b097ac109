/*
 * Checks how sections with several columns are laid out in the PDF: widths, separators, breaks,
 * the balancing of the last page, and tables that run from one column into the next. Most tests
 * convert a small Letter document and compare the positions of words found in the saved file, so
 * the short, distinct words serve as position marks. Y grows upwards in these boxes and pages
 * count from zero. Two tests skip the PDF file and call the section mark height function and the
 * column flow directly.
 */
#include <gtest/gtest.h>

#include "../PdfFixture.h"
#include "../RecordingFlow.h"
#include "convert/columns/NativePdfColumnFlow.h"
#include "convert/columns/NativeSectionColumns.h"
#include "convert/document/NativeElementWalk.h"
#include "convert/styles/NativeDocumentDefaults.h"
#include "core/Errors.h"
#include "pdf/model/PdfContentBuilder.h"
#include "pdf/model/PdfDocument.h"
#include "pdf/model/blocks/PdfBlocks.h"
#include "pdf/model/canvas/ShapeBlock.h"
#include "pdf/model/forms/FormFieldBlocks.h"
#include "word/sections/WordSection.h"

namespace marlune::convert {
namespace {

using namespace testing;

const std::string kContinuous = "<w:type w:val=\"continuous\"/>";
const std::string kColumnBreak =
    "<w:p><w:pPr>" + kExact14 + "</w:pPr><w:r><w:br w:type=\"column\"/><w:t>second</w:t></w:r></w:p>";

std::string Lines(int count, const std::string& stem = "line") {
  std::string body;
  for (int i = 1; i <= count; ++i) body += Para(stem + std::to_string(i));
  return body;
}

// A table of one row per line, two cells "aN" and "bN" each, with the
// table width and grid given.
std::string LineTable(int rows, const std::string& width, const std::string& grid) {
  std::string table = "<w:tbl><w:tblPr>" + width + "</w:tblPr><w:tblGrid>" + grid + "</w:tblGrid>";
  for (int i = 1; i <= rows; ++i) {
    const std::string n = std::to_string(i);
    table += "<w:tr><w:tc>" + Para("a" + n) + "</w:tc><w:tc>" + Para("b" + n) + "</w:tc></w:tr>";
  }
  return table + "</w:tbl>";
}

std::vector<WordBox> Save(word::WordDocument& document, const std::string& name) {
  const std::string path = SavePdfToTempFile(document, "columns-" + name + ".pdf");
  return WordBoxes(path);
}

TEST(NativeSectionColumns, ColumnsTakeTheirWidthsFromTheSection) {
  if (!PopplerAvailable()) GTEST_SKIP() << "pdftotext or qpdf is not installed";
  struct Case {
    const char* Name;
    std::string Columns;
    double Second;
  };
  // The text area runs from 72 to 540. Equal columns with the default gap of 36 pt are (468 - 36)
  // / 2 = 216 wide, so the second starts at 72 + 216 + 36 = 324. In the defined case 4000 and 240
  // twips are 200 and 12 pt, which gives 284; the column's own space wins over the 36 pt of
  // w:cols.
  const Case cases[] = {
      {"equal", "<w:cols w:num=\"2\"/>", 324},
      {"defined",
       "<w:cols w:num=\"2\" w:space=\"720\" w:equalWidth=\"0\"><w:col w:w=\"4000\" w:space=\"240\"/>"
       "<w:col w:w=\"5000\"/></w:cols>",
       284},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    auto document = LoadLetter(Para("first") + kColumnBreak, kLetterSection + c.Columns);
    const auto boxes = Save(*document, c.Name);
    EXPECT_NEAR(BoxOf(boxes, "first").X1, 72, 0.01);
    EXPECT_NEAR(BoxOf(boxes, "second").X1, c.Second, 0.01);
    EXPECT_NEAR(BoxOf(boxes, "second").Y2, BoxOf(boxes, "first").Y2, 0.01);
  }
}

TEST(NativeSectionColumns, ASeparatorStandsInTheGap) {
  if (!PopplerAvailable()) GTEST_SKIP() << "pdftotext or qpdf is not installed";
  auto document =
      LoadLetter(Para("first") + kColumnBreak, kLetterSection + "<w:cols w:num=\"2\" w:sep=\"1\"/>");
  const auto pages = PageContents(SavePdfToTempFile(*document, "columns-separator.pdf"));
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_EQ(Occurrences(pages[0], "0.5 w"), 1u) << pages[0];
  // The gap between the columns runs from 288 to 324, and the line stands in its middle at 306. It
  // starts at the top margin, 720, and ends at 706: it is as long as the one 14 pt line of
  // content, not as the page.
  EXPECT_NE(pages[0].find("0 0 0 RG\n0.5 w\n306 720 m 306 706 l S"), std::string::npos) << pages[0];
}

TEST(NativeSectionColumns, MoreThanTwelveColumnsFailTheConversion) {
  // No check for the PDF tools is needed, because the conversion has to throw and no file is read.
  auto document = LoadLetter(Para("x"), kLetterSection + "<w:cols w:num=\"13\"/>");
  try {
    SavePdfToTempFile(*document, "columns-13.pdf");
    ADD_FAILURE();
  } catch (const core::ArgumentOutOfRangeError& error) {
    EXPECT_STREQ(error.what(), "PDF multi-column layouts require between 2 and 12 columns.");
  }
}

TEST(NativeSectionColumns, TheLastPageBalancesWhenASectionFollows) {
  if (!PopplerAvailable()) GTEST_SKIP() << "pdftotext or qpdf is not installed";
  const std::string cols = "<w:cols w:num=\"2\"/>";
  struct Case {
    const char* Name;
    bool Followed;
    int Mode;
    bool DoNotBalance;
    bool Balanced;
  };
  // Balancing needs a section that follows. The noColumnBalance setting is honoured in mode 14 and
  // has no effect in mode 15.
  const Case cases[] = {{"followed", true, 15, false, true},
                        {"last", false, 15, false, false},
                        {"no-balance-modern", true, 15, true, true},
                        {"no-balance-legacy", true, 14, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // The section after it is continuous as well, so "after" lands on the same page and its
    // distance from the first line can be measured.
    const std::string body =
        c.Followed ? Lines(12) + SectionEnd(kContinuous + kLetterSection + cols) + Para("after") : Lines(12);
    auto document = LoadLetter(body, kContinuous + kLetterSection + cols, c.Mode, "",
                               c.DoNotBalance ? "<w:noColumnBalance/>" : "");
    const auto boxes = Save(*document, c.Name);
    const WordBox& first = BoxOf(boxes, "line1");
    const WordBox& seventh = BoxOf(boxes, "line7");
    if (c.Balanced) {
      // Twelve lines make six per column: line6 ends the first column, and line7 opens the second
      // at the height of line1. The next section then starts 6 * 14 = 84 pt below the first line.
      EXPECT_NEAR(BoxOf(boxes, "line6").X1, 72, 0.01);
      EXPECT_NEAR(seventh.X1, 324, 0.01);
      EXPECT_NEAR(seventh.Y2, first.Y2, 0.01);
      EXPECT_NEAR(first.Y2 - BoxOf(boxes, "after").Y2, 84, 0.01);
    } else {
      // Unbalanced, the first column takes all twelve lines before the second gets any.
      EXPECT_NEAR(BoxOf(boxes, "line12").X1, 72, 0.01);
    }
  }
}

TEST(NativeSectionColumns, ATableFlowingIntoANarrowerColumnTakesThatColumnsWidth) {
  if (!PopplerAvailable()) GTEST_SKIP() << "pdftotext or qpdf is not installed";
  // Columns of 300 and 150 pt with 18 pt between: the second runs from 390
  // to the right margin at 540.
  const std::string cols =
      "<w:cols w:num=\"2\" w:space=\"360\" w:equalWidth=\"0\"><w:col w:w=\"6000\" w:space=\"360\"/>"
      "<w:col w:w=\"3000\"/></w:cols>";
  struct Case {
    const char* Name;
    std::string Width;
    std::string Grid;
  };
  // A width of 5000 in fiftieths of a percent is the full column. The automatic table has a grid
  // of 5000 twips, or 250 pt, which fits the first column but not the second.
  const Case cases[] = {
      {"page width", "<w:tblW w:w=\"5000\" w:type=\"pct\"/>",
       "<w:gridCol w:w=\"3000\"/><w:gridCol w:w=\"3000\"/>"},
      {"auto width", "<w:tblW w:w=\"0\" w:type=\"auto\"/>",
       "<w:gridCol w:w=\"2500\"/><w:gridCol w:w=\"2500\"/>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // At 14 pt a row, 80 rows are too many for one column of 648 pt, so the table has to go on in
    // the second.
    auto document = LoadLetter(LineTable(80, c.Width, c.Grid) + Para("after"), kLetterSection + cols);
    const auto boxes = Save(*document, std::string("narrower-") + c.Name);
    const WordBox& last = BoxOf(boxes, "b80");
    EXPECT_EQ(last.Page, 0);
    EXPECT_GE(last.X1, 390 - 0.01);
    // Checks each word in the second column, not just the last row. A table that kept the first
    // column's 300 pt would start its "b" cells at 390 + 150 = 540, already at the margin.
    for (const WordBox& box : boxes) {
      if (box.Page == 0 && box.X1 >= 390 - 0.01) {
        EXPECT_LE(box.X2, 540 + 0.01) << box.Text;
      }
    }
  }
}

TEST(NativeSectionColumns, ATableBalancesTheLastPageByItsRows) {
  if (!PopplerAvailable()) GTEST_SKIP() << "pdftotext or qpdf is not installed";
  // Twelve rows of 14 pt before a following section: six in each column.
  const std::string cols = "<w:cols w:num=\"2\"/>";
  const std::string body = LineTable(12, "<w:tblW w:w=\"5000\" w:type=\"pct\"/>",
                                     "<w:gridCol w:w=\"2000\"/><w:gridCol w:w=\"2000\"/>") +
                           SectionEnd(kContinuous + kLetterSection + cols) + Para("after");
  auto document = LoadLetter(body, kContinuous + kLetterSection + cols);
  const auto boxes = Save(*document, "table-balance");
  const WordBox& first = BoxOf(boxes, "a1");
  const WordBox& seventh = BoxOf(boxes, "a7");
  EXPECT_NEAR(BoxOf(boxes, "a6").X1, first.X1, 0.01);
  EXPECT_GT(seventh.X1, 300);
  EXPECT_NEAR(seventh.Y2, first.Y2, 0.01);
  // The six rows take 84 of the 98 pt. The remaining 14 pt are one more line between the table and
  // "after"; the mark height test below covers the paragraph that ends a section behind a table.
  EXPECT_NEAR(first.Y2 - BoxOf(boxes, "after").Y2, 14 * 7, 0.01) << "the next section starts below six rows";
}

TEST(NativeSectionColumns, ATableContinuedOnTheLastPageBalancesItsRest) {
  if (!PopplerAvailable()) GTEST_SKIP() << "pdftotext or qpdf is not installed";
  // 46 rows of 14 pt fill a column: 120 rows leave 28 for the second page,
  // 14 in each of its columns.
  const std::string cols = "<w:cols w:num=\"2\"/>";
  const std::string body = LineTable(120, "<w:tblW w:w=\"5000\" w:type=\"pct\"/>",
                                     "<w:gridCol w:w=\"2000\"/><w:gridCol w:w=\"2000\"/>") +
                           SectionEnd(kContinuous + kLetterSection + cols) + Para("after");
  auto document = LoadLetter(body, kContinuous + kLetterSection + cols);
  const auto boxes = Save(*document, "table-balance-rest");
  // Page 0 holds 2 * 46 = 92 rows, so a93 is the first row of the rest. Fourteen rows later, a107
  // has to open the second column at the same height.
  const WordBox& rest = BoxOf(boxes, "a93");
  const WordBox& last = BoxOf(boxes, "a120");
  ASSERT_EQ(rest.Page, 1);
  ASSERT_EQ(last.Page, 1);
  EXPECT_GT(last.X1, 300) << "the rest shares both columns";
  EXPECT_NEAR(BoxOf(boxes, "a107").Y2, rest.Y2, 0.01);
}

TEST(NativeSectionColumns, BreaksGoToTheNextColumnOrPage) {
  if (!PopplerAvailable()) GTEST_SKIP() << "pdftotext or qpdf is not installed";
  const std::string columnBreak =
      "<w:p><w:pPr>" + kExact14 + "</w:pPr><w:r><w:br w:type=\"column\"/></w:r></w:p>";
  const std::string pageBreak =
      "<w:p><w:pPr>" + kExact14 + "</w:pPr><w:r><w:br w:type=\"page\"/></w:r></w:p>";
  // With two columns the first break leads to the second column and the next one to a new page.
  // The page break is then met in the first column of page 1 and skips that page's second column.
  auto document =
      LoadLetter(Para("a") + columnBreak + Para("b") + columnBreak + Para("c") + pageBreak + Para("d"),
                 kLetterSection + "<w:cols w:num=\"2\"/>");
  const auto boxes = Save(*document, "breaks");
  EXPECT_EQ(BoxOf(boxes, "b").Page, 0);
  EXPECT_NEAR(BoxOf(boxes, "b").X1, 324, 0.01);
  EXPECT_EQ(BoxOf(boxes, "c").Page, 1);
  EXPECT_NEAR(BoxOf(boxes, "c").X1, 72, 0.01);
  EXPECT_EQ(BoxOf(boxes, "d").Page, 2);
  EXPECT_NEAR(BoxOf(boxes, "d").X1, 72, 0.01);
}

TEST(NativeSectionColumns, TheNewerLayoutPutsTheMarkAfterAColumnBreakAtTheTopOfTheNextColumn) {
  if (!PopplerAvailable()) GTEST_SKIP() << "pdftotext or qpdf is not installed";
  // The paragraph holds nothing but the break: in the newer layout its mark
  // takes one empty line at the top of the next column, in the older none.
  const std::string columnBreak =
      "<w:p><w:pPr>" + kExact14 + "</w:pPr><w:r><w:br w:type=\"column\"/></w:r></w:p>";
  double tops[2] = {};
  for (const int mode : {14, 15}) {
    auto document =
        LoadLetter(Para("a") + columnBreak + Para("b"), kLetterSection + "<w:cols w:num=\"2\"/>", mode);
    const auto boxes = Save(*document, "mark-" + std::to_string(mode));
    const WordBox& a = BoxOf(boxes, "a");
    const WordBox& b = BoxOf(boxes, "b");
    EXPECT_EQ(b.Page, 0) << mode;
    EXPECT_NEAR(b.X1, 324, 0.01) << mode;
    // Modes 14 and 15 fill the slots 0 and 1. A positive difference means that "b" stands lower
    // than "a".
    tops[mode - 14] = a.Y2 - b.Y2;
  }
  EXPECT_NEAR(tops[0], 0, 0.01);
  EXPECT_NEAR(tops[1], 14, 0.01);
}

TEST(NativeSectionColumns, TheMarkHeightIsKeptOnlyAfterATableBeforeAFollowingSection) {
  const std::string table = "<w:tbl><w:tr><w:tc><w:p/></w:tc></w:tr></w:tbl>";
  const std::string mark =
      SectionEnd(kContinuous + kLetterSection + "<w:cols w:num=\"2\"/>",
                 "<w:spacing w:before=\"40\" w:after=\"60\" w:line=\"240\" w:lineRule=\"exact\"/>");
  struct Case {
    const char* Name;
    std::string Body;
    int Mode;
    bool Followed;
    double Height;
  };
  // The spacing is in twips: 40 before, an exact line of 240 and 60 after are 2 + 12 + 3 = 17 pt.
  // Each of the other cases changes one condition, and that alone brings the height to zero.
  const Case cases[] = {{"table then mark", table + mark, 15, true, 2 + 12 + 3},
                        {"legacy", table + mark, 14, true, 0},
                        {"last section", table + mark, 15, false, 0},
                        {"text then mark", Para("x") + mark, 15, true, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // "next" is present in each case, so the section under test is always the first of two.
    // Whether it counts as followed is decided by the flag passed in, not by the document.
    auto document = LoadLetter(c.Body + Para("next"), kLetterSection, c.Mode);
    const word::WordSection& section = *document->Sections().front();
    const NativeElementList elements = CollapseNativeParagraphElements(section.GetWordElements());
    EXPECT_NEAR(GetNativeColumnSectionMarkHeight(section, elements, c.Followed,
                                                 GetNativeDocumentDefaults(*document), nullptr),
                c.Height, 1e-9);
  }
}

TEST(NativePdfColumnFlow, BreaksAreColumnBreaksAndSpacersWholeEmu) {
  pdf::PdfDocument document;
  pdf::PdfContentBuilder content(&document);
  NativePdfColumnFlow flow(content, {});
  // One EMU is 1/12700 pt, so 0.00001 pt is about an eighth of an EMU and disappears in rounding.
  // The font size of 9.99999 below has to come out as 10, which shows rounding to the nearest EMU
  // and not cutting off.
  flow.Spacer(10.00001);
  flow.ColumnBreak();
  // A spacing of zero adds no block, which is why six calls leave five blocks.
  flow.ParagraphSpacingBefore(0);
  flow.Shape(core::drawing::OfficeShape::Rectangle(10, 5), std::nullopt, std::nullopt, 6.00001, nullptr,
             std::nullopt, std::nullopt);
  flow.CheckBox(u"box", true, 14.00001, pdf::PdfAlign::Left, 0.00001, 6.00001, u"Yes", nullptr);
  flow.ChoiceField(u"list", {u"a"}, u"a", 100.00001, 20.00001, pdf::PdfAlign::Left, 9.99999, 0, 6.00001,
                   false, nullptr);
  ASSERT_EQ(document.Blocks().size(), 5u);
  EXPECT_EQ(pdf::BlockAs<pdf::SpacerBlock>(document.Blocks()[0])->Height(), 10.0);
  EXPECT_EQ(document.Blocks()[1]->Kind(), pdf::PdfBlockKind::ColumnBreak);
  EXPECT_EQ(pdf::BlockAs<pdf::ShapeBlock>(document.Blocks()[2])->Style()->SpacingAfter().ToPoints(), 6.0);
  const auto box = pdf::BlockAs<pdf::CheckBoxBlock>(document.Blocks()[3]);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->Size(), 14.0);
  EXPECT_EQ(box->SpacingBefore(), 0.0);
  EXPECT_EQ(box->SpacingAfter(), 6.0);
  const auto list = pdf::BlockAs<pdf::ChoiceFieldBlock>(document.Blocks()[4]);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->Width(), 100.0);
  EXPECT_EQ(list->Height(), 20.0);
  EXPECT_EQ(list->FontSize(), 10.0);
  EXPECT_EQ(list->SpacingAfter(), 6.0);
  EXPECT_FALSE(flow.SupportsPositionedTables());
}

}  // namespace
}  // namespace marlune::convert
