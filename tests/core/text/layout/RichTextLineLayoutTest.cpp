/*
 * Checks how rich text is broken into lines: wrapping, hard breaks, tabs, clipping, ellipses,
 * merged runs and cancellation. The tests pass runs to LayoutRichTextBlockCore and compare the
 * text, widths, source offsets and clip flags that come back. A fake measuring function stands in
 * for fonts, so at size 10 a UTF-16 unit is 5 wide and expected widths can be worked out by hand.
 * Tests that need a height limit, a call count or a cancelled token call the engine directly,
 * because the Layout helper fixes those.
 */
#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "core/text/layout/OfficeTextLayoutEngine.h"

using marlune::core::CancellationToken;
using marlune::core::OfficeColor;
using marlune::core::text::OfficeRichTextBlockLayout;
using marlune::core::text::OfficeRichTextLine;
using marlune::core::text::OfficeRichTextMeasurement;
using marlune::core::text::OfficeRichTextRun;
using marlune::core::text::OfficeTextLayoutEngine;
using marlune::core::text::OfficeTextOverflowBehavior;
using marlune::core::text::OfficeTextTabStops;

namespace rich_text_line_layout_test {

namespace {

const OfficeColor kBlack(0, 0, 0);
constexpr double kUnbounded = std::numeric_limits<double>::infinity();

// Runs built here share one colour, so two of equal size have the same style and can merge. At
// size 10 their lines are 12 high.
OfficeRichTextRun TextRun(std::u16string text, double size = 10) {
  return {std::move(text), size, kBlack};
}

// Every UTF-16 unit is half the size wide; calls are counted.
struct FakeMeasure {
  int calls = 0;
  OfficeRichTextMeasurement Measurement() {
    // The lambda keeps a pointer to this object, so the FakeMeasure must stay alive and in place
    // while the measurement is in use.
    return OfficeRichTextMeasurement(
        [this](std::u16string_view text, double size, std::u16string_view, std::int32_t) {
          ++calls;
          return static_cast<double>(text.size()) * 0.5 * size;
        });
  }
};

// A layout request whose defaults set no width limit. Run is const and builds a new measurement
// for each call, so a test can change a field and lay out the same request again.
struct Layout {
  explicit Layout(std::vector<OfficeRichTextRun> texts) : runs(std::move(texts)) {}

  std::vector<OfficeRichTextRun> runs;
  double maxWidth = kUnbounded;
  bool wrap = true;
  OfficeTextOverflowBehavior overflow = OfficeTextOverflowBehavior::Clip;
  std::optional<OfficeTextTabStops> tabStops;

