#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/text/shaping/OfficeTextMeasurer.h"

using marlune::core::fonts::OfficeFontInfo;
using marlune::core::text::OfficeTextMeasurementStyle;
using marlune::core::text::OfficeTextMeasurer;

namespace {

OfficeTextMeasurementStyle Style(std::u16string family, double size, int style = 0, double dpi = 96) {
  OfficeFontInfo font;
  font.FamilyName = std::move(family);
  font.Size = size;
  font.Style = style;
  return OfficeTextMeasurementStyle(dpi, font);
}

constexpr double kCalibri11Pixels = 11.0 * 96 / 72;

}  // namespace

TEST(OfficeTextMeasurer, MeasuresCalibriAtNinetySixDpi) {
  const auto regular = Style(u"Calibri", 11);
  EXPECT_DOUBLE_EQ(regular.PixelSize, kCalibri11Pixels);
  EXPECT_DOUBLE_EQ(OfficeTextMeasurer::MeasureWidth(u" ", regular), kCalibri11Pixels * 0.34);
  EXPECT_DOUBLE_EQ(OfficeTextMeasurer::MeasureWidth(u"\t", regular), 4 * kCalibri11Pixels * 0.34);
  EXPECT_DOUBLE_EQ(OfficeTextMeasurer::MeasureWidth(u"M", Style(u"Calibri", 11, 1)),
                   kCalibri11Pixels * 0.68 * 1.06);
  // Bold and italic together, and the digit width of the style.
  const auto boldItalic = Style(u"Calibri", 11, 3);
  EXPECT_DOUBLE_EQ(boldItalic.WidthFactor, 1.06 * 1.02);
  EXPECT_DOUBLE_EQ(boldItalic.DigitWidth, kCalibri11Pixels * 0.62 * 1.06 * 1.02);
}

TEST(OfficeTextMeasurer, TakesTheFamilyFactorOfTheFirstMatchingName) {
  struct Case {
    std::u16string family;
    double factor;
  };
  const Case cases[] = {
      {u"Courier New", 1.12},
      {u"DejaVu Sans Mono", 1.12},
      {u"consolas", 1.12},
      {u"Liberation Serif", 0.96},
      {u"Times New Roman", 0.96},
      {u"Segoe UI", 1.02},
      {u"Arial", 1.0},
      {u"liberation sans", 1.0},
      {u"Aptos Display", 1.0},
  };
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(Style(c.family, 11).WidthFactor, c.factor)
        << std::string(c.family.begin(), c.family.end());
  }
}

TEST(OfficeTextMeasurer, NormalisesAnEmptyFamilyAndSizeToCalibriEleven) {
  const auto normalized = Style(u"  ", 0);
  EXPECT_EQ(normalized.Font.FamilyName, u"Calibri");
  EXPECT_DOUBLE_EQ(normalized.Font.Size, 11);
  EXPECT_DOUBLE_EQ(OfficeTextMeasurer::MeasureWidth(u"Tablo 12", normalized),
                   OfficeTextMeasurer::MeasureWidth(u"Tablo 12", Style(u"Calibri", 11)));
  EXPECT_DOUBLE_EQ(Style(u"Calibri", std::nan(""), 0).Font.Size, 11);
  EXPECT_DOUBLE_EQ(Style(u"Calibri", 11, 0, 0).Dpi, 96);
  // A style made from nothing measures everything as 0 wide.
  EXPECT_DOUBLE_EQ(OfficeTextMeasurer::MeasureWidth(u"abc\tş", OfficeTextMeasurementStyle()), 0);
}

TEST(OfficeTextMeasurer, MeasuresTextElementsOutsideAscii) {
  const auto style = Style(u"Arial", 11);
  const double em = style.PixelSize;
  // Controls other than the tab, soft hyphens and zero width spaces are 0 wide.
  EXPECT_DOUBLE_EQ(OfficeTextMeasurer::MeasureWidth(u"\u0001\u00AD\u200B", style), 0);
  // A base letter with a combining mark measures as the base letter.
  EXPECT_DOUBLE_EQ(OfficeTextMeasurer::MeasureWidth(u"e\u0301", style),
                   OfficeTextMeasurer::MeasureWidth(u"e", style));
  // A family emoji joined with U+200D is one em, however many pictographs it joins.
  EXPECT_DOUBLE_EQ(OfficeTextMeasurer::MeasureWidth(u"\U0001F468\u200D\U0001F469\u200D\U0001F467", style),
                   em);
  EXPECT_DOUBLE_EQ(OfficeTextMeasurer::MeasureWidth(u"\u4E2D\U00020000", style), 2 * em);
  EXPECT_DOUBLE_EQ(OfficeTextMeasurer::MeasureWidth(u"\u00A0ş", style), (0.34 + 0.62) * em);
  // The ASCII path gives up at the first unit it cannot take.
  double width = 1;
  EXPECT_FALSE(OfficeTextMeasurer::TryMeasureAsciiWidth(u"ağ", width, 1, style));
  EXPECT_EQ(width, 0);
  ASSERT_TRUE(OfficeTextMeasurer::TryMeasureAsciiWidth(u"I%@", width, 1, style));
  EXPECT_DOUBLE_EQ(width, (0.38 + 0.90 + 0.92) * em);
}
