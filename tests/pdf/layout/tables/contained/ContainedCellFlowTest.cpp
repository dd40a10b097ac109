#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "../../../writer/PageRaster.h"
#include "core/Errors.h"
#include "pdf/layout/tables/flow/TableFlowTestSupport.h"
#include "pdf/model/blocks/PdfBlocks.h"
#include "pdf/model/canvas/PdfCanvasBlock.h"
#include "pdf/model/text/RichParagraphBlock.h"

using namespace flowtest;

namespace contained_cell_flow_test {

namespace {

// Another test of a unity batch may bring a Save of its own.
using flowtest::Save;

// A4 with 56.7 pt side margins, 105 pt top and 65 pt bottom margins.
constexpr double kContentHeight = 841.89 - 105 - 65;

std::u16string Label(const char* prefix, int number) {
  std::string text = prefix;
  if (number < 100) text += '0';
  if (number < 10) text += '0';
  text += std::to_string(number);
  return marlune::core::text::Utf8ToUtf16(text);
}

// 10 pt text with 2 pt paddings; header rows as given.
PdfTableStylePtr Style(std::int32_t headerRows = 0) {
  auto style = std::make_shared<PdfTableStyle>();
  style->SetFontSize(Pt(10));
  style->SetHeaderFontSize(Pt(10));
  style->SetCellPaddingX(Pt(2));
  style->SetCellPaddingY(Pt(2));
  style->SetHeaderRowCount(headerRows);
  return style;
}

PdfBlockPtr Paragraph(const std::u16string& text) {
  const PdfRunList runs{tabletest::Text(text)};
  return std::make_shared<RichParagraphBlock>(&runs, PdfAlign::Left, std::nullopt, nullptr);
}

PdfTableCellPtr BlocksCell(PdfBlockList blocks,
                           const std::function<void(PdfTableCell::Parameters&)>& change = {}) {
  PdfTableCell::Parameters parameters;
  parameters.Blocks = std::move(blocks);
  if (change) change(parameters);
  return std::make_shared<PdfTableCell>(parameters);
}

#define CHECKED(pdf, document, name)                                             \
  const CheckedPdf pdf = Check(Save(document), name);                            \
  if (pdf.ToolsMissing) GTEST_SKIP() << "qpdf, pdfinfo or pdftotext is missing"; \
  ASSERT_EQ(pdf.QpdfStatus, 0) << pdf.QpdfOutput

const Word& One(const CheckedPdf& pdf, const std::string& text) {
  const std::vector<const Word*> found = Find(pdf, text);
  EXPECT_EQ(found.size(), 1u) << text;
  static const Word kMissing;
  return found.empty() ? kMissing : *found.front();
}

// Each line with the prefix once and in reading order; the pages they fill.
int ExpectLinesInOrder(const CheckedPdf& pdf, const char* prefix, int count) {
  std::vector<const Word*> lines;
  for (const Word& word : pdf.Words)
    if (word.Text.rfind(prefix, 0) == 0 && word.Text.size() == 4) lines.push_back(&word);
  EXPECT_EQ(lines.size(), static_cast<std::size_t>(count)) << prefix;
  if (lines.size() != static_cast<std::size_t>(count)) return 0;
  for (int i = 1; i < count; ++i) {
    EXPECT_TRUE(lines[i]->Page > lines[i - 1]->Page ||
                (lines[i]->Page == lines[i - 1]->Page && lines[i]->YMin > lines[i - 1]->YMin))
        << lines[i]->Text;
  }
  return lines.back()->Page - lines.front()->Page + 1;
}

template <typename Error>
std::string FailureOf(PdfDocument& document) {
  try {
    Save(document);
  } catch (const Error& error) {
    return error.what();
  }
  return "no failure";
}

}  // namespace

TEST(ContainedCellFlowTest, BlocksFlowInOrderInsideTheirCell) {
  PdfDocument document(PageOptions());
  const auto nested = tabletest::TextTable({{u"a", u"b"}, {u"c", u"d"}}, Style());
  const PdfTableRows rows{
      {BlocksCell({Paragraph(u"before"), nested, Paragraph(u"after")}), tabletest::Cell(u"side")},
      {tabletest::Cell(u"Next"), tabletest::Cell(u"x")}};
  document.AddTableBlock(tabletest::Table(rows, Style()));
  CHECKED(pdf, document, "marlune-contained-cell.pdf");
  const Word& before = One(pdf, "before");
  const Word& a = One(pdf, "a");
  const Word& b = One(pdf, "b");
  const Word& c = One(pdf, "c");
  const Word& after = One(pdf, "after");
  const Word& next = One(pdf, "Next");
  const Word& side = One(pdf, "side");
  // The nested table's text stands its own 2 pt padding right of the cell's.
  EXPECT_NEAR(a.XMin - before.XMin, 2, 0.5);
  EXPECT_NEAR(c.XMin, a.XMin, 0.01);
  EXPECT_GT(b.XMin, a.XMax);
  EXPECT_LT(b.XMax, side.XMin);
  EXPECT_LT(before.YMax, a.YMin);
  EXPECT_LT(a.YMax, c.YMin);
  EXPECT_LT(c.YMax, after.YMin);
  // The row holds its whole flow: the next row starts below it.
  EXPECT_LT(after.YMax, next.YMin);
  EXPECT_NEAR(side.YMin, before.YMin, 0.5);
}

// A nested table wider than its cell runs on over the cell's edge instead
// of being cut at it, whether or not the cells clip their own text.
TEST(ContainedCellFlowTest, ANestedTableWiderThanItsCellIsNotCut) {
  for (const bool clipping : {false, true}) {
    SCOPED_TRACE(clipping);
    auto outer = Style();
    outer->SetColumnWidths({Pt(100), Pt(200)});
    outer->ClipCellContent = clipping;
    // Set in by 60 pt, the nested table's 80 pt column ends 40 pt past the
    // cell's 96 pt of content.
    auto inner = Style();
    inner->SetColumnWidths({Pt(80)});
    inner->SetLeftIndent(Pt(60));
    const PdfTableRows rows{
        {BlocksCell({tabletest::TextTable({{u"WWWWWWW"}}, inner)}), tabletest::Cell(u"")}};
    PdfDocument document(PageOptions());
    document.AddTableBlock(tabletest::Table(rows, outer));
    const std::string file = Save(document);
    const CheckedPdf pdf = Check(file, "marlune-contained-wide.pdf");
    if (pdf.ToolsMissing || !writertest::ToolAvailable("pdftoppm")) GTEST_SKIP() << "PDF tools are missing";
    const Word& word = One(pdf, "WWWWWWW");
    const double cellRight = 56.7 + 100;
    ASSERT_GT(word.XMax, cellRight + 10);
    writertest::Raster page;
    writertest::RenderCheckedPage(file, "marlune-contained-wide-page.pdf", page);
    page.PageHeight = pdf.PageHeight;
    int dark = 0;
    for (double x = cellRight + 4; x < word.XMax; x += 0.5)
      for (double y = word.YMin; y < word.YMax; y += 0.5) dark += page.IsDark(x, pdf.PageHeight - y) ? 1 : 0;
    EXPECT_GT(dark, 20);
  }
}

TEST(ContainedCellFlowTest, ALongCellContinuesOnTheNextPageUnderTheRepeatedHeader) {
  PdfBlockList blocks;
  for (int i = 1; i <= 30; ++i) blocks.push_back(Paragraph(Label("L", i)));
  std::vector<std::vector<std::u16string>> nested;
  for (int i = 1; i <= 5; ++i) nested.push_back({Label("M", i)});
  blocks.push_back(tabletest::TextTable(nested, Style()));
  for (int i = 31; i <= 60; ++i) blocks.push_back(Paragraph(Label("L", i)));
  PdfDocument document(PageOptions());
  // The page keeps room for about twenty lines under the spacer.
  document.AddBlock(std::make_shared<SpacerBlock>(kContentHeight - 300));
  const PdfTableRows rows{{tabletest::Cell(u"Head")}, {BlocksCell(std::move(blocks))}};
  document.AddTableBlock(tabletest::Table(rows, Style(1)));
  CHECKED(pdf, document, "marlune-contained-split.pdf");
  EXPECT_GE(ExpectLinesInOrder(pdf, "L", 60), 2);
  ExpectLinesInOrder(pdf, "M", 5);
  const std::vector<const Word*> heads = Find(pdf, "Head");
  ASSERT_GE(heads.size(), 2u);
  EXPECT_EQ(heads[1]->Page, 2);
  // The nested table moves whole: its rows stand on one page.
  EXPECT_EQ(Find(pdf, "M001")[0]->Page, Find(pdf, "M005")[0]->Page);
}

TEST(ContainedCellFlowTest, CellsWhoseFlowCannotStandAreRefused) {
  using Change = std::function<void(PdfTableStyle&, PdfTableCell::Parameters&)>;
  struct Case {
    const char* Name;
    Change Apply;
    std::string Message;
  };
  const std::vector<Case> cases{
      {"caption", [](PdfTableStyle& style, PdfTableCell::Parameters&) { style.Caption = u"Caption"; },
       "Ordered table cell content requires inline table flow without captions or table text shrinking."},
      {"fixed row",
       [](PdfTableStyle& style, PdfTableCell::Parameters&) { style.SetFixedRowHeights({Pt(40)}); },
       "Ordered table cell content requires flexible row height."},
      {"turned", [](PdfTableStyle&, PdfTableCell::Parameters& cell) { cell.TextRotation = 90; },
       "Ordered table cell content requires horizontal flowing cells without viewports, shrinking, or "
       "sidecar "
       "objects."},
      {"spanning rows", [](PdfTableStyle&, PdfTableCell::Parameters& cell) { cell.RowSpan = 2; },
       "Ordered table cell content does not yet support spanning physical rows."},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.Name);
    auto style = Style();
    PdfTableCell::Parameters parameters;
    parameters.Blocks = {Paragraph(u"inner")};
    test.Apply(*style, parameters);
    const PdfTableRows rows{{std::make_shared<PdfTableCell>(parameters), tabletest::Cell(u"side")},
                            {tabletest::Cell(u"x"), tabletest::Cell(u"y")}};
    PdfDocument document(PageOptions());
    document.AddTableBlock(tabletest::Table(rows, style));
    EXPECT_EQ(FailureOf<marlune::core::NotSupportedError>(document), test.Message);
  }

