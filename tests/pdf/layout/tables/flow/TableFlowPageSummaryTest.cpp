/*
 * Checks the table rows that are copied at page breaks to sum up a page. One test calls
 * CreateTablePageSummaryState directly with small row lists, and another shows that a TableBlock
 * still carries the definition that a cloned style loses. The other two lay out a table of 120
 * body rows, save it, and read the words back with their pages and positions through Check and
 * Find. What they compare is how often "Head" and "Total" stand on a page and whether they lie
 * above or below the body rows. Those two skip when the external PDF tools are missing.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "pdf/layout/tables/flow/TableFlowTestSupport.h"
#include "pdf/layout/tables/flow/TablePageSummary.h"
#include "pdf/model/tables/PdfTablePageSummary.h"

using namespace flowtest;

namespace {

// The numbers are row indices into the whole table, header included, so {0} copies the header row.
// Nothing is filtered here, which lets a test pass -1 or an index past the end on purpose.
PdfTablePageSummaryPtr SummaryOf(std::vector<std::int32_t> rows) {
  auto summary = std::make_shared<PdfTablePageSummary>();
  summary->Rows = std::move(rows);
  return summary;
}

// 10 pt text, one header row "Head", body rows "B001".. and a footer row
// "Total".
std::shared_ptr<TableBlock> LongTable(int bodyRows, const PdfTableStylePtr& style) {
  // With 120 body rows the table has 122 rows: index 0 is the header, 1 to 120 the body and 121
  // the footer. The zero padding makes each body label four characters long for up to 999 rows,
  // and the tests pick out body rows by that length.
  PdfTableRows rows;
  rows.push_back({tabletest::Cell(u"Head"), tabletest::Cell(u"Amount")});
  for (int i = 1; i <= bodyRows; ++i) {
    std::string label = "B";
    if (i < 100) label += '0';
    if (i < 10) label += '0';
    label += std::to_string(i);
    rows.push_back({tabletest::Cell(marlune::core::text::Utf8ToUtf16(label)), tabletest::Cell(u"1")});
  }
  rows.push_back({tabletest::Cell(u"Total"), tabletest::Cell(u"sum")});
  return std::make_shared<TableBlock>(&rows, style);
}

PdfTableStylePtr SummaryStyle() {
  auto style = std::make_shared<PdfTableStyle>();
  style->SetFontSize(Pt(10));
  style->SetFooterRowCount(1);
  return style;
}

// Pages count from 1, as in Word::Page, so passing pdf.Pages asks about the last page.
int CountOn(const CheckedPdf& pdf, const std::string& text, int page) {
  int count = 0;
  for (const Word* word : Find(pdf, text)) count += word->Page == page ? 1 : 0;
  return count;
}

}  // namespace

TEST(TablePageSummaryTest, StateHoldsTheRowsThatSummariseThePages) {
  struct Case {
    const char* name;
    std::vector<std::int32_t> definition;  // empty: no definition set
    bool footerRowsSummarize;
    std::int32_t footerRows;
    std::optional<std::vector<std::int32_t>> rows;
  };
  // Each case describes a table of 6 rows, so the valid indices are 0 to 5. No expected rows means
  // that no state at all may come back, not a state with an empty list.
  const std::vector<Case> cases = {
      {"nothing set", {}, false, 1, std::nullopt},
      {"rows that copy none or lie outside the table", {-1, 6, 40}, false, 1, std::nullopt},
      {"definition rows in order, twice allowed",
       {-1, 4, 2, 4},
       false,
       0,
       std::vector<std::int32_t>{4, 2, 4}},
      {"footer rows summarise", {}, true, 2, std::vector<std::int32_t>{4, 5}},
      {"footer flag without footer rows", {}, true, 0, std::nullopt},
      {"definition then footer rows", {1}, true, 1, std::vector<std::int32_t>{1, 5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PdfTableStyle style;
    if (!c.definition.empty()) style.PageSummary = SummaryOf(c.definition);
    style.FooterRowsSummarizePages = c.footerRowsSummarize;
    // The last argument is the index of the first footer row. Two footer rows give 6 - 2 = 4, so
    // rows 4 and 5 summarise; with no footer rows it is 6, one past the end, and the flag alone
    // yields nothing.
    const auto state = CreateTablePageSummaryState(style, 6, 6 - c.footerRows);
    ASSERT_EQ(state.has_value(), c.rows.has_value());
    if (!state) continue;
    EXPECT_EQ(state->Rows, *c.rows);
    EXPECT_EQ(state->FooterRowsSummarize, c.footerRowsSummarize);
  }
}

TEST(TablePageSummaryTest, BlockKeepsTheDefinitionThatAStyleCloneDrops) {
  const PdfTableStylePtr style = SummaryStyle();
  style->PageSummary = SummaryOf({1});
  // The clone losing the definition is expected behaviour here, so a block that merely cloned its
  // style would lose the summary. The check on block.Style() below guards against that.
  EXPECT_EQ(style->Clone()->PageSummary, nullptr);
  const PdfTableRows rows = {{tabletest::Cell(u"a")}, {tabletest::Cell(u"b")}};
  const TableBlock block(&rows, style);
  ASSERT_NE(block.Style()->PageSummary, nullptr);
  EXPECT_EQ(block.Style()->PageSummary->Rows, std::vector<std::int32_t>{1});
}

TEST(TablePageSummaryTest, FooterRowsRepeatAtEveryBreakAndCloseTheTable) {
  // Without a summary the footer is the table's last row, once.
  {
    PdfDocument document(PageOptions());
    document.AddTableBlock(LongTable(120, SummaryStyle()));
    const CheckedPdf pdf = Check(Save(document), "marlune-summary-none.pdf");
    if (pdf.ToolsMissing) GTEST_SKIP() << "qpdf, pdfinfo or pdftotext is missing";
    ASSERT_GE(pdf.Pages, 3);
    EXPECT_EQ(Find(pdf, "Total").size(), 1u);
    EXPECT_EQ(CountOn(pdf, "Total", pdf.Pages), 1);
  }
  const PdfTableStylePtr style = SummaryStyle();
  style->FooterRowsSummarizePages = true;
  PdfDocument document(PageOptions());
  document.AddTableBlock(LongTable(120, style));
  const CheckedPdf pdf = Check(Save(document), "marlune-summary-footer.pdf");
  if (pdf.ToolsMissing) GTEST_SKIP() << "qpdf, pdfinfo or pdftotext is missing";
  ASSERT_EQ(pdf.QpdfStatus, 0) << pdf.QpdfOutput;
  ASSERT_GE(pdf.Pages, 3);
  // Every body row once, in order.
  std::vector<const Word*> body;
  for (const Word& word : pdf.Words)
    if (word.Text.size() == 4 && word.Text[0] == 'B') body.push_back(&word);
  // The count must be exact, because a body row repeated along with the summary would otherwise go
  // unnoticed in the position checks below.
  ASSERT_EQ(body.size(), 120u);
  for (int page = 1; page <= pdf.Pages; ++page) {
    SCOPED_TRACE(page);
    EXPECT_EQ(CountOn(pdf, "Head", page), 1);
    // At the foot of every page, under the header on every continuation.
    EXPECT_EQ(CountOn(pdf, "Total", page), page == 1 ? 1 : 2);
    // The start values lie outside any position on the page, so the first word found replaces
    // them. For page 1, the lowest body edge and the highest one come from the same pass.
    double lowestBody = 0, highestBody = 1e9;
    for (const Word* word : body) {
      if (word->Page != page) continue;
      lowestBody = std::max(lowestBody, word->YMax);
      highestBody = std::min(highestBody, word->YMin);
    }
    const std::vector<const Word*> totals = Find(pdf, "Total");
    // The lowest "Total" is measured by its top edge and the highest by its bottom edge. Comparing
    // these with the body's outer edges proves that the whole word is clear of the rows, not just
    // part of it.
    double foot = 0, top = 1e9;
    for (const Word* word : totals) {
      if (word->Page != page) continue;
      foot = std::max(foot, word->YMin);
      top = std::min(top, word->YMax);
    }
    EXPECT_GT(foot, lowestBody);
    // Page 1 has a single "Total", at its foot, so top and foot there belong to the same word and
    // nothing is expected above the body.
    if (page > 1) {
      EXPECT_LT(top, highestBody);
    }
  }
}

TEST(TablePageSummaryTest, DefinitionRowsBroughtForwardWithoutDisplacingTheFooter) {
  // The summary copies the header row "Head"; the table keeps its footer
  // as an ordinary last row.
  const PdfTableStylePtr style = SummaryStyle();
  style->PageSummary = SummaryOf({0});
  PdfDocument document(PageOptions());
  document.AddTableBlock(LongTable(120, style));
  const CheckedPdf pdf = Check(Save(document), "marlune-summary-definition.pdf");
  if (pdf.ToolsMissing) GTEST_SKIP() << "qpdf, pdfinfo or pdftotext is missing";
  ASSERT_EQ(pdf.QpdfStatus, 0) << pdf.QpdfOutput;
  ASSERT_GE(pdf.Pages, 3);
  EXPECT_EQ(Find(pdf, "Total").size(), 1u);
  // Page 1: the header and the summary at its foot; later pages: the
  // header, the summary under it and the summary at the foot (or closing
  // the table on the last page).
  EXPECT_EQ(CountOn(pdf, "Head", 1), 2);
  for (int page = 2; page <= pdf.Pages; ++page) EXPECT_EQ(CountOn(pdf, "Head", page), 3) << page;
}
