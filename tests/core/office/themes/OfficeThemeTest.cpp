/*
 * Checks the built-in themes, the argument rules of the parts they are made of, and how a colour
 * role is turned into a palette colour. A theme groups a palette with fonts, sizes, page margins
 * and text, table, chart and footer styles, and a style may name a colour by role instead of by
 * value. Such a role is looked up in the palette of whichever theme is passed to Resolve. Palettes
 * accept literal colours only, which ends that lookup after one step.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "core/Errors.h"
#include "core/office/themes/OfficeTheme.h"

namespace {

using namespace marlune::core;

double Points(OfficeLength length) {
  return length.ToPoints();
}
// Leaves alpha out, so a test that cares about alpha compares whole colours instead.
std::string Hex(const OfficeColor& color) {
  return color.ToRgbHex();
}

// Each cast keeps the low byte: for 0x123456 the shifts give 0x12, 0x1234 and 0x123456, of which
// 0x12, 0x34 and 0x56 remain.
OfficeColor Rgb(std::uint32_t rgb) {
  return {static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8),
          static_cast<std::uint8_t>(rgb)};
}

// The message and parameter of the argument error a call raises.
std::pair<std::string, std::string> Failure(const std::function<void()>& call) {
  // Errors of other types escape and fail the calling test.
  try {
    call();
  } catch (const ArgumentError& e) {
    return {e.what(), e.ParamName()};
  }
  // Stands for a call that did not throw, which the table below expects for a bar gap of 500.
  return {"(accepted)", ""};
}

TEST(OfficeTheme, BuiltInsAreSharedAndOnlyDarkIsDark) {
  // Default and Modern are one object, not two equal ones.
  EXPECT_EQ(OfficeTheme::Default().get(), OfficeTheme::Modern().get());
  EXPECT_EQ(OfficeTheme::Modern()->Name(), "Modern");
  EXPECT_EQ(OfficeTheme::Boardroom()->Name(), "Boardroom");
  EXPECT_TRUE(OfficeTheme::Dark()->IsDark());
  for (const auto* theme : {OfficeTheme::Modern().get(), OfficeTheme::Classic().get(),
                            OfficeTheme::Minimal().get(), OfficeTheme::Boardroom().get()}) {
    EXPECT_FALSE(theme->IsDark()) << theme->Name();
  }
}

TEST(OfficeTheme, BuiltInValues) {
  // These references need the themes to outlive the pointer expressions. A factory that built a
  // fresh theme on each call would leave them dangling.
  const OfficeTheme& classic = *OfficeTheme::Classic();
  const OfficeTheme& minimal = *OfficeTheme::Minimal();
  const OfficeTheme& boardroom = *OfficeTheme::Boardroom();
  const OfficeTheme& dark = *OfficeTheme::Dark();
  EXPECT_EQ(Hex(classic.Palette().Accent4()), "03655B");
  EXPECT_EQ(Points(boardroom.TypeScale().Title()), 32);
  // The rule stores a role, so its final colour depends on the theme used to resolve it.
  EXPECT_EQ(boardroom.TextStyle().TitleRule().Color().Role(), OfficeColorRole::Accent2);
  EXPECT_EQ(Points(boardroom.TextStyle().TitleRule().Width()), 2);
  EXPECT_FALSE(boardroom.TextStyle().BoldHeadings());
  EXPECT_EQ(Points(minimal.TypeScale().Caption()), 8.5);
  const OfficeThemePage& page = minimal.Page();
  // The bottom margin alone differs, so a bottom value stored in the wrong slot would show.
  EXPECT_EQ(Points(page.MarginTop()), 56);
  EXPECT_EQ(Points(page.MarginRight()), 56);
  EXPECT_EQ(Points(page.MarginBottom()), 48);
  EXPECT_EQ(Points(page.MarginLeft()), 56);
  EXPECT_EQ(Hex(dark.Palette().Background()), "0F1620");
  EXPECT_EQ(Hex(dark.TableStyle().StripeFill()), "151F2B");
  EXPECT_EQ(Hex(classic.Footer().Rule().Color()), "D9D1C3");
  EXPECT_EQ(Points(classic.Footer().Rule().Width()), 0.5);
  EXPECT_FALSE(OfficeTheme::Modern()->Footer().Rule().IsVisible());
  EXPECT_EQ(classic.ChartStyle().Setting(), 1);
  EXPECT_EQ(classic.ChartStyle().BarGapPercent(), 70);
  EXPECT_EQ(classic.TableStyle().SecondSetting(), 2);
  EXPECT_EQ(classic.Fonts().Heading().Family(), "Cambria");
  EXPECT_EQ(boardroom.Fonts().Heading().Family(), "Georgia");
  EXPECT_EQ(boardroom.Fonts().Body().Family(), "Aptos");
  EXPECT_EQ(Points(OfficeTheme::Modern()->TextStyle().Heading2Spacing().Before()), 14);
  // Ends the test if the size is wrong, before index 5 is read.
  ASSERT_EQ(dark.ChartStyle().SeriesPalette().size(), 6u);
  EXPECT_EQ(dark.ChartStyle().SeriesPalette()[5].Role(), OfficeColorRole::Accent6);
}

TEST(OfficeTheme, HeadingSpacingByLevel) {
  const OfficeThemeTextStyle& style = OfficeTheme::Classic()->TextStyle();
  // Addresses are compared, so the getter must return a reference to the stored spacing and not a
  // copy. The deeper levels 4 and 6 share the spacing of heading 3.
  EXPECT_EQ(&style.GetHeadingSpacing(0), &style.TitleSpacing());
  EXPECT_EQ(&style.GetHeadingSpacing(2), &style.Heading2Spacing());
  EXPECT_EQ(&style.GetHeadingSpacing(4), &style.Heading3Spacing());
  EXPECT_EQ(&style.GetHeadingSpacing(6), &style.Heading3Spacing());
  // The nearest values outside the range of 0 to 6.
  for (const int level : {-1, 7}) {
    EXPECT_EQ(Failure([&] { style.GetHeadingSpacing(level); }),
              (std::pair<std::string, std::string>("Heading levels are 0 (title) to 6.", "level")));
  }
}

TEST(OfficeTheme, ComponentsCheckTheirArguments) {
  const OfficeColor white = Rgb(0xFFFFFF);
  const OfficeThemeFont font("Aptos", {"Arial"});
  const OfficeLength pt = OfficeLength::FromPoints(1);
  // Everything but the gap is valid, so a failure can only come from it.
  const auto chart = [&](std::int32_t gap) {
    OfficeThemeChartStyle({white}, font, font, pt, pt, white, white, white, pt, pt, gap, false, true, 5);
  };
  // NaN makes every ordered comparison false, so a check written as lineSpacing <= 0 would let it
  // through. Infinity is positive and needs a refusal of its own.
  const auto text = [&](double lineSpacing) {
    OfficeThemeTextStyle(lineSpacing, true, white, white, white, white, OfficeThemeRule::None(),
                         OfficeTheme::S(0, 6), OfficeTheme::S(0, 6), OfficeTheme::S(0, 6),
                         OfficeTheme::S(0, 6));
  };
  // Message and parameter are both compared, which ties each failure to one particular argument.
  struct Case {
    const char* what;
    std::function<void()> call;
    const char* message;
    const char* parameter;
  };
  // A role inside the palette would be resolved by looking in the palette again, in the worst case
  // at itself.
  const char* literal = "Palette colors must be literal to prevent circular role resolution.";
  const char* gap = "The bar gap is 0 to 500 percent.";
  const char* lines = "Line spacing must be a positive multiple.";
  const Case cases[] = {
      {"role danger",
       [&] {
         // The role is the twelfth argument, and the eleven before it are literal.
         OfficeThemePalette(white, white, white, white, white, white, white, white, white, white, white,
                            OfficeColor(OfficeColorRole::Danger));
       },
       literal, "danger"},
      {"role accent3",
       [&] {
         OfficeThemePalette(white, white, white, white, white, OfficeColor(OfficeColorRole::Accent1), white,
                            white, white, white, white, white);
       },
       literal, "accent3"},
      {"blank fallback",
       [] {
         // One blank entry is enough, and the error names the whole list rather than the entry.
         OfficeThemeFont("Aptos", {"Arial", " "});
       },
       "A name is required.", "fallbacks"},
      {"blank family", [] { OfficeThemeFont("", {}); }, "A name is required.", "family"},
      {"empty series",
       [&] {
         OfficeThemeChartStyle({}, font, font, pt, pt, white, white, white, pt, pt, 60, false, true, 5);
       },
       "A series palette must contain at least one color.", "seriesPalette"},
      {"gap 501", [&] { chart(501); }, gap, "barGapPercent"},
      {"gap -1", [&] { chart(-1); }, gap, "barGapPercent"},
      {"gap 500", [&] { chart(500); }, "(accepted)", ""},
      {"line spacing 0", [&] { text(0); }, lines, "lineSpacing"},
      {"line spacing NaN", [&] { text(NAN); }, lines, "lineSpacing"},
      {"line spacing infinite", [&] { text(INFINITY); }, lines, "lineSpacing"},
      {"negative rule", [&] { OfficeThemeRule(white, OfficeLength::FromPoints(-1)); },
       "Theme sizes and spacing cannot be negative.", "width"},
      {"negative margin", [&] { OfficeThemePage(pt, pt, OfficeLength::FromPoints(-0.5), pt); },
       "Theme sizes and spacing cannot be negative.", "marginBottom"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Failure(c.call), (std::pair<std::string, std::string>(c.message, c.parameter))) << c.what;
  }
}

TEST(OfficeTheme, ResolveGivesThePaletteEntryOfARole) {
  EXPECT_EQ(Hex(OfficeColor(OfficeColorRole::Accent1).Resolve(*OfficeTheme::Modern())), "3F64D7");
  EXPECT_EQ(Hex(OfficeColor(OfficeColorRole::Text).Resolve(*OfficeTheme::Dark())), "E7ECF2");
  EXPECT_EQ(Hex(OfficeColor(OfficeColorRole::Danger).Resolve(*OfficeTheme::Dark())), "FF8F8F");
  EXPECT_EQ(Hex(OfficeColor(OfficeColorRole::Background).Resolve(*OfficeTheme::Classic())), "FFFFFF");
  const OfficeColor literal(0x12, 0x34, 0x56, 0x80);
  // A literal ignores the theme and keeps its alpha of 0x80.
  EXPECT_EQ(literal.Resolve(*OfficeTheme::Dark()), literal);
}

}  // namespace
