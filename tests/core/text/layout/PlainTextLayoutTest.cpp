/*
 * Exercises plain text layout from the raw string to the finished block, with simple fake measures
 * so that expected widths can be worked out by hand. Text is cut to a limit and its tabs become
 * spaces, then wrapping or trimming turns it into lines. Further steps shrink the font, clip the
 * lines to a height, or enlarge the block for painted ink. The line functions report lost text
 * through a flag passed by reference, the block functions in the layout they return. The last two
 * tests cover text stacked one element to a line.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/text/layout/OfficeDrawingTextLayout.h"
#include "core/text/layout/OfficeTextLayoutEngine.h"

using marlune::core::InvalidDataError;
using marlune::core::text::OfficeDrawingTextLayout;
using marlune::core::text::OfficeTextBlockLayout;
using marlune::core::text::OfficeTextLayoutEngine;
using marlune::core::text::OfficeTextLine;
using marlune::core::text::OfficeTextOverflowBehavior;
using marlune::core::text::OfficeTextParagraphIndent;

namespace plain_text_layout_test {

namespace {

constexpr double kUnbounded = std::numeric_limits<double>::infinity();
constexpr auto kClip = OfficeTextOverflowBehavior::Clip;
constexpr auto kEllipsis = OfficeTextOverflowBehavior::Ellipsis;

// Every UTF-16 unit is half the size wide.
double HalfSize(std::u16string_view text, double size) {
  return static_cast<double>(text.size()) * 0.5 * size;
}

std::vector<std::u16string> Texts(const std::vector<OfficeTextLine>& lines) {
  std::vector<std::u16string> texts;
  for (const OfficeTextLine& line : lines) texts.push_back(line.Text);
  return texts;
}

// At size 10 a unit is 5 wide, so a width of 35 holds seven units. The truncated flag and the line
// offsets are dropped here; a test that needs them calls `WrapLines` itself.
std::vector<std::u16string> Wrap(std::u16string_view text, double maxWidth,
                                 const std::optional<OfficeTextParagraphIndent>& indent = std::nullopt) {
  bool truncated = false;
  return Texts(OfficeTextLayoutEngine::WrapLines(text, HalfSize, truncated, indent, maxWidth, 10));
}

}  // namespace

TEST(PlainTextLayout, TextIsLimitedOutsideSurrogatePairsAndTabsExpandByColumn) {
  std::u16string text(100'001, u'a');
  // The limit is 100,000 units, so a plain cut would end in this high surrogate. It is dropped as
  // well, which leaves 99,999.
  text[99'999] = u'\xD83D';
  bool truncated = false;
  EXPECT_EQ(OfficeTextLayoutEngine::LimitLayoutText(text, truncated).size(), 99'999u);
  EXPECT_TRUE(truncated);
  // Text of exactly the limit is kept whole, and the flag left true by the call above is set back
  // to false.
  EXPECT_EQ(OfficeTextLayoutEngine::LimitLayoutText(std::u16string(100'000, u'a'), truncated).size(),
            100'000u);
  EXPECT_FALSE(truncated);

  // `a` ends at column 1, so its tab becomes three spaces. `bcde` ends at column 8, already a tab
  // stop, so its tab becomes four. The line break restarts the column count.
  EXPECT_EQ(OfficeTextLayoutEngine::ExpandTabs(u"a\tbcde\tf\n\tg", 4), u"a   bcde    f\n    g");
  // A tab size of 0 still gives one space, which keeps the text around the tab apart.
  EXPECT_EQ(OfficeTextLayoutEngine::ExpandTabs(u"\t", 0), u" ");
}

TEST(PlainTextLayout, WrappingKeepsWordsWholeAndDropsSpacesThatDoNotFit) {
  struct Case {
    std::u16string text;
    double maxWidth;
    std::vector<std::u16string> lines;
  };
  // "aaa bbb" is exactly 35 wide and still fits, so the limit is inclusive. Spaces at a wrap
  // vanish from both lines, and blank text yields one empty line rather than none. CR LF counts as
  // a single break. In the last case the frame is narrower than any cluster, yet each line takes
  // one, so wrapping still moves forward and combining marks stay with their letters.
  const std::vector<Case> cases = {
      {u"aaa bbb ccc", 35, {u"aaa bbb", u"ccc"}},
      {u"aaa bbb ccc", 34.99, {u"aaa", u"bbb", u"ccc"}},
      {u"aaa    bbb", 30, {u"aaa", u"bbb"}},
      {u"", 30, {u""}},
      {u"  \t ", 30, {u""}},
      {u"a\r\n\r\nb\rc", 30, {u"a", u"", u"b", u"c"}},
      // Over-long words: at the last line-break opportunity, else between clusters.
      {u"abcdefghij", 20, {u"abcd", u"efgh", u"ij"}},
      {u"well-known", 35, {u"well-", u"known"}},
      {u"e\u0301e\u0301e\u0301", 15, {u"e\u0301", u"e\u0301", u"e\u0301"}},
      {u"x e\u0301", 2, {u"x", u"e\u0301"}},
  };
  for (const Case& c : cases) EXPECT_EQ(Wrap(c.text, c.maxWidth), c.lines) << c.maxWidth;

  bool truncated = false;
  // The first line starts at 10, so "aa bb", 25 wide, would reach 35 and is wrapped; without the
  // indent it would fit in 30. The continuation starts at 4, and the line after the break is a new
  // paragraph, back at 10.
  const std::vector<OfficeTextLine> lines = OfficeTextLayoutEngine::WrapLines(
      u"aa bb\ncc", HalfSize, truncated, OfficeTextParagraphIndent{10, 4}, 30, 10);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(std::make_pair(lines[0].Offset, lines[0].Width), std::make_pair(10.0, 10.0));
  EXPECT_EQ(lines[1].Offset, 4);
  EXPECT_EQ(lines[2].Offset, 10);
}

TEST(PlainTextLayout, ASpaceThatDoesNotFitStillSeparatesItsWords) {
  // The space is wider than the narrow word after it.
  const auto wideSpaces = [](std::u16string_view text, double) {
    double width = 0;
    for (char16_t unit : text) width += unit == u' ' ? 10 : 1;
    return width;
  };
  bool truncated = false;
  // "abcd" is 4 wide and "i" is 1, together exactly the 5 available. If the 10 wide space were
  // dropped and forgotten, the two words would join up as "abcdi" on one line.
  const std::vector<OfficeTextLine> lines =
      OfficeTextLayoutEngine::WrapLines(u"abcd i", wideSpaces, truncated, std::nullopt, 5, 10);
  EXPECT_EQ(Texts(lines), (std::vector<std::u16string>{u"abcd", u"i"}));
}

TEST(PlainTextLayout, WrappingIsBoundedInLinesAndMeasuredWork) {
  bool truncated = false;
  std::u16string breaks(5000, u'\n');
  EXPECT_EQ(OfficeTextLayoutEngine::WrapLines(breaks, HalfSize, truncated, std::nullopt, 30, 10).size(),
            4096u);
  EXPECT_TRUE(truncated);

  // Long lines measure whole candidate lines: 100,000 units in one line
  // cost far beyond the work limit.
  std::u16string words;
  while (words.size() < 99'990) words += u"a ";
  // The text stays below the 100,000 unit limit, so its length alone is no reason to cut it. About
  // 50,000 words are each tried against a growing line, averaging some 50,000 units: about 2.5
  // billion units measured.
  EXPECT_THROW(OfficeTextLayoutEngine::WrapLines(words, HalfSize, truncated, std::nullopt, kUnbounded, 10),
               InvalidDataError);
}

TEST(PlainTextLayout, AnEllipsisKeepsWholeTextElementsThatFit) {
  struct Case {
    std::u16string text;
    double maxWidth;
    std::u16string line;
    bool truncated;
  };
  // The dots count towards the width: eight units make 40, so five units and "..." are kept, and
  // the partial ninth unit of 44.9 gains nothing. In the last case one accented letter with the
  // dots is 25 wide; a second would make 35, and half a letter is not kept.
  const std::vector<Case> cases = {
      {u"abc defgh", 40, u"abc d...", true},  // the first word, the space, one letter
      {u"abc defgh", 44.9, u"abc d...", true},
      {u"abc defgh", 45, u"abc defgh", false},
      {u"abcd", 14.99, u"", true},  // "..." alone does not fit
      {u"abcd", 15, u"...", true},
      {u"e\u0301e\u0301e\u0301", 29.99, u"e\u0301...", true},
  };
  for (const Case& c : cases) {
    bool truncated = false;
    const OfficeTextLine line =
        OfficeTextLayoutEngine::TrimLineToWidth(c.text, HalfSize, c.maxWidth, 10, truncated);
    EXPECT_EQ(line.Text, c.line) << c.maxWidth;
    // The reported width is that of the shortened text including its dots, or 0 when nothing fits.
    EXPECT_EQ(line.Width, HalfSize(c.line, 10));
    EXPECT_EQ(truncated, c.truncated);
  }
}

TEST(PlainTextLayout, ALongEllipsisSearchBisectsAndBoundsItsScanOfNonMonotoneWidths) {
  // 10,000 elements at 5 each; the slice of `narrow` elements measures 0,
  // and so does the one of 103, which makes the widths non-monotone next
  // to the bisected answer of 100.
  const auto measureWith = [](std::size_t narrow, std::uint64_t& measured) {
    return [narrow, &measured](std::u16string_view text, double size) {
      // The callback counts the units it is given, so the test can limit the work done and not
      // just check the answer. The counter is captured by reference and must outlive the callback.
      measured += text.size();
      const std::size_t kept = text.size() - 3;
      return kept == narrow || kept == 103 ? 0.0 : HalfSize(text, size);
    };
  };
  const std::u16string text(10'000, u'a');
  std::uint64_t measured = 0;
  // Bisection alone would settle near 100, since (100 + 3) * 5 = 515. The longer slice of 9,000 is
  // found because counting down to it from 10,000 costs only about 9.5 million units.
  EXPECT_EQ(
      OfficeTextLayoutEngine::FindFittingTextElementSlice(text, measureWith(9'000, measured), u"...", 515, 10)
          .size(),
      9'003u);
  measured = 0;
  // Counting down to 6,000 would take about 32 million units, beyond the bound checked below. The
  // search gives up on that slice and answers with 103 elements, found close to the bisected 100.
  EXPECT_EQ(
      OfficeTextLayoutEngine::FindFittingTextElementSlice(text, measureWith(6'000, measured), u"...", 515, 10)
          .size(),
      106u);
  EXPECT_LE(measured, 20'100'000u);
}

TEST(PlainTextLayout, SingleLinesAreShortenedClippedOrShrunk) {
  struct Case {
    OfficeTextOverflowBehavior overflow;
    bool shrinkToFit;
    double minimumFontSize;
    std::u16string line;
    double fontSize;
    bool truncated;
  };
  // "abcdefgh" at 10 is 40 wide in a frame 20 wide.
  const std::vector<Case> cases = {
      {kEllipsis, false, 6, u"a...", 10, true},
      {kClip, false, 6, u"abcdefgh", 10, true},
      {kClip, true, 6, u"abcdefgh", 6, true},
      {kClip, true, 1, u"abcdefgh", 10 * 0.5, false},
  };
  for (const Case& c : cases) {
    const OfficeTextBlockLayout layout = OfficeTextLayoutEngine::LayoutTextBlock(
        u"abcdefgh", HalfSize, std::nullopt, c.overflow, c.shrinkToFit, false, c.minimumFontSize, 1.2,
        kUnbounded, 20, 10);
    ASSERT_EQ(layout.Lines.size(), 1u);
    EXPECT_EQ(layout.Lines[0].Text, c.line);
    EXPECT_NEAR(layout.FontSize, c.fontSize, 10.0 / 1024);
    // The search may stop slightly below the exact size but must not pass it, because a larger
    // font would overflow the frame.
    EXPECT_LE(layout.FontSize, c.fontSize);
    EXPECT_EQ(layout.Truncated, c.truncated);
  }
  // Empty text has no width to fit, so the size stays at 10.
  EXPECT_EQ(OfficeTextLayoutEngine::FitSingleLineFontSize(u"", HalfSize, 10, 1, 0, 10), 10);
}

TEST(PlainTextLayout, HeightClippingKeepsOneLineAndEndsTheLastInAnEllipsis) {
  const std::vector<OfficeTextLine> lines{{10, 0, u"ab"}, {10, 0, u"cd"}, {10, 0, u"ef"}};
  struct Case {
    OfficeTextOverflowBehavior overflow;
    double maxHeight;
    double maxWidth;
    std::vector<std::u16string> lines;
  };
  // Lines are 12 high: 24 holds two, and 3 holds none, but one line is kept anyway. "ab..." is 25
  // wide, so in a frame of 20 the ellipsis also costs the "b". Clipping leaves the kept lines as
  // they are.
  const std::vector<Case> cases = {
      {kEllipsis, 24, 100, {u"ab", u"cd..."}}, {kEllipsis, 3, 100, {u"ab..."}},
      {kEllipsis, 3, 20, {u"a..."}},           {kClip, 3, 100, {u"ab"}},
      {kClip, 36, 100, {u"ab", u"cd", u"ef"}},
  };
  for (const Case& c : cases) {
    const OfficeTextBlockLayout layout = OfficeTextLayoutEngine::ClipTextBlockToHeight(
        lines, HalfSize, c.overflow, false, c.maxHeight, c.maxWidth, 12, 10);
    EXPECT_EQ(Texts(layout.Lines), c.lines) << c.maxHeight;
    EXPECT_EQ(layout.Truncated, c.lines.size() < 3);
    // The height follows the lines kept, so the single line reports 12 even where only 3 was
    // allowed.
    EXPECT_EQ(layout.Height, 12.0 * static_cast<double>(c.lines.size()));
  }
}

TEST(PlainTextLayout, PaintedInkGrowsTheBlockOnlyBeyondRounding) {
  // One line of size 10 in a 20-high block: its baseline is at 13.4.
  OfficeTextBlockLayout layout;
  layout.Lines = {{5, 0, u"x"}};
  layout.FontSize = 10;
  layout.LineHeight = 20;
  layout.Height = 20;
  struct Case {
    double top;
    double bottom;
    double height;
    double overhang;
    double required;
  };
  // Ink from -2 to 21 makes the block 23 high with 2 of it above the top, more than the 21
  // allowed. An excess of 5e-10 counts as rounding and leaves the height at 20. Ink inside the
  // block does not make it smaller.
  const std::vector<Case> cases = {
      {-2, 21, 23, 2, 23},
      {0, 20.0000000005, 20, 0, 20.0000000005},
      {1, 15, 20, 0, 20},
  };
  for (const Case& c : cases) {
    const OfficeDrawingTextLayout::PlainPaint paint = [&](std::u16string_view, double) {
      // Ink is given relative to the baseline, so subtracting 13.4 turns the block positions of
      // the case into what the layout expects.
      return std::pair{c.top - 13.4, c.bottom - 13.4};
    };
    const OfficeTextBlockLayout painted = OfficeDrawingTextLayout::IncludePaintedHeight(layout, paint, 21);
    EXPECT_NEAR(painted.Height, c.height, 1e-12);
    EXPECT_NEAR(painted.TopOverhang, c.overhang, 1e-12);
    EXPECT_EQ(painted.Truncated, c.height > 21.01);
    EXPECT_NEAR(OfficeDrawingTextLayout::RequiredFrameHeight(layout, paint), c.required, 1e-9);
  }
}

TEST(PlainTextLayout, AWrappedFitTakesItsFirstGuessOrBisectsDownToTheMinimum) {
  struct Case {
    double maxWidth;
    double maxHeight;
    double fontSize;
    bool truncated;
  };
  // "aaaa" at 20 is 40 wide and its line 24 high.
  const std::vector<Case> cases = {
      {40, 24, 20, false},  // fits as it is
      {40, 12, 10, false},  // the first guess, half the height, fits
      {40, 1, 6, true},     // not even the minimum fits
  };
  for (const Case& c : cases) {
    const OfficeTextBlockLayout layout = OfficeTextLayoutEngine::FitWrappedTextCore(
        u"aaaa", HalfSize, nullptr, std::nullopt, 6, 1.2, c.maxHeight, c.maxWidth, 20);
    EXPECT_DOUBLE_EQ(layout.FontSize, c.fontSize) << c.maxHeight;
    EXPECT_EQ(layout.Truncated, c.truncated);
  }
  // Ink reaching 4 below each line makes the first guess too large: the
  // size is bisected until text and ink fit.
  const OfficeDrawingTextLayout::PlainPaint deep = [](std::u16string_view, double size) {
    return std::pair{-0.84 * size, 4.0};
  };
  // At size 10 the baseline is at 9.4, so the ink ends at 13.4, past the 12 allowed. In general it
  // ends at 0.94 * size + 4, which fits up to a size of about 8.5.
  const OfficeTextBlockLayout layout =
      OfficeTextLayoutEngine::FitWrappedTextCore(u"aaaa", HalfSize, deep, std::nullopt, 6, 1.2, 12, 40, 20);
  EXPECT_LT(layout.FontSize, 10);
  EXPECT_GT(layout.FontSize, 6);
  EXPECT_LE(layout.Height, 12);
  EXPECT_FALSE(layout.Truncated);
}

TEST(StackedTextLayout, OneTextElementPerLineWithoutLineBreaks) {
  const auto stack = [](std::u16string_view text, double maxHeight = kUnbounded,
                        double maxWidth = kUnbounded) {
    return OfficeTextLayoutEngine::LayoutStackedTextBlockCore(text, HalfSize, nullptr, false, 6, 1.2,
                                                              maxHeight, maxWidth, 10);
  };
  EXPECT_EQ(Texts(stack(u"ab\r\nc\nd").Lines), (std::vector<std::u16string>{u"a", u"b", u"c", u"d"}));
  // Two regional indicators form one flag, and a letter keeps its combining mark, so four and two
  // units each count as a single element.
  EXPECT_EQ(Texts(stack(u"\U0001F1F9\U0001F1F7e\u0301").Lines),
            (std::vector<std::u16string>{u"\U0001F1F9\U0001F1F7", u"e\u0301"}));

  // Line breaks add no lines of their own, but text made up of nothing else still gives one empty
  // line, 10 * 1.2 = 12 high.
  const OfficeTextBlockLayout empty = stack(u"\r\n\n");
  EXPECT_EQ(Texts(empty.Lines), (std::vector<std::u16string>{u""}));
  EXPECT_EQ(empty.Height, 12);
  EXPECT_FALSE(empty.Truncated);

  const OfficeTextBlockLayout many = stack(std::u16string(5000, u'x'));
  EXPECT_EQ(many.Lines.size(), 4096u);
  EXPECT_TRUE(many.Truncated);

  // Three lines of five fit; the third ends in "..." or what of it fits.
  EXPECT_EQ(Texts(stack(u"abcde", 36).Lines), (std::vector<std::u16string>{u"a", u"b", u"c..."}));
  // "c..." needs 20 and the frame has 15, just enough for the dots, so the letter is given up.
  EXPECT_EQ(Texts(stack(u"abcde", 36, 15).Lines), (std::vector<std::u16string>{u"a", u"b", u"..."}));
}

TEST(StackedTextLayout, ShrinkingFitsTheColumnDownToTheMinimum) {
  const auto fit = [](double maxHeight, double maxWidth) {
    return OfficeTextLayoutEngine::LayoutStackedTextBlockCore(u"abc", HalfSize, nullptr, true, 6, 1,
                                                              maxHeight, maxWidth, 20);
  };
  EXPECT_EQ(fit(60, 10).FontSize, 20);
  // Three lines share a height of 30, so the exact answer is 10; the search may end a little below
  // it.
  const double shrunk = fit(30, 10).FontSize;
  EXPECT_LE(shrunk, 10);
  EXPECT_GT(shrunk, 9.9);
  EXPECT_EQ(fit(60, 1).FontSize, 6);  // too wide even at the minimum
}

}  // namespace plain_text_layout_test
