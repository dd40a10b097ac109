#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "../FlowTestSupport.h"
#include "pdf/layout/containers/ContainerFragments.h"
#include "pdf/layout/containers/ContainerMeasurement.h"
#include "pdf/layout/containers/ContainerTableFrames.h"
#include "pdf/layout/passes/LayoutContext.h"
#include "pdf/layout/tables/TableTestSupport.h"
#include "pdf/layout/tables/flow/TableGeometryMemo.h"
#include "pdf/model/blocks/ContainerBlock.h"
#include "pdf/model/tables/TableBlock.h"

namespace marlune::pdf {
namespace {

using namespace layoutflowtest;

// Two 100 pt columns; the frame pads by 4, insets its border by 2 and draws
// red 1 pt top and bottom sides.
PdfTableStylePtr FramedStyle() {
  auto style = std::make_shared<PdfTableStyle>();
  style->SetColumnWidths({Pt(100), Pt(100)});
  auto frame = std::make_shared<PdfTableBorderFrame>();
  frame->Padding = 4;
  frame->InsetX = 2;
  frame->Border = std::make_shared<PdfCellBorder>();
  frame->Border->SetColor(std::nullopt);
  for (PdfCellBorderSidePtr* side : {&frame->Border->Top, &frame->Border->Bottom}) {
    *side = std::make_shared<PdfCellBorderSide>();
    (*side)->SetWidth(Pt(1));
    (*side)->Color = core::OfficeColor(255, 0, 0);
  }
  style->BorderFrame = frame;
  return style;
}

// 8 pt text: 100 rows take three pages.
PdfTableStylePtr SmallText() {
  auto style = FramedStyle();
  style->SetFontSize(Pt(8));
  style->SetHeaderFontSize(Pt(8));
  return style;
}

std::shared_ptr<TableBlock> Rows(int count, const PdfTableStylePtr& style) {
  std::vector<std::vector<std::u16string>> rows{{u"Head", u"Amount"}};
  for (const std::u16string& word : Numbered(u"row", count)) rows.push_back({word, u"x"});
  return tabletest::TextTable(rows, style);
}

PdfBlockList Framed(int rows, const PdfTableStylePtr& style = FramedStyle()) {
  return {std::make_shared<ContainerBlock>(*Rows(rows, style))};
}

TEST(FramedTableFlow, TheFrameHugsTheTableWhereItsAlignmentAndIndentPlaceIt) {
  // Two rows of 19.4 pt under the 5 pt top padding end at 676.2; the frame
  // closes 3 pt lower (half the padding and the bottom side), and its red
  // sides, inset by 2, lie inside it. The panel is the table's 200 pt and
  // a 6 pt padding at each side.
  struct Case {
    const char* Name;
    PdfAlign Align;
    double Indent, Offset, X;
  };
  for (const Case& test :
       {Case{"left", PdfAlign::Left, 0, 0, 72}, Case{"centred", PdfAlign::Center, 0, 0, 200},
        Case{"indented", PdfAlign::Left, 10, 3, 85}}) {
    SCOPED_TRACE(test.Name);
    auto style = FramedStyle();
    style->BorderFrame->BackgroundColor = core::OfficeColor(0xEE, 0xEE, 0xEE);
    style->SetLeftIndent(Pt(test.Indent));
    style->SetHorizontalOffset(Pt(test.Offset));
    std::vector<std::vector<std::u16string>> rows{{u"Head", u"Amount"}, {u"row1", u"x"}};
    const PdfBlockList blocks{std::make_shared<ContainerBlock>(
        *std::make_shared<TableBlock>(&tabletest::TextTable(rows, style)->Rows(), style, test.Align))};
    FlowLayout layout(blocks);
    ASSERT_EQ(layout.result.Pages.size(), 1u);
    const std::string content = layout.Content(0);
    const auto at = [&](const std::string& text) {
      const std::size_t found = content.find(text);
      EXPECT_NE(found, std::string::npos) << text << "\n" << content;
      return found;
    };
    const auto number = [](double value) {
      std::ostringstream text;
      text << value;
      return text.str();
    };
    const std::size_t fill = at(number(test.X) + " 673.2 212 46.8 re f");
    EXPECT_LT(fill, at("BT"));
    at(number(test.X + 2) + " 719.5 m " + number(test.X + 210) + " 719.5 l S");
    at(number(test.X + 2) + " 673.7 m " + number(test.X + 210) + " 673.7 l S");
    EXPECT_EQ(CountOf(content, "1 0 0 RG"), 2u);
  }
}

TEST(FramedTableFlow, ALongTableDrawsItsFrameOnEveryPageAndEachRowOnce) {
  PdfDocument document(LetterOptions());
  document.AddTableBlock(Rows(100, SmallText()));
  const std::string file = Save(document);
  const std::vector<Word> words = Words(file);
  if (words.empty()) GTEST_SKIP() << "pdftotext is not installed";
  std::vector<const Word*> rows;
  for (const Word& word : words)
    if (word.Text.starts_with("row")) rows.push_back(&word);
  ASSERT_EQ(rows.size(), 100u);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i]->Text, "row" + std::to_string(i + 1));
    if (i == 0) continue;
    EXPECT_TRUE(rows[i]->Page > rows[i - 1]->Page ||
                (rows[i]->Page == rows[i - 1]->Page && rows[i]->Y1 < rows[i - 1]->Y1))
        << rows[i]->Text;
  }
  EXPECT_EQ(rows.back()->Page, 2);

  FlowLayout layout(Framed(100, SmallText()));
  ASSERT_EQ(layout.result.Pages.size(), 3u);
  for (std::size_t page = 0; page < 3; ++page) {
    SCOPED_TRACE(page);
    const std::string content = layout.Content(page);
    // The header repeats, and each fragment has its own closed frame.
    EXPECT_EQ(CountOf(content, "<48656164> Tj"), 1u);
    EXPECT_EQ(CountOf(content, "1 0 0 RG"), 2u);
  }
}

