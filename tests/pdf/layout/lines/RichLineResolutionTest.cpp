/*
 * Pins the small decisions taken for one line of rich text: which alignment, width and start
 * position it gets, how wide its segments and how tall its line breaks are, and which bar tabs run
 * through it. The functions under test are called directly on hand-built values, so no page is
 * laid out. In the bar tab test data flows in one direction: paragraph stops are first reduced to
 * a snapshot of resolved bars, and that snapshot is then bound to a line.
 */
#include <gtest/gtest.h>

#include <memory>

#include "pdf/layout/lines/RichLineMetrics.h"
#include "pdf/layout/lines/RichLineResolution.h"

namespace marlune::pdf {
namespace rich_line_resolution_test {
namespace {

core::OfficeLength Points(double points) {
  return core::OfficeLength::Scale(core::OfficeLength(core::OfficeLength::kEmuPerPoint), points);
}

TEST(RichLineResolution, PerLineValuesAndFirstLineFallbacks) {
  const std::vector<std::optional<PdfAlign>> alignments = {std::nullopt, PdfAlign::Right};
  EXPECT_EQ(ResolveRichLineAlignment(PdfAlign::Justify, &alignments, 0), PdfAlign::Justify);
  EXPECT_EQ(ResolveRichLineAlignment(PdfAlign::Justify, &alignments, 1), PdfAlign::Right);
  EXPECT_EQ(ResolveRichLineAlignment(PdfAlign::Left, &alignments, 5), PdfAlign::Left);

  // First-line width and origin on line 0 only.
  EXPECT_EQ(ResolveRichLineWidth(nullptr, 0, 300, 400), 300);
  EXPECT_EQ(ResolveRichLineWidth(nullptr, 1, 300, 400), 400);
  EXPECT_EQ(ResolveRichLineWidth(nullptr, 0, std::nullopt, 400), 400);
  const std::vector<double> widths = {120};
  EXPECT_EQ(ResolveRichLineWidth(&widths, 0, 300, 400), 120);
  EXPECT_EQ(ResolveRichLineXOrigin(nullptr, 0, 18, 72), 18);  // not added to the body origin
  EXPECT_EQ(ResolveRichLineXOrigin(nullptr, 1, 18, 72), 72);
  const std::vector<double> origins = {10};
  // Per-line origins are offsets from the body origin, 10 + 72 = 82, and they displace the
  // first-line origin of 18.
  EXPECT_EQ(ResolveRichLineXOrigin(&origins, 0, 18, 72), 82);

  // Padding does not shrink in step with the font: from size 20 to size 5 the horizontal value
  // only halves, from 2.8 to 1.4.
  const RichTextBackgroundPadding small = GetRichTextBackgroundPadding(5);
  EXPECT_EQ(small.Horizontal, 1.4);
  EXPECT_EQ(small.Vertical, 0.45);
  const RichTextBackgroundPadding large = GetRichTextBackgroundPadding(20);
  EXPECT_NEAR(large.Horizontal, 2.8, 1e-12);
  EXPECT_NEAR(large.Vertical, 1, 1e-12);
}

TEST(RichLineResolution, SegmentWidthIsItsPaintedAdvance) {
  RichSegFields fields;
  fields.Width = 10;
  RichSeg segment(fields);
  segment.KerningAdjustment = -0.5;
  // Justification already widened the width; its record must not count twice.
  segment.JustificationExtra = 2;
  // Kerning is applied on top of the width, 10 - 0.5 = 9.5; adding the justification record too
  // would give 11.5.
  EXPECT_DOUBLE_EQ(GetRichSegmentWidth(segment), 9.5);
}

TEST(RichLineResolution, LineBreakSegmentGivesItsLineTheRunsHeight) {
  PdfTextRun::Parameters parameters;
  parameters.text = u"\n";
  parameters.underline = true;
  parameters.color = core::OfficeColor(255, 0, 0, 255);
  const auto run = PdfTextRun::Create(parameters);
  const RichSeg seg = CreateRichLineBreakSegment(*run, PdfStandardFont::TimesBold, nullptr, 18);
  EXPECT_TRUE(seg.Text().empty());
  EXPECT_FALSE(seg.LeadingSpace());
  EXPECT_EQ(seg.Width(), 0);
  EXPECT_EQ(seg.Fields().Font, PdfStandardFont::TimesBold);
  EXPECT_EQ(seg.Fields().UnderlineStyle, PdfUnderlineStyle::Single);
  EXPECT_TRUE(seg.Fields().Color);
  EXPECT_TRUE(seg.Fields().ContributesLineBoxDescent);

  RichLine line;
  line.Segments.push_back(seg);
  // The break has no text and no width, yet its size of 18 sets the height to 25.2, above both the
  // 14 passed in and what the 10 pt fallback style would need.
  EXPECT_NEAR(RefreshRichLineMetrics(line, 14, {PdfStandardFont::Helvetica, 10, nullptr, nullptr}), 18 * 1.4,
              1e-12);
}

TEST(RichLineResolution, BarTabs) {
  std::vector<PdfTabStop> stops = {PdfTabStop(Points(50), PdfTabAlignment::Left, PdfTabLeaderStyle::None),
                                   PdfTabStop(Points(80), PdfTabAlignment::Bar, PdfTabLeaderStyle::None),
                                   PdfTabStop(Points(30), PdfTabAlignment::Bar, PdfTabLeaderStyle::None)};
  // Measured from the end of a 200 pt frame, the stop at 30 lands at 200 - 30 = 170.
  stops[2].SetMeasureFromEnd(true);
  EXPECT_FALSE(SnapshotBarTabStops(nullptr, 200));
  EXPECT_FALSE(SnapshotBarTabStops(&stops, 200)->empty());
  const auto bars = SnapshotBarTabStops(&stops, 200);
  ASSERT_EQ(bars->size(), 2u);
  EXPECT_NEAR((*bars)[0].Position().ToPoints(), 80, 1e-4);
  EXPECT_NEAR((*bars)[1].Position().ToPoints(), 170, 1e-4);
  // The position is already resolved, so the flag is cleared; left set, a later reader would
  // mirror 170 back to 30.
  EXPECT_FALSE((*bars)[1].MeasureFromEnd());
  // An end-relative stop beyond the frame stays just inside it.
  std::vector<PdfTabStop> beyond = {PdfTabStop(Points(150), PdfTabAlignment::Bar, PdfTabLeaderStyle::None)};
  beyond[0].SetMeasureFromEnd(true);
  // 100 - 150 = -50 lies before the frame, so the position is raised to 0.001.
  EXPECT_NEAR((*SnapshotBarTabStops(&beyond, 100))[0].Position().ToPoints(), 0.001, 1e-4);
  const std::vector<PdfTabStop> plain = {stops[0]};
  // With no bar among the stops there is no snapshot at all, not an empty one.
  EXPECT_FALSE(SnapshotBarTabStops(&plain, 200));

  RichLine line;
  BindRichLineBarTabs(line, nullptr, 12, 5);
  EXPECT_FALSE(line.BarTabs);
  EXPECT_EQ(line.BarTabOffset, 0);
  BindRichLineBarTabs(line, bars, 12, 5);
  EXPECT_EQ(line.BarTabs, bars);
  EXPECT_EQ(line.BarTabHeight, 12);
  // The offset is stored with its sign turned: 5 goes in, -5 comes out.
  EXPECT_EQ(line.BarTabOffset, -5);
  EXPECT_EQ(line.CopyPlacement().BarTabs, bars);
}

}  // namespace
}  // namespace rich_line_resolution_test
}  // namespace marlune::pdf
