/*
 * Checks how far a tab moves the pen and what it leaves on a laid-out line. Two tests split a run
 * into tokens and ask ResolveTabAdvance directly for the distance and the chosen stop. The others
 * go through LayOut, so that wrapping, clipping and leaders are covered with the same stops. A
 * fixed-width measure replaces real fonts, which lets the expected numbers be worked out by hand:
 * at size 10 each UTF-16 unit is 5 wide.
 */
#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "core/text/layout/OfficeTextLayoutEngine.h"
#include "core/text/layout/rich/RichTextToken.h"
#include "core/text/layout/tabs/OfficeTextTabAdvance.h"

using marlune::core::CancellationToken;
using marlune::core::OfficeColor;
using marlune::core::text::CreateRichTextTokens;
using marlune::core::text::OfficeRichTextBlockLayout;
using marlune::core::text::OfficeRichTextMeasurement;
using marlune::core::text::OfficeRichTextRun;
using marlune::core::text::OfficeTextLayoutEngine;
using marlune::core::text::OfficeTextOverflowBehavior;
using marlune::core::text::OfficeTextTabAlignment;
using marlune::core::text::OfficeTextTabLeaderBudget;
using marlune::core::text::OfficeTextTabLineLeader;
using marlune::core::text::OfficeTextTabLineLeaderStyle;
using marlune::core::text::OfficeTextTabStop;
using marlune::core::text::OfficeTextTabStops;
using marlune::core::text::ResolveTabAdvance;

