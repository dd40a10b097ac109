/*
 * Tests the default fonts embedded for the standard PDF font slots when the caller supplies none:
 * which family names are tried for a slot, how they follow the theme, and which slots get filled.
 * ApplyDefaultFontEmbedding(true) starts the automatic mode, after which looking up a face returns
 * the installed font found for it. Tests that embed real fonts skip themselves when these are not
 * installed. The last test covers the warnings for families that stay unembedded.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "core/fonts/discovery/OfficeDocumentFontSubstitutions.h"
#include "core/fonts/discovery/PdfEmbeddedFontFamily.h"
#include "core/office/themes/OfficeTheme.h"
#include "pdf/model/options/PdfCreateOptions.h"
#include "pdf/model/report/PdfConversionReport.h"
#include "pdf/writer/fonts/PdfStandardFontMapper.h"

namespace {

using namespace marlune;
using pdf::PdfCreateOptions;
using pdf::PdfStandardFont;
namespace Substitutions = core::fonts::OfficeDocumentFontSubstitutions;

// Copies the names into a vector of strings, so that they compare directly with the candidate
// lists of the options.
std::vector<std::string> Generic(std::string_view keyword) {
  const auto names = Substitutions::EnumerateGeneric(keyword);
  return {names.begin(), names.end()};
}

TEST(PdfDefaultFontEmbeddingTest, CandidatesPerSlotAndFlag) {
  const auto* modern = core::OfficeTheme::Default().get();
  EXPECT_EQ(PdfCreateOptions::EnumerateDefaultFontFamilyCandidates(PdfStandardFont::TimesBold, false, modern),
            Generic("Times"));
  EXPECT_EQ(PdfCreateOptions::EnumerateDefaultFontFamilyCandidates(PdfStandardFont::TimesBold, true, nullptr),
            Generic("Times"));
  // For Courier the flag picks the list: the monospace names when it is false, the Courier names
  // when it is true.
  EXPECT_EQ(PdfCreateOptions::EnumerateDefaultFontFamilyCandidates(PdfStandardFont::Courier, false, nullptr),
            Generic("monospace"));
  EXPECT_EQ(PdfCreateOptions::EnumerateDefaultFontFamilyCandidates(PdfStandardFont::Courier, true, nullptr),
            Generic("Courier"));
  EXPECT_EQ(PdfCreateOptions::EnumerateDefaultFontFamilyCandidates(PdfStandardFont::HelveticaOblique, true,
                                                                   nullptr),
            Generic("Helvetica"));

  // Not automatic: the theme's body stack without generic keywords, then the
  // sans-serif list, each name once.
  const auto names =
      PdfCreateOptions::EnumerateDefaultFontFamilyCandidates(PdfStandardFont::Helvetica, false, nullptr);
  // Only the first six names are fixed in order; the rest is checked below for duplicates and for
  // completeness.
  const std::vector<std::string> head{"Aptos",          "Calibri", "Carlito",
                                      "Helvetica Neue", "Arial",   "Liberation Sans"};
  // Keeps names.begin() + head.size() within the range on the next line.
  ASSERT_GE(names.size(), head.size());
  EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + head.size()), head);
  for (std::size_t i = 0; i < names.size(); ++i) {
    // Theme stacks can end in this keyword, as the body fallbacks of the Minimal theme do, so it
    // has to be filtered out.
    EXPECT_NE(names[i], "sans-serif");
    // Comparing normalized keys makes names that differ only in case count as duplicates too.
    for (std::size_t j = 0; j < i; ++j)
      EXPECT_NE(PdfCreateOptions::NormalizeNamedFontFamilyKey(names[i]),
                PdfCreateOptions::NormalizeNamedFontFamilyKey(names[j]));
  }
  // Dropping duplicates must not lose a family: a name the theme stack already supplied counts as
  // present.
  for (const auto& generic : Generic("sans-serif")) {
    EXPECT_NE(std::find(names.begin(), names.end(), generic), names.end()) << generic;
  }
}

TEST(PdfDefaultFontEmbeddingTest, BuiltInThemeStacks) {
  const auto& classic = *core::OfficeTheme::Classic();
  EXPECT_EQ(classic.Fonts().Body().Family(), "Cambria");
  EXPECT_EQ(classic.ChartStyle().AxisFont().Family(), "Calibri");
  EXPECT_EQ(core::OfficeTheme::Boardroom()->Fonts().Heading().Fallbacks().front(), "Gelasio");
  EXPECT_EQ(core::OfficeTheme::Minimal()->Fonts().Body().Fallbacks().back(), "sans-serif");
  // The candidates follow the theme given.
  EXPECT_EQ(
      PdfCreateOptions::EnumerateDefaultFontFamilyCandidates(PdfStandardFont::Helvetica, false, &classic)
          .front(),
      "Cambria");
}

TEST(PdfDefaultFontEmbeddingTest, UncoveredFamilyFallsBackToTheDeferredHelveticaFamily) {
  // The fonts may sit in either folder, so the test skips only when both are absent.
  if (!std::filesystem::exists("/usr/share/fonts/truetype/liberation2") &&
      !std::filesystem::exists("/usr/share/fonts/truetype/liberation")) {
    GTEST_SKIP() << "Liberation fonts are not installed";
  }
  PdfCreateOptions options;
  PdfStandardFont face{};
  // Verdana maps to the Helvetica slot, so its text is written with whatever family is embedded
  // there.
  ASSERT_TRUE(pdf::PdfStandardFontMapper::TryMapFontFamily(u"Verdana", false, false, face));
  EXPECT_EQ(face, PdfStandardFont::Helvetica);
  options.ApplyDefaultFontEmbedding(true);
  EXPECT_TRUE(options.DefaultFontEmbeddingAutomatic());
  // The default font's slot is searched at once, the others when looked up.
  const auto bold = options.TryGetEmbeddedStandardFont(PdfStandardFont::HelveticaBold);
  ASSERT_TRUE(bold);
  EXPECT_EQ(bold->FontName(), "Liberation Sans-Bold");
  // Liberation Sans has a bold file of its own, so the weight need not be imitated.
  EXPECT_FALSE(bold->SyntheticBold());
  EXPECT_EQ(options.GetEmbeddedFontFamilyName(PdfStandardFont::Helvetica), "Liberation Sans");
  EXPECT_EQ(options.GetEmbeddedFontFamilyName(PdfStandardFont::Courier), "Liberation Mono");
  // Three families with four faces each make 12. Nothing above asked for Times, so reading the
  // whole list has to fill that slot as well.
  EXPECT_EQ(options.EmbeddedFonts().size(), 12u);
  // A second request changes nothing.
  options.ApplyDefaultFontEmbedding(true);
  EXPECT_EQ(options.EmbeddedFonts().size(), 12u);
}

TEST(PdfDefaultFontEmbeddingTest, AFallbackSetLeavesOnlyTheDefaultFontsSlotToDefaults) {
  const auto dejavu = core::fonts::PdfEmbeddedFontFamily::TryFromSystem("DejaVu Sans");
  if (!dejavu || !core::fonts::PdfEmbeddedFontFamily::TryFromSystem("Liberation Mono"))
    GTEST_SKIP() << "DejaVu Sans or Liberation Mono is not installed";
  const pdf::PdfEmbeddedFontFallbackSet named(
      {std::make_shared<const pdf::PdfEmbeddedFontFallbackCandidate>(dejavu)});
  // CourierBold shows that the rule goes by family: its slot is Courier, and only that lookup may
  // find a font.
  for (const PdfStandardFont defaultFont : {PdfStandardFont::Helvetica, PdfStandardFont::CourierBold}) {
    PdfCreateOptions options;
    options.SetDefaultFont(defaultFont);
    // The set is declared outside the loop, so it outlives each options object given its address.
    options.SetCallerEmbeddedFontFallbacks(&named);
    // The default font and the fallback set have to be in place first, because this call searches
    // the default font's slot at once.
    options.ApplyDefaultFontEmbedding(true);
    const PdfStandardFont defaultSlot = pdf::PdfStandardFontMapper::GetFontFamily(defaultFont);
    for (const PdfStandardFont slot :
         {PdfStandardFont::Helvetica, PdfStandardFont::TimesRoman, PdfStandardFont::Courier}) {
      // Compares two booleans, so an empty default slot and a filled other slot both fail.
      EXPECT_EQ(options.TryGetEmbeddedStandardFont(slot) != nullptr, slot == defaultSlot)
          << static_cast<int>(defaultFont) << " " << static_cast<int>(slot);
    }
  }
  // Without a fallback set every free slot gets its default family.
  PdfCreateOptions plain;
  plain.ApplyDefaultFontEmbedding(true);
  EXPECT_NE(plain.TryGetEmbeddedStandardFont(PdfStandardFont::TimesRoman), nullptr);
}

TEST(PdfDefaultFontEmbeddingTest, NonEmbeddedFamiliesAreReportedOncePerFamily) {
  auto used = std::make_shared<PdfCreateOptions>();
  auto disabled = std::make_shared<PdfCreateOptions>();
  disabled->DefaultFontEmbeddingEnabled = false;
  PdfCreateOptions document;
  auto report = std::make_shared<pdf::PdfConversionReport>();
  document.ReportDiagnosticsTo(report, "");
  // Five usages give two warnings. Helvetica and HelveticaBold share a family, the options with
  // embedding disabled are left out, and the named face is no standard font. CourierOblique gives
  // the second warning, under the family name Courier.
  const std::vector<pdf::PdfGeneratedFontComplianceEvidence> usages{
      {used, PdfStandardFont::Helvetica},
      {used, PdfStandardFont::HelveticaBold},
      {disabled, PdfStandardFont::TimesRoman},
      {used, core::fonts::PdfNamedFontFace("ARIAL", "Arial", false, false)},
      {used, PdfStandardFont::CourierOblique}};
  document.ReportNonEmbeddedStandardFonts(usages);
  // Repeating the call must add nothing, so the options have to remember which families they
  // reported.
  document.ReportNonEmbeddedStandardFonts(usages);
  const auto warnings = report->Warnings();
  ASSERT_EQ(warnings->size(), 2u);
  const auto& helvetica = (*warnings)[0];
  EXPECT_EQ(helvetica.Code(), "font-not-embedded");
  EXPECT_EQ(helvetica.Location(), "font:Helvetica");
  EXPECT_EQ(helvetica.Severity(), pdf::PdfConversionWarningSeverity::Warning);
  EXPECT_EQ(helvetica.LossKind(), core::OfficeConversionLossKind::None);
  EXPECT_EQ(helvetica.Message(),
            "No installed font from the theme fallback list could be embedded for 'Helvetica'; text uses the "
            "non-embedded standard PDF font and its appearance depends on the viewer.");
  // Rebuilt from the candidate enumeration instead of being written out, so the expected text
  // follows the list when that changes.
  std::string expectedList;
  for (const auto& name :
       PdfCreateOptions::EnumerateDefaultFontFamilyCandidates(PdfStandardFont::Helvetica, false, nullptr)) {
    expectedList += (expectedList.empty() ? "" : ", ") + name;
  }
  EXPECT_EQ(*helvetica.Detail("fallbackList"), expectedList);
  EXPECT_EQ(*helvetica.Detail("reason"), "FontUnavailable");
  EXPECT_EQ((*warnings)[1].Location(), "font:Courier");
  EXPECT_EQ(*(*warnings)[1].Detail("standardFont"), "Courier");
}

}  // namespace
