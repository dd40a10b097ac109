/*
 * Tests how rich text runs are limited, measured and shrunk until they fit a frame. Runs are first
 * normalised to a bounded count and length; a search then tries scales between a minimum and 1,
 * and the scaled runs are laid out. Pair kerning switches at a font size threshold, so a smaller
 * scale can make text wider and a plain bisection could miss the best answer. The search therefore
 * treats the ranges on either side of a threshold separately. A cancelled token ends the work with
 * an error.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "core/text/layout/OfficeTextKerning.h"
#include "core/text/layout/OfficeTextLayoutEngine.h"

using marlune::core::CancellationSource;
using marlune::core::CancellationToken;
using marlune::core::OfficeColor;
using marlune::core::OperationCanceledError;
using marlune::core::text::OfficeRichTextBlockLayout;
using marlune::core::text::OfficeRichTextMeasurement;
using marlune::core::text::OfficeRichTextRun;
using marlune::core::text::OfficeTextFeatureSettings;
using marlune::core::text::OfficeTextKerning;
using marlune::core::text::OfficeTextLayoutEngine;
using marlune::core::text::OfficeTextOverflowBehavior;
using marlune::core::text::OfficeTextParagraphIndent;

namespace rich_text_fitting_test {

namespace {

const OfficeColor kBlack(0, 0, 0);
constexpr double kUnbounded = std::numeric_limits<double>::infinity();

OfficeRichTextRun TextRun(std::u16string text, double size = 10,
                          std::optional<OfficeTextParagraphIndent> indent = std::nullopt) {
  return {std::move(text), size, kBlack, false, false, false, {}, false, std::nullopt, {}, {}, {}, indent};
}

// Every UTF-16 unit is half the size wide.
OfficeRichTextMeasurement HalfSizeMeasure() {
  return OfficeRichTextMeasurement(
      [](std::u16string_view text, double size, std::u16string_view, std::int32_t) {
        return static_cast<double>(text.size()) * 0.5 * size;
      });
}

// Gives the nearest double below `value`, which is the top of a scale interval that excludes its
// upper end.
double Below(double value) {
  return std::nextafter(value, -kUnbounded);
}

// Lays out with shrinking on and a line height factor of 1, so a line of size 20 is 20 high.
// `fitToFrame` makes the height count as well as the width, and `required` replaces the block's
// own height in that check.
OfficeRichTextBlockLayout LayoutShrunk(
    const std::vector<OfficeRichTextRun>& runs, double maxWidth, double maxHeight, bool wrap, bool fitToFrame,
    double minimumFontSize, const OfficeTextLayoutEngine::RequiredFrameHeight& required = nullptr) {
  return OfficeTextLayoutEngine::LayoutRichTextBlockWithMetrics(
      runs, HalfSizeMeasure(), maxWidth, maxHeight, 1, wrap, true, minimumFontSize,
      OfficeTextOverflowBehavior::Clip, std::nullopt, CancellationToken(), fitToFrame, required, true,
      std::nullopt, nullptr);
}

}  // namespace

TEST(RichTextFitting, NormalisingKeepsTheRunAndTextLimits) {
  bool truncated = false;
  std::vector<OfficeRichTextRun> many(4097, TextRun(u"a", -3));
  std::vector<OfficeRichTextRun> kept = OfficeTextLayoutEngine::NormalizeRichTextRuns(many, truncated, {});
  EXPECT_TRUE(truncated);
  ASSERT_EQ(kept.size(), 4096u);
  EXPECT_EQ(kept.front().FontSize(), 1);  // unusable sizes become 1

  // The run crossing the budget keeps what fits and ends in "..." (never
  // splitting a surrogate pair); the runs after it are dropped.
  std::u16string crossing(50'001, u'b');
  // The first run uses half of the 100,000 unit budget, so the cut falls right after this high
  // surrogate and has to drop it.
  crossing[50'000 - 1] = u'\xD83D';
  const std::vector<OfficeRichTextRun> longRuns{TextRun(std::u16string(50'000, u'a')), TextRun(crossing),
                                                TextRun(u"dropped")};
  kept = OfficeTextLayoutEngine::NormalizeRichTextRuns(longRuns, truncated, {});
  EXPECT_TRUE(truncated);
  ASSERT_EQ(kept.size(), 2u);
  // The dots come on top of the budget: 50,000 units remain, yet the run ends up with 50,002.
  EXPECT_EQ(kept[1].Text().size(), 49'999u + 3u);
  EXPECT_EQ(kept[1].Text().substr(49'999), u"...");

  const std::vector<OfficeRichTextRun> fitting{TextRun(std::u16string(100'000, u'a'), 12)};
  kept = OfficeTextLayoutEngine::NormalizeRichTextRuns(fitting, truncated, {});
  EXPECT_FALSE(truncated);
  EXPECT_EQ(kept[0].Text().size(), 100'000u);
}

TEST(RichTextFitting, ATruncatedInputClipsTheBlockAndLeavesItsEndUnmarked) {
  const std::vector<OfficeRichTextRun> many(4097, TextRun(u"a"));
  const OfficeRichTextBlockLayout layout = OfficeTextLayoutEngine::LayoutRichTextBlockWithMetrics(
      many, HalfSizeMeasure(), kUnbounded, kUnbounded, 1.2, false, false, 6, OfficeTextOverflowBehavior::Clip,
      std::nullopt, CancellationToken(), false, nullptr, true, std::nullopt, nullptr);
  // The frame is unbounded, so the clipping comes from the dropped 4,097th run alone. The last
  // line kept is not the real end of the text and must not be marked as such.
  EXPECT_TRUE(layout.IsClipped);
  ASSERT_EQ(layout.Lines.size(), 1u);
  EXPECT_FALSE(layout.Lines[0].EndsText);
  EXPECT_EQ(layout.Lines[0].Width(), 4096 * 5);
}

TEST(RichTextFitting, ScalingKeepsTheKerningThresholdAndScalesIndents) {
  OfficeRichTextRun run = TextRun(u"a", 20, OfficeTextParagraphIndent{10, 4});
  run.SetAutomaticPairKerningThreshold(14);
  run.SetLinkUri("https://example.org");
  const double p = 0.7;

  // 20 * 0.7 is exactly 14, and a size equal to the threshold still kerns; the next smaller scale
  // switches kerning off. The threshold itself is not scaled, while the indent of 10 becomes 7.
  std::vector<OfficeRichTextRun> scaled = OfficeTextLayoutEngine::ScaleRichTextRuns({run}, {}, p);
  EXPECT_EQ(scaled[0].FontSize(), 14);
  EXPECT_EQ(scaled[0].KerningFeatures(), OfficeTextKerning::KerningOn());
  EXPECT_EQ(scaled[0].ParagraphIndent()->FirstLineOffset, 7);
  EXPECT_EQ(scaled[0].LinkUri(), run.LinkUri());
  scaled = OfficeTextLayoutEngine::ScaleRichTextRuns({run}, {}, Below(p));
  EXPECT_EQ(scaled[0].KerningFeatures(), OfficeTextKerning::KerningOff());

  // A scale of 0 is no usable factor for a length: the size stops at 1 and the indent is removed.
  scaled = OfficeTextLayoutEngine::ScaleRichTextRuns({run}, {}, 0);
  EXPECT_EQ(scaled[0].FontSize(), 1);
  EXPECT_FALSE(scaled[0].ParagraphIndent());
}

TEST(RichTextFitting, TheWidestUnwrappedLineCountsIndentsAndEveryBlank) {
  const OfficeRichTextMeasurement measure = HalfSizeMeasure();
  struct Case {
    std::vector<OfficeRichTextRun> runs;
    std::optional<OfficeTextParagraphIndent> indent;
    double width;
  };
  // Blanks at both ends count, so the first case is nine units of 5. In the second, the line after
  // the break begins a paragraph and takes the first line offset again: 3 + 20 = 23. In the last,
  // the run's own zero indent replaces the block's 7 instead of falling back to it.
  const std::vector<Case> cases = {
      {{TextRun(u"  ab cd  ")}, std::nullopt, 45},
      {{TextRun(u"ab\nabcd")}, OfficeTextParagraphIndent{3, 1}, 23},
      // A run's own indent starts its line; a tab is spaces to column 4.
      {{TextRun(u"abcdef\n"), TextRun(u"ab", 10, OfficeTextParagraphIndent{20, 0})}, std::nullopt, 30},
      {{TextRun(u"a\tb")}, std::nullopt, 25},
      {{TextRun(u"abcd", 10, OfficeTextParagraphIndent{0, 0})}, OfficeTextParagraphIndent{7, 0}, 20},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(OfficeTextLayoutEngine::MeasureMaxUnwrappedRichTextWidth(c.runs, measure, {}, c.indent),
              c.width);
  }
}

TEST(RichTextFitting, UnwrappedTextShrinksToTheWidthDownToTheMinimumSize) {
  struct Case {
    double maxWidth;
    double minimumFontSize;
    double size;
  };
  // "aaaa bbbb" at 20 is 90 wide.
  const std::vector<Case> cases = {{90, 6, 20}, {45, 6, 10}, {45, 16, 16}, {45, 40, 20}, {0, 0, 1}};
  for (const Case& c : cases) {
    const OfficeRichTextBlockLayout layout =
        LayoutShrunk({TextRun(u"aaaa bbbb", 20)}, c.maxWidth, kUnbounded, false, false, c.minimumFontSize);
    EXPECT_EQ(layout.Lines[0].Segments()[0].FontSize(), c.size) << c.maxWidth << " " << c.minimumFontSize;
  }
}

TEST(RichTextFitting, TheFrameFitBisectsToTheLargestFittingScale) {
  int probes = 0;
  const auto fits = [&](double s) {
    ++probes;
    return s <= 0.6;
  };
  const double scale = OfficeTextLayoutEngine::ResolveFrameFitScale(fits, {}, 0.25);
  EXPECT_LE(scale, 0.6);
  // Twelve halvings of the range from 0.25 to 1 leave an error below 0.75 / 4096, which accounts
  // for all but two of the fourteen probes.
  EXPECT_GT(scale, 0.6 - 0.75 / 4096);
  EXPECT_EQ(probes, 14);

  EXPECT_EQ(OfficeTextLayoutEngine::ResolveFrameFitScale([](double) { return true; }, {}, 0.25), 1);
  // When nothing fits, the minimum is returned all the same, so a caller can't take the result as
  // proof of a fit.
  EXPECT_EQ(OfficeTextLayoutEngine::ResolveFrameFitScale([](double) { return false; }, {}, 0.25), 0.25);
}

TEST(RichTextFitting, KerningThresholdsCutTheScaleIntoIntervals) {
  OfficeRichTextRun run = TextRun(u"AV", 20);
  run.SetAutomaticPairKerningThreshold(14);
  const double p = 0.7;
  // The breakpoint is 14 / 20 = 0.7. The checks below need 0.7 itself to fall on the kerned side,
  // so rounding in the product must not take it under 14.
  ASSERT_GE(20 * p, 14.0);

  // Fits only without kerning, below the threshold: the answer is the top
  // of the lower interval, not found by bisecting across the switch.
  std::vector<double> probes;
  const auto withoutKerning = [&](double s) {
    probes.push_back(s);
    return s < p;
  };
  EXPECT_EQ(OfficeTextLayoutEngine::ResolveRichTextFrameFitScale({run}, withoutKerning, {}, 0.3), Below(p));
  // After full size, the top and the bottom of the upper interval both fail, so that interval is
  // skipped without bisecting. The top of the lower one fits and ends the search.
  EXPECT_EQ(probes, (std::vector<double>{1, Below(1), p, Below(p)}));

  // Fits in the upper interval up to 0.8: bisected within [0.7, 1).
  const auto upTo = [&](double s) { return s <= 0.8; };
  // Here 0.7 fits and the value just below 1 does not, so the bisection stays in an interval 0.3
  // wide, which sets the tolerance below.
  const double scale = OfficeTextLayoutEngine::ResolveRichTextFrameFitScale({run}, upTo, {}, 0.3);
  EXPECT_LE(scale, 0.8);
  EXPECT_GT(scale, 0.8 - 0.3 / 4096);

  // A threshold outside (minimum, 1) makes no breakpoint.
  run.SetAutomaticPairKerningThreshold(30);
  probes.clear();
  // 30 / 20 = 1.5 lies above full size, so a single interval remains and the search costs the same
  // fourteen probes as a plain bisection.
  OfficeTextLayoutEngine::ResolveRichTextFrameFitScale({run}, withoutKerning, {}, 0.3);
  EXPECT_EQ(probes.size(), 14u);
}

TEST(RichTextFitting, AFrameFitShrinksWrappedTextUntilItsRequiredHeightFits) {
  const std::vector<OfficeRichTextRun> runs{TextRun(u"aaaa bbbb cccc dddd", 20)};
  // At 20 the words are 40 wide: four lines of 20 in a 40-wide frame.
  OfficeRichTextBlockLayout layout = LayoutShrunk(runs, 40, 80, true, true, 6);
  EXPECT_EQ(layout.Lines.size(), 4u);
  EXPECT_EQ(layout.Lines[0].Segments()[0].FontSize(), 20);

  // The four lines fit a height of 40 once the size is down to about 10, half of what it was.
  layout = LayoutShrunk(runs, 40, 40, true, true, 6);
  const double size = layout.Lines[0].Segments()[0].FontSize();
  EXPECT_LT(size, 20);
  EXPECT_FALSE(layout.IsClipped);
  EXPECT_LE(layout.Height, 40);

  // The required height is the caller's: ink 10 below the block leaves less room.
  const auto withInk = [](const OfficeRichTextBlockLayout& block) { return block.Height + 10; };
  // Four lines now have only 30 and would need size 7.5. At about 8.9, though, two words fit on a
  // line, and the two lines plus the ink take less than 40, so the larger size is the answer.
  layout = LayoutShrunk(runs, 40, 40, true, true, 6, withInk);
  EXPECT_LT(layout.Lines[0].Segments()[0].FontSize(), size);
  EXPECT_LE(layout.Height + 10, 40);

  // Even the minimum size does not fit: the minimum it is.
  layout = LayoutShrunk(runs, 40, 1, true, true, 6);
  EXPECT_EQ(layout.Lines[0].Segments()[0].FontSize(), 6);
}

TEST(RichTextFitting, AKerningAwareMeasureSearchesByInterval) {
  OfficeRichTextRun run = TextRun(u"AVAV", 20);
  run.SetAutomaticPairKerningThreshold(14);
  // Kerning makes a unit 0.4 of the size instead of 0.5.
  const OfficeRichTextMeasurement measure(
      [](std::u16string_view text, double size, std::u16string_view, std::int32_t) {
        return static_cast<double>(text.size()) * 0.5 * size;
      },
      [](std::u16string_view text, double size, std::u16string_view, std::int32_t,
         const OfficeTextFeatureSettings& features) {
        const bool on = &features == OfficeTextKerning::KerningOn().get();
        return static_cast<double>(text.size()) * (on ? 0.4 : 0.5) * size;
      });
  // 4 units at 14 kerned are 22.4 wide; just below 14 they are 28.
  double scale = 0;
  // A plain bisection from 0.3 to 1 would first try 0.65, size 13, where the unkerned text is 26
  // wide. It would then search lower and end near 11.5. Searching the kerned interval by itself
  // finds up to 23 / 1.6 = 14.375.
  OfficeTextLayoutEngine::FitRichTextRunsToFrame({run}, measure, 23, kUnbounded, 1, false, 6, std::nullopt,
                                                 {}, nullptr, scale);
  EXPECT_GE(scale * 20, 14);
  EXPECT_LT(scale * 20, 14.4);
}

TEST(RichTextFitting, ACancelledFitRaises) {
  CancellationSource source;
  source.Cancel();
  // The predicate accepts full size at once, so the token has to be checked even when there is
  // nothing to search.
  EXPECT_THROW(OfficeTextLayoutEngine::ResolveFrameFitScale([](double) { return true; }, source.Token(), 0.5),
               OperationCanceledError);
  bool truncated = false;
  EXPECT_THROW(OfficeTextLayoutEngine::NormalizeRichTextRuns({TextRun(u"a")}, truncated, source.Token()),
               OperationCanceledError);
}

}  // namespace rich_text_fitting_test
