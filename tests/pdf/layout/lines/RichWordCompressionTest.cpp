/*
 * Covers squeezing the word spaces of a line so that a slightly too wide line still fits. Capacity
 * functions say how much a line can give up, binding computes a plan for a target width and stores
 * it in the line's segments, and applying returns narrowed segments if the plan still matches
 * them. The same plan is then followed into the justification decision, which uses it ahead of the
 * alignment. The last test builds the trial line that is measured before a word is accepted, with
 * its separator or pending spaces in place.
 */
#include <gtest/gtest.h>

#include <vector>

#include "pdf/layout/RichSegFixture.h"
#include "pdf/layout/lines/Justification.h"
#include "pdf/layout/lines/RichLineMetrics.h"
#include "pdf/layout/lines/RichWordCompression.h"

namespace marlune::pdf {
namespace {

using testing::TabSegment;
using testing::TextSegment;

// 30 + (4 + 20) + (4 + 20) = 78 pt, compressible by 2 pt.
std::vector<RichSeg> ThreeWords() {
  return {TextSegment(u"aaa", 30), TextSegment(u"bb", 20, 4), TextSegment(u"cc", 20, 4)};
}

TEST(RichWordCompression, CapacityIsAQuarterOfEachWordSpaceAfterTheLastLeftTab) {
  // A 4 pt space can give up 4 / 4 = 1 pt; without a leading space, or with a tab of whatever
  // width, there is nothing to give.
  EXPECT_EQ(WordCompressionCapacity(TextSegment(u"w", 5, 4)), 1);
  EXPECT_EQ(WordCompressionCapacity(TextSegment(u"w", 5)), 0);
  EXPECT_EQ(WordCompressionCapacity(TabSegment(u"w", 5, 40, PdfTabAlignment::Left)), 0);
  RichSegFields split = TextSegment(u"w", 5, 4).Fields();
  split.LeadingIsSpace = false;  // a split point, not a typed space
  EXPECT_EQ(WordCompressionCapacity(RichSeg(split)), 0);
  split = TextSegment(u"w", 5, 4).Fields();
  split.LeadingSpaceJustifiable = false;
  EXPECT_EQ(WordCompressionCapacity(RichSeg(split)), 0);

  const auto plain = ThreeWords();
  EXPECT_EQ(WordCompressionStart(plain), 0u);
  EXPECT_EQ(MeasureWordCompressionCapacity(plain), 2);
  // The minimum is the natural width less the capacity: 78 - 2 = 76.
  EXPECT_EQ(MeasureWordCompressionMinimumWidth(plain, 78), 76);

  std::vector<RichSeg> leftTab = {TextSegment(u"a", 10), TextSegment(u"b", 10, 4),
                                  TabSegment(u"c", 10, 30, PdfTabAlignment::Left), TextSegment(u"d", 10, 8)};
  // The left tab sits at index 2, so counting starts behind it. The 4 pt space before \"b\" is
  // left out and the 8 pt space before \"d\" alone gives 8 / 4 = 2.
  EXPECT_EQ(WordCompressionStart(leftTab), 3u);
  EXPECT_EQ(MeasureWordCompressionCapacity(leftTab), 2);
  std::vector<RichSeg> rightTab = leftTab;
  rightTab[2] = TabSegment(u"c", 10, 30, PdfTabAlignment::Right);
  // A right tab rules out the whole line: the start equals the number of segments, which leaves an
  // empty range.
  EXPECT_EQ(WordCompressionStart(rightTab), 4u);
  EXPECT_EQ(MeasureWordCompressionCapacity(rightTab), 0);
}

TEST(RichWordCompression, BoundPlanStaysWithinAQuarterOfEachSpace) {
  struct Case {
    double target;
    bool compresses;
    double width;
  };
  const Case cases[] = {
      {77, true, 77},               // half the capacity
      {76, true, 76},               // all of it: each space loses exactly a quarter
      {76 - 0.00000005, true, 76},  // overshoot within 1e-7 still binds, capped at the capacity
      {75.9, false, 78},            // beyond the capacity: no compression
      {78, false, 78},              // already fits
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target);
    auto segments = ThreeWords();
    // Binding puts one shared plan into all segments, even when the line already fits or cannot be
    // squeezed far enough. Such a plan reports no compression, and applying it returns nothing.
    BindWordCompressionPlan(segments, c.target);
    const auto& plan = segments[0].WordCompressionPlan;
    ASSERT_TRUE(plan);
    for (const RichSeg& segment : segments) EXPECT_EQ(segment.WordCompressionPlan, plan);
    EXPECT_EQ(plan->NaturalWidth(), 78);
    EXPECT_EQ(plan->HasCompression(), c.compresses);
    const auto applied = TryApplyWordCompressionPlan(segments, c.target);
    ASSERT_EQ(applied.has_value(), c.compresses);
    if (!applied) continue;
    EXPECT_NEAR(applied->Width, c.width, 1e-9);
    EXPECT_NEAR(MeasureRichLineWidth(applied->Segments), c.width, 1e-9);
    // Starts at 1 because the first word has no space before it.
    for (std::size_t i = 1; i < 3; ++i) {
      EXPECT_GE(applied->Segments[i].LeadingAdvance(), 3 - 1e-12);  // 4 − 4/4
      // The loss is shared equally by the two equal spaces: at 77 each keeps 4 - 1 / 2 = 3.5, at
      // 76 each keeps 3.
      EXPECT_NEAR(applied->Segments[i].LeadingAdvance(), 4 - (78 - c.width) / 2, 1e-9);
    }
  }
}

TEST(RichWordCompression, PlanIsHonouredOnlyForTheUnchangedLineAndTarget) {
  auto segments = ThreeWords();
  BindWordCompressionPlan(segments, 77);
  // The plan was bound for 77, so it is refused for 77.5 although the segments are the same.
  EXPECT_FALSE(TryApplyWordCompressionPlan(segments, 77.5));

  auto wider = segments;
  // The segment still carries the plan but is now 1 pt wider, so the line no longer has the
  // natural width the plan was made for.
  wider[2] = wider[2].WithJustification(nullptr, 1, wider[2].LeadingAdvance());
  EXPECT_FALSE(TryApplyWordCompressionPlan(wider, 77));

  auto longer = segments;
  // The extra segment has no width and carries the right plan; the total stays 78 and the changed
  // number of segments is what gives the line away.
  longer.push_back(TextSegment(u"", 0));
  longer.back().WordCompressionPlan = segments[0].WordCompressionPlan;
  EXPECT_FALSE(TryApplyWordCompressionPlan(longer, 77));

  auto foreign = segments;
  auto other = ThreeWords();
  BindWordCompressionPlan(other, 77);
  // This segment has the same text, widths and target as the one it replaces. It differs in the
  // plan object it points to, so plans are matched by identity and not by content.
  foreign[1] = other[1];
  EXPECT_FALSE(TryApplyWordCompressionPlan(foreign, 77));

  // The line decision applies a valid plan before anything else, under any
  // alignment: without it the line would stick out of its frame.
  RichLineJustificationRequest request;
  request.Segments = &segments;
  request.TargetWidth = 77;
  for (PdfAlign alignment : {PdfAlign::Justify, PdfAlign::Left, PdfAlign::Center, PdfAlign::Right}) {
    request.Alignment = alignment;
    const auto plan = PlanRichLineJustification(request);
    EXPECT_NEAR(plan.Width, 77, 1e-12);
    EXPECT_EQ(plan.WordSpacing, 0);
  }
  // The alignment is still Right from the last round of the loop, so nothing stretches the line
  // towards 80 and its natural 78 is returned.
  request.TargetWidth = 80;  // bound for another width: measured as it is
  EXPECT_EQ(PlanRichLineJustification(request).Width, 78);
}

TEST(RichWordCompression, CandidateAddsPendingSpacesOrTheSeparatorBeforeTheWord) {
  const std::vector<RichSeg> line = {TextSegment(u"aaa", 30)};
  const RichSeg word = TextSegment(u"bb", 20);
  const std::vector<RichSeg> following = {TextSegment(u"c", 5)};

  WordCompressionCandidateRequest request;
  request.LineSegments = &line;
  request.WordSegment = &word;
  request.FollowingSegments = &following;
  request.FontSize = 10;
  // The line's segment, the word and the following segment, with nothing inserted between them.
  EXPECT_EQ(WordCompressionCandidate(request).size(), 3u);  // no separator at all

  request.LeadingAdvance = 6;
  request.LeadingSpaceCount = 2;
  request.LeadingIsSpace = true;
  request.LeadingSpaceJustifiable = true;
  auto candidate = WordCompressionCandidate(request);
  // The separator becomes a segment of its own, with no text, between the line and the word.
  ASSERT_EQ(candidate.size(), 4u);
  EXPECT_TRUE(candidate[1].Text().empty());
  EXPECT_EQ(candidate[1].LeadingAdvance(), 6);
  EXPECT_EQ(candidate[1].Fields().LeadingSpaceCount, 2);
  EXPECT_EQ(candidate[1].Fields().HorizontalTextScaling, 100);
  // The width is 30 + 6 + 20 + 5 = 61, and the 6 pt separator can give up 6 / 4 = 1.5.
  EXPECT_EQ(MeasureWordCompressionMinimumWidth(candidate, MeasureRichLineWidth(candidate)), 61 - 1.5);

  PendingSpaceFragments pending;
  pending.Add(PendingSpaceFragment(TextSegment(u"", 0, 3)));
  pending.Add(PendingSpaceFragment(TabSegment(u"", 0, 12, PdfTabAlignment::Right)));
  // Pending fragments take the place of the single separator: its advance of 6 is still set in the
  // request but no longer appears, and each of the two fragments gives one segment.
  request.PendingSpaces = &pending;
  candidate = WordCompressionCandidate(request);
  ASSERT_EQ(candidate.size(), 5u);
  EXPECT_EQ(candidate[1].LeadingAdvance(), 3);
  EXPECT_TRUE(candidate[2].Fields().LeadingIsTab);
  EXPECT_EQ(candidate[2].LeadingAdvance(), 12);
  // The right tab makes nothing after it compressible.
  EXPECT_EQ(MeasureWordCompressionCapacity(candidate), 0);
}

}  // namespace
}  // namespace marlune::pdf
