#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

#include "pdf/layout/paragraphs/ParagraphMeasurement.h"
#include "pdf/layout/passes/BlockSequence.h"
#include "pdf/layout/passes/ClosingContainerSpace.h"
#include "pdf/layout/passes/ContinuationFrameHeights.h"
#include "pdf/layout/passes/LayoutPageLifecycle.h"
#include "pdf/model/blocks/PdfBlocks.h"
#include "pdf/model/text/RichParagraphBlock.h"

namespace marlune::pdf {
namespace block_measurement_test {
namespace {

constexpr double kLine = 20;

core::OfficeLength Points(double points) {
  return core::OfficeLength::Scale(core::OfficeLength(core::OfficeLength::kEmuPerPoint), points);
}

// Lines of exactly kLine points, no spacing around the paragraph.
PdfParagraphStylePtr ExactStyle() {
  auto style = std::make_shared<PdfParagraphStyle>();
  style->SetLineSpacing(std::make_shared<PdfLineSpacing>(PdfLineSpacing::Exact(Points(kLine))));
  style->SetSpacingAfter(Points(0));
  return style;
}

std::u16string LinesText(int count) {
  std::u16string text;
  for (int i = 0; i < count; ++i) text += i == 0 ? u"line" : u"\nline";
  return text;
}

std::shared_ptr<RichParagraphBlock> Paragraph(int lines, const PdfParagraphStylePtr& style) {
  const PdfRunList runs{PdfTextRun::Normal(LinesText(lines))};
  return std::make_shared<RichParagraphBlock>(&runs, PdfAlign::Left, std::nullopt, style);
}

LayoutContextInputs Inputs(const PdfCreateOptionsPtr& options) {
  LayoutContextInputs inputs;
  inputs.Options = options;
  return inputs;
}

struct Fixture {
  Fixture() : options(std::make_shared<PdfCreateOptions>()), context(Inputs(options)) {
    StartPage(context, options);
  }
  double Left() const { return options->MarginLeft().ToPoints(); }
  PdfCreateOptionsPtr options;
  LayoutContext context;
};

TEST(BlockMeasurement, ParagraphFirstVisualKeepsTheLinesThatMustStayTogether) {
  struct Case {
    const char* Name;
    int Lines;
    bool WidowControl;
    bool KeepTogether;
    int Expected;
  };
  const Case cases[] = {
      {"no rules: the first line", 5, false, false, 1},
      {"orphans 2 of five lines", 5, true, false, 2},
      {"three lines cannot split under 2 + 2", 3, true, false, 3},
      {"four lines can", 4, true, false, 2},
      {"kept together", 5, false, true, 5},
  };
  for (const Case& c : cases) {
    Fixture f;
    PdfParagraphStylePtr style = ExactStyle();
    style->SetWidowControl(c.WidowControl);
    style->SetKeepTogether(c.KeepTogether);
    const auto block = Paragraph(c.Lines, style);
    const FirstVisualHeight first =
        MeasureParagraphFirstVisual(f.context, *block, f.context.contentWidth, f.Left());
    EXPECT_NEAR(first.Height, c.Expected * kLine, 1e-9) << c.Name;
    EXPECT_EQ(first.Start, FirstVisualStart::Anywhere) << c.Name;
  }
}

TEST(BlockMeasurement, WholeHeightsAndSequences) {
  Fixture f;
  PdfParagraphStylePtr style = ExactStyle();
  style->SetSpacingBefore(Points(6));
  style->SetSpacingAfter(Points(4));
  const auto block = Paragraph(3, style);
  const double width = f.context.contentWidth;
  // At the frame top the spacing before is dropped; below it, it counts.
  EXPECT_NEAR(MeasureParagraphBlockHeight(f.context, *block, width, f.Left()), 3 * kLine + 4, 1e-9);
  f.context.y -= 100;
  EXPECT_NEAR(MeasureParagraphBlockHeight(f.context, *block, width, f.Left()), 6 + 3 * kLine + 4, 1e-9);
  const MeasuredHeight atStart = MeasureWholeBlockAtFrameStart(f.context, *block, 11, width, f.Left());
  EXPECT_TRUE(atStart.Measurable);
  EXPECT_NEAR(atStart.Height, 3 * kLine + 4, 1e-9);

  const PdfBlockList inner{std::make_shared<SpacerBlock>(7), std::make_shared<BookmarkBlock>(u"m")};
  const PdfBlockList sequence{block, std::make_shared<SemanticBlock>(u"Sect", &inner)};
  const double y = f.context.y;
  const MeasuredHeight measured =
      MeasureBlockSequence(f.context, std::nullopt, 0, 11, width, f.Left(), sequence);
  EXPECT_TRUE(measured.Measurable);
  EXPECT_NEAR(measured.Height, 6 + 3 * kLine + 4 + 7, 1e-9);
  EXPECT_EQ(f.context.y, y);

  // Without an explicit value the spacing after is 0.3 × the leading.
  PdfParagraphStylePtr defaultAfter = ExactStyle();
  defaultAfter->SetSpacingAfter(std::nullopt);
  EXPECT_NEAR(MeasureParagraphBlockHeight(f.context, *Paragraph(3, defaultAfter), width, f.Left()),
              3 * kLine + 0.3 * kLine, 1e-9);

  const PdfBlockList withBreak{block, std::make_shared<PageBreakBlock>(false)};
  EXPECT_FALSE(MeasureBlockSequence(f.context, std::nullopt, 0, 11, width, f.Left(), withBreak).Measurable);
  EXPECT_FALSE(MeasureWholeBlockHeight(f.context, PageBreakBlock(true), 11, width, f.Left()).Measurable);
}

TEST(BlockMeasurement, TallFirstVisualShrinksToWhatAPageHolds) {
  Fixture f;
  PdfParagraphStylePtr style = ExactStyle();
  style->SetMinimumOrphanLines(100);
  const auto block = Paragraph(200, style);
  const double page = GetMaximumBlockContinuationHeight(f.context);
  const double measured =
      MeasureParagraphFirstVisual(f.context, *block, f.context.contentWidth, f.Left()).Height;
  EXPECT_LE(measured, page + 0.001);
  EXPECT_GT(measured, page - kLine);
}

TEST(BlockMeasurement, ConstraintOverflowNeedsABehaviourAndLinesThatFitNoPage) {
  Fixture f;
  PdfParagraphStylePtr style = ExactStyle();
  style->SetKeepTogether(true);
  std::vector<RichLine> lines(100);
  std::vector<double> heights(100, kLine);
  EXPECT_EQ(ResolveParagraphConstraintOverflow(f.context, style.get(), 0, heights, lines),
            PdfKeepTogetherOverflowBehavior::Reject);
  style->SetKeepTogetherOverflowBehavior(PdfKeepTogetherOverflowBehavior::SplitAcrossPages);
  EXPECT_EQ(ResolveParagraphConstraintOverflow(f.context, style.get(), 0, heights, lines),
            PdfKeepTogetherOverflowBehavior::SplitAcrossPages);
  // Orphan control alone keeps two lines together, which fit.
  style->SetKeepTogether(false);
  style->SetWidowControl(true);
  EXPECT_EQ(ResolveParagraphConstraintOverflow(f.context, style.get(), 0, heights, lines),
            PdfKeepTogetherOverflowBehavior::Reject);
  style->SetKeepTogether(true);
  lines.resize(3);
  heights.resize(3);
  EXPECT_EQ(ResolveParagraphConstraintOverflow(f.context, style.get(), 0, heights, lines),
            PdfKeepTogetherOverflowBehavior::Reject);
}

// Kept lines that fit no frame start where the style lets them split: at
// the top of a frame, or of a physical page; its first lines count then.
TEST(BlockMeasurement, KeptLinesThatFitNoFrameSayWhereTheyMustStart) {
  for (const auto& [overflow, start] :
       {std::pair{PdfKeepTogetherOverflowBehavior::Reject, FirstVisualStart::Anywhere},
        std::pair{PdfKeepTogetherOverflowBehavior::SplitAcrossFrames, FirstVisualStart::FrameStart},
        std::pair{PdfKeepTogetherOverflowBehavior::SplitAcrossPages, FirstVisualStart::PageStart}}) {
    SCOPED_TRACE(static_cast<int>(overflow));
    Fixture f;
    PdfParagraphStylePtr style = ExactStyle();
    style->SetKeepTogether(true);
    style->SetKeepTogetherOverflowBehavior(overflow);
    const auto tall = Paragraph(40, style);  // 800 pt: more than the 648 pt of a page
    const FirstVisualHeight first =
        MeasureNextBlockFirstVisual(f.context, *tall, 11, f.context.contentWidth, f.Left());
    EXPECT_EQ(first.Start, start);
    EXPECT_NEAR(first.Height, start == FirstVisualStart::Anywhere ? 40 * kLine : kLine, 1e-9);
    // Lines that fit a page stay together wherever they start.
    EXPECT_EQ(
        MeasureNextBlockFirstVisual(f.context, *Paragraph(5, style), 11, f.context.contentWidth, f.Left())
            .Start,
        FirstVisualStart::Anywhere);
  }
}

TEST(BlockMeasurement, AdmissionFitsTheLastLineIntoItsFrame) {
  Fixture f;
  std::vector<RichLine> lines(2);
  lines[1].FitHeight = 25;
  const std::vector<double> heights{20, 20};
  // The last line needs its fit height; without one its plain height.
  EXPECT_NEAR(MeasureTextBlockAdmissionHeight(f.context, lines, nullptr, 4, 14, heights), 45, 1e-9);
  const std::vector<double> clearances{0, 3};
  EXPECT_NEAR(MeasureTextBlockAdmissionHeight(f.context, lines, &clearances, 4, 14, heights), 48, 1e-9);
  // Lines without a height take the default leading.
  EXPECT_NEAR(MeasureTextBlockAdmissionHeight(f.context, std::vector<RichLine>(3), nullptr, 4, 14, heights),
              54, 1e-9);
  EXPECT_EQ(MeasureTextBlockAdmissionHeight(f.context, {}, nullptr, 4, 14, {}), 0);
  EXPECT_NEAR(GetTextLineFitHeight(f.context, lines[1], 0, true, 20), 25, 1e-9);
  EXPECT_EQ(GetClosingTextPadding(f.context, 9), 0);
}

// A table of contents makes fresh blocks and styles on every measurement;
// once one is freed, the next often takes its address. Its measurement must
// be its own, not the wrap remembered for the freed block.
TEST(BlockMeasurement, AFreedBlocksWrapIsNotFoundByABlockAtItsAddress) {
  Fixture f;
  const double width = f.context.contentWidth;
  for (const int lines : {1, 3, 2, 5}) {
    const auto block = Paragraph(lines, ExactStyle());
    EXPECT_NEAR(MeasureParagraphBlockHeight(f.context, *block, width, f.Left()), lines * kLine, 1e-9)
        << lines << " lines";
  }
}

// A cell or column frame is a copy of the options made for one stretch of
// layout; once one is freed, the next often takes its address. A block
// measured again under other options must be wrapped with those, not take
// the wrap remembered for the freed frame.
TEST(BlockMeasurement, AFreedFramesWrapIsNotFoundUnderOptionsAtItsAddress) {
  Fixture f;
  const PdfRunList runs{PdfTextRun::Normal(u"iiii iiii iiii iiii iiii")};
  const auto block = std::make_shared<RichParagraphBlock>(&runs, PdfAlign::Left, std::nullopt, ExactStyle());
  const PdfCreateOptionsPtr outer = f.context.currentOptions;
  double heights[2] = {};
  for (const PdfStandardFont face : {PdfStandardFont::Courier, PdfStandardFont::Helvetica}) {
    PdfCreateOptionsPtr frame = outer->CreateLayoutFrame();
    frame->SetDefaultFont(face);
    f.context.currentOptions = std::move(frame);
    heights[face == PdfStandardFont::Helvetica] =
        MeasureParagraphBlockHeight(f.context, *block, 100, f.Left());
    f.context.currentOptions = outer;
  }
  // Courier sets 6.6 pt a letter at 11 pt, Helvetica 2.4 pt an "i": the
  // text needs two lines in Courier and one in Helvetica.
  EXPECT_NEAR(heights[0], 2 * kLine, 1e-9);
  EXPECT_NEAR(heights[1], kLine, 1e-9);
}

}  // namespace
}  // namespace block_measurement_test
}  // namespace marlune::pdf
