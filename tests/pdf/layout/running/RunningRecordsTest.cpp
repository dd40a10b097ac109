/*
 * Pins the value semantics and the text forms of the small records that page text, running shapes
 * and frame admission pass around. Equality checks hand over a value, an equal twin and a third
 * value that differs in one member, so a member left out of the comparison shows up. Text checks
 * compare the whole string, which fixes member names, order and number format together.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "pdf/layout/pagetext/PageTextZoneLayouts.h"
#include "pdf/layout/running/RunningFrameAdmission.h"
#include "pdf/layout/running/RunningShapePaintCache.h"
#include "support/ValueRecordChecks.h"

namespace marlune::pdf {
namespace {

using PdfWriter::HeaderFooterGroupLayout;
using PdfWriter::PageTextRichZoneLayout;
using PdfWriter::PageTextZoneLayout;
using PdfWriter::RunningPaintBounds;
using PdfWriter::RunningShapePaint;

// NaN differs from itself under the built-in ==, so a plain memberwise comparison would fail on
// the twins here. The records must treat two NaN members as equal.
TEST(RunningRecords, ZoneRecordsAreEqualByValueWithNaNAlike) {
  test::ExpectValueEquality(PageTextZoneLayout{u"Page 1", 72, NAN, PdfAlign::Left, 40, 9},
                            PageTextZoneLayout{u"Page 1", 72, NAN, PdfAlign::Left, 40, 9},
                            PageTextZoneLayout{u"Page 2", 72, NAN, PdfAlign::Left, 40, 9});
  // Even with empty text and zero sizes the alignment alone keeps two zones apart.
  test::ExpectValueEquality(PageTextZoneLayout{u"", 0, 0, PdfAlign::Left, 0, 0},
                            PageTextZoneLayout{u"", 0, 0, PdfAlign::Left, 0, 0},
                            PageTextZoneLayout{u"", 0, 0, PdfAlign::Right, 0, 0});
  // Runs are the same when they are the same run objects.
  const PdfTextRunPtr page = PdfTextRun::Normal(u"Page ");
  // Same text as page but a separate object, which is enough to make the third record below
  // unequal.
  const PdfTextRunPtr again = PdfTextRun::Normal(u"Page ");
  test::ExpectValueEquality(PageTextRichZoneLayout{{page}, 72, 30, PdfAlign::Center, NAN, 9},
                            PageTextRichZoneLayout{{page}, 72, 30, PdfAlign::Center, NAN, 9},
                            PageTextRichZoneLayout{{again}, 72, 30, PdfAlign::Center, NAN, 9});
  // NaN equals only NaN: against a width of 120 the groups differ.
  test::ExpectValueEquality(HeaderFooterGroupLayout{72, NAN}, HeaderFooterGroupLayout{72, NAN},
                            HeaderFooterGroupLayout{72, 120});
  test::ExpectValueEquality(RunningPaintBounds{"shape", 0, NAN, 20, 2},
                            RunningPaintBounds{"shape", 0, NAN, 20, 2},
                            RunningPaintBounds{"marker", 0, NAN, 20, 2});
  // The bounds are equal in all three, so the difference rests on the list of unmeasured messages
  // alone.
  test::ExpectValueEquality(RunningShapePaint{{{"shape", 0, NAN, 20, 2}}, {"lost"}},
                            RunningShapePaint{{{"shape", 0, NAN, 20, 2}}, {"lost"}},
                            RunningShapePaint{{{"shape", 0, NAN, 20, 2}}, {}});
}

TEST(RunningRecords, TextFormsNameEachMemberInOrder) {
  // The extra parentheses are needed because the preprocessor would otherwise split the macro's
  // arguments at the commas inside the braces.
  EXPECT_EQ((PageTextZoneLayout{u"Sayfa 1", 72, 30.5, PdfAlign::Left, 40, 9}.ToString()),
            "PageTextZoneLayout { Text = Sayfa 1, X = 72, TextWidth = 30.5, Align = Left, TextBottom = 40, "
            "TextHeight = 9 }");
  // Runs print as their bare text, so the trailing space of the first one stands before the comma
  // in "[Page , 2]".
  EXPECT_EQ(
      (PageTextRichZoneLayout{
          {PdfTextRun::Normal(u"Page "), PdfTextRun::Normal(u"2")}, 300, 30, PdfAlign::Right, 40, NAN}
           .ToString()),
      "PageTextRichZoneLayout { Runs = [Page , 2], X = 300, TextWidth = 30, Align = Right, TextBottom = "
      "40, TextHeight = NaN }");
  EXPECT_EQ((HeaderFooterGroupLayout{72, 120}.ToString()), "HeaderFooterGroupLayout { X = 72, Width = 120 }");
  // A nested record prints its own full text form inside the list, while strings appear without
  // quotes.
  EXPECT_EQ((RunningShapePaint{{{"shape", 0, -1, 20, 2}}, {"lost"}}.ToString()),
            "RunningShapePaint { Bounds = [RunningPaintBounds { Kind = shape, X = 0, Y = -1, Width = 20, "
            "Height = 2 }], UnmeasuredMessages = [lost] }");
}

TEST(RunningRecords, AnAdmissionProfileNamesItsMembersInOrder) {
  PdfCreateOptions options;
  RunningFrameAdmissionProfile profile;
  // Source takes a plain address, so options is declared first and outlives the profile.
  profile.Source = &options;
  profile.Variant = PdfRunningContentVariant::EvenPages;
  profile.Mirrored = true;
  profile.Column = 1;
  profile.X = 72;
  profile.Width = 468;
  profile.Capacity = 12.5;
  profile.FrameHeight = 648;
  profile.ContinuationHeight = NAN;
  profile.RequiredHeight = 14;
  // Members not assigned above appear too, so the string also fixes their defaults: empty Header
  // and Footer, False and 0. Source prints as a type name, not as its contents.
  EXPECT_EQ(
      profile.ToString(),
      "RunningFrameAdmissionProfile { Source = PdfCreateOptions, Header = , Footer = , Variant = EvenPages, "
      "Mirrored = True, Column = 1, PartialPhysicalFrame = False, X = 72, Width = 468, Capacity = 12.5, "
      "FrameHeight = 648, ContinuationHeight = NaN, ContainerReservation = 0, MeasurementTopPadding = 0, "
      "MeasurementBottomInset = 0, RequiredHeight = 14 }");
  // Only Source differs in this copy. The equal pair carries a NaN ContinuationHeight, so it also
  // needs NaN to match itself.
  RunningFrameAdmissionProfile other = profile;
  other.Source = nullptr;
  test::ExpectValueEquality(profile, RunningFrameAdmissionProfile(profile), other);
}

}  // namespace
}  // namespace marlune::pdf
