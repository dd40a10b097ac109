/*
 * Checks how PdfCreateOptions turns a run's family text into a registered family, and a face into
 * a font program. Look-ups and registrations alternate on one options object, because an answer
 * remembered too long only shows when the same question is asked again after a change. Copies are
 * checked the same way, for what they share at first and what stays apart later. Tests that need a
 * real program use an installed font and are skipped without it.
 */
#include <gtest/gtest.h>

#include "core/fonts/discovery/PdfEmbeddedFontFamily.h"
#include "core/fonts/faces/PdfNamedFontFace.h"
#include "core/fonts/truetype/PdfTrueTypeFontProgram.h"
#include "pdf/model/options/PdfCreateOptions.h"
#include "pdf/model/report/PdfConversionReport.h"

namespace pdf_named_font_lookup_test {

namespace {

using namespace marlune;
using core::fonts::PdfEmbeddedFontFamily;
using core::fonts::PdfFontFamilySubstitutionImpact;
using core::fonts::PdfNamedFontFace;
using pdf::PdfCreateOptions;

// The font bytes are just the name plus " regular", so they serve look-ups by name but cannot be
// parsed into a program. Each call makes a new object, which lets two families of one name be told
// apart by pointer.
PdfCreateOptions::FontFamilyPtr Family(const std::string& name) {
  return PdfEmbeddedFontFamily::Create(name, std::make_shared<const std::string>(name + " regular"), nullptr,
                                       nullptr);
}

PdfCreateOptions::FontFamilyPtr RunFamily(PdfCreateOptions& options, const std::u16string& text) {
  const auto* match = options.TryGetNamedFontFamilyForRun(text);
  return match ? match->Family : nullptr;
}

// The answers for run family texts are remembered, so every change that can
// alter one must be seen by the next look-up, and copies keep their own.
TEST(PdfNamedFontLookupTest, RunFamilyAnswersFollowEveryRegistration) {
  PdfCreateOptions options;
  EXPECT_FALSE(RunFamily(options, u"Carlito"));
  const auto carlito = Family("Carlito");
  options.RegisterNamedFontFamily(carlito);
  // The unknown quoted name is passed over and the next one matches regardless of case; the key is
  // the upper-case form.
  const auto* match = options.TryGetNamedFontFamilyForRun(u"'Unknown', carlito");
  ASSERT_TRUE(match);
  EXPECT_EQ(match->Family, carlito);
  EXPECT_EQ(match->Key, "CARLITO");

  const auto calibri = Family("Calibri");
  // This miss uses the same text as the look-up after the registration, so a remembered null that
  // outlived the change would fail there.
  EXPECT_FALSE(RunFamily(options, u"Calibri"));
  options.RegisterNamedFontFamily(calibri);
  EXPECT_EQ(RunFamily(options, u"Calibri"), calibri);
  // The substitution wins even though a family named Calibri is itself registered.
  options.RegisterFontFamilySubstitution("Calibri", PdfFontFamilySubstitutionImpact::Compatible, "Carlito");
  EXPECT_EQ(RunFamily(options, u"Calibri"), carlito);
  // Both spellings share one key, so this replaces the first Carlito. The answer for Calibri must
  // change too, although nothing was registered for Calibri.
  const auto newCarlito = Family("CARLITO");
  options.RegisterNamedFontFamily(newCarlito);
  EXPECT_EQ(RunFamily(options, u"Calibri"), newCarlito);

  // A member copy starts from the same answers; registrations on either
  // side stay on that side.
  const auto frame = options.CreateRunningContentFrame(10, 10);
  const auto clone = options.Clone();
  EXPECT_FALSE(RunFamily(options, u"Other"));
  const auto other = Family("Other");
  frame->RegisterNamedFontFamily(other);
  EXPECT_EQ(RunFamily(*frame, u"Other"), other);
  EXPECT_FALSE(RunFamily(options, u"Other"));
  EXPECT_FALSE(RunFamily(*clone, u"Other"));
  EXPECT_EQ(RunFamily(*clone, u"Calibri"), newCarlito);
}

// A face that does not parse is reported once and then measures without a
// program until its family is registered again.
TEST(PdfNamedFontLookupTest, FailedFaceIsRememberedUntilTheFamilyIsRegisteredAgain) {
  const auto installed = PdfEmbeddedFontFamily::TryFromSystem("DejaVu Sans");
  if (!installed) GTEST_SKIP() << "DejaVu Sans is not installed";
  PdfCreateOptions options;
  const auto report = std::make_shared<pdf::PdfConversionReport>();
  options.ReportDiagnosticsTo(report, "test");
  // Unparsable bytes under the real font's name, so that registering the installed family later
  // replaces this very key.
  options.RegisterNamedFontFamily(Family("DejaVu Sans"));
  const PdfNamedFontFace face(PdfCreateOptions::NormalizeNamedFontFamilyKey("DejaVu Sans"), "DejaVu Sans",
                              true, false);
  EXPECT_FALSE(options.TryGetNamedFontProgram(face));
  const std::size_t reported = report->Warnings()->size();
  EXPECT_GT(reported, 0u);
  EXPECT_FALSE(options.TryGetNamedFontProgram(face));
  EXPECT_EQ(report->Warnings()->size(), reported);
  // The look-up for generation throws where the plain one returns null.
  EXPECT_ANY_THROW(options.TryGetNamedFontProgramForGeneration(face));

  options.RegisterNamedFontFamily(installed);
  const auto program = options.TryGetNamedFontProgram(face);
  ASSERT_TRUE(program);
  EXPECT_EQ(options.TryGetNamedFontProgramForGeneration(face), program);
  // Another style of the family is a program of its own.
  const PdfNamedFontFace regular(face.FamilyKey(), face.FamilyName(), false, false);
  EXPECT_NE(options.TryGetNamedFontProgram(regular), program);
  const PdfNamedFontFace unregistered("NONE", "None", true, false);
  EXPECT_FALSE(options.TryGetNamedFontProgram(unregistered));
}

TEST(PdfNamedFontLookupTest, UsageOfACopysNamedFacesIsCarriedBack) {
  const auto installed = PdfEmbeddedFontFamily::TryFromSystem("DejaVu Sans");
  if (!installed) GTEST_SKIP() << "DejaVu Sans is not installed";
  PdfCreateOptions options;
  options.RegisterNamedFontFamily(installed);
  const PdfNamedFontFace italic(PdfCreateOptions::NormalizeNamedFontFamilyKey(installed->Name()),
                                installed->Name(), false, true);
  // The options have not yet been asked for this face, so the merge below must carry usage to a
  // program first fetched after it.
  const auto copy = options.Clone();
  const auto copied = copy->TryGetNamedFontProgramForGeneration(italic);
  ASSERT_TRUE(copied);
  copied->RecordGlyphUsage(copied->CoveringGlyph(U'A'), U'A');
  options.MergeFontProgramUsageFrom(*copy);
  const auto own = options.TryGetNamedFontProgramForGeneration(italic);
  // The programs are separate objects, so equal glyph sets come from the merge and not from
  // sharing.
  ASSERT_NE(own, copied);
  EXPECT_EQ(own->GetUsedGlyphIds(), copied->GetUsedGlyphIds());
  options.ResetEmbeddedFontProgramUsage();
  EXPECT_EQ(own->GetUsedGlyphIds().size(), 0u);
}

// The comparator's short way for ASCII names must order exactly like the
// normalised keys.
TEST(PdfNamedFontLookupTest, FamilyKeyOrderMatchesTheNormalisedKeys) {
  // Characters between the two ASCII letter ranges show which case is folded to: "_" (0x5F) sorts
  // after "A" (0x41) but before "a" (0x61). Names with non-ASCII letters fall outside the short
  // way.
  const std::vector<std::string> names{"arial",  "ARIAL",   " Arial\t", "Arial Black", "a_b", "A^B",
                                       "_",      "a",       "",         "\v",          "Zz",  "zZ`",
                                       "straße", "STRASSE", "ıi",       "II"};
  const PdfCreateOptions::OfficeFontFamilyKeyLess less;
  for (const auto& a : names) {
    // Pairs run in both orders and include each name with itself, where less must be false.
    for (const auto& b : names) {
      EXPECT_EQ(less(a, b), PdfCreateOptions::NormalizeNamedFontFamilyKey(a) <
                                PdfCreateOptions::NormalizeNamedFontFamilyKey(b))
          << "'" << a << "' < '" << b << "'";
    }
  }
}

}  // namespace

}  // namespace pdf_named_font_lookup_test
