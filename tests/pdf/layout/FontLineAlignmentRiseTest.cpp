/*
 * Checks the vertical shift that a line spacing's font alignment gives to text, where a negative
 * value moves it down. The first test asks ResolveFontLineAlignmentRise directly, for a standard
 * font and for the line metrics of an installed program. The second sends the same kind of spacing
 * through RefreshRichLinePlacementMetrics, which writes the shift into the line's segments, and
 * reads it back from there.
 */
#include <gtest/gtest.h>

#include "core/fonts/discovery/PdfEmbeddedFontFamily.h"
#include "pdf/layout/RichSegFixture.h"
#include "pdf/layout/lines/RichLineMetrics.h"
#include "pdf/layout/text/FontMetricsForOptions.h"

namespace marlune::pdf {
namespace {

TEST(FontLineAlignmentRise, LineBoxAlignsOnWholeDevicePixels) {
  const PdfLineSpacing plain = PdfLineSpacing::Multiple(1);
  // No spacing, or one that names no font alignment, leaves the text on its baseline.
  EXPECT_EQ(ResolveFontLineAlignmentRise(PdfStandardFont::Helvetica, nullptr, nullptr, 10, nullptr), 0);
  EXPECT_EQ(ResolveFontLineAlignmentRise(PdfStandardFont::Helvetica, nullptr, &plain, 10, nullptr), 0);

  // Helvetica at 10 pt without line metrics: ascender 7.4 and descender
  // 2.2 pt are 14 and 4 pixels of 0.5 pt.
  struct Case {
    PdfFontLineAlignment alignment;
    double rise;
  };
  // For the centre, the box is 14 + 4 = 18 pixels and its half 9, so the text goes down 14 − 9 = 5
  // pixels of 0.5 pt, which is 2.5 pt.
  const Case standard[] = {
      {PdfFontLineAlignment::Top, -13 * 0.5},
      {PdfFontLineAlignment::Center, -(14 - 9) * 0.5},
      {PdfFontLineAlignment::Bottom, 2 * 0.5},
  };
  for (const Case& c : standard) {
    const PdfLineSpacing spacing = plain.WithFontAlignment(c.alignment, 0.5);
    EXPECT_NEAR(ResolveFontLineAlignmentRise(PdfStandardFont::Helvetica, nullptr, &spacing, 10, nullptr),
                c.rise, 1e-12)
        << static_cast<int>(c.alignment);
  }

  // A program's line metrics: Liberation Sans ascends 1854 and descends 434
  // of 2048 units, 9 and 2 pixels at 10 pixels per em; centre: 9 − 5 = 4.
  const auto sans = core::fonts::PdfEmbeddedFontFamily::TryFromSystem("Liberation Sans");
  // The standard font checks have run by this point, so a machine without the fonts loses only the
  // program's metrics.
  if (!sans) GTEST_SKIP() << "Liberation fonts are not installed";
  PdfCreateOptions options;
  options.RegisterFontFamily(PdfStandardFont::Helvetica, sans);
  // A pixel of 1 pt makes 10 pt text 10 pixels per em. The box is 9 + 2 = 11 pixels, an odd count
  // whose half is cut to 5.
  const PdfLineSpacing center = plain.WithFontAlignment(PdfFontLineAlignment::Center, 1);
  EXPECT_NEAR(ResolveFontLineAlignmentRise(PdfStandardFont::Helvetica, &options, &center, 10, nullptr), -4,
              1e-12);
}

TEST(FontLineAlignmentRise, SegmentsRiseUnlessTheyHoldAPictureOrBox) {
  const core::OfficeLength ten(10 * core::OfficeLength::kEmuPerPoint);
  const auto box =
      std::make_shared<const PdfInlineBox>(ten, ten, core::OfficeLength(0), PdfInlineBox::Settings{});
  const auto rule = std::make_shared<const PdfInlineRule>(ten, core::OfficeColor(0, 0, 0, 255), std::nullopt,
                                                          core::OfficeLength(0));
  RichLine line;
  line.Segments.push_back(testing::TextSegment(u"a", 5));
  for (std::shared_ptr<const PdfInlineElement> element :
       {std::shared_ptr<const PdfInlineElement>(box),
        std::shared_ptr<const PdfInlineElement>(PdfInlineBox::FromRule(rule, 20))}) {
    RichSegFields fields = testing::TextSegment(u"", 10).Fields();
    fields.InlineElement = element;
    line.Segments.emplace_back(std::move(fields));
  }
  RichSegFields superscript = testing::TextSegment(u"2", 5).Fields();
  superscript.Baseline = PdfTextBaseline::Superscript;
  line.Segments.emplace_back(std::move(superscript));
  const PdfLineSpacing center =
      PdfLineSpacing::Multiple(1).WithFontAlignment(PdfFontLineAlignment::Center, 0.5);
  RefreshRichLinePlacementMetrics(line, {PdfStandardFont::Helvetica, 10, nullptr, &center});
  EXPECT_NEAR(line.Segments[0].LineAlignmentRise, -2.5, 1e-12);
  EXPECT_EQ(line.Segments[1].LineAlignmentRise, 0);              // a box keeps its place
  EXPECT_NEAR(line.Segments[2].LineAlignmentRise, -2.5, 1e-12);  // a rule's box follows the text
  // The superscript takes the line's shift times 0.65, −1.625 pt, so it is not aligned to whole
  // 0.5 pt pixels on its own.
  EXPECT_NEAR(line.Segments[3].LineAlignmentRise, -2.5 * 0.65, 1e-12);
}

}  // namespace
}  // namespace marlune::pdf