TEST(FramedTableFlow, MeasuredOutsetsPadEachFragmentByTheRowItStartsWith) {
  // The first row has a 2 pt border (1 pt above it), the others the 0.5 pt
  // table border (0.25 pt). A fragment that starts with a repeated header
  // is padded like the first; one that continues at a body row by that
  // row's outset.
  struct Case {
    const char* Name;
    std::int32_t HeaderRows;
    double Shift;
  };
  for (const Case& test : {Case{"repeated header", 1, 0}, Case{"body rows only", 0, 0.75}}) {
    SCOPED_TRACE(test.Name);
    auto style = std::make_shared<PdfTableStyle>();
    style->SetColumnWidths({Pt(100), Pt(100)});
    style->SetHeaderRowCount(test.HeaderRows);
    style->HeaderBold = false;
    style->HeaderFill.reset();
    style->SetBorderWidth(Pt(0.5));
    auto thick = std::make_shared<PdfCellBorder>();
    thick->SetWidth(Pt(2));
    thick->SetColor(core::OfficeColor(0, 0, 0));
    style->SetCellBorders({{{0, 0}, thick}});
    style->BorderFrame = std::make_shared<PdfTableBorderFrame>();
    style->BorderFrame->UseMeasuredOutsets = true;
    FlowLayout layout(Framed(60, style));
    ASSERT_EQ(layout.result.Pages.size(), 2u);
    const auto firstBaseline = [&](std::size_t page) {
      const std::string content = layout.Content(page);
      const std::size_t tm = content.find(" Tm\n");
      const std::size_t start = content.rfind(' ', tm - 1);
      return std::stod(content.substr(start + 1, tm - start - 1));
    };
    EXPECT_NEAR(firstBaseline(1) - firstBaseline(0), test.Shift, 0.001);
  }
}

TEST(FramedTableFlow, AFractionalWidthIsTakenOfTheRoomOnce) {
  // Half of the 456 pt room (468 less the 6 pt paddings) is 228 pt; the
  // table inside the frame must not take half of that again.
  const auto framed = [](const std::function<void(PdfTableStyle&)>& width) {
    auto style = FramedStyle();
    style->SetColumnWidths({});
    style->BorderFrame->BackgroundColor = core::OfficeColor(0xEE, 0xEE, 0xEE);
    width(*style);
    FlowLayout layout({std::make_shared<ContainerBlock>(
        *tabletest::TextTable({{u"Head", u"Amount"}, {u"row1", u"x"}}, style))});
    return layout.Content(0);
  };
  const std::string fraction = framed([](PdfTableStyle& s) { s.PreferredWidthFraction = 0.5; });
  EXPECT_NE(fraction.find(" 240 46.8 re f"), std::string::npos) << fraction;
  EXPECT_EQ(fraction, framed([](PdfTableStyle& s) { s.SetPreferredWidth(Pt(228)); }));
}

