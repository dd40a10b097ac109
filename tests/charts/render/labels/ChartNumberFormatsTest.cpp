/*
 * Checks how chart numbers become text, from whole format codes down to the helpers that pick a
 * section apart. A code is split into signed sections, one is selected, and its placeholders,
 * commas and literals decide digits, scaling and affixes. The Try functions answer with an empty
 * optional when a code or value is not theirs, and the last two tests show what axes, data labels
 * and category labels print in that case. The expected texts are exact, so a change in rounding or
 * literal handling shows up here.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "charts/render/labels/ChartNumberFormatSections.h"
#include "charts/render/labels/ChartNumberFormats.h"
#include "charts/render/labels/ChartSerialDates.h"

namespace {

using namespace marlune::charts;
using namespace marlune::charts::render;

TEST(ChartNumberFormats, FormatCodes) {
  struct Case {
    const char16_t* format;
    double value;
    const char16_t* text;
  };
  // With a single section a negative value gets a minus sign in front, while a second section
  // writes the sign itself: -1500 becomes "($1,500)" and -5 under "-0" is "-5", not "--5". Commas
  // after the last placeholder divide by 1000 apiece, so 2500000 under "0,," is 2.5, and the half
  // rounds away from zero to "3".
  const Case cases[] = {
      {u"#,##0.00", 1234.5, u"1,234.50"},
      {u"#,##0.00", -1234.5, u"-1,234.50"},
      {u"$#,##0;($#,##0)", -1500, u"($1,500)"},
      {u"$#,##0;($#,##0)", 0, u"$0"},
      {u"0.0%", 0.256, u"25.6%"},
      {u"0%", 0.5, u"50%"},
      {u"0.0,\"K\"", 12345, u"12.3K"},
      {u"0,,", 2500000, u"3"},
      {u"0.0#", 1.5, u"1.5"},
      {u"0.0#", 2, u"2.0"},
      {u"0.##", 2, u"2"},
      {u"0;-0;\"zero\"", -5, u"-5"},
      {u"0;-0;\"zero\"", 0, u"0"},
      {u"0;-0;\"zero\"", 1e-8, u"0"},
      {u"#,##0", 1234567.5, u"1,234,568"},
      {u"[Red]0.00\" €\"", 2.345, u"2.35 €"},
      {u"0.00", 1.005, u"1.01"},  // the 15 digits of 1.005 round up, not its binary value down
      {u"0", -0.4, u"0"},         // never "-0"
  };
  for (const Case& c : cases) {
    const auto text = TryFormatDataLabelValue(c.format, c.value);
    // The iterator pair narrows the code to char for the failure message alone; a character such
    // as the euro sign is garbled there but not in the comparison. The assertion has to come
    // before the optional is dereferenced.
    ASSERT_TRUE(text.has_value()) << std::string(c.format,
                                                 c.format + std::char_traits<char16_t>::length(c.format));
    EXPECT_EQ(*text, c.text) << c.value;
  }
  // Blank codes and General, in whatever case, are refused rather than formatted, which lets the
  // callers tested further down apply their own defaults.
  for (const char16_t* refused : {u"", u"  ", u"General", u"gEnErAl"}) {
    EXPECT_FALSE(TryFormatDataLabelValue(refused, 1).has_value());
  }
  EXPECT_FALSE(TryFormatDataLabelValue(u"0", NAN).has_value());
  // Length alone refuses this code: its 1025 characters are all valid placeholders.
  EXPECT_FALSE(TryFormatDataLabelValue(std::u16string(1025, u'0'), 1).has_value());
}

// The section helpers behind the format codes, one section each: what the
// placeholders, commas, decimals and literals of it say.
TEST(ChartNumberFormats, SectionHelpers) {
  EXPECT_EQ(SelectSignedNumberFormatSection(u" 0.0 ; (0) ; \"nil\" ", -1), u"(0)");
  // 1e-8 is close enough to zero to select the third section, although it is positive.
  EXPECT_EQ(SelectSignedNumberFormatSection(u"0.0;(0);\"nil\"", 1e-8), u"\"nil\"");
  EXPECT_EQ(SelectSignedNumberFormatSection(u"0.0;(0)", 0), u"0.0");  // no zero section
  EXPECT_EQ(SelectSignedNumberFormatSection(u"0.0", -3), u"0.0");
  // The two numbers are a start and an exclusive end: index 10 is the second semicolon, so the
  // blanks at 2, 3 and 9 are trimmed and nothing of "b" gets in.
  EXPECT_EQ(TrimNumberFormatSection(u"a;  #,##0 ;b", 2, 10), u"#,##0");

  struct Case {
    const char16_t* section;
    // Zero-based index into the section, or -1 when it has no placeholder outside quotes and
    // escapes.
    long lastPlaceholder;
    // True for a comma with placeholders on both sides; in the escaped case the zero before the
    // comma is literal, so there is no grouping.
    bool grouping;
    // Counts commas directly after the last placeholder, which scale the value instead of grouping
    // it.
    int scalingCommas;
    // Capped at six: the section with seven decimal zeros still reports 6.
    int places;
    // Counts zeros, the decimals that must be printed even when they are 0. It can exceed the
    // places, as the "?" case shows with 2 against 1.
    int required;
  };
  const Case cases[] = {
      {u"#,##0.00", 7, true, 0, 2, 2},
      {u"0.0,\"K\"", 2, false, 1, 1, 1},
      {u"0,,", 0, false, 2, 0, 0},
      {u"0.0#", 3, false, 0, 2, 1},
      {u"0.0?0", 4, false, 0, 1, 2},  // "?" ends the places and keeps counting zeros
      {u"#,###,##0.0000000", 16, true, 0, 6, 6},
      {u"\"1,000\" 0", 8, false, 0, 0, 0},  // quoted digits are literal
      {u"\\0,0", 3, false, 0, 0, 0},        // an escaped zero is no placeholder
      {u"\"zero\"", -1, false, 0, 0, 0},
  };
  for (const Case& c : cases) {
    const std::u16string_view section = c.section;
    EXPECT_EQ(GetLastDataLabelPlaceholderIndex(section), c.lastPlaceholder);
    EXPECT_EQ(HasDataLabelGrouping(section), c.grouping);
    EXPECT_EQ(GetDataLabelScalingCommaCount(section), c.scalingCommas);
    EXPECT_EQ(GetDataLabelDecimalPlaces(section), c.places);
    EXPECT_EQ(GetDataLabelRequiredDecimalPlaces(section), c.required);
  }
  // The search runs from the comma at index 2 to the exclusive end 6 and meets "#" at once. In the
  // next check the one "#" in range is quoted and does not count.
  EXPECT_TRUE(HasLaterDataLabelPlaceholder(u"$#,##0", 2, 6));
  EXPECT_FALSE(HasLaterDataLabelPlaceholder(u"0\"#\"", 1, 4));

  std::u16string prefix;
  std::u16string suffix;
  // The bracketed colour disappears, the quotes go but their text and the blank after it stay, and
  // "_" is dropped together with the character that follows it.
  ASSERT_TRUE(TryGetDataLabelFormatAffixes(u"[Red]\"US$\" #,##0_)", prefix, suffix));
  EXPECT_EQ(prefix, u"US$ ");
  EXPECT_EQ(suffix, u"");
  // The strings are reused on purpose: the prefix must be replaced by an empty one, not appended
  // to. "*-" vanishes with its fill character, leaving the blank, the escaped k and the quoted m.
  ASSERT_TRUE(TryGetDataLabelFormatAffixes(u"0.0 \\k*-\"m\"", prefix, suffix));
  EXPECT_EQ(prefix, u"");
  EXPECT_EQ(suffix, u" km");
  // Without a placeholder there is no point at which to split prefix from suffix, so the call
  // fails.
  EXPECT_FALSE(TryGetDataLabelFormatAffixes(u"\"none\"", prefix, suffix));
  EXPECT_EQ(NormalizeDataLabelFormatLiteral(u"[Red]\\(x%_)"), u"(x%");
  // A bracket that is never closed is kept as plain text.
  EXPECT_EQ(NormalizeDataLabelFormatLiteral(u"[open"), u"[open");
  for (char16_t c : std::u16string_view(u"#,.0?;")) EXPECT_TRUE(IsDataLabelFormatSyntax(c));
  for (char16_t c : std::u16string_view(u"%$ k")) EXPECT_FALSE(IsDataLabelFormatSyntax(c));
}

TEST(ChartNumberFormats, FallbacksOfAxesAndLabels) {
  const OfficeChartLayout& layout = *OfficeChartLayout::SharedDefault();
  const std::optional<std::u16string> general = u"GENERAL";
  struct Case {
    bool percent;
    double value;
    const char16_t* text;
  };
  const Case axis[] = {
      {true, 0.125, u"12.5%"},
      {true, 0.25, u"25%"},
      {false, 1500, u"1.5k"},
      {false, -2000, u"-2k"},
      {false, 0.1234567, u"0.123457"},
      {false, 12.5, u"12.5"},
      {false, 0.00001, u"1E-05"},
      {false, 4, u"4"},
      {false, 0, u"0"},
  };
  for (const Case& c : axis)
    EXPECT_EQ(FormatAxisValue(layout, c.percent, std::nullopt, general, c.value), c.text);
  // The display unit is applied before the format code: 2500 / 1000 = 2.5, with no "k" added.
  EXPECT_EQ(FormatAxisValue(layout, false, 1000, u"0.0", 2500), u"2.5");
  EXPECT_EQ(FormatDataLabelValue(general, 12.3456), u"12.35");
  EXPECT_EQ(FormatDataLabelValue(std::nullopt, 7.0000000001), u"7");
  EXPECT_EQ(FormatDataLabelValue(std::nullopt, 2.5), u"2.5");
  EXPECT_EQ(FormatDataLabelPercent(std::nullopt, 0.5), u"50%");
  EXPECT_EQ(FormatDataLabelPercent(std::nullopt, 0), u"0%");
}

TEST(ChartNumberFormats, CategoryTextsAndSerialDates) {
  // Runs one category text through a layout whose axis has the given format; the text goes in as a
  // string, so parsing it as a number is part of the check.
  auto under = [](const char16_t* format, const char16_t* text) {
    OfficeChartLayout::Settings settings;
    settings.CategoryAxisNumberFormat = std::u16string(format);
    return FormatCategoryAxisLabel(text, OfficeChartLayout(settings));
  };
  EXPECT_EQ(under(u"d-mmm-yy", u"45292"), u"1-Jan-24");
  EXPECT_EQ(under(u"mmm yyyy", u"45292"), u"Jan 2024");
  EXPECT_EQ(under(u"[$-409]h:mm AM/PM", u"45292.75"), u"6:00 PM");
  EXPECT_EQ(under(u"dddd, mmmm d", u" 45,292 "), u"Monday, January 1");
  EXPECT_EQ(under(u"d-mmm-yy", u"Q1"), u"Q1");
  EXPECT_EQ(under(u"0.0", u"3"), u"3.0");
  // "mm:ss" is no date format here, so 0.5 goes on to number formatting and rounds up to 1.
  EXPECT_EQ(under(u"mm:ss", u"0.5"), u"1");
  EXPECT_EQ(under(u"d-mmm-yy", u"-1"), u"-1");
  EXPECT_EQ(FormatCategoryAxisLabel(u"45292", *OfficeChartLayout::SharedDefault()), u"45292");

  EXPECT_EQ(TryFormatSerialDate(u"yyyy-mm-dd", 59), u"1900-02-28");
  // Spreadsheet serial 60 stands for 29 February 1900, a day that never existed. It is shown as 1
  // March, the same as 61, so that later serials still match the spreadsheet calendar.
  EXPECT_EQ(TryFormatSerialDate(u"yyyy-mm-dd", 60), u"1900-03-01");
  EXPECT_EQ(TryFormatSerialDate(u"yyyy-mm-dd", 61), u"1900-03-01");
  EXPECT_EQ(TryFormatSerialDate(u"yyyy-mm-dd", 1), u"1900-01-01");
  // 0.999999 of a day is 86399.9 seconds; the fraction is cut off, since rounding up would reach
  // 24:00:00.
  EXPECT_EQ(TryFormatSerialDate(u"hh:mm:ss", 0.999999), u"23:59:59");
  // The quoted Q is literal, the m beside yy is a month, and the section after the semicolon is
  // not printed.
  EXPECT_EQ(TryFormatSerialDate(u"\"Q\"m yy;@", 45292), u"Q1 24");
  for (double serial : {-1.0, 3000000.0}) EXPECT_FALSE(TryFormatSerialDate(u"d-mmm-yy", serial).has_value());
  // Refused in turn for having neither day nor hour, for having no date letters, and for a quote
  // and a bracket left open.
  for (const char16_t* notDate : {u"mm:ss", u"0.0", u"d \"x", u"[Red d"}) {
    EXPECT_FALSE(TryFormatSerialDate(notDate, 45292).has_value());
  }
}

}  // namespace
