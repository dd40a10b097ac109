/*
 * Checks what a PdfCreateOptions yields when text, heading and font defaults may come from its
 * OfficeTheme. The theme defaults are built on request and kept, so many checks compare shared
 * pointers to tell a kept object from a rebuilt one. An explicit default font, the document's own
 * font setup or own heading styles, and the UseThemeDefaults switch each change how far the theme
 * reaches. The tests set these one after another on the same object, so the order of the
 * statements inside a test matters.
 */
#include <gtest/gtest.h>

#include "../../PdfTestSupport.h"
#include "core/fonts/discovery/PdfEmbeddedFontFamily.h"
#include "pdf/model/options/PdfCreateOptions.h"
#include "pdf/model/options/PdfTheme.h"

using marlune::core::OfficeTheme;
using namespace marlune::pdf;
using pdftest::Pt;

TEST(PdfCreateOptionsTheme, ThemeDefaultsAreMadeOncePerThemeAndNotCopied) {
  PdfCreateOptions o;
  const auto modern = o.ThemeDefaults();
  ASSERT_TRUE(modern);
  // Equal pointers, not merely equal contents: the second call has to hand back the object that
  // the first one made.
  EXPECT_EQ(o.ThemeDefaults(), modern);
  EXPECT_EQ(modern->BodyText()->Font(), PdfStandardFont::Helvetica);
  EXPECT_EQ(modern->BodyText()->FontSize(), Pt(11));
  EXPECT_EQ(modern->BodyText()->Color()->ToRgbHex(), "1B2433");

  // The modern defaults are already kept by now, so this also shows that assigning another theme
  // makes the options stop handing them out.
  o.Theme = OfficeTheme::Classic();
  const auto classic = o.ThemeDefaults();
  ASSERT_NE(classic, modern);
  EXPECT_EQ(classic->BodyText()->Font(), PdfStandardFont::TimesRoman);
  EXPECT_EQ(classic->ParagraphStyle()->LineSpacing()->MultipleValue(), 1.25);
  const PdfHeadingStyle& heading1 = *classic->HeadingStyles()->Heading1;
  EXPECT_EQ(heading1.FontSize(), Pt(20));
  EXPECT_EQ(heading1.FontFamily(), u"Cambria");
  EXPECT_EQ(heading1.StandardFont(), PdfStandardFont::TimesRoman);
  EXPECT_TRUE(heading1.Bold());
  EXPECT_EQ(heading1.Color()->ToRgbHex(), "1F3A5F");
  EXPECT_EQ(heading1.SpacingBefore(), Pt(20));
  EXPECT_EQ(heading1.SpacingAfter(), Pt(8));
  EXPECT_EQ(classic->HeadingStyles()->Heading3->FontSize(), Pt(13));

  const auto clone = o.Clone();
  ASSERT_TRUE(clone->ThemeDefaults());
  EXPECT_NE(clone->ThemeDefaults(), classic);
  EXPECT_FALSE(o.CreateDocumentSnapshot(false)->ThemeDefaults());
  // The classic defaults were built earlier on this object; switching the flag off must still hide
  // them, along with the heading styles taken from them.
  o.UseThemeDefaults = false;
  EXPECT_FALSE(o.ThemeDefaults());
  EXPECT_FALSE(o.ThemeHeadingStylesSnapshot());
}

TEST(PdfCreateOptionsTheme, DefaultFontFollowsTheThemeUntilFontsAreConfigured) {
  PdfCreateOptions o;
  o.Theme = OfficeTheme::Classic();
  EXPECT_EQ(o.DefaultFont(), PdfStandardFont::TimesRoman);
  o.RegisterFontFamilySubstitution(
      "Cambria", marlune::core::fonts::PdfFontFamilySubstitutionImpact::Compatible, "Liberation Serif");
  EXPECT_EQ(o.DefaultFont(), PdfStandardFont::Helvetica);  // the document configures its fonts

  PdfCreateOptions off;
  off.Theme = OfficeTheme::Classic();
  off.UseThemeDefaults = false;
  EXPECT_EQ(off.DefaultFont(), PdfStandardFont::Helvetica);
  PdfCreateOptions set;
  set.Theme = OfficeTheme::Classic();
  set.SetDefaultFont(PdfStandardFont::Courier);
  EXPECT_EQ(set.DefaultFont(), PdfStandardFont::Courier);
  // Has no expectation of its own: an exception thrown by validation would fail the test.
  set.Validate(false);
}

