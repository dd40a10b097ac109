/*
 * Covers how far a tab moves the pen and what is drawn in the gap it leaves. Explicit stops are
 * first filtered, resolved against the frame and sorted, then taken one after another through an
 * index that moves forward. The advance towards a stop depends on its alignment and on the width
 * of the field behind the tab, which is measured from the segments up to the next tab. The
 * remaining tests fill the gap with leader characters and check the count against widths measured
 * for the whole string.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/fonts/discovery/PdfEmbeddedFontFamily.h"
#include "pdf/layout/lines/TabStops.h"
#include "pdf/writer/fonts/PdfStandardFontEstimates.h"

namespace marlune::pdf {
namespace tab_stops_test {
namespace {

core::OfficeLength Points(double points) {
  return core::OfficeLength::Scale(core::OfficeLength(core::OfficeLength::kEmuPerPoint), points);
}

PdfTabStop Stop(double position, PdfTabAlignment alignment) {
  return PdfTabStop(Points(position), alignment, PdfTabLeaderStyle::None);
}

// The request keeps the address of the stop, so the stop must outlive it. Without a stop the
// default stops apply.
TabAdvanceRequest Request(PdfTabAlignment alignment, double x, double fieldWidth,
                          const PdfTabStop* stop = nullptr) {
  TabAdvanceRequest request;
  request.Alignment = alignment;
  request.X = x;
  request.FieldWidth = fieldWidth;
  request.Stop = stop;
  request.Style.Size = 10;
  return request;
}

TEST(TabStops, DefaultStops) {
  struct Case {
    double x, minimum, interval, expected;
  };
  // A pen standing exactly on a stop moves on by a full interval, 36 to 72. At 35.9 the stop is
  // 0.1 away, but a minimum of 2 wins over it. A negative or NaN position and an interval of 0 all
  // yield the minimum.
  for (const Case& c : {Case{36, 0, 36, 36}, Case{35.9, 0, 36, 0.1}, Case{35.9, 2, 36, 2}, Case{0, 0, 36, 36},
                        Case{-1, 3, 36, 3}, Case{NAN, 3, 36, 3}, Case{10, 3, 0, 3}}) {
    EXPECT_NEAR(CalculateDefaultTabAdvance(c.x, c.minimum, c.interval), c.expected, 1e-9) << c.x;
  }
}

TEST(TabStops, ExplicitAndAlignedAdvances) {
  const PdfTabStop right = Stop(200, PdfTabAlignment::Right);
  // The stop's own alignment overrides the request's Left: the field ends at the stop, so the tab
  // advances 200 - 50 - 60 = 90.
  EXPECT_NEAR(CalculateTabAdvance(Request(PdfTabAlignment::Left, 50, 60, &right)), 90, 1e-6);
  // A field of 170 does not fit in the 150 pt before the stop; the result is held at 0 instead of
  // going to -20.
  EXPECT_EQ(CalculateTabAdvance(Request(PdfTabAlignment::Left, 50, 170, &right)), 0);
  const PdfTabStop center = Stop(200, PdfTabAlignment::Center);
  // Half the field lies before the stop: 200 - 50 - 30 = 120.
  EXPECT_NEAR(CalculateTabAdvance(Request(PdfTabAlignment::Left, 50, 60, &center)), 120, 1e-6);

  const PdfTabStop decimal = Stop(200, PdfTabAlignment::DecimalSeparator);
  TabAdvanceRequest request = Request(PdfTabAlignment::Left, 50, 0, &decimal);
  // The field width passed is 0, so the advance can come from the text alone: what stands before
  // the separator, \"12\", must end at the stop.
  request.FieldText = u"12.50";
  const double twelve = PdfWriter::EstimateSimpleTextWidth(u"12", PdfStandardFont::Helvetica, 10);
  EXPECT_NEAR(CalculateTabAdvance(request), 150 - twelve, 1e-6);

  // Bounded: a stop at 150 acts as a stop at 100.
  const PdfTabStop far = Stop(150, PdfTabAlignment::Left);
  request = Request(PdfTabAlignment::Left, 20, 0, &far);
  request.Bounded = true;
  request.MaxWidth = 100;
  EXPECT_NEAR(CalculateTabAdvance(request), 80, 1e-6);

  // A right tab on default stops without room moves on to a later stop.
  request = Request(PdfTabAlignment::Right, 30, 5);
  // The stop at 36 leaves 36 - 30 - 5 = 1, less than the minimum of 4, so the stop at 72 is used
  // and the advance is 37.
  request.MinimumAdvance = 4;
  EXPECT_NEAR(CalculateTabAdvance(request), 72 - 5 - 30, 1e-9);
  // An infinite pen position gives 0, not an infinite or NaN advance that would spread through the
  // line.
  EXPECT_EQ(CalculateTabAdvance(Request(PdfTabAlignment::Right, INFINITY, 5)), 0);
}

TEST(TabStops, OrderingAndNextStop) {
  std::vector<PdfTabStop> stops = {Stop(100, PdfTabAlignment::Right), Stop(50, PdfTabAlignment::Bar),
                                   Stop(40, PdfTabAlignment::Left), Stop(100, PdfTabAlignment::Center)};
  PdfTabStop fromEnd = Stop(30, PdfTabAlignment::Left);
  fromEnd.SetMeasureFromEnd(true);
  stops.push_back(fromEnd);
  const auto ordered = NormalizeExplicitTabStops(&stops, 200);
  ASSERT_TRUE(ordered);
  // Five stops go in and four come out, because the bar stop is not a place where text can land.
  // The stop measured from the end is sorted by its resolved position, 200 - 30 = 170.
  ASSERT_EQ(ordered->size(), 4u);
  EXPECT_NEAR((*ordered)[0].Position().ToPoints(), 40, 1e-4);
  EXPECT_EQ((*ordered)[1].Alignment(), PdfTabAlignment::Right);  // equal positions keep their order
  EXPECT_EQ((*ordered)[2].Alignment(), PdfTabAlignment::Center);
  EXPECT_NEAR((*ordered)[3].Position().ToPoints(), 170, 1e-4);
  EXPECT_FALSE(NormalizeExplicitTabStops(nullptr, 200));

  std::size_t index = 0;
  // Read back from the stop, so that converting 40 pt to a length cannot disturb the tiny offsets
  // used below.
  const double at40 = (*ordered)[0].Position().ToPoints();
  const PdfTabStop* next = TakeNextParagraphTabStop(&*ordered, index, at40 - 0.0005);
  EXPECT_EQ(next, &(*ordered)[1]);  // a stop 0.0005 pt after the pen is skipped
  // The index ends up behind the stop that was returned: 0 was skipped, 1 was taken. The next call
  // goes on from there, which works because the stops are sorted.
  EXPECT_EQ(index, 2u);
  index = 0;
  EXPECT_EQ(TakeNextParagraphTabStop(&*ordered, index, at40 - 0.002), &(*ordered)[0]);
  index = 4;
  // An index equal to the number of stops means they are used up, and the caller gets null.
  EXPECT_EQ(TakeNextParagraphTabStop(&*ordered, index, 0), nullptr);
}

TEST(TabStops, FieldMeasurementAndDecimalAnchor) {
  // A leading advance of 0 also switches the leading space flag off, so the first segment starts
  // without any gap.
  auto segment = [](std::u16string text, double width, bool tab, double leading) {
    RichSegFields fields;
    fields.Text = std::make_shared<const std::u16string>(std::move(text));
    fields.Width = width;
    fields.FontSize = 10;
    fields.LeadingIsTab = tab;
    fields.LeadingSpace = leading > 0;
    fields.LeadingAdvance = leading;
    return RichSeg(fields);
  };
  const std::vector<RichSeg> segments = {segment(u"a", 5, false, 0), segment(u"12", 11, true, 30),
                                         segment(u"345.6", 28, false, 3), segment(u"x", 5, true, 20)};
  const RichTabFieldMeasurement field(segments, 1);
  // The end is exclusive. The field opened by the tab at 1 takes in segment 2, whose gap is a
  // plain space, and stops before the tab at 3.
  EXPECT_EQ(field.End(), 3u);
  EXPECT_NEAR(field.Width(), 11 + 3 + 28, 1e-12);  // the field's own tab is not counted
  const double before = PdfWriter::EstimateSimpleTextWidth(u"345", PdfStandardFont::Helvetica, 10);
  // The separator is found in the second segment of the field, so the first counts with its full
  // width and the space between them, and just \"345\" of the second is measured as text.
  EXPECT_NEAR(field.GetDecimalAnchorWidth(nullptr, std::nullopt), 11 + 3 + before, 1e-9);
  // A separator that does not occur in the field makes the anchor the whole width, 42, which lines
  // the field up as a right tab would.
  EXPECT_NEAR(field.GetDecimalAnchorWidth(nullptr, u'/'), field.Width(), 1e-12);
}

}  // namespace
}  // namespace tab_stops_test
}  // namespace marlune::pdf

namespace marlune::pdf {
namespace tab_stops_test {
namespace {

// The advance stored here matters to HasPaintedRichTabLeader, which is given no width;
// BuildTabLeaderText gets the gap as an argument, so those calls can pass 0.
RichSeg LeaderTab(PdfTabLeaderStyle leader, double advance) {
  RichSegFields fields;
  fields.FontSize = 10;
  return RichSeg(fields).WithTabPlacement(nullptr, advance, PdfTabAlignment::Left, leader);
}

TEST(TabStops, Leaders) {
  const double dot = PdfWriter::EstimateSimpleTextWidth(u".", PdfStandardFont::Helvetica, 10);
  // Exactly three dots draw nothing; a little more draws the dots that fit.
  EXPECT_EQ(BuildTabLeaderText(LeaderTab(PdfTabLeaderStyle::Dots, 0), nullptr, 3 * dot), u"");
  EXPECT_EQ(BuildTabLeaderText(LeaderTab(PdfTabLeaderStyle::Dots, 0), nullptr, 10.5 * dot), u"..........");
  // The number of characters is capped at 4096, so a huge gap cannot produce a huge string.
  EXPECT_EQ(BuildTabLeaderText(LeaderTab(PdfTabLeaderStyle::Underscores, 0), nullptr, 1e9).size(), 4096u);
  EXPECT_EQ(BuildTabLeaderText(LeaderTab(PdfTabLeaderStyle::None, 0), nullptr, 100), u"");
  EXPECT_TRUE(HasPaintedRichTabLeader(LeaderTab(PdfTabLeaderStyle::Hyphens, 50), nullptr));
  EXPECT_FALSE(HasPaintedRichTabLeader(LeaderTab(PdfTabLeaderStyle::Dots, 3 * dot), nullptr));
  EXPECT_FALSE(HasPaintedRichTabLeader(LeaderTab(PdfTabLeaderStyle::None, 50), nullptr));
}

// The leader holds the most characters whose measured width fits, never
// more than the gap's whole character widths, whatever the style does to
// the width of one character (spacing, scaling, a face measured in its own
// units), and is there exactly when it draws.
TEST(TabStops, LeaderHoldsTheMostCharactersThatFit) {
  PdfCreateOptions options;
  std::vector<RichSeg> styles;
  RichSegFields plain;
  plain.FontSize = 10;
  styles.push_back(RichSeg(plain));
  RichSegFields spaced = plain;
  spaced.CharacterSpacing = 0.37;
  spaced.HorizontalTextScaling = 90;
  styles.push_back(RichSeg(spaced));
  // The named face is tried where the system has the font; elsewhere the two standard font styles
  // still run.
  if (const auto dejavu = core::fonts::PdfEmbeddedFontFamily::TryFromSystem("DejaVu Sans")) {
    options.RegisterNamedFontFamily(dejavu);
    RichSegFields named = plain;
    named.FontSize = 11;
    // The key has to be normalised as in the registration, otherwise the face would not lead to
    // the registered family.
    named.NamedFont = core::fonts::PdfNamedFontFace(
        PdfCreateOptions::NormalizeNamedFontFamilyKey("DejaVu Sans"), "DejaVu Sans", false, false);
    styles.push_back(RichSeg(named));
  }
  const std::vector<std::pair<PdfTabLeaderStyle, char16_t>> leaders = {
      {PdfTabLeaderStyle::Dots, u'.'},
      {PdfTabLeaderStyle::Hyphens, u'-'},
      {PdfTabLeaderStyle::Underscores, u'_'}};
  constexpr std::size_t kLongest = 240;
  for (const RichSeg& style : styles) {
    for (const auto& [leaderStyle, leader] : leaders) {
      const RichSeg segment = style.WithTabPlacement(nullptr, 0, PdfTabAlignment::Left, leaderStyle);
      std::vector<double> widths(kLongest + 1);
      // Each length is measured as a whole string, because spacing, scaling and rounding can make
      // n characters differ from n times one. Entry 0 stays 0.
      for (std::size_t n = 1; n <= kLongest; ++n) {
        const std::u16string text(n, leader);
        widths[n] = MeasureRichText(SegmentMeasureRequest(segment, text, &options));
      }
      // Starting at 2.5 characters includes gaps too small for a leader. Staying below the widest
      // entry means the table, not its end, decides the expected count.
      for (double width = 2.5 * widths[1]; width < widths[kLongest]; width += 0.731) {
        std::size_t expected = 0;
        // At or below three characters the expected count stays 0; just above it the count jumps
        // straight to the characters that fit, not up from 1.
        if (width > 3 * widths[1])
          while (expected < kLongest && widths[expected + 1] <= width) ++expected;
        const std::size_t built = BuildTabLeaderText(segment, &options, width).size();
        EXPECT_EQ(built, expected) << "width " << width;
        EXPECT_LE(static_cast<double>(built), std::floor(width / widths[1])) << "width " << width;
        EXPECT_EQ(HasTabLeaderText(segment, &options, width), expected > 0) << "width " << width;
      }
    }
  }
}

}  // namespace
}  // namespace tab_stops_test
}  // namespace marlune::pdf