  // A paragraph of the flow may not hold an anchored canvas.
  {
    auto canvas = std::make_shared<PdfParagraphStyle>();
    canvas->SetAnchoredCanvas(std::make_shared<PdfCanvasBlock>(PdfCanvasItemList{}));
    const PdfRunList runs{tabletest::Text(u"inner")};
    const PdfTableRows rows{
        {BlocksCell({std::make_shared<RichParagraphBlock>(&runs, PdfAlign::Left, std::nullopt, canvas)}),
         tabletest::Cell(u"side")}};
    PdfDocument document(PageOptions());
    document.AddTableBlock(tabletest::Table(rows, Style()));
    EXPECT_EQ(FailureOf<marlune::core::NotSupportedError>(document),
              "Ordered cell paragraphs cannot contain anchored canvases or interactive form fields.");
  }

  // Paddings wider than the cell leave its blocks no width: the table
  // refuses them before any cell flow is measured.
  auto padded = Style();
  padded->SetCellPaddingX(Pt(300));
  const PdfTableRows rows{{BlocksCell({Paragraph(u"inner")}), tabletest::Cell(u"side")}};
  PdfDocument document(PageOptions());
  document.AddTableBlock(tabletest::Table(rows, padded));
  EXPECT_EQ(FailureOf<marlune::core::ArgumentError>(document),
            "Table horizontal cell padding must leave a positive text width.");
}

