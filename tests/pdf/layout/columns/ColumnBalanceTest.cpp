/*
 * Checks how multi-column content is cut into units for balancing, how the smallest column height
 * that holds them is found, and how a row's width is shared among its columns. The unit tests
 * start a page on a layout context, point a flow scope at that context, and measure blocks into
 * units in flow order; the paragraph and list heights follow from 14 pt lines. The height tests
 * hand ready-made units or real blocks to the resolving functions. The row tests need no page:
 * widths go in, and widths or an error come back.
 */
#include <gtest/gtest.h>

#include "../FlowTestSupport.h"
#include "core/Errors.h"
#include "pdf/layout/columns/BalancedColumnHeight.h"
#include "pdf/layout/columns/ColumnFlowScope.h"
#include "pdf/layout/columns/RowColumnWidths.h"
#include "pdf/layout/lists/ListLayoutPreparation.h"
#include "pdf/layout/passes/LayoutPageLifecycle.h"
#include "pdf/model/blocks/PdfListBlock.h"
#include "pdf/model/running/PdfTableOfContents.h"

namespace marlune::pdf {
namespace {

using namespace layoutflowtest;

// A pass with a started page and a two-column flow of 200 pt columns.
struct BalanceFixture {
  // The page is started first because the scope reads its options and its top from the context.
  // The scope holds the address of the fixture's own options, so a flag changed between two
  // measurements affects the second one.
  BalanceFixture() : context(Inputs()) {
    StartPage(context, context.pageOptions);
    flow.Options = &options;
    flow.ParentOptions = context.currentOptions;
    flow.ColumnOptions = context.currentOptions->CreateLayoutFrame();
    flow.ColumnWidths = {200, 200};
    flow.ColumnGaps = {18};
    flow.Top = context.y;
  }
  static LayoutContextInputs Inputs() {
    LayoutContextInputs inputs;
    inputs.Options = LetterOptions();
    return inputs;
  }
  // A measurement that yields nothing gives an empty vector, the same as one with no units, so a
  // test has to compare sizes or heights to notice it.
  std::vector<double> Heights(const PdfBlockList& blocks) {
    ColumnBalanceContent content;
    content.Blocks = blocks;
    const auto units = MeasureColumnBalanceContent(context, content, 200, flow);
    std::vector<double> heights;
    if (units)
      for (const ColumnBalanceUnit& unit : *units) heights.push_back(unit.Height);
    return heights;
  }

