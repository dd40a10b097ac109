/*
 * Lays out multi-column flows and checks where their blocks land: after breaks, over several
 * pages, when balanced, and beside separators or a page canvas. Small builders make the flows from
 * 14 pt lines, with bookmarks as probes. Tests ask the finished layout for a bookmark's page index
 * and y, search a page's content stream, or save the document and read word positions through
 * pdftotext, skipping when no words come back. The numbers rest on a Letter page with 72 pt
 * margins: 468 pt across and 648 pt down from y 720, room for 46 lines in a column.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "../FlowTestSupport.h"
#include "core/Errors.h"
#include "pdf/layout/graphics/borders/RulesAndRows.h"
#include "pdf/layout/passes/BlockSequence.h"
#include "pdf/layout/passes/LayoutContext.h"
#include "pdf/layout/passes/LayoutPageLifecycle.h"
#include "pdf/model/blocks/MultiColumnBlock.h"
#include "pdf/model/blocks/PdfListBlock.h"
#include "pdf/model/canvas/PdfCanvasBlock.h"
#include "pdf/model/tables/RowBlock.h"
#include "pdf/model/tables/TableBlock.h"

namespace marlune::pdf {
namespace {

using namespace layoutflowtest;

PdfMultiColumnOptionsPtr Columns(int count, double gap, bool balance = false) {
  auto options = std::make_shared<PdfMultiColumnOptions>();
  options->SetColumnCount(count);
  options->SetGap(Pt(gap));
  options->BalanceLastPage = balance;
  return options;
}

PdfBlockPtr Flow(const PdfBlockList& blocks, const PdfMultiColumnOptionsPtr& options) {
  return std::make_shared<MultiColumnBlock>(&blocks, options);
}

PdfBlockList With(PdfBlockList blocks, const PdfBlockList& more) {
  blocks.insert(blocks.end(), more.begin(), more.end());
  return blocks;
}

// Each paragraph carries a bookmark, so the layout tells where it landed.
PdfBlockList MarkedParagraphs(int count, const std::u16string& stem = u"p") {
  PdfBlockList blocks;
  for (const std::u16string& word : Numbered(stem, count)) {
    blocks.push_back(Mark(word));
    blocks.push_back(Paragraph(word));
  }
  return blocks;
}

TEST(MultiColumnFlow, ColumnsStandSideBySideWithTheirGap) {
  PdfDocument document;
  document.AddBlock(Flow({Paragraph(u"first"), std::make_shared<ColumnBreakBlock>(), Paragraph(u"second")},
                         Columns(2, 36)));
  const auto words = Words(Save(document));
  if (words.empty()) GTEST_SKIP() << "pdftotext is not installed";
  const Word* first = FindWord(words, "first");
  const Word* second = FindWord(words, "second");
  ASSERT_TRUE(first && second);
  EXPECT_NEAR(first->X1, 72, 0.01);
  // (468 - 36) / 2 gives columns of 216 pt, so the second starts at 72 + 216 + 36 = 324.
  EXPECT_NEAR(second->X1, 324, 0.01);
  EXPECT_NEAR(first->Y2, second->Y2, 0.01);
}

TEST(MultiColumnFlow, BreaksMoveToTheNextColumnOrPage) {
  // A column break in the first column, one in the last, and a page break
  // in the first column of page 2.
  FlowLayout layout({Flow({Mark(u"a"), Paragraph(u"a"), std::make_shared<ColumnBreakBlock>(), Mark(u"b"),
                           Paragraph(u"b"), std::make_shared<ColumnBreakBlock>(), Mark(u"c"), Paragraph(u"c"),
                           std::make_shared<PageBreakBlock>(), Mark(u"d"), Paragraph(u"d")},
                          Columns(2, 36))});
  EXPECT_EQ(layout.Find(u"a").first, 0u);
  EXPECT_EQ(layout.Find(u"b").first, 0u);
  EXPECT_DOUBLE_EQ(layout.Find(u"b").second, layout.Find(u"a").second);
  // The break in the last column has no column to its right, so c goes to the top of the next
  // page. The page break after c leaves the second column of that page unused and puts d on a
  // third page.
  EXPECT_EQ(layout.Find(u"c").first, 1u);
  EXPECT_DOUBLE_EQ(layout.Find(u"c").second, 720);
  EXPECT_EQ(layout.Find(u"d").first, 2u);
}

TEST(MultiColumnFlow, SeparatorsStandInTheGapsDownToTheLowestColumn) {
  auto options = Columns(2, 36);
  options->SeparatorColor = core::OfficeColor(0, 0, 0);
  options->SetSeparatorWidth(Pt(0.5));
  FlowLayout layout(
      {Flow(With(MarkedParagraphs(3), {std::make_shared<ColumnBreakBlock>(), Paragraph(u"x")}), options)});
  const std::string content = layout.Content(0);
  EXPECT_EQ(CountOf(content, "0.5 w"), 1u) << content;
  // The x is the middle of the gap, 72 + 216 + 18 = 306. The line runs from 720 down past the
  // three lines of the left column, 720 - 42 = 678, although the right column holds one line only.
  EXPECT_NE(content.find("306 720 m 306 678 l S"), std::string::npos) << content;

  // A flow without blocks sets no line width on the page, so no separator was drawn for it.
  FlowLayout empty({Paragraph(u"before"), Flow({}, options)});
  EXPECT_EQ(CountOf(empty.Content(0), " w\n"), 0u);

  // Three columns: a full page has both lines; a last page whose text fills
  // two columns has the line between them only, one filling one has none.
  auto three = Columns(3, 36);
  three->SeparatorColor = core::OfficeColor(0, 0, 0);
  three->SetSeparatorWidth(Pt(0.5));
  const auto column = [] { return std::make_shared<ColumnBreakBlock>(); };
  // The third break leaves the last column, so the pages hold a, b and c, then d and e, then f
  // alone.
  FlowLayout lastPages(
      {Flow({Paragraph(u"a"), column(), Paragraph(u"b"), column(), Paragraph(u"c"), column(), Paragraph(u"d"),
             column(), Paragraph(u"e"), std::make_shared<PageBreakBlock>(), Paragraph(u"f")},
            three)});
  ASSERT_EQ(lastPages.result.Pages.size(), 3u);
  EXPECT_EQ(CountOf(lastPages.Content(0), "0.5 w"), 2u) << lastPages.Content(0);
  EXPECT_EQ(CountOf(lastPages.Content(1), "0.5 w"), 1u) << lastPages.Content(1);
  EXPECT_EQ(CountOf(lastPages.Content(2), "0.5 w"), 0u) << lastPages.Content(2);
}

TEST(MultiColumnFlow, TaggedPagesMarkEachSeparatorAsALayoutArtifact) {
  const auto column = [] { return std::make_shared<ColumnBreakBlock>(); };
  const PdfBlockList children{Paragraph(u"a"), column(), Paragraph(u"b"), column(), Paragraph(u"c")};
  struct Case {
    const char* Name;
    bool Tagged;
    bool Coloured;
    double Width;
    std::size_t Lines;
  };
  // Three columns have two gaps, hence two lines. Without a colour, or with a width of 0, nothing
  // is drawn and nothing is marked.
  const std::vector<Case> cases{
      {"tagged", true, true, 0.5, 2},
      {"untagged", false, true, 0.5, 2},
      {"tagged, no colour", true, false, 0.5, 0},
      {"tagged, no width", true, true, 0, 0},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.Name);
    auto options = Columns(3, 36);
    if (test.Coloured) options->SeparatorColor = core::OfficeColor(0, 0, 0);
    options->SetSeparatorWidth(Pt(test.Width));
    const PdfBlockList blocks{Flow(children, options)};
    LayoutContextInputs inputs;
    inputs.Options = LetterOptions();
    LayoutContext context(inputs);
    // The test drives the context by hand so that the flag is set on it before the page starts and
    // the blocks are processed.
    context.tagged = test.Tagged;
    StartPage(context, inputs.Options);
    ProcessBlocks(context, blocks, nullptr);
    const std::string& content = context.content;
    EXPECT_EQ(CountOf(content, " S\n"), test.Lines) << content;
    // Each line stands alone between the markers: nothing else is inside.
    const std::size_t wrapped = test.Tagged ? test.Lines : 0;
    // A q right after the opening marker, and S and Q right before the closing one, show that a
    // marker pair encloses one line's drawing. Untagged pages must have no markers.
    EXPECT_EQ(CountOf(content, std::string(kLayoutArtifactBegin) + "q\n"), wrapped) << content;
    EXPECT_EQ(CountOf(content, " S\nQ\n" + std::string(kLayoutArtifactEnd)), wrapped) << content;
    // The paragraphs mark their own text; the only artifacts are the lines.
    EXPECT_EQ(CountOf(content, "/Artifact"), wrapped) << content;
  }
}

TEST(MultiColumnFlow, TheLastPageIsBalancedWhenTheOptionsAskForIt) {
  for (const bool balance : {true, false}) {
    SCOPED_TRACE(balance);
    FlowLayout layout(
        {Flow(MarkedParagraphs(12), Columns(2, 36, balance)), Mark(u"after"), Paragraph(u"after")});
    const double top = layout.Find(u"p1").second;
    if (balance) {
      EXPECT_DOUBLE_EQ(layout.Find(u"p7").second, top);
      EXPECT_NEAR(layout.Find(u"p6").second, top - 5 * 14, 1e-9);
      // The columns are 84.001 pt high; the next block starts below the
      // lowest column.
      EXPECT_NEAR(layout.Find(u"after").second, top - 84, 1e-9);
    } else {
      // Unbalanced, all 12 lines stay in the first column, and the next block follows 12 x 14 =
      // 168 pt below the top.
      EXPECT_NEAR(layout.Find(u"p12").second, top - 11 * 14, 1e-9);
      EXPECT_NEAR(layout.Find(u"after").second, top - 12 * 14, 1e-9);
    }
  }
}

// Items of one 14 pt line each, without spacing, named by their bookmarks;
// a kept list splits across pages when it fits none.
PdfBlockPtr MarkedList(const std::vector<std::u16string>& names, bool kept = false) {
  auto style = std::make_shared<PdfListStyle>();
  style->SetKeepTogether(kept);
  style->SetKeepTogetherOverflowBehavior(PdfKeepTogetherOverflowBehavior::SplitAcrossPages);
  style->SetLineSpacing(std::make_shared<PdfLineSpacing>(PdfLineSpacing::Exact(Pt(14))));
  style->SetItemSpacing(Pt(0));
  style->SetSpacingAfter(Pt(0));
  std::vector<PdfListItemPtr> items;
  for (const std::u16string& name : names) {
    const PdfRunList runs{PdfTextRun::Normal(name)};
    items.push_back(std::make_shared<PdfListItem>(&runs, std::nullopt, name));
  }
  return std::make_shared<NumberedListBlock>(&items, 1, style, std::nullopt, PdfAlign::Left);
}

TEST(MultiColumnFlow, AListBalancesLineByLine) {
  FlowLayout layout(
      {Flow({MarkedList(Numbered(u"i", 12))}, Columns(2, 36, true)), Mark(u"after"), Paragraph(u"after")});
  const double top = layout.Find(u"i1").second;
  // Twelve items divide into six and six. Were the list a single unit, i7 would stay in the first
  // column under i6.
  EXPECT_DOUBLE_EQ(layout.Find(u"i7").second, top);
  EXPECT_NEAR(layout.Find(u"i6").second, top - 5 * 14, 1e-9);
  EXPECT_NEAR(layout.Find(u"after").second, top - 84, 1e-9);
}

TEST(MultiColumnFlow, TheRestOfAListBalancesTheNextPage) {
  // 80 paragraphs leave 12 lines of the first page's second column; the
  // other 12 items balance on the second page, 6 in each column.
  PdfBlockList blocks = MarkedParagraphs(80);
  blocks.push_back(MarkedList(Numbered(u"i", 24)));
  FlowLayout layout({Flow(blocks, Columns(2, 36, true))});
  ASSERT_EQ(layout.result.Pages.size(), 2u);
  EXPECT_EQ(layout.Find(u"i12").first, 0u);
  EXPECT_EQ(layout.Find(u"i13").first, 1u);
  // A page takes 2 x 46 = 92 lines, so 80 paragraphs and 12 items fill the first one. The
  // balancing of the second page must count only the items still to be placed, or i19 would not
  // open its second column.
  EXPECT_DOUBLE_EQ(layout.Find(u"i13").second, 720);
  EXPECT_DOUBLE_EQ(layout.Find(u"i19").second, 720);
  EXPECT_NEAR(layout.Find(u"i18").second, 720 - 5 * 14, 1e-9);
}

TEST(MultiColumnFlow, AKeptListThatFitsNoColumnStartsOnTheNextPage) {
  // 60 items need 840 pt, more than the 648 of a whole column. The list does not begin in the
  // empty second column of the first page; it starts at the top of a fresh page, where its style
  // lets it split.
  FlowLayout layout(
      {Flow({Mark(u"p"), Paragraph(u"p"), MarkedList(Numbered(u"i", 60), true)}, Columns(2, 36))});
  EXPECT_EQ(layout.Find(u"p").first, 0u);
  EXPECT_EQ(layout.Find(u"i1").first, 1u);
  EXPECT_DOUBLE_EQ(layout.Find(u"i1").second, 720);
}

TEST(MultiColumnFlow, AListItemWrapsAgainForANarrowerColumn) {
  // Columns of 300 and 120 pt with a 12 pt gap; 45 lines leave one line of
  // the first column to the item.
  auto options = Columns(2, 12);
  // The definitions use 300 + 12 + 120 = 432 of the 468 pt. The columns run from 72 to 372 and
  // from 384 to 504, which gives the limits checked below.
  std::vector<PdfFlowColumnPtr> columns{
      std::make_shared<PdfFlowColumn>(PdfColumnWidth::Fixed(Pt(300)), Pt(12)),
      std::make_shared<PdfFlowColumn>(PdfColumnWidth::Fixed(Pt(120)))};
  options->SetColumnDefinitions(&columns);
  std::u16string text = u"first";
  for (int i = 0; i < 40; ++i) text += u" word";
  PdfBlockList blocks = Paragraphs(Numbered(u"p", 45));
  blocks.push_back(MarkedList({text}));
  PdfDocument document;
  document.AddBlock(Flow(blocks, options));
  const auto words = Words(Save(document));
  if (words.empty()) GTEST_SKIP() << "pdftotext is not installed";
  const Word* first = FindWord(words, "first");
  ASSERT_TRUE(first);
  EXPECT_LT(first->X1, 372);
  int inSecond = 0;
  for (const Word& word : words) {
    if (word.Text != "word" || word.X1 < 384 - 0.01) continue;
    ++inSecond;
    // A line still wrapped for 300 pt would run well past 504, so this holds only if the rest of
    // the item is wrapped anew for 120 pt.
    EXPECT_LE(word.X2, 504 + 0.01) << word.X1;
  }
  // More than half of the 40 words must land in the second column, so the loop above cannot pass
  // by having checked none.
  EXPECT_GT(inSecond, 20);
}

TEST(MultiColumnFlow, AKeptTableTallerThanTheColumnsLeftOnAPageStartsInALaterOne) {
  // 40 lines leave 88 pt under them; the kept table's ten rows need more,
  // and a column of the next page holds them.
  PdfTableRows rows;
  for (const std::u16string& word : Numbered(u"r", 10))
    rows.push_back({std::make_shared<PdfTableCell>(word, 1, 1)});
  auto style = std::make_shared<PdfTableStyle>();
  style->KeepTogether = true;
  PdfBlockList blocks = Paragraphs(Numbered(u"p", 40));
  // The 40 lines stand above the flow and outside it, so both of its columns have only 648 - 560 =
  // 88 pt on the first page.
  blocks.push_back(Flow({std::make_shared<TableBlock>(&rows, style)}, Columns(2, 36)));
  PdfDocument document;
  for (const PdfBlockPtr& block : blocks) document.AddBlock(block);
  const auto words = Words(Save(document));
  if (words.empty()) GTEST_SKIP() << "pdftotext is not installed";
  const Word* first = FindWord(words, "r1");
  const Word* last = FindWord(words, "r10");
  ASSERT_TRUE(first && last);
  // Pages count from 0, so 1 is the second page. The equal x of the first and last rows shows that
  // the table was not divided between columns.
  EXPECT_EQ(first->Page, 1);
  EXPECT_EQ(last->Page, 1);
  EXPECT_NEAR(first->X1, last->X1, 0.01);
}

TEST(MultiColumnFlow, AFlowOverPagesBalancesOnlyItsLastPage) {
  // 100 lines of 14 pt: a full page of two columns holds 2 x 46 lines.
  FlowLayout layout({Flow(MarkedParagraphs(100), Columns(2, 36, true))});
  ASSERT_EQ(layout.result.Pages.size(), 2u);
  // 92 lines fill the first page column by column. The 8 left over are balanced four and four, so
  // p93 and p97 open the two columns of the second page.
  EXPECT_EQ(layout.Find(u"p93").first, 1u);
  EXPECT_DOUBLE_EQ(layout.Find(u"p93").second, 720);
  EXPECT_DOUBLE_EQ(layout.Find(u"p97").second, 720);
}

// A bookmark before a spacer stands where the flow starts.
TEST(MultiColumnFlow, ABlockWithHalfAPointLeftStartsOnTheNextPage) {
  for (const double room : {0.5, 0.6}) {
    SCOPED_TRACE(room);
    FlowLayout layout(
        {std::make_shared<SpacerBlock>(648 - 14 - room), Paragraph(u"keep"),
         Flow({Mark(u"in"), std::make_shared<SpacerBlock>(0.1), Paragraph(u"in")}, Columns(2, 36))});
    // The limit is inclusive: with exactly 0.5 pt left the flow moves on, with 0.6 it starts here.
    // The inner spacer of 0.1 pt would fit either way, so its size does not decide the result.
    EXPECT_EQ(layout.Find(u"in").first, room <= 0.5 ? 1u : 0u);
  }
}

// A canvas of the page in a column waits for the next block, as in the
// page's own flow: its margin anchors follow the page's margin, not the
// column's edge, and its paragraph anchors the top of that block.
TEST(MultiColumnFlow, APageCanvasInAColumnStandsWhereTheNextBlockLands) {
  // The clip holds no items, yet its rectangle is written to the content as "re W n", which makes
  // an anchor's position readable.
  const auto clip = [](double x, double y, double width, double height) -> PdfCanvasItemPtr {
    return std::make_shared<PdfCanvasClipItem>(x, y, PdfCanvasItemList{},
                                               core::drawing::OfficeClipPath::Rectangle(width, height));
  };
  const auto canvas = std::make_shared<PdfCanvasBlock>(PdfCanvasItemList{
      std::make_shared<PdfCanvasMarginAnchorItem>(72, PdfCanvasItemList{clip(50, 100, 100, 50)}),
      std::make_shared<PdfCanvasParagraphAnchorItem>(PdfCanvasItemList{clip(0, 10, 20, 20)})});
  const FlowLayout layout({Flow(
      {Paragraph(u"a"), std::make_shared<ColumnBreakBlock>(), canvas, Paragraph(u"b")}, Columns(2, 36))});
  const std::string content = layout.Content(0);
  // Canvas y counts down from the page's top edge, 792 - 100 - 50 = 642. The x stays 50; the
  // second column's edge at 324 plays no part.
  EXPECT_NE(content.find("50 642 100 50 re W n"), std::string::npos) << content;
  // Under the paragraph anchor y counts down from the top of the paragraph b: 720 - 10 - 20 = 690.
  EXPECT_NE(content.find("0 690 20 20 re W n"), std::string::npos) << "10 pt below the second column's top";
}

TEST(MultiColumnFlow, RefusalsComeBeforeAnyChildIsLaidOut) {
  const auto expectError = [](const PdfBlockList& blocks, const std::string& message) {
    try {
      FlowLayout layout(blocks);
      ADD_FAILURE() << "no error for " << message;
    } catch (const std::exception& error) {
      EXPECT_EQ(error.what(), message);
    }
  };
  // A gap of 468 takes the whole body width, so the columns are left with zero, which is refused
  // as well as a negative width.
  expectError({Flow({Paragraph(u"a")}, Columns(2, 468))},
              "Multi-column gaps must leave positive column widths.");
  expectError({Flow({Flow({Paragraph(u"a")}, Columns(2, 10))}, Columns(2, 10))},
              "Sequential column flow does not support block type MultiColumnBlock.");
  expectError({Flow({std::make_shared<RowBlock>()}, Columns(2, 10))},
              "Sequential column flow does not support block type RowBlock.");
  expectError({std::make_shared<ColumnBreakBlock>()}, "ColumnBreak can only be used inside a Columns block.");
}

TEST(MultiColumnFlow, TheNextBlockStartsBelowTheLastColumnWithContent) {
  FlowLayout layout(
      {Flow({Paragraph(u"a"), Paragraph(u"b"), std::make_shared<ColumnBreakBlock>()}, Columns(2, 36)),
       Mark(u"after"), Paragraph(u"after")});
  // The trailing break opens a second column that stays empty. The next block must go by the first
  // column's two lines, 28 pt, and not by the top of the empty one.
  EXPECT_NEAR(layout.Find(u"after").second, 720 - 28, 1e-9);
}

}  // namespace
}  // namespace marlune::pdf
