/*
 * Tests how font families are registered with the PDF options and found again. A family either
 * fills a standard font slot (Helvetica, Times or Courier), which gives that slot four faces, or
 * is kept under its own name; substitutions then lead from one name to another during lookup.
 * Names are compared through normalized keys rather than as written. Substitutes are described by
 * warnings, which go into a report if one is attached. Tests that need no real font use short text
 * as font data; the others skip when the fonts they check for are not installed.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "../PdfTestSupport.h"
#include "core/Errors.h"
#include "core/fonts/discovery/PdfEmbeddedFontFamily.h"
#include "core/fonts/discovery/PdfFontInput.h"
#include "pdf/model/options/PdfCreateOptions.h"
#include "pdf/model/report/PdfConversionReport.h"

namespace {

using namespace marlune;
using core::fonts::PdfEmbeddedFontFamily;
using core::fonts::PdfFontFamilySubstitutionImpact;
using pdf::PdfCreateOptions;
using pdf::PdfEmbeddedFont;
using pdf::PdfStandardFont;

// The bytes are plain text, which works because registering a family does not parse them. Each
// call makes a new buffer, so comparing pointers tells whether a face shares the data of its
// family.
PdfEmbeddedFontFamily::Bytes Data(const std::string& text) {
  return std::make_shared<const std::string>(text);
}

// The data names the family and style, as in "Sans bold", so a test can tell which file a face
// took. No bold-italic file is ever passed, so that face has to be made from another one.
PdfCreateOptions::FontFamilyPtr Family(const std::string& name, bool bold = false, bool italic = false) {
  return PdfEmbeddedFontFamily::Create(name, Data(name + " regular"), bold ? Data(name + " bold") : nullptr,
                                       italic ? Data(name + " italic") : nullptr);
}

bool HasInstalledTwins() {
  return std::filesystem::exists("/usr/share/fonts/truetype/liberation2") ||
         std::filesystem::exists("/usr/share/fonts/truetype/liberation");
}

TEST(PdfEmbeddedFontTest, ConstructionChecksInOrder) {
  // Twelve is one past the last face: three families with four faces each are numbered 0 to 11.
  pdftest::ExpectError<core::ArgumentOutOfRangeError>(
      [] { PdfEmbeddedFont(static_cast<PdfStandardFont>(12), Data("x")); }, "font",
      "PDF embedded font mapping must target one of the supported standard PDF font slots.");
  // Null and empty data give different error types, though both name the parameter "data".
  pdftest::ExpectError<core::ArgumentNullError>([] { PdfEmbeddedFont(PdfStandardFont::Courier, nullptr); },
                                                "data");
  pdftest::ExpectError<core::ArgumentError>([] { PdfEmbeddedFont(PdfStandardFont::Courier, Data("")); },
                                            "data", "PDF embedded font data cannot be empty.");
  // A name made of blanks counts as no name at all.
  EXPECT_FALSE(PdfEmbeddedFont(PdfStandardFont::Courier, Data("abc"), std::string("  ")).FontName());
}

TEST(PdfFontSlotTest, RegularOnlyFamilyFillsTheSlotWithSyntheticStyles) {
  PdfCreateOptions options;
  const auto family = Family("Arial");
  // Registering through TimesBold is deliberate: any face stands for its whole family, and all
  // four Times faces get filled.
  options.RegisterFontFamily(PdfStandardFont::TimesBold, family);
  const auto fonts = options.EmbeddedFonts();
  ASSERT_EQ(fonts.size(), 4u);
  struct Expected {
    PdfStandardFont face;
    const char* name;
    bool bold;
    bool italic;
  };
  // All four faces use the regular file, so each style has to be imitated: weight for Bold, slant
  // for Italic, both for BoldItalic.
  for (const auto& e : {Expected{PdfStandardFont::TimesRoman, "Arial-Regular", false, false},
                        Expected{PdfStandardFont::TimesBold, "Arial-Bold", true, false},
                        Expected{PdfStandardFont::TimesItalic, "Arial-Italic", false, true},
                        Expected{PdfStandardFont::TimesBoldItalic, "Arial-BoldItalic", true, true}}) {
    const auto& font = fonts.at(e.face);
    EXPECT_EQ(font->Data(), family->Regular()) << e.name;  // shared, not copied
    EXPECT_EQ(font->FontName(), e.name);
    EXPECT_EQ(font->SyntheticBold(), e.bold) << e.name;
    EXPECT_EQ(font->SyntheticItalic(), e.italic) << e.name;
  }
  // This is the name of the family, while the italic face itself is called Arial-Italic.
  EXPECT_EQ(options.GetEmbeddedFontFamilyName(PdfStandardFont::TimesItalic), "Arial");
  EXPECT_FALSE(options.GetEmbeddedFontFamilyName(PdfStandardFont::Courier));
  PdfStandardFont slot{};
  // Blanks, hyphens and case do not count, so " ar-ial " finds Arial. The slot comes back as
  // TimesRoman, the regular face, not as the TimesBold used to register.
  EXPECT_TRUE(options.TryResolveEmbeddedFontFamilySlot(" ar-ial ", slot));
  EXPECT_EQ(slot, PdfStandardFont::TimesRoman);
  // The whole name has to match, not just its first word. On failure the slot is set to Helvetica,
  // overwriting the earlier TimesRoman, so a caller must go by the return value.
  EXPECT_FALSE(options.TryResolveEmbeddedFontFamilySlot("Arial Black", slot));
  EXPECT_EQ(slot, PdfStandardFont::Helvetica);
  EXPECT_TRUE(options.HasEmbeddedStandardFontFamily(PdfStandardFont::TimesBoldItalic));
  EXPECT_FALSE(options.HasEmbeddedFontInFamily(PdfStandardFont::CourierBold));
}

TEST(PdfFontSlotTest, StyledFilesAndProgramNamesAndRepeatRegistration) {
  PdfCreateOptions options;
  // Bold but no italic files: the bold-italic face slants the bold file.
  const auto family = Family("Sans", true, false);
  options.RegisterFontFamily(PdfStandardFont::Courier, family);
  auto fonts = options.EmbeddedFonts();
  EXPECT_EQ(fonts.at(PdfStandardFont::CourierBold)->Data(), family->Bold());
  // The weight comes from a real bold file, so it must not be imitated on top of that.
  EXPECT_FALSE(fonts.at(PdfStandardFont::CourierBold)->SyntheticBold());
  EXPECT_EQ(fonts.at(PdfStandardFont::CourierBoldOblique)->Data(), family->Bold());
  EXPECT_FALSE(fonts.at(PdfStandardFont::CourierBoldOblique)->SyntheticBold());
  EXPECT_TRUE(fonts.at(PdfStandardFont::CourierBoldOblique)->SyntheticItalic());

  const auto first = fonts.at(PdfStandardFont::Courier);
  // Registering the same family again must change nothing: the face stays the same object and the
  // revision does not move.
  const auto revision = options.FontConfigurationRevision();
  options.RegisterFontFamily(PdfStandardFont::Courier, family);
  EXPECT_EQ(options.EmbeddedFonts().at(PdfStandardFont::Courier), first);
  EXPECT_EQ(options.FontConfigurationRevision(), revision);

  // The files are the same but the faces no longer get names made from the family, so this counts
  // as a change and replaces them.
  options.RegisterFontFamily(PdfStandardFont::Courier, family->WithProgramFontNames());
  EXPECT_FALSE(options.EmbeddedFonts().at(PdfStandardFont::Courier)->FontName());
  EXPECT_THROW(options.RegisterFontFamily(PdfStandardFont::Courier, nullptr), core::ArgumentNullError);

  const auto copy = options.Clone();
  EXPECT_EQ(copy->EmbeddedFonts().size(), 4u);
}

TEST(PdfFontKeyTest, KeysAndCandidates) {
  // The two keys differ. This one trims, drops inner blanks and hyphens and keeps the case; the
  // named key below trims and uppercases but keeps inner blanks.
  EXPECT_EQ(PdfCreateOptions::NormalizeOfficeFontFamilyKey("  Times New-Roman "), "TimesNewRoman");
  EXPECT_EQ(PdfCreateOptions::NormalizeNamedFontFamilyKey(" arial "), "ARIAL");
  // Simple per-code-point mapping: ß stays, ı and i both become I.
  EXPECT_EQ(PdfCreateOptions::NormalizeNamedFontFamilyKey("straße ıi"), "STRAßE II");
  // Semicolons and commas both separate names. Quotes and outer blanks are removed, while order
  // and case stay as written.
  const auto candidates =
      PdfCreateOptions::EnumerateOfficeFontFamilyCandidates("Calibri; \"Segoe UI\", arial");
  EXPECT_EQ(*candidates, (std::vector<std::string>{"Calibri", "Segoe UI", "arial"}));
  // The reverse step: a name with a blank is put in quotes, which the enumeration above would
  // strip again.
  EXPECT_EQ(PdfCreateOptions::QuoteFontFamilyName("Segoe UI"), "\"Segoe UI\"");
}

TEST(PdfNamedFontFamilyTest, SixtyFourFamiliesAtMost) {
  PdfCreateOptions options;
  // "Family 0" to "Family 63" take all 64 places.
  for (int i = 0; i < 64; ++i) options.RegisterNamedFontFamily(Family("Family " + std::to_string(i)));
  // At the limit the Try form returns false, while the plain form below throws.
  EXPECT_FALSE(options.TryRegisterNamedFontFamily(Family("One More")));
  try {
    options.RegisterNamedFontFamily(Family("One More"));
    ADD_FAILURE();
  } catch (const core::InvalidOperationError& error) {
    EXPECT_STREQ(error.what(), "No more than 64 named font families can be registered.");
  }
  // A name whose key is already registered replaces that family even at the limit. " family 7 "
  // and "Family 7" both give the key FAMILY 7, so the count stays at 64.
  const auto replacement = Family(" family 7 ");
  EXPECT_TRUE(options.TryRegisterNamedFontFamily(replacement));
  EXPECT_EQ(options.TryGetNamedFontFamily("FAMILY 7", false), replacement);
  EXPECT_EQ(options.NamedFontFamilies().size(), 64u);
  // The replacement does not disturb the front of the list: the first family registered is still
  // first.
  EXPECT_EQ(options.NamedFontFamilies().front()->Name(), "Family 0");
}

TEST(PdfNamedFontFamilyTest, SubstitutionsWinCandidateByCandidate) {
  PdfCreateOptions options;
  const auto calibri = Family("Calibri");
  const auto carlito = Family("Carlito");
  const auto dejavu = Family("DejaVu Sans");
  // Each call returns the options, which allows the chain.
  options.RegisterNamedFontFamily(calibri).RegisterNamedFontFamily(carlito).RegisterNamedFontFamily(dejavu);
  options.RegisterFontFamilySubstitution("calibri", PdfFontFamilySubstitutionImpact::Compatible, "Carlito");
  // The second argument turns substitutions on. With it Calibri leads to Carlito even though
  // Calibri itself is registered; without it the family's own registration is used.
  EXPECT_EQ(options.TryGetNamedFontFamily("Calibri", true), carlito);
  EXPECT_EQ(options.TryGetNamedFontFamily("Calibri", false), calibri);
  // "Unknown" has neither a registration nor a substitution, so the search moves on to the next
  // name in the list.
  EXPECT_EQ(options.TryGetNamedFontFamily("Unknown, 'DejaVu Sans'", true), dejavu);
  EXPECT_FALSE(options.TryGetNamedFontFamily("Unknown", true));
  ASSERT_TRUE(options.TryResolveFontFamilySubstitution("CALI-BRI"));
  EXPECT_EQ(options.TryResolveFontFamilySubstitution("Calibri")->TargetFontFamily(), "Carlito");
  // A registered family met first stops the search for a substitution.
  EXPECT_FALSE(options.TryResolveFontFamilySubstitution("Carlito, Calibri"));
  // Arial and ARIAL share one key, so this substitution would lead back to its own source.
  pdftest::ExpectError<core::ArgumentError>(
      [&] {
        options.RegisterFontFamilySubstitution("Arial", PdfFontFamilySubstitutionImpact::Compatible, "ARIAL");
      },
      "targetFontFamily", "Source and target font families must be different.");
  // Compares pointers: the clone keeps the substitution and shares the family object.
  EXPECT_EQ(options.Clone()->TryGetNamedFontFamily("Calibri", true), carlito);
}

// A face is the registered family the text resolves to, in the asked style.
TEST(PdfNamedFontFamilyTest, NamedFacesTakeTheFamilyTheTextResolvesTo) {
  PdfCreateOptions options;
  options.RegisterNamedFontFamily(Family("Calibri")).RegisterNamedFontFamily(Family("Carlito"));
  options.RegisterFontFamilySubstitution("Calibri", PdfFontFamilySubstitutionImpact::Compatible, "Carlito");
  // After the name come the switch for substitutions, then bold and italic.
  const auto substituted = options.TryResolveNamedFontFace("Calibri", true, true, false);
  ASSERT_TRUE(substituted);
  // The key is the uppercase form used for comparing; the name keeps the spelling of the
  // registered substitute.
  EXPECT_EQ(substituted->FamilyKey(), "CARLITO");
  EXPECT_EQ(substituted->FamilyName(), "Carlito");
  EXPECT_TRUE(substituted->Bold());
  EXPECT_FALSE(substituted->Italic());
  // Blanks, quotes and case in the request do not matter. The name returned is the registered
  // "Calibri", not the "calibri" asked for.
  const auto own = options.TryResolveNamedFontFace(" 'calibri' ", false, false, true);
  ASSERT_TRUE(own);
  EXPECT_EQ(own->FamilyKey(), "CALIBRI");
  EXPECT_EQ(own->FamilyName(), "Calibri");
  EXPECT_TRUE(own->Italic());
  // A run's family text meets the same face, substitutions included.
  EXPECT_EQ(options.TryResolveNamedFontFace(u"Calibri", true, false), substituted);
  EXPECT_FALSE(options.TryResolveNamedFontFace("Unknown", true, false, false));
  EXPECT_FALSE(options.TryResolveNamedFontFace(u"Unknown", false, false));
  // Only registered families are considered, so empty options resolve nothing.
  EXPECT_FALSE(PdfCreateOptions().TryResolveNamedFontFace("Calibri", true, false, false));
}

TEST(PdfNamedFontFamilyTest, InstalledMetricTwinsAreReportedOnce) {
  if (!HasInstalledTwins()) GTEST_SKIP() << "Liberation fonts are not installed";
  PdfCreateOptions options;
  auto report = std::make_shared<pdf::PdfConversionReport>();
  options.ReportDiagnosticsTo(report, "Test.Source");
  // Pairs each requested name with the family expected in its place. The warnings are checked in
  // this same order.
  const std::vector<std::pair<std::string, std::string>> twins{{"Arial", "Liberation Sans"},
                                                               {"Times New Roman", "Liberation Serif"},
                                                               {"Courier New", "Liberation Mono"},
                                                               {"Calibri", "Carlito"},
                                                               {"Cambria", "Caladea"}};
  for (const auto& [requested, twin] : twins) {
    std::optional<std::string> name;
    ASSERT_TRUE(options.TryRegisterNamedOfficeFontFamily(requested, name)) << requested;
    EXPECT_EQ(name, twin);
    ASSERT_TRUE(options.TryRegisterNamedOfficeFontFamily(requested, name)) << requested;  // no second warning
    std::optional<std::string> resolved;
    EXPECT_TRUE(options.TryResolveNamedOfficeFontFamily(requested, resolved));
    EXPECT_EQ(resolved, twin);
  }
  const auto warnings = report->Warnings();
  // Every name was registered twice, yet each gives one warning: 5, not 10.
  ASSERT_EQ(warnings->size(), twins.size());
  for (std::size_t i = 0; i < twins.size(); ++i) {
    const auto& warning = (*warnings)[i];
    const auto& [requested, twin] = twins[i];
    EXPECT_EQ(warning.Source(), "Test.Source");
    EXPECT_EQ(warning.Code(), "font-family-substitution");
    EXPECT_EQ(warning.Location(), "font:" + requested);
    // A compatible substitute is mere information, yet it counts as an approximation, because its
    // exact metrics have not been verified.
    EXPECT_EQ(warning.Severity(), pdf::PdfConversionWarningSeverity::Information);
    EXPECT_EQ(warning.LossKind(), core::OfficeConversionLossKind::Approximation);
    EXPECT_EQ(warning.Message(),
              "The source font family '" + requested +
                  "' is unavailable for embedding; generated text uses the installed "
                  "substitute '" +
                  twin +
                  "'. This is an intended compatible substitute. Exact font-version metrics, "
                  "including vertical metrics, wrapping, and pagination, have not been "
                  "verified.");
    // The whole collection is compared, so an extra detail fails the test just as a wrong value
    // does.
    EXPECT_EQ(warning.CopyDetails(), (pdf::PdfWarningDetails{{"fontFamily", requested},
                                                             {"resolvedFontFamily", twin},
                                                             {"substitutionReason", "FontUnavailable"},
                                                             {"substitutionImpact", "Compatible"},
                                                             {"substitutionPolicy", "OfficeDocumentFonts"},
                                                             {"compatibilityBasis", "IntendedCompatibility"},
                                                             {"fontMetricsVerification", "NotPerformed"}}));
  }
  // Registering the substitute also stored the substitution under the requested name, where it is
  // found whatever the case.
  const auto substitution = options.TryGetFontFamilySubstitution("arial");
  ASSERT_TRUE(substitution);
  EXPECT_EQ(substitution->Impact(), PdfFontFamilySubstitutionImpact::Compatible);
}

TEST(PdfNamedFontFamilyTest, LayoutSensitiveSubstituteAndSymbolFamily) {
  if (!std::filesystem::exists("/usr/share/fonts/truetype/crosextra"))
    GTEST_SKIP() << "Carlito is not installed";
  PdfCreateOptions options;
  auto report = std::make_shared<pdf::PdfConversionReport>();
  options.ReportDiagnosticsTo(report, "");
  std::optional<std::string> name;
  // Carlito serves here as a look-alike rather than a compatible twin, so the substitution is
  // rated LayoutSensitive and the warning is more severe than for Calibri.
  ASSERT_TRUE(options.TryRegisterNamedOfficeFontFamily("Segoe UI", name));
  EXPECT_EQ(name, "Carlito");
  // A symbol font draws pictures for ordinary letters, so a text font cannot stand in for it. The
  // refusal clears the name left by the call before and adds no warning.
  EXPECT_FALSE(options.TryRegisterNamedOfficeFontFamily("Wingdings", name));
  EXPECT_FALSE(name);
  const auto warnings = report->Warnings();
  ASSERT_EQ(warnings->size(), 1u);
  const auto& warning = warnings->front();
  EXPECT_EQ(warning.Severity(), pdf::PdfConversionWarningSeverity::Warning);
  // The sentence about a compatible substitute must not appear for a mere look-alike.
  EXPECT_EQ(warning.Message().find("intended compatible"), std::string::npos);
  EXPECT_EQ(*warning.Detail("substitutionImpact"), "LayoutSensitive");
  EXPECT_EQ(*warning.Detail("compatibilityBasis"), "VisualSimilarity");
  EXPECT_EQ(options.TryGetFontFamilySubstitution("Segoe UI")->Impact(),
            PdfFontFamilySubstitutionImpact::LayoutSensitive);
}

}  // namespace

namespace {

TEST(PdfFontSubstitutionWarningTest, DescribesTheSubstituteTheCallerChose) {
  PdfCreateOptions options;
  // The detail "first" comes from the caller and has to be kept beside those the method adds. The
  // flag picks the reason: true for a font that is unavailable, false for one ruled out by policy.
  const auto warn = [&](std::optional<PdfStandardFont> slot, const std::string& resolved, bool unavailable) {
    return options.CreateFontFamilySubstitutionWarning("Src", "font-family-substitution", "word:font[Foo]",
                                                       "Foo", slot, resolved, {{"first", "1"}}, unavailable);
  };
  // A blank resolved name counts as none. Without a slot either, the message falls back to the
  // default family, and no slot detail is added.
  const auto plain = warn(std::nullopt, " ", true);
  EXPECT_EQ(plain.Message(),
            "The source font family 'Foo' was unavailable or could not be embedded; generated text uses the "
            "configured default PDF family.");
  EXPECT_EQ(plain.CopyDetails(),
            (pdf::PdfWarningDetails{
                {"first", "1"}, {"fontFamily", "Foo"}, {"substitutionReason", "FontUnavailable"}}));
  EXPECT_EQ(plain.Severity(), pdf::PdfConversionWarningSeverity::Warning);
  EXPECT_EQ(plain.Location(), "word:font[Foo]");

  // TimesBold is reported as TimesRoman, because a slot stands for its whole family.
  const auto slotted = warn(PdfStandardFont::TimesBold, "Bar", false);
  EXPECT_EQ(
      slotted.Message(),
      "The source font family 'Foo' was substituted because the resource policy disables embedding source "
      "fonts; generated text uses the embedded family 'Bar' through the logical TimesRoman PDF slot.");
  EXPECT_EQ(*slotted.Detail("fallbackSlot"), "TimesRoman");
  EXPECT_EQ(*slotted.Detail("substitutionReason"), "ResourcePolicy");
  // Both messages share their text up to the named target, so the two phrases start at the same
  // position. The second phrase does occur in the plain message, so equal results also prove that
  // the Courier phrase was found.
  EXPECT_EQ(warn(PdfStandardFont::Courier, "", true).Message().find("the mapped PDF family Courier."),
            plain.Message().find("the configured"));

  options.RegisterNamedFontFamily(Family("Bar"));
  options.RegisterFontFamilySubstitution("Foo", PdfFontFamilySubstitutionImpact::Compatible, "Bar");
  // Foo now has a configured substitute that is registered, so the message no longer speaks of an
  // unavailable font. "bar" matches by key, and the message shows the registered spelling "Bar".
  const auto planned = warn(std::nullopt, "bar", true);
  EXPECT_EQ(planned.Severity(), pdf::PdfConversionWarningSeverity::Information);
  EXPECT_EQ(
      planned.Message(),
      "The source font family 'Foo' uses the configured embedded substitute 'Bar' with compatibility intent. "
      "Exact font-version metrics, including vertical metrics, wrapping, and pagination, have not been "
      "verified by this registration.");
  EXPECT_EQ(*planned.Detail("plannedSubstitution"), "True");
  // Registering the same source again replaces its earlier substitution. The layout-sensitive
  // rating removes the sentences about compatibility.
  options.RegisterFontFamilySubstitution("Foo", PdfFontFamilySubstitutionImpact::LayoutSensitive, "Bar");
  EXPECT_EQ(warn(std::nullopt, "Bar", true).Message(),
            "The source font family 'Foo' uses the configured embedded substitute 'Bar'.");
}

}  // namespace

namespace {

TEST(PdfFontSubstitutionWarningTest, NamesTheNamedFallbacksInForce) {
  const auto sans = core::fonts::PdfEmbeddedFontFamily::TryFromSystem("DejaVu Sans");
  const auto serif = core::fonts::PdfEmbeddedFontFamily::TryFromSystem("DejaVu Serif");
  if (!sans || !serif) GTEST_SKIP() << "DejaVu Sans or DejaVu Serif is not installed";
  PdfCreateOptions options;
  EXPECT_EQ(options.FormatEmbeddedFallbackFamilyNames(), "");
  // Called with the same arguments before and after the fallbacks are registered, so only the
  // state of the options can change the warning.
  const auto warn = [&] {
    return options.CreateFontFamilySubstitutionWarning("Src", "font-family-substitution", "word:font[Foo]",
                                                       "Foo", PdfStandardFont::Helvetica, "", {}, true);
  };
  // Without fallbacks the detail is left out altogether, not stored empty: Detail returns null for
  // an absent key.
  EXPECT_EQ(warn().Detail("embeddedFallbackFamilies"), nullptr);

  options.RegisterEmbeddedFontFallbacks(
      pdf::PdfEmbeddedFontFallbackSet({std::make_shared<const pdf::PdfEmbeddedFontFallbackCandidate>(sans),
                                       std::make_shared<const pdf::PdfEmbeddedFontFallbackCandidate>(serif)}));
  // The names follow the order of the candidates, each in single quotes.
  EXPECT_EQ(options.FormatEmbeddedFallbackFamilyNames(), "'DejaVu Sans', 'DejaVu Serif'");
  const auto warning = warn();
  EXPECT_EQ(warning.Message(),
            "The source font family 'Foo' was unavailable or could not be embedded; generated text uses the "
            "mapped PDF family Helvetica. Glyphs outside that family may use the embedded fallback families "
            "'DejaVu Sans', 'DejaVu Serif'.");
  EXPECT_EQ(warning.CopyDetails(),
            (pdf::PdfWarningDetails{{"fontFamily", "Foo"},
                                    {"fallbackSlot", "Helvetica"},
                                    {"embeddedFallbackFamilies", "'DejaVu Sans', 'DejaVu Serif'"},
                                    {"substitutionReason", "FontUnavailable"}}));
}

TEST(PdfFontSlotTest, FreeSlotChoiceAndStateFingerprint) {
  PdfStandardFont slot{};
  using Slots = PdfCreateOptions::FontSlotSet;
  EXPECT_TRUE(PdfCreateOptions::TrySelectAvailableFontFamilySlot("Times New Roman", Slots{}, slot));
  EXPECT_EQ(slot, PdfStandardFont::TimesRoman);
  // With its preferred Times slot taken, the family gets Courier instead of being turned down.
  EXPECT_TRUE(PdfCreateOptions::TrySelectAvailableFontFamilySlot("Times New Roman",
                                                                 Slots{PdfStandardFont::TimesRoman}, slot));
  EXPECT_EQ(slot, PdfStandardFont::Courier);
  // No slot is left, so the call fails and sets the slot to Helvetica although Helvetica is taken.
  // Only the return value tells this from a success.
  EXPECT_FALSE(PdfCreateOptions::TrySelectAvailableFontFamilySlot(
      "Foo", Slots{PdfStandardFont::TimesRoman, PdfStandardFont::Courier, PdfStandardFont::Helvetica}, slot));
  EXPECT_EQ(slot, PdfStandardFont::Helvetica);

  PdfCreateOptions options;
  EXPECT_EQ(options.CaptureEmbeddedFontState(), "");
  options.RegisterFontFamily(PdfStandardFont::Courier, Family("Mono", true));
  // An entry holds the face number, the font name, the data length and two flags, the first being
  // 1 where the slant is imitated. "Mono regular" has 12 characters and "Mono bold" has 9. Without
  // an italic file, face 9 slants the 12 regular bytes and face 11 the 9 bold ones.
  EXPECT_EQ(options.CaptureEmbeddedFontState(),
            "8:Mono-Regular:12:0:0|9:Mono-Italic:12:1:0|10:Mono-Bold:9:0:0|11:Mono-BoldItalic:9:1:0");
  EXPECT_EQ(options.CreateRegisteredFontFamilySlots(false),
            (PdfCreateOptions::FontSlotSet{PdfStandardFont::Courier}));
  // With true the set also contains Helvetica, for which no family was registered.
  EXPECT_EQ(options.CreateRegisteredFontFamilySlots(true),
            (PdfCreateOptions::FontSlotSet{PdfStandardFont::Helvetica, PdfStandardFont::Courier}));
  EXPECT_TRUE(options.NeedsSyntheticOblique(PdfStandardFont::CourierBoldOblique));
  EXPECT_FALSE(options.NeedsSyntheticBold(PdfStandardFont::CourierBoldOblique));
}

TEST(PdfNamedFontFamilyTest, NamedFaceDataAndSyntheticStyles) {
  PdfCreateOptions options;
  // One family has an italic file besides its regular one, the other a bold file. Asked for bold
  // italic, each uses the file it has and imitates the style it lacks.
  options.RegisterNamedFontFamily(Family("Italics", false, true));
  options.RegisterNamedFontFamily(Family("Bolds", true, false));
  const core::fonts::PdfNamedFontFace italicsBoldItalic("ITALICS", "Italics", true, true);
  PdfEmbeddedFont::Bytes data;
  std::optional<std::string> name;
  ASSERT_TRUE(options.TryGetNamedFontData(italicsBoldItalic, data, name));
  EXPECT_EQ(*data, "Italics italic");
  // The name follows the style asked for, while the data is that of the italic file.
  EXPECT_EQ(name, "Italics-BoldItalic");
  EXPECT_TRUE(options.NeedsSyntheticBold(italicsBoldItalic));
  EXPECT_FALSE(options.NeedsSyntheticOblique(italicsBoldItalic));
  const core::fonts::PdfNamedFontFace boldsBoldItalic("BOLDS", "Bolds", true, true);
  EXPECT_FALSE(options.NeedsSyntheticBold(boldsBoldItalic));
  EXPECT_TRUE(options.NeedsSyntheticOblique(boldsBoldItalic));
  // A face can be built for any key, so one whose family was never registered has to be refused
  // here.
  EXPECT_FALSE(
      options.TryGetNamedFontData(core::fonts::PdfNamedFontFace("NONE", "None", false, false), data, name));
}

}  // namespace

namespace {

TEST(PdfFontSlotTest, OfficeFamilyBecomesTheDefaultFont) {
  if (!HasInstalledTwins()) GTEST_SKIP() << "Liberation fonts are not installed";
  PdfCreateOptions options;
  auto report = std::make_shared<pdf::PdfConversionReport>();
  options.ReportDiagnosticsTo(report, "");
  // An unknown family and a blank name are both turned down without a warning: the single one
  // counted below belongs to the third call.
  EXPECT_FALSE(options.TryUseInheritedOfficeFontFamily("Nothing Installed", false, false, true));
  EXPECT_FALSE(options.TryUseInheritedOfficeFontFamily(" ", false, false, true));
  // The quotes are stripped before the lookup, as the location of the warning shows.
  ASSERT_TRUE(options.TryUseInheritedOfficeFontFamily("\"Times New Roman\"", false, false, true));
  EXPECT_EQ(options.DefaultFont(), PdfStandardFont::TimesRoman);
  EXPECT_EQ(options.HeaderFont(), PdfStandardFont::TimesRoman);
  // The header follows the new default without counting as set explicitly, so the two cases can
  // still be told apart.
  EXPECT_FALSE(options.HasExplicitHeaderFont());
  EXPECT_EQ(options.GetEmbeddedFontFamilyName(PdfStandardFont::TimesBold), "Liberation Serif");
  ASSERT_EQ(report->Warnings()->size(), 1u);
  EXPECT_EQ(report->Warnings()->front().Location(), "font:Times New Roman");
  // Reported, not remembered as a configured substitution.
  EXPECT_FALSE(options.TryGetFontFamilySubstitution("Times New Roman"));
  EXPECT_TRUE(options.HasDocumentFontConfiguration());

  PdfCreateOptions core;
  EXPECT_TRUE(core.TryUseOfficeFontFamilyCore("Courier New", true, true));
  EXPECT_EQ(core.FooterFont(), PdfStandardFont::Courier);
  EXPECT_EQ(core.GetEmbeddedFontFamilyName(PdfStandardFont::Courier), "Liberation Mono");
  // False means here that the font was already in place, so it does not by itself say that the
  // family could not be found.
  EXPECT_FALSE(core.TryUseOfficeFontFamilyCore("Courier New", true, true));  // nothing changed
}

TEST(PdfFontKeyTest, OfficeFamilyKeysAreAddedOnce) {
  PdfCreateOptions::OfficeFontFamilyKeySet families;
  std::string trimmed;
  EXPECT_TRUE(PdfCreateOptions::TryAddOfficeFontFamilyKey(" Arial ", families, trimmed));
  EXPECT_EQ(trimmed, "Arial");
  EXPECT_FALSE(PdfCreateOptions::TryAddOfficeFontFamilyKey("Arial", families, trimmed));
  // Keys compare without regard to case and keep the case first added.
  EXPECT_FALSE(PdfCreateOptions::TryAddOfficeFontFamilyKey("ARIAL", families, trimmed));
  // The trimmed name is written even when nothing is added, so it holds the latest request, ARIAL,
  // while the set keeps the Arial added first.
  EXPECT_EQ(trimmed, "ARIAL");
  EXPECT_EQ(families, (PdfCreateOptions::OfficeFontFamilyKeySet{"Arial"}));
  EXPECT_EQ(*families.begin(), "Arial");
  EXPECT_TRUE(PdfCreateOptions::TryAddOfficeFontFamilyKey("Arial Black", families, trimmed));
  PdfCreateOptions::OfficeFontFamilyKeySet keyed;
  const auto key = [](const std::string& name) {
    return PdfCreateOptions::NormalizeNamedFontFamilyKey(name);
  };
  // With a key function the normalized names are compared: both spellings give ARIAL, so the
  // second is not added.
  EXPECT_TRUE(PdfCreateOptions::TryAddOfficeFontFamilyKey("Arial", keyed, trimmed, key));
  EXPECT_FALSE(PdfCreateOptions::TryAddOfficeFontFamilyKey("ARIAL", keyed, trimmed, key));
  EXPECT_EQ(trimmed, "ARIAL");
  // White space alone is never added, and the trimmed name is emptied rather than left at its
  // previous value.
  EXPECT_FALSE(PdfCreateOptions::TryAddOfficeFontFamilyKey("\t", families, trimmed));
  EXPECT_EQ(trimmed, "");
}

}  // namespace
