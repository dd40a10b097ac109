/*
 * Checks the model side of multi-column options, nesting rules for column flow, container blocks,
 * panel styles, panels composed through a document, and horizontal rules. Fixed and Text build the
 * columns and paragraphs that the tests combine. Two ideas recur: setters refuse bad values at
 * once, and blocks keep their own copies of what they are given. The document tests also show that
 * blocks added while a panel is being composed end up inside its container, and that a composer
 * that throws leaves nothing behind.
 */
#include <gtest/gtest.h>

#include "../../PdfTestSupport.h"
#include "core/Errors.h"
#include "pdf/model/PdfContentBuilder.h"
#include "pdf/model/PdfDocument.h"
#include "pdf/model/blocks/ContainerBlock.h"
#include "pdf/model/blocks/MultiColumnBlock.h"
#include "pdf/model/blocks/PdfBlocks.h"
#include "pdf/model/blocks/PdfFlowNestingRules.h"
#include "pdf/model/tables/RowBlock.h"
#include "pdf/model/tables/TableBlock.h"
#include "pdf/model/text/RichParagraphBlock.h"

namespace marlune::pdf {
namespace {

using pdftest::Pt;

PdfFlowColumnPtr Fixed(double points, std::optional<double> gap = {}) {
  // The optional gap becomes an optional length, so "no gap given" stays distinct from a gap of 0.
  return std::make_shared<PdfFlowColumn>(PdfColumnWidth::Fixed(Pt(points)),
                                         gap ? std::optional(Pt(*gap)) : std::nullopt);
}

PdfBlockPtr Text(const std::u16string& text, const PdfParagraphStylePtr& style = nullptr) {
  const PdfRunList runs{PdfTextRun::Normal(text)};
  return std::make_shared<RichParagraphBlock>(&runs, PdfAlign::Left, std::nullopt, style);
}

// Column count and definitions are two views of one setting. The steps build on each other's
// state, so their order matters.
TEST(PdfMultiColumnOptions, TheColumnCountAndDefinitionsAgree) {
  PdfMultiColumnOptions options;
  // The values just outside the accepted range of 2 to 12. Both ends of the range are accepted
  // below.
  for (const int count : {1, 13})
    pdftest::ExpectError<core::ArgumentOutOfRangeError>(
        [&] { options.SetColumnCount(count); }, "value",
        "PDF multi-column layouts require between 2 and 12 columns.");
  EXPECT_NO_THROW(options.SetColumnCount(12));
  EXPECT_NO_THROW(options.SetColumnCount(2));

  const std::vector<PdfFlowColumnPtr> three{Fixed(100), Fixed(100), Fixed(100)};
  // Setting definitions also sets the count, here to 3.
  options.SetColumnDefinitions(&three);
  EXPECT_EQ(options.ColumnCount(), 3);
  // While definitions are present the count cannot be changed separately, or the two would
  // disagree. The error carries no parameter name, so it is caught by hand, and ADD_FAILURE
  // reports the case where nothing is thrown.
  try {
    options.SetColumnCount(2);
    ADD_FAILURE();
  } catch (const core::InvalidOperationError& error) {
    EXPECT_STREQ(error.what(), "Replace or clear ColumnDefinitions before changing the column count.");
  }
  // The number of definitions has to pass the same lower limit as the count, so a single column is
  // refused.
  const std::vector<PdfFlowColumnPtr> one{Fixed(100)};
  pdftest::ExpectError<core::ArgumentOutOfRangeError>([&] { options.SetColumnDefinitions(&one); }, "value");
  const std::vector<PdfFlowColumnPtr> none;
  // An empty list clears the definitions but keeps the last count, 3. After that the count can be
  // set directly again.
  options.SetColumnDefinitions(&none);
  EXPECT_EQ(options.ColumnCount(), 3);
  EXPECT_NO_THROW(options.SetColumnCount(2));
  const std::vector<PdfFlowColumnPtr> holes{Fixed(100), nullptr};
  pdftest::ExpectError<core::ArgumentError>([&] { options.SetColumnDefinitions(&holes); }, "value",
                                            "Column definitions cannot contain null entries.");

  options.SetColumnDefinitions(&three);
  EXPECT_EQ(options.Clone()->ColumnDefinitions().size(), 3u);
}

TEST(PdfMultiColumnOptions, ColumnsAndLengthsRefuseWhatCannotBeLaidOut) {
  pdftest::ExpectError<core::ArgumentOutOfRangeError>([] { Fixed(100, -1); }, "gapAfter",
                                                      "Column gutters must be finite and non-negative.");
  // An automatic width is refused when the column is made, so a layout with sequential columns
  // never has to size one by its content.
  pdftest::ExpectError<core::ArgumentError>(
      [] { PdfFlowColumn(PdfColumnWidth(PdfColumnWidthUnit::Auto, 0)); }, "width",
      "Sequential columns require fixed, percentage or relative widths.");
  PdfMultiColumnOptions options;
  pdftest::ExpectError<core::ArgumentOutOfRangeError>(
      [&] { options.SetGap(Pt(-1)); }, "value", "PDF multi-column gap must be non-negative and finite.");
  pdftest::ExpectError<core::ArgumentOutOfRangeError>(
      [&] { options.SetFinalColumnSpacingAfter(Pt(-1)); }, "value",
      "Final column spacing must be non-negative and finite.");
}

// Both boxes start with the same kind of paragraph, so the second child decides: a table lets its
// container flow in columns, a row does not.
TEST(PdfFlowNestingRules, ContainersQualifyByTheirChildren) {
  const PdfTableRows rows{{std::make_shared<PdfTableCell>(u"a")}};
  const PdfBlockList withTable{Text(u"a"), std::make_shared<TableBlock>(&rows, nullptr)};
  const PdfBlockList withRow{Text(u"a"), std::make_shared<RowBlock>()};
  ContainerBlock tableBox(&withTable, false, nullptr);
  ContainerBlock rowBox(&withRow, false, nullptr);
  EXPECT_TRUE(PdfFlowNestingRules::IsColumnFlowSupported(&tableBox, true));
  EXPECT_FALSE(PdfFlowNestingRules::IsColumnFlowSupported(&rowBox, true));
  // Null is a valid question and gets false. A column break is not a primitive either.
  EXPECT_FALSE(PdfFlowNestingRules::IsColumnFlowPrimitive(nullptr));
  ColumnBreakBlock columnBreak;
  EXPECT_FALSE(PdfFlowNestingRules::IsColumnFlowPrimitive(&columnBreak));
}

TEST(ContainerBlock, KeepsItsOwnCopiesAndAsksForTheDefaultStyleOnlyWithout) {
  PdfBlockList blocks{Text(u"a")};
  auto style = std::make_shared<PdfPanelStyle>();
  ContainerBlock own(&blocks, true, style);
  ContainerBlock fallback(&blocks, true, nullptr);
  // The caller's list grows to two blocks and its style changes after both containers are built,
  // yet the checks below still find one block and the padding of 6 that the style had before.
  blocks.push_back(Text(u"b"));
  style->SetPaddingX(Pt(1));
  EXPECT_EQ(own.Blocks().size(), 1u);
  EXPECT_FALSE(own.UsesDefaultPanelStyle());
  EXPECT_DOUBLE_EQ(own.Style()->PaddingX().ToPoints(), 6);
  // Passing no style is remembered as a request for the default one, while a given style is not,
  // even if its values equal the defaults.
  EXPECT_TRUE(fallback.UsesDefaultPanelStyle());
  pdftest::ExpectError<core::ArgumentNullError>([] { ContainerBlock(nullptr, false, nullptr); }, "blocks");
  pdftest::ExpectError<core::ArgumentNullError>([] { MultiColumnBlock(nullptr, nullptr); }, "blocks");
}

// The steps share one style object, so later expectations depend on the values set before them.
TEST(PdfPanelStyle, SettersRefuseBadValuesAndDerivedPaddingsFollowTheOverrides) {
  PdfPanelStyle style;
  pdftest::ExpectError<core::ArgumentError>(
      [&] { style.SetAlign(PdfAlign::Justify); }, "Align",
      "Panel box alignment must be Left, Center, Right, Start, or End.");
  pdftest::ExpectError<core::ArgumentError>([&] { style.SetPaddingX(Pt(-1)); }, "PaddingX",
                                            "Panel horizontal padding must be a non-negative finite value.");
  // A maximum width of 0 is refused because it must be positive, whereas a padding is refused for
  // being negative.
  pdftest::ExpectError<core::ArgumentError>([&] { style.SetMaxWidth(Pt(0)); }, "MaxWidth",
                                            "Panel maximum width must be a positive finite value.");
  style.SetAlign(PdfAlign::End);
  EXPECT_EQ(style.Align(), PdfAlign::Right);

  style.SetTopPaddingOverride(3);
  style.SetContinuationTopPadding(5);
  // False asks for the first fragment and gets the override, 3. True asks for a continuation and
  // gets its own padding, 5.
  EXPECT_DOUBLE_EQ(style.GetFragmentTopPadding(false), 3);
  EXPECT_DOUBLE_EQ(style.GetFragmentTopPadding(true), 5);
  // Switching off fragment padding beats the explicit continuation value: the result is 0, not 5.
  style.PadFragments = false;
  EXPECT_DOUBLE_EQ(style.GetFragmentTopPadding(true), 0);
  EXPECT_DOUBLE_EQ(style.GetFragmentBottomPadding(true), 0);
  // Null means that no separate style is needed at the start of a frame. This has to be checked
  // before the page-start padding is set below.
  EXPECT_EQ(style.ForFrameStart(), nullptr);
  style.SetPageStartTopPadding(9);
  style.TopBorder = std::make_shared<PdfPanelBorder>();
  // The derived style takes 9 as its top padding in place of the override of 3, and drops the top
  // border that the source style has.
  const auto start = style.ForFrameStart();
  EXPECT_DOUBLE_EQ(start->TopPadding(), 9);
  EXPECT_EQ(start->TopBorder, nullptr);
}

// Two panels succeed and a third throws from inside its composer.
TEST(PdfDocumentPanels, PanelBlocksLandInTheContainerWithoutTrailingSpacing) {
  PdfDocument document;
  auto explicitAfter = std::make_shared<PdfParagraphStyle>();
  explicitAfter->SetSpacingAfter(Pt(9));
  document.Panel([](PdfContentBuilder& content) { content.Document().AddBlock(Text(u"a")); }, nullptr);
  document.Panel([&](PdfContentBuilder& content) { content.Document().AddBlock(Text(u"b", explicitAfter)); },
                 nullptr);
  // The exception reaches the caller. The paragraph added next must land in the document itself,
  // which gives three blocks: two panels and the paragraph, with no trace of the failed panel.
  EXPECT_THROW(
      document.Panel([](PdfContentBuilder&) { throw core::InvalidOperationError("inside"); }, nullptr),
      core::InvalidOperationError);
  document.AddBlock(Text(u"after"));
  ASSERT_EQ(document.Blocks().size(), 3u);
  const auto first = BlockAs<ContainerBlock>(document.Blocks()[0]);
  const auto second = BlockAs<ContainerBlock>(document.Blocks()[1]);
  // Guards the dereferences below, since a failed BlockAs yields a null result.
  ASSERT_TRUE(first && second);
  EXPECT_TRUE(first->UsesDefaultPanelStyle());
  // The paragraph was given no spacing after, so the panel sets it to 0. The second paragraph
  // asked for 9 and keeps it.
  EXPECT_EQ(BlockAs<RichParagraphBlock>(first->Blocks()[0])->Style()->SpacingAfter()->Emu(), 0);
  EXPECT_DOUBLE_EQ(BlockAs<RichParagraphBlock>(second->Blocks()[0])->Style()->SpacingAfter()->ToPoints(), 9);
}

TEST(PdfDocumentRules, RuleStylesAreMadeOnlyFromWhatIsGiven) {
  // With no base style and no values there is nothing to record, so the result is null and not a
  // style full of defaults.
  EXPECT_EQ(PdfDocument::CreateHorizontalRuleStyle(nullptr, {}, {}, {}, {}), nullptr);
  const auto thick = PdfDocument::CreateHorizontalRuleStyle(nullptr, Pt(2), {}, {}, {});
  EXPECT_DOUBLE_EQ(thick->Thickness().ToPoints(), 2);
  // Just the thickness was given. The spacing of 6 is the default of the style that was created to
  // hold it.
  EXPECT_DOUBLE_EQ(thick->SpacingAfter().ToPoints(), 6);
  PdfHorizontalRuleStyle style;
  pdftest::ExpectError<core::ArgumentError>([&] { style.SetThickness(Pt(0)); }, "Thickness",
                                            "Horizontal rule thickness must be a positive finite value.");

  PdfDocument document;
  PdfContentBuilder(&document).HR().HR(thick);
  ASSERT_EQ(document.Blocks().size(), 2u);
  EXPECT_EQ(BlockAs<HorizontalRuleBlock>(document.Blocks()[0])->Style(), nullptr);
  // The block's style is a different object from the one passed in, so later changes to thick
  // cannot reach the document.
  EXPECT_NE(BlockAs<HorizontalRuleBlock>(document.Blocks()[1])->Style(), thick);
}

}  // namespace
}  // namespace marlune::pdf