TEST(PdfCreateOptionsTheme, HeadingStylesFollowAnExplicitDefaultFont) {
  PdfCreateOptions o;
  o.Theme = OfficeTheme::Boardroom();
  const auto theme = o.ThemeHeadingStylesSnapshot();
  ASSERT_TRUE(theme);
  EXPECT_EQ(theme, o.ThemeDefaults()->HeadingStyles());
  EXPECT_EQ(theme->Heading2->StandardFont(), PdfStandardFont::TimesRoman);

  // With an explicit default font the headings get a second set of styles, with family and
  // standard face cleared so that they can take on Courier, while the theme's sizes stay.
  o.SetDefaultFont(PdfStandardFont::Courier);
  const auto following = o.ThemeHeadingStylesSnapshot();
  ASSERT_NE(following, theme);
  EXPECT_EQ(o.ThemeHeadingStylesSnapshot(), following);  // kept
  for (const auto& level : {following->Heading1, following->Heading2, following->Heading3}) {
    EXPECT_FALSE(level->StandardFont());
    EXPECT_FALSE(level->FontFamily());
    EXPECT_TRUE(level->FontSize());
  }
  EXPECT_EQ(theme->Heading1->FontFamily(), u"Georgia");  // the theme's own styles are untouched
}

TEST(PdfCreateOptionsTheme, DefaultHeadingStylesResolveLevelByLevel) {
  auto own = std::make_shared<PdfHeadingStyles>();
  own->Heading2 = std::make_shared<PdfHeadingStyle>();
  own->Heading2->SetFontSize(Pt(30));

  PdfCreateOptions themed;
  const auto theme = themed.ThemeHeadingStylesSnapshot();
  // Without styles of the caller's own nothing needs merging, and the theme's set is returned as
  // it is.
  EXPECT_EQ(themed.ResolveDefaultHeadingStylesSnapshot(), theme);

  PdfCreateOptions plain;
  plain.UseThemeDefaults = false;
  EXPECT_FALSE(plain.ResolveDefaultHeadingStylesSnapshot());
  plain.DefaultHeadingStyles = own;
  // With no theme to merge in, the caller's object itself comes back, not a copy.
  EXPECT_EQ(plain.ResolveDefaultHeadingStylesSnapshot(), own);

  themed.DefaultHeadingStyles = own;
  const auto merged = themed.ResolveDefaultHeadingStylesSnapshot();
  ASSERT_TRUE(merged);
  EXPECT_NE(merged->Heading2, own->Heading2);  // copies
  EXPECT_EQ(merged->Heading2->FontSize(), Pt(30));
  EXPECT_NE(merged->Heading1, theme->Heading1);
  // The caller's set leaves levels 1 and 3 null, so these come from the theme, while level 2 keeps
  // the caller's 30 points.
  EXPECT_EQ(merged->Heading1->FontSize(), theme->Heading1->FontSize());
  EXPECT_EQ(merged->Heading3->FontFamily(), theme->Heading3->FontFamily());
}

TEST(PdfCreateOptionsTheme, ANamedFallbackSetAloneConfiguresTheFonts) {
  const auto dejavu = marlune::core::fonts::PdfEmbeddedFontFamily::TryFromSystem("DejaVu Sans");
  if (!dejavu) GTEST_SKIP() << "DejaVu Sans is not installed";
  PdfCreateOptions o;
  o.Theme = OfficeTheme::Classic();
  EXPECT_FALSE(o.HasDocumentFontConfiguration());
  o.RegisterEmbeddedFontFallbacks(
      PdfEmbeddedFontFallbackSet({std::make_shared<const PdfEmbeddedFontFallbackCandidate>(dejavu)}));
  // Named fallbacks register no standard face, yet the fonts are the
  // document's own: the default face no longer follows the theme.
  EXPECT_TRUE(o.EmbeddedFonts().empty());
  EXPECT_TRUE(o.HasDocumentFontConfiguration());
  EXPECT_EQ(o.DefaultFont(), PdfStandardFont::Helvetica);
}
