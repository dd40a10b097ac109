/*
 * Checks how PdfCreateOptions picks fallback faces from a rendering profile and tracks which font
 * names the profile owns. The usual path is to list candidates under a family name, look up the
 * effective set, which also registers the chosen families as profile-owned, and then read back the
 * named families, the ownership marks and the fallback set in force. These share state: a caller's
 * registration, an installed set or a release changes what later lookups answer, so the order of
 * calls inside a test matters. The static selection helpers are tested apart from that state.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Errors.h"
#include "core/drawing/OfficeDrawingText.h"
#include "core/fonts/discovery/PdfEmbeddedFontFamily.h"
#include "core/fonts/faces/OfficeFontFaceCollection.h"
#include "pdf/model/options/PdfCreateOptions.h"

namespace marlune::pdf {
namespace {

using Family = core::fonts::PdfEmbeddedFontFamily;
using Candidate = PdfEmbeddedFontFallbackCandidate;
using Candidates = PdfEmbeddedFontFallbackCandidates;
using RangeSet = core::fonts::OfficeFontUnicodeRangeSet;

std::vector<std::string> Names(const Candidates& candidates) {
  std::vector<std::string> names;
  for (const auto& candidate : candidates) names.push_back(candidate->FontName());
  return names;
}

// Compares the stored spelling exactly, unlike the name lookups of the options, which ignore case:
// there "carlito" finds Carlito. Pass the name as the family was created.
bool Holds(const PdfCreateOptions& options, const std::string& name) {
  for (const auto& family : options.NamedFontFamilies())
    if (family->Name() == name) return true;
  return false;
}

class PdfCreateOptionsRenderingProfilesTest : public ::testing::Test {
 protected:
  // GTEST_SKIP in SetUp keeps the test body from running, so tests may dereference both families
  // unchecked. The null tests must stay ahead of Bold(), which is called through the pointer. Bold
  // is demanded here because two tests build faces from it, while Carlito's italic is checked by
  // the one test that uses it.
  void SetUp() override {
    dejavu_ = Family::TryFromSystem("DejaVu Sans");
    carlito_ = Family::TryFromSystem("Carlito");
    if (!dejavu_ || !carlito_ || !dejavu_->Bold()) GTEST_SKIP() << "DejaVu Sans or Carlito is not installed";
  }

  // A profile candidate of one face, as profiles list them: the face's file
  // as the family's regular file, marked with its style.
  PdfEmbeddedFontFallbackCandidatePtr Face(const std::string& fontName, const Family::Bytes& file,
                                           const std::string& source, std::uint8_t style,
                                           std::optional<RangeSet> ranges = std::nullopt) const {
    // Font name and style form the variant key, source and ranges the selection group key. Leaving
    // the ranges out gives a group key that ends in an asterisk.
    return std::make_shared<const Candidate>(Family::Create(fontName, file), source, style,
                                             std::move(ranges));
  }

  std::shared_ptr<const Family> dejavu_;
  std::shared_ptr<const Family> carlito_;
};

TEST(PdfCreateOptionsRenderingProfiles, EmptyTablesAnswerNothing) {
  // The state every conversion runs in: no profile candidates, no
  // declared fallbacks, no profile-owned family.
  PdfCreateOptions options;
  Candidates candidates;
  EXPECT_FALSE(options.TryGetRenderingProfileFamilyCandidates("Calibri", candidates));
  EXPECT_FALSE(options.TryGetRenderingProfileFamilyFallbacks("Calibri"));
  EXPECT_FALSE(options.TryGetEffectiveRenderingProfileFallbacks("Calibri", true, false));
  EXPECT_FALSE(options.GetEffectiveRenderingProfileDeclaredFallbacks(false, false));
  EXPECT_TRUE(options.RenderingProfileFamilyNames().empty());
  EXPECT_TRUE(options.GetRenderingProfileReleasedFamilyNames("Calibri") ==
              std::vector<std::string>{"Calibri"});
  EXPECT_NO_THROW(options.ReleaseRenderingProfileFontOwnership("Calibri"));
  EXPECT_FALSE(options.Clone()->RenderingProfileFamilyFallbacks());
}

TEST_F(PdfCreateOptionsRenderingProfilesTest, SelectionTakesTheStyleElseTheRegularFace) {
  const auto regular = Face("DejaVu Sans", dejavu_->Regular(), "DejaVu Sans", 0);
  const auto bold = Face("DejaVu Sans Bold", dejavu_->Bold(), "DejaVu Sans", Candidate::kBold);
  // Another coverage of the family is a group of its own.
  const auto latin = Face("DejaVu Latin", dejavu_->Regular(), "DejaVu Sans", 0, RangeSet({{0x20, 0x7E}}));
  // Bold is listed ahead of regular, so the plain and italic rows show that style decides and not
  // list position. For bold italic the bold face is no partial match, and the regular face wins.
  // The latin group has one face, which is returned for all four styles.
  const struct {
    bool Bold, Italic;
    std::vector<std::string> Expected;
  } cases[] = {
      {true, false, {"DejaVu Sans Bold", "DejaVu Latin"}},
      {false, false, {"DejaVu Sans", "DejaVu Latin"}},
      {false, true, {"DejaVu Sans", "DejaVu Latin"}},
      {true, true, {"DejaVu Sans", "DejaVu Latin"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(
        Names(PdfCreateOptions::SelectRenderingProfileCandidates({bold, regular, latin}, c.Bold, c.Italic)),
        c.Expected)
        << c.Bold << c.Italic;
  }
  // The range 0x20 to 0x7E appears in decimal. The literal is split because a hex escape swallows
  // every hex digit that follows it, so \x1F32 would be read as one character; before the asterisk
  // no split is needed.
  EXPECT_EQ(PdfCreateOptions::CandidateSelectionGroupKey(*latin),
            "DejaVu Sans\x1F"
            "32-126");
  EXPECT_EQ(PdfCreateOptions::CandidateSelectionGroupKey(*bold), "DejaVu Sans\x1F*");
  // The variant key is the face's own font name and its style number, here kBold as 1. The source
  // is left out, so the same face listed under two sources has one key.
  EXPECT_EQ(PdfCreateOptions::CandidateVariantKey(*bold),
            "DejaVu Sans Bold\x1F"
            "1");
}

// Selection within one group is by rank: 0 for the exact style, 1 for regular, 2 for another
// style, and the lowest rank wins. For {italic, boldItalic} asked for bold, both rank 2, and the
// first listed is taken.
TEST_F(PdfCreateOptionsRenderingProfilesTest, AGroupGivesItsStyleElseRegularElseItsFirst) {
  const auto boldItalic =
      Face("DejaVu Sans BI", dejavu_->Bold(), "DejaVu Sans", Candidate::kBold | Candidate::kItalic);
  const auto italic = Face("DejaVu Sans I", dejavu_->Regular(), "DejaVu Sans", Candidate::kItalic);
  const auto regular = Face("DejaVu Sans", dejavu_->Regular(), "DejaVu Sans", 0);
  const struct {
    Candidates Group;
    bool Bold, Italic;
    std::string Expected;
  } cases[] = {
      {{boldItalic}, false, false, "DejaVu Sans BI"},  // the only one, whatever the style
      {{boldItalic}, true, false, "DejaVu Sans BI"},
      {{italic, boldItalic}, true, false, "DejaVu Sans I"},  // neither style nor regular: the first
      {{italic, regular, boldItalic}, true, false, "DejaVu Sans"},
      {{italic, regular, boldItalic}, true, true, "DejaVu Sans BI"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(PdfCreateOptions::ChooseRenderingProfileCandidate(c.Group, c.Bold, c.Italic)->FontName(),
              c.Expected)
        << c.Bold << c.Italic;
  EXPECT_EQ(PdfCreateOptions::RenderingProfileCandidateRank(*regular, true, false), 1);
  EXPECT_EQ(PdfCreateOptions::RenderingProfileCandidateRank(*italic, false, true), 0);
  EXPECT_EQ(PdfCreateOptions::RenderingProfileCandidateRank(*boldItalic, false, true), 2);
  // An empty group has no face to fall back on and throws; it does not return null.
  EXPECT_THROW(PdfCreateOptions::ChooseRenderingProfileCandidate({}, false, false),
               core::InvalidOperationError);
}

// Carlito is listed three times across two entries: twice as the same object, once as a second
// object with equal name, style and file. The result holds one candidate.
TEST_F(PdfCreateOptionsRenderingProfilesTest, ACandidateListedTwiceIsTakenOnce) {
  PdfCreateOptions options;
  const auto carlito = Face("Carlito", carlito_->Regular(), "Carlito", 0);
  options.SetRenderingProfileFamilyFallbacks("Calibri", {carlito});
  options.SetRenderingProfileFamilyFallbacks("calibri light",
                                             {carlito, Face("Carlito", carlito_->Regular(), "", 0)});
  Candidates candidates;
  // The query is a comma-separated family list: quotes are stripped and case is ignored, so both
  // entries match. Candidates compare by pointer, so the next check proves that the first object
  // was kept and not the equal one.
  ASSERT_TRUE(options.TryGetRenderingProfileFamilyCandidates("'Calibri Light', CALIBRI", candidates));
  EXPECT_EQ(candidates, Candidates{carlito});
  const auto set = options.TryGetRenderingProfileFamilyFallbacks("Calibri");
  ASSERT_TRUE(set);
  EXPECT_EQ(set->FontNames(), std::vector<std::string>{"Carlito"});
  // Looking registers nothing.
  EXPECT_TRUE(options.NamedFontFamilies().empty());
}

TEST_F(PdfCreateOptionsRenderingProfilesTest, EffectiveFallbacksRegisterProfileFamiliesACallerThenReplaces) {
  PdfCreateOptions options;
  options.SetRenderingProfileFamilyFallbacks("Calibri", {Face("Carlito", carlito_->Regular(), "Calibri", 0)});
  options.SetRenderingProfileDeclaredFallbacks(
      Candidates{Face("DejaVu Sans", dejavu_->Regular(), "DejaVu Sans", 0)});
  // Candidates of the asked family come first, then the declared ones. This lookup also registers
  // both families and marks them as profile-owned, which the ownership checks below rely on.
  const auto effective = options.TryGetEffectiveRenderingProfileFallbacks("Calibri", false, false);
  ASSERT_TRUE(effective);
  EXPECT_EQ(effective->FontNames(), (std::vector<std::string>{"Carlito", "DejaVu Sans"}));
  EXPECT_TRUE(options.IsRenderingProfileFamilyName("carlito"));
  EXPECT_TRUE(options.IsRenderingProfileFamilyName("DejaVu Sans"));
  // A profile-owned family answers for its name, but is no choice of the
  // caller's; a family the profile has candidates for is not either.
  EXPECT_EQ(options.TryGetNamedFontFamily("Carlito", false)->Name(), "Carlito");
  EXPECT_FALSE(options.ShouldPreferSelectedCallerFamily("Carlito"));
  // Profile candidates for a name come before the caller's substitute.
  options.RegisterNamedFontFamily(Family::Create("Own Substitute", carlito_->Regular()));
  // The substitution and its target are both in place, yet Calibri still has the Carlito candidate
  // in the profile, and that keeps the caller's substitute from being preferred.
  options.RegisterFontFamilySubstitution("Calibri", core::fonts::PdfFontFamilySubstitutionImpact::Compatible,
                                         "Own Substitute");
  EXPECT_FALSE(options.ShouldPreferSelectedCallerFamily("Calibri"));
  EXPECT_TRUE(options.ShouldPreferSelectedCallerFamily("Own Substitute"));

  // The caller's own Carlito ends the profile's hold on the name: the
  // candidates of that name leave the profile.
  const auto own = Family::Create("Carlito", dejavu_->Regular());
  // The family is DejaVu's file under the name Carlito, so the identity check below tells the
  // caller's family from the profile's.
  options.RegisterNamedFontFamily(own);
  EXPECT_EQ(options.TryGetNamedFontFamily("Carlito", false), own);
  EXPECT_FALSE(options.IsRenderingProfileFamilyName("Carlito"));
  EXPECT_TRUE(options.ShouldPreferSelectedCallerFamily("Carlito"));
  // Keys are stored in upper case. Calibri's one candidate was named Carlito, so once that name
  // left the profile nothing remained and the entry went too.
  EXPECT_FALSE(options.RenderingProfileFamilyFallbacks()->contains("CALIBRI"));

  // Declared fallbacks follow the set in force, less the declared names.
  options.RegisterEmbeddedFontFallbacks(
      PdfEmbeddedFontFallbackSet({std::make_shared<const Candidate>(dejavu_, "DejaVu Sans")}));
  EXPECT_FALSE(options.RenderingProfileDeclaredFallbacks()) << "installing fallbacks clears them";
  options.SetRenderingProfileDeclaredFallbacks(
      Candidates{Face("Liberation", carlito_->Regular(), "Liberation", 0)});
  const auto declared = options.GetEffectiveRenderingProfileDeclaredFallbacks(false, false);
  ASSERT_TRUE(declared);
  EXPECT_EQ(declared->FontNames(), (std::vector<std::string>{"DejaVu Sans", "Liberation"}));
  // The lookup of declared fallbacks registers them as well, so Liberation is now a named family.
  EXPECT_TRUE(Holds(options, "Liberation"));
}

TEST_F(PdfCreateOptionsRenderingProfilesTest, RegisteringANamedFamilyReplacesOneTheProfileNeverOwned) {
  PdfCreateOptions options;
  options.RegisterNamedFontFamily(Family::Create("Arial", dejavu_->Regular()));
  // Names are compared trimmed and without case, so " arial " replaces Arial instead of taking a
  // second place in the list.
  const auto again = Family::Create(" arial ", carlito_->Regular());
  options.RegisterNamedFontFamily(again);
  EXPECT_EQ(options.TryGetNamedFontFamily("Arial", false), again);
  EXPECT_EQ(options.NamedFontFamilies().size(), 1u);
}

TEST_F(PdfCreateOptionsRenderingProfilesTest, TheCapacityCheckCountsAfterTheChange) {
  PdfCreateOptions options;
  // Fills the list to the limit of 64, under distinct names because an equal name would replace a
  // family instead of adding one.
  for (std::size_t i = 0; i < PdfCreateOptions::kMaxNamedFontFamilies; ++i)
    options.RegisterNamedFontFamily(carlito_->WithFallbackFamilyName("Family " + std::to_string(i)));
  const auto extra = carlito_->WithFallbackFamilyName("Extra");
  try {
    // 64 registered plus Extra makes 65 and is refused. With "family 0" released it is 64 - 1 + 1
    // = 64, which passes, and without counting the registered ones it is 1.
    options.ValidateRenderingProfileFamilyCapacity({extra}, false, {}, true, nullptr);
    ADD_FAILURE() << "a 65th family passed";
  } catch (const core::InvalidOperationError& error) {
    EXPECT_STREQ(error.what(), "No more than 64 named font families can be registered.");
  }
  // Releasing one name makes room; so does counting without the existing.
  EXPECT_NO_THROW(
      options.ValidateRenderingProfileFamilyCapacity({extra}, false, {"family 0"}, true, nullptr));
  EXPECT_NO_THROW(options.ValidateRenderingProfileFamilyCapacity({extra}, false, {}, false, nullptr));
  EXPECT_THROW(options.RegisterRenderingProfileNamedFamily(extra), core::InvalidOperationError);
  // A refused registration must not leave an ownership mark, or the profile would claim a name
  // with no family behind it.
  EXPECT_FALSE(options.IsRenderingProfileFamilyName("Extra"));
}

TEST_F(PdfCreateOptionsRenderingProfilesTest, BesideProfileFamiliesASlotSetGoesByNames) {
  PdfCreateOptions options;
  options.SetRenderingProfileFamilyFallbacks("Calibri", {Face("Carlito", carlito_->Regular(), "Calibri", 0)});
  // This lookup is run for its effect: it registers Carlito as profile-owned, so the family names
  // passed below are not empty and slot sets are turned into named ones.
  ASSERT_TRUE(options.TryGetEffectiveRenderingProfileFallbacks("Calibri", false, false));
  // A family of other faces holds the slot candidate's name.
  options.RegisterNamedFontFamily(Family::Create("DejaVu Sans", carlito_->Regular()));
  const auto candidate = std::make_shared<const Candidate>(dejavu_, "DejaVu Sans");
  const PdfEmbeddedFontFallbackSet slots({candidate}, {static_cast<int>(PdfStandardFont::TimesRoman)});
  // DejaVu Sans is already taken by a family with Carlito's file. Reusing the name would lead to
  // the wrong faces, so the candidate gets a name that adds its slot.
  const auto promoted =
      options.PromoteCompatibilitySlotFallbacks(slots, true, options.RenderingProfileFamilyNames(), {});
  ASSERT_TRUE(promoted.IsNamed());
  EXPECT_EQ(promoted.FontNames(), std::vector<std::string>{"DejaVu Sans [compatibility TimesRoman]"});
  // A family holding the very faces keeps the name.
  const auto same = options.PromoteCompatibilitySlotFallbacks(
      PdfEmbeddedFontFallbackSet({std::make_shared<const Candidate>(carlito_, "Carlito")}, {0}), true,
      options.RenderingProfileFamilyNames(), {});
  EXPECT_EQ(same.FontNames(), std::vector<std::string>{"Carlito"});

  // Installing does the same promotion on its own: the set in force is named and no slot is left
  // filled.
  options.RegisterEmbeddedFontFallbacks(slots);
  ASSERT_TRUE(options.EmbeddedFontFallbacks()->IsNamed());
  EXPECT_TRUE(options.FallbackFontSlots().empty());
}

TEST_F(PdfCreateOptionsRenderingProfilesTest, ReleasingAProfileFamilyNarrowsTheSetInForce) {
  PdfCreateOptions options;
  options.SetRenderingProfileFamilyFallbacks("Calibri", {Face("Carlito", carlito_->Regular(), "Calibri", 0)});
  options.SetRenderingProfileDeclaredFallbacks(
      Candidates{Face("DejaVu Sans", dejavu_->Regular(), "DejaVu Sans", 0)});
  const auto effective = options.TryGetEffectiveRenderingProfileFallbacks("Calibri", false, false);
  ASSERT_TRUE(effective);
  options.RegisterEmbeddedFontFallbacks(*effective);
  ASSERT_EQ(options.EmbeddedFontFallbacks()->FontNames().size(), 2u);
  // Installing the set released both names from the profile; owning them
  // again, a release of one narrows the set to the other.
  options.RegisterRenderingProfileNamedFamily(options.EmbeddedFontFallbacks()->Candidates()[0]->Family());
  // The release acts on two places: the name leaves the set in force and the family leaves the
  // named list. The other fallback stays, so the set itself is not dropped.
  options.ReleaseRenderingProfileFontOwnership("Carlito");
  ASSERT_TRUE(options.EmbeddedFontFallbacks());
  EXPECT_EQ(options.EmbeddedFontFallbacks()->FontNames(), std::vector<std::string>{"DejaVu Sans"});
  EXPECT_FALSE(Holds(options, "Carlito"));
}

TEST_F(PdfCreateOptionsRenderingProfilesTest, AClonesTablesAreItsOwn) {
  PdfCreateOptions options;
  const auto carlito =
      Face("Carlito", carlito_->Regular(), "Calibri", Candidate::kItalic, RangeSet({{0x20, 0x7E}}));
  options.SetRenderingProfileFamilyFallbacks("Calibri", {carlito});
  options.SetRenderingProfileDeclaredFallbacks(Candidates{carlito});
  options.RegisterRenderingProfileNamedFamily(carlito->Family());
  const auto copy = options.Clone();
  // This is a reference into the copy's table, so it must not be read after the release at the
  // end, which may drop the entry.
  const auto& copied = copy->RenderingProfileFamilyFallbacks()->at("CALIBRI");
  ASSERT_EQ(copied.size(), 1u);
  EXPECT_NE(copied[0], carlito);
  EXPECT_EQ(PdfCreateOptions::CandidateSelectionGroupKey(*copied[0]),
            PdfCreateOptions::CandidateSelectionGroupKey(*carlito));
  EXPECT_EQ(copied[0]->Style(), Candidate::kItalic);
  EXPECT_TRUE(Candidate::SameFace(copied[0]->Family()->Regular(), carlito_->Regular()));
  EXPECT_EQ(copy->RenderingProfileDeclaredFallbacks()->size(), 1u);
  EXPECT_TRUE(copy->IsRenderingProfileFamilyName("Carlito"));
  copy->ReleaseRenderingProfileFontOwnership("Calibri");
  EXPECT_TRUE(options.RenderingProfileFamilyFallbacks()->contains("CALIBRI"));
}

TEST_F(PdfCreateOptionsRenderingProfilesTest, DrawingTextTakesTheResolvedFaceOfAProfileFamilyOnly) {
  PdfCreateOptions options;
  core::drawing::OfficeDrawingTextSettings settings;
  settings.Text = u"Label";
  settings.Width = 100;
  settings.Height = 20;
  settings.Font = core::fonts::OfficeFontInfo{u"Calibri", 11, 1 | 4, {}};
  const auto text = std::make_shared<const core::drawing::OfficeDrawingText>(settings);
  EXPECT_EQ(options.ResolveDrawingFont(text), text) << "without faces, every text keeps its font";

  if (!carlito_->Italic()) GTEST_SKIP() << "Carlito Italic is not installed";
  auto faces = std::make_shared<core::fonts::OfficeFontFaceCollection>();
  ASSERT_TRUE(faces->TryAdd(u"Calibri", carlito_->Italic(), 2));
  options.FontFaces = faces;
  // Having a matching face is not enough: the name must also belong to the profile, or the same
  // object comes back.
  EXPECT_EQ(options.ResolveDrawingFont(text), text) << "Calibri is no profile family";
  options.RegisterRenderingProfileNamedFamily(Family::Create("Calibri", carlito_->Italic()));
  // The text asks for 1 | 4 = 5 and the collection holds Calibri in style 2 alone, so a new text
  // is made with 5 less the bold 1, plus 2, which is 6.
  const auto resolved = options.ResolveDrawingFont(text);
  ASSERT_NE(resolved, text);
  EXPECT_EQ(resolved->Font().FamilyName, u"Calibri");
  // The face's italic bit replaces the text's bold one; the others stay.
  EXPECT_EQ(resolved->Font().Style, 2 | 4);
  EXPECT_EQ(resolved->Text(), u"Label");

  const auto copy = options.Clone();
  ASSERT_TRUE(copy->FontFaces);
  EXPECT_NE(copy->FontFaces, options.FontFaces);
  EXPECT_EQ(copy->FontFaces->Count(), 1u);
}

TEST(PdfCreateOptionsFontSlots, RegisteredSlotsHoldBaseFaces) {
  PdfCreateOptions::FontSlotSet slots;
  // Styled fonts are reduced to the plain face of their family: CourierBoldOblique fills Courier
  // and TimesItalic fills TimesRoman.
  PdfCreateOptions::AddRegisteredFontFamilySlot(&slots, PdfStandardFont::CourierBoldOblique);
  PdfCreateOptions::AddRegisteredFontFamilySlot(&slots, PdfStandardFont::TimesItalic);
  EXPECT_EQ(slots, (PdfCreateOptions::FontSlotSet{PdfStandardFont::TimesRoman, PdfStandardFont::Courier}));
  try {
    PdfCreateOptions::AddRegisteredFontFamilySlot(nullptr, PdfStandardFont::Helvetica);
    ADD_FAILURE() << "a null set was accepted";
  } catch (const core::ArgumentNullError& error) {
    EXPECT_STREQ(error.what(), "Parameter 'registeredFontSlots' cannot be null.");
  }
}

TEST_F(PdfCreateOptionsRenderingProfilesTest, ANullCandidateOrBlankFamilyIsRefused) {
  PdfCreateOptions options;
  // The candidate list is empty here, so it is the blank name that is refused. In the two calls
  // below one null candidate is enough to refuse the whole list.
  EXPECT_THROW(options.SetRenderingProfileFamilyFallbacks(" ", {}), core::ArgumentError);
  EXPECT_THROW(options.SetRenderingProfileFamilyFallbacks("Calibri", {nullptr}), core::ArgumentError);
  EXPECT_THROW(options.SetRenderingProfileDeclaredFallbacks(Candidates{nullptr}), core::ArgumentError);
}

}  // namespace
}  // namespace marlune::pdf
