/*
 * Checks the position and thickness MeasureFontDecoration gives underline and strike-out lines.
 * Without a registered font program there is nothing to measure, so the result is empty. With
 * Liberation Sans registered in the Helvetica slot, a table of runs goes through the function and
 * each result is compared with values worked out by hand from the face's own metrics. The
 * installed font is needed for that second part, which is skipped without it.
 */
#include <gtest/gtest.h>

#include "core/Errors.h"
#include "core/fonts/discovery/PdfEmbeddedFontFamily.h"
#include "pdf/layout/glyphs/FontDecoration.h"

namespace marlune::pdf {
namespace {

core::OfficeLength Points(double points) {
  return core::OfficeLength::Scale(core::OfficeLength(core::OfficeLength::kEmuPerPoint), points);
}

TEST(TextDecorationMeasurement, StandardFacesHaveNoDecorationMetrics) {
  PdfCreateOptions options;
  // Options without a registered family and no options at all both end in an empty result, not in
  // an error.
  EXPECT_FALSE(ResolveFontDecorationMetrics(PdfStandardFont::Helvetica, &options, nullptr));
  EXPECT_FALSE(ResolveFontDecorationMetrics(PdfStandardFont::Helvetica, nullptr, nullptr));
  EXPECT_FALSE(MeasureFontDecoration(*PdfTextRun::Normal(u"a"), options, false, 0.75));
}

TEST(TextDecorationMeasurement, LinesSnapToDevicePixelsAndFollowTheBaselineRise) {
  const auto sans = core::fonts::PdfEmbeddedFontFamily::TryFromSystem("Liberation Sans");
  if (!sans) GTEST_SKIP() << "Liberation fonts are not installed";
  PdfCreateOptions options;
  options.RegisterFontFamily(PdfStandardFont::Helvetica, sans);
  // Liberation Sans: underline at −67 and 150 thick, strike-out at 530 and
  // 102 thick, of 2048 units per em.
  struct Case {
    PdfTextBaseline baseline;
    bool strike;
    double pointsPerPixel;
    double position;
    double thickness;
  };
  // Position and thickness are rounded in whole pixels first and the baseline shift is added
  // after, so it stays unrounded. In the superscript row 6.5 pt is 26 px: -67 * 26 / 2048 = -0.85
  // goes to -1 px or -0.25 pt, then 3.5 pt of rise is added; 150 * 26 / 2048 = 1.90 goes to 2 px
  // or 0.5 pt.
  const Case cases[] = {
      {PdfTextBaseline::Normal, false, 0.25, -0.25, 0.75},  // 40 px per em: −1.31 → −1, 2.93 → 3
      {PdfTextBaseline::Normal, true, 0.25, 2.5, 0.5},      // 10.35 → 10, 1.99 → 2
      {PdfTextBaseline::Normal, false, 0.75, 0, 0.75},      // 13 px: −0.43 → 0, a thickness keeps 1 px
      {PdfTextBaseline::Superscript, false, 0.25, -0.25 + 3.5, 0.5},  // 6.5 pt: 26 px, rise of 10 pt
      {PdfTextBaseline::Subscript, true, 0.25, 1.75 - 1.8, 0.25},     // 26 px: 6.73 → 7, 1.29 → 1
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << static_cast<int>(c.baseline) << c.strike << c.pointsPerPixel);
    PdfTextRunParameters parameters;
    parameters.text = u"a";
    parameters.fontSize = Points(10);
    parameters.baseline = c.baseline;
    const auto decoration =
        MeasureFontDecoration(*PdfTextRun::Create(parameters), options, c.strike, c.pointsPerPixel);
    ASSERT_TRUE(decoration);
    EXPECT_NEAR(decoration->Position, c.position, 1e-9);
    EXPECT_NEAR(decoration->Thickness, c.thickness, 1e-9);
  }
  // A pixel size of zero is refused with an error, not answered with an empty result.
  EXPECT_THROW(MeasureFontDecoration(*PdfTextRun::Normal(u"a"), options, false, 0),
               core::ArgumentOutOfRangeError);
}

}  // namespace
}  // namespace marlune::pdf
