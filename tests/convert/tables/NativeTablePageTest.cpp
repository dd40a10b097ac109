#include <gtest/gtest.h>

#include <string>

#include "../PdfFixture.h"
#include "../SavedPdf.h"
#include "convert/tables/TableStyleFixture.h"

namespace marlune::convert {
namespace {

using testing::Cell;
using testing::Table;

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
  EXPECT_NEAR(testing::BoxOf(boxes, "three").X1 - testing::BoxOf(boxes, "one").X1, 240.0, 0.05);
  // The margin of TableGrid: 5.4 pt right of the table's left edge at 72 pt.
  EXPECT_NEAR(testing::BoxOf(boxes, "one").X1, 72 + 5.4, 0.6);
  // The paragraph after the table starts below it.
  EXPECT_LT(testing::BoxOf(boxes, "after").Y2, testing::BoxOf(boxes, "one").Y1);

  const auto flush =
      Convert(Table(fixed + "<w:tblCellMar><w:left w:w=\"0\" w:type=\"dxa\"/></w:tblCellMar>",
                    {2400, 2400, 2400}, {Cell("", "one") + Cell("", "two") + Cell("", "three")}),
              "table-flush.pdf");
  EXPECT_NEAR(testing::BoxOf(boxes, "one").X1 - testing::BoxOf(flush, "one").X1, 5.4, 0.05);
}

TEST(NativeTablePage, SpansCentreTheirTextOverTheirColumns) {
  if (!testing::PopplerAvailable()) GTEST_SKIP() << "poppler or qpdf absent";
  const std::string centred = "<w:p><w:pPr><w:jc w:val=\"center\"/></w:pPr><w:r><w:t>span</w:t></w:r></w:p>";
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
  for (int row = 0; row < 118; ++row) rows.push_back(Cell("", "row" + std::to_string(row)));
  auto document =
      testing::LoadLetter(Table("<w:tblStyle w:val=\"TableGrid\"/>", {4000}, rows) + testing::Para("after"),
                          testing::kLetterSection, 15, kTableGrid);
  const auto boxes = testing::WordBoxes(testing::SavePdfToTempFile(*document, "table-header.pdf"));
  std::vector<const testing::WordBox*> heads;
  for (const auto& box : boxes)
    if (box.Text == "HeadA") heads.push_back(&box);
  ASSERT_GE(heads.size(), 2u);
  for (const testing::WordBox* head : heads)
    EXPECT_NEAR(head->Y2, heads[0]->Y2, 0.5) << "page " << head->Page;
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
    EXPECT_EQ(pages[0].find(" RG") != std::string::npos, c.stroked);
    for (const char* grey : {"0.8 0.8 0.8", "0.95 0.95 0.95", "0.98 0.98 0.98"})
      EXPECT_EQ(pages[0].find(grey), std::string::npos) << grey;
  }
}

}  // namespace
}  // namespace marlune::convert
