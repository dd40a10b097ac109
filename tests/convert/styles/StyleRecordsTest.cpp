/*
 * Checks the value behaviour of the style records: equality that takes in each member, equality
 * for NaN and signed zeros, and the exact text form. Three builders return records filled with
 * distinctive values, which serve both as the starting point for changing one member at a time and
 * as the source of the expected texts. A change to a builder value therefore has to be carried
 * over to the strings in the last test and checked against the member changes in the first. A new
 * record member needs a change entry and a place in the text form.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "convert/fonts/NativeRunFontFamilies.h"
#include "convert/styles/NativeCharacterStyleDefaults.h"
#include "convert/styles/NativeComplexScriptDefaults.h"
#include "convert/styles/NativeParagraphStyleDefaults.h"
#include "convert/styles/NativeRunTextStyle.h"
#include "support/ValueRecordChecks.h"

namespace marlune::convert {
namespace {

using pdf::PdfStrikeStyle;
using pdf::PdfTextBaseline;
using pdf::PdfUnderlineStyle;
using test::ExpectEveryMemberCounts;
using test::ExpectValueEquality;

// Gives each member a value, so that resetting or changing any one of them makes a real
// difference. The style's own texts are kept as written, such as "superscript" or "FF0000", and
// are not yet turned into enums or colours.
NativeCharacterStyleDefaults FullCharacterStyle() {
  NativeCharacterStyleDefaults style;
  style.FontSize = 11;
  style.FontFamily = "Calibri";
  style.Bold = true;
  style.Italic = false;
  style.UnderlineStyle = PdfUnderlineStyle::Double;
  style.StrikeStyle = PdfStrikeStyle::Single;
  style.Hidden = false;
  style.AllCaps = true;
  style.Baseline = "superscript";
  style.ColorHex = "FF0000";
  style.Highlight = "yellow";
  style.SmallCaps = false;
  style.FontFamilies = {"Calibri", "Arial"};
  // Positional: FontSize, then Enabled. The size differs from the 11 above, so the two cannot be
  // mistaken for each other in the text form.
  style.ComplexScript = {14.0, true};
  // Positional: WidthPercentage, CharacterSpacing, KerningMinimumFontSize, LigatureSetting. The
  // last two stay unset to cover blank members in the text form.
  style.TextSpacing = {90.0, 0.5, std::nullopt, std::nullopt};
  return style;
}

// Framed is the one member not assigned here; the text form below expects it as False. The values
// differ from those of the character style, so a mixed-up record is noticed.
NativeParagraphStyleDefaults FullParagraphStyle() {
  NativeParagraphStyleDefaults style;
  style.FontSize = 12;
  style.FontFamily = "Cambria";
  style.Bold = false;
  style.Italic = true;
  style.UnderlineStyle = PdfUnderlineStyle::Wavy;
  style.StrikeStyle = PdfStrikeStyle::Double;
  style.Hidden = false;
  style.AllCaps = false;
  style.Baseline = "subscript";
  style.ColorHex = "1F3864";
  style.Highlight = "green";
  // Corresponds to the raw LineSpacing value further down: under the auto rule Word counts in
  // 240ths of a line, and 276 / 240 = 1.15.
  style.LineHeight = 1.15;
  style.LineSpacingPoints = 14;
  style.LineSpacingRule = "auto";
  style.SpacingBefore = 6;
  style.SpacingAfter = 8;
  style.LeftIndent = 36;
  // Zero is a set value and not the same as unset; the member check resets it and expects a
  // difference.
  style.RightIndent = 0;
  // Negative means a hanging first line: with a left indent of 36 it starts at 18.
  style.FirstLineIndent = -18;
  style.Alignment = "both";
  style.RightToLeft = false;
  style.PageBreakBefore = false;
  style.KeepTogether = true;
  style.KeepWithNext = true;
  style.WidowControl = true;
  style.ContextualSpacing = false;
  style.ShadingFillColorHex = "D9D9D9";
  // Only the style of the top border is set; the other sides keep their defaults, which lets the
  // member check alter one of them instead.
  style.Borders.Top.Style = "single";
  style.SmallCaps = true;
  // Ascii is set and HighAnsi is not, so the member check can go from unset to set, the reverse of
  // what the character record does.
  style.FontFamilies = {"Cambria", std::nullopt};
  style.ComplexScript = {std::nullopt, false};
  style.TextSpacing = {100.0, 0.0, std::nullopt, std::nullopt};
  // Positional: Value, Rule, GridPitch, FontAlignment, with the grid pitch left open for the
  // member check to fill.
  style.LineSpacing = {276.0, "auto", std::nullopt, std::nullopt};
  style.ParagraphSpacing = {100, std::nullopt, std::nullopt, std::nullopt, std::nullopt};
  return style;
}

// The resolved record holds final values: enums and colours where the two style records above hold
// text. Color and BackgroundColor differ, as do the two spacings and the marker colour, so swapped
// members would show in the printed form.
NativeResolvedTextStyle FullResolvedStyle() {
  NativeResolvedTextStyle style;
  style.Bold = true;
  style.UnderlineStyle = PdfUnderlineStyle::Single;
  style.Italic = true;
  style.StrikeStyle = PdfStrikeStyle::Dotted;
  style.AllCaps = false;
  style.Baseline = PdfTextBaseline::Superscript;
  style.FontSize = 10.5;
  style.Font = pdf::PdfStandardFont::TimesBold;
  style.FontFamily = "Times New Roman";
  // Built without an alpha value and expected to print as #FF0000; the background below is printed
  // the same way.
  style.Color = core::OfficeColor(255, 0, 0);
  style.BackgroundColor = core::OfficeColor(255, 255, 0);
  style.SmallCaps = true;
  style.TextSpacing = {100.0, 0.0, std::nullopt, std::nullopt};
  style.ListMarkerTextSpacing = {80.0, 1.0, std::nullopt, std::nullopt};
  style.MarkerColor = core::OfficeColor(0, 0, 255);
  // Equal to FontSize here, but a member of its own that is changed separately in the check below.
  style.EffectiveFontSize = 10.5;
  style.Language = "tr-TR";
  return style;
}

// Each entry names a member and changes that member alone. The new value has to differ from the
// one in the starting record, otherwise the entry could not show that the member takes part in the
// comparison.
TEST(StyleRecords, EveryMemberCounts) {
  // Setting HighAnsi to "Calibri" makes both families the same text, so the change is seen only if
  // the second member is compared for itself.
  ExpectEveryMemberCounts<NativeLatinFontFamilies>(
      {"Calibri", "Arial"},
      {{"Ascii", [](auto& r) { r.Ascii.reset(); }}, {"HighAnsi", [](auto& r) { r.HighAnsi = "Calibri"; }}});
  ExpectEveryMemberCounts<NativeComplexScriptDefaults>(
      {14.0, true},
      {{"FontSize", [](auto& r) { r.FontSize = 7.0; }}, {"Enabled", [](auto& r) { r.Enabled = false; }}});
  // KeepWithNext goes from false to unset. The two must not count as equal: an explicit false is a
  // statement of the style, unset leaves the choice open.
  ExpectEveryMemberCounts<NativeParagraphPaginationDefaults>(
      {true, false, true}, {{"KeepTogether", [](auto& r) { r.KeepTogether = false; }},
                            {"KeepWithNext", [](auto& r) { r.KeepWithNext.reset(); }},
                            {"WidowControl", [](auto& r) { r.WidowControl = false; }}});

  // For the nested records one inner member is changed, which the outer comparison has to notice.
  // LigatureSetting was unset before, so going from no value to a value is covered as well.
  ExpectEveryMemberCounts<NativeCharacterStyleDefaults>(
      FullCharacterStyle(),
      {{"FontSize", [](auto& r) { r.FontSize = 12.0; }},
       {"FontFamily", [](auto& r) { r.FontFamily.reset(); }},
       {"Bold", [](auto& r) { r.Bold = false; }},
       {"Italic", [](auto& r) { r.Italic.reset(); }},
       {"UnderlineStyle", [](auto& r) { r.UnderlineStyle = PdfUnderlineStyle::Single; }},
       {"StrikeStyle", [](auto& r) { r.StrikeStyle = PdfStrikeStyle::Double; }},
       {"Hidden", [](auto& r) { r.Hidden = true; }},
       {"AllCaps", [](auto& r) { r.AllCaps = false; }},
       {"Baseline", [](auto& r) { r.Baseline = "baseline"; }},
       {"ColorHex", [](auto& r) { r.ColorHex = "auto"; }},
       {"Highlight", [](auto& r) { r.Highlight.reset(); }},
       {"SmallCaps", [](auto& r) { r.SmallCaps = true; }},
       {"FontFamilies", [](auto& r) { r.FontFamilies.HighAnsi.reset(); }},
       {"ComplexScript", [](auto& r) { r.ComplexScript.Enabled = false; }},
       {"TextSpacing", [](auto& r) { r.TextSpacing.LigatureSetting = "none"; }}});

  // Some changes are kept as small as possible: "Cambria" to "cambria" shows that letter case
  // counts, 1F3864 to 1F3865 alters one digit, and FirstLineIndent only turns its sign. Borders
  // changes the size of the Between side, which the builder never touched. The list has to grow
  // with the record; it now has 35 entries.
  ExpectEveryMemberCounts<NativeParagraphStyleDefaults>(
      FullParagraphStyle(), {{"FontSize", [](auto& r) { r.FontSize = 11.0; }},
                             {"FontFamily", [](auto& r) { r.FontFamily = "cambria"; }},
                             {"Bold", [](auto& r) { r.Bold = true; }},
                             {"Italic", [](auto& r) { r.Italic = false; }},
                             {"UnderlineStyle", [](auto& r) { r.UnderlineStyle = PdfUnderlineStyle::Words; }},
                             {"StrikeStyle", [](auto& r) { r.StrikeStyle.reset(); }},
                             {"Hidden", [](auto& r) { r.Hidden = true; }},
                             {"AllCaps", [](auto& r) { r.AllCaps.reset(); }},
                             {"Baseline", [](auto& r) { r.Baseline = "superscript"; }},
                             {"ColorHex", [](auto& r) { r.ColorHex = "1F3865"; }},
                             {"Highlight", [](auto& r) { r.Highlight = "cyan"; }},
                             {"LineHeight", [](auto& r) { r.LineHeight = 1.0; }},
                             {"LineSpacingPoints", [](auto& r) { r.LineSpacingPoints.reset(); }},
                             {"LineSpacingRule", [](auto& r) { r.LineSpacingRule = "exact"; }},
                             {"SpacingBefore", [](auto& r) { r.SpacingBefore = 0.0; }},
                             {"SpacingAfter", [](auto& r) { r.SpacingAfter = 10.0; }},
                             {"LeftIndent", [](auto& r) { r.LeftIndent = 18.0; }},
                             {"RightIndent", [](auto& r) { r.RightIndent.reset(); }},
                             {"FirstLineIndent", [](auto& r) { r.FirstLineIndent = 18.0; }},
                             {"Alignment", [](auto& r) { r.Alignment = "center"; }},
                             {"RightToLeft", [](auto& r) { r.RightToLeft = true; }},
                             {"PageBreakBefore", [](auto& r) { r.PageBreakBefore = true; }},
                             {"KeepTogether", [](auto& r) { r.KeepTogether = false; }},
                             {"KeepWithNext", [](auto& r) { r.KeepWithNext.reset(); }},
                             {"WidowControl", [](auto& r) { r.WidowControl = false; }},
                             {"ContextualSpacing", [](auto& r) { r.ContextualSpacing = true; }},
                             {"ShadingFillColorHex", [](auto& r) { r.ShadingFillColorHex.reset(); }},
                             {"Borders", [](auto& r) { r.Borders.Between.Size = 4u; }},
                             {"SmallCaps", [](auto& r) { r.SmallCaps = false; }},
                             {"FontFamilies", [](auto& r) { r.FontFamilies.HighAnsi = "Cambria"; }},
                             {"ComplexScript", [](auto& r) { r.ComplexScript.FontSize = 12.0; }},
                             {"TextSpacing", [](auto& r) { r.TextSpacing.KerningMinimumFontSize = 8.0; }},
                             {"LineSpacing", [](auto& r) { r.LineSpacing.GridPitch = 18.0; }},
                             {"ParagraphSpacing", [](auto& r) { r.ParagraphSpacing.SnapToGrid = false; }},
                             {"Framed", [](auto& r) { r.Framed = true; }}});

  // BackgroundColor keeps its red, green and blue and changes only the alpha to 128, so
  // transparency must count too. FontSize is reset while EffectiveFontSize stays, and the reverse,
  // to keep the two apart.
  ExpectEveryMemberCounts<NativeResolvedTextStyle>(
      FullResolvedStyle(),
      {{"Bold", [](auto& r) { r.Bold = false; }},
       {"UnderlineStyle", [](auto& r) { r.UnderlineStyle = PdfUnderlineStyle::None; }},
       {"Italic", [](auto& r) { r.Italic = false; }},
       {"StrikeStyle", [](auto& r) { r.StrikeStyle = PdfStrikeStyle::Dashed; }},
       {"AllCaps", [](auto& r) { r.AllCaps = true; }},
       {"Baseline", [](auto& r) { r.Baseline = PdfTextBaseline::Subscript; }},
       {"FontSize", [](auto& r) { r.FontSize.reset(); }},
       {"Font", [](auto& r) { r.Font = pdf::PdfStandardFont::TimesRoman; }},
       {"FontFamily", [](auto& r) { r.FontFamily = "Arial"; }},
       {"Color", [](auto& r) { r.Color.reset(); }},
       {"BackgroundColor", [](auto& r) { r.BackgroundColor = core::OfficeColor(255, 255, 0, 128); }},
       {"SmallCaps", [](auto& r) { r.SmallCaps = false; }},
       {"TextSpacing", [](auto& r) { r.TextSpacing.WidthPercentage = 90.0; }},
       {"ListMarkerTextSpacing", [](auto& r) { r.ListMarkerTextSpacing.CharacterSpacing = 0.0; }},
       {"MarkerColor", [](auto& r) { r.MarkerColor = core::OfficeColor(0, 0, 0); }},
       {"EffectiveFontSize", [](auto& r) { r.EffectiveFontSize = 11; }},
       {"Language", [](auto& r) { r.Language = "en-US"; }}});
}

// The language's own == says that NaN differs from itself, so a plain comparison of doubles would
// make a record unequal to its own copy. Zeros are the opposite case: 0.0 == -0.0 holds, but their
// bits differ, so anything working on raw bytes would part them.
TEST(StyleRecords, NaNSizesAndSignedZerosCountAsEqual) {
  NativeCharacterStyleDefaults character;
  character.FontSize = NAN;
  character.TextSpacing.CharacterSpacing = 0.0;
  NativeCharacterStyleDefaults same = character;
  // The copy still holds the NaN size, so this one comparison needs both rules at once.
  same.TextSpacing.CharacterSpacing = -0.0;
  // The second argument must equal the first and the third must not; a default record serves as
  // the different one.
  ExpectValueEquality(character, same, NativeCharacterStyleDefaults{});

  NativeParagraphStyleDefaults paragraph;
  paragraph.LineHeight = NAN;
  // The signs are the other way round from the character record: here the original has the
  // negative zero and the copy the positive one.
  paragraph.FirstLineIndent = -0.0;
  NativeParagraphStyleDefaults sameParagraph = paragraph;
  sameParagraph.FirstLineIndent = 0.0;
  ExpectValueEquality(paragraph, sameParagraph, NativeParagraphStyleDefaults{});

  NativeResolvedTextStyle resolved;
  resolved.EffectiveFontSize = NAN;
  resolved.FontSize = NAN;
  // Differs from the original only in FontSize, NaN against unset. NaN equals NaN, but it must not
  // be taken for a missing value.
  NativeResolvedTextStyle otherResolved = resolved;
  otherResolved.FontSize.reset();
  ExpectValueEquality(resolved, NativeResolvedTextStyle(resolved), otherResolved);
}

// The strings are compared in full, so member names, their order, the separators and the spelling
// of True and False are all fixed by these expectations.
TEST(StyleRecords, TextFormsNameEachMemberInOrder) {
  // The parentheses around the braced record keep its comma from splitting the macro arguments. A
  // whole number prints without decimals: 14.0 becomes 14.
  EXPECT_EQ((NativeComplexScriptDefaults{14.0, true}.ToString()),
            "NativeComplexScriptDefaults { FontSize = 14, Enabled = True }");
  // An unset member keeps its name and prints nothing after the equals sign, which leaves two
  // spaces before the closing brace.
  EXPECT_EQ(NativeComplexScriptDefaults{}.ToString(),
            "NativeComplexScriptDefaults { FontSize = , Enabled =  }");
  // With the middle member unset, the blank must not shift the others: the False belongs to
  // WidowControl.
  EXPECT_EQ(
      (NativeParagraphPaginationDefaults{true, std::nullopt, false}.ToString()),
      "NativeParagraphPaginationDefaults { KeepTogether = True, KeepWithNext = , WidowControl = False }");
  // A nested record prints its own type name and braces in the place of the value, so its blank
  // last member leads to the two braces at the end.
  EXPECT_EQ(
      FullCharacterStyle().ToString(),
      "NativeCharacterStyleDefaults { FontSize = 11, FontFamily = Calibri, Bold = True, Italic = False, "
      "UnderlineStyle = Double, StrikeStyle = Single, Hidden = False, AllCaps = True, "
      "Baseline = superscript, ColorHex = FF0000, Highlight = yellow, SmallCaps = False, "
      "FontFamilies = NativeLatinFontFamilies { Ascii = Calibri, HighAnsi = Arial }, "
      "ComplexScript = NativeComplexScriptDefaults { FontSize = 14, Enabled = True }, "
      "TextSpacing = NativeTextSpacing { WidthPercentage = 90, CharacterSpacing = 0.5, "
      "KerningMinimumFontSize = , LigatureSetting =  } }");
  // Enums print by name and colours as # with six hex digits. The two spacings carry different
  // numbers (100 and 0, 80 and 1), which shows that each is printed under its own name.
  EXPECT_EQ(
      FullResolvedStyle().ToString(),
      "NativeResolvedTextStyle { Bold = True, UnderlineStyle = Single, Italic = True, StrikeStyle = Dotted, "
      "AllCaps = False, Baseline = Superscript, FontSize = 10.5, Font = TimesBold, "
      "FontFamily = Times New Roman, Color = #FF0000, BackgroundColor = #FFFF00, SmallCaps = True, "
      "TextSpacing = NativeTextSpacing { WidthPercentage = 100, CharacterSpacing = 0, "
      "KerningMinimumFontSize = , LigatureSetting =  }, "
      "ListMarkerTextSpacing = NativeTextSpacing { WidthPercentage = 80, CharacterSpacing = 1, "
      "KerningMinimumFontSize = , LigatureSetting =  }, MarkerColor = #0000FF, EffectiveFontSize = 10.5, "
      "Language = tr-TR }");

  // The paragraph record's 35 members: the first few, the nested records in
  // their places, the last one.
  const std::string paragraph = FullParagraphStyle().ToString();
  // With a start position of 0, rfind can match only at the beginning, so this tests the prefix
  // without searching the rest of the string.
  EXPECT_EQ(paragraph.rfind(
                "NativeParagraphStyleDefaults { FontSize = 12, FontFamily = Cambria, Bold = False, ", 0),
            0u);
  // The leading comma and space tie the match to the start of a member name. The stretch also
  // covers a zero that prints as 0 and not as a blank, and a negative number.
  EXPECT_NE(paragraph.find(
                ", LineHeight = 1.15, LineSpacingPoints = 14, LineSpacingRule = auto, SpacingBefore = 6, "
                "SpacingAfter = 8, LeftIndent = 36, RightIndent = 0, FirstLineIndent = -18, "
                "Alignment = both, RightToLeft = False, PageBreakBefore = False, "),
            std::string::npos);
  // Ends right after the first value of the top side, so the remaining border members are not
  // fixed by this check.
  EXPECT_NE(paragraph.find(", ShadingFillColorHex = D9D9D9, Borders = NativeParagraphBorders { Top = "
                           "NativeParagraphBorderSide { Style = single, "),
            std::string::npos);
  // Shows that the raw line spacing of 276 is printed alongside the derived LineHeight of 1.15,
  // and that the two spacing records follow each other directly.
  EXPECT_NE(
      paragraph.find(", LineSpacing = NativeLineSpacing { Value = 276, Rule = auto, GridPitch = , "
                     "FontAlignment =  }, ParagraphSpacing = NativeParagraphSpacing { BeforeLines = 100, "),
      std::string::npos);
  // Framed was never assigned in the builder and still prints False, where an unset optional
  // member would print a blank. As the last member it also fixes the end of the text.
  EXPECT_TRUE(paragraph.ends_with(", Framed = False }"));
}

}  // namespace
}  // namespace marlune::convert
