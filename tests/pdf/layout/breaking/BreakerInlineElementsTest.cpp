/*
 * Wraps runs that mix text with inline boxes and rules, and checks where the elements land, how
 * wide they become and how tall their lines are. The helpers build runs and a request in Helvetica
 * at one size, so that widths computed with W can be compared with the breaker's result. Most
 * tests pass such a request to WrapRichRunsCoreWithFirstLineOrigin and look up the element's
 * segment; one builds segments by hand and calls the line metrics directly. Many limits sit just
 * above or below the width under test, so changing a text or a box size means working out the
 * limit again.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Errors.h"
#include "core/office/OfficeLength.h"
#include "pdf/layout/breaking/IntrinsicWrap.h"
#include "pdf/layout/breaking/RichRunLineBreaker.h"
#include "pdf/layout/breaking/WordContinuations.h"
#include "pdf/layout/lines/RichLineMetrics.h"
#include "pdf/layout/text/FontMetricsForOptions.h"
#include "pdf/writer/fonts/PdfStandardFontEstimates.h"

namespace marlune::pdf {
namespace breaker_inline_elements_test {
namespace {

// Shared by W, Request and ElementSeg: expected and actual widths agree only while all of them use
// the same size.
constexpr double kSize = 10;
const core::OfficeColor kGrey(128, 128, 128, 255);

double W(std::u16string_view text) {
  return PdfWriter::EstimateSimpleTextWidth(text, PdfStandardFont::Helvetica, kSize);
}

core::OfficeLength Points(double points) {
  return core::OfficeLength::Scale(core::OfficeLength(core::OfficeLength::kEmuPerPoint), points);
}

PdfTextRunPtr Text(std::u16string text) {
  return PdfTextRun::Normal(std::move(text));
}

// A negative offset lowers the box: height 30 with offset -5 reaches 30 - 5 = 25 above the
// baseline and 5 below it.
PdfTextRunPtr Box(double width, double height, double offset = 0) {
  auto box = std::make_shared<const PdfInlineBox>(Points(width), Points(height), Points(offset),
                                                  PdfInlineBox::Settings{});
  return std::make_shared<PdfTextRun>(box, nullptr);
}

// Without a maximum the optional stays empty and the rule may take all the room it is offered. The
// empty text run goes along as the run the rule is made from.
PdfTextRunPtr Rule(std::optional<double> maximum = std::nullopt) {
  std::optional<core::OfficeLength> max;
  if (maximum) max = Points(*maximum);
  auto rule = std::make_shared<const PdfInlineRule>(Points(1), kGrey, max, Points(2));
  return PdfTextRun::Inline(rule, Text(u""));
}

// Tab stops, rule widths, first-line width and frame resolver keep their defaults, so each test
// sets just the one it is about.
RichRunBreakRequest Request(const std::vector<PdfTextRunPtr>& runs, double maxWidth) {
  RichRunBreakRequest request;
  request.Runs = runs;
  request.MaxWidth = maxWidth;
  request.FontSize = kSize;
  request.LineHeight = 12;
  return request;
}

// Returns the first element in line order, as a reference into the result, which must outlive its
// use. A result without an element throws, which fails the test instead of comparing against a
// wrong segment.
const RichSeg& ElementSegment(const RichWrapResult& result) {
  for (const RichLine& line : result.Lines)
    for (const RichSeg& seg : line.Segments)
      if (seg.Fields().InlineElement) return seg;
  throw std::logic_error("no element segment");
}

TEST(BreakerInlineElements, WidthToleranceOfTheLine) {
  struct Case {
    double maxWidth;
    bool fits;
  };
  // The limit lies about 0.001 pt below the box width: a line of 99.9991 still takes the 100 pt
  // box, one of 99.9989 refuses it.
  const Case cases[] = {{100, true}, {100 - 0.0009, true}, {100 - 0.0011, false}, {50, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.maxWidth);
    const std::vector<PdfTextRunPtr> runs = {Box(100, 8)};
    if (c.fits) {
      const RichWrapResult result = WrapRichRunsCoreWithFirstLineOrigin(Request(runs, c.maxWidth));
      ASSERT_EQ(result.Lines.size(), 1u);
      // An accepted box keeps its full width; it is not shrunk to the slightly narrower line.
      EXPECT_DOUBLE_EQ(ElementSegment(result).Width(), 100);
    } else {
      try {
        WrapRichRunsCoreWithFirstLineOrigin(Request(runs, c.maxWidth));
        FAIL() << "accepted";
      } catch (const core::ArgumentError& e) {
        EXPECT_STREQ(e.what(), "Inline element width exceeds the available paragraph width.");
      }
    }
  }
}

// "abc " takes about 19 pt, so the 90 pt box does not fit the first line of 100 and moves on. The
// width that counts is then that of the later line: 80 is refused, 90 just holds it.
TEST(BreakerInlineElements, ElementMovedToANarrowerLineIsRefused) {
  const std::vector<PdfTextRunPtr> runs = {Text(u"abc "), Box(90, 8)};
  RichRunBreakRequest request = Request(runs, 80);
  request.FirstLineMaxWidth = 100;
  EXPECT_THROW(WrapRichRunsCoreWithFirstLineOrigin(request), core::ArgumentError);
  request.MaxWidth = 90;
  const RichWrapResult result = WrapRichRunsCoreWithFirstLineOrigin(request);
  ASSERT_EQ(result.Lines.size(), 2u);
  EXPECT_TRUE(result.Lines[1].Segments.front().Fields().InlineElement);
}

// The expected width is the smallest of line width and rule width, less the text before the rule,
// then capped by the rule's maximum and never below zero. "ab " takes about 13.9 pt, so a line of
// 200 leaves 186.1, a rule width of 80 leaves 66.1, and one of 5 leaves 0.
TEST(BreakerInlineElements, RuleTakesWhatItsLineLeaves) {
  struct Case {
    const char* name;
    std::optional<double> ruleWidth;
    std::optional<double> firstLineRuleWidth;
    std::optional<double> maximum;
    RichRunMeasureMode mode;
    double expected;  // the rule's width after "ab "
  };
  // Word and space are measured apart because the breaker keeps them apart: the space becomes the
  // leading advance of the rule's segment.
  const double used = W(u"ab") + W(u" ");
  const Case cases[] = {
      {"line width", std::nullopt, std::nullopt, std::nullopt, RichRunMeasureMode::Layout, 200 - used},
      {"rule width", 80, std::nullopt, std::nullopt, RichRunMeasureMode::Layout, 80 - used},
      {"first-line rule width wins", 80, 60, std::nullopt, RichRunMeasureMode::Layout, 60 - used},
      {"wider rule width is cut at the line", 500, std::nullopt, std::nullopt, RichRunMeasureMode::Layout,
       200 - used},
      {"maximum width", std::nullopt, std::nullopt, 40, RichRunMeasureMode::Layout, 40},
      {"intrinsic", std::nullopt, std::nullopt, std::nullopt, RichRunMeasureMode::Intrinsic, 0},
      {"nothing left", 5, std::nullopt, std::nullopt, RichRunMeasureMode::Layout, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<PdfTextRunPtr> runs = {Text(u"ab "), Rule(c.maximum)};
    RichRunBreakRequest request = Request(runs, 200);
    request.RuleWidth = c.ruleWidth;
    request.FirstLineRuleWidth = c.firstLineRuleWidth;
    request.MeasureMode = c.mode;
    const RichWrapResult result = WrapRichRunsCoreWithFirstLineOrigin(request);
    ASSERT_EQ(result.Lines.size(), 1u);
    const RichSeg& seg = ElementSegment(result);
    EXPECT_NEAR(seg.Width(), c.expected, 1e-4);
    EXPECT_NEAR(seg.LeadingAdvance(), W(u" "), 1e-9);
    // The wrapped segment no longer holds the rule itself but a box resolved from it, with the
    // width found here; SourceRule leads back to the rule.
    const auto* box = dynamic_cast<const PdfInlineBox*>(seg.Fields().InlineElement.get());
    ASSERT_NE(box, nullptr);
    EXPECT_NE(box->SourceRule(), nullptr);
    // Intrinsic wrapping measures whatever mode the request names.
    EXPECT_NEAR(ElementSegment(WrapRichRunsIntrinsic(request)).Width(), 0, 1e-9);
  }
}

TEST(BreakerInlineElements, RuleOnALaterLineUsesTheRuleWidthNotTheFirstLines) {
  // The line break puts the rule on the second line with nothing before it, so it gets the full 90
  // and not the 30 meant for the first line.
  const std::vector<PdfTextRunPtr> runs = {Text(u"ab\n"), Rule()};
  RichRunBreakRequest request = Request(runs, 200);
  request.RuleWidth = 90;
  request.FirstLineRuleWidth = 30;
  const RichWrapResult result = WrapRichRunsCoreWithFirstLineOrigin(request);
  ASSERT_EQ(result.Lines.size(), 2u);
  EXPECT_NEAR(ElementSegment(result).Width(), 90, 1e-4);
}

TEST(BreakerInlineElements, LineWithABoxTakesTheBoxExtents) {
  // 30 pt tall, 5 pt below the baseline: 25 above, 5 below.
  const std::vector<PdfTextRunPtr> runs = {Text(u"ab "), Box(20, 30, -5), Text(u" cd")};
  const RichWrapResult result = WrapRichRunsCoreWithFirstLineOrigin(Request(runs, 200));
  ASSERT_EQ(result.Lines.size(), 1u);
  // The request's line height of 12 acts as a minimum here: the box's 25 + 5 exceeds it and sets
  // the height, and the text after the box does not bring it back down.
  EXPECT_NEAR(result.Heights[0], 30, 1e-9);
  EXPECT_NEAR(result.Lines[0].BaselineOffset, 25, 1e-9);

  // A box within the text's extents leaves the line as text makes it.
  const std::vector<PdfTextRunPtr> small = {Text(u"ab "), Box(4, 3)};
  const RichWrapResult plain = WrapRichRunsCoreWithFirstLineOrigin(Request(small, 200));
  EXPECT_NEAR(plain.Heights[0], 12, 1e-9);
  EXPECT_NEAR(plain.Lines[0].BaselineOffset,
              GetAscenderForOptions(PdfStandardFont::Helvetica, nullptr, kSize), 1e-9);
}

TEST(BreakerInlineElements, FrameIsAskedForTheBoxHeight) {
  std::vector<double> fits;
  const std::vector<PdfTextRunPtr> runs = {Text(u"ab "), Box(20, 30, -5)};
  RichRunBreakRequest request = Request(runs, 200);
  // The frame is as wide as the paragraph whatever is asked, so the recorded heights are the only
  // thing the resolver adds to the test.
  request.FrameResolver = [&fits](int, double, double fit, double) {
    fits.push_back(fit);
    return RichLineFrame{200, 0, 0};
  };
  const RichWrapResult result = WrapRichRunsCoreWithFirstLineOrigin(request);
  ASSERT_EQ(result.Lines.size(), 1u);
  ASSERT_FALSE(fits.empty());
  // The resolver may be asked more than once while the line grows; the last request has to carry
  // the box's height.
  EXPECT_NEAR(fits.back(), 30, 1e-9);
  EXPECT_NEAR(result.Heights[0], 30, 1e-9);
}

RichSeg ElementSeg(std::shared_ptr<const PdfInlineElement> element) {
  RichSegFields fields;
  fields.FontSize = kSize;
  // The width is read before the next statement moves the pointer away; in the other order element
  // would be null here.
  fields.Width = element->Width().ToPoints();
  fields.InlineElement = std::move(element);
  return RichSeg(std::move(fields));
}

TEST(BreakerInlineElements, LineMetricsOfElementSegments) {
  auto rule = std::make_shared<const PdfInlineRule>(Points(1), kGrey, std::nullopt, Points(2));
  // The new rule is built from the old one before the pointer is replaced, so the old one is still
  // alive while it is copied.
  rule = std::make_shared<const PdfInlineRule>(*rule, 0.5, kGrey, -3);
  const RichLineMetricsContext context{PdfStandardFont::Helvetica, kSize, nullptr, nullptr};

  RichLine boxed;
  boxed.Segments.push_back(ElementSeg(
      std::make_shared<const PdfInlineBox>(Points(20), Points(30), Points(-5), PdfInlineBox::Settings{})));
  // The call returns the line's height and also stores the baseline offset in the line, so the
  // segment has to be added first and the offset read afterwards.
  EXPECT_NEAR(RefreshRichLineMetrics(boxed, 12, context), 30, 1e-9);
  EXPECT_NEAR(boxed.BaselineOffset, 25, 1e-9);
  const RichVerticalMetrics boxInk = GetRichLineInkMetrics(boxed.Segments, nullptr);
  EXPECT_NEAR(boxInk.Ascent, 25, 1e-9);
  EXPECT_NEAR(boxInk.Descent, 5, 1e-9);

  // A resolved rule inks its bands, and nothing without width.
  const RichSeg wide = ElementSeg(PdfInlineBox::FromRule(rule, 50));
  const RichVerticalMetrics bands = GetRichLineInkMetrics({wide}, nullptr);
  EXPECT_NEAR(bands.Ascent, 3, 1e-9);
  EXPECT_NEAR(bands.Descent, 3, 1e-9);
  const RichVerticalMetrics none =
      GetRichLineInkMetrics({ElementSeg(PdfInlineBox::FromRule(rule, 0))}, nullptr);
  EXPECT_EQ(none.Ascent, 0);
  EXPECT_EQ(none.Descent, 0);
  // The rule is measured like text of its style: the line keeps its height.
  RichLine ruled;
  ruled.Segments.push_back(wide);
  // The same rule inks 3 above and 3 below the baseline, yet that ink does not enter the line
  // height, unlike the extents of a box.
  EXPECT_NEAR(RefreshRichLineMetrics(ruled, 12, context), 12, 1e-9);
}

TEST(BreakerInlineElements, ElementThatDoesNotFitStartsTheNextLineWithoutItsSpace) {
  const double text = W(u"abc") + W(u" ");
  const std::vector<PdfTextRunPtr> runs = {Text(u"abc "), Box(50, 8)};
  // One point short: the box needs 50 after "abc " and finds 49. With 50, further down, it stays.
  const RichWrapResult result = WrapRichRunsCoreWithFirstLineOrigin(Request(runs, text + 49));
  ASSERT_EQ(result.Lines.size(), 2u);
  // The space at the break is not drawn on either line; this flag on the last segment records that
  // it was there.
  EXPECT_TRUE(result.Lines[0].Segments.back().Fields().EndsWithTextSeparator);
  const RichSeg& seg = result.Lines[1].Segments.front();
  ASSERT_TRUE(seg.Fields().InlineElement);
  EXPECT_FALSE(seg.LeadingSpace());

  // With room it stays and takes the space as its leading.
  const RichWrapResult fits = WrapRichRunsCoreWithFirstLineOrigin(Request(runs, text + 50));
  ASSERT_EQ(fits.Lines.size(), 1u);
  EXPECT_NEAR(ElementSegment(fits).LeadingAdvance(), W(u" "), 1e-9);
}

TEST(BreakerInlineElements, RightTabAlignsTheElement) {
  // The request holds only a pointer to the stops, so the vector has to live until the wrap is
  // done.
  const std::vector<PdfTabStop> stops = {
      PdfTabStop(Points(100), PdfTabAlignment::Right, PdfTabLeaderStyle::None)};
  const std::vector<PdfTextRunPtr> runs = {Text(u"a\t"), Box(20, 8)};
  RichRunBreakRequest request = Request(runs, 200);
  request.TabStops = &stops;
  const RichWrapResult result = WrapRichRunsCoreWithFirstLineOrigin(request);
  ASSERT_EQ(result.Lines.size(), 1u);
  double end = 0;
  for (const RichSeg& seg : result.Lines[0].Segments)
    end += (seg.LeadingSpace() ? seg.LeadingAdvance() : 0) + seg.Width();
  // A right stop places the end of what follows the tab: the 20 pt box runs from 80 to 100, and
  // the tab fills the gap after "a".
  EXPECT_NEAR(end, 100, 1e-3);
}

TEST(BreakerInlineElements, PreservedSpacesStandBeforeTheElement) {
  const std::vector<PdfTextRunPtr> runs = {Text(u"a   "), Box(10, 8)};
  RichRunBreakRequest request = Request(runs, 200);
  request.WhitespaceMode = PdfTextWhitespaceMode::Preserve;
  const RichWrapResult result = WrapRichRunsCoreWithFirstLineOrigin(request);
  ASSERT_EQ(result.Lines.size(), 1u);
  double width = 0;
  for (const RichSeg& seg : result.Lines[0].Segments)
    width += (seg.LeadingSpace() ? seg.LeadingAdvance() : 0) + seg.Width();
  // All three spaces count, about 5.56 + 8.34 + 10 = 23.9 in total; a space dropped or counted
  // twice would change the sum.
  EXPECT_NEAR(width, W(u"a") + 3 * W(u" ") + 10, 1e-9);
  // In this mode the spaces are laid out ahead of the element, not folded into its leading advance
  // as a single space is elsewhere.
  EXPECT_FALSE(ElementSegment(result).LeadingSpace());
}

TEST(BreakerInlineElements, TextAfterASpacerBoxStartsBesideIt) {
  const auto spacerRun = [](bool spacer) {
    PdfInlineBox::Settings settings;
    settings.IsTextSpacer = spacer;
    return std::make_shared<PdfTextRun>(
        std::make_shared<const PdfInlineBox>(Points(10), Points(8), Points(0), settings), nullptr);
  };
  // Wide enough for the token alone or the box with "alpha-", not both whole.
  const double width = W(u"alpha-beta") + 1;
  // Both rounds share text and width, so the spacer flag alone accounts for the different breaks.
  // The line holds about 48.3 pt: box and "alpha-" need 37.8, box and whole token 57.3.
  for (const bool spacer : {true, false}) {
    SCOPED_TRACE(spacer);
    const std::vector<PdfTextRunPtr> runs = {spacerRun(spacer), Text(u"alpha-beta")};
    RichRunBreakRequest request = Request(runs, width);
    // No line-end splitting of words in this mode: only the spacer splits.
    request.WhitespaceMode = PdfTextWhitespaceMode::Preserve;
    const RichWrapResult result = WrapRichRunsCoreWithFirstLineOrigin(request);
    ASSERT_EQ(result.Lines.size(), 2u);
    if (spacer) {
      ASSERT_EQ(result.Lines[0].Segments.size(), 2u);
      EXPECT_EQ(result.Lines[0].Segments[1].Text(), u"alpha-");
      EXPECT_EQ(result.Lines[1].Segments[0].Text(), u"beta");
    } else {
      // Beside an ordinary box the token is not cut at its hyphen; it moves whole and leaves the
      // box alone on the first line.
      EXPECT_EQ(result.Lines[0].Segments.size(), 1u);
      EXPECT_EQ(result.Lines[1].Segments[0].Text(), u"alpha-beta");
    }
  }
}

TEST(BreakerInlineElements, ElementEndsTheWordBeforeIt) {
  const std::vector<PdfTextRunPtr> runs = {Text(u"Fat"), Box(10, 8), Text(u"ura")};
  const RichWordContinuations continuations =
      MeasureRichWordContinuations(runs, PdfStandardFont::Helvetica, kSize, nullptr);
  ASSERT_EQ(continuations.Entries.size(), 3u);
  // The box's entry is zero, so no word width is carried across it and "Fat" need not stay
  // together with "ura".
  EXPECT_EQ(continuations.Entries[1].Width, 0);
  // "Fat" fits beside the box; the text after the box may wrap by itself.
  const RichWrapResult result = WrapRichRunsCoreWithFirstLineOrigin(Request(runs, W(u"Fat") + 10 + W(u"ur")));
  ASSERT_EQ(result.Lines.size(), 2u);
  // The width is short by the final "a", so "ura" goes to the second line while "Fat" and the box
  // remain on the first.
  EXPECT_EQ(result.Lines[0].Segments.size(), 2u);
}

}  // namespace
}  // namespace breaker_inline_elements_test
}  // namespace marlune::pdf
