/*
 * Checks the value types that the rich text layout is built from: runs, paragraphs, segments,
 * lines, and the padding, indent and placement helpers. Most tests are tables of inputs with the
 * expected value, or with the argument error in the form "parameter: message", where an empty
 * string means that the input was accepted. The copying methods are checked for what they carry
 * over as well as for what they replace. Measuring goes through a counting fake, so that a test
 * can also tell whether the font function was called at all.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ArgumentFailure.h"
#include "core/text/layout/OfficeTextPlacement.h"
#include "core/text/layout/rich/OfficeRichTextLine.h"
#include "core/text/layout/rich/OfficeRichTextMeasurement.h"
#include "core/text/layout/rich/OfficeRichTextParagraph.h"
#include "support/ValueRecordChecks.h"

using marlune::core::OfficeColor;
using marlune::core::text::OfficeRichTextLine;
using marlune::core::text::OfficeRichTextMeasurement;
using marlune::core::text::OfficeRichTextParagraph;
using marlune::core::text::OfficeRichTextRun;
using marlune::core::text::OfficeRichTextSegment;
using marlune::core::text::OfficeTextAlignment;
using marlune::core::text::OfficeTextBaseline;
using marlune::core::text::OfficeTextDecorationStyle;
using marlune::core::text::OfficeTextFeatureSettings;
using marlune::core::text::OfficeTextKerning;
using marlune::core::text::OfficeTextPadding;
using marlune::core::text::OfficeTextParagraphIndent;
using marlune::core::text::OfficeTextParagraphLabel;
using marlune::core::text::OfficeTextPlacement;
using marlune::core::text::OfficeTextTabPlacement;
using marlune::core::text::OfficeTextTabStops;
using marlune::core::text::OfficeTextVerticalAlignment;
using marlune::testing::ArgumentFailure;

namespace office_rich_text_model_test {

namespace {

const OfficeColor kBlack(0, 0, 0);

// The default size of 10 makes a unit 5 wide under FakeMeasure.
OfficeRichTextRun TextRun(std::u16string text, double size = 10) {
  return {std::move(text), size, kBlack};
}

// Every UTF-16 unit is half the size wide; calls are counted, and the
// feature-aware function adds 1 when kerning is on.
struct FakeMeasure {
  // The callbacks hold a pointer to this object, so it must outlive the measurements it hands out
  // and must not be moved in the meantime.
  int calls = 0;
  OfficeRichTextMeasurement Measurement(bool withFeatures) {
    auto plain = [this](std::u16string_view text, double size, std::u16string_view, std::int32_t) {
      ++calls;
      return static_cast<double>(text.size()) * 0.5 * size;
    };
    // Without the second function a measurement has no way to apply features; the kerning test
    // relies on that difference.
    if (!withFeatures) return OfficeRichTextMeasurement(plain);
    return OfficeRichTextMeasurement(plain, [this](std::u16string_view text, double size, std::u16string_view,
                                                   std::int32_t, const OfficeTextFeatureSettings& features) {
      ++calls;
      // Anything but an explicit kern of 1, including no setting at all, adds nothing.
      return static_cast<double>(text.size()) * 0.5 * size + (features.TryGetValue("kern") == 1 ? 1 : 0);
    });
  }
};

}  // namespace

TEST(OfficeRichTextModel, RunsDefaultTheirFamilyAndDecorations) {
  // An empty text is accepted, and a family of nothing but spaces counts as none, so the default
  // list is used.
  const OfficeRichTextRun blank(u"", 10, kBlack, false, false, false, u"  ");
  EXPECT_EQ(blank.Text(), u"");
  EXPECT_EQ(blank.FontFamily(), u"Arial, sans-serif");
  // A style that is given wins, with or without the flag. The flag only matters when the style is
  // None, which it turns into Single.
  const struct {
    bool flag;
    OfficeTextDecorationStyle style;
    OfficeTextDecorationStyle expected;
  } decorations[] = {
      {true, OfficeTextDecorationStyle::Double, OfficeTextDecorationStyle::Double},
      {true, OfficeTextDecorationStyle::None, OfficeTextDecorationStyle::Single},
      {false, OfficeTextDecorationStyle::None, OfficeTextDecorationStyle::None},
      {false, OfficeTextDecorationStyle::Words, OfficeTextDecorationStyle::Words},
  };
  for (const auto& d : decorations) {
    const OfficeRichTextRun run(u"a", 10, kBlack, false, false, d.flag, u"Arial", false, std::nullopt,
                                d.style);
    EXPECT_EQ(run.UnderlineStyle(), d.expected);
  }
  // Words is allowed for an underline but refused for a strikethrough. Only the parameter name is
  // compared, 18 letters and the colon, so the message may change.
  EXPECT_EQ(ArgumentFailure([] {
              OfficeRichTextRun(u"a", 10, kBlack, false, false, false, u"", false, std::nullopt,
                                OfficeTextDecorationStyle::None, OfficeTextDecorationStyle::Words);
            }).substr(0, 19),
            "strikethroughStyle:");
  // A cast can produce a value outside the enumeration, and the constructor has to refuse it
  // before anything draws with it.
  EXPECT_EQ(ArgumentFailure([] {
              OfficeRichTextRun(u"a", 10, kBlack, false, false, false, u"", false, std::nullopt,
                                static_cast<OfficeTextDecorationStyle>(7));
            }).substr(0, 15),
            "underlineStyle:");
  const OfficeRichTextRun styled(u"a", 10, kBlack, true, true, true, u"", true);
  // The first two flags make up the 3; underline and strikethrough are set as well and do not add
  // to it.
  EXPECT_EQ(styled.FontStyle(), 3);
  // The strikethrough flag without a style turns into Single, just as for the underline.
  EXPECT_EQ(styled.StrikethroughStyle(), OfficeTextDecorationStyle::Single);
}

TEST(OfficeRichTextModel, PairKerningThresholds) {
  OfficeRichTextRun run = TextRun(u"AV", 12);
  // Without a threshold there are no features, which is not the same as kerning switched off.
  EXPECT_EQ(run.KerningFeatures(), nullptr);
  for (const double bad : {-0.5, double(NAN), double(INFINITY)}) {
    EXPECT_EQ(ArgumentFailure([&] { run.SetAutomaticPairKerningThreshold(bad); }),
              "value: A pair-kerning threshold must be finite and nonnegative.");
  }
  // A refused value leaves the run as it was, still without a threshold.
  EXPECT_FALSE(run.AutomaticPairKerningThreshold().has_value());
  const struct {
    double threshold;
    double size;
    bool on;
  } cases[] = {{12, 12, true}, {12, 11.99, false}, {11.99, 12, true}, {0, 12, false}, {12, NAN, false}};
  // Kerning is on from the threshold upward, so 12 at 12 is on and 11.99 is off. A threshold of 0
  // means off and not "at every size", and a size that is not a number never reaches the
  // threshold.
  for (const auto& c : cases) {
    OfficeRichTextRun sized = TextRun(u"AV", c.size);
    sized.SetAutomaticPairKerningThreshold(c.threshold);
    EXPECT_EQ(sized.KerningFeatures(),
              c.on ? OfficeTextKerning::KerningOn() : OfficeTextKerning::KerningOff())
        << c.threshold << " at " << c.size;
  }
  // Off is an explicit kern of 0, so a font function can tell it from a run that says nothing
  // about kerning.
  EXPECT_EQ(OfficeTextKerning::KerningOn()->TryGetValue("kern"), 1);
  EXPECT_EQ(OfficeTextKerning::KerningOff()->TryGetValue("kern"), 0);
}

// Hyphenation settings reach the layout only while hyphenation is enabled
// and not suppressed; copies keep them. A paragraph has none by default.
TEST(OfficeRichTextModel, ParagraphHyphenationSettings) {
  OfficeRichTextParagraph paragraph({TextRun(u"a")}, OfficeTextAlignment::Left);
  EXPECT_FALSE(paragraph.Hyphenation);
  // Asking without any settings gives null, so callers have to check before they use the result.
  EXPECT_EQ(paragraph.EffectiveHyphenation(), nullptr);
  paragraph.Hyphenation = marlune::core::text::OfficeRichTextHyphenation{"en-US"};
  const struct {
    bool Enabled, Suppressed, Effective;
  } cases[] = {{true, false, true}, {false, false, false}, {true, true, false}};
  for (const auto& c : cases) {
    paragraph.HyphenationEnabled = c.Enabled;
    paragraph.HyphenationSuppressed = c.Suppressed;
    // The checks read the copy and not the paragraph, so a flag lost in copying would show up
    // here.
    const OfficeRichTextParagraph copy = paragraph.WithTabStops(std::nullopt);
    EXPECT_EQ(copy.EffectiveHyphenation() != nullptr, c.Effective) << c.Enabled << c.Suppressed;
    // The settings stay in place even when they have no effect, so switching hyphenation back on
    // needs no new language.
    ASSERT_TRUE(copy.Hyphenation);
    EXPECT_EQ(copy.Hyphenation->Language, "en-US");
  }
}

TEST(OfficeRichTextModel, ParagraphLimits) {
  // Gives count runs of the same length, so the totals are count and count × units.
  const auto runs = [](std::size_t count, std::size_t units) {
    return std::vector<OfficeRichTextRun>(count, TextRun(std::u16string(units, u'a')));
  };
  // The label counts as one run and two units toward the limits.
  const OfficeTextParagraphLabel label{TextRun(u"1."), 0, OfficeTextAlignment::Left,
                                       std::nullopt,   3, marlune::core::text::OfficeTextLabelSuffix::Tab,
                                       std::nullopt};
  const struct {
    const char* name;
    std::function<void()> build;
    std::string failure;
  } cases[] = {
      {"4,096 runs", [&] { OfficeRichTextParagraph(runs(4096, 1), OfficeTextAlignment::Left); }, ""},
      {"4,097 runs", [&] { OfficeRichTextParagraph(runs(4097, 1), OfficeTextAlignment::Left); },
       "runs: Paragraph exceeds the shared run limit."},
      {"4,096 labelled runs",
       [&] {
         // 4096 runs pass without a label, but the label makes 4097. The error names the label,
         // not the runs.
         OfficeRichTextParagraph(runs(4096, 1), OfficeTextAlignment::Left, std::nullopt, {}, {}, std::nullopt,
                                 label);
       },
       "label: Labelled paragraph exceeds the shared text limit."},
      {"100,000 units", [&] { OfficeRichTextParagraph(runs(4, 25'000), OfficeTextAlignment::Left); }, ""},
      {"100,001 units",
       [&] {
         // One more unit in a fifth run goes over it: the limit is on the sum of all runs, not on
         // each.
         auto many = runs(4, 25'000);
         many.push_back(TextRun(u"a"));
         OfficeRichTextParagraph(many, OfficeTextAlignment::Left);
       },
       "runs: Paragraph exceeds the shared character limit."},
      {"a label over 100,000 units",
       [&] {
         // The text alone is at the limit, and the two units of "1." bring it to 100,002.
         OfficeRichTextParagraph(runs(4, 25'000), OfficeTextAlignment::Left, std::nullopt, {}, {},
                                 std::nullopt, label);
       },
       "label: Labelled paragraph exceeds the shared text limit."},
      {"both line heights",
       [&] { OfficeRichTextParagraph(runs(1, 1), OfficeTextAlignment::Left, 14, {}, {}, 1.5); },
       "lineHeightFactor: Choose absolute or relative line height."},
      {"line height 0", [&] { OfficeRichTextParagraph(runs(1, 1), OfficeTextAlignment::Left, 0); },
       "lineHeight: A line height must be a finite positive number."},
      {"an undefined alignment",
       [&] { OfficeRichTextParagraph(runs(1, 1), static_cast<OfficeTextAlignment>(4)); },
       "alignment: The text alignment is not defined."},
  };
  // The whole text is compared, so an error raised for the wrong parameter fails as well.
  for (const auto& c : cases) EXPECT_EQ(ArgumentFailure(c.build), c.failure) << c.name;

  OfficeRichTextParagraph paragraph(runs(2, 3), OfficeTextAlignment::Center, 14);
  // Set after construction, so a copy made only from the constructor's arguments would lose it.
  paragraph.UsePublisherLineGeometry = true;
  const OfficeRichTextParagraph tabbed = paragraph.WithTabStops(OfficeTextTabStops({}, 36, 0));
  EXPECT_TRUE(tabbed.TabStops().has_value());
  EXPECT_TRUE(tabbed.UsePublisherLineGeometry);
  EXPECT_EQ(tabbed.LineHeight(), 14);
  EXPECT_EQ(tabbed.Runs().size(), 2u);
}

TEST(OfficeRichTextModel, MeasuringInARunsStyle) {
  FakeMeasure fake;
  const OfficeRichTextMeasurement plain = fake.Measurement(false);
  const OfficeRichTextRun superscript(u"ab", 10, kBlack, false, false, false, u"", false, std::nullopt,
                                      OfficeTextDecorationStyle::None, OfficeTextDecorationStyle::None,
                                      OfficeTextBaseline::Superscript);
  // A superscript is measured at 0.65 of its size, so callers pass the run with its full size and
  // must not reduce it themselves.
  EXPECT_DOUBLE_EQ(plain.Measure(u"ab", superscript), 2 * 0.5 * 6.5);
  EXPECT_EQ(plain.Measure(u"", superscript), 0);
  // Only the first call reached the font function; empty text is 0 without asking it.
  EXPECT_EQ(fake.calls, 1);
  // A size of 0 is measured as 1, giving 2 × 0.5 × 1 = 1, and a size that is not a number is
  // treated alike.
  EXPECT_EQ(plain.Measure(u"ab", 0, u"", 0, nullptr), 1);
  EXPECT_EQ(plain.Measure(u"ab", NAN, u"", 0, nullptr), 1);

  OfficeRichTextRun kerned = TextRun(u"AV", 12);
  kerned.SetAutomaticPairKerningThreshold(12);
  // The run asks for kerning, but this measurement has no function that takes features, so the
  // width is the plain 2 × 0.5 × 12.
  EXPECT_EQ(plain.Measure(u"AV", kerned), 12);
  // The feature-aware function sees kern at 1 and adds 1. The same text in a run without a
  // threshold stays at 12.
  EXPECT_EQ(fake.Measurement(true).Measure(u"AV", kerned), 13);
  EXPECT_EQ(fake.Measurement(true).Measure(u"AV", TextRun(u"AV", 12)), 12);

  const OfficeRichTextMeasurement negative(
      [](std::u16string_view, double, std::u16string_view, std::int32_t) { return -0.0; });
  // Negative zero compares equal to zero, so only the sign bit can show that it was turned into a
  // positive one.
  EXPECT_FALSE(std::signbit(negative.Measure(u"a", 10, u"", 0, nullptr)));
  // A missing function is refused on construction, not at the first measurement.
  EXPECT_EQ(ArgumentFailure([] { OfficeRichTextMeasurement(nullptr); }), "measure: Value cannot be null.");
}

TEST(OfficeRichTextModel, LinesAndSegments) {
  const OfficeRichTextRun run = TextRun(u"abc", 12);
  std::vector<OfficeRichTextSegment> segments{OfficeRichTextSegment(u"ab", 10, run),
                                              OfficeRichTextSegment(u"c", 5, TextRun(u"c", 8))};
  // A negative height and an offset that is not a number both become 0 instead of raising an
  // error, unlike the line height of a paragraph.
  OfficeRichTextLine line(segments, -3, NAN);
  EXPECT_EQ(line.Height(), 0);
  EXPECT_EQ(line.Offset(), 0);
  // The width is the sum of the segments, 10 + 5, and the largest font size is taken over all of
  // them.
  EXPECT_EQ(line.Width(), 15);
  EXPECT_EQ(line.MaxFontSize(), 12);
  // A default-constructed list can still be read, as no segments.
  EXPECT_EQ(OfficeRichTextLine(OfficeRichTextLine::SegmentList(), 12, 4).Segments().size(), 0u);

  // These fields are set after construction, so WithPlacement has to carry them over by itself.
  line.SourceEnd = 3;
  line.EndsText = true;
  line.BaselineOffset = 9;
  line.TabPlacements.push_back({2, 12.5, -1});
  // Height and offset are replaced and the segments are passed on by their shared handle;
  // everything else must match the old line.
  const OfficeRichTextLine moved = line.WithPlacement(line.SharedSegments(), 14, 2);
  EXPECT_EQ(moved.SourceEnd, 3);
  EXPECT_TRUE(moved.EndsText);
  EXPECT_EQ(moved.BaselineOffset, 9);
  EXPECT_EQ(moved.Height(), 14);
  EXPECT_EQ(moved.TabPlacements, line.TabPlacements);

  EXPECT_EQ(line.TabPlacements[0].ToString(),
            "OfficeTextTabPlacement { SourceEnd = 2, Advance = 12.5, StopIndex = -1 }");
  // Two placements whose advance is not a number count as equal, which a plain comparison of
  // doubles would deny.
  marlune::test::ExpectValueEquality(OfficeTextTabPlacement{1, NAN, 0}, OfficeTextTabPlacement{1, NAN, 0},
                                     OfficeTextTabPlacement{1, NAN, 1});
  EXPECT_EQ((OfficeTextTabPlacement{1, NAN, 0}.ToString()),
            "OfficeTextTabPlacement { SourceEnd = 1, Advance = NaN, StopIndex = 0 }");

  OfficeRichTextRun linked = TextRun(u"x");
  linked.SetLinkUri("https://example.org/");
  linked.SetAutomaticPairKerningThreshold(4);
  const auto leader = std::make_shared<const marlune::core::text::OfficeTextTabLineLeaderPaint>(
      std::vector<marlune::core::text::OfficeTextTabLineLeaderPaint::Polygon>{}, kBlack);
  // The leader belongs to a tab, which is a segment with a width but no text.
  const OfficeRichTextSegment tab = OfficeRichTextSegment(u"", 20, linked).WithTabLineLeader(leader);
  // Relaying with empty text keeps the same leader, whatever the new width.
  EXPECT_EQ(tab.WithLayout(u"", 30).TabLineLeader(), leader);
  const OfficeRichTextSegment relaid = tab.WithLayout(u"y", 5);
  // Once the segment has text it is no longer a tab, and the leader is dropped. Link and kerning
  // threshold belong to the run's style and stay.
  EXPECT_EQ(relaid.TabLineLeader(), nullptr);
  EXPECT_EQ(relaid.LinkUri(), "https://example.org/");
  EXPECT_EQ(relaid.AutomaticPairKerningThreshold(), 4);
}

TEST(OfficeTextBoxGeometry, PaddingIndentAndPlacement) {
  const OfficeTextPadding padding{1, 2, 3, 4};
  EXPECT_EQ(padding.Scale(2).Bottom, 8);
  // A scale of 0 or one that is not a number is ignored, and the padding comes back unchanged.
  EXPECT_EQ(padding.Scale(0).Bottom, 4);
  EXPECT_EQ(padding.Scale(NAN).Left, 1);
  // Unusable padding is an error even at a scale of 1, and the message names the side.
  EXPECT_EQ(ArgumentFailure([] {
              OfficeTextPadding{1, -2, 3, 4}.Scale(1);
            }),
            "top: Text padding values must be finite non-negative numbers.");
  // A value that is not a number can be stored and does not count as empty, so it is not mistaken
  // for missing padding.
  EXPECT_FALSE((OfficeTextPadding{NAN, 0, 0, 0}).IsEmpty());
  // Stricter than padding: an indent refuses a scale of 0 where padding ignores it.
  EXPECT_EQ(ArgumentFailure([] { OfficeTextParagraphIndent{}.Scale(0); }),
            "scale: Text paragraph indent scale must be a finite positive number.");
  EXPECT_EQ((OfficeTextParagraphIndent{3, 6}.Scale(2).ContinuationLineOffset), 12);

  // From a left edge of 10, center gives 10 + (100 - 40) / 2 = 40 and right 10 + 60 = 70. A line
  // wider than its room, a justified line and unlimited room all stay at the left edge. A line of
  // 140 would otherwise start at -10.
  const struct {
    OfficeTextAlignment alignment;
    double available;
    double line;
    double left;
  } lines[] = {
      {OfficeTextAlignment::Center, 100, 40, 40},     {OfficeTextAlignment::Right, 100, 40, 70},
      {OfficeTextAlignment::Center, 100, 140, 10},    {OfficeTextAlignment::Justify, 100, 40, 10},
      {OfficeTextAlignment::Right, INFINITY, 40, 10},
  };
  for (const auto& l : lines)
    EXPECT_EQ(OfficeTextPlacement::ResolveLineLeft(l.alignment, 10, l.available, l.line), l.left);
  // Content of 30 in 50 leaves 20: half of it gives 5 + 10 = 15, all of it 5 + 20 = 25, and none
  // keeps the top at 5.
  EXPECT_EQ(OfficeTextPlacement::ResolveTop(OfficeTextVerticalAlignment::Middle, 5, 50, 30), 15);
  EXPECT_EQ(OfficeTextPlacement::ResolveTop(OfficeTextVerticalAlignment::Bottom, 5, 50, 30), 25);
  EXPECT_EQ(OfficeTextPlacement::ResolveTop(OfficeTextVerticalAlignment::Top, 5, 50, 30), 5);
}

}  // namespace office_rich_text_model_test
