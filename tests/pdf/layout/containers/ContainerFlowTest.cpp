#include <gtest/gtest.h>

#include "../FlowTestSupport.h"
#include "core/Errors.h"
#include "pdf/layout/passes/BlockSequence.h"
#include "pdf/layout/passes/ClosingContainerSpace.h"
#include "pdf/layout/passes/LayoutContext.h"
#include "pdf/layout/passes/LayoutPageLifecycle.h"
#include "pdf/layout/passes/PageContentInsertions.h"
#include "pdf/model/blocks/ContainerBlock.h"
#include "pdf/model/blocks/MultiColumnBlock.h"

namespace marlune::pdf {
namespace container_flow_test {
namespace {

using namespace layoutflowtest;

const core::OfficeColor kGrey{0xD9, 0xD9, 0xD9};

PdfPanelStylePtr Plain() {
  auto style = std::make_shared<PdfPanelStyle>();
  style->SetPaddingX(Pt(0));
  style->SetPaddingY(Pt(0));
  style->SetSpacingAfter(Pt(0));
  style->SetBorderWidth(Pt(0));
  return style;
}

PdfPanelStylePtr Shaded() {
  auto style = Plain();
  style->Background = kGrey;
  return style;
}

PdfPanelBorderPtr Side(double width, double offset = 0) {
  auto side = std::make_shared<PdfPanelBorder>();
  side->SetWidth(Pt(width));
  side->SetOffset(Pt(offset));
  side->Color = core::OfficeColor(0, 0, 0);
  return side;
}

PdfBlockPtr Panel(const PdfBlockList& blocks, const PdfPanelStylePtr& style) {
  return std::make_shared<ContainerBlock>(&blocks, false, style);
}

std::string LinesText(int count) {
  std::string text;
  for (int i = 1; i <= count; ++i) text += (i > 1 ? "\n" : "") + std::string("line") + std::to_string(i);
  return text;
}

PdfBlockPtr Lines(int count) {
  const std::string text = LinesText(count);
  return Paragraph(std::u16string(text.begin(), text.end()));
}

std::vector<std::string> Rectangles(const std::string& content, const std::string& op) {
  std::vector<std::string> found;
  std::istringstream lines(content);
  for (std::string line; std::getline(lines, line);)
    if (line.size() > op.size() && line.ends_with(op)) found.push_back(line);
  return found;
}

TEST(ContainerFlow, AFragmentFillLiesUnderItsTextThoughRecordedAfterIt) {
  FlowLayout layout({Panel({Paragraph(u"shaded")}, Shaded())});
  const std::string content = layout.Content(0);
  const std::size_t fill = content.find("0.851 0.851 0.851 rg");
  ASSERT_NE(fill, std::string::npos) << content;
  EXPECT_LT(fill, content.find("BT"));
  EXPECT_NE(content.find("72 706 468 14 re"), std::string::npos) << content;
}

TEST(ContainerFlow, TaggedPagesMarkAFragmentFillAsALayoutArtifact) {
  for (const bool tagged : {false, true}) {
    SCOPED_TRACE(tagged);
    LayoutContextInputs inputs;
    inputs.Options = LetterOptions();
    LayoutContext context(inputs);
    context.tagged = tagged;
    StartPage(context, inputs.Options);
    ProcessBlocks(context, {Panel({Paragraph(u"shaded")}, Shaded())}, nullptr);
    const std::string content = SplicePageContent(context.content, context.contentInsertions);
    const std::size_t artifact = content.find("/Artifact << /Type /Layout >> BDC\n");
    ASSERT_EQ(artifact != std::string::npos, tagged) << content;
    if (!tagged) continue;
    const std::size_t fill = content.find("0.851 0.851 0.851 rg");
    const std::size_t end = content.find("EMC\n", artifact);
    EXPECT_LT(artifact, fill) << content;
    EXPECT_LT(fill, end) << content;
    EXPECT_LT(end, content.find("BT")) << content;
  }
}

TEST(ContainerFlow, NestedFillsLieOuterFirst) {
  auto inner = Shaded();
  inner->Background = core::OfficeColor(255, 0, 0);
  FlowLayout layout({Panel({Panel({Paragraph(u"x")}, inner)}, Shaded())});
  const std::string content = layout.Content(0);
  EXPECT_LT(content.find("0.851 0.851 0.851 rg"), content.find("1 0 0 rg")) << content;
  EXPECT_LT(content.find("1 0 0 rg"), content.find("BT")) << content;
}

TEST(ContainerFlow, APanelOverTwoPagesPaintsAFragmentOnEach) {
  // 80 lines of 14 pt: 46 on the first page, 34 on the second.
  for (const bool pad : {true, false}) {
    SCOPED_TRACE(pad);
    auto style = Shaded();
    style->TopBorder = Side(0.5);
    style->BottomBorder = Side(0.5);
    style->PadFragments = pad;
    FlowLayout layout({Panel({Lines(80)}, style)});
    ASSERT_EQ(layout.result.Pages.size(), 2u);
    for (std::size_t page = 0; page < 2; ++page) {
      const std::string content = layout.Content(page);
      EXPECT_EQ(Rectangles(content, " re f").size(), 1u) << content;
      // Top and bottom sides are horizontal strokes: both on every padded
      // fragment, otherwise the first has no bottom and the second no top.
      EXPECT_EQ(CountOf(content, " S\n"), pad ? 2u : 1u) << content;
    }
  }
}

TEST(ContainerFlow, SideBordersStandOutsideTheBoxByTheirOffset) {
  auto style = Plain();
  style->LeftBorder = Side(0.5, 1.75);
  style->RightBorder = Side(0.5, 1.75);
  FlowLayout layout({Panel({Paragraph(u"boxed")}, style)});
  const std::string content = layout.Content(0);
  EXPECT_NE(content.find("70.25 720 m 70.25 706 l S"), std::string::npos) << content;
  EXPECT_NE(content.find("541.75 720 m 541.75 706 l S"), std::string::npos) << content;
}

TEST(ContainerFlow, AlignmentAndMaximumWidthPlaceTheFrame) {
  auto options = LetterOptions();
  options->SetMargins(PdfPageMargins(Pt(106), Pt(72), Pt(106), Pt(72)));  // 400 pt wide
  auto style = Shaded();
  style->SetMaxWidth(Pt(200));
  style->SetAlign(PdfAlign::Center);
  FlowLayout layout({Panel({Paragraph(u"x")}, style)}, options);
  EXPECT_NE(layout.Content(0).find("206 706 200 14 re"), std::string::npos) << layout.Content(0);
}

TEST(ContainerFlow, ShortContentSitsAtTheTopOrTheBottomOfTheMinimumHeight) {
  // A 14 pt line in a panel at least 30 pt high: the 16 pt filler goes
  // below it, or above it when the content is anchored to the bottom; the
  // block after the panel starts 30 pt down either way.
  for (const auto& [bottom, line] : {std::pair{false, 720.0}, std::pair{true, 704.0}}) {
    SCOPED_TRACE(bottom);
    auto style = Plain();
    style->SetMinimumContentHeight(30);
    style->AnchorContentToBottom = bottom;
    FlowLayout layout({Panel({Mark(u"line"), Paragraph(u"x")}, style), Mark(u"after")});
    EXPECT_DOUBLE_EQ(layout.Find(u"line").second, line);
    EXPECT_DOUBLE_EQ(layout.Find(u"after").second, 690);
  }
}

TEST(ContainerFlow, RefusedPanelsNameWhatDoesNotFit) {
  const auto expectError = [](const PdfBlockList& blocks, const std::string& message) {
    try {
      FlowLayout layout(blocks);
      ADD_FAILURE() << "no error for " << message;
    } catch (const core::ArgumentError& error) {
      EXPECT_EQ(error.what(), message);
    }
  };
  auto wide = Plain();
  wide->SetPaddingX(Pt(234));
  expectError({Panel({Paragraph(u"x")}, wide)}, "Container padding must leave positive content width.");
  auto kept = Plain();
  kept->KeepTogether = true;
  expectError({Panel({Lines(60)}, kept)},
              "Container height exceeds the available page content height while KeepTogether is enabled.");
}

TEST(ContainerFlow, TheClosingPaddingFailsOnlyAPanelThatMustCloseInFull) {
  // Nothing in the panel leaves room for its padding, 1 pt above the foot.
  for (const auto& [pad, skip, fails] :
       {std::tuple{false, false, true}, std::tuple{true, false, false}, std::tuple{false, true, false}}) {
    SCOPED_TRACE(::testing::Message() << pad << skip);
    auto style = Plain();
    style->SetBottomPaddingOverride(20);
    style->PadFragments = pad;
    style->SkipClosingAdvance = skip;
    const PdfBlockList blocks{std::make_shared<SpacerBlock>(633), Paragraph(u"keeps the page"),
                              Panel({}, style)};
    if (fails) {
      EXPECT_THROW(FlowLayout{blocks}, core::ArgumentError);
    } else {
      EXPECT_NO_THROW(FlowLayout{blocks});
    }
  }
}

TEST(ContainerFlow, KeptPanelsMoveWholeToTheNextPage) {
  auto kept = Shaded();
  kept->KeepTogether = true;
  FlowLayout layout(
      {std::make_shared<SpacerBlock>(600), Paragraph(u"first"), Mark(u"kept"), Panel({Lines(5)}, kept)});
  EXPECT_EQ(layout.Find(u"kept").first, 1u);
  EXPECT_DOUBLE_EQ(layout.Find(u"kept").second, 720);
}

// Two columns of 228 pt, laid out one after the other (no balancing).
PdfBlockPtr TwoColumns(const PdfBlockList& blocks) {
  auto options = std::make_shared<PdfMultiColumnOptions>();
  options->SetColumnCount(2);
  options->SetGap(Pt(12));
  options->BalanceLastPage = false;
  return std::make_shared<MultiColumnBlock>(&blocks, options);
}

// 60 lines kept together (840 pt) fit no frame: they start at the top of
// the next column, or of the next page, as the style lets them split. The
// panel around them starts there too: no piece of it, padding alone, stands
// in the first column below "first".
TEST(ContainerFlow, APanelStartsWhereItsFirstContentMust) {
  for (const auto& [overflow, page] : {std::pair{PdfKeepTogetherOverflowBehavior::SplitAcrossFrames, 0u},
                                       std::pair{PdfKeepTogetherOverflowBehavior::SplitAcrossPages, 1u}}) {
    SCOPED_TRACE(static_cast<int>(overflow));
    PdfParagraphStylePtr kept = ExactStyle();
    kept->SetKeepTogether(true);
    kept->SetKeepTogetherOverflowBehavior(overflow);
    auto style = Shaded();
    style->SetPaddingY(Pt(4));
    const std::string text = LinesText(60);
    FlowLayout layout({TwoColumns(
        {Paragraph(u"first"),
         Panel({Mark(u"panel"), Paragraph(std::u16string(text.begin(), text.end()), kept)}, style)})});
    EXPECT_EQ(layout.Find(u"panel").first, page);
    EXPECT_DOUBLE_EQ(layout.Find(u"panel").second, 716);
    const std::vector<std::string> fills = Rectangles(layout.Content(0), " re f");
    ASSERT_EQ(fills.size(), page == 0 ? 1u : 0u) << layout.Content(0);
    if (page == 0) {
      EXPECT_TRUE(fills[0].starts_with("312 ")) << fills[0];
    }
  }
}

// A panel that shares its separator hands its bottom border to the joined
// panel after it when that one cannot start below it: here because the
// joined panel's first lines must start at the top of a frame.
TEST(ContainerFlow, TheSeparatorGoesToAJoinedPanelWhoseFirstContentMustStartAFrame) {
  for (const bool mustMove : {false, true}) {
    SCOPED_TRACE(mustMove);
    auto closing = Plain();
    closing->BottomBorder = Side(0.5);
    closing->SharesSeparatorWithNext = true;
    auto joined = Plain();
    joined->SetPageStartTopPadding(4);
    PdfParagraphStylePtr kept = ExactStyle();
    kept->SetKeepTogether(true);
    kept->SetKeepTogetherOverflowBehavior(PdfKeepTogetherOverflowBehavior::SplitAcrossFrames);
    const std::string text = LinesText(mustMove ? 60 : 3);
    FlowLayout layout({Panel({Paragraph(u"closing")}, closing),
                       Panel({Paragraph(std::u16string(text.begin(), text.end()), kept)}, joined)});
    // The closing panel's bottom side, 14 pt below the top, is drawn only
    // when it keeps the separator.
    EXPECT_EQ(layout.Content(0).find("72 706 m 540 706 l S") == std::string::npos, mustMove)
        << layout.Content(0);
  }
}

// A kept panel taller than the page, in the 356 pt column of a flow whose
// other column is 100 pt wide: its inner panel needs 130 pt, so that column
// is no place to try it, and the panel fails for its height, not for the
// paddings of a column it never stands in.
TEST(ContainerFlow, AnotherColumnIsTriedOnlyWhereThePanelsInsideFit) {
  auto options = std::make_shared<PdfMultiColumnOptions>();
  options->SetColumnCount(2);
  options->BalanceLastPage = false;
  const std::vector<PdfFlowColumnPtr> definitions{
      std::make_shared<PdfFlowColumn>(PdfColumnWidth::Fixed(Pt(100)), Pt(12)),
      std::make_shared<PdfFlowColumn>(PdfColumnWidth::Fixed(Pt(356)))};
  options->SetColumnDefinitions(&definitions);
  auto inner = Plain();
  inner->SetPaddingX(Pt(65));
  auto kept = Plain();
  kept->KeepTogether = true;
  const PdfBlockList columnBlocks{Paragraph(u"first"), std::make_shared<ColumnBreakBlock>(),
                                  Panel({Panel({Lines(60)}, inner)}, kept)};
  try {
    FlowLayout layout({std::make_shared<MultiColumnBlock>(&columnBlocks, options)});
    ADD_FAILURE() << "no error";
  } catch (const core::ArgumentError& error) {
    EXPECT_STREQ(error.what(),
                 "Container height exceeds the available page content height while KeepTogether is enabled.");
  }
}

TEST(ContainerFlow, FragmentReservationsFollowThePaddingRules) {
  PdfPanelStyle style;
  style.SetBottomPaddingOverride(10);
  style.SetFragmentBottomInset(Pt(4));
  EXPECT_DOUBLE_EQ(style.FragmentPaddingReservation(), 6);
  style.PadFragments = false;
  EXPECT_DOUBLE_EQ(style.FragmentPaddingReservation(), 0);
  EXPECT_DOUBLE_EQ(style.UnreservedClosingPadding(), 6);
}

// The closing space of the panels around a paragraph, from sequences set up
// as the dispatch would.
ContainerClosingSpace ClosingSpaceOf(const std::vector<BlockSequenceScope>& frames) {
  LayoutContextInputs inputs;
  inputs.Options = LetterOptions();
  LayoutContext context(inputs);
  context.sequenceFrames = frames;
  return GetClosingContainerSpace(context);
}

TEST(ContainerFlow, ClosingSpaceCountsThePanelsThatEndBelowTheContent) {
  auto style = Plain();
  style->SetBottomPaddingOverride(6);
  style->SetFragmentBottomInset(Pt(2));
  style->PadFragments = false;
  const PdfBlockList content{Paragraph(u"x")};
  const auto panel = std::make_shared<ContainerBlock>(&content, false, style);
  const PdfBlockList outer{panel};
  ContainerClosingSpace space = ClosingSpaceOf({{&outer, nullptr, 0}, {&content, panel.get(), 0}});
  EXPECT_DOUBLE_EQ(space.Height, 4);
  EXPECT_TRUE(space.RequiresFullAdvance);

  const PdfBlockList followed{Paragraph(u"x"), Mark(u"m"), Paragraph(u"y")};
  const auto open = std::make_shared<ContainerBlock>(&followed, false, style);
  const PdfBlockList around{open};
  space = ClosingSpaceOf({{&around, nullptr, 0}, {&followed, open.get(), 0}});
  EXPECT_DOUBLE_EQ(space.Height, 0);
  space = ClosingSpaceOf({{&around, nullptr, 0}, {&followed, open.get(), 2}});
  EXPECT_DOUBLE_EQ(space.Height, 4);

  const auto columns = std::make_shared<MultiColumnBlock>(&content, nullptr);
  const PdfBlockList inPanel{columns};
  const auto holder = std::make_shared<ContainerBlock>(&inPanel, false, style);
  const PdfBlockList top{holder};
  space = ClosingSpaceOf({{&top, nullptr, 0}, {&inPanel, holder.get(), 0}, {&content, columns.get(), 0}});
  EXPECT_DOUBLE_EQ(space.Height, 0);
}

}  // namespace
}  // namespace container_flow_test
}  // namespace marlune::pdf
