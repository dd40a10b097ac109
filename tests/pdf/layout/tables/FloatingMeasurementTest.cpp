/*
 * Checks that heights measured ahead of drawing take account of the floating tables and pictures
 * that text must run around. A typical test opens a page in a fresh LayoutContext, takes a plain
 * measurement, puts an exclusion in context->floatingTables and measures again, so that the
 * difference shows what the exclusion cost. The plain value has to come first, and the list has to
 * be cleared between two arrangements on one context. Some tests also check that measuring leaves
 * the cursor, the list or a mode flag as it was, because later measurements on that context depend
 * on them.
 */
#include <gtest/gtest.h>

#include <memory>

#include "../FlowTestSupport.h"
#include "pdf/layout/graphics/PictureAnchoring.h"
#include "pdf/layout/notes/FootnoteUnits.h"
#include "pdf/layout/paragraphs/ParagraphFlowPreparation.h"
#include "pdf/layout/paragraphs/ParagraphMeasurement.h"
#include "pdf/layout/passes/BlockSequence.h"
#include "pdf/layout/passes/KeepRules.h"
#include "pdf/layout/passes/LayoutContext.h"
#include "pdf/layout/passes/LayoutPageLifecycle.h"
#include "pdf/layout/tables/TableTestSupport.h"
#include "pdf/layout/tables/floating/FloatingTables.h"
#include "pdf/layout/tables/flow/TableBlockMeasurement.h"
#include "pdf/model/canvas/PdfCanvasBlock.h"
#include "pdf/model/tables/PdfTableStyle.h"
#include "pdf/model/text/HeadingBlock.h"