TEST(FramedTableFlow, AScopeRemembersTheLastEightFramesResolvedForIt) {
  LayoutContextInputs inputs;
  inputs.Options = LetterOptions();
  LayoutContext context(inputs);
  const ContainerBlock block(*Rows(1, FramedStyle()));
  ContainerRenderScope scope;
  scope.Block = &block;
  scope.Style = block.Style();
  const auto resolve = [&](double width) {
    context.contentWidth = width;
    return ResolveScopeContainerFrame(context, scope);
  };
  const ContainerFrame frame = resolve(468);
  EXPECT_DOUBLE_EQ(frame.X, 72);
  EXPECT_DOUBLE_EQ(frame.OuterWidth, 212);
  EXPECT_DOUBLE_EQ(frame.ContentWidth, 200);
  resolve(468);
  EXPECT_EQ(scope.TableFrames.size(), 1u);
  for (int width = 401; width <= 408; ++width) resolve(width);
  ASSERT_EQ(scope.TableFrames.size(), 8u);
  EXPECT_DOUBLE_EQ(scope.TableFrames.front().FrameWidth, 401);
}

TEST(FramedTableFlow, ThePanelsMeasurementAndDrawingShareOneTableGeometry) {
  // 100.3 pt columns put the content frame's right margin off a whole
  // point; the drawing runs under the content frame's own options.
  LayoutContextInputs inputs;
  inputs.Options = LetterOptions();
  LayoutContext context(inputs);
  context.contentWidth = 468;
  auto style = FramedStyle();
  style->SetColumnWidths({Pt(100.3), Pt(100.3)});
  const ContainerBlock block(*Rows(3, style));
  ASSERT_TRUE(MeasureContainerWholeHeight(context, block, 12, 468, 72).Measurable);
  const std::shared_ptr<TableGeometryMemo> measured = context.tableGeometryMemo;
  ASSERT_TRUE(measured);

  ContainerRenderScope scope;
  scope.Block = &block;
  scope.Style = block.Style();
  scope.ParentOptions = context.currentOptions;
  scope.ContentOptions = context.currentOptions->CreateLayoutFrame();
  SetContainerContentMargins(scope, ResolveScopeContainerFrame(context, scope));
  context.containerScopes.Push(scope);
  EnterLayoutFrame(context, scope.ContentOptions);
  PrepareTableGeometryForPass(context, *block.Table(), block.Table()->Style(), context.contentWidth);
  EXPECT_EQ(context.tableGeometryMemo, measured) << "the drawing prepared the table again";
  context.containerScopes.Pop();
}

TEST(FramedTableFlow, AFramedTableWithoutColumnsLeavesTheFlowGoingOn) {
  // Like a bare one, such a table writes nothing; its frame closes on the
  // paddings alone instead of failing the document for want of a width.
  for (const bool measured : {false, true}) {
    SCOPED_TRACE(measured);
    auto style = FramedStyle();
    style->BorderFrame->UseMeasuredOutsets = measured;
    PdfDocument document(LetterOptions());
    document.AddTableBlock(tabletest::TextTable({}, style));
    document.AddParagraph([](PdfParagraph& p) { p.AddRun(p.CreateRun(u"After")); });
    const std::vector<Word> words = Words(Save(document));
    if (words.empty()) GTEST_SKIP() << "pdftotext is not installed";
    ASSERT_EQ(words.size(), 1u);
    EXPECT_EQ(words[0].Text, "After");
  }
}

}  // namespace
}  // namespace marlune::pdf

namespace marlune::pdf {
namespace {

using namespace layoutflowtest;

// A kept panel that finds no room on its page is measured again on the
// next; under mirrored margins that page's frame stands elsewhere, and the
// panel is drawn as one that starts there.
TEST(FramedTableFlow, APanelMovedToAMirroredPageTakesThatPagesFrame) {
  const auto secondPage = [](bool breakBefore) {
    auto options = LetterOptions();
    options->MirrorMargins = true;
    options->SetMargins(PdfPageMargins(Pt(72), Pt(36), Pt(18), Pt(36)));
    auto style = FramedStyle();
    style->KeepTogether = true;
    PdfBlockList blocks{std::make_shared<SpacerBlock>(670), Paragraph(u"first")};
    if (breakBefore) blocks.push_back(std::make_shared<PageBreakBlock>());
    blocks.push_back(std::make_shared<ContainerBlock>(*Rows(3, style)));
    FlowLayout layout(blocks, options);
    EXPECT_EQ(layout.result.Pages.size(), 2u);
    return layout.Content(1);
  };
  const std::string moved = secondPage(false);
  EXPECT_NE(moved.find(" re"), std::string::npos) << moved;
  EXPECT_EQ(moved, secondPage(true));
}

}  // namespace
}  // namespace marlune::pdf
