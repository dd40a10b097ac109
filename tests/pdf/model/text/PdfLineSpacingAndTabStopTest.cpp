/*
 * Checks the value rules of line spacing and tab stops and the numbers they compute.
 * PdfLineSpacing is built by rule, as a multiple, an exact height or a minimum height, and
 * GetAdvance turns a font size into a line advance, snapped to a line grid where one applies. The
 * With... methods return an adjusted spacing that the tests read back. PdfTabStop is changed
 * through setters, and ResolveFramePosition derives a stop measured from the start of a frame of a
 * given width.
 */
#include <gtest/gtest.h>

#include "../../PdfTestSupport.h"
#include "core/Errors.h"
#include "pdf/model/text/PdfLineSpacing.h"
#include "pdf/model/text/PdfTabStop.h"

using marlune::core::ArgumentError;
using marlune::core::ArgumentOutOfRangeError;
using marlune::core::OfficeLength;
using namespace marlune::pdf;

using pdftest::ExpectError;
using pdftest::Pt;

TEST(PdfLineSpacing, ConstructionChecks) {
  ExpectError<ArgumentOutOfRangeError>(
      [] { PdfLineSpacing::Exact(OfficeLength()); }, "height",
      "Minimum line height must be non-negative; exact line height must be positive.");
  // A minimum height of zero is allowed, while the same zero is refused for an exact height.
  EXPECT_NO_THROW(PdfLineSpacing(PdfLineSpacingRule::AtLeast, 0, OfficeLength(), 1.2));
  ExpectError<ArgumentOutOfRangeError>([] { PdfLineSpacing::Multiple(0); }, "multiple",
                                       "Line spacing must be a positive finite multiple.");
  // The multiple of 0 passes here because the rule is Exact; the complaint is about the natural
  // multiplier in the last argument.
  ExpectError<ArgumentOutOfRangeError>([] { PdfLineSpacing(PdfLineSpacingRule::Exact, 0, Pt(12), 0); },
                                       "naturalMultiplier",
                                       "Natural line height must be a positive finite multiplier.");
  // The factor is stored both as the multiple and as the natural multiplier, and no height is set.
  const auto multiple = PdfLineSpacing::Multiple(1.15);
  EXPECT_EQ(multiple.NaturalMultiplier(), 1.15);
  EXPECT_EQ(multiple.MultipleValue(), 1.15);
  EXPECT_FALSE(multiple.HeightValue().has_value());
  // A fixed baseline needs a line box of known height, so a multiple refuses the offset that exact
  // spacing accepts below.
  ExpectError<ArgumentOutOfRangeError>(
      [&] { multiple.WithFixedLineBoxBaseline(2); }, "baselineOffset",
      "A fixed line-box baseline requires exact spacing and a finite non-negative "
      "offset.");
  EXPECT_EQ(PdfLineSpacing::Exact(Pt(14)).WithFixedLineBoxBaseline(2).FixedLineBoxBaseline(), 2.0);
}

TEST(PdfLineSpacing, AdvancesAndGrid) {
  EXPECT_DOUBLE_EQ(PdfLineSpacing::Multiple(1.5).GetAdvance(10), 15);
  // Exact spacing ignores the font size: 30 still advances by 14.
  EXPECT_DOUBLE_EQ(PdfLineSpacing::Exact(Pt(14)).GetAdvance(30), 14);
  // The larger of the minimum and the natural height wins. Size 10 gives 10 * 1.2 = 12, below 20,
  // so the advance is 20; size 20 gives 24, which exceeds it.
  const PdfLineSpacing atLeast(PdfLineSpacingRule::AtLeast, 0, Pt(20), 1.2);
  EXPECT_DOUBLE_EQ(atLeast.GetAdvance(10), 20);
  EXPECT_DOUBLE_EQ(atLeast.GetAdvance(20), 24);

  // Exact spacing does not take on a grid: the call succeeds but leaves no pitch.
  EXPECT_FALSE(PdfLineSpacing::Exact(Pt(14)).WithLineGrid(18).LineGridPitch().has_value());
  const auto grid = PdfLineSpacing::Multiple(1).WithLineGrid(18);
  // Heights round up to whole pitches of 18: 19 needs two and gives 36, 18 fits one exactly, and a
  // negative height gives 0.
  EXPECT_DOUBLE_EQ(grid.GetGridNaturalHeight(19), 36);
  EXPECT_DOUBLE_EQ(grid.GetGridNaturalHeight(18), 18);
  EXPECT_DOUBLE_EQ(grid.GetGridNaturalHeight(-3), 0);
  // 12 pt at multiplier 1 snaps up to one 18 pt grid line.
  EXPECT_DOUBLE_EQ(grid.GetAdvance(12), 18);
  ExpectError<ArgumentOutOfRangeError>([&] { grid.WithLineGrid(0); }, "pitch");
}

TEST(PdfTabStop, ChecksAndFramePosition) {
  EXPECT_NO_THROW(PdfTabStop(Pt(10), PdfTabAlignment::Bar, PdfTabLeaderStyle::None));
  ExpectError<ArgumentError>(
      [] { PdfTabStop(Pt(10), static_cast<PdfTabAlignment>(5), PdfTabLeaderStyle::None); }, "Alignment",
      "PDF tab alignment must be Left, Center, Right, or DecimalSeparator.");
  PdfTabStop stop(Pt(120), PdfTabAlignment::Right, PdfTabLeaderStyle::Dots);
  // A tab, half of a surrogate pair and a control character above the ASCII range are all refused
  // as separators.
  for (const char16_t bad : {u'\t', char16_t{0xD800}, char16_t{0x85}}) {
    ExpectError<ArgumentError>([&] { stop.SetDecimalSeparator(bad); }, "DecimalSeparator",
                               "A decimal tab separator must be one noncontrol Unicode character.");
  }
  stop.SetDecimalSeparator(u',');
  // Replaces the comma; the resolved stop below must carry this later value.
  stop.SetDecimalSeparator(u'\u00B7');
  ExpectError<ArgumentOutOfRangeError>([&] { stop.SetBarWidth(OfficeLength()); }, "BarWidth",
                                       "Parameter 'BarWidth' must be a finite positive number.");
  // The refused width leaves the default of 0.5 pt in place.
  EXPECT_EQ(stop.BarWidth(), Pt(0.5));

  stop.SetMeasureFromEnd(true);
  // Measured from the end, the position is the frame width less 120. A width of 100 would give -20
  // and is held at 0.001, while 200 gives 80. The result no longer measures from the end, and the
  // source stop is left as it was, so it can be resolved again for another width.
  const PdfTabStop resolved = stop.ResolveFramePosition(100);
  EXPECT_EQ(resolved.Position(), Pt(0.001));
  EXPECT_FALSE(resolved.MeasureFromEnd());
  EXPECT_EQ(resolved.DecimalSeparator(), u'\u00B7');
  EXPECT_EQ(stop.ResolveFramePosition(200).Position(), Pt(80));
}