namespace marlune::pdf {
namespace {

using layoutflowtest::Paragraph;
using layoutflowtest::Pt;

// Letter pages with 72 pt margins and a page open.
std::unique_ptr<LayoutContext> Context() {
  auto options = std::make_shared<PdfCreateOptions>();
  options->UseThemeDefaults = false;
  LayoutContextInputs inputs;
  inputs.Options = options;
  // The inputs are moved away here, but they hold only a copy of the shared pointer, so options is
  // still valid for StartPage below.
  auto context = std::make_unique<LayoutContext>(std::move(inputs));
  StartPage(*context, options);
  return context;
}

// 300 characters, which take several lines across 468 pt, so a narrower column has to add lines
// and a first line is shorter than the whole.
std::u16string LongText() {
  std::u16string text;
  for (int i = 0; i < 60; ++i) text += u"word ";
  return text;
}

// Keeps text out of x 72..(72 + width), from the frame top down by height.
void ReserveTable(LayoutContext& context, double width, double height) {
  // The reservation stays in context.floatingTables until a test clears it, so a second call on
  // the same context would add to the first.
  ReserveFloatingTable(context, PdfTablePosition({}), 1, 72, context.frameTop, width, height);
}

TEST(FloatingMeasurement, ParagraphAndHeadingHeightsWrapAroundTheExclusionsOfThePage) {
  const PdfBlockPtr blocks[] = {Paragraph(LongText()), std::make_shared<HeadingBlock>(2, LongText())};
  for (const PdfBlockPtr& block : blocks) {
    SCOPED_TRACE(static_cast<int>(block->Kind()));
    auto context = Context();
    // Both baselines are taken while nothing is reserved. The column is 468 pt wide from x 72,
    // which is the 612 pt page less two 72 pt margins.
    const double plain = MeasureKeepWithNextBlockHeight(*context, *block, 11, 468, 72);
    const double plainFirst = MeasureNextBlockFirstVisualHeight(*context, *block, 11, 468, 72);

    // 328 of the 468 pt are taken, which leaves 140 pt beside the table: wide enough for text to
    // stay there, narrow enough to need more lines.
    ReserveTable(*context, 328, 200);
    EXPECT_GT(MeasureKeepWithNextBlockHeight(*context, *block, 11, 468, 72), plain + 13)
        << "beside the table the lines are narrower, so there are more of them";

    // Without this the narrow table would still be in the list and the next measurement would
    // answer for both.
    context->floatingTables.clear();
    ReserveTable(*context, 468, 100);
    // No stretch is left beside a table 468 pt wide, so the first line drops by its full 100 pt.
    // Asking for more than 99 leaves room for rounding.
    EXPECT_GT(MeasureNextBlockFirstVisualHeight(*context, *block, 11, 468, 72), plainFirst + 99)
        << "a table across the column pushes the first line below it";
    // Measuring must not move the cursor, or the block would later be placed lower than where it
    // was measured.
    EXPECT_DOUBLE_EQ(context->y, context->frameTop);
  }
}

TEST(FloatingMeasurement, AWrapAroundExclusionsIsKeptForItsPlaceAndItsExclusions) {
  auto context = Context();
  const PdfBlockPtr block = Paragraph(LongText());
  const auto& paragraph = static_cast<const RichParagraphBlock&>(*block);
  const ParagraphFlowMetrics metrics = PrepareParagraphFlowMetrics(*context, paragraph);
  const ParagraphTextFrame frame = GetParagraphTextFrame(metrics.Style, 468, 72);
  // The box covers x 72 to 300 and runs from y 720 down to 600, so lines beside it have the part
  // of the column right of 300.
  std::vector<TextExclusion> exclusions{{72, 300, 720, 600, 0}};
  const auto first = WrapParagraphAroundExclusions(*context, paragraph, metrics, frame, exclusions, 720);
  EXPECT_EQ(WrapParagraphAroundExclusions(*context, paragraph, metrics, frame, exclusions, 720), first)
      << "measured and then placed at one spot: wrapped once";
  // Started 20 pt lower, the paragraph meets only 100 of the 120 pt of the box, so the wrap kept
  // for 720 must not be reused.
  EXPECT_NE(WrapParagraphAroundExclusions(*context, paragraph, metrics, frame, exclusions, 700), first);
  // The same vector is changed in place, so a kept wrap has to be matched by the values of its
  // exclusions and not by the address of the list.
  exclusions[0].Bottom = 590;
  EXPECT_NE(WrapParagraphAroundExclusions(*context, paragraph, metrics, frame, exclusions, 720), first);

  // Running content measured with its frame at 720 and drawn 50 pt lower
  // keeps its lines, the exclusions moving with it.
  context->runningContentMode = true;
  // From here on a place counts relative to this origin. The frame at 720 is at offset 0 and the
  // box, now ending at 590, reaches down to offset -130.
  context->runningStoryOrigin = 720;
  const auto measured = WrapParagraphAroundExclusions(*context, paragraph, metrics, frame, exclusions, 720);
  context->runningStoryOrigin = 670;
  std::vector<TextExclusion> lower = exclusions;
  // Moved with the origin, the box runs from 670 to 540, which is again offset 0 to -130, so the
  // kept lines still hold.
  for (TextExclusion& exclusion : lower) {
    exclusion.Top -= 50;
    exclusion.Bottom -= 50;
  }
  EXPECT_EQ(WrapParagraphAroundExclusions(*context, paragraph, metrics, frame, lower, 670), measured);
  // Left where it was, the box is at offsets 50 to -80 from the new origin, so fewer lines are
  // narrowed and the kept wrap does not apply.
  EXPECT_NE(WrapParagraphAroundExclusions(*context, paragraph, metrics, frame, exclusions, 670), measured);
}

TEST(FloatingMeasurement, AFloatingTableInAKeepChainStandsBesideTheBlocksAfterIt) {
  auto context = Context();
  auto style = std::make_shared<PdfTableStyle>();
  style->SetColumnWidths({Pt(200)});
  PdfTablePositionParameters p;
  // Against the right margin the table takes x 340 to 540, leaving 268 pt on its left, ample for
  // the one short word that follows.
  p.HorizontalAnchor = PdfTableAnchor::Margin;
  p.HorizontalAlignment = PdfAlign::Right;
  style->Position = std::make_shared<const PdfTablePosition>(p);
  style->InlineFlow = false;
  const PdfBlockPtr table = tabletest::TextTable({{u"Alpha"}, {u"Beta"}, {u"Gamma"}, {u"Omega"}}, style);
  TableBlockMeasureRequest request;
  request.Width = 468;
  request.FontSize = 11;
  // Measured alone, the table gives the height that the chain and the sequence below are compared
  // with.
  const double tableHeight =
      MeasureTableBlockHeight(*context, static_cast<const TableBlock&>(*table), request);
  const PdfBlockList blocks{table, Paragraph(u"Short")};

  // The one-line paragraph ends above the foot of the four-row table, so the chain is as tall as
  // the table. Placed below, it would add its own line to the result.
  const double chain = MeasureKeepWithNextChainHeight(*context, blocks, 0, 11, 468, 72, 0);
  EXPECT_NEAR(chain, tableHeight, 0.01) << "the paragraph starts beside the table, not below it";
  // The table has to be known while the paragraph after it is measured, but one left in the list
  // would push text away from a table that has not been placed.
  EXPECT_TRUE(context->floatingTables.empty()) << "the measurement leaves no table behind";
  const MeasuredHeight sequence = MeasureBlockSequence(*context, std::nullopt, 0, 11, 468, 72, blocks);
  // The height is read only once the sequence has reported that it could be measured.
  ASSERT_TRUE(sequence.Measurable);
  EXPECT_NEAR(sequence.Height, tableHeight, 0.01);
  EXPECT_TRUE(context->floatingTables.empty());
}

TEST(FloatingMeasurement, NoteAndCellUnitsAreMeasuredBesideNothing) {
  auto context = Context();
  const PdfBlockList blocks{tabletest::TextTable({{u"cell"}})};
  const double plain = PrepareFootnoteUnits(*context, blocks).Units.at(0).ContentHeight;
  // This table blocks the whole column, so a unit measured in the body's frame would come out up
  // to 200 pt taller.
  ReserveTable(*context, 468, 200);
  EXPECT_DOUBLE_EQ(PrepareFootnoteUnits(*context, blocks).Units.at(0).ContentHeight, plain)
      << "the unit is painted in its own frame, not below the body's table";
  // The flag must be off again once the units are prepared, so that the mode does not carry over
  // to what is measured next.
  EXPECT_FALSE(context->outsideFloatingContent);
}

// A floating table takes no spacing, is not kept whole by its keep flag and
// starts with one row wherever it is measured; a table in the flow keeps
// its spacing (the cursor is below the frame's top) and its first rows.
TEST(FloatingMeasurement, AFloatingTableIsMeasuredWithoutSpacingFromOneStartingRow) {
  const auto makeStyle = [](bool positioned, bool kept, std::int32_t firstRows, double spacing) {
    auto style = std::make_shared<PdfTableStyle>();
    style->SetColumnWidths({Pt(200)});
    // Without header rows the table's first row is a body row, so the minimum of first rows counts
    // from it.
    style->SetHeaderRowCount(0);
    style->SetSpacingBefore(Pt(spacing));
    // The space after is twice the space before, so a wrong total shows which of the two was
    // counted.
    style->SetSpacingAfter(Pt(2 * spacing));
    style->KeepTogether = kept;
    style->SetMinimumBodyRowsOnFirstPage(firstRows);
    if (positioned) {
      style->Position = std::make_shared<const PdfTablePosition>(PdfTablePositionParameters{});
      style->InlineFlow = false;
    }
    return style;
  };
  const std::vector<std::vector<std::u16string>> rows = {{u"Alpha"}, {u"Beta"}, {u"Gamma"}, {u"Omega"}};
  auto context = Context();
  context->y -= 100;
  TableBlockMeasureRequest request;
  request.Width = 468;
  request.FontSize = 11;
  request.ClosingFlag = true;
  request.ClosingSpace = 5;
  // The request is shared by reference and FirstVisual is set anew on each call, so the order of
  // the calls does not matter.
  const auto measure = [&](const PdfTableStylePtr& style, bool firstVisual) {
    request.FirstVisual = firstVisual;
    return MeasureTableBlockHeight(*context, *tabletest::TextTable(rows, style), request);
  };
  // The four rows are alike and the style has no spacing, so a quarter of the whole table is the
  // height of one row.
  const double row = measure(makeStyle(false, false, 0, 0), false) / 4;
  EXPECT_NEAR(measure(makeStyle(true, false, 0, 10), false), 4 * row, 0.01) << "whole: the rows alone";
  struct Case {
    const char* name;
    bool kept;
    std::int32_t firstRows;
    double flowHeight;
  };
  // Only the kept table is measured to its end, so only it includes the 20 pt after it and the
  // closing 5 pt. With rows of 18 pt the three heights would be 10 + 72 + 20 + 5 = 107, 10 + 54 =
  // 64 and 10 + 18 = 28.
  const Case cases[] = {
      {"kept", true, 0, 10 + 4 * row + 20 + 5},
      {"first rows", false, 3, 10 + 3 * row},
      {"plain", false, 0, 10 + row},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_NEAR(measure(makeStyle(false, c.kept, c.firstRows, 10), true), c.flowHeight, 0.01);
    // The same flags on a floating table change nothing: one row in each case, without the 10 pt
    // before it.
    EXPECT_NEAR(measure(makeStyle(true, c.kept, c.firstRows, 10), true), row, 0.01);
  }
  const std::vector<double> heights{row, row, row, row};
  std::int32_t starting = 0;
  // The style and the arguments ask for three rows, yet a floating table starts with one. The
  // count comes back through starting.
  EXPECT_NEAR(
      MeasureTableStartingRows(*context, *makeStyle(true, false, 3, 10), true, 3, starting, 0, 0, heights),
      row, 0.01);
  EXPECT_EQ(starting, 1);
  // starting still holds 1 from the call above, so the 0 checked next shows that it is written
  // even when there are no heights.
  EXPECT_EQ(MeasureTableStartingRows(*context, *makeStyle(true, false, 3, 10), true, 3, starting, 0, 0, {}),
            0);
  EXPECT_EQ(starting, 0) << "a table without rows starts with none";
}

// A line 14 pt high at the frame's top in the column (72, 468 wide) beside
// a table 100 pt tall standing from its left edge across its width.
TEST(FloatingMeasurement, ALineTakesTheWidestStretchBesideTheTablesOrMovesBelowTheLowestBlockingOne) {
  struct Case {
    const char* Name;
    double DefaultSize;
    double Left, Width;
    double X, FrameWidth, Drop;
  };
  // The column ends at x 540. A table from 72 to 510 leaves 30 pt, which is used or refused
  // depending on the default font size; when refused, the line gets the full 468 pt but drops by
  // the table's 100 pt. A table from 172 to 272 leaves 100 pt on its left and 268 pt on its right,
  // and the right side wins.
  const Case cases[] = {
      {"30 pt left: enough beside an 11 pt default", 11, 72, 438, 510, 30, 0},
      {"30 pt left: too little beside a 16 pt default", 16, 72, 438, 72, 468, 100},
      {"the wider of the stretches on both sides, not the first", 11, 172, 100, 272, 268, 0},
      {"nothing in the way: the whole frame", 11, 0, 0, 72, 468, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    auto context = Context();
    context->currentOptions->SetDefaultFontSize(Pt(c.DefaultSize));
    // A width of 0 marks the case without a table, so nothing is reserved.
    if (c.Width > 0)
      ReserveFloatingTable(*context, PdfTablePosition({}), 1, c.Left, context->frameTop, c.Width, 100);
    const FloatingTextFrame frame = GetFloatingTextFrame(*context, 0, 14, context->frameTop, 468, 72);
    EXPECT_NEAR(frame.X, c.X, 1e-9);
    EXPECT_NEAR(frame.Width, c.FrameWidth, 1e-9);
    EXPECT_NEAR(frame.Drop, c.Drop, 1e-9);
  }
}

TEST(FloatingMeasurement, AFloatingParagraphMeasuresItsLinesOrItsFirstOneBesideTheFloatingContent) {
  auto context = Context();
  const PdfBlockPtr block = Paragraph(LongText());
  const auto& paragraph = static_cast<const RichParagraphBlock&>(*block);
  const double plainFirst = MeasureFloatingParagraph(*context, paragraph, true, 72, 468);
  const double plain = MeasureFloatingParagraph(*context, paragraph, false, 72, 468);
  // With nothing reserved both ways of measuring must agree. Mind the arguments: this function
  // takes the width before x, the other one x before the width.
  EXPECT_DOUBLE_EQ(plain, MeasureParagraphBlockHeight(*context, paragraph, 468, 72));
  EXPECT_LT(plainFirst, plain);

  ReserveTable(*context, 468, 100);
  EXPECT_NEAR(MeasureFloatingParagraph(*context, paragraph, true, 72, 468), plainFirst + 100, 0.01)
      << "the first line goes below the table across the column";
  // The whole paragraph moves down together and its lines keep the full width, so the growth is
  // exactly the table's height.
  EXPECT_NEAR(MeasureFloatingParagraph(*context, paragraph, false, 72, 468), plain + 100, 0.01);

  // The paragraph's own top-and-bottom picture, 50 pt tall at its top, is
  // made known and sends the lines below it.
  context->floatingTables.clear();
  PdfAnchoredImagePosition position;
  position.X = 72;
  position.ParagraphRelative = true;
  // Its address is passed to the picture item below, and at this scope it stays valid until the
  // test ends.
  const int source = 0;
  PdfParagraphStylePtr style = layoutflowtest::ExactStyle();
  // The picture is only 200 pt wide, but its top-and-bottom wrap keeps lines off both sides of it,
  // so its 50 pt are added in full.
  style->SetAnchoredCanvas(
      std::make_shared<PdfCanvasBlock>(PdfCanvasItemList{std::make_shared<PdfCanvasAnchoredImageItem>(
          &source,
          PdfImageTextExclusion(PdfImageTextWrapKind::TopAndBottom, PdfImageTextWrapSide::BothSides, 0, 0, 0,
                                0),
          PdfCanvasItemList{std::make_shared<PdfCanvasParagraphAnchorItem>(PdfCanvasItemList{})}, 200, 50,
          position)}));
  const PdfBlockPtr pictured = Paragraph(LongText(), style);
  EXPECT_FALSE(HasPictureExclusions(*context));
  EXPECT_NEAR(
      MeasurePictureParagraph(*context, static_cast<const RichParagraphBlock&>(*pictured), false, 72, 468),
      plain + 50, 0.01);
  // Unlike the keep chain above, this measurement leaves its exclusion behind: the picture is
  // known to the context afterwards.
  EXPECT_TRUE(HasPictureExclusions(*context));
}

}  // namespace
}  // namespace marlune::pdf
