/*
 * Checks how much height a run of blocks that keep with the next one needs, and which blocks count
 * as keeping. Fixture starts a real page, and its Chain helper measures from a given index of a
 * list. Paragraph lines are exactly 20 points with no spacing, so the expected heights are
 * multiples of the line count plus spacer heights. Other tests follow a chain out of a semantic
 * group and read the keep flags from a block's own style or the default one.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/Errors.h"
#include "pdf/layout/passes/KeepRules.h"
#include "pdf/layout/passes/LayoutPageLifecycle.h"
#include "pdf/model/blocks/PdfBlocks.h"
#include "pdf/model/text/RichParagraphBlock.h"

namespace marlune::pdf {
namespace keep_rules_test {
namespace {

constexpr double kLine = 20;

core::OfficeLength Points(double points) {
  return core::OfficeLength::Scale(core::OfficeLength(core::OfficeLength::kEmuPerPoint), points);
}

PdfParagraphStylePtr ExactStyle(bool keepWithNext) {
  auto style = std::make_shared<PdfParagraphStyle>();
  style->SetLineSpacing(std::make_shared<PdfLineSpacing>(PdfLineSpacing::Exact(Points(kLine))));
  // An unset spacing after would add 0.3 × the leading, 6 points a paragraph, and the sums would
  // no longer be whole lines.
  style->SetSpacingAfter(Points(0));
  style->SetKeepWithNext(keepWithNext);
  return style;
}

PdfBlockPtr Paragraph(const std::u16string& text, bool keepWithNext) {
  const PdfRunList runs{PdfTextRun::Normal(text)};
  return std::make_shared<RichParagraphBlock>(&runs, PdfAlign::Left, std::nullopt, ExactStyle(keepWithNext));
}

LayoutContextInputs Inputs(const PdfCreateOptionsPtr& options) {
  LayoutContextInputs inputs;
  inputs.Options = options;
  return inputs;
}

struct Fixture {
  // The context is built from options, so options must stay declared first. StartPage comes before
  // measuring because Chain reads the content width from the context.
  Fixture() : options(std::make_shared<PdfCreateOptions>()), context(Inputs(options)) {
    StartPage(context, options);
  }
  double Chain(const PdfBlockList& blocks, std::size_t start, double first = 0) {
    return MeasureKeepWithNextChainHeight(context, blocks, first, 11, context.contentWidth,
                                          options->MarginLeft().ToPoints(), start);
  }
  PdfCreateOptionsPtr options;
  LayoutContext context;
};

// count paragraphs that keep with the next one, then one that does not.
PdfBlockList KeepChain(int count) {
  // The result holds count + 1 blocks, and the last one counts toward the chain limit too: 255
  // gives the 256 that are allowed, 256 gives one too many.
  PdfBlockList blocks;
  for (int i = 0; i < count; ++i) blocks.push_back(Paragraph(u"kept", true));
  blocks.push_back(Paragraph(u"last", false));
  return blocks;
}

TEST(KeepRules, ChainsMeasureUpTo256VisualBlocks) {
  Fixture f;
  const PdfBlockList fits = KeepChain(255);
  // 256 × 20 = 5120 points is several pages tall, so the measured height is not capped at what a
  // page holds.
  EXPECT_NEAR(f.Chain(fits, 0), 256 * kLine, 1e-6);

  const PdfBlockList tooLong = KeepChain(256);
  const double y = f.context.y;
  try {
    f.Chain(tooLong, 0);
    FAIL() << "a 257-block chain measured";
  } catch (const core::NotSupportedError& error) {
    EXPECT_STREQ(error.what(), "KeepWithNext chains cannot contain more than 256 visual blocks.");
  }
  // A measurement that throws must leave the layout position as it was.
  EXPECT_EQ(f.context.y, y);
}

TEST(KeepRules, ChainEndsAtTheFirstVisualOfTheBlockThatDoesNotKeep) {
  Fixture f;
  // Measuring starts at index 1, the bookmark, which adds no height and does not end the chain.
  // The 50 passed as first is not part of the returned height: 40 for b and c plus 20 for d is 60.
  const PdfBlockList blocks{Paragraph(u"a", true), std::make_shared<BookmarkBlock>(u"skip"),
                            Paragraph(u"b\nc", true), Paragraph(u"d\ne\nf\ng\nh", false),
                            Paragraph(u"never", true)};
  // b/c whole, then one line of the five-line paragraph (no widow control).
  EXPECT_NEAR(f.Chain(blocks, 1, 50), 3 * kLine, 1e-9);

  // A spacer ends the chain but counts in full, 20 + 33 = 53, while the page break below ends it
  // and adds nothing.
  const PdfBlockList spacerEnds{Paragraph(u"a", true), std::make_shared<SpacerBlock>(33)};
  EXPECT_NEAR(f.Chain(spacerEnds, 0), kLine + 33, 1e-9);
  const PdfBlockList breakEnds{Paragraph(u"a", true), std::make_shared<PageBreakBlock>(true)};
  EXPECT_NEAR(f.Chain(breakEnds, 0), kLine, 1e-9);
  // Index 2 is one past the end of the two blocks, so nothing is left to measure.
  EXPECT_EQ(f.Chain(breakEnds, 2), 0);
}

TEST(KeepRules, KeptContentMustBeMeasurableAhead) {
  Fixture f;
  // The page break makes this list impossible to measure as a whole, so the result below holds
  // only if the walk stops at x: 20 for a plus 20 for x.
  const PdfBlockList inner{Paragraph(u"x", false), std::make_shared<PageBreakBlock>(false)};
  auto semantic = std::make_shared<SemanticBlock>(u"Sect", &inner);
  // A group is measured whole only when it keeps with the next block, and a
  // group never does: its first visual ends the chain.
  const PdfBlockList blocks{Paragraph(u"a", true), semantic};
  EXPECT_NEAR(f.Chain(blocks, 0), 2 * kLine, 1e-9);

  // An empty paragraph with no spacing takes no room and keeps measurable.
  const PdfRunList none;
  auto emptyStyle = ExactStyle(true);
  const PdfBlockList empty{
      std::make_shared<RichParagraphBlock>(&none, PdfAlign::Left, std::nullopt, emptyStyle),
      Paragraph(u"z", false)};
  EXPECT_NEAR(f.Chain(empty, 0), kLine, 1e-9);
}

TEST(KeepRules, ChainsLeaveASemanticGroupIntoTheEnclosingList) {
  Fixture f;
  const PdfBlockList inner{Paragraph(u"in", true)};
  auto group = std::make_shared<SemanticBlock>(u"Sect", &inner);
  const PdfBlockList outer{group, Paragraph(u"after", true), Paragraph(u"x\ny", false)};
  // Laying out the group's only child: the chain goes on after the group.
  f.context.sequenceFrames.push_back({&outer, nullptr, 0});
  // Frames are stacked outermost first. Index 1 is the end of the group's list, so the walk steps
  // to the outer frame, whose index 0 is the group itself, and goes on behind it: 20 for "after"
  // plus the first line of the last paragraph.
  f.context.sequenceFrames.push_back({&group->Blocks(), group.get(), 0});
  EXPECT_NEAR(f.Chain(group->Blocks(), 1), 2 * kLine, 1e-9);
  // A list owned by no group ends the walk at its end.
  f.context.sequenceFrames.back().Owner = nullptr;
  EXPECT_EQ(f.Chain(group->Blocks(), 1), 0);
}

TEST(KeepRules, KeepPredicatesReadTheEffectiveStyle) {
  Fixture f;
  const PdfRunList runs{PdfTextRun::Normal(u"a")};
  const RichParagraphBlock plain(&runs, PdfAlign::Left, std::nullopt, nullptr);
  EXPECT_FALSE(KeepsWithNext(f.context, plain));
  EXPECT_FALSE(KeepsTogetherAsWhole(f.context, plain));
  auto defaults = std::make_shared<PdfParagraphStyle>();
  defaults->SetKeepWithNext(true);
  defaults->SetKeepTogether(true);
  // The context shares this options object, so the new default reaches it without another page
  // start. It applies to plain because that block has no style; a block with its own style ignores
  // it, even where its flag is false.
  f.options->DefaultParagraphStyle = defaults;
  EXPECT_TRUE(KeepsWithNext(f.context, plain));
  EXPECT_TRUE(KeepsTogetherAsWhole(f.context, plain));
  EXPECT_FALSE(KeepsWithNext(f.context, *Paragraph(u"own style wins", false)));
  EXPECT_FALSE(KeepsWithNext(f.context, SpacerBlock(3)));
}

}  // namespace
}  // namespace keep_rules_test
}  // namespace marlune::pdf
