/*
 * Reads the document-wide defaults that apply before any style: font, size, line height, paragraph
 * spacing, tab width, language and run formatting. Each test writes small w:docDefaults and
 * settings parts, loads them as a document and looks at the resulting record. Missing or unusable
 * values fall back to fixed numbers or to an empty optional. Separate helpers for spacing and for
 * the inherited run colour are tested next to the record they work with.
 */
#include <gtest/gtest.h>

#include "convert/NativeColor.h"
#include "convert/XmlFragment.h"
#include "convert/styles/NativeDocumentDefaults.h"
#include "word/WordFixture.h"

namespace marlune::convert {
namespace {

using namespace word::fixture;
using testing::XmlFragment;

std::unique_ptr<word::WordDocument> WithDefaults(const std::string& docDefaults,
                                                 const std::string& settings = "") {
  // The styles part is written even when docDefaults is empty, and that is a different case from a
  // document with no styles part.
  std::vector<ExtraPart> extras{
      {"word/styles.xml",
       "<w:styles xmlns:w=\"" + kW + "\"><w:docDefaults>" + docDefaults + "</w:docDefaults></w:styles>",
       "styles", "rIdSt"}};
  // Without settings text no settings part is added, so those tests also cover a document that
  // lacks one.
  if (!settings.empty()) {
    extras.push_back({"word/settings.xml", "<w:settings xmlns:w=\"" + kW + "\">" + settings + "</w:settings>",
                      "settings", "rIdS"});
  }
  return LoadBody("<w:p/>", extras);
}

// Gives one half of docDefaults. The result can be joined with that of ParagraphDefaults, as the
// line height test does.
std::string RunDefaults(const std::string& runProperties) {
  return "<w:rPrDefault><w:rPr>" + runProperties + "</w:rPr></w:rPrDefault>";
}

std::string ParagraphDefaults(const std::string& paragraphProperties) {
  return "<w:pPrDefault><w:pPr>" + paragraphProperties + "</w:pPr></w:pPrDefault>";
}

TEST(NativeDocumentDefaults, WithoutStylesPartTheFallbackRecord) {
  auto document = LoadBody("<w:p/>");
  const NativeDocumentDefaults defaults = GetNativeDocumentDefaults(*document);
  // The size is 12 when there is no styles part, but 10 when a styles part exists and gives no
  // usable size, as the next test shows.
  EXPECT_EQ(defaults.FontSize, 12);
  EXPECT_EQ(defaults.ParagraphLineHeight, 1.15);
  EXPECT_FALSE(defaults.FontFamily.has_value());
  EXPECT_TRUE(defaults.ParagraphWidowControl);
  EXPECT_EQ(defaults.ParagraphSpacingBefore, 0);
  // The spacing is 0 and also marked as not declared, so a caller can tell this fallback from a
  // zero written in the document.
  EXPECT_FALSE(defaults.ParagraphSpacingBeforeDeclared);
}

TEST(NativeDocumentDefaults, FontSizeCases) {
  // w:sz is in half-points, so 21 gives 10.5. Surrounding spaces and an exponent are accepted
  // ("2.1e1" is 21), while negative, zero and non-numeric text gives 10.
  const struct {
    std::string runProperties;
    double size;
  } cases[] = {
      {"<w:sz w:val=\"21\"/>", 10.5},
      {"<w:sz w:val=\" 24 \"/>", 12},
      {"<w:sz w:val=\"2.1e1\"/>", 10.5},
      {"<w:sz w:val=\"-4\"/>", 10},
      {"<w:sz w:val=\"abc\"/>", 10},
      {"<w:sz w:val=\"0\"/>", 10},
      {"", 10},
  };
  for (const auto& c : cases) {
    // The temporary document lives until the end of the full expression, which is long enough for
    // the record to be built from it.
    EXPECT_EQ(GetNativeDocumentDefaults(*WithDefaults(RunDefaults(c.runProperties))).FontSize, c.size)
        << c.runProperties;
  }
}

TEST(NativeDocumentDefaults, TabStopAndLanguageFromSettings) {
  // Widths are in twentieths of a point: 708 / 20 = 35.4. A width of 720 is reported as no value,
  // just like a missing, zero or negative one.
  const struct {
    std::string settings;
    std::optional<double> width;
  } tabs[] = {{"<w:defaultTabStop w:val=\"720\"/>", std::nullopt},
              {"<w:defaultTabStop w:val=\"708\"/>", 35.4},
              {"<w:defaultTabStop w:val=\"0\"/>", std::nullopt},
              {"<w:defaultTabStop w:val=\"-20\"/>", std::nullopt},
              {"", std::nullopt}};
  for (const auto& c : tabs) {
    EXPECT_EQ(GetNativeDocumentDefaults(*WithDefaults("", c.settings)).DefaultTabStopWidth, c.width)
        << c.settings;
  }
  // The language of the run defaults comes first. The theme language is used when w:lang is
  // missing or blank.
  const std::string theme = "<w:themeFontLang w:val=\"tr-TR\"/>";
  EXPECT_EQ(GetNativeDocumentLanguage(*WithDefaults(RunDefaults("<w:lang w:val=\"en-US\"/>"), theme)),
            "en-US");
  EXPECT_EQ(GetNativeDocumentLanguage(*WithDefaults(RunDefaults("<w:lang w:val=\" \"/>"), theme)), "tr-TR");
  EXPECT_EQ(GetNativeDocumentLanguage(*WithDefaults("", theme)), "tr-TR");
  EXPECT_FALSE(GetNativeDocumentLanguage(*LoadBody("<w:p/>")).has_value());
}

TEST(NativeDocumentDefaults, LineHeightAndSpacing) {
  // The two font slots differ on purpose: the line height below has to use the ascii font,
  // Calibri, and not Arial.
  auto calibri =
      WithDefaults(RunDefaults("<w:rFonts w:ascii=\"Calibri\" w:hAnsi=\"Arial\"/>") +
                   ParagraphDefaults("<w:spacing w:after=\"160\" w:line=\"276\" w:lineRule=\"auto\"/>"
                                     "<w:widowControl w:val=\"0\"/>"));
  const NativeDocumentDefaults defaults = GetNativeDocumentDefaults(*calibri);
  EXPECT_EQ(defaults.FontFamily, "Calibri");
  EXPECT_EQ(defaults.FontFamilies.HighAnsi, "Arial");
  // A line value of 276 is 276 / 240 = 1.15 single lines, and it multiplies the Calibri factor to
  // give about 1.404.
  EXPECT_DOUBLE_EQ(defaults.ParagraphLineHeight, 1.220703125 * 1.15);
  // 160 twentieths of a point are 8 points.
  EXPECT_EQ(defaults.ParagraphSpacingAfter, 8);
  EXPECT_TRUE(defaults.ParagraphSpacingAfterDeclared);
  EXPECT_FALSE(defaults.ParagraphSpacingBeforeDeclared);
  EXPECT_FALSE(defaults.ParagraphWidowControl);
  // An exact height is no multiple of a line, so the factor stays at its fallback of 1.15.
  auto exact = WithDefaults(ParagraphDefaults("<w:spacing w:line=\"240\" w:lineRule=\"exact\"/>"));
  EXPECT_EQ(GetNativeDocumentDefaults(*exact).ParagraphLineHeight, 1.15);

  const struct {
    const char* spacing;
    std::optional<double> before;
    // Declared is separate from the value: automatic spacing and a negative line count give no
    // points, yet both count as declared.
    bool declared;
  } cases[] = {
      {"<w:spacing w:beforeLines=\"100\" w:before=\"480\"/>", 12, true},
      {"<w:spacing w:before=\"240\"/>", 12, true},
      {"<w:spacing w:beforeAutospacing=\"1\" w:before=\"240\"/>", std::nullopt, true},
      {"<w:spacing w:beforeLines=\"-100\"/>", std::nullopt, true},
      {"<w:spacing w:after=\"240\"/>", std::nullopt, false},
  };
  for (const auto& c : cases) {
    // Puts the namespace declaration into the case's element by cutting off its opening
    // "<w:spacing" and writing a new one. Each case therefore has to begin with exactly that text.
    const XmlFragment spacing(std::string("<w:spacing xmlns:w=\"") + kW + "\"" +
                              std::string(c.spacing).substr(std::string("<w:spacing").size()));
    // With a line height of 1.2 and a size of 10, 100 hundredths of a line make 1 x 1.2 x 10 = 12.
    // The w:before of 480 beside it would give 24, so 12 shows that lines win.
    EXPECT_EQ(GetNativeSpacingBeforePoints(spacing.Root(), 1.2, 10), c.before) << c.spacing;
    EXPECT_EQ(IsNativeSpacingBeforeDeclared(spacing.Root()), c.declared) << c.spacing;
  }
  // A line height of 0 gives no value, and neither does a count of hundredths with a fraction.
  EXPECT_FALSE(ConvertNativeLineHundredthsToPoints("100", 0, 10).has_value());
  EXPECT_FALSE(ConvertNativeLineHundredthsToPoints("1.5", 1, 10).has_value());
}

TEST(NativeDocumentDefaults, RunStyleAndTheInheritedColour) {
  auto document =
      WithDefaults(RunDefaults("<w:b/><w:i w:val=\"0\"/><w:u w:val=\"thick\"/><w:dstrike/>"
                               "<w:caps w:val=\"yes\"/><w:vertAlign w:val=\"baseline\"/>"
                               "<w:color w:val=\"C00000\"/><w:sz w:val=\"22\"/>"));
  const NativeDocumentDefaults defaults = GetNativeDocumentDefaults(*document);
  EXPECT_EQ(defaults.RunStyle.Bold, true);
  // An explicit off is stored as false, not as missing, so it can still override something.
  EXPECT_EQ(defaults.RunStyle.Italic, false);
  // The record does not keep the thick form: any trace of it ends up as a single underline.
  EXPECT_EQ(defaults.RunStyle.UnderlineStyle, pdf::PdfUnderlineStyle::Single);
  EXPECT_EQ(defaults.RunStyle.StrikeStyle, pdf::PdfStrikeStyle::Double);
  // "yes" is not accepted as a switch value, so all caps stays unset.
  EXPECT_FALSE(defaults.RunStyle.AllCaps.has_value());
  EXPECT_EQ(defaults.RunStyle.Baseline, "baseline");
  EXPECT_EQ(defaults.RunStyle.ColorHex, "C00000");
  // Only the listed run settings: the size lives in FontSize.
  EXPECT_FALSE(defaults.RunStyle.FontSize.has_value());
  EXPECT_EQ(defaults.FontSize, 11);

  // With the four nearer sources empty, the colour of the document defaults decides.
  const auto red =
      ResolveNativeInheritedRunColor(std::nullopt, std::nullopt, std::nullopt, std::nullopt, defaults);
  ASSERT_TRUE(red.has_value());
  EXPECT_EQ(*red, *ParseNativeColor("C00000"));
  // The most specific present text decides, even when it is "auto".
  EXPECT_FALSE(
      ResolveNativeInheritedRunColor("auto", "00FF00", std::nullopt, std::nullopt, defaults).has_value());
  const core::OfficeColor blue = *ParseNativeColor("0000FF");
  // The third argument, an already parsed colour, comes before the text in the fourth, so blue
  // wins over 00FF00. The next check leaves the third empty and the fourth is used.
  EXPECT_EQ(ResolveNativeInheritedRunColor(std::nullopt, std::nullopt, blue, "00FF00", defaults), blue);
  EXPECT_EQ(ResolveNativeInheritedRunColor(std::nullopt, std::nullopt, std::nullopt, "0000FF", defaults),
            blue);
}

// The default run properties also give the complex-script and text-spacing
// defaults; settings the run style does not carry stay out of it.
TEST(NativeDocumentDefaults, RunDefaultsBeyondTheRunStyle) {
  auto document = WithDefaults(RunDefaults(
      "<w:rFonts w:hAnsi=\"Arial\"/><w:szCs w:val=\"21\"/><w:rtl/><w:w w:val=\"150\"/>"
      "<w:spacing w:val=\"20\"/><w:kern w:val=\"28\"/><w:vanish/><w:highlight w:val=\"yellow\"/>"));
  const NativeDocumentDefaults defaults = GetNativeDocumentDefaults(*document);
  // There is no ascii font here, so the family name falls back to the hAnsi one.
  EXPECT_EQ(defaults.FontFamily, "Arial");
  // The units differ: w:szCs 21 / 2 = 10.5 and w:kern 28 / 2 = 14 are half-points, while w:spacing
  // 20 / 20 = 1 is in twentieths of a point.
  EXPECT_EQ(defaults.ComplexScript, (NativeComplexScriptDefaults{10.5, true}));
  EXPECT_EQ(defaults.TextSpacing.WidthPercentage, 150);
  EXPECT_EQ(defaults.TextSpacing.CharacterSpacing, 1);
  EXPECT_EQ(defaults.TextSpacing.KerningMinimumFontSize, 14);
  // Comparing with a whole empty record also shows that the complex-script and spacing values are
  // not copied into the run style's own members for them.
  EXPECT_EQ(defaults.RunStyle, NativeCharacterStyleDefaults{});
}

}  // namespace
}  // namespace marlune::convert
