/*
 * Checks that a row sets its columns side by side, moves to the next page as a whole, refuses
 * content it cannot draw, and measures its height without placing anything. The layout tests run
 * whole documents and read back word positions or bookmarks. The measuring test starts a page on a
 * context and changes one request step by step, so its checks depend on their order.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../FlowTestSupport.h"
#include "core/Errors.h"
#include "pdf/layout/columns/RowFlow.h"
#include "pdf/layout/passes/BlockSequence.h"
#include "pdf/layout/passes/LayoutPageLifecycle.h"
#include "pdf/model/tables/RowBlock.h"

namespace marlune::pdf {
namespace {

using namespace layoutflowtest;

// Letter, 72 pt margins: the body is 468 pt wide and 648 pt tall; the
// paragraphs have lines of exactly 14 pt.

// Each paragraph carries a bookmark, so the layout tells where it landed.
PdfBlockList Marked(const std::u16string& stem, int count) {
  PdfBlockList blocks;
  for (const std::u16string& word : Numbered(stem, count)) {
    blocks.push_back(Mark(word));
    blocks.push_back(Paragraph(word));
  }
  return blocks;
}

// Equal relative weights make the columns share evenly what the gaps leave.
std::shared_ptr<RowBlock> Row(const std::vector<PdfBlockList>& columns) {
  auto row = std::make_shared<RowBlock>();
  for (const PdfBlockList& blocks : columns) row->AddColumn(RowColumn(PdfColumnWidth::Relative(1), blocks));
  return row;
}

TEST(RowFlow, ColumnsStandSideBySideAndTheFlowGoesOnBelowTheTallest) {
  PdfDocument document;
  document.AddBlock(Paragraph(u"above"));
  document.AddBlock(Row({{Paragraph(u"left")}, {Paragraph(u"right"), Paragraph(u"more")}}));
  document.AddBlock(Paragraph(u"below"));
  const auto words = Words(Save(document));
  if (words.empty()) GTEST_SKIP() << "pdftotext is not installed";
  const Word* left = FindWord(words, "left");
  const Word* right = FindWord(words, "right");
  const Word* more = FindWord(words, "more");
  const Word* below = FindWord(words, "below");
  ASSERT_TRUE(left && right && more && below);
  // Two columns of (468 - 18) / 2 = 225 pt with the 18 pt gap between them.
  EXPECT_NEAR(left->X1, 72, 0.01);
  EXPECT_NEAR(right->X1, 72 + 225 + 18, 0.01);
  EXPECT_NEAR(left->Y2, right->Y2, 0.01);
  EXPECT_NEAR(more->Y2, right->Y2 - 14, 0.01);
  EXPECT_NEAR(below->X1, 72, 0.01);
  // The next block goes by the taller right column, one line under "more", and not by the left
  // one.
  EXPECT_NEAR(below->Y2, more->Y2 - 14, 0.01);
}

TEST(RowFlow, ARowThatDoesNotFitMovesWholeToTheNextPage) {
  // 44 lines leave 648 - 616 = 32 pt: the row of three lines needs 42.
  PdfBlockList blocks = Paragraphs(Numbered(u"f", 44));
  blocks.push_back(Mark(u"row"));
  blocks.push_back(Row({Marked(u"a", 1), Marked(u"b", 3)}));
  FlowLayout layout(blocks);
  ASSERT_EQ(layout.result.Pages.size(), 2u);
  // The bookmark in front of the row moves with it instead of staying at the foot of the first
  // page. No column is divided: b3 stands two lines under the top, 720 - 28 = 692.
  EXPECT_EQ(layout.Find(u"row"), std::make_pair(std::size_t{1}, 720.0));
  EXPECT_EQ(layout.Find(u"a1"), std::make_pair(std::size_t{1}, 720.0));
  EXPECT_EQ(layout.Find(u"b3"), std::make_pair(std::size_t{1}, 720.0 - 28));
}

TEST(RowFlow, RowsThatCannotBeDrawnAreRefused) {
  struct Case {
    const char* Name;
    std::shared_ptr<RowBlock> Block;
    const char* Message;
  };
  // 27 columns have 26 gaps of 18 pt, 468 in all, which is the whole body width.
  std::vector<PdfBlockList> crowded(27, PdfBlockList{Paragraph(u"x")});
  // In the first case 47 lines of 14 pt make 658, more than the 648 of an empty page, so moving
  // the row on would not help.
  const Case cases[] = {
      {"taller than a page", Row({Paragraphs(Numbered(u"t", 47))}), kRowTooTallMessage},
      {"gaps leave no width", Row(crowded), kRowGapsMessage},
      {"not measurable", Row({{std::make_shared<PageBreakBlock>()}}), kRowUnmeasurableMessage},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    try {
      FlowLayout layout({c.Block});
      ADD_FAILURE() << "laid out";
    } catch (const core::Error& error) {
      EXPECT_NE(std::string(error.what()).find(c.Message), std::string::npos) << error.what();
    }
  }
}

TEST(RowFlow, MeasurementTakesTheTallestColumnOrItsFirstVisualUnits) {
  auto options = LetterOptions();
  LayoutContextInputs inputs;
  inputs.Options = options;
  LayoutContext context(inputs);
  StartPage(context, options);
  const auto row = Row({Paragraphs(Numbered(u"a", 2)), Paragraphs(Numbered(u"b", 5)), {}});
  RowBlockMeasureRequest request;
  request.FontSize = 11;
  request.Width = 468;
  request.Left = 72;
  // The second column is the tallest, 5 x 14 = 70; the empty third one adds nothing.
  EXPECT_NEAR(MeasureRowBlockHeight(context, *row, request), 70, 1e-9);
  request.FirstVisual = true;
  EXPECT_NEAR(MeasureRowBlockHeight(context, *row, request), 14, 1e-9);
  // A row completes on its first visual only when no column holds more.
  request.ClosingFlag = true;
  request.ClosingSpace = 5;
  // The closing 5 pt are not added, since two of the columns have more lines after their first.
  EXPECT_NEAR(MeasureRowBlockHeight(context, *row, request), 14, 1e-9);
  const auto single = Row({{Paragraph(u"a")}, {Mark(u"m"), Paragraph(u"b")}});
  // A bookmark is no visual of its own, so both columns are complete after one line and the
  // closing space counts.
  EXPECT_TRUE(CanRowCompleteOnItsFirstVisual(BuildRowColumnItems(*single, {225, 225}, 72)));
  EXPECT_NEAR(MeasureRowBlockHeight(context, *single, request), 14 + 5, 1e-9);
  // The whole-block measurement of the keep rules and the gaps' limit.
  const MeasuredHeight whole = MeasureWholeBlockHeight(context, *row, 11, 468, 72);
  EXPECT_TRUE(whole.Measurable);
  EXPECT_NEAR(whole.Height, 70, 1e-9);
  request.FirstVisual = false;
  request.Width = 36;
  // Two gaps of 18 pt use up the 36. Measuring then answers 0, whereas laying out a row without
  // column width is an error.
  EXPECT_EQ(MeasureRowBlockHeight(context, *row, request), 0);
  // Measuring must not move the page's position: it is still at the top.
  EXPECT_NEAR(context.y, 720, 1e-9);
}

}  // namespace
}  // namespace marlune::pdf