  OfficeRichTextBlockLayout Run() const {
    FakeMeasure fake;
    const OfficeRichTextMeasurement measure = fake.Measurement();
    return OfficeTextLayoutEngine::LayoutRichTextBlockCore(runs, measure, maxWidth, kUnbounded, 0, wrap,
                                                           overflow, std::nullopt, false, CancellationToken(),
                                                           true, tabStops, nullptr);
  }
};

// Joins the segments so that a comparison ignores how styles split the line. An advance to a tab
// stop adds nothing, because its segment has empty text.
std::u16string LineText(const OfficeRichTextLine& line) {
  std::u16string text;
  for (const auto& segment : line.Segments()) text += segment.Text();
  return text;
}

std::vector<std::u16string> LineTexts(const OfficeRichTextBlockLayout& layout) {
  std::vector<std::u16string> texts;
  for (const auto& line : layout.Lines) texts.push_back(LineText(line));
  return texts;
}

std::vector<double> LineWidths(const OfficeRichTextBlockLayout& layout) {
  std::vector<double> widths;
  for (const auto& line : layout.Lines) widths.push_back(line.Width());
  return widths;
}

}  // namespace

// Without text the height still follows from a font size: 1 if there are no runs, otherwise the
// largest among them. Sizes 12 and 8 give 14.4, rounded up to 15; using the last run would give
// 10.
TEST(RichTextLineLayout, EmptyInputGivesOneEmptyLineOfTheLargestSize) {
  struct Case {
    std::vector<OfficeRichTextRun> runs;
    double height;
  };
  const std::vector<Case> cases = {
      {{}, 2},                                    // ⌈1 × 1.2⌉
      {{TextRun(u"", 12), TextRun(u"", 8)}, 15},  // ⌈12 × 1.2⌉
  };
  for (const Case& c : cases) {
    const OfficeRichTextBlockLayout layout = Layout{c.runs}.Run();
    ASSERT_EQ(layout.Lines.size(), 1u);
    EXPECT_TRUE(layout.Lines[0].Segments().empty());
    EXPECT_EQ(layout.Lines[0].Height(), c.height);
    EXPECT_EQ(layout.LineHeight, c.height);
    EXPECT_EQ(layout.Height, c.height);
    EXPECT_FALSE(layout.IsClipped);
  }
}

// "aaa bbb" is 7 × 5 = 35 wide, so 35 holds it, while 34.99 moves "bbb" down and then "ccc" as
// well. SourceEnd includes a consumed space: the first line ends at 8 though it shows 7 units, so
// the next line starts without a gap.
TEST(RichTextLineLayout, WrapsAtSpacesWithExactFitsStayingAndOverflowingSpacesConsumed) {
  struct Case {
    double maxWidth;
    std::vector<std::u16string> texts;
    std::vector<double> widths;
    std::vector<std::int32_t> sourceEnds;
  };
  const std::vector<Case> cases = {
      // "bbb" ends exactly at 35; the space after it is consumed by the break.
      {35, {u"aaa bbb", u"ccc"}, {35, 15}, {8, 11}},
      // The space that fits stays at the end of its line and counts.
      {34.99, {u"aaa ", u"bbb ", u"ccc"}, {20, 20, 15}, {4, 8, 11}},
  };
  for (const Case& c : cases) {
    Layout request{{TextRun(u"aaa bbb ccc")}};
    request.maxWidth = c.maxWidth;
    const OfficeRichTextBlockLayout layout = request.Run();
    EXPECT_EQ(LineTexts(layout), c.texts) << c.maxWidth;
    EXPECT_EQ(LineWidths(layout), c.widths) << c.maxWidth;
    std::vector<std::int32_t> ends;
    for (const auto& line : layout.Lines) ends.push_back(line.SourceEnd);
    EXPECT_EQ(ends, c.sourceEnds) << c.maxWidth;
    EXPECT_TRUE(layout.Lines.back().EndsText);
    EXPECT_FALSE(layout.IsClipped);
  }
}

// SourceEnd is an offset into the joined text of the runs, so the split "\r" and "\n" give 3 just
// as "a\r\nb" does. Taking the halves as two breaks would put an empty line between "a" and "b".
TEST(RichTextLineLayout, LineBreaksCountOncePerSequenceEvenAcrossRuns) {
  struct Case {
    std::vector<OfficeRichTextRun> runs;
    std::int32_t firstLineEnd;  // just past the break's last unit
  };
  const std::vector<Case> cases = {
      {{TextRun(u"a\r\nb")}, 3},
      {{TextRun(u"a\r"), TextRun(u""), TextRun(u"\nb")}, 3},
      {{TextRun(u"a\nb")}, 2},
      {{TextRun(u"a\rb")}, 2},
  };
  for (const Case& c : cases) {
    const OfficeRichTextBlockLayout layout = Layout{c.runs}.Run();
    EXPECT_EQ(LineTexts(layout), (std::vector<std::u16string>{u"a", u"b"}));
    EXPECT_EQ(layout.Lines[0].SourceEnd, c.firstLineEnd);
  }
  // A lone carriage return at the end breaks after itself: an empty last line.
  const OfficeRichTextBlockLayout trailing = Layout{{TextRun(u"a\r")}}.Run();
  EXPECT_EQ(LineTexts(trailing), (std::vector<std::u16string>{u"a", u""}));
  EXPECT_EQ(trailing.Lines[0].SourceEnd, 2);
}

// Without stops, a tab becomes spaces: two after "ab", a full four after "abcd". In "x" plus
// "abc\td" the column is 3 within the second run, so one space follows; counting from the line
// start would give column 4 and four spaces. Passing stops also keeps leading spaces.
TEST(RichTextLineLayout, LeadingSpacesAndTabsWithoutStops) {
  struct Case {
    std::vector<OfficeRichTextRun> runs;
    bool withStops;
    std::u16string text;
  };
  const OfficeTextTabStops stops({}, 36, 0);
  const std::vector<Case> cases = {
      {{TextRun(u"  a b")}, false, u"a b"},
      {{TextRun(u"  a b")}, true, u"  a b"},
      // Spaces from a tab are dropped at a line start as well.
      {{TextRun(u"\ta")}, false, u"a"},
      // Up to the next column of four, counted from the run's start.
      {{TextRun(u"ab\tc")}, false, u"ab  c"},
      {{TextRun(u"x"), TextRun(u"abc\td")}, false, u"xabc d"},
      {{TextRun(u"abcd\te")}, false, u"abcd    e"},
      // A no-break space breaks and is measured as a space.
      {{TextRun(u"a\u00A0b")}, false, u"a b"},
  };
  for (const Case& c : cases) {
    Layout request{c.runs};
    if (c.withStops) request.tabStops = stops;
    EXPECT_EQ(LineText(request.Run().Lines.at(0)), c.text);
  }
}

// An "e" with its accent is 2 units and 10 wide, so a limit of 12 holds one and 20 holds two. The
// family emoji is 8 units and 40 wide, yet stays whole at 15, because a cut would break the joined
// sequence.
TEST(RichTextLineLayout, LongWordsBreakBetweenTextElementsOnly) {
  struct Case {
    std::u16string word;
    double maxWidth;
    std::vector<std::u16string> lines;
  };
  const std::u16string family = u"\U0001F468\u200D\U0001F469\u200D\U0001F467";
  const std::vector<Case> cases = {
      {u"e\u0301e\u0301e\u0301", 12, {u"e\u0301", u"e\u0301", u"e\u0301"}},
      {u"e\u0301e\u0301e\u0301", 20, {u"e\u0301e\u0301", u"e\u0301"}},
      // The sequence is wider than the line and takes one of its own.
      {u"a" + family + u"b", 15, {u"a", family, u"b"}},
  };
  for (const Case& c : cases) {
    Layout request{{TextRun(c.word)}};
    request.maxWidth = c.maxWidth;
    const OfficeRichTextBlockLayout layout = request.Run();
    EXPECT_EQ(LineTexts(layout), c.lines) << c.maxWidth;
    EXPECT_EQ(layout.Lines.back().SourceEnd, static_cast<std::int32_t>(c.word.size()));
  }
}

// Eight letters are 40 wide against a limit of 30. The dots take 15 and leave room for three
// letters. The second line stays 40 wide while ClipsHorizontally is false, so that flag does not
// promise that the lines fit.
TEST(RichTextLineLayout, UnwrappedOverflowClipsOrShortensTheFirstLineOnly) {
  Layout request{{TextRun(u"aaaaaaaa\nbbbbbbbb")}};
  request.maxWidth = 30;
  request.wrap = false;

  const OfficeRichTextBlockLayout clipped = request.Run();
  EXPECT_EQ(LineTexts(clipped), (std::vector<std::u16string>{u"aaaaaaaa", u"bbbbbbbb"}));
  EXPECT_TRUE(clipped.IsClipped);
  EXPECT_TRUE(clipped.ClipsHorizontally);

  request.overflow = OfficeTextOverflowBehavior::Ellipsis;
  const OfficeRichTextBlockLayout shortened = request.Run();
  EXPECT_EQ(LineTexts(shortened), (std::vector<std::u16string>{u"aaa...", u"bbbbbbbb"}));
  EXPECT_EQ(LineWidths(shortened), (std::vector<double>{30, 40}));
  EXPECT_TRUE(shortened.IsClipped);
  EXPECT_FALSE(shortened.ClipsHorizontally);

  // Only an overflowing first line is shortened.
  request.runs = {TextRun(u"aa\nbbbbbbbb")};
  EXPECT_EQ(LineTexts(request.Run()), (std::vector<std::u16string>{u"aa", u"bbbbbbbb"}));
}

// 5000 breaks would make 5001 lines. Reaching the cap sets IsClipped although no width or height
// limit applies, and the last kept line does not claim to end the text.
TEST(RichTextLineLayout, TheBlockHoldsAtMost4096Lines) {
  std::u16string text;
  for (int i = 0; i < 5000; ++i) text += u"a\n";
  const OfficeRichTextBlockLayout layout = Layout{{TextRun(text)}}.Run();
  EXPECT_EQ(layout.Lines.size(), 4096u);
  EXPECT_TRUE(layout.IsClipped);
  EXPECT_FALSE(layout.Lines.back().EndsText);
}

// The text is 2000 × 5 + 4 = 10004 units long. The call count guards the cost: measuring word by
// word would still give the right width but fail here.
TEST(RichTextLineLayout, RunsOfOneStyleMergeAndAnUnwrappedLineIsMeasuredOnce) {
  std::u16string text;
  for (int i = 0; i < 2000; ++i) text += u"word ";
  FakeMeasure fake;
  const OfficeRichTextMeasurement measure = fake.Measurement();
  const OfficeRichTextBlockLayout layout = OfficeTextLayoutEngine::LayoutRichTextBlockCore(
      {TextRun(text), TextRun(u"tail")}, measure, kUnbounded, kUnbounded, 0, false,
      OfficeTextOverflowBehavior::Clip, std::nullopt, false, CancellationToken(), true, std::nullopt,
      nullptr);
  ASSERT_EQ(layout.Lines.size(), 1u);
  EXPECT_EQ(layout.Lines[0].Segments().size(), 1u);
  EXPECT_EQ(layout.Width, 10004 * 5.0);
  EXPECT_EQ(fake.calls, 1);
}

// The superscript is laid out at 6.5 instead of 10, which is also the distance from -8.46 to
// -1.96. Both variables start at 0 and must be replaced, since taking the maximum with that 0
// would leave the bottom at 0.
TEST(RichTextLineLayout, ScriptSegmentsSpanTheirShiftedExtents) {
  const OfficeRichTextRun superscript(u"a", 10, kBlack, false, false, false, {}, false, std::nullopt,
                                      marlune::core::text::OfficeTextDecorationStyle::None,
                                      marlune::core::text::OfficeTextDecorationStyle::None,
                                      marlune::core::text::OfficeTextBaseline::Superscript);
  const OfficeRichTextBlockLayout layout = Layout{{superscript}}.Run();
  double top = 0;
  double bottom = 0;
  OfficeTextLayoutEngine::ResolveRichTextVerticalExtents(layout.Lines.at(0).Segments(), top, bottom);
  EXPECT_NEAR(top, -8.46, 1e-12);
  EXPECT_NEAR(bottom, -1.96, 1e-12);
  EXPECT_EQ(layout.Lines[0].Height(), 8);  // ⌈6.5 × 1.2⌉
}

// With an ellipsis, a dropped line is marked even where the kept "aaa" fits the width; at width 20
// it shrinks to "a...", which is 4 × 5. A height of 36 holds three lines exactly, so nothing is
// clipped and no dots appear.
TEST(RichTextLineLayout, LinesBelowTheFrameAreDroppedAndTheLastKeptMayEndInAnEllipsis) {
  struct Case {
    double maxHeight;
    double maxWidth;
    OfficeTextOverflowBehavior overflow;
    std::vector<std::u16string> lines;
  };
  // Lines are 12 high; the first line always stays.
  const std::vector<Case> cases = {
      {5, kUnbounded, OfficeTextOverflowBehavior::Clip, {u"aaa"}},
      {5, kUnbounded, OfficeTextOverflowBehavior::Ellipsis, {u"aaa..."}},
      {5, 20, OfficeTextOverflowBehavior::Ellipsis, {u"a..."}},
      {24.005, kUnbounded, OfficeTextOverflowBehavior::Clip, {u"aaa", u"bbb"}},
      {36, kUnbounded, OfficeTextOverflowBehavior::Ellipsis, {u"aaa", u"bbb", u"ccc"}},
  };
  for (const Case& c : cases) {
    FakeMeasure fake;
    const OfficeRichTextMeasurement measure = fake.Measurement();
    const OfficeRichTextBlockLayout layout = OfficeTextLayoutEngine::LayoutRichTextBlockCore(
        {TextRun(u"aaa\nbbb\nccc")}, measure, c.maxWidth, c.maxHeight, 0, true, c.overflow, std::nullopt,
        false, CancellationToken(), true, std::nullopt, nullptr);
    EXPECT_EQ(LineTexts(layout), c.lines) << c.maxHeight;
    EXPECT_EQ(layout.IsClipped, c.lines.size() < 3) << c.maxHeight;
    EXPECT_EQ(layout.Height, 12.0 * static_cast<double>(c.lines.size()));
  }
}

// In the first case the dots leave 25 - 15 = 10, which "aa" fills, so the ellipsis joins the
// earlier segment and the later one disappears. In the second the tab uses 20 of 50, and "bbb..."
// fills the other 30.
TEST(RichTextLineLayout, AnEllipsisCutsIntoEarlierSegmentsAndKeepsTabAdvances) {
  struct Case {
    std::vector<OfficeRichTextRun> runs;
    std::optional<OfficeTextTabStops> stops;
    std::vector<std::u16string> segments;
    std::vector<double> widths;
  };
  const OfficeRichTextRun bold(u"aa", 10, kBlack, true);
  const std::vector<Case> cases = {
      // Nothing of "bbbb" fits with "...", so the cut moves into "aa".
      {{bold, TextRun(u"bbbb")}, std::nullopt, {u"aa..."}, {25}},
      // The advance to the stop at 20 stays 20 wide.
      {{TextRun(u"\tbbbbbbbb")},
       OfficeTextTabStops({{20, marlune::core::text::OfficeTextTabAlignment::Left, u"."}}, 36, 0),
       {u"", u"bbb..."},
       {20, 30}},
  };
  for (const Case& c : cases) {
    Layout request{c.runs};
    request.maxWidth = c.stops ? 50 : 25;
    request.wrap = false;
    request.overflow = OfficeTextOverflowBehavior::Ellipsis;
    request.tabStops = c.stops;
    const OfficeRichTextBlockLayout layout = request.Run();
    std::vector<std::u16string> texts;
    std::vector<double> widths;
    for (const auto& segment : layout.Lines.at(0).Segments()) {
      texts.push_back(segment.Text());
      widths.push_back(segment.Width());
    }
    EXPECT_EQ(texts, c.segments);
    EXPECT_EQ(widths, c.widths);
  }
}

// The token is cancelled before the call, so the outcome does not depend on timing. Cancellation
// arrives as an exception, not as a partial layout.
TEST(RichTextLineLayout, ACancelledLayoutRaisesAndReturnsNothing) {
  marlune::core::CancellationSource source;
  source.Cancel();
  FakeMeasure fake;
  const OfficeRichTextMeasurement measure = fake.Measurement();
  EXPECT_THROW(OfficeTextLayoutEngine::LayoutRichTextBlockCore(
                   {TextRun(u"a b")}, measure, 100, kUnbounded, 0, true, OfficeTextOverflowBehavior::Clip,
                   std::nullopt, false, source.Token(), true, std::nullopt, nullptr),
               marlune::core::OperationCanceledError);
}

}  // namespace rich_text_line_layout_test
