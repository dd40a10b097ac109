/*
 * Checks how a table whose style has a border frame is turned into a panel container around a
 * frameless table. FramedStyle builds the style and ThreeRows the table. A test then either sends
 * the table through a document with Stored or hands it straight to the ContainerBlock constructor,
 * and reads the resulting panel style, frame values and inner table. The paddings expected here
 * are sums of the frame's padding, inset and border widths, so changing a number in FramedStyle
 * moves the expectations of several tests.
 */
#include <gtest/gtest.h>

#include "../../PdfTestSupport.h"
#include "core/Errors.h"
#include "pdf/layout/tables/TableTestSupport.h"
#include "pdf/model/PdfDocument.h"
#include "pdf/model/blocks/ContainerBlock.h"
#include "pdf/model/tables/PdfTablePosition.h"

namespace marlune::pdf {
namespace {

using pdftest::Pt;

PdfCellBorderSidePtr Line(double width) {
  auto side = std::make_shared<PdfCellBorderSide>();
  side->SetWidth(Pt(width));
  side->Color = core::OfficeColor(0, 0, 0);
  return side;
}

// Padding 4, inset 2, 1 pt top and bottom sides; the table indented,
// spaced and kept so that the container visibly takes those over.
PdfTableStylePtr FramedStyle() {
  // Each call builds a new style and frame, so a test may change its frame without affecting
  // another test.
  auto style = std::make_shared<PdfTableStyle>();
  auto frame = std::make_shared<PdfTableBorderFrame>();
  frame->Padding = 4;
  frame->InsetX = 2;
  frame->Border = std::make_shared<PdfCellBorder>();
  // The border gets no colour of its own and just two sides. The panel's horizontal padding is
  // therefore 4 + 2 = 6 with no border width in it, while the top and bottom paddings are 4 + 1 =
  // 5.
  frame->Border->SetColor(std::nullopt);
  frame->Border->Top = Line(1);
  frame->Border->Bottom = Line(1);
  frame->BackgroundColor = core::OfficeColor(0xEE, 0xEE, 0xEE);
  style->BorderFrame = frame;
  style->SetLeftIndent(Pt(10));
  style->SetHorizontalOffset(Pt(3));
  style->SetSpacingBefore(Pt(7));
  style->SetSpacingAfter(Pt(9));
  style->KeepTogether = true;
  style->KeepWithNext = true;
  return style;
}

std::shared_ptr<TableBlock> ThreeRows(const PdfTableStylePtr& style) {
  return tabletest::TextTable({{u"head"}, {u"one"}, {u"two"}}, style);
}

// What the document stores for the table.
PdfBlockPtr Stored(const std::shared_ptr<TableBlock>& table) {
  // The document is local to this helper. The block is returned by value as a shared pointer, so
  // it outlives the document.
  PdfDocument document(nullptr);
  document.AddTableBlock(table);
  return document.Blocks().at(0);
}

TEST(PdfFramedTableContainer, TheFrameBecomesThePanelAroundAFramelessTable) {
  const auto table = ThreeRows(FramedStyle());
  const PdfBlockPtr stored = Stored(table);
  // This has to be an ASSERT, because the static_cast below is unchecked and would be undefined
  // behaviour on a plain table.
  ASSERT_EQ(stored->Kind(), PdfBlockKind::Container);
  const auto& container = static_cast<const ContainerBlock&>(*stored);
  const PdfPanelStyle& panel = *container.Style();
  EXPECT_DOUBLE_EQ(panel.PaddingX().ToPoints(), 6);
  EXPECT_DOUBLE_EQ(panel.PaddingY().ToPoints(), 4);
  EXPECT_DOUBLE_EQ(panel.TopPadding(), 5);
  // FramedStyle sets no header row count, so 5 rather than 3 shows that by default the first row
  // counts as a header that repeats. The next test covers the cases that give 3.
  EXPECT_EQ(panel.ContinuationTopPadding(), 5.0);
  EXPECT_DOUBLE_EQ(panel.BottomPadding(), 5);
  EXPECT_DOUBLE_EQ(panel.FragmentBottomInset().ToPoints(), 5);
  EXPECT_DOUBLE_EQ(container.FrameBottomInset(), 3);
  EXPECT_DOUBLE_EQ(container.FrameInsetX(), 2);
  // Indent, offset, spacing and the keep flags move from the table to the container. The inner
  // table's values are checked to be zero or false further down, since leaving them in both places
  // would apply them twice.
  EXPECT_DOUBLE_EQ(container.LeftIndent(), 10);
  EXPECT_DOUBLE_EQ(container.HorizontalOffset(), 3);
  EXPECT_DOUBLE_EQ(panel.SpacingBefore().ToPoints(), 7);
  EXPECT_DOUBLE_EQ(panel.SpacingAfter().ToPoints(), 9);
  EXPECT_TRUE(panel.KeepTogether);
  EXPECT_TRUE(panel.KeepWithNext);
  EXPECT_EQ(panel.Background, core::OfficeColor(0xEE, 0xEE, 0xEE));
  EXPECT_FALSE(container.UsesDefaultPanelStyle());
  ASSERT_NE(container.FrameBorder(), nullptr);
  // A different pointer means that the container holds its own border object, not the one in the
  // caller's style.
  EXPECT_NE(container.FrameBorder(), table->Style()->BorderFrame->Border);
  EXPECT_TRUE(container.FrameOutsets().empty());

  ASSERT_EQ(container.Blocks().size(), 1u);
  // The single child and Table() must be the same object, so that code walking the blocks and code
  // asking for the table see the same rows and style.
  EXPECT_EQ(container.Blocks()[0].get(), container.Table().get());
  const PdfTableStyle& inner = *container.Table()->Style();
  EXPECT_EQ(inner.BorderFrame, nullptr);
  EXPECT_EQ(inner.LeftIndent().Emu(), 0);
  EXPECT_EQ(inner.HorizontalOffset().Emu(), 0);
  EXPECT_EQ(inner.SpacingBefore().Emu(), 0);
  EXPECT_EQ(inner.SpacingAfter().Emu(), 0);
  EXPECT_FALSE(inner.KeepTogether);
  EXPECT_FALSE(inner.KeepWithNext);
  // The rows are the table's own cells, not copies; the caller's style
  // keeps its frame.
  EXPECT_EQ(container.Table()->Rows()[1][0].get(), table->Rows()[1][0].get());
  EXPECT_NE(table->Style()->BorderFrame, nullptr);
}

// Top padding of a continued fragment: the full 4 + 1 = 5 when a header row is repeated above the
// rows, otherwise half the padding plus the top side, 4 / 2 + 1 = 3.
TEST(PdfFramedTableContainer, ContinuationsPadByHalfThePaddingWhenNoHeaderRepeats) {
  struct Case {
    const char* Name;
    // Without a value the header row count decides, as in the first case. An explicit 0 turns
    // repeating off even though there is a header row.
    std::optional<std::int32_t> Repeat;
    std::int32_t HeaderRows;
    std::vector<std::vector<std::u16string>> Rows;
    double Continuation;
  };
  // The last case has a header row but no body row below it, and it gets the smaller padding as
  // well.
  const std::vector<Case> cases = {
      {"header repeats", std::nullopt, 1, {{u"h"}, {u"b"}}, 5},
      {"repeat count 0", 0, 1, {{u"h"}, {u"b"}}, 3},
      {"no header rows", std::nullopt, 0, {{u"b"}}, 3},
      {"header without body", std::nullopt, 1, {{u"h"}}, 3},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.Name);
    auto style = FramedStyle();
    style->SetHeaderRowCount(test.HeaderRows);
    style->SetRepeatHeaderRowCount(test.Repeat);
    // Built directly from the table, without a document in between.
    const ContainerBlock container(*tabletest::TextTable(test.Rows, style));
    EXPECT_EQ(container.Style()->ContinuationTopPadding(), test.Continuation);
  }
}

TEST(PdfFramedTableContainer, MeasuredOutsetsReplaceThePaddings) {
  auto style = FramedStyle();
  // With no padding and no frame border, whatever padding the panel ends up with must come from
  // the measured outsets.
  style->BorderFrame->Padding = 0;
  style->BorderFrame->Border = nullptr;
  style->BorderFrame->UseMeasuredOutsets = true;
  style->SetBorderWidth(Pt(0.5));
  auto thick = std::make_shared<PdfCellBorder>();
  thick->SetWidth(Pt(2));
  thick->SetColor(core::OfficeColor(0, 0, 0));
  // The key is row 2, column 0, the last row of the three, so the bottom edge measures differently
  // from the top edge.
  style->SetCellBorders({{{2, 0}, thick}});
  const ContainerBlock container(*ThreeRows(style));
  const PdfPanelStyle& panel = *container.Style();
  // Half the 0.5 pt table border on rows 0 and 1, the 2 pt cell border on row 2.
  EXPECT_EQ(container.FrameOutsets(), (std::vector<double>{0.25, 0.25, 1}));
  // The top takes the outset of the first row, 0.5 / 2 = 0.25, and the bottom that of the last
  // row, 2 / 2 = 1.
  EXPECT_DOUBLE_EQ(panel.TopPadding(), 0.25);
  EXPECT_EQ(panel.ContinuationTopPadding(), 0.25);
  EXPECT_DOUBLE_EQ(panel.BottomPadding(), 1);
  EXPECT_DOUBLE_EQ(panel.FragmentBottomInset().ToPoints(), 1);
  EXPECT_DOUBLE_EQ(container.FrameBottomInset(), 1);

  // A table without rows has no first or last row to measure, so the paddings are 0 although the
  // style still carries a border for row 2.
  const ContainerBlock empty(*tabletest::TextTable({}, style));
  EXPECT_DOUBLE_EQ(empty.Style()->TopPadding(), 0);
  EXPECT_DOUBLE_EQ(empty.Style()->BottomPadding(), 0);
  EXPECT_DOUBLE_EQ(empty.FrameBottomInset(), 0);
}

// Three styles that keep a table from being wrapped: one with a position, one taken out of the
// inline flow and one without a frame.
TEST(PdfFramedTableContainer, FloatingAndOutOfFlowTablesStayTables) {
  auto floating = FramedStyle();
  floating->Position = std::make_shared<PdfTablePosition>(PdfTablePosition::Parameters{});
  auto outOfFlow = FramedStyle();
  outOfFlow->InlineFlow = false;
  auto frameless = FramedStyle();
  frameless->BorderFrame = nullptr;
  for (const auto& style : {floating, outOfFlow, frameless})
    EXPECT_EQ(Stored(ThreeRows(style))->Kind(), PdfBlockKind::Table);
  // Calling the constructor directly with a frameless style is an error, so a caller has to check
  // for a border frame first, whereas adding such a table to a document just stores the table.
  pdftest::ExpectError<core::ArgumentError>(
      [&] { ContainerBlock container(*ThreeRows(frameless)); }, "table",
      "A framed-table container needs a table style with a border frame.");
}

}  // namespace
}  // namespace marlune::pdf
