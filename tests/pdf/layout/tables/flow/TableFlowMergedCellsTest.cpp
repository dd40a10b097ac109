#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Errors.h"
#include "pdf/layout/tables/flow/TableFlowTestSupport.h"

using namespace flowtest;

namespace table_flow_merged_cells_test {

namespace {

constexpr double kContentHeight = 841.89 - 105 - 65;
constexpr double kFillerHeight = 15.4 + 4.62;

std::u16string Label(const char* prefix, int number) {
  std::string text = prefix;
  if (number < 100) text += '0';
  if (number < 10) text += '0';
  text += std::to_string(number);
  return marlune::core::text::Utf8ToUtf16(text);
}

std::u16string NumberedText(int count, const char* prefix) {
  std::u16string text;
  for (int i = 1; i <= count; ++i) text += (i > 1 ? u"\n" : u"") + Label(prefix, i);
  return text;
}

PdfTableStylePtr Style() {
  auto style = std::make_shared<PdfTableStyle>();
  style->SetFontSize(Pt(10));
  style->SetHeaderFontSize(Pt(10));
  style->SetCellPaddingY(Pt(2));
  style->SetMinimumBodyRowsOnFirstPage(0);
  return style;
}

// A header row and rows of two cells; the first body row starts a merged
// cell of the given lines over span rows.
std::shared_ptr<TableBlock> MergedTable(int lines, int span, const PdfTableStylePtr& style) {
  PdfTableRows rows{{tabletest::Cell(u"Head"), tabletest::Cell(u"Side")}};
  rows.push_back({tabletest::Cell(NumberedText(lines, "M"), 1, span), tabletest::Cell(u"s1")});
  for (int r = 2; r <= span; ++r) rows.push_back({tabletest::Cell(u"s" + Label("", r).substr(2))});
  return std::make_shared<TableBlock>(&rows, style);
}

// A first page holding a paragraph and leaving the room below a spacer.
std::unique_ptr<PdfDocument> WithRoom(double room) {
  auto document = std::make_unique<PdfDocument>(PageOptions());
  document->AddParagraph([](PdfParagraph& p) { p.AddRun(p.CreateRun(u"Filler")); });
  document->AddBlock(std::make_shared<SpacerBlock>(kContentHeight - kFillerHeight - room));
  return document;
}

std::vector<const Word*> Lines(const CheckedPdf& pdf, const char* prefix) {
  std::vector<const Word*> lines;
  for (const Word& word : pdf.Words)
    if (word.Text.rfind(prefix, 0) == 0 && word.Text.size() == 4) lines.push_back(&word);
  return lines;
}

void ExpectInOrder(const std::vector<const Word*>& lines, const char* prefix, int count) {
  ASSERT_EQ(lines.size(), static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    EXPECT_EQ(lines[i]->Text, Utf8(Label(prefix, i + 1)));
    if (i > 0) {
      EXPECT_TRUE(lines[i]->Page > lines[i - 1]->Page ||
                  (lines[i]->Page == lines[i - 1]->Page && lines[i]->YMin > lines[i - 1]->YMin));
    }
  }
}

}  // namespace

TEST(TableFlowMergedCellsTest, MiddleAlignedCellSpendsItsLeadingOnce) {
  auto style = Style();
  style->SetVerticalAlignments({PdfCellVerticalAlign::Middle, PdfCellVerticalAlign::Top});
  // Tall side rows give the merged cell free room above its text.
  style->SetRowMinHeights({std::nullopt, Pt(200), Pt(200), Pt(200), Pt(200)});
  auto document = WithRoom(300);
  document->AddTableBlock(MergedTable(40, 4, style));
  const CheckedPdf pdf = Check(Save(*document), "marlune-merged-middle.pdf");
  if (pdf.ToolsMissing) GTEST_SKIP() << "qpdf, pdfinfo or pdftotext is missing";
  ASSERT_EQ(pdf.QpdfStatus, 0) << pdf.QpdfOutput;
  const auto lines = Lines(pdf, "M");
  ExpectInOrder(lines, "M", 40);
  // On the page after the first the text goes on right below the repeated
  // header: the alignment's free room was spent on the first page.
  const Word* head = nullptr;
  for (const Word* word : Find(pdf, "Head"))
    if (word->Page == lines.back()->Page) head = word;
  ASSERT_NE(head, nullptr);
  const Word* first = nullptr;
  for (const Word* line : lines)
    if (line->Page == head->Page && first == nullptr) first = line;
  ASSERT_NE(first, nullptr);
  EXPECT_GT(lines.front()->Page, 0);
  EXPECT_LT(first->YMin - head->YMax, 14 + 6) << first->Text;
}

TEST(TableFlowMergedCellsTest, TextOutlastingItsRowsContinuesOnLaterPages) {
  auto document = WithRoom(200);
  document->AddTableBlock(MergedTable(150, 2, Style()));
  const CheckedPdf pdf = Check(Save(*document), "marlune-merged-outlast.pdf");
  if (pdf.ToolsMissing) GTEST_SKIP() << "qpdf, pdfinfo or pdftotext is missing";
  ASSERT_EQ(pdf.QpdfStatus, 0) << pdf.QpdfOutput;
  ASSERT_GE(pdf.Pages, 4);
  ExpectInOrder(Lines(pdf, "M"), "M", 150);
  EXPECT_EQ(Find(pdf, "s2").size(), 1u);
}

TEST(TableFlowMergedCellsTest, CellOverARowThatMayNotBreakGrowsItsRows) {
  // The cell does not flow: its text spreads over its rows, which stand
  // together on one page. With three rows the first alone would fit the
  // room left on page 1, and the cell's text would run off its foot.
  for (const int span : {2, 3}) {
    auto style = Style();
    style->RowAllowBreakAcrossPages = {std::nullopt, std::nullopt, false};
    auto document = WithRoom(200);
    document->AddTableBlock(MergedTable(span == 2 ? 30 : 20, span, style));
    const CheckedPdf pdf = Check(Save(*document), "marlune-merged-fixed.pdf");
    if (pdf.ToolsMissing) GTEST_SKIP() << "qpdf, pdfinfo or pdftotext is missing";
    ASSERT_EQ(pdf.QpdfStatus, 0) << pdf.QpdfOutput;
    const auto lines = Lines(pdf, "M");
    ExpectInOrder(lines, "M", span == 2 ? 30 : 20);
    EXPECT_EQ(lines.front()->Page, lines.back()->Page) << span;
    EXPECT_EQ(Find(pdf, "s1")[0]->Page, lines.front()->Page) << span;
    EXPECT_EQ(Find(pdf, "s" + std::to_string(span))[0]->Page, lines.front()->Page) << span;
    for (const Word& word : pdf.Words) EXPECT_LE(word.YMax, pdf.PageHeight - 65 + 0.01) << word.Text;
  }
  // Rows so joined that no frame holds them fail.
  auto style = Style();
  style->RowAllowBreakAcrossPages = {std::nullopt, std::nullopt, false};
  auto document = WithRoom(200);
  document->AddTableBlock(MergedTable(60, 2, style));
  try {
    Save(*document);
    ADD_FAILURE() << "no failure";
  } catch (const marlune::core::ArgumentError& error) {
    EXPECT_STREQ(
        error.what(),
        "Table rows joined by a merged cell that cannot flow exceed the available page content height.");
  }
}

TEST(TableFlowKeepWithNextTest, LastRowsGoOnWithTheChain) {
  auto style = Style();
  style->SetMinimumBodyRowsOnFirstPage(2);
  style->KeepWithNext = true;
  PdfTableRows rows{{tabletest::Cell(u"Head")}};
  for (int i = 1; i <= 10; ++i) rows.push_back({tabletest::Cell(Label("B", i))});
  auto document = WithRoom(11 * 18 + 12);
  document->AddTableBlock(std::make_shared<TableBlock>(&rows, style));
  document->AddParagraph([](PdfParagraph& p) { p.AddRun(p.CreateRun(u"Chain")); });
  const CheckedPdf pdf = Check(Save(*document), "marlune-keep-chain.pdf");
  if (pdf.ToolsMissing) GTEST_SKIP() << "qpdf, pdfinfo or pdftotext is missing";
  ASSERT_EQ(pdf.QpdfStatus, 0) << pdf.QpdfOutput;
  ASSERT_EQ(pdf.Pages, 2);
  EXPECT_EQ(Find(pdf, "B008")[0]->Page, 1);
  EXPECT_EQ(Find(pdf, "B009")[0]->Page, 2);
  EXPECT_EQ(Find(pdf, "B010")[0]->Page, 2);
  EXPECT_EQ(Find(pdf, "Chain")[0]->Page, 2);
}

}  // namespace table_flow_merged_cells_test
