/*
 * Pins how far text in the standard fonts paints beyond its origin and advance width. Font units
 * are thousandths of the font size, and vertical results grow downward, so ink above the baseline
 * is negative.
 */
#include "pdf/writer/fonts/StandardFontPaintBounds.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "core/Errors.h"

namespace marlune::pdf {
namespace {

// At size 10 the A reaches 718 * 10 / 1000 = 7.18 up, given as -7.18, and the g 2.2 down. One
// character without a glyph box switches the whole text to the font box.
TEST(StandardFontPaintBounds, VerticalInkFromTheGlyphsOrTheFontBox) {
  struct Case {
    const char* name;
    std::u16string text;
    PdfStandardFont font;
    std::array<double, 2> expected;
  } const cases[] = {
      // A reaches 718 above the baseline, g 220 below.
      {"glyph boxes", u"Ag", PdfStandardFont::Helvetica, {-7.18, 2.2}},
      // No WinAnsi byte: the font box (Times-Roman -218 .. 898).
      {"a character outside WinAnsi", u"a\u0416", PdfStandardFont::TimesRoman, {-8.98, 2.18}},
      {"spaces and no-break spaces paint nothing", u" \u00A0 ", PdfStandardFont::Courier, {0, 0}},
      {"no text", u"", PdfStandardFont::Helvetica, {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::array<double, 2> bounds = GetStandardFontPaintBounds(c.text, 10, c.font);
    EXPECT_NEAR(bounds[0], c.expected[0], 1e-9);
    EXPECT_NEAR(bounds[1], c.expected[1], 1e-9);
  }
}

// The overhang is added to the full width of 12: the left edge is -23 * 10 / 1000 = -0.23 and the
// right edge 12 + 7.15 = 19.15.
TEST(StandardFontPaintBounds, HorizontalInkOverhangsByTheFontBox) {
  // Courier's box runs from -23 to 715.
  const std::array<double, 2> courier = GetStandardFontHorizontalPaintBounds(PdfStandardFont::Courier, 12, 10);
  EXPECT_NEAR(courier[0], -0.23, 1e-9);
  EXPECT_NEAR(courier[1], 12 + 7.15, 1e-9);
  const std::array<double, 4> bold = GetStandardFontBoundingBox(PdfStandardFont::HelveticaBold);
  // Unscaled, in the order left, bottom, right, top.
  EXPECT_EQ(bold, (std::array<double, 4>{-170, -228, 1003, 962}));
  EXPECT_THROW(GetStandardFontBoundingBox(static_cast<PdfStandardFont>(12)), core::ArgumentOutOfRangeError);
}

}  // namespace
}  // namespace marlune::pdf