  PdfMultiColumnOptions options;
  LayoutContext context;
  ColumnFlowScope flow;
};

PdfParagraphStylePtr Controlled(bool keepWithNext = false) {
  auto style = ExactStyle(14);
  style->SetWidowControl(true);
  style->SetKeepWithNext(keepWithNext);
  return style;
}

TEST(ColumnBalanceUnits, ParagraphsDivideBetweenTheirOrphanAndWidowLines) {
  // The blocks live through the pass, as a document's do.
  BalanceFixture fixture;
  const PdfBlockList five{Paragraph(u"1\n2\n3\n4\n5", Controlled())};
  const PdfBlockList three{Paragraph(u"1\n2\n3", Controlled())};
  // Five lines give the first two, one free line and the last two. Three lines cannot be cut with
  // two left on both sides, so they stay one unit of 3 x 14 = 42.
  EXPECT_EQ(fixture.Heights(five), (std::vector<double>{28, 14, 28}));
  EXPECT_EQ(fixture.Heights(three), (std::vector<double>{42}));
  fixture.options.BalanceParagraphLines = false;
  EXPECT_EQ(fixture.Heights(five), (std::vector<double>{70}));
}

TEST(ColumnBalanceUnits, AKeptHeadingJoinsTheFirstUnitOfItsParagraph) {
  BalanceFixture fixture;
  const PdfBlockList blocks{Paragraph(u"heading", Controlled(true)), Mark(u"between"),
                            Paragraph(u"1\n2\n3\n4\n5", Controlled())};
  // The heading's 14 joins the paragraph's first two lines, 14 + 28 = 42; the bookmark between
  // them adds no height and does not break the tie.
  EXPECT_EQ(fixture.Heights(blocks), (std::vector<double>{42, 14, 28}));
  fixture.options.BalanceKeepWithNext = false;
  EXPECT_EQ(fixture.Heights(blocks), (std::vector<double>{14, 28, 14, 28}));
}

// Lines of 14 pt, 6 pt before the list, 2 pt between items, 10 pt after.
PdfListStylePtr SpacedListStyle() {
  auto style = std::make_shared<PdfListStyle>();
  style->SetLineSpacing(std::make_shared<PdfLineSpacing>(PdfLineSpacing::Exact(Pt(14))));
  style->SetSpacingBefore(Pt(6));
  style->SetItemSpacing(Pt(2));
  style->SetSpacingAfter(Pt(10));
  return style;
}

std::vector<PdfListItemPtr> ListItems(const std::vector<std::u16string>& texts) {
  std::vector<PdfListItemPtr> items;
  for (const std::u16string& text : texts) {
    const PdfRunList runs{PdfTextRun::Normal(text)};
    items.push_back(std::make_shared<PdfListItem>(&runs, std::nullopt, std::nullopt));
  }
  return items;
}

// The check for a plain unit does not stop the test: a unit that fails it is reported, and its
// numbers are still compared.
std::vector<std::pair<double, double>> HeightsAndSpacing(const ColumnBalanceUnits& units) {
  std::vector<std::pair<double, double>> result;
  for (const ColumnBalanceUnit& unit : units) {
    EXPECT_TRUE(unit.IsPlain());
    result.emplace_back(unit.Height, unit.SpacingBefore);
  }
  return result;
}

TEST(ColumnBalanceUnits, ListsDivideBetweenTheirLines) {
  BalanceFixture fixture;
  const auto items = ListItems({u"a\nb", u"c"});
  const auto style = SpacedListStyle();
  const PdfBlockList list{std::make_shared<BulletListBlock>(&items, style, std::nullopt, PdfAlign::Left)};
  ColumnBalanceContent content;
  content.Blocks = list;
  // The first line is 14, with the 6 before it kept aside. The second ends its item and takes the
  // item spacing, 14 + 2 = 16; the last ends the list and takes the spacing after it, 14 + 10 =
  // 24.
  const auto units = MeasureColumnBalanceContent(fixture.context, content, 200, fixture.flow);
  ASSERT_TRUE(units);
  using Pairs = std::vector<std::pair<double, double>>;
  // The spacing before stays apart: a column top drops it.
  EXPECT_EQ(HeightsAndSpacing(*units), (Pairs{{14, 6}, {16, 0}, {24, 0}}));

  // The rest of a list from the second line of its first item, as a list
  // that moves on to the next page queues it.
  const PreparedListLayoutPtr layout =
      PrepareListLayout(fixture.context, static_cast<const PdfListBlock&>(*list[0]), 200);
  EXPECT_EQ(HeightsAndSpacing(MeasureListColumnBalanceUnits(*layout, 0, false, nullptr, 1)),
            (Pairs{{16, 0}, {24, 0}}));
  // The same item wrapped again elsewhere: its lines stand for the prepared ones.
  const PdfRunList rest{PdfTextRun::Normal(u"b\nb\nb")};
  const TableCellTextLayoutPtr rewrapped = WrapListItemText(fixture.context, *layout, rest, 100);
  EXPECT_EQ(HeightsAndSpacing(MeasureListColumnBalanceUnits(*layout, 0, false, rewrapped.get(), 1)),
            (Pairs{{14, 0}, {16, 0}, {24, 0}}));

  // A kept list is one unit; an empty item still counts a line.
  auto kept = style->Clone();
  // Set on a clone, because the second list below uses the original style and must stay divisible.
  kept->SetKeepTogether(true);
  const auto withEmpty = ListItems({u"a\nb", u""});
  content.Blocks = {std::make_shared<NumberedListBlock>(&items, 1, kept, std::nullopt, PdfAlign::Left),
                    std::make_shared<NumberedListBlock>(&withEmpty, 1, style, std::nullopt, PdfAlign::Left)};
  const auto both = MeasureColumnBalanceContent(fixture.context, content, 200, fixture.flow);
  ASSERT_TRUE(both);
  // The kept list adds up to 3 x 14 + 2 + 10 = 54, its spacing before still apart. The empty last
  // item of the other list gives 14 + 10 = 24, as one with text does.
  EXPECT_EQ(HeightsAndSpacing(*both), (Pairs{{54, 6}, {14, 6}, {16, 0}, {24, 0}}));
}

TEST(ColumnBalanceUnits, ATableOfContentsDividesBetweenItsEntries) {
  BalanceFixture fixture;
  PdfTableOfContentsOptions options;
  // Without a title only the entry lines remain, so three entries must give three units.
  options.Title = std::nullopt;
  options.Entries = std::vector<PdfTableOfContentsEntryPtr>{
      std::make_shared<PdfTableOfContentsEntry>(u"One", std::nullopt, 1, u"a"),
      std::make_shared<PdfTableOfContentsEntry>(u"Two", std::nullopt, 2, u"b"),
      std::make_shared<PdfTableOfContentsEntry>(u"Three", std::nullopt, 1, u"c")};
  const PdfBlockList contents{std::make_shared<TableOfContentsBlock>(&options)};
  // One unit per entry line, as the entries are placed one by one; the
  // whole block as one unit would keep every entry in one column.
  const std::vector<double> heights = fixture.Heights(contents);
  ASSERT_EQ(heights.size(), 3u);
  EXPECT_GT(heights[0], 0);
  EXPECT_DOUBLE_EQ(heights[0], heights[2]);
  // Measuring records no destination: only placing the entries does.
  EXPECT_TRUE(fixture.context.tableOfContentsDestinations.empty());
}

TEST(ColumnBalanceHeight, TheSmallestHeightThatPacksIsFoundBelowTheFullOne) {
  ColumnBalanceUnits twelve(12);
  for (ColumnBalanceUnit& unit : twelve) unit.Height = 14;
  // Twelve units of 14 need six in each column, 84; the result lies 0.001 above that exact sum.
  EXPECT_DOUBLE_EQ(ResolveBalancedHeightForUnits(twelve, 2, 700), 84.001);
  // More than two full columns hold: the full height, never above it.
  EXPECT_DOUBLE_EQ(ResolveBalancedHeightForUnits(twelve, 2, 80), 80);
  // A height of 84 would be enough, but 84.001 is over the limit of 84.0005, so the limit itself
  // comes back.
  EXPECT_DOUBLE_EQ(ResolveBalancedHeightForUnits(twelve, 2, 84.0005), 84.0005);
  // The tallest unit that cannot divide sets the least height.
  twelve[3].Height = 100;
  EXPECT_GE(ResolveBalancedHeightForUnits(twelve, 2, 700), 100);
}

TEST(ColumnBalanceHeight, BreaksAndUnequalColumnsKeepTheFullHeight) {
  BalanceFixture fixture;
  ColumnBalanceContent content;
  content.Blocks = Paragraphs(Numbered(u"p", 12));
  const double full = fixture.flow.FullColumnHeight();
  // Shows that this content does balance, so the full heights below come from the unequal widths
  // and from the break.
  EXPECT_LT(ResolveBalancedColumnHeight(fixture.context, content, fixture.flow), full);
  fixture.flow.ColumnWidths = {200, 180};
  EXPECT_DOUBLE_EQ(ResolveBalancedColumnHeight(fixture.context, content, fixture.flow), full);
  // Equal widths are put back so that the break alone accounts for the next result.
  fixture.flow.ColumnWidths = {200, 200};
  content.Blocks.insert(content.Blocks.begin() + 3, std::make_shared<ColumnBreakBlock>());
  EXPECT_DOUBLE_EQ(ResolveBalancedColumnHeight(fixture.context, content, fixture.flow), full);
}

RowBlock Row(const std::vector<PdfColumnWidth>& widths) {
  RowBlock row;
  for (const PdfColumnWidth& width : widths) row.AddColumn(RowColumn(width));
  return row;
}

PdfColumnWidth Percent(double value) {
  return PdfColumnWidth(PdfColumnWidthUnit::Percent, value);
}

TEST(RowColumnWidths, FixedPercentAndRelativeColumnsShareTheWidth) {
  const auto relative = PdfColumnWidth::Relative(1);
  const std::vector<double> equal = ResolveRowColumnWidths(Row({relative, relative, relative}), 400 - 24);
  for (const double width : equal) EXPECT_DOUBLE_EQ(width, (400.0 - 24) / 3);
  // The percentage is taken of the whole 400, not of what the fixed column leaves: 25% is 100, and
  // the relative column gets 400 - 100 - 100 = 200.
  EXPECT_EQ(ResolveRowColumnWidths(Row({PdfColumnWidth::Fixed(Pt(100)), Percent(25), relative}), 400),
            (std::vector<double>{100, 100, 200}));
  EXPECT_EQ(ResolveRowColumnWidths(Row({}), 400), std::vector<double>{});
  // At zero width the result is zeros, although percentages that add up to 160 are an error at a
  // positive width.
  EXPECT_EQ(ResolveRowColumnWidths(Row({Percent(80), Percent(80)}), 0), (std::vector<double>{0, 0}));
  // The sum may pass 100 by a trace: 100.00005 is accepted here, while 100.0002 is refused below.
  EXPECT_NO_THROW(ResolveRowColumnWidths(Row({Percent(50), Percent(50.00005)}), 400));

  // Only ArgumentError is caught, so an error of another type leaves the lambda and fails the
  // test.
  const auto expectError = [](const RowBlock& row, const std::string& message) {
    try {
      ResolveRowColumnWidths(row, 400);
      ADD_FAILURE() << message;
    } catch (const core::ArgumentError& error) {
      EXPECT_EQ(error.what(), message);
    }
  };
  expectError(Row({Percent(50), Percent(50.0002)}),
              "Percentage row columns cannot exceed 100% of the available width.");
  expectError(Row({PdfColumnWidth::Fixed(Pt(300)), PdfColumnWidth::Fixed(Pt(101))}),
              "Fixed, automatic, and percentage row columns exceed the available row width.");
  expectError(
      Row({PdfColumnWidth::Fixed(Pt(400)), relative}),
      "Relative row columns require positive width after fixed, automatic, and percentage columns are "
      "resolved.");
}

}  // namespace
}  // namespace marlune::pdf