namespace rich_text_tab_advance_test {

namespace {

const OfficeColor kBlack(0, 0, 0);
// Serves both as a width no line can exceed and as the expected answer for a stop that cannot be
// reached.
constexpr double kUnbounded = std::numeric_limits<double>::infinity();

// Every UTF-16 unit is half the size wide.
const OfficeRichTextMeasurement kMeasure([](std::u16string_view text, double size, std::u16string_view,
                                            std::int32_t) {
  return static_cast<double>(text.size()) * 0.5 * size;
});

// Defaults to a left stop whose alignment character is the full stop, which matters only to the
// character-aligned rows.
OfficeTextTabStop Stop(double position, OfficeTextTabAlignment alignment = OfficeTextTabAlignment::Left,
                       std::u16string_view character = u".") {
  return {position, alignment, character};
}

OfficeRichTextBlockLayout LayOut(const std::vector<OfficeRichTextRun>& runs, const OfficeTextTabStops& stops,
                                 double maxWidth, OfficeTextTabLeaderBudget* budget = nullptr) {
  // The runs, stops, width and budget vary between tests while the other arguments stay fixed, so
  // a changed result comes from those four.
  return OfficeTextLayoutEngine::LayoutRichTextBlockCore(runs, kMeasure, maxWidth, kUnbounded, 0, true,
                                                         OfficeTextOverflowBehavior::Clip, std::nullopt,
                                                         false, CancellationToken(), true, stops, budget);
}

}  // namespace

TEST(RichTextTabAdvance, AdvancesToExplicitAlignedAndDefaultStops) {
  // One tab at pen position x, followed by a field. A right stop subtracts the field's whole width
  // and a centre stop half of it: ten units are 50 wide, so from 100 to a stop at 200 the advance
  // is 50 or 75. When the field is wider than the room the advance stops at 0 rather than turning
  // negative, and the stop is still reported.
  struct Case {
    const char* name;
    std::vector<OfficeTextTabStop> stops;
    double x;
    std::u16string field;  // the text after the tab, at size 10
    double advance;
    int stopIndex;  // -1: a default stop
  };
  const std::vector<Case> cases = {
      {"left", {Stop(72)}, 10, u"b", 62, 0},
      {"a stop at the position is passed", {Stop(72), Stop(144)}, 72, u"b", 72, 1},
      {"within a millionth counts as passed", {Stop(72)}, 72 - 0.0000005, u"b", 36.0000005, -1},
      {"right", {Stop(200, OfficeTextTabAlignment::Right)}, 100, u"aaaaaaaaaa", 50, 0},
      {"center", {Stop(200, OfficeTextTabAlignment::Center)}, 100, u"aaaaaaaaaa", 75, 0},
      {"a field wider than the room", {Stop(120, OfficeTextTabAlignment::Right)}, 100, u"aaaaaaaaaa", 0, 0},
      // "12" is 10 wide, so the full stop starts at 100.
      {"character", {Stop(100, OfficeTextTabAlignment::Character)}, 0, u"12.34", 90, 0},
      {"character missing: the whole field",
       {Stop(100, OfficeTextTabAlignment::Character)},
       0,
       u"1234",
       80,
       0},
      // The field ends at the next tab.
      {"field up to the next tab", {Stop(100, OfficeTextTabAlignment::Right)}, 0, u"ab\tcdef", 90, 0},
      {"default", {}, 40, u"b", 32, -1},
      {"default after the last explicit stop", {Stop(100)}, 101, u"b", 7, -1},
      {"on a default stop a whole interval", {}, 72, u"b", 36, -1},
  };
  for (const Case& c : cases) {
    // The default interval is 36, so default stops lie at its multiples: from 40 the next is 72,
    // 32 away, and from 101 it is 108, 7 away. A pen already on 72 goes on to 108.
    const OfficeTextTabStops stops(c.stops, 36, 0);
    // The tab comes first in the run, so the field behind it is what the alignment measures.
    const std::vector<OfficeRichTextRun> runs = {{u"\t" + c.field, 10, kBlack}};
    const auto tokens = CreateRichTextTokens(runs, true, CancellationToken());
    const OfficeTextTabStop* stop = nullptr;
    EXPECT_NEAR(ResolveTabAdvance(stops, tokens, c.x, 0, kMeasure, CancellationToken(), stop), c.advance,
                1e-9)
        << c.name;
    // The returned stop points into the array held by stops, so subtracting its start gives the
    // index. That holds only while stops is alive; null means a default stop was used.
    EXPECT_EQ(stop ? static_cast<int>(stop - stops.Stops().data()) : -1, c.stopIndex) << c.name;
  }
}

TEST(RichTextTabAdvance, AnUnreachableDefaultStopIsInfinite) {
  const OfficeTextTabStops stops({}, 36, 0);
  const std::vector<OfficeRichTextRun> runs = {{u"\t", 10, kBlack}};
  const auto tokens = CreateRichTextTokens(runs, true, CancellationToken());
  const OfficeTextTabStop* stop = nullptr;
  // Adding 36 to the largest double leaves it unchanged, so no later default stop can be
  // represented and the answer must be infinity.
  EXPECT_EQ(ResolveTabAdvance(stops, tokens, std::numeric_limits<double>::max(), 0, kMeasure,
                              CancellationToken(), stop),
            kUnbounded);
}

TEST(RichTextTabAdvance, TabsBecomeEmptySegmentsOnTheLine) {
  const OfficeTextTabStops stops({Stop(50)}, 36, 0);
  // The run is bold, italic and underlined so that the tab segment has something to drop.
  const OfficeRichTextBlockLayout layout =
      LayOut({{u"aa\tb", 10, kBlack, true, true, true}}, stops, kUnbounded);
  ASSERT_EQ(layout.Lines.size(), 1u);
  const auto& segments = layout.Lines[0].Segments();
  ASSERT_EQ(segments.size(), 3u);
  EXPECT_EQ(segments[1].Text(), u"");
  // "aa" ends at 10 and the stop is at 50, which leaves 40. With "b" adding 5 the line is 55 wide.
  EXPECT_EQ(segments[1].Width(), 40);
  // The advance keeps size and colour but no weight, slant or decoration.
  EXPECT_FALSE(segments[1].Bold() || segments[1].Italic());
  EXPECT_EQ(segments[1].UnderlineStyle(), marlune::core::text::OfficeTextDecorationStyle::None);
  EXPECT_EQ(layout.Lines[0].Width(), 55);
  EXPECT_FALSE(layout.IsClipped);
}

TEST(RichTextTabAdvance, ATabThatDoesNotFitWrapsAndClipsTheBlock) {
  // From 40 the default stop 72 is 32 away with 10 left: the tab starts the
  // next line and advances from its start.
  const OfficeTextTabStops stops({}, 36, 0);
  const OfficeRichTextBlockLayout layout = LayOut({{u"aaaaaaaa\tb", 10, kBlack}}, stops, 50);
  ASSERT_EQ(layout.Lines.size(), 2u);
  EXPECT_EQ(layout.Lines[0].Width(), 40);
  // Measured from the new line's start the first default stop is 36 away, and "b" brings the line
  // to 41.
  EXPECT_EQ(layout.Lines[1].Segments().at(0).Width(), 36);
  EXPECT_EQ(layout.Lines[1].Width(), 41);
  // Both lines fit in 50, yet a tab pushed to the next line still marks the block as clipped.
  EXPECT_TRUE(layout.IsClipped);

  // Too wide even from a new line: no advance.
  const OfficeRichTextBlockLayout tooFar =
      LayOut({{u"aa\tb", 10, kBlack}}, OfficeTextTabStops({Stop(80)}, 36, 0), 50);
  // The stop at 80 is beyond the width of 50 even from position 0, so the tab collapses to 0
  // instead of overflowing.
  EXPECT_EQ(tooFar.Lines.back().Segments().at(0).Width(), 0);
  EXPECT_TRUE(tooFar.IsClipped);
}

TEST(RichTextTabAdvance, LeadersFillTheAdvanceFromTheBudget) {
  // The reports flag decides whether running out of leader characters marks the layout as clipped;
  // the shortened leader is the same either way.
  struct Case {
    int characters;
    bool reports;
    std::u16string leader;
    bool clipped;
  };
  const std::vector<Case> cases = {
      // Ten whole dots (50) in 52; the remaining 2 are empty space after them.
      {100, true, u"..........", false},
      {3, true, u"...", true},
      {3, false, u"...", false},
  };
  const OfficeTextTabStops stops({Stop(52).WithLeader(u".")}, 36, 0);
  for (const Case& c : cases) {
    // Layout takes characters out of the budget it is given, so each row needs a fresh one.
    OfficeTextTabLeaderBudget budget{c.characters, 100, c.reports};
    const OfficeRichTextBlockLayout layout = LayOut({{u"\tb", 10, kBlack}}, stops, kUnbounded, &budget);
    const auto& segments = layout.Lines.at(0).Segments();
    ASSERT_EQ(segments.size(), 3u);
    EXPECT_EQ(segments[0].Text(), c.leader);
    // A shortened leader must not move the following text: three dots take 15 and the empty
    // segment takes the other 37.
    EXPECT_EQ(segments[0].Width() + segments[1].Width(), 52);
    EXPECT_EQ(segments[1].Text(), u"");
    EXPECT_EQ(budget.RemainingLeaderCharacters, c.characters - static_cast<int>(c.leader.size()));
    EXPECT_EQ(layout.IsClipped, c.clipped) << c.characters;
  }
}

TEST(RichTextTabAdvance, LineLeadersPaintTheAdvanceSegment) {
  const OfficeTextTabLineLeader dotted(OfficeTextTabLineLeaderStyle::Dotted, false, 12700, 0.1, std::nullopt);
  const OfficeTextTabStops stops({Stop(52).WithLineLeader(dotted)}, 36, 0);
  OfficeTextTabLeaderBudget budget;
  const OfficeRichTextBlockLayout layout = LayOut({{u"\tb", 10, kBlack}}, stops, kUnbounded, &budget);
  const auto& segments = layout.Lines.at(0).Segments();
  // Unlike a character leader, a line leader adds no segment of its own: it hangs on the advance
  // segment, leaving that and "b".
  ASSERT_EQ(segments.size(), 2u);
  EXPECT_EQ(segments[0].Width(), 52);
  EXPECT_NE(segments[0].TabLineLeader(), nullptr);
  // The dotted pattern is paid for from the budget's line marks.
  EXPECT_LT(budget.RemainingLineLeaderMarks, 100'000);
}

}  // namespace rich_text_tab_advance_test
