/*
 * Tests how fallback font candidates become registered fonts of the create options: the names or
 * slots they get, the companion family that serves text a styled face lacks, and how planned runs
 * are resolved to named families. The tests that resolve text register a fallback set, plan the
 * text over the options' candidates, resolve each planned run and compare the family texts. The
 * fixture skips its tests unless DejaVu Sans and Carlito are installed; the test of promoted names
 * needs no fonts.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/Errors.h"
#include "core/fonts/discovery/PdfEmbeddedFontFamily.h"
#include "core/fonts/faces/OfficeFontFamilyParser.h"
#include "core/text/Utf.h"
#include "pdf/model/fonts/PdfTextFallbackPlan.h"
#include "pdf/model/options/PdfCreateOptions.h"

namespace marlune::pdf {
namespace {

using Family = core::fonts::PdfEmbeddedFontFamily;

// A run's family text naming one family.
std::u16string L(const std::string& name) {
  // A run holds its family as serialized family text and not as the bare name, so expected names
  // must go through the same serializer.
  return core::fonts::OfficeFontFamilyParser::SerializeLiteral(core::text::Utf8ToUtf16(name));
}

// Two Arabic words of 5 and 7 letters with a space between them. The space matters, because the
// oblique face can show it but not the letters.
const std::u16string kArabic = u"\u0645\u0631\u062D\u0628\u0627 \u0628\u0627\u0644\u0639\u0627\u0644\u0645";

class PdfCreateOptionsNamedFallbacksTest : public ::testing::Test {
 protected:
  // The skip returns from SetUp at once, so the candidate is made only when both families were
  // found.
  void SetUp() override {
    dejavu_ = Family::TryFromSystem("DejaVu Sans");
    carlito_ = Family::TryFromSystem("Carlito");
    if (!dejavu_ || !carlito_) GTEST_SKIP() << "DejaVu Sans or Carlito is not installed";
    candidate_ = std::make_shared<const PdfEmbeddedFontFallbackCandidate>(dejavu_);
  }

  // The planned runs of the text over the options' fallbacks, resolved.
  std::vector<PdfTextRunPtr> Resolve(PdfCreateOptions& options, const std::u16string& text, bool italic) {
    // The run made from these parameters is a template: it passes its italic mark on to the
    // planned runs, whose text comes from the plan.
    PdfTextRunParameters parameters;
    parameters.text = u"x";
    parameters.italic = italic;
    const auto plan = PlanEmbeddedFontFallbackText(text, options.EmbeddedFontFallbacks()->Candidates(),
                                                   core::text::PdfTextShapingMode::ScalarMapping, "test");
    std::vector<PdfTextRunPtr> runs;
    // Resolving can split one planned run into several and can register families in the options,
    // which is why the options are not const. The options must already hold fallbacks, since their
    // candidates are read without a null check.
    for (const PdfTextRunPtr& planned : plan.ToNamedFallbackTextRuns(*PdfTextRun::Create(parameters)))
      for (PdfTextRunPtr& run : options.ResolvePlannedNamedFallbackRuns(*planned)) runs.push_back(run);
    return runs;
  }

  static std::vector<std::u16string> Families(const std::vector<PdfTextRunPtr>& runs) {
    std::vector<std::u16string> families;
    for (const PdfTextRunPtr& run : runs) {
      // A resolved run must name its family and no longer carry a candidate.
      EXPECT_FALSE(run->FallbackCandidate());
      families.push_back(run->FontFamily().value_or(u""));
    }
    return families;
  }

  static bool Holds(const PdfCreateOptions& options, const std::string& name) {
    for (const auto& family : options.NamedFontFamilies())
      if (family->Name() == name) return true;
    return false;
  }

  std::shared_ptr<const Family> dejavu_;
  // Carlito supplies faces that differ from those of DejaVu Sans, for tests where the same name
  // stands for another font.
  std::shared_ptr<const Family> carlito_;
  PdfEmbeddedFontFallbackCandidatePtr candidate_;
};

TEST(PdfCreateOptionsPromotedNames, StemsNumbersAndTheirRecognition) {
  using Options = PdfCreateOptions;
  const std::string stem = "Arial [compatibility Helvetica]";
  // The bold slot gives the same stem as the regular one: only the slot's family goes into the
  // name.
  EXPECT_EQ(Options::CreatePromotedFallbackFamilyNameStem("Arial", PdfStandardFont::HelveticaBold), stem);
  EXPECT_EQ(Options::CreatePromotedFallbackFamilyNameStem("Arial", PdfStandardFont::Courier),
            "Arial [compatibility Courier]");
  // Null families are enough in this map, because only its keys decide whether a name is taken.
  // The keys must be normalized as the options normalize them.
  Options::NamedFamiliesByKey names;
  EXPECT_EQ(Options::CreatePromotedFallbackFamilyName("Arial", PdfStandardFont::Helvetica, names), stem);
  names.emplace(Options::NormalizeNamedFontFamilyKey(stem), nullptr);
  // The bare stem counts as the first name, so numbering starts at 2.
  EXPECT_EQ(Options::CreatePromotedFallbackFamilyName("Arial", PdfStandardFont::Helvetica, names),
            stem + " 2");
  names.emplace(Options::NormalizeNamedFontFamilyKey(stem + " 2"), nullptr);
  EXPECT_EQ(Options::CreatePromotedFallbackFamilyName("Arial", PdfStandardFont::Helvetica, names),
            stem + " 3");

  // Case is ignored, and a suffix must be set off by a space and be a whole number of at least 2.
  // Extra spaces and a plus sign are accepted, so "  +4 " counts as 4, while " 1" and "2" without
  // a space do not match.
  const struct {
    std::string Name;
    bool Promoted;
  } cases[] = {
      {stem, true},           {"arial [COMPATIBILITY helvetica]", true},
      {stem + " 2", true},    {stem + " 3", true},
      {stem + "  +4 ", true}, {stem + " 1", false},
      {stem + " 0", false},   {stem + " -5", false},
      {stem + " x", false},   {stem + "2", false},
      {"Arial", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Options::IsPromotedFallbackFamilyName(c.Name, stem), c.Promoted) << c.Name;
}

// A fallback set registers its own candidates: named ones as named
// families, slot ones in their slots' families, over occupied slots or not,
// or by an explicit candidate-to-slot map.
TEST_F(PdfCreateOptionsNamedFallbacksTest, AFallbackSetRegistersItsCandidates) {
  const auto carlito = std::make_shared<const PdfEmbeddedFontFallbackCandidate>(carlito_);
  const auto programName = [](PdfCreateOptions& options, PdfStandardFont slot) {
    const auto program = options.TryGetEmbeddedStandardFontProgram(slot);
    return program ? program->FontName() : std::string();
  };
  // The second list gives each candidate's slot by index: DejaVu Sans goes to Times and Carlito to
  // Courier.
  const PdfEmbeddedFontFallbackSet slots(
      {candidate_, carlito},
      {static_cast<int>(PdfStandardFont::TimesRoman), static_cast<int>(PdfStandardFont::Courier)});
  // The probe finds out what name the DejaVu Sans program reports, so the checks below need not
  // spell it out. An empty name would equal that of a slot without a program, hence the assertion.
  PdfCreateOptions probe;
  probe.RegisterFallbackFontFamily(PdfStandardFont::TimesRoman, *candidate_);
  const std::string dejavuName = programName(probe, PdfStandardFont::TimesRoman);
  ASSERT_FALSE(dejavuName.empty());

  PdfCreateOptions occupied;
  occupied.RegisterFallbackFontFamily(PdfStandardFont::TimesRoman, *carlito);
  // Times already holds Carlito and is passed over, while the free Courier slot is filled.
  // RegisterFonts further down replaces what is in Times.
  slots.RegisterUnoccupiedFontSlots(occupied);
  EXPECT_NE(programName(occupied, PdfStandardFont::TimesRoman), dejavuName) << "Times keeps its face";
  EXPECT_TRUE(occupied.HasEmbeddedFontInFamily(PdfStandardFont::Courier));
  slots.RegisterFonts(occupied);
  EXPECT_EQ(programName(occupied, PdfStandardFont::TimesRoman), dejavuName);

  PdfCreateOptions mapped;
  // The explicit map takes the place of the set's own slots. Candidate 0 goes to the Helvetica
  // family, where the regular slot finds it although the bold one was named, and Times stays
  // empty.
  slots.RegisterFonts(mapped, {{0, PdfStandardFont::HelveticaBold}});
  EXPECT_EQ(programName(mapped, PdfStandardFont::Helvetica), dejavuName);
  EXPECT_FALSE(mapped.HasEmbeddedFontInFamily(PdfStandardFont::TimesRoman));
  try {
    // The set has two candidates, so 2 is the first index that does not exist.
    slots.RegisterFonts(mapped, {{2, PdfStandardFont::Courier}});
    ADD_FAILURE() << "unknown index accepted";
  } catch (const core::ArgumentError& error) {
    EXPECT_EQ(error.ParamName(), "fontSlots");
    EXPECT_STREQ(error.what(), "Embedded font fallback font slots contain an unknown candidate index.");
  }
  // A bad slot value raises a different error type than a bad index.
  EXPECT_THROW(slots.RegisterFonts(mapped, {{0, static_cast<PdfStandardFont>(12)}}),
               core::ArgumentOutOfRangeError);

  // This set was made without slots, so it cannot fill free ones, and RegisterFonts registers its
  // candidate by name instead.
  const PdfEmbeddedFontFallbackSet named({candidate_});
  EXPECT_THROW(named.RegisterUnoccupiedFontSlots(mapped), core::InvalidOperationError);
  PdfCreateOptions byName;
  named.RegisterFonts(byName);
  EXPECT_TRUE(Holds(byName, "DejaVu Sans"));
  const PdfEmbeddedFontFallbackSet clone = slots.Clone();
  // The clone shares the candidate objects; the comparison is by pointer.
  EXPECT_EQ(clone.Candidates()[1], carlito);
  EXPECT_EQ(clone.FontSlots(), slots.FontSlots());
}

TEST_F(PdfCreateOptionsNamedFallbacksTest, ADocumentFamilyOfTheNameGivesThePromotedName) {
  // The document holds other fonts under the candidate's name: the
  // fallback gets a name of its own and the document's family stays.
  PdfCreateOptions options;
  // This family has the candidate's name but Carlito's regular face, so a match by name alone
  // would draw the text with the wrong font.
  const auto document = Family::Create("DejaVu Sans", carlito_->Regular());
  options.RegisterNamedFontFamily(document);
  options.RegisterEmbeddedFontFallbacks(PdfEmbeddedFontFallbackSet({candidate_}));
  const std::string promoted = "DejaVu Sans [compatibility Helvetica]";
  EXPECT_EQ(options.EmbeddedFontFallbacks()->Candidates()[0]->FontName(), promoted);
  EXPECT_EQ(options.TryGetNamedFontFamily("DejaVu Sans", false), document);
  EXPECT_EQ(Families(Resolve(options, kArabic, false)), std::vector<std::u16string>{L(promoted)});

  // With that name taken too, the next number.
  PdfCreateOptions taken;
  taken.RegisterNamedFontFamily(document);
  // Carlito under the promoted name occupies that name with a font that is not the candidate's.
  taken.RegisterNamedFontFamily(carlito_->WithFallbackFamilyName(promoted));
  taken.RegisterEmbeddedFontFallbacks(PdfEmbeddedFontFallbackSet({candidate_}));
  EXPECT_EQ(taken.EmbeddedFontFallbacks()->Candidates()[0]->FontName(), promoted + " 2");

  // The same fonts under the name: written with the document's family.
  PdfCreateOptions same;
  same.RegisterNamedFontFamily(dejavu_);
  same.RegisterEmbeddedFontFallbacks(PdfEmbeddedFontFallbackSet({candidate_}));
  // The pointers are equal, so the candidate now uses the family the caller registered and not a
  // copy of it.
  EXPECT_EQ(same.EmbeddedFontFallbacks()->Candidates()[0]->Family(), dejavu_);
  // The family and the companion: no second DejaVu Sans.
  EXPECT_EQ(same.NamedFontFamilies().size(), 2u);
  EXPECT_FALSE(Holds(same, promoted));
}

TEST_F(PdfCreateOptionsNamedFallbacksTest, StyledTextTheStyledFaceLacksGoesToTheCompanion) {
  PdfCreateOptions options;
  options.RegisterEmbeddedFontFallbacks(PdfEmbeddedFontFallbackSet({candidate_}));
  // The companion is registered with its candidate, as a family the
  // fallbacks promoted.
  EXPECT_TRUE(Holds(options, "DejaVu Sans Regular Face"));
  // The set holds normalized keys in upper case, not the names as registered.
  EXPECT_TRUE(options.PromotedFallbackFamilyNames().contains("DEJAVU SANS REGULAR FACE"));
  EXPECT_EQ(Families(Resolve(options, kArabic, false)), std::vector<std::u16string>{L("DejaVu Sans")});
  // DejaVu Sans Oblique has no Arabic: the words go to the companion, the
  // space between them stays oblique.
  const auto runs = Resolve(options, u"ab " + kArabic, true);
  // The text gives four runs: "ab " in the oblique face, the first Arabic word in the companion,
  // the space in the oblique face, and the second word in the companion.
  EXPECT_EQ(Families(runs), (std::vector<std::u16string>{L("DejaVu Sans"), L("DejaVu Sans Regular Face"),
                                                         L("DejaVu Sans"), L("DejaVu Sans Regular Face")}));
  // Moving to the companion changes the family but keeps the run's italic mark.
  EXPECT_TRUE(runs[1]->Italic());
  // Releasing the set releases the companion it promoted.
  options.SetCallerEmbeddedFontFallbacks(nullptr);
  EXPECT_EQ(options.EmbeddedFontFallbacks(), nullptr);
  EXPECT_FALSE(Holds(options, "DejaVu Sans Regular Face"));
  EXPECT_TRUE(options.PromotedFallbackFamilyNames().empty());
}

TEST_F(PdfCreateOptionsNamedFallbacksTest, ACopysRegistrationsComeBackOrConflict) {
  // Fallbacks installed in a copy reach the options it was copied from.
  PdfCreateOptions options;
  // The copy is made before the fallbacks are registered, so the options can get these families
  // only through the merge.
  const auto copy = options.Clone();
  copy->RegisterEmbeddedFontFallbacks(PdfEmbeddedFontFallbackSet({candidate_}));
  options.MergeFontProgramUsageFrom(*copy);
  EXPECT_TRUE(Holds(options, "DejaVu Sans"));
  EXPECT_TRUE(Holds(options, "DejaVu Sans Regular Face"));
  // Only the companion counts as promoted, since the candidate was registered under its own name.
  EXPECT_EQ(options.PromotedFallbackFamilyNames(), std::set<std::string>{"DEJAVU SANS REGULAR FACE"});
  EXPECT_EQ(Families(Resolve(*copy, kArabic, false)), std::vector<std::u16string>{L("DejaVu Sans")});
  // Merging again finds the same families: nothing to refuse.
  EXPECT_NO_THROW(options.MergeFontProgramUsageFrom(*copy));

  // Another family under that name meanwhile is the caller's own.
  PdfCreateOptions other;
  const auto nested = other.Clone();
  nested->RegisterEmbeddedFontFallbacks(PdfEmbeddedFontFallbackSet({candidate_}));
  // Registered after the copy was taken, this family shares a name with the copy's fallback but
  // has other faces, so the merge must refuse and not overwrite it.
  other.RegisterNamedFontFamily(Family::Create("DejaVu Sans", carlito_->Regular()));
  try {
    other.MergeFontProgramUsageFrom(*nested);
    ADD_FAILURE() << "merge accepted";
  } catch (const core::InvalidOperationError& error) {
    EXPECT_STREQ(error.what(), "Nested fallback fonts cannot replace a caller-owned named font family.");
  }
}

TEST_F(PdfCreateOptionsNamedFallbacksTest, AReplacedFamilyIsRegisteredAgainOnResolution) {
  PdfCreateOptions options;
  options.RegisterEmbeddedFontFallbacks(PdfEmbeddedFontFallbackSet({candidate_}));
  // This replaces the family the fallback set registered under the same name, leaving the
  // candidate without a family of its own until a run is resolved.
  options.RegisterNamedFontFamily(Family::Create("DejaVu Sans", carlito_->Regular()));
  EXPECT_EQ(Families(Resolve(options, kArabic, false)),
            std::vector<std::u16string>{L("DejaVu Sans [compatibility Helvetica]")});
  // The promoted family was added by the resolution itself, not by a separate registration call.
  EXPECT_TRUE(Holds(options, "DejaVu Sans [compatibility Helvetica]"));
}

TEST_F(PdfCreateOptionsNamedFallbacksTest, ACompanionWithoutRoomLeavesTheRunWhole) {
  PdfCreateOptions options;
  // The loop stops one short of the maximum. The candidate's own family takes the last place, and
  // none is left for the companion.
  for (std::size_t i = 0; i + 1 < PdfCreateOptions::kMaxNamedFontFamilies; ++i)
    options.RegisterNamedFontFamily(carlito_->WithFallbackFamilyName("Family " + std::to_string(i)));
  options.RegisterEmbeddedFontFallbacks(PdfEmbeddedFontFallbackSet({candidate_}));
  // The italic Arabic text stays one run in DejaVu Sans. With a companion it would be split at the
  // space, and a missing place must not raise an error.
  EXPECT_EQ(Families(Resolve(options, kArabic, true)), std::vector<std::u16string>{L("DejaVu Sans")});
}

}  // namespace
}  // namespace marlune::pdf
