/*
 * Converts small tables to PDF files and checks the result from outside. Position tests read the
 * words back as boxes measured in points, with y growing upwards from the page's bottom edge and
 * pages counted from 0; line and rotation tests search the page's content stream for PDF operators
 * instead. Lengths in the table markup are mostly twentieths of a point, so 1440 is 72 pt, the
 * margin the expected positions start from on a 612 by 792 pt page. A test is skipped when the
 * external tools that read the PDF are absent.
 */
#include <gtest/gtest.h>

#include <string>

#include "../PdfFixture.h"
#include "../SavedPdf.h"
#include "convert/tables/TableStyleFixture.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "word/WordFixture.h"

namespace marlune::convert {
namespace {

using testing::Cell;
using testing::Table;

// The styles most tests here load. Both set left and right cell margins of 108 twentieths, which
// is 5.4 pt, and TableGrid adds single borders of size 4 in eighths of a point, so 0.5 pt. The
// expected positions below are computed from these two numbers, so changing either one shifts
// them.
const std::string kTableGrid =
    testing::TableStyle("TableNormal", "",
                        "<w:tblPr><w:tblCellMar><w:left w:w=\"108\" w:type=\"dxa\"/><w:right w:w=\"108\" "
                        "w:type=\"dxa\"/></w:tblCellMar></w:tblPr>",
                        " w:default=\"1\"") +
    testing::TableStyle(
        "TableGrid", "TableNormal",
        "<w:tblPr><w:tblBorders><w:top w:val=\"single\" w:sz=\"4\" w:color=\"auto\"/><w:left "
        "w:val=\"single\" w:sz=\"4\" w:color=\"auto\"/><w:bottom w:val=\"single\" w:sz=\"4\" "
        "w:color=\"auto\"/><w:right w:val=\"single\" w:sz=\"4\" w:color=\"auto\"/><w:insideH "
        "w:val=\"single\" w:sz=\"4\" w:color=\"auto\"/><w:insideV w:val=\"single\" w:sz=\"4\" "
        "w:color=\"auto\"/></w:tblBorders><w:tblCellMar><w:left w:w=\"108\" w:type=\"dxa\"/>"
        "<w:right w:w=\"108\" w:type=\"dxa\"/></w:tblCellMar></w:tblPr>");

// Adds a closing paragraph "after" to the body, which gives callers a word to locate below the
// table, and loads it with compatibility mode 15. Tests that need mode 14 or the page content load
// their document themselves.
std::vector<testing::WordBox> Convert(const std::string& body, const std::string& name) {
  auto document = testing::LoadLetter(body + testing::Para("after"), testing::kLetterSection, 15, kTableGrid);
  const std::string path = testing::SavePdfToTempFile(*document, name);
  return testing::WordBoxes(path);
}

// Column starts and cell margins as positions on the page.
TEST(NativeTablePage, FixedColumnsAndCellMarginsPlaceTheText) {
  if (!testing::PopplerAvailable()) GTEST_SKIP() << "poppler or qpdf absent";
  const std::string fixed =
      "<w:tblStyle w:val=\"TableGrid\"/><w:tblW w:w=\"7200\" w:type=\"dxa\"/><w:tblLayout w:type=\"fixed\"/>";
  const auto boxes =
      Convert(Table(fixed, {2400, 2400, 2400}, {Cell("", "one") + Cell("", "two") + Cell("", "three")}),
              "table-fixed.pdf");
  // Each column is 2400 twentieths, or 120 pt, wide, and "three" starts two columns after "one".
  // Both words have the same margin before them, so it cancels out and leaves 240 pt.
  EXPECT_NEAR(testing::BoxOf(boxes, "three").X1 - testing::BoxOf(boxes, "one").X1, 240.0, 0.05);
  // The margin of TableGrid: 5.4 pt right of the table's left edge at 72 pt.
  EXPECT_NEAR(testing::BoxOf(boxes, "one").X1, 72 + 5.4, 0.6);
  // The paragraph after the table starts below it.
  EXPECT_LT(testing::BoxOf(boxes, "after").Y2, testing::BoxOf(boxes, "one").Y1);

  // The table's own zero left margin overrides the 5.4 pt of the style, while its borders stay.
  // The word then moves left by 5.4 less half the 0.5 pt line, 5.4 - 0.25 = 5.15 pt.
  const auto flush =
      Convert(Table(fixed + "<w:tblCellMar><w:left w:w=\"0\" w:type=\"dxa\"/></w:tblCellMar>",
                    {2400, 2400, 2400}, {Cell("", "one") + Cell("", "two") + Cell("", "three")}),
              "table-flush.pdf");
  // The text stays half the 0.5 pt line inside it.
  EXPECT_NEAR(testing::BoxOf(boxes, "one").X1 - testing::BoxOf(flush, "one").X1, 5.15, 0.05);
}

TEST(NativeTablePage, SpansCentreTheirTextOverTheirColumns) {
  if (!testing::PopplerAvailable()) GTEST_SKIP() << "poppler or qpdf absent";
  const std::string centred = "<w:p><w:pPr><w:jc w:val=\"center\"/></w:pPr><w:r><w:t>span</w:t></w:r></w:p>";
  // The first row has a cell spanning two grid columns and then "c"; the second row fills the
  // three columns one by one. With columns of 100 pt from the 72 pt margin, the span's middle is
  // 72 + 100 = 172, whereas centring over its first column alone would give 122.
  const auto boxes =
      Convert(Table("<w:tblStyle w:val=\"TableGrid\"/><w:tblLayout w:type=\"fixed\"/>", {2000, 2000, 2000},
                    {"<w:tc><w:tcPr><w:gridSpan w:val=\"2\"/></w:tcPr>" + centred + "</w:tc>" + Cell("", "c"),
                     Cell("", "a") + Cell("", "b") + Cell("", "d")}),
              "table-span.pdf");
  const auto& span = testing::BoxOf(boxes, "span");
  // Columns 0 and 1 run from 72 to 272 pt.
  EXPECT_NEAR((span.X1 + span.X2) / 2, 172, 0.5);
}

TEST(NativeTablePage, RepeatedHeaderRowsStartEveryPageAtTheSameHeight) {
  if (!testing::PopplerAvailable()) GTEST_SKIP() << "poppler or qpdf absent";
  const std::string header = "<w:trPr><w:tblHeader/></w:trPr>";
  std::vector<std::string> rows = {header + Cell("", "HeadA"), header + Cell("", "HeadB")};
  // Together with the two header rows this makes 120 rows, enough to run past one page so that the
  // header has to repeat.
  for (int row = 0; row < 118; ++row) rows.push_back(Cell("", "row" + std::to_string(row)));
  auto document =
      testing::LoadLetter(Table("<w:tblStyle w:val=\"TableGrid\"/>", {4000}, rows) + testing::Para("after"),
                          testing::kLetterSection, 15, kTableGrid);
  const auto boxes = testing::WordBoxes(testing::SavePdfToTempFile(*document, "table-header.pdf"));
  std::vector<const testing::WordBox*> heads;
  for (const auto& box : boxes)
    if (box.Text == "HeadA") heads.push_back(&box);
  // Without a second copy the comparison of heights below would prove nothing.
  ASSERT_GE(heads.size(), 2u);
  for (const testing::WordBox* head : heads)
    EXPECT_NEAR(head->Y2, heads[0]->Y2, 0.5) << "page " << head->Page;
  // Pages count from 0, so with one header per page the last of n headers sits on page n - 1. A
  // page without a header, or one with two, breaks the equality.
  EXPECT_EQ(heads.back()->Page, static_cast<int>(heads.size()) - 1);
}

TEST(NativeTablePage, OnlyTheBordersWordDrawsAreStroked) {
  if (!testing::PopplerAvailable()) GTEST_SKIP() << "poppler or qpdf absent";
  struct Case {
    const char* name;
    std::string properties;
    bool stroked;
  } const cases[] = {
      {"no style, no borders", "", false},
      {"TableGrid", "<w:tblStyle w:val=\"TableGrid\"/>", true},
      {"own nil edges",
       "<w:tblStyle w:val=\"TableGrid\"/><w:tblBorders><w:top w:val=\"nil\"/><w:left w:val=\"nil\"/>"
       "<w:bottom w:val=\"nil\"/><w:right w:val=\"nil\"/><w:insideH w:val=\"nil\"/><w:insideV w:val=\"nil\"/>"
       "</w:tblBorders>",
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto document = testing::LoadLetter(Table(c.properties, {2000, 2000}, {Cell("", "a") + Cell("", "b")}),
                                        testing::kLetterSection, 15, kTableGrid);
    const auto pages =
        testing::PageContents(testing::SavePdfToTempFile(*document, std::string("table-borders.pdf")));
    ASSERT_EQ(pages.size(), 1u);
    // RG is the PDF operator that sets the stroke colour, so its absence shows that no line colour
    // was set. The fill operator is the lower-case rg and does not match.
    EXPECT_EQ(pages[0].find(" RG") != std::string::npos, c.stroked);
    // The colours are searched without an operator behind them, so a grey is caught both as a fill
    // and as a stroke.
    for (const char* grey : {"0.8 0.8 0.8", "0.95 0.95 0.95", "0.98 0.98 0.98"})
      EXPECT_EQ(pages[0].find(grey), std::string::npos) << grey;
  }
}

// Counts the stroked paths that follow a stroke colour in the content.
std::size_t CountStrokes(const std::string& content, const std::string& color) {
  std::size_t count = 0;
  const std::string set = color + " RG";
  // Looks at one stretch of content per setting of the colour, from that setting up to the next RG
  // or the end. Setting the same colour twice in a row gives two separate stretches, so no stroke
  // is counted twice. A path counts when it ends in the S operator before a line break; for "1 0 0
  // RG", two such paths and then "0 0 1 RG", the result is 2.
  for (std::size_t at = content.find(set); at != std::string::npos; at = content.find(set, at + 1)) {
    const std::size_t next = content.find(" RG", at + set.size());
    const std::string drawn = content.substr(at, next == std::string::npos ? std::string::npos : next - at);
    for (std::size_t s = drawn.find(" S\n"); s != std::string::npos; s = drawn.find(" S\n", s + 1)) ++count;
  }
  return count;
}

TEST(NativeTablePage, DoubleAndDashedCellBordersKeepTheirLineStyle) {
  if (!testing::PopplerAvailable()) GTEST_SKIP() << "poppler or qpdf absent";
  const std::string doubled =
      "<w:tcBorders><w:bottom w:val=\"double\" w:sz=\"4\" w:color=\"FF0000\"/></w:tcBorders>";
  const std::string dashed =
      "<w:tcBorders><w:top w:val=\"dashed\" w:sz=\"8\" w:color=\"0000FF\"/></w:tcBorders>";
  // The red double border belongs to the bottom of "a" and the blue dashed one to the top of "b".
  // The table has no style, so no grid lines add strokes of their own.
  auto document = testing::LoadLetter(
      Table("", {2000, 2000}, {Cell(doubled, "a") + Cell(dashed, "b"), Cell("", "c") + Cell("", "d")}),
      testing::kLetterSection, 15, kTableGrid);
  const auto pages = testing::PageContents(testing::SavePdfToTempFile(*document, "table-line-styles.pdf"));
  ASSERT_EQ(pages.size(), 1u);
  // Two red strokes under the first cell only, a dash array for the blue side.
  EXPECT_EQ(CountStrokes(pages[0], "1 0 0"), 2u);
  // The d operator sets the dash pattern from an array and a phase. An empty array would match as
  // well, so this shows that a pattern was set, not which one.
  EXPECT_NE(pages[0].find("] 0 d"), std::string::npos);
}

TEST(NativeTablePage, ExactRowsAreExactlyTheirHeight) {
  if (!testing::PopplerAvailable()) GTEST_SKIP() << "poppler or qpdf absent";
  const std::string exact = "<w:trPr><w:trHeight w:val=\"400\" w:hRule=\"exact\"/></w:trPr>";
  std::vector<std::string> rows;
  for (int row = 0; row < 5; ++row) rows.push_back(exact + Cell("", "r" + std::to_string(row)));
  const auto boxes = Convert(Table("<w:tblStyle w:val=\"TableGrid\"/>", {4000}, rows), "table-exact.pdf");
  // A height of 400 twentieths is 20 pt. Measuring from one row's word to the next leaves out the
  // table's position on the page, and the narrow tolerance shows that the borders add nothing to
  // the pitch.
  for (int row = 1; row < 5; ++row) {
    EXPECT_NEAR(testing::BoxOf(boxes, "r" + std::to_string(row - 1)).Y2 -
                    testing::BoxOf(boxes, "r" + std::to_string(row)).Y2,
                20.0, 0.01)
        << row;
  }
  // Touching cells with 5 pt bottom margins: each exact row grows by them.
  const std::string margin = "<w:tcMar><w:bottom w:w=\"100\" w:type=\"dxa\"/></w:tcMar>";
  // The rows are reused with a bottom margin of 100 twentieths, or 5 pt, on the cell, so the
  // expected pitch becomes 20 + 5 = 25 pt although the height rule is still exact.
  rows.clear();
  for (int row = 0; row < 3; ++row) rows.push_back(exact + Cell(margin, "m" + std::to_string(row)));
  const auto grown =
      Convert(Table("<w:tblStyle w:val=\"TableGrid\"/>", {4000}, rows), "table-exact-margins.pdf");
  for (int row = 1; row < 3; ++row) {
    EXPECT_NEAR(testing::BoxOf(grown, "m" + std::to_string(row - 1)).Y2 -
                    testing::BoxOf(grown, "m" + std::to_string(row)).Y2,
                25.0, 0.01)
        << row;
  }
}

TEST(NativeTablePage, Word2010TablesLineTheirTextUpWithTheBody) {
  if (!testing::PopplerAvailable()) GTEST_SKIP() << "poppler or qpdf absent";
  const std::string right = "<w:p><w:pPr><w:jc w:val=\"right\"/></w:pPr><w:r><w:t>last</w:t></w:r></w:p>";
  const std::string body = testing::Para("body") +
                           Table("<w:tblStyle w:val=\"TableGrid\"/>", {2000}, {Cell("", "grid")}) +
                           testing::Para("between") +
                           Table("<w:tblW w:w=\"5000\" w:type=\"pct\"/>", {2000, 2000},
                                 {Cell("", "first") + "<w:tc><w:tcPr/>" + right + "</w:tc>"}) +
                           testing::Para("after");
  // Compatibility mode 14 is what moves the table out by its cell margin. In mode 15, as
  // FixedColumnsAndCellMarginsPlaceTheText shows, the table's edge stands on the body margin and
  // its text 5.4 pt inside.
  auto document = testing::LoadLetter(body, testing::kLetterSection, 14, kTableGrid);
  const auto boxes = testing::WordBoxes(testing::SavePdfToTempFile(*document, "table-legacy-placement.pdf"));
  // The table stands its 5.4 pt margin left of the body.
  EXPECT_NEAR(testing::BoxOf(boxes, "grid").X1, testing::BoxOf(boxes, "body").X1, 0.05);
  // A whole-width table without borders reaches from margin to margin.
  EXPECT_NEAR(testing::BoxOf(boxes, "first").X1, 72, 0.5);
  // A width of 5000 in fiftieths of a percent is 100 %, so the right-aligned word ends at the
  // right margin, 612 - 72 = 540 pt.
  EXPECT_NEAR(testing::BoxOf(boxes, "last").X2, 540, 0.5);
}

TEST(NativeTablePage, ARowThatMayNotSplitMovesWhole) {
  if (!testing::PopplerAvailable()) GTEST_SKIP() << "poppler or qpdf absent";
  std::string filler;
  // Forty paragraphs leave some room on the first page, but less than the twelve lines of the tall
  // row need. Both ends of that condition are checked below through "filler39" and "line11".
  for (int line = 0; line < 40; ++line) filler += testing::Para("filler" + std::to_string(line));
  std::string tall = "<w:tc><w:tcPr/>";
  for (int line = 0; line < 12; ++line)
    tall += "<w:p><w:r><w:t>line" + std::to_string(line) + "</w:t></w:r></w:p>";
  tall += "</w:tc>";
  // Behind a short first row, and alone: a one-row table's row wears the
  // first-row format of the default look, yet only rows that repeat on every
  // page keep whole.
  for (const bool lone : {false, true}) {
    for (const bool cantSplit : {true, false}) {
      SCOPED_TRACE(std::string(lone ? "lone " : "second ") + (cantSplit ? "cantSplit" : "splittable"));
      const std::string row = (cantSplit ? "<w:trPr><w:cantSplit/></w:trPr>" : "") + tall;
      std::vector<std::string> rows = {row};
      if (!lone) rows.insert(rows.begin(), Cell("", "first"));
      // The zero look switches the conditional formats off for the table of two rows. The lone row
      // keeps the default look, so it carries the first-row format that must not by itself hold it
      // together.
      const std::string look = lone ? "<w:tblStyle w:val=\"TableGrid\"/>"
                                    : "<w:tblStyle w:val=\"TableGrid\"/><w:tblLook w:val=\"0000\"/>";
      auto document =
          testing::LoadLetter(filler + Table(look, {4000}, rows), testing::kLetterSection, 15, kTableGrid);
      const auto boxes = testing::WordBoxes(testing::SavePdfToTempFile(*document, "table-cant-split.pdf"));
      EXPECT_EQ(testing::BoxOf(boxes, "filler39").Page, 0);
      EXPECT_EQ(testing::BoxOf(boxes, "line11").Page, 1);
      // The tall row ends on the second page in all four runs; only where it starts tells them
      // apart. A row that may split leaves "line0" on page 0, and one that may not takes it along
      // to page 1.
      EXPECT_EQ(testing::BoxOf(boxes, "line0").Page, cantSplit ? 1 : 0);
    }
  }
}

TEST(NativeTablePage, TurnedCellsTurnTheirTextAQuarter) {
  if (!testing::PopplerAvailable()) GTEST_SKIP() << "poppler or qpdf absent";
  struct Case {
    const char* direction;
    const char* matrix;  // the text matrix's turn
  } const cases[] = {{"btLr", "0 1 -1 0 "}, {"tbRl", "0 -1 1 0 "}};
  // The four numbers are the start of a PDF text matrix. With 0 1 -1 0 the baseline points up the
  // page, so btLr text reads from bottom to top; 0 -1 1 0 points it down for tbRl.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.direction);
    const std::string row = "<w:trPr><w:trHeight w:val=\"1440\"/></w:trPr>" +
                            Cell(std::string("<w:textDirection w:val=\"") + c.direction + "\"/>", "turned");
    auto document = testing::LoadLetter(Table("<w:tblStyle w:val=\"TableGrid\"/>", {2000}, {row}),
                                        testing::kLetterSection, 15, kTableGrid);
    const auto pages = testing::PageContents(testing::SavePdfToTempFile(*document, "table-turned.pdf"));
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_NE(pages[0].find(c.matrix), std::string::npos) << pages[0];
  }
}

TEST(NativeTablePage, ThemeColouredBordersDrawTheThemesColour) {
  if (!testing::PopplerAvailable()) GTEST_SKIP() << "poppler or qpdf absent";
  const std::string theme =
      "<a:theme xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\" "
      "name=\"T\"><a:themeElements>"
      "<a:clrScheme name=\"C\"><a:dk1><a:srgbClr val=\"000000\"/></a:dk1><a:lt1><a:srgbClr val=\"FFFFFF\"/>"
      "</a:lt1><a:dk2><a:srgbClr val=\"1F497D\"/></a:dk2><a:lt2><a:srgbClr val=\"EEECE1\"/></a:lt2>"
      "<a:accent1><a:srgbClr val=\"FF0000\"/></a:accent1><a:accent2><a:srgbClr val=\"ED7D31\"/></a:accent2>"
      "<a:accent3><a:srgbClr val=\"A5A5A5\"/></a:accent3><a:accent4><a:srgbClr val=\"FFC000\"/></a:accent4>"
      "<a:accent5><a:srgbClr val=\"5B9BD5\"/></a:accent5><a:accent6><a:srgbClr val=\"70AD47\"/></a:accent6>"
      "<a:hlink><a:srgbClr val=\"0563C1\"/></a:hlink><a:folHlink><a:srgbClr val=\"954F72\"/></a:folHlink>"
      "</a:clrScheme></a:themeElements></a:theme>";
  std::string edges;
  // Each edge names white as its literal colour and accent1, red in the theme above, as its theme
  // colour. The two differ so that the stroke colour in the PDF reveals which one was used.
  for (const char* edge : {"top", "left", "bottom", "right", "insideH", "insideV"}) {
    edges += std::string("<w:") + edge +
             " w:val=\"single\" w:sz=\"4\" w:color=\"FFFFFF\" w:themeColor=\"accent1\"/>";
  }
  // The theme has to be in the package as a part of its own for accent1 to resolve, hence a loader
  // that accepts extra parts.
  auto document = word::fixture::LoadBody(
      Table("<w:tblBorders>" + edges + "</w:tblBorders>", {2000, 2000}, {Cell("", "a") + Cell("", "b")}) +
          "<w:p/>",
      {{"word/theme/theme1.xml", theme, "theme", "rIdTheme"}});
  const auto pages = testing::PageContents(testing::SavePdfToTempFile(*document, "table-theme-border.pdf"));
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_NE(pages[0].find("1 0 0 RG"), std::string::npos);
  EXPECT_EQ(pages[0].find("1 1 1 RG"), std::string::npos);
  // The Word part keeps its own colour.
  const pugi::xml_node top = core::ooxml::FirstDescendant(document->BodyRoot(), core::ooxml::names::w::top);
  // Resolving the theme colour must not write the result back into the document, so the attribute
  // is read again after the conversion.
  EXPECT_STREQ(top.attribute("w:color").value(), "FFFFFF");
}

// An auto-fit cell holding a nested table makes room for the nested
// table's cell margins beside the text it holds: the nested word keeps its
// line.
TEST(NativeTablePage, AnAutoFitCellHoldsItsNestedTablesText) {
  if (!testing::PopplerAvailable()) GTEST_SKIP() << "poppler or qpdf absent";
  const std::string nested = Table("<w:tblStyle w:val=\"TableGrid\"/>", {2000}, {Cell("", "Nestedword")});
  // The outer table is written out by hand and gives neither a table width nor a fixed layout,
  // which leaves its columns to auto-fit.
  const std::string outer =
      "<w:tbl><w:tblPr><w:tblStyle w:val=\"TableGrid\"/></w:tblPr><w:tblGrid><w:gridCol "
      "w:w=\"4000\"/><w:gridCol w:w=\"4000\"/></w:tblGrid><w:tr><w:tc>" +
      testing::Para("x") + nested + "<w:p/></w:tc>" + Cell("", "side") + "</w:tr></w:tbl>";
  const auto boxes = Convert(outer, "table-nested-autofit.pdf");
  EXPECT_LT(testing::BoxOf(boxes, "Nestedword").X2, testing::BoxOf(boxes, "side").X1);
}

// Set 348 pt down its margin, a floating table has 300 pt below its top on
// any page: its repeated header and the start of its long row stay on the
// first page, where a next page would offer no more room.
TEST(NativeTablePage, ATableSetDownItsMarginStartsAtItsPosition) {
  if (!testing::PopplerAvailable()) GTEST_SKIP() << "poppler or qpdf absent";
  // Thirty paragraphs in a single row are more than the 300 pt below the table's top can hold, so
  // the row has to break across pages.
  std::string lines;
  for (int i = 0; i < 30; ++i) lines += testing::Para("line" + std::to_string(i));
  const std::string table =
      "<w:tbl><w:tblPr><w:tblpPr w:vertAnchor=\"margin\" w:horzAnchor=\"margin\" w:tblpY=\"6960\"/>"
      "<w:tblStyle w:val=\"TableGrid\"/><w:tblW w:w=\"3000\" w:type=\"dxa\"/></w:tblPr>"
      "<w:tblGrid><w:gridCol w:w=\"3000\"/></w:tblGrid>"
      "<w:tr><w:trPr><w:tblHeader/></w:trPr><w:tc><w:tcPr><w:tcW w:w=\"3000\" w:type=\"dxa\"/></w:tcPr>" +
      testing::Para("Head") +
      "</w:tc></w:tr><w:tr><w:tc><w:tcPr><w:tcW w:w=\"3000\" w:type=\"dxa\"/></w:tcPr>" + lines +
      "</w:tc></w:tr></w:tbl>";
  // Compatibility mode 14 keeps a repeated header with its first body row.
  auto document = testing::LoadLetter(testing::Para("Before") + table + testing::Para("after"),
                                      testing::kLetterSection, 14, kTableGrid);
  const auto boxes = testing::WordBoxes(testing::SavePdfToTempFile(*document, "table-set-down.pdf"));
  const testing::WordBox& head = testing::BoxOf(boxes, "Head");
  EXPECT_EQ(head.Page, 0);
  // The offset of 6960 twentieths is 348 pt and counts from the top margin, so the header's top is
  // expected near 792 - 72 - 348 = 372 pt. The tolerance of 3 pt leaves room for the gap between
  // the cell's edge and its text.
  EXPECT_NEAR(head.Y2, 792 - 72 - 348, 3) << "at its position";
  EXPECT_EQ(testing::BoxOf(boxes, "line0").Page, 0);
  // Shows that the row was split rather than squeezed onto the first page, which is what gives the
  // check of "line0" its meaning.
  EXPECT_EQ(testing::BoxOf(boxes, "line29").Page, 1);
}

// A table set 200 pt down its page that runs over two pages stands at its
// position on both, and the text after it starts on the page where it
// ends, from the top margin and beside it, rather than below its last row.
TEST(NativeTablePage, APageAnchoredTableKeepsItsPositionOnEveryPageItContinuesOnto) {
  if (!testing::PopplerAvailable()) GTEST_SKIP() << "poppler or qpdf absent";
  std::vector<std::string> rows;
  for (int row = 0; row < 80; ++row) rows.push_back(Cell("", "row" + std::to_string(row)));
  const std::string properties =
      "<w:tblpPr w:vertAnchor=\"page\" w:horzAnchor=\"page\" w:tblpX=\"1440\" w:tblpY=\"4000\"/>"
      "<w:tblStyle w:val=\"TableGrid\"/><w:tblW w:w=\"3000\" w:type=\"dxa\"/>";
  std::string after;
  for (int i = 0; i < 12; ++i) after += testing::Para("after" + std::to_string(i));
  auto document =
      testing::LoadLetter(Table(properties, {3000}, rows) + after, testing::kLetterSection, 15, kTableGrid);
  const auto boxes = testing::WordBoxes(testing::SavePdfToTempFile(*document, "table-page-anchored.pdf"));
  const testing::WordBox& first = testing::BoxOf(boxes, "row0");
  ASSERT_EQ(first.Page, 0);
  // The vertical offset of 4000 twentieths is 200 pt from the page's top edge, not from the
  // margin, which puts the first row's top near 592 pt.
  EXPECT_NEAR(first.Y2, 792 - 200, 1.5);
  const testing::WordBox* continued = nullptr;
  // Finds the first row on the second page without assuming how many rows fit on the first. The
  // assertion after the loop guards the dereferences that follow.
  for (int row = 1; row < 80 && continued == nullptr; ++row) {
    const testing::WordBox& box = testing::BoxOf(boxes, "row" + std::to_string(row));
    if (box.Page == 1) continued = &box;
  }
  ASSERT_NE(continued, nullptr);
  EXPECT_NEAR(continued->Y2, first.Y2, 0.01) << "at its position on the next page too";
  const testing::WordBox& last = testing::BoxOf(boxes, "row79");
  EXPECT_EQ(last.Page, 1);
  const testing::WordBox& top = testing::BoxOf(boxes, "after0");
  EXPECT_EQ(top.Page, 1);
  EXPECT_NEAR(top.Y2, 792 - 72, 1.5) << "from the top margin";
  // The lines that reach the table's band run beside it.
  const testing::WordBox& beside = testing::BoxOf(boxes, "after11");
  EXPECT_EQ(beside.Page, 1);
  // "after11" lies lower than the table's top edge, so it falls within the table's height and has
  // to start right of its text. "after0" is still above the table, at the margin.
  EXPECT_LT(beside.Y2, first.Y2);
  EXPECT_GT(beside.X1, continued->X2);
}

// A nested table of fixed columns wider than its own width (150 pt for a
// 200 + 50 pt grid) shrinks its columns above their minimums (the cell
// margins and borders), not all in proportion: its narrow column keeps
// more than a fifth, its first less than the 120 pt of a proportional
// shrink.
TEST(NativeTablePage, AnOverWideNestedFixedTableShrinksAboveItsColumnMinimums) {
  if (!testing::PopplerAvailable()) GTEST_SKIP() << "poppler or qpdf absent";
  const std::string nested = Table(
      "<w:tblStyle w:val=\"TableGrid\"/><w:tblW w:w=\"3000\" w:type=\"dxa\"/><w:tblLayout w:type=\"fixed\"/>",
      {4000, 1000}, {Cell("", "inA") + Cell("", "inB")});
  const std::string outer = Table("<w:tblStyle w:val=\"TableGrid\"/><w:tblLayout w:type=\"fixed\"/>", {7000},
                                  {"<w:tc>" + testing::Para("outer") + nested + "<w:p/></w:tc>"});
  const auto boxes = Convert(outer, "table-nested-fixed.pdf");
  // Both words have the same margin before them, so their distance is the width of the first
  // column. Shrinking 200 + 50 pt to 150 pt in proportion would multiply by 0.6 and give 120 and
  // 30 pt; the upper bound of 119.5 rules that out, and the lower one keeps the column from giving
  // up too much.
  const double first = testing::BoxOf(boxes, "inB").X1 - testing::BoxOf(boxes, "inA").X1;
  EXPECT_LT(first, 119.5);
  EXPECT_GT(first, 100);
}

}  // namespace
}  // namespace marlune::convert