TEST(ContainedCellFlowTest, ALongCellGoesOnInsideItsNestedTable) {
  PdfBlockList blocks;
  for (int i = 1; i <= 10; ++i) blocks.push_back(Paragraph(Label("L", i)));
  std::vector<std::vector<std::u16string>> nested;
  for (int i = 1; i <= 40; ++i) nested.push_back({Label("M", i), u"x"});
  blocks.push_back(tabletest::TextTable(nested, Style()));
  blocks.push_back(Paragraph(u"after"));
  PdfDocument document(PageOptions());
  // The page keeps room for about twenty lines under the spacer.
  document.AddBlock(std::make_shared<SpacerBlock>(kContentHeight - 300));
  const PdfTableRows rows{{BlocksCell(std::move(blocks)), tabletest::Cell(u"side")}};
  document.AddTableBlock(tabletest::Table(rows, Style()));
  CHECKED(pdf, document, "marlune-contained-nested-split.pdf");
  ExpectLinesInOrder(pdf, "L", 10);
  EXPECT_EQ(ExpectLinesInOrder(pdf, "M", 40), 2);
  const Word& first = One(pdf, "M001");
  const Word& last = One(pdf, "M040");
  const Word& after = One(pdf, "after");
  // The nested table starts below the cell's paragraphs on the first page
  // and goes on at the top of the next one, in its own columns.
  EXPECT_EQ(One(pdf, "L010").Page, first.Page);
  EXPECT_EQ(last.Page, first.Page + 1);
  EXPECT_NEAR(last.XMin, first.XMin, 0.01);
  EXPECT_NEAR(first.XMin - One(pdf, "L001").XMin, 2, 0.5);
  EXPECT_EQ(after.Page, last.Page);
  EXPECT_LT(last.YMax, after.YMin);
}

