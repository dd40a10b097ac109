#include <gtest/gtest.h>

#include <algorithm>

#include "pdf/layout/text/FontMetricsForOptions.h"
#include "pdf/layout/text/PositionedTextMeasure.h"

namespace marlune::pdf {
namespace {

PdfTextRunPtr PositionedRun(std::u16string text, PdfTextBaseline baseline = PdfTextBaseline::Normal) {
  PdfTextRun::Parameters parameters;
  parameters.text = std::move(text);
  parameters.standardFont = PdfStandardFont::Helvetica;
  parameters.fontSize = core::OfficeLength::FromPoints(10);
  parameters.baseline = baseline;
  return PdfTextRun::Create(parameters);
}

// Text no font writes is no measurement: the caller falls back (a check
// box to its drawn mark) instead of failing. Its line keeps it, so the
// writer names it rather than dropping it.
TEST(PositionedTextMeasure, TextNoFontWritesIsMeasuredAsNone) {
  PdfCreateOptions options;
  const PdfTextRunPtr box = PositionedRun(u"\u2610");
  EXPECT_FALSE(GetPositionedTextMeasurementRuns(box, options));
  EXPECT_EQ(MeasurePositionedText(box, options), std::nullopt);
  EXPECT_EQ(MeasurePositionedTextBox(box, options), std::nullopt);
  const std::vector<RichSeg> line = CreatePositionedTextSegments(box, options);
  ASSERT_EQ(line.size(), 1u);
  EXPECT_EQ(line.front().Text(), u"\u2610");
  EXPECT_GT(MeasurePositionedText(PositionedRun(u"Box"), options).value_or(0), 0);
}

// A raised or lowered run's box follows its baseline. Descenders are
// negative, so only a lowered run reaches below the baseline.
TEST(PositionedTextMeasure, TheBoxRisesAndFallsWithTheBaseline) {
  PdfCreateOptions options;
  struct Case {
    PdfTextBaseline Baseline;
    double Size;  // painted
    double Rise;
  };
  for (const Case& c : {Case{PdfTextBaseline::Normal, 10, 0}, Case{PdfTextBaseline::Superscript, 6.5, 3.5},
                        Case{PdfTextBaseline::Subscript, 6.5, -1.8}}) {
    const auto box = MeasurePositionedTextBox(PositionedRun(u"x", c.Baseline), options);
    ASSERT_TRUE(box);
    EXPECT_NEAR(box->Ascent,
                GetAscenderForOptions(PdfStandardFont::Helvetica, &options, c.Size, nullptr) + c.Rise, 1e-9);
    EXPECT_NEAR(
        box->Descent,
        std::max(0.0, GetDescenderForOptions(PdfStandardFont::Helvetica, &options, c.Size, nullptr) - c.Rise),
        1e-9);
  }
}

}  // namespace
}  // namespace marlune::pdf
