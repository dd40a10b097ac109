/*
 * Drives the line justification planner with hand-made segments of known widths and checks the
 * width, the word spacing and the segments it gives back. Extra width can land in three places:
 * one spacing value for the whole line, the leading advance of single segments, or advances after
 * single characters. The cases therefore compare the planned width with a fresh measurement of the
 * returned segments, adding word spacing where the plan sets it. One test feeds lines from the
 * real line breaker through the same planner, and the last covers the lookup of cluster starts.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/Errors.h"
#include "core/fonts/discovery/PdfEmbeddedFontFamily.h"
#include "core/fonts/shaping/PdfTextShowCommand.h"
#include "pdf/layout/RichSegFixture.h"
#include "pdf/layout/breaking/RichRunLineBreaker.h"
#include "pdf/layout/lines/Justification.h"
#include "pdf/layout/lines/RichLineMetrics.h"

namespace marlune::pdf {
namespace {

using testing::TabSegment;
using testing::TextSegment;

// "one two three": 20 + (3 + 20) + (3 + 30) = 76 pt.
std::vector<RichSeg> Words() {
  return {TextSegment(u"one", 20), TextSegment(u"two", 20, 3), TextSegment(u"three", 30, 3)};
}

// Runs the planner with the fields most cases share. The request holds the address of the
// segments, so the vector has to live through the call. Options stay unset here, which is why the
// case that needs registered fonts fills its own request.
RichLineJustificationPlan Plan(const std::vector<RichSeg>& segments, PdfAlign alignment, double target,
                               const PdfParagraphStyle* style = nullptr, bool last = false) {
  RichLineJustificationRequest request;
  request.Segments = &segments;
  request.Alignment = alignment;
  request.Style = style;
  request.TargetWidth = target;
  request.IsLastLine = last;
  return PlanRichLineJustification(request);
}

TEST(Justification, OnlyJustifiedLinesReachTheirTarget) {
  const auto words = Words();
  struct Case {
    PdfAlign alignment;
    double width;
    double wordSpacing;
  };
  const Case cases[] = {
      {PdfAlign::Left, 76, 0},
      {PdfAlign::Center, 76, 0},
      {PdfAlign::Right, 76, 0},
      {PdfAlign::Justify, 100, 12},  // 24 pt over two spaces, applied as word spacing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.alignment));
    const auto plan = Plan(words, c.alignment, 100);
    EXPECT_NEAR(plan.Width, c.width, 0.001);
    EXPECT_NEAR(plan.WordSpacing, c.wordSpacing, 0.001);
    // The segments come back at 76 pt even when justified: the growth is kept apart as word
    // spacing, and 76 + 2 * 12 gives the 100 pt reported as width.
    EXPECT_NEAR(MeasureRichLineWidth(plan.Segments()), 76, 0.001);
  }
  // A line already at or over its target stays as measured.
  EXPECT_EQ(Plan(words, PdfAlign::Justify, 76).WordSpacing, 0);
  EXPECT_EQ(Plan(words, PdfAlign::Justify, 70).Width, 76);
}

TEST(Justification, LastAndHardBreakLinesFollowThePolicy) {
  auto hardBreak = Words();
  // The call returns a changed segment, so it has to be assigned back. The break flag sits on the
  // last segment of the line.
  hardBreak.back() = hardBreak.back().WithEndsWithHardBreak();
  PdfParagraphStyle plain;
  PdfParagraphStyle lastToo;
  lastToo.SetJustifyLastLine(true);
  PdfParagraphStyle breaksToo;
  breaksToo.SetJustifyLinesEndingInLineBreak(true);
  struct Case {
    bool hardBreak;
    bool last;
    const PdfParagraphStyle* style;
    double width;
  };
  // Each permission covers its own kind of line. Allowing last lines does not stretch a line with
  // a hard break, and a line that is both last and broken is stretched when breaks alone are
  // allowed. Without a style a last line keeps its 76 pt.
  const Case cases[] = {
      {false, true, &plain, 76},     {false, true, &lastToo, 100},   {false, true, nullptr, 76},
      {true, false, &plain, 76},     {true, false, &breaksToo, 100}, {true, false, &lastToo, 76},
      {true, true, &breaksToo, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.hardBreak << c.last);
    EXPECT_NEAR(Plan(c.hardBreak ? hardBreak : Words(), PdfAlign::Justify, 100, c.style, c.last).Width,
                c.width, 0.001);
  }
  // A policy pinned by a segment wins over the style and the caller's flags.
  RichLineJustificationPolicy pinned;
  // The pinned policy says last line and leaves its own last-line permission off, so the line
  // stays at 76 pt. Either the style, which allows last lines, or the caller's flag, which says
  // this is not one, would have given 100.
  pinned.IsLastLine = true;
  auto pinnedLine = Words();
  pinnedLine[1] = pinnedLine[1].WithJustificationPolicy(pinned);
  EXPECT_EQ(Plan(pinnedLine, PdfAlign::Justify, 100, &lastToo, false).Width, 76);
}

TEST(Justification, WordSpacesGrowToHalfTheirWidthBeforeSharingTheRest) {
  PdfParagraphStyle style;
  style.SetUseWordJustificationSpacing(true);
  // The natural width is 10 + (2 + 10) + (4 + 10) = 36 pt. Half of each space gives the preferred
  // capacities 1 and 2, so the first 3 pt of growth are split one to two. With 4 pt extra, the
  // remaining 1 pt adds 0.5 to each space, giving 1.5 and 2.5.
  const std::vector<RichSeg> line = {TextSegment(u"a", 10), TextSegment(u"b", 10, 2),
                                     TextSegment(u"c", 10, 4)};
  struct Case {
    double extra;
    double first;
    double second;
  };
  const Case cases[] = {
      {2, 2.0 / 3, 4.0 / 3},  // inside the preferred capacities 1 and 2
      {4, 1.5, 2.5},          // preferred filled, the last 1 pt shared by space count
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.extra);
    const auto plan = Plan(line, PdfAlign::Justify, 36 + c.extra, &style);
    // In this mode the growth is written into each leading advance. The line-wide spacing has to
    // stay zero, or the same points would be counted twice when the line is painted.
    EXPECT_EQ(plan.WordSpacing, 0);
    EXPECT_NEAR(plan.Width, 36 + c.extra, 0.001);
    EXPECT_NEAR(plan.Segments()[1].LeadingAdvance() - 2, c.first, 1e-9);
    EXPECT_NEAR(plan.Segments()[2].LeadingAdvance() - 4, c.second, 1e-9);
    EXPECT_NEAR(MeasureRichLineWidth(plan.Segments()), plan.Width, 1e-9);
    // A widened gap must still be marked as a space.
    EXPECT_TRUE(plan.Segments()[1].LeadingSpace());
  }
}

TEST(Justification, TabsLimitWhatMayGrow) {
  PdfParagraphStyle wordSpacing;
  wordSpacing.SetUseWordJustificationSpacing(true);
  const std::vector<const PdfParagraphStyle*> styles = {nullptr, &wordSpacing};
  for (const PdfParagraphStyle* style : styles) {
    SCOPED_TRACE(style != nullptr);
    // A right (or centre, decimal) tab is never stretched: the line stays.
    for (PdfTabAlignment alignment :
         {PdfTabAlignment::Right, PdfTabAlignment::Center, PdfTabAlignment::DecimalSeparator}) {
      // The line measures 10 + (3 + 10) + (40 + 10) + (3 + 10) = 86 pt. Even the space behind the
      // tab stays at 3, so 34 pt of the target remain unused.
      const std::vector<RichSeg> line = {TextSegment(u"a", 10), TextSegment(u"b", 10, 3),
                                         TabSegment(u"9", 10, 40, alignment), TextSegment(u"c", 10, 3)};
      const auto plan = Plan(line, PdfAlign::Justify, 120, style);
      EXPECT_EQ(plan.Width, 86);
      EXPECT_EQ(plan.WordSpacing, 0);
      for (std::size_t i = 0; i < line.size(); ++i)
        EXPECT_EQ(plan.Segments()[i].LeadingAdvance(), line[i].LeadingAdvance());
    }
    // After a left tab only the words behind it grow; the tab keeps its stop.
    const std::vector<RichSeg> line = {TextSegment(u"a", 10), TextSegment(u"b", 10, 3),
                                       TabSegment(u"c", 10, 40, PdfTabAlignment::Left),
                                       TextSegment(u"d", 10, 3), TextSegment(u"e", 10, 3)};
    // The line measures 99 pt, so 21 pt are left for the two spaces behind the tab: 3 + 10.5 =
    // 13.5 each. Line-wide word spacing would also widen the space before the tab, so the growth
    // goes into the advances, with or without a word spacing style.
    const auto plan = Plan(line, PdfAlign::Justify, 120, style);
    EXPECT_NEAR(plan.Width, 120, 0.001);
    EXPECT_EQ(plan.WordSpacing, 0);
    EXPECT_EQ(plan.Segments()[1].LeadingAdvance(), 3);
    EXPECT_EQ(plan.Segments()[2].LeadingAdvance(), 40);
    EXPECT_NEAR(plan.Segments()[3].LeadingAdvance(), 13.5, 0.001);
    EXPECT_NEAR(plan.Segments()[4].LeadingAdvance(), 13.5, 0.001);
  }
}

TEST(Justification, DistributedLineAddsSpacingAfterEveryCharacterButTheLast) {
  PdfParagraphStyle style;
  style.SetJustificationMode(PdfJustificationMode::Distribute);
  const std::vector<RichSeg> ab = {TextSegment(u"ab", 12)};
  const auto plan = Plan(ab, PdfAlign::Justify, 20, &style);
  EXPECT_NEAR(plan.Width, 20, 0.001);
  ASSERT_TRUE(plan.Segments()[0].PreparedGlyphs);
  // Of two characters only the first takes spacing, so the whole 8 pt follow it. The segment's
  // width already includes this extra: 12 + 8 = 20.
  EXPECT_EQ(*plan.Segments()[0].PreparedGlyphs->JustificationAdvances(), (std::vector<double>{8, 0}));
  EXPECT_EQ(plan.Segments()[0].Width(), 20);
  EXPECT_EQ(plan.Segments()[0].JustificationExtra, 8);

  // Spaces count as characters: "a b" spread over "a", " " (b is last).
  const std::vector<RichSeg> spaced = {TextSegment(u"a", 6), TextSegment(u"b", 6, 3)};
  // The line is 15 pt wide and gets 6 pt more, 3 for each of the two spacing points. The share of
  // "a" enters its segment's width, while the share of the space enters the leading advance of the
  // next segment.
  const auto wide = Plan(spaced, PdfAlign::Justify, 21, &style);
  EXPECT_NEAR(wide.Width, 21, 0.001);
  EXPECT_NEAR(wide.Segments()[0].Width(), 6 + 3, 1e-9);
  EXPECT_NEAR(wide.Segments()[1].LeadingAdvance(), 3 + 3, 1e-9);
  // The only character of this segment is the last of the line, so its glyphs must carry no
  // justification.
  EXPECT_FALSE(wide.Segments()[1].PreparedGlyphs && wide.Segments()[1].PreparedGlyphs->HasJustification());
  EXPECT_NEAR(MeasureRichLineWidth(wide.Segments()), 21, 1e-9);

  // An inline element is one character; the last one (b) still takes nothing.
  RichSegFields boxed = TextSegment(u"", 10).Fields();
  boxed.InlineElement =
      std::make_shared<const PdfInlineBox>(core::OfficeLength(10 * core::OfficeLength::kEmuPerPoint),
                                           core::OfficeLength(10 * core::OfficeLength::kEmuPerPoint),
                                           core::OfficeLength(0), PdfInlineBox::Settings{});
  const std::vector<RichSeg> withBox = {TextSegment(u"a", 6), RichSeg(boxed), TextSegment(u"b", 6)};
  // From 22 to 26 pt there are 4 pt to share between "a" and the box, 2 each. The box has no
  // glyphs to hold an advance, so its share shows in its width alone.
  const auto objects = Plan(withBox, PdfAlign::Justify, 26, &style);
  EXPECT_NEAR(objects.Width, 26, 0.001);
  EXPECT_NEAR(objects.Segments()[0].Width(), 8, 1e-9);
  EXPECT_NEAR(objects.Segments()[1].Width(), 12, 1e-9);
  EXPECT_FALSE(objects.Segments()[1].PreparedGlyphs);
  EXPECT_EQ(objects.Segments()[2].Width(), 6);

  // One character has nothing to spread between.
  const std::vector<RichSeg> single = {TextSegment(u"a", 6)};
  EXPECT_EQ(Plan(single, PdfAlign::Justify, 21, &style).Width, 6);
}

TEST(Justification, DistributionKeepsThePreparedGlyphs) {
  PdfParagraphStyle style;
  style.SetJustificationMode(PdfJustificationMode::Distribute);
  std::vector<RichSeg> line = {TextSegment(u"ab", 12)};
  // Spacing is put between glyphs that were encoded earlier, without replacing them. Both commands
  // belong to the same text, but the second has a different encoded string, and planning throws
  // instead of quietly painting other glyphs.
  line[0].PreparedGlyphs = std::make_shared<const core::fonts::PdfTextShowCommand>(
      std::string("6162"), core::fonts::PdfTextShowCommand::Settings{});
  EXPECT_NEAR(Plan(line, PdfAlign::Justify, 20, &style).Width, 20, 0.001);
  line[0].PreparedGlyphs = std::make_shared<const core::fonts::PdfTextShowCommand>(
      std::string("6163"), core::fonts::PdfTextShowCommand::Settings{});
  try {
    Plan(line, PdfAlign::Justify, 20, &style);
    ADD_FAILURE();
  } catch (const core::InvalidOperationError& error) {
    EXPECT_STREQ(error.what(), "Character distribution must retain the prepared encoded glyphs.");
  }
}

TEST(Justification, DistributionWithWordSpacingFillsSpacesThenCharactersThenShares) {
  const auto sans = core::fonts::PdfEmbeddedFontFamily::TryFromSystem("Liberation Sans");
  // The expected numbers below depend on this font's average advance, so the test is skipped when
  // the font is absent.
  if (!sans) GTEST_SKIP() << "Liberation fonts are not installed";
  PdfCreateOptions options;
  // The family is registered in the Helvetica slot so that the fixture segments find its metrics
  // through the options.
  options.RegisterFontFamily(PdfStandardFont::Helvetica, sans);
  PdfParagraphStyle style;
  style.SetJustificationMode(PdfJustificationMode::Distribute);
  style.SetUseWordJustificationSpacing(true);

  // 1/32 of the average advance (1187 of 2048 units) at 10 pt.
  const double perCharacter = 1187.0 / 2048 * 10 / 32;
  const auto capacity = GetWordPreferredCharacterCapacity(TextSegment(u"a", 5), &options);
  ASSERT_TRUE(capacity);
  EXPECT_NEAR(*capacity, perCharacter, 1e-12);
  // Without options there is no capacity at all, which is different from a capacity of zero.
  EXPECT_FALSE(GetWordPreferredCharacterCapacity(TextSegment(u"a", 5), nullptr));

  // Spacing points a, b, the space and c; d is last. The space may take 1.39 first.
  const std::vector<RichSeg> line = {TextSegment(u"ab", 11), TextSegment(u"cd", 11, 2.78)};
  struct Case {
    double extra;
    double space;
    double character;
  };
  // With 2 pt extra, the space first takes 1.39, half of its 2.78, and the three characters take
  // about 0.181 each. The remaining 0.067 pt is split evenly over the four points, about 0.017
  // each. With 1 pt extra the space is not yet full, so the characters get nothing.
  const double rest = (2 - 1.39 - 3 * perCharacter) / 4;
  const Case cases[] = {
      {1, 1, 0},
      {2, 1.39 + rest, perCharacter + rest},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.extra);
    RichLineJustificationRequest request;
    request.Segments = &line;
    request.Alignment = PdfAlign::Justify;
    request.Style = &style;
    request.TargetWidth = 24.78 + c.extra;
    request.Options = &options;
    const auto plan = PlanRichLineJustification(request);
    EXPECT_NEAR(plan.Width, 24.78 + c.extra, 0.001);
    EXPECT_NEAR(plan.Segments()[1].LeadingAdvance(), 2.78 + c.space, 1e-9);
    // Both "a" and "b" are spacing points, so the first segment carries two shares. In the second
    // segment "c" takes one and "d", the last character, none.
    EXPECT_NEAR(plan.Segments()[0].JustificationExtra, 2 * c.character, 1e-9);
    EXPECT_NEAR(plan.Segments()[1].JustificationExtra, c.character, 1e-9);
    // The glyph advances are read only when characters were spaced; in the first case there may be
    // no prepared glyphs to look at.
    if (c.character > 0) {
      ASSERT_TRUE(plan.Segments()[1].PreparedGlyphs);
      EXPECT_NEAR(plan.Segments()[1].PreparedGlyphs->GetJustificationAdvance(0), c.character, 1e-9);
      EXPECT_EQ(plan.Segments()[1].PreparedGlyphs->GetJustificationAdvance(1), 0);
    }
    EXPECT_NEAR(MeasureRichLineWidth(plan.Segments()), plan.Width, 1e-9);
  }
}

TEST(Justification, WrappedJustifiedLinesReachTheFrameWidth) {
  std::u16string text;
  for (int i = 0; i < 40; ++i) text += i % 3 == 0 ? u"lorem " : i % 3 == 1 ? u"ipsum " : u"do ";
  text += u"end";
  const std::vector<PdfTextRunPtr> runs = {PdfTextRun::Normal(text)};
  // Counts the lines the breaker accepted with a compression plan. The check after the loops makes
  // sure squeezed lines really occurred, otherwise the width checks would cover stretching alone.
  int compressed = 0;
  for (double width : {120.0, 151.3, 200.0}) {
    RichRunWrapInput input;
    input.Runs = runs;
    input.MaxWidth = width;
    input.FontSize = 10;
    input.LineHeight = 14;
    const RichWrapResult wrapped = WrapRichRunsWithSpacing(input, nullptr, PdfJustificationMode::InterWord);
    // At least three lines are needed, so that lines other than the first and the last are checked
    // too.
    ASSERT_GT(wrapped.Lines.size(), 2u);
    for (bool wordSpacing : {false, true}) {
      PdfParagraphStyle style;
      style.SetUseWordJustificationSpacing(wordSpacing);
      for (std::size_t i = 0; i < wrapped.Lines.size(); ++i) {
        SCOPED_TRACE(::testing::Message() << width << " " << wordSpacing << " line " << i);
        const auto& segments = wrapped.Lines[i].Segments;
        const bool last = i + 1 == wrapped.Lines.size();
        // Counted in the pass without word spacing only, so that a line is not counted twice for
        // the same width.
        if (!wordSpacing && segments.front().WordCompressionPlan &&
            segments.front().WordCompressionPlan->HasCompression())
          ++compressed;
        const auto plan = Plan(segments, PdfAlign::Justify, width, &style, last);
        // Word spacing applies to every counted space the painter writes.
        int spaces = 0;
        for (const RichSeg& segment : plan.Segments())
          if (segment.LeadingSpace() && segment.Fields().LeadingSpaceJustifiable)
            spaces += segment.Fields().LeadingSpaceCount;
        // Rebuilds the width from the segments and the spacing, independently of the width the
        // plan reports. Spaces that are not justifiable are left out because they take no word
        // spacing.
        const double painted = MeasureRichLineWidth(plan.Segments()) + plan.WordSpacing * spaces;
        EXPECT_NEAR(plan.Width, painted, 0.001);
        const double natural = MeasureRichLineWidth(segments);
        // The breaker may accept a line that is naturally wider than the frame when its spaces can
        // shrink. Such a line has to come down to the frame width even as the last one, while a
        // shorter last line keeps its natural width.
        if (!last)
          EXPECT_NEAR(painted, width, 0.001);
        else if (natural <= width)
          EXPECT_NEAR(painted, natural, 0.001);  // a last line is not stretched
        else
          EXPECT_NEAR(painted, width, 0.001);  // but squeezed when it fits only so
      }
    }
  }
  EXPECT_GT(compressed, 0);
}

TEST(Justification, GlyphClustersStartAtTheirFirstTextIndex) {
  using core::fonts::PdfGlyphInfo;
  // "fi" ligature at 0, then a base and its mark at 2 and 3, listed out of order.
  auto glyphs = std::make_shared<std::vector<PdfGlyphInfo>>();
  PdfGlyphInfo fi;
  fi.Text = u"fi";
  fi.TextIndex = 0;
  fi.Cluster = 0;
  PdfGlyphInfo mark;
  mark.Text = u"\u0301";
  mark.TextIndex = 3;
  mark.Cluster = 2;
  PdfGlyphInfo base;
  base.Text = u"e";
  base.TextIndex = 2;
  base.Cluster = 2;
  *glyphs = {fi, mark, base};
  // The result runs parallel to the glyph list, not to the text. The mark comes before its base in
  // the list and has text index 3, yet it reports 2, the smallest index in its cluster. Taking the
  // first glyph listed would give 3.
  EXPECT_EQ(ResolveRichGlyphClusterStarts(glyphs), (std::vector<std::int32_t>{0, 2, 2}));
  EXPECT_TRUE(ResolveRichGlyphClusterStarts(nullptr).empty());
}

}  // namespace
}  // namespace marlune::pdf
