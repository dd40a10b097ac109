/*
 * Pins the exact drawing operators for the graphics of form fields: check boxes, borders,
 * backgrounds, drop-down arrows and list-box rows. The builders turn a style and a box size into
 * content text, and a null style stands for the default look. Lines are stroked on a path inset by
 * half their width so that they stay inside the box. List boxes hand the text of each row to a
 * callback, which the test replaces with a recorder to see the order of drawing.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "../PdfTestSupport.h"
#include "core/Errors.h"
#include "pdf/writer/forms/PdfAcroFormDictionaryBuilder.h"
#include "pdf/writer/forms/PdfFormAppearanceGraphics.h"

namespace marlune::pdf {
namespace {

using pdftest::Pt;
namespace Graphics = PdfAcroFormDictionaryBuilder;

TEST(WriterFormAppearanceGraphics, CheckBoxAppearancesDrawFrameAndMark) {
  EXPECT_EQ(Graphics::BuildCheckBoxAppearanceContent(true, nullptr, 10, 10),
            "q\n1 1 1 rg 0 0 10 10 re f\n0.75 0.75 0.75 RG 1 w 0.5 0.5 9 9 re S\n"
            "0 0 0 RG 1.25 w 2 5.2 m 4.2 2.5 l 8 7.8 l S\nQ\n");
  // The mark scales with the box: its points lie at 0.2, 0.42 and 0.8 of the width and at 0.52,
  // 0.25 and 0.78 of the height. For 12 points that gives 2.4 6.24, 5.04 3 and 9.6 9.36. The y
  // values are also held 2 points away from the edges, so in the box 4 points high 2.08, 1 and
  // 3.12 all become 2.
  EXPECT_EQ(Graphics::BuildCheckBoxAppearanceContent(true, nullptr, 12, 12),
            "q\n1 1 1 rg 0 0 12 12 re f\n0.75 0.75 0.75 RG 1 w 0.5 0.5 11 11 re S\n"
            "0 0 0 RG 1.25 w 2.4 6.24 m 5.04 3 l 9.6 9.36 l S\nQ\n");
  EXPECT_EQ(Graphics::BuildCheckBoxAppearanceContent(false, nullptr, 12, 12),
            "q\n1 1 1 rg 0 0 12 12 re f\n0.75 0.75 0.75 RG 1 w 0.5 0.5 11 11 re S\nQ\n");
  // A box 4 points high keeps its mark inside: both ends clamp to y 2.
  EXPECT_NE(Graphics::BuildCheckBoxAppearanceContent(true, nullptr, 10, 4).find("2 2 m 4.2 2 l 8 2 l S"),
            std::string::npos);
  // NaN passes a plain "less than or equal to zero" test, so the size check must ask for a finite
  // number as well.
  pdftest::ExpectError<core::ArgumentOutOfRangeError>(
      [] { Graphics::BuildCheckBoxAppearanceContent(true, nullptr, 10, std::nan("")); }, "height",
      "Parameter 'height' must be a finite positive number.");
}

TEST(WriterFormAppearanceGraphics, BordersFollowTheirStyle) {
  struct Case {
    const char* what;
    std::function<void(PdfFormFieldStyle&)> set;
    std::string expected;
  };
  const Case cases[] = {
      {"solid", [](PdfFormFieldStyle&) {}, "0.75 0.75 0.75 RG 1 w 0.5 0.5 149 19 re S\n"},
      {"dashed", [](PdfFormFieldStyle& s) { s.SetBorderStyle(PdfFormFieldBorderStyle::Dashed); },
       "0.75 0.75 0.75 RG 1 w [3] 0 d 0.5 0.5 149 19 re S\n"},
      {"underline", [](PdfFormFieldStyle& s) { s.SetBorderStyle(PdfFormFieldBorderStyle::Underline); },
       "0.75 0.75 0.75 RG 1 w 0 0.5 m 150 0.5 l S\n"},
      {"inset",
       [](PdfFormFieldStyle& s) {
         // Inset borders take two strokes: left and top in the border colour, then bottom and
         // right in a fixed grey. Black is set here to tell the two apart.
         s.SetBorderStyle(PdfFormFieldBorderStyle::Inset);
         s.BorderColor = core::OfficeColor(0, 0, 0);
       },
       "0 0 0 RG 1 w 0.5 0.5 m 0.5 19.5 l 149.5 19.5 l S\n0.55 0.55 0.55 RG 1 w 0.5 0.5 m 149.5 0.5 l 149.5 "
       "19.5 l "
       "S\n"},
      {"rounded", [](PdfFormFieldStyle& s) { s.SetCornerRadius(Pt(4)); },
       "0.75 0.75 0.75 RG 1 w 4 0.5 m 146 0.5 l 147.933 0.5 149.5 2.067 149.5 4 c 149.5 16 l 149.5 17.933 "
       "147.933 "
       "19.5 146 19.5 c 4 19.5 l 2.067 19.5 0.5 17.933 0.5 16 c 0.5 4 l 0.5 2.067 2.067 0.5 4 0.5 c h S\n"},
      {"no width", [](PdfFormFieldStyle& s) { s.SetBorderWidth(Pt(0)); }, ""},
  };
  // Each case starts from a fresh style, so a setting cannot leak into the next one.
  for (const Case& c : cases) {
    PdfFormFieldStyle style;
    c.set(style);
    EXPECT_EQ(Graphics::BuildRectangularBorderAppearanceContent(&style, 150, 20), c.expected) << c.what;
  }
  // A radius beyond half the inner box is limited to half its smaller side.
  EXPECT_EQ(Graphics::BuildRoundedRectanglePath(0.5, 50, 20, 10).substr(0, 12), "5 0.5 m 15 0");
  // The background fills to the outer edge without an inset, so radius 2 stays 2 and the path
  // starts at 2 0.
  PdfFormFieldStyle rounded;
  rounded.SetCornerRadius(Pt(2));
  EXPECT_EQ(Graphics::BuildFormFieldBackgroundAppearanceContent(&rounded, 10, 10).substr(0, 15),
            "1 1 1 rg 2 0 m ");
}

TEST(WriterFormAppearanceGraphics, DropDownArrowAndDisplayValue) {
  PdfFormFieldStyle combo;
  // The arrow is a triangle pointing down, 6.4 wide and 3.2 high, centred 10 points from the right
  // edge at half the height.
  combo.ShowDropDownArrow = true;
  EXPECT_EQ(Graphics::BuildDropDownArrowAppearanceContent(&combo, 150, 20),
            "0 0 0 rg 136.8 11.6 m 143.2 11.6 l 140 8.4 l h f\n");
  // A field too narrow for the arrow gets empty content, and so does a missing style.
  EXPECT_EQ(Graphics::BuildDropDownArrowAppearanceContent(&combo, 8, 20), "");
  EXPECT_EQ(Graphics::BuildDropDownArrowAppearanceContent(nullptr, 150, 20), "");

  PdfFormFieldStyle password;
  password.IsPassword = true;
  // One asterisk is written per UTF-16 unit: five letters plus the surrogate pair of the emoji
  // make seven.
  EXPECT_EQ(Graphics::GetTextFieldAppearanceDisplayValue(u"gizli\U0001F511", &password), u"*******");
  EXPECT_EQ(Graphics::GetTextFieldAppearanceDisplayValue(u"açık", nullptr), u"açık");
}

TEST(WriterFormAppearanceGraphics, ListBoxesDrawTheirVisibleRows) {
  // A row is 12 high for font size 10, and 2 points are kept free at top and bottom, so 96 / 12
  // gives 8 rows. A first row past the end falls back to the last option, and even a box without
  // usable height shows one row.
  EXPECT_EQ(Graphics::GetChoiceListVisibleRange(20, 0, 10, 100), std::make_pair(0, 8));
  EXPECT_EQ(Graphics::GetChoiceListVisibleRange(3, 5, 10, 100), std::make_pair(2, 1));
  EXPECT_EQ(Graphics::GetChoiceListVisibleRange(3, 0, 10, 2), std::make_pair(0, 1));

  std::vector<std::string> rows;
  const auto writer = [&](std::string& content, const PdfFormFieldStyle& row, double baseline,
                          std::int32_t index) {
    // The row style must come without a background, or the row's text would paint over the
    // selection bar drawn before it.
    EXPECT_FALSE(row.BackgroundColor);
    content.append("<row>");
    rows.push_back(std::to_string(index) + "@" + Graphics::Format(baseline) + ":" +
                   Graphics::FormatColor(row.TextColor));
  };
  // Rows start at 28 and go down by 12 with the baseline 3 above the row's bottom: 19, 7 and -5.
  // The third row is still written because its top 2 points reach into the clip area. The bar of
  // selected row 1 comes just before its text, which turns white.
  const std::string content =
      Graphics::BuildChoiceListAppearanceContent(3, 0, writer, nullptr, 10, {1}, 100, 30);
  EXPECT_EQ(content,
            "q\n1 1 1 rg 0 0 100 30 re f\n0.75 0.75 0.75 RG 1 w 0.5 0.5 99 29 re S\n2 2 96 26 re W n\n<row>"
            "0.153 0.392 0.8 rg 2 4 96 12 re f\n<row><row>Q\n");
  EXPECT_EQ(rows, (std::vector<std::string>{"0@19:0 0 0", "1@7:1 1 1", "2@-5:0 0 0"}));
}

}  // namespace
}  // namespace marlune::pdf
