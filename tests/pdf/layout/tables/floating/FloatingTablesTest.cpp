/*
 * Checks where floating tables land on a page and how later content makes way for them. The tests
 * call the layout functions directly on a LayoutContext with an open page, without running a whole
 * document through layout. Vertical positions count upwards from the bottom of the page, so moving
 * down means a smaller y. The context carries the state the functions share: the cursor y, the
 * finished pages, whose count decides parity, and the rectangles reserved by floating tables.
 */
#include <gtest/gtest.h>

#include <memory>

#include "pdf/layout/passes/LayoutContext.h"
#include "pdf/layout/passes/LayoutPageLifecycle.h"
#include "pdf/layout/tables/floating/FloatingTables.h"
#include "pdf/model/PdfPageSize.h"

using namespace marlune;
using namespace marlune::pdf;

namespace {

core::OfficeLength Pt(double points) {
  return core::OfficeLength::FromPoints(points);
}

// Letter pages with 72 pt margins and a page open.
std::unique_ptr<LayoutContext> Context(double defaultFontSize = 11) {
  // The options are shared: the context holds them through its inputs, and StartPage receives the
  // same object. The page has to be opened before the context is handed to a test.
  auto options = std::make_shared<PdfCreateOptions>();
  options->SetPageSize(PdfPageSizes::Get("Letter"));
  options->SetMargins(PdfPageMargins(Pt(72), Pt(72), Pt(72), Pt(72)));
  options->SetDefaultFontSize(Pt(defaultFontSize));
  LayoutContextInputs inputs;
  inputs.Options = options;
  auto context = std::make_unique<LayoutContext>(std::move(inputs));
  StartPage(*context, options);
  return context;
}

// Takes the parameters by value, so a test can go on changing its own set between calls.
// Position({}) gives a position with the defaults.
PdfTablePosition Position(PdfTablePositionParameters p) {
  return PdfTablePosition(p);
}

// Pretends one page is finished, so the current one is even.
void MoveToSecondPage(LayoutContext& context) {
  // Only the count of finished pages grows. The cursor stays where it was, so a test that needs
  // another y sets it itself.
  context.pages.emplace_back();
}

// A Letter page is 612 pt wide, so the margin frame runs from 72 to 540 and a right-aligned table
// 200 pt wide starts at 540 - 200 = 340. The offset is added after alignment, giving 345.
// Mirroring changes nothing on the odd first page but sends the table to the left margin, 72, on
// the even one. Centring on the page ignores margins and parity: (612 - 200) / 2 = 206.
TEST(FloatingTablesTest, RightAlignedMarginTableSwapsSidesOnEvenPagesWhenMirrored) {
  auto context = Context();
  PdfTablePositionParameters p;
  p.HorizontalAnchor = PdfTableAnchor::Margin;
  p.HorizontalAlignment = PdfAlign::Right;
  EXPECT_DOUBLE_EQ(PositionTableX(*context, Position(p), 200), 340);
  p.HorizontalOffset = Pt(5);
  EXPECT_DOUBLE_EQ(PositionTableX(*context, Position(p), 200), 345);
  p.HorizontalOffset = Pt(0);
  p.MirrorHorizontalAlignment = true;
  EXPECT_DOUBLE_EQ(PositionTableX(*context, Position(p), 200), 340);
  MoveToSecondPage(*context);
  EXPECT_DOUBLE_EQ(PositionTableX(*context, Position(p), 200), 72);
  p.HorizontalAnchor = PdfTableAnchor::Page;
  p.HorizontalAlignment = PdfAlign::Center;
  EXPECT_DOUBLE_EQ(PositionTableX(*context, Position(p), 200), 206);
}

// The result is the table's top edge. On a page 792 pt high the margin frame spans 720 down to 72,
// so a table 100 pt high has its top at 720 when aligned to the top, and at 72 + 100 = 172 when
// aligned to the bottom. Centred on the page, the top is 396 + 50 = 446.
TEST(FloatingTablesTest, VerticalAlignmentFollowsAnchorAndPageParity) {
  auto context = Context();
  context->y = 500;
  PdfTablePositionParameters p;
  p.VerticalOffset = Pt(2.75);
  EXPECT_DOUBLE_EQ(PositionTableY(*context, Position(p), 100), 497.25) << "text anchor: below the cursor";
  p.VerticalOffset = Pt(0);
  p.VerticalAnchor = PdfTableAnchor::Margin;
  p.VerticalAlignment = PdfTableVerticalAlignment::Inside;
  EXPECT_DOUBLE_EQ(PositionTableY(*context, Position(p), 100), 720) << "inside, odd page: top";
  p.VerticalAlignment = PdfTableVerticalAlignment::Outside;
  EXPECT_DOUBLE_EQ(PositionTableY(*context, Position(p), 100), 172) << "outside, odd page: bottom";
  MoveToSecondPage(*context);
  p.VerticalAlignment = PdfTableVerticalAlignment::Inside;
  EXPECT_DOUBLE_EQ(PositionTableY(*context, Position(p), 100), 172) << "inside, even page: bottom";
  p.VerticalAnchor = PdfTableAnchor::Page;
  p.VerticalAlignment = PdfTableVerticalAlignment::Center;
  EXPECT_DOUBLE_EQ(PositionTableY(*context, Position(p), 100), 446);
}

TEST(FloatingTablesTest, SecondTableIsPushedBelowUnlessBothAllowOverlap) {
  for (const bool bothAllow : {true, false}) {
    // A fresh context for both rounds, because reserving and avoiding change its rectangles and
    // its cursor.
    auto context = Context();
    PdfTablePositionParameters first;
    first.AllowOverlap = true;
    first.DistanceBottom = Pt(4);
    ReserveFloatingTable(*context, Position(first), 1, 100, 600, 200, 100);
    ASSERT_TRUE(HasFloatingTables(*context));
    PdfTablePositionParameters second;
    second.AllowOverlap = bothAllow;
    second.DistanceTop = Pt(3);
    context->y = 580;
    AvoidFloatingTable(*context, Position(second), 2, 50, 100, 150);
    // The first table ends at 600 - 100 = 500. Its lower distance of 4 and the second table's
    // upper distance of 3 add up, so the cursor drops from 580 to 493. With overlap allowed on
    // both sides it stays at 580.
    EXPECT_DOUBLE_EQ(context->y, bothAllow ? 580 : 600 - 100 - 4 - 3) << bothAllow;
  }
}

TEST(FloatingTablesTest, TablesOfOtherPagesAreForgottenAndLeaveBlocksAlone) {
  auto context = Context();
  // The rectangle covers 700 down to 600, so a block starting at 650 falls inside it until the
  // page changes.
  ReserveFloatingTable(*context, Position({}), 1, 72, 700, 200, 100);
  context->y = 650;
  AvoidFloatingBlock(*context, 20);
  EXPECT_DOUBLE_EQ(context->y, 600) << "a block over the table moves below it";
  MoveToSecondPage(*context);
  EXPECT_FALSE(HasFloatingTables(*context));
  context->y = 650;
  AvoidFloatingBlock(*context, 20);
  EXPECT_DOUBLE_EQ(context->y, 650);
  ReserveFloatingTable(*context, Position({}), 1, 72, 700, 200, 100);
  EXPECT_EQ(context->floatingTables.size(), 1u);
}

// Rows reserved under the same number, here 7, merge: the top stays at 700 + 2 = 702, while the
// bottom moves down to 680 - 30 - 3 = 647. The distances lie outside the merged rectangle and are
// not added between the rows.
TEST(FloatingTablesTest, RowSegmentsOfOneTableWidenOneRectangle) {
  auto context = Context();
  PdfTablePositionParameters p;
  p.DistanceTop = Pt(2);
  p.DistanceBottom = Pt(3);
  ReserveFloatingTable(*context, Position(p), 7, 72, 700, 200, 20);
  ReserveFloatingTable(*context, Position(p), 7, 72, 680, 200, 30);
  ASSERT_EQ(context->floatingTables.size(), 1u);
  EXPECT_DOUBLE_EQ(context->floatingTables[0].Top, 702);
  EXPECT_DOUBLE_EQ(context->floatingTables[0].Bottom, 650 - 3);
  ReserveFloatingTable(*context, Position(p), 8, 300, 640, 100, 30);
  EXPECT_EQ(context->floatingTables.size(), 2u) << "another table keeps its own rectangle";
}

TEST(FloatingTablesTest, LineBesideTableNeedsTwoDefaultFontSizes) {
  // 30 pt are left beside the table: enough at 11 pt (24 pt needed), not at 16 pt (32 pt).
  EXPECT_DOUBLE_EQ(FloatingTextMinimumWidth(*Context(11), 5, 468), 24);
  // Twice 16 is the 32 expected here, while 11 pt gives 24 rather than 22, so the result is not
  // always the plain product. A second argument above that minimum wins, as 40 does below, and the
  // frame width caps the result.
  EXPECT_DOUBLE_EQ(FloatingTextMinimumWidth(*Context(16), 5, 468), 32);
  EXPECT_DOUBLE_EQ(FloatingTextMinimumWidth(*Context(11), 40, 468), 40);
  EXPECT_DOUBLE_EQ(FloatingTextMinimumWidth(*Context(16), 5, 20), 20) << "never wider than the frame";
}

}  // namespace