TEST(ContainedCellFlowTest, ANestedRowTallerThanAPageFallsBackToTheCellText) {
  // One nested row of 80 lines cannot move whole to any page.
  PdfRunList runs{tabletest::Text(u"before")};
  PdfRunList inner;
  for (int i = 1; i <= 80; ++i) {
    runs.push_back(PdfTextRun::LineBreak());
    runs.push_back(tabletest::Text(Label("N", i)));
    if (i > 1) inner.push_back(PdfTextRun::LineBreak());
    inner.push_back(tabletest::Text(Label("N", i)));
  }
  PdfTableCell::Parameters nestedCell;
  nestedCell.Runs = std::move(inner);
  const auto nested =
      tabletest::Table({{std::make_shared<PdfTableCell>(nestedCell)}, {tabletest::Cell(u"end")}}, Style());
  PdfTableCell::Parameters parameters;
  parameters.Blocks = {Paragraph(u"before"), nested};
  parameters.Runs = std::move(runs);
  PdfDocument document(PageOptions());
  const PdfTableRows rows{{std::make_shared<PdfTableCell>(parameters)}};
  document.AddTableBlock(tabletest::Table(rows, Style()));
  CHECKED(pdf, document, "marlune-contained-tall.pdf");
  EXPECT_GE(ExpectLinesInOrder(pdf, "N", 80), 2);
  EXPECT_EQ(Find(pdf, "before").size(), 1u);
  // The cell's own text, not the nested table with its padding.
  EXPECT_NEAR(One(pdf, "N001").XMin, One(pdf, "before").XMin, 0.01);
}

TEST(ContainedCellFlowTest, AHeaderCellsParagraphsTakeTheRowsBoldFaceAndColour) {
  auto style = Style(1);
  style->HeaderTextColor = marlune::core::OfficeColor(255, 0, 0);
  const PdfTableRows rows{{BlocksCell({Paragraph(u"Heading")})}, {tabletest::Cell(u"body")}};
  PdfDocument document(PageOptions());
  document.AddTableBlock(tabletest::Table(rows, style));
  CHECKED(pdf, document, "marlune-contained-header.pdf");
  EXPECT_EQ(Find(pdf, "Heading").size(), 1u);
  EXPECT_NE(pdf.Qdf.find("-Bold"), std::string::npos);
  EXPECT_NE(pdf.Qdf.find("1 0 0 rg"), std::string::npos);
}

TEST(ContainedCellFlowTest, AFlowWhoseFirstLegalPieceNoPageHoldsIsRefused) {
  // A paragraph kept together that a fresh page holds, but not below the
  // repeated header: after the lead line the row goes on to a page where
  // no legal piece of the cell fits.
  auto kept = std::make_shared<PdfParagraphStyle>();
  kept->SetKeepTogether(true);
  PdfRunList runs;
  for (int i = 1; i <= 47; ++i) {
    if (i > 1) runs.push_back(PdfTextRun::LineBreak());
    runs.push_back(tabletest::Text(Label("K", i)));
  }
  const PdfBlockList blocks{Paragraph(u"lead"),
                            std::make_shared<RichParagraphBlock>(&runs, PdfAlign::Left, std::nullopt, kept)};
  const PdfTableRows rows{{tabletest::Cell(u"Head")}, {BlocksCell(blocks)}};
  PdfDocument document(PageOptions());
  document.AddTableBlock(tabletest::Table(rows, Style(1)));
  EXPECT_EQ(FailureOf<marlune::core::ArgumentError>(document),
            "The first legal nested-table row fragment exceeds the available page body height.");

  // Without the header the kept paragraph starts the next page whole.
  const PdfTableRows plain{{BlocksCell(blocks)}};
  PdfDocument fits(PageOptions());
  fits.AddTableBlock(tabletest::Table(plain, Style()));
  CHECKED(pdf, fits, "marlune-contained-kept.pdf");
  EXPECT_EQ(One(pdf, "K001").Page, One(pdf, "lead").Page + 1);
  EXPECT_EQ(One(pdf, "K047").Page, One(pdf, "K001").Page);
}

}  // namespace contained_cell_flow_test
