/*
 * Checks how a rich text line turns its segments and line spacing rule into a height, a baseline
 * offset, an ink bottom and a frame fit height. The builders at the top make segments with
 * hand-set sizes and widths, so no text is measured. Most of the checks then refresh a line and
 * read back both the returned height and the fields that the refresh wrote into it. Expected
 * ascents and descents come from the PdfWriter estimates, while the ratios between sizes, rises
 * and heights are written out as numbers.
 */
#include <gtest/gtest.h>

#include <memory>

#include "pdf/layout/lines/RichLineFrameFit.h"
#include "pdf/layout/lines/RichLineMetrics.h"
#include "pdf/writer/fonts/PdfStandardFontEstimates.h"

namespace marlune::pdf {
namespace rich_line_metrics_test {
namespace {

constexpr PdfStandardFont kHelvetica = PdfStandardFont::Helvetica;

core::OfficeLength Points(double points) {
  return core::OfficeLength::Scale(core::OfficeLength(core::OfficeLength::kEmuPerPoint), points);
}

// Expected values go through the writer's own estimate, so a change to the Helvetica figures moves
// both sides of a comparison together.
double Ascender(double size) {
  return PdfWriter::GetAscender(kHelvetica, size);
}
double Descender(double size) {
  return PdfWriter::GetDescender(kHelvetica, size);
}

// The width is whatever the caller passes and has no relation to the text, so only the width
// checks need to set it.
RichSeg Text(std::u16string text, double size, PdfTextBaseline baseline = PdfTextBaseline::Normal,
             double width = 10) {
  RichSegFields fields;
  fields.Text = std::make_shared<const std::u16string>(std::move(text));
  fields.FontSize = size;
  fields.Baseline = baseline;
  fields.Width = width;
  return RichSeg(fields);
}

// Carries no text and leaves Width at its default; the whole advance sits in the leading space,
// which makes a line of these count as blank.
RichSeg Spaces(double size, double advance) {
  RichSegFields fields;
  fields.FontSize = size;
  fields.LeadingSpace = true;
  fields.LeadingAdvance = advance;
  fields.LeadingIsSpace = true;
  return RichSeg(fields);
}

RichLine Line(std::initializer_list<RichSeg> segments) {
  RichLine line;
  line.Segments.assign(segments.begin(), segments.end());
  return line;
}

// Both shifted baselines shrink 10 to 6.5; superscript then rises by 0.35 of the full size and
// subscript drops by 0.18 of it.
TEST(RichLineMetrics, SuperscriptAndSubscriptSizesAndRises) {
  EXPECT_NEAR(EffectiveRichFontSize(PdfTextBaseline::Superscript, 10), 6.5, 1e-12);
  EXPECT_NEAR(EffectiveRichFontSize(PdfTextBaseline::Subscript, 10), 6.5, 1e-12);
  EXPECT_EQ(EffectiveRichFontSize(PdfTextBaseline::Normal, 10), 10);
  EXPECT_NEAR(TextRiseForBaseline(PdfTextBaseline::Superscript, 10), 3.5, 1e-12);
  EXPECT_NEAR(TextRiseForBaseline(PdfTextBaseline::Subscript, 10), -1.8, 1e-12);
  EXPECT_EQ(TextRiseForBaseline(PdfTextBaseline::Normal, 10), 0);

  // The rise moves the whole box: what it adds to the ascent it takes from the descent, so their
  // sum stays that of 6.5 point text.
  const RichVerticalMetrics sup =
      GetRichRunLineMetrics(kHelvetica, PdfTextBaseline::Superscript, nullptr, 10, nullptr, nullptr);
  EXPECT_NEAR(sup.Ascent, Ascender(6.5) + 3.5, 1e-12);
  EXPECT_NEAR(sup.Descent, Descender(6.5) - 3.5, 1e-12);
  const RichVerticalMetrics sub =
      GetRichRunLineMetrics(kHelvetica, PdfTextBaseline::Subscript, nullptr, 10, nullptr, nullptr);
  EXPECT_NEAR(sub.Ascent, Ascender(6.5) - 1.8, 1e-12);
  EXPECT_NEAR(sub.Descent, Descender(6.5) + 1.8, 1e-12);
}

TEST(RichLineMetrics, LineBoxMultiplierWithoutFontLineMetrics) {
  const PdfLineSpacing spacing = PdfLineSpacing::Multiple(1).WithFontLineBoxBaseline(1.2);
  const RichVerticalMetrics metrics =
      GetRichRunLineMetrics(kHelvetica, PdfTextBaseline::Normal, nullptr, 10, nullptr, &spacing);
  // The style's line box is exactly multiplier × size tall.
  EXPECT_NEAR(metrics.Ascent + metrics.Descent, 12, 1e-12);
  // The descent stays the face's own, so the ascent absorbs the rest of the 12 points.
  EXPECT_NEAR(metrics.Descent, Descender(10), 1e-12);
}

TEST(RichLineMetrics, LineHeights) {
  const RichLineMetricsContext plain{kHelvetica, 10, nullptr, nullptr};
  // A larger run raises the line to its own advance.
  RichLine mixed = Line({Text(u"a", 10), Text(u"B", 20)});
  // The given 14 for a 10 point paragraph is a ratio of 1.4, and the 20 point run at that ratio
  // needs 28.
  EXPECT_NEAR(RefreshRichLineMetrics(mixed, 14, plain), 28, 1e-12);
  EXPECT_NEAR(mixed.BaselineOffset, Ascender(20), 1e-12);
  EXPECT_NEAR(mixed.InkBottom, Ascender(20) + Descender(20), 1e-12);

  // Only spaces: height from their line advances, baseline from the paragraph.
  RichLine spaces = Line({Spaces(15, 4)});
  // 15 × 1.4 = 21, although the baseline below still follows the 10 point paragraph and not the 15
  // point spaces.
  EXPECT_NEAR(RefreshRichLineMetrics(spaces, 14, plain), 21, 1e-12);
  EXPECT_NEAR(spaces.BaselineOffset, Ascender(10), 1e-12);

  // An exact rule keeps the given height; the baseline is its fixed
  // line-box baseline when set, else the paragraph ascender.
  const PdfLineSpacing exact = PdfLineSpacing::Exact(Points(9));
  const PdfLineSpacing fixed = exact.WithFixedLineBoxBaseline(6.5);
  RichLine big = Line({Text(u"X", 40)});
  // The 40 point run neither raises the height nor moves the baseline, and the ink bottom is left
  // at 0 under an exact rule.
  EXPECT_EQ(RefreshRichLineMetrics(big, 9, {kHelvetica, 10, nullptr, &exact}), 9);
  EXPECT_NEAR(big.BaselineOffset, Ascender(10), 1e-12);
  EXPECT_EQ(big.InkBottom, 0);
  EXPECT_EQ(RefreshRichLineMetrics(big, 9, {kHelvetica, 10, nullptr, &fixed}), 9);
  EXPECT_EQ(big.BaselineOffset, 6.5);

  // A multiple rule gives each counting run its advance.
  const PdfLineSpacing doubled = PdfLineSpacing::Multiple(2);
  RichLine spaced = Line({Text(u"a", 10), Text(u"b", 12)});
  // The runs need 2 × 10 = 20 and 2 × 12 = 24; the larger one wins over the given 20.
  EXPECT_NEAR(RefreshRichLineMetrics(spaced, 20, {kHelvetica, 10, nullptr, &doubled}), 24, 1e-12);

  // A tab fragment without a leader adds nothing.
  RichSegFields tabFields;
  // At 30 points the tab would push the line to 42 if it counted, so a result of 14 shows that it
  // was skipped.
  tabFields.FontSize = 30;
  RichSeg tab =
      RichSeg(tabFields).WithTabPlacement(nullptr, 20, PdfTabAlignment::Left, PdfTabLeaderStyle::None);
  RichLine tabbed = Line({Text(u"a", 10), tab});
  EXPECT_NEAR(RefreshRichLineMetrics(tabbed, 14, plain), 14, 1e-12);
}

// The limit is inclusive: 8.5 is exactly 85 percent of 10 and keeps the paragraph's ascender,
// while 8 falls below it and uses its own.
TEST(RichLineMetrics, TextDownTo85PercentOfTheParagraphSizeKeepsItsAscender) {
  const RichLineMetricsContext context{kHelvetica, 10, nullptr, nullptr};
  struct Case {
    double size;
    double baseline;
  };
  for (const Case& c : {Case{9, Ascender(10)}, Case{8.5, Ascender(10)}, Case{8, Ascender(8)}}) {
    const RichLine line = Line({Text(u"a", c.size)});
    EXPECT_NEAR(ResolveRichLineBaselineOffset(line, context), c.baseline, 1e-12) << c.size;
  }
}

// Without a rule the provisional 10 stands even though the text is 9 + 3 = 12 tall; an inline box
// makes it 14 + 3 = 17, the box's rise plus the deeper text descent. The minimum rule takes the
// 12, since its 5 is smaller. The multiple scales the counting text, 8 + 3 = 11, to 13.75 and adds
// the 1 by which the full ascent exceeds the counting one, giving 14.75.
TEST(RichLineMetrics, ContentHeightRules) {
  const PdfLineSpacing multiple = PdfLineSpacing::Multiple(1.5).WithFontLineBoxBaseline(1.2);
  const PdfLineSpacing minimum =
      PdfLineSpacing(PdfLineSpacingRule::AtLeast, 0, Points(5), 1).WithFontLineBoxBaseline(1.2);
  struct Case {
    const PdfLineSpacing* spacing;
    bool boxInline;
    double expected;
  };
  // Provisional 10; ascent 9, descent 3, counting ascent 8, inline 14 up, 1 down.
  for (const Case& c : {Case{nullptr, false, 10}, Case{nullptr, true, 17}, Case{&minimum, false, 12},
                        Case{&multiple, false, 1.5 * 11 / 1.2 + 1},
                        // the inline box, with the multiple's addition to the text below it
                        Case{&multiple, true, 17 + (1.5 / 1.2 - 1) * 11}, Case{&minimum, true, 17}}) {
    // Filled by position, so the order of the numbers must follow the order of the struct's
    // fields.
    RichContentHeightRequest request{c.spacing, c.boxInline, 10, 9, 3, 8, 14, 1};
    EXPECT_NEAR(ResolveRichContentHeight(request), c.expected, 1e-12);
  }
}

TEST(RichLineMetrics, WidthMarksAndBaselineCorrection) {
  RichLine line = Line({Spaces(10, 3)});
  // Justification returns a new segment, which has to be stored back; it adds 20 to the width and
  // sets the leading advance to 3.
  line.Segments[0] = line.Segments[0].WithJustification(nullptr, 20, 3);
  EXPECT_NEAR(MeasureRichLineWidth(line), 23, 1e-12);
  line.Segments.push_back(Text(u"b", 10, PdfTextBaseline::Normal, 5));
  line.Segments.back().KerningAdjustment = -0.5;
  // The second segment adds 5 - 0.5 to the 23, so kerning counts toward the line width.
  EXPECT_NEAR(MeasureRichLineWidth(line), 27.5, 1e-12);

  MarkRichLineTextSeparator(line);
  EXPECT_TRUE(line.Segments.back().Fields().EndsWithTextSeparator);
  EXPECT_FALSE(line.Segments.back().Fields().EndsWithHardBreak);
  EXPECT_EQ(line.Segments.back().KerningAdjustment, -0.5);
  MarkRichLineHardBreak(line);
  EXPECT_TRUE(line.Segments.back().Fields().EndsWithHardBreak);
  RichLine empty;
  // With no last segment to mark, the call must leave the line empty and not add one.
  MarkRichLineHardBreak(empty);
  EXPECT_TRUE(empty.Segments.empty());

  PdfCreateOptions options;
  RichLine placed;
  placed.BaselineOffset = 4;
  // The result moves 100 down by the gap between the 10 point ascender and the line's own baseline
  // offset of 4.
  EXPECT_NEAR(AdjustRichLineBaseline(placed, options, 100, 10, nullptr), 100 + Ascender(10) - 4, 1e-12);
}

TEST(RichLineMetrics, ImportedLineBoxLinesGetAFrameFitHeight) {
  const PdfLineSpacing spacing = PdfLineSpacing::Multiple(1).WithFontLineBoxBaseline(1.2);
  RichLine line = Line({Text(u"a", 10), Text(u"b", 20)});
  RefreshRichLineMetrics(line, 12, {kHelvetica, 10, nullptr, &spacing});
  // FitHeight is optional, so its presence has to be established before the dereferences below.
  ASSERT_TRUE(line.FitHeight);
  EXPECT_NEAR(*line.FitHeight, line.BaselineOffset + Descender(20), 1e-12);
  EXPECT_NEAR(GetRichLineFrameFitHeight(line, 2, 1), *line.FitHeight + 2, 1e-12);
  // A negative offset counts as none, and the line needs no more than its text.
  EXPECT_NEAR(GetRichLineFrameFitHeight(line, -5, 100), *line.FitHeight, 1e-12);

  // Only spaces: the paragraph face's descent; no rule: no fit height.
  RichLine blank = Line({Spaces(10, 3)});
  RefreshRichLineMetrics(blank, 12, {kHelvetica, 10, nullptr, &spacing});
  EXPECT_NEAR(*blank.FitHeight, blank.BaselineOffset + Descender(10), 1e-12);
  // Refreshing the same line without a rule must clear the fit height left by the earlier refresh;
  // the last argument, 14, is then returned as it is, without the offset of 3.
  RefreshRichLineMetrics(line, 12, {kHelvetica, 10, nullptr, nullptr});
  EXPECT_FALSE(line.FitHeight);
  EXPECT_EQ(GetRichLineFrameFitHeight(line, 3, 14), 14);
}

}  // namespace
}  // namespace rich_line_metrics_test
}  // namespace marlune::pdf
