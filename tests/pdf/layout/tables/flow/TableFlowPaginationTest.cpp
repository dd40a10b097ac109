/*
 * Checks how tables break over pages by building small documents, saving them and reading the
 * words of the finished PDF back with their pages and positions. Most tests first use up the page
 * with a filler paragraph and a spacer, so that a chosen number of points is left, and then see
 * which rows stay and which move on. The row heights follow from the shared style: a line of 14
 * points and two paddings of 2 make 18. Layouts that no page can hold are expected to throw, and
 * their messages are compared word for word. Tests that read a PDF back skip when the external
 * tools are missing.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "core/Errors.h"
#include "pdf/layout/tables/flow/TableFlowTestSupport.h"
#include "pdf/model/tables/PdfTableBorderFrame.h"
#include "pdf/model/tables/PdfTablePosition.h"
#include "pdf/model/text/HeadingBlock.h"
#include "pdf/model/text/RichParagraphBlock.h"

using namespace flowtest;

namespace table_flow_pagination_test {

namespace {

// A4 with 56.7 pt side margins, 105 pt top and 65 pt bottom margins.
constexpr double kContentHeight = 841.89 - 105 - 65;

// Pads to three digits, so 7 with prefix "L" gives "L007". With a one-letter prefix the result has
// four characters up to 999, the length by which ExpectLinesInOrder recognises its words; 1000
// would give five and drop out of the count.
std::u16string Label(const char* prefix, int number) {
  std::string text = prefix;
  if (number < 100) text += '0';
  if (number < 10) text += '0';
  text += std::to_string(number);
  return marlune::core::text::Utf8ToUtf16(text);
}

// "L001" to "Lnnn", one per line.
PdfTableCellPtr NumberedLines(int count, const char* prefix = "L") {
  // Breaks go between the lines and not after the last one, so the text is exactly count lines
  // high and has no empty line at its end.
  PdfRunList runs;
  for (int i = 1; i <= count; ++i) {
    if (i > 1) runs.push_back(PdfTextRun::LineBreak());
    runs.push_back(tabletest::Text(Label(prefix, i)));
  }
  return tabletest::RunsCell(std::move(runs));
}

// 10 pt text on 14 pt lines with 2 pt paddings, one header row "Head".
PdfTableStylePtr Style() {
  // A row of one line is 14 + 2 + 2 = 18 points high, and the room given to the documents below is
  // worked out from that. The minimum numbers of body rows on the first and last page stay at
  // their defaults, so a test that wants none must set them to 0.
  auto style = std::make_shared<PdfTableStyle>();
  style->SetFontSize(Pt(10));
  style->SetHeaderFontSize(Pt(10));
  style->SetCellPaddingX(Pt(2));
  style->SetCellPaddingY(Pt(2));
  style->SetHeaderRowCount(1);
  return style;
}

PdfTableRow Row(std::initializer_list<std::u16string> texts) {
  PdfTableRow row;
  for (const auto& text : texts) row.push_back(tabletest::Cell(text));
  return row;
}

// Takes the rows by value, so a test can pass a braced list or use one row list for several
// tables.
std::shared_ptr<TableBlock> Table(PdfTableRows rows, const PdfTableStylePtr& style) {
  return std::make_shared<TableBlock>(&rows, style);
}

// A default paragraph: 11 pt text on 15.4 pt lines and 4.62 pt after.
constexpr double kFillerHeight = 15.4 + 4.62;

// A document whose first page holds a paragraph "Filler" and leaves the
// room below a spacer (the page stays when the table leaves it).
struct Document {
  // The spacer takes what the filler and the wanted room leave of the frame. For a room of 50 it
  // is 671.89 - 20.02 - 50 = 601.87 points high. A room above 651.87 would make it negative.
  explicit Document(double room) : pdf(PageOptions()) {
    pdf.AddParagraph([](PdfParagraph& p) { p.AddRun(p.CreateRun(u"Filler")); });
    pdf.AddBlock(std::make_shared<SpacerBlock>(kContentHeight - kFillerHeight - room));
  }
  PdfDocument pdf;
};

// emplace keeps the first entry for a word, so a header that repeats maps to the page where it
// first occurs in pdf.Words. Use CountOn or Find for repeats. Tests look words up with at(), which
// throws when the word is missing, so lost text fails the test.
std::map<std::string, int> PagesOf(const CheckedPdf& pdf) {
  std::map<std::string, int> pages;
  for (const Word& word : pdf.Words) pages.emplace(word.Text, word.Page);
  return pages;
}

int CountOn(const CheckedPdf& pdf, const std::string& text, int page) {
  int count = 0;
  for (const Word* word : Find(pdf, text)) count += word->Page == page ? 1 : 0;
  return count;
}

// A macro and not a function, because GTEST_SKIP and ASSERT_EQ return from the function they stand
// in and have to leave the test itself. It declares the result under the given name in the
// caller's scope, so two uses in one scope need different names. The last statement has no
// semicolon; the caller supplies it.
#define CHECKED(pdf, document, name)                                             \
  const CheckedPdf pdf = Check(Save(document), name);                            \
  if (pdf.ToolsMissing) GTEST_SKIP() << "qpdf, pdfinfo or pdftotext is missing"; \
  ASSERT_EQ(pdf.QpdfStatus, 0) << pdf.QpdfOutput

// Each line once and in reading order.
void ExpectLinesInOrder(const CheckedPdf& pdf, const char* prefix, int count) {
  // Takes words of four characters that start with the prefix, in the order in which they were
  // read. Other words of the same table, such as "Head" or "left", must not match both conditions,
  // or the count is wrong.
  std::vector<const Word*> lines;
  for (const Word& word : pdf.Words)
    if (word.Text.rfind(prefix, 0) == 0 && word.Text.size() == 4) lines.push_back(&word);
  // Guards the indexing in the loop. In this helper a failed ASSERT returns from the helper only,
  // and the calling test goes on with its own checks.
  ASSERT_EQ(lines.size(), static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    EXPECT_EQ(lines[i]->Text, Utf8(Label(prefix, i + 1)));
    if (i > 0) {
      // A later line must stand on a later page, or lower down on the same page. Text order alone
      // would not show lines drawn over each other or placed upwards.
      EXPECT_TRUE(lines[i]->Page > lines[i - 1]->Page ||
                  (lines[i]->Page == lines[i - 1]->Page && lines[i]->YMin > lines[i - 1]->YMin))
          << lines[i]->Text;
    }
  }
}

// Gives the message of the expected error type, or "no failure" when saving succeeds, so that a
// comparison with the message fails readably. An exception of another type is not caught here and
// fails the test by itself.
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

TEST(TableFlowPaginationTest, SplitRowContinuesUnderTheRepeatedHeader) {
  // Leaves 180 points on the first page, enough for the header and a part of the 120 lines, which
  // need 1680 points and so run over at least three pages.
  Document document(10 * 14 + 40);
  document.pdf.AddTableBlock(
      Table({Row({u"Head", u"Mid", u"Tail"}),
             {tabletest::Cell(u"left"), NumberedLines(120), tabletest::Cell(u"right")}},
            Style()));
  CHECKED(pdf, document.pdf, "marlune-split-row.pdf");
  ASSERT_GE(pdf.Pages, 3);
  ExpectLinesInOrder(pdf, "L", 120);
  const auto pages = PagesOf(pdf);
  EXPECT_EQ(pages.at("L001"), 1);
  EXPECT_EQ(pages.at("L120"), pdf.Pages);
  for (int page = 1; page <= pdf.Pages; ++page) EXPECT_EQ(CountOn(pdf, "Head", page), 1) << page;
  int firstPage = 0;
  for (int i = 1; i <= 120; ++i) firstPage += pages.at(Utf8(Label("L", i))) == 1 ? 1 : 0;
  // The header takes 18 of the 180 points and the row's paddings 4, which leaves 158: 11 lines of
  // 14 points with 4 left over. The lower bound allows for a somewhat earlier cut but still fails
  // if the row hardly uses the room.
  EXPECT_GE(firstPage, 8);
  EXPECT_LE(firstPage, 11);
}

TEST(TableFlowPaginationTest, WidowControlKeepsParagraphLinesTogether) {
  // Three-line paragraphs with widow control cannot be cut at all.
  std::vector<PdfTableCellParagraphPtr> paragraphs;
  for (int p = 1; p <= 30; ++p) {
    PdfRunList runs;
    for (int line = 0; line < 3; ++line) {
      if (line > 0) runs.push_back(PdfTextRun::LineBreak());
      // Paragraph 7 gets the lines P070, P071 and P072. The numbers run from 10 to 302, so each
      // label is unique and already has four characters.
      runs.push_back(tabletest::Text(Label("P", p * 10 + line).substr(0, 4)));
    }
    PdfTableCellParagraph::Fields fields;
    // A cut of three lines leaves a single line on one side, either 1 + 2 or 2 + 1, and widow
    // control forbids both.
    fields.WidowControl = true;
    paragraphs.push_back(tabletest::Paragraph(std::move(runs), fields));
  }
  // Of the 100 points the header takes 18 and the paddings 4. One paragraph of 42 fits into the
  // remaining 78, and the 36 then left would hold two lines of the next, so a layout that ignored
  // widow control would cut there.
  Document document(5 * 14 + 30);
  document.pdf.AddTableBlock(Table({Row({u"Head"}), {tabletest::ParagraphCell(paragraphs)}}, Style()));
  CHECKED(pdf, document.pdf, "marlune-widow-cells.pdf");
  ASSERT_GE(pdf.Pages, 2);
  const auto pages = PagesOf(pdf);
  for (int p = 1; p <= 30; ++p) {
    const int first = pages.at(Utf8(Label("P", p * 10).substr(0, 4)));
    for (int line = 1; line < 3; ++line)
      EXPECT_EQ(pages.at(Utf8(Label("P", p * 10 + line).substr(0, 4))), first) << "paragraph " << p;
  }
}

TEST(TableFlowPaginationTest, RowAsTallAsTheRoomStaysWhole) {
  auto style = Style();
  style->SetHeaderRowCount(0);
  // The row is exactly as high as the room. The filler, spacer and row heights are added up as
  // floating-point numbers, so a tiny rounding error must not count as overflow and push the row
  // to a second page.
  style->SetFixedRowHeights({Pt(50)});
  Document document(50);
  document.pdf.AddTableBlock(Table({Row({u"Exact"})}, style));
  CHECKED(pdf, document.pdf, "marlune-exact-row.pdf");
  EXPECT_EQ(pdf.Pages, 1);
  EXPECT_EQ(PagesOf(pdf).at("Exact"), 1);
}

TEST(TableFlowPaginationTest, RowsNoFrameCanHoldFail) {
  {
    auto style = Style();
    // The entries go by row index: the header keeps the default and the body row may not break.
    // Its 60 lines need 844 points against a frame of 671.89, so no page can take it whole.
    style->RowAllowBreakAcrossPages = {std::nullopt, false};
    PdfDocument document(PageOptions());
    document.AddTableBlock(Table({Row({u"Head"}), {NumberedLines(60)}}, style));
    EXPECT_EQ(FailureOf<marlune::core::ArgumentError>(document),
              "Table row height exceeds the available page content height and row splitting is disabled.");
  }
  {
    // Here breaking is allowed but does not help: a single line of 800-point text is taller than
    // the frame, and a line cannot be cut.
    PdfTextRunFormatting huge;
    huge.fontSize = Pt(800);
    PdfRunList runs{PdfTextRun::Normal(u"Huge", huge)};
    PdfDocument document(PageOptions());
    document.AddTableBlock(Table({Row({u"Head"}), {tabletest::RunsCell(runs)}}, Style()));
    EXPECT_EQ(FailureOf<marlune::core::ArgumentError>(document),
              "Table row content cannot fit within the available page content height.");
  }
  {
    auto style = Style();
    // The text would fit easily. It is the required height, 10 points more than the frame, that
    // cannot be met, and it has a message of its own.
    style->SetMinRowHeight(Pt(kContentHeight + 10));
    PdfDocument document(PageOptions());
    document.AddTableBlock(Table({Row({u"Head"}), Row({u"Body"})}, style));
    EXPECT_EQ(FailureOf<marlune::core::ArgumentError>(document),
              "Table row height requirement exceeds the available page content height.");
  }
}

TEST(TableFlowPaginationTest, HeaderRepetitionAndFirstPageMinimums) {
  PdfTableRows rows{Row({u"Head"})};
  for (int i = 1; i <= 80; ++i) rows.push_back(Row({Label("B", i)}));
  {
    auto style = Style();
    style->SetRepeatHeaderRowCount(0);
    PdfDocument document(PageOptions());
    document.AddTableBlock(Table(rows, style));
    CHECKED(pdf, document, "marlune-no-repeat.pdf");
    ASSERT_GE(pdf.Pages, 2);
    // Counts over all pages, so a header repeated on a continuation page would show up here.
    EXPECT_EQ(Find(pdf, "Head").size(), 1u);
  }
  // Room for the header and one body row, not two: the table moves whole.
  const double headerAndOne = 2 * 18 + 5;
  {
    // 41 points hold the header and B001 with 5 to spare. Both are expected on page 2, so it is
    // the first-page minimum that moves them and not a lack of room.
    Document document(headerAndOne);
    document.pdf.AddTableBlock(Table(rows, Style()));
    CHECKED(pdf, document.pdf, "marlune-first-minimum.pdf");
    EXPECT_EQ(PagesOf(pdf).at("Head"), 2);
    EXPECT_EQ(PagesOf(pdf).at("B001"), 2);
  }
  // With no minimum the header still travels with the first body fragment.
  {
    auto style = Style();
    style->SetMinimumBodyRowsOnFirstPage(0);
    // The header's 18 points fit and 5 remain, too few for a line of the first body row. The
    // header would stand alone, so it moves although no minimum is set.
    Document document(18 + 5);
    document.pdf.AddTableBlock(Table(rows, style));
    CHECKED(pdf, document.pdf, "marlune-header-with-body.pdf");
    EXPECT_EQ(PagesOf(pdf).at("Head"), 2);
    EXPECT_EQ(PagesOf(pdf).at("B001"), 2);
  }
  // A header allowed to stand alone stays.
  {
    auto style = Style();
    style->SetMinimumBodyRowsOnFirstPage(0);
    style->AllowHeaderWithoutBodyRows = true;
    Document document(18 + 5);
    document.pdf.AddTableBlock(Table(rows, style));
    CHECKED(pdf, document.pdf, "marlune-header-alone.pdf");
    // PagesOf reports the first occurrence, so this holds whether or not the header is repeated
    // above B001 on page 2.
    EXPECT_EQ(PagesOf(pdf).at("Head"), 1);
    EXPECT_EQ(PagesOf(pdf).at("B001"), 2);
  }
}

TEST(TableFlowPaginationTest, LastPageMinimumAndFooterRows) {
  // Rows of 18 pt; the header, 36 body rows and one footer row.
  PdfTableRows rows{Row({u"Head"})};
  for (int i = 1; i <= 36; ++i) rows.push_back(Row({Label("B", i)}));
  rows.push_back(Row({u"Foot"}));
  auto style = Style();
  style->SetFooterRowCount(1);
  // The page holds 37 rows of 18 pt: the table's 38 rows leave one row and
  // the footer for the next page unless the last two body rows go on together.
  PdfDocument document(PageOptions());
  document.AddTableBlock(Table(rows, style));
  CHECKED(pdf, document, "marlune-last-minimum.pdf");
  ASSERT_EQ(pdf.Pages, 2);
  const auto pages = PagesOf(pdf);
  // The header and B001 to B034 take 35 * 18 = 630 points, so page 1 still has 41.89 left, room
  // for two more rows. B035 and B036 move on because of the last-page minimum, and the footer row
  // does not count towards those two body rows.
  EXPECT_EQ(pages.at("B034"), 1);
  EXPECT_EQ(pages.at("B035"), 2);
  EXPECT_EQ(pages.at("B036"), 2);
  EXPECT_EQ(Find(pdf, "Foot").size(), 1u);
  EXPECT_EQ(pages.at("Foot"), 2);
}

TEST(TableFlowPaginationTest, MergedCellTextFlowsAcrossThePageBreak) {
  PdfTableRows rows{Row({u"Head", u"Side"})};
  rows.push_back({NumberedLines(40, "M"), tabletest::Cell(u"r1")});
  // Replaces the plain cell put in above by one with the same 40 lines that spans four rows, which
  // NumberedLines cannot make.
  rows[1][0] = std::make_shared<PdfTableCell>([] {
    PdfTableCell::Parameters parameters;
    for (int i = 1; i <= 40; ++i) {
      if (i > 1) parameters.Runs.push_back(PdfTextRun::LineBreak());
      parameters.Runs.push_back(tabletest::Text(Label("M", i)));
    }
    parameters.RowSpan = 4;
    return parameters;
  }());
  // Builds "r2" to "r4" from the prefix letter and the last digit of the padded number. These rows
  // have one cell each, because the merged cell covers their first column.
  for (int r = 2; r <= 4; ++r) rows.push_back(Row({Label("r", r).substr(0, 1) + Label("", r).substr(2)}));
  auto style = Style();
  style->SetMinimumBodyRowsOnFirstPage(0);
  // Of 280 points the header takes 18 and the paddings 4, so at most 18 of the 40 lines fit on
  // page 1. The remaining 22 or so need little more than 300 points and end on page 2, hence
  // exactly two pages.
  Document document(20 * 14);
  document.pdf.AddTableBlock(Table(rows, style));
  CHECKED(pdf, document.pdf, "marlune-merged-flow.pdf");
  ASSERT_EQ(pdf.Pages, 2);
  ExpectLinesInOrder(pdf, "M", 40);
  const auto pages = PagesOf(pdf);
  EXPECT_EQ(pages.at("M001"), 1);
  EXPECT_EQ(pages.at("M040"), 2);
  EXPECT_EQ(CountOn(pdf, "Head", 2), 1);
}

TEST(TableFlowPaginationTest, KeepRulesAtTheStart) {
  PdfTableRows rows{Row({u"Head"})};
  for (int i = 1; i <= 10; ++i) rows.push_back(Row({Label("K", i)}));
  {
    auto style = Style();
    style->KeepTogether = true;
    // The header and ten rows need 198 points: too much for the 100 left, but well within a fresh
    // page, so the whole table moves.
    Document document(100);
    document.pdf.AddTableBlock(Table(rows, style));
    CHECKED(pdf, document.pdf, "marlune-kept-table.pdf");
    EXPECT_EQ(PagesOf(pdf).at("Head"), 2);
    EXPECT_EQ(PagesOf(pdf).at("K010"), 2);
  }
  {
    PdfTableRows tall{Row({u"Head"})};
    // 61 rows of 18 points make 1098, more than any frame holds. A table that must stay together
    // is then an error and is not split after all.
    for (int i = 1; i <= 60; ++i) tall.push_back(Row({Label("K", i)}));
    auto style = Style();
    style->KeepTogether = true;
    PdfDocument document(PageOptions());
    document.AddTableBlock(Table(tall, style));
    EXPECT_EQ(FailureOf<marlune::core::ArgumentError>(document),
              "Table height exceeds the available page content height.");
  }
  // A heading that keeps with the table moves with its first rows.
  {
    // The header and the two body rows of the first-page minimum need 54 points, so the table
    // cannot start in the 40 left. The heading must not stay behind on page 1 without it.
    Document document(40);
    document.pdf.AddBlock(std::make_shared<HeadingBlock>(2, u"Section"));
    document.pdf.AddTableBlock(Table(rows, Style()));
    CHECKED(pdf, document.pdf, "marlune-heading-table.pdf");
    EXPECT_EQ(PagesOf(pdf).at("Section"), 2);
    EXPECT_EQ(PagesOf(pdf).at("Head"), 2);
  }
}

TEST(TableFlowPaginationTest, SpacingBeforeOnlyBelowTheFrameTop) {
  auto style = Style();
  style->SetHeaderRowCount(0);
  style->SetSpacingBefore(Pt(30));
  PdfDocument atTop(PageOptions());
  atTop.AddTableBlock(Table({Row({u"First"})}, style));
  CHECKED(top, atTop, "marlune-spacing-top.pdf");
  PdfDocument below(PageOptions());
  below.AddBlock(std::make_shared<SpacerBlock>(100));
  below.AddTableBlock(Table({Row({u"First"})}, style));
  CHECKED(lower, below, "marlune-spacing-below.pdf");
  // The distance is the spacer's 100 points plus the 30 of spacing. If the table at the top of the
  // frame had its spacing too, the difference would be only 100.
  EXPECT_NEAR(Find(lower, "First")[0]->YMin - Find(top, "First")[0]->YMin, 130, 0.01);
}

TEST(TableFlowPaginationTest, CaptionStandsAboveTheTable) {
  auto style = Style();
  style->Caption = u"Captioned";
  PdfDocument document(PageOptions());
  document.AddTableBlock(Table({Row({u"Head"}), Row({u"Body"})}, style));
  CHECKED(pdf, document, "marlune-caption.pdf");
  EXPECT_LT(Find(pdf, "Captioned")[0]->YMax, Find(pdf, "Head")[0]->YMin);

  auto tall = Style();
  tall->Caption = u"Captioned";
  tall->SetHeaderRowCount(0);
  // The row alone is 666.89 points and fits the frame, but the caption needs more than the 5
  // points left. Caption and first row may not be separated, so the layout fails.
  tall->SetFixedRowHeights({Pt(kContentHeight - 5)});
  PdfDocument failing(PageOptions());
  failing.AddTableBlock(Table({Row({u"Body"})}, tall));
  EXPECT_EQ(FailureOf<marlune::core::ArgumentError>(failing),
            "Table caption and first row exceed the available page content height.");
}

TEST(TableFlowPaginationTest, OutOfFlowTableInAKeepChainLeavesTheFlowWhereItWas) {
  auto style = Style();
  style->SetHeaderRowCount(0);
  style->InlineFlow = false;
  PdfDocument document(PageOptions());
  document.AddBlock(std::make_shared<HeadingBlock>(2, u"Above"));
  document.AddTableBlock(Table({Row({u"Floating"})}, style));
  document.AddParagraph([](PdfParagraph& p) { p.AddRun(p.CreateRun(u"After")); });
  CHECKED(pdf, document, "marlune-out-of-flow.pdf");
  EXPECT_EQ(pdf.Pages, 1);
  // The paragraph starts where the table began.
  EXPECT_NEAR(Find(pdf, "After")[0]->YMin, Find(pdf, "Floating")[0]->YMin, 6);
}

TEST(TableFlowPaginationTest, TableWithoutColumnsWritesNothing) {
  PdfDocument document(PageOptions());
  document.AddParagraph([](PdfParagraph& p) { p.AddRun(p.CreateRun(u"Before")); });
  document.AddTableBlock(Table({}, Style()));
  document.AddParagraph([](PdfParagraph& p) { p.AddRun(p.CreateRun(u"After")); });
  CHECKED(pdf, document, "marlune-empty-table.pdf");
  PdfDocument without(PageOptions());
  without.AddParagraph([](PdfParagraph& p) { p.AddRun(p.CreateRun(u"Before")); });
  without.AddParagraph([](PdfParagraph& p) { p.AddRun(p.CreateRun(u"After")); });
  // The same document without the table is the reference. The following paragraph has to land at
  // the same height, which shows that an empty table adds neither height nor spacing.
  CHECKED(reference, without, "marlune-no-table.pdf");
  EXPECT_NEAR(Find(pdf, "After")[0]->YMin, Find(reference, "After")[0]->YMin, 0.01);
}

TEST(TableFlowPaginationTest, FloatingTablesAndCellBlocksAreLaidOut) {
  // Applies one change to a fresh Style, so the variants differ in nothing else and do not share a
  // style object.
  const auto table = [](const std::function<void(PdfTableStyle&)>& change) {
    auto style = Style();
    change(*style);
    return Table({Row({u"Head"}), Row({u"Body"})}, style);
  };
  const auto framed = [](PdfTableStyle& style) {
    style.BorderFrame = std::make_shared<PdfTableBorderFrame>();
  };
  PdfDocument document(PageOptions());
  // Framed (inside its container) or not, the table is laid out.
  document.AddTableBlock(table(framed));
  document.AddTableBlock(table([](PdfTableStyle&) {}));
  CHECKED(pdf, document, "marlune-unframed.pdf");
  // One "Body" from each of the two tables: a frame must neither drop the table's text nor draw it
  // twice.
  EXPECT_EQ(Find(pdf, "Body").size(), 2u);

  PdfDocument positioned(PageOptions());
  // A position object with default parameters is enough to set Position, and the table's text must
  // still appear exactly once.
  positioned.AddTableBlock(table([](PdfTableStyle& style) {
    style.Position = std::make_shared<PdfTablePosition>(PdfTablePosition::Parameters{});
  }));
  CHECKED(floating, positioned, "marlune-floating.pdf");
  EXPECT_EQ(Find(floating, "Body").size(), 1u);

  PdfTableCell::Parameters holding;
  const PdfRunList inner{tabletest::Text(u"inner")};
  // The cell gets its text through a block and has no runs of its own, so "inner" appears only if
  // the blocks of a cell are laid out as well.
  holding.Blocks.push_back(
      std::make_shared<RichParagraphBlock>(&inner, PdfAlign::Left, std::nullopt, nullptr));
  PdfDocument nested(PageOptions());
  nested.AddTableBlock(Table({Row({u"Head"}), {std::make_shared<PdfTableCell>(holding)}}, Style()));
  CHECKED(held, nested, "marlune-cell-blocks.pdf");
  EXPECT_EQ(Find(held, "inner").size(), 1u);
}

TEST(TableFlowPaginationTest, CancelledLayoutStops) {
  PdfDocument document(PageOptions());
  PdfTableRows rows{Row({u"Head"})};
  for (int i = 1; i <= 20; ++i) rows.push_back(Row({Label("C", i)}));
  document.AddTableBlock(Table(rows, Style()));
  marlune::core::CancellationSource source;
  // The token is cancelled before saving starts, so the result does not depend on timing. Saving
  // must end in the cancellation error and not return normally.
  source.Cancel();
  marlune::core::MemoryStream stream;
  EXPECT_THROW(document.SaveWithEvidence(stream, source.Token(), PdfWriter::CreateWriteStep()),
               marlune::core::OperationCanceledError);
}

}  // namespace table_flow_pagination_test
