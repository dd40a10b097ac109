#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Errors.h"
#include "core/fonts/discovery/PdfEmbeddedFontFamily.h"
#include "pdf/model/fonts/PdfTextFallbackPlan.h"

namespace marlune::pdf {
namespace {

using Mode = core::text::PdfTextShapingMode;
using core::fonts::OfficeFontUnicodeRange;
using core::fonts::OfficeFontUnicodeRangeSet;

PdfTextFallbackPlan Plan(std::u16string_view text, const PdfEmbeddedFontFallbackCandidates& candidates,
                         Mode mode = Mode::ScalarMapping) {
  return PlanEmbeddedFontFallbackText(text, candidates, mode, "test");
}

PdfEmbeddedFontFallbackCandidatePtr Installed(const std::string& name) {
  const auto family = core::fonts::PdfEmbeddedFontFamily::TryFromSystem(name);
  return family ? std::make_shared<const PdfEmbeddedFontFallbackCandidate>(family) : nullptr;
}

class PdfTextFallbackPlanTest : public ::testing::Test {
 protected:
  void SetUp() override {
    carlito_ = Installed("Carlito");
    dejavu_ = Installed("DejaVu Sans");
    if (!carlito_ || !dejavu_) GTEST_SKIP() << "Carlito or DejaVu Sans is not installed";
  }
  PdfEmbeddedFontFallbackCandidatePtr carlito_;
  PdfEmbeddedFontFallbackCandidatePtr dejavu_;
};

TEST_F(PdfTextFallbackPlanTest, SegmentsGoToTheFirstCandidateThatWritesThem) {
  struct Segment {
    std::u16string Text;
    std::size_t Start;
    std::size_t Candidate;
  };
  struct Case {
    std::u16string Text;
    std::vector<Segment> Segments;
    std::size_t Findings;
  };
  const Case cases[] = {
      {u"abc", {{u"abc", 0, 0}}, 0},
      // The space stays with the open segment; the lira sign needs DejaVu.
      {u"a \u20BA", {{u"a ", 0, 0}, {u"\u20BA", 2, 1}}, 0},
      // Only DejaVu has the no-break space; the letter after it goes back
      // to the first candidate.
      {u"a\u00A0b", {{u"a", 0, 0}, {u"\u00A0", 1, 1}, {u"b", 2, 0}}, 0},
      {u"a\tb", {{u"a", 0, 0}, {u"b", 2, 0}}, 0},
      {u"x\u0007y", {{u"x", 0, 0}, {u"y", 2, 0}}, 1},
      // A supplementary character nothing writes is one finding.
      {u"\U00020BB7a", {{u"a", 2, 0}}, 1},
      {u"\u6F22", {}, 1},
  };
  for (const Case& c : cases) {
    const PdfTextFallbackPlan plan = Plan(c.Text, {carlito_, dejavu_});
    EXPECT_EQ(plan.Diagnostics().size(), c.Findings);
    ASSERT_EQ(plan.Segments().size(), c.Segments.size());
    for (std::size_t i = 0; i < c.Segments.size(); ++i) {
      EXPECT_EQ(plan.Segments()[i].Text, c.Segments[i].Text);
      EXPECT_EQ(plan.Segments()[i].Start, c.Segments[i].Start);
      EXPECT_EQ(plan.Segments()[i].Length, c.Segments[i].Text.size());
      EXPECT_EQ(plan.Segments()[i].CandidateIndex, c.Segments[i].Candidate);
    }
  }
  // White space nothing writes splits without a finding.
  EXPECT_EQ(Plan(u"a\u00A0b", {carlito_}).Segments().size(), 2u);
}

TEST_F(PdfTextFallbackPlanTest, RunsFromAPlanKeepTheBaseStyle) {
  PdfTextRun::Parameters parameters;
  parameters.text = u"ignored";
  parameters.bold = true;
  parameters.fontFamily = u"Carlito";
  const PdfTextRunPtr base = PdfTextRun::Create(parameters)->WithHorizontalOffset(10);
  const auto runs = Plan(u"a\r\n\u20BA\u00A0b", {carlito_, dejavu_}).ToNamedFallbackTextRuns(*base);
  ASSERT_EQ(runs.size(), 4u);
  EXPECT_EQ(runs[0]->Text(), u"a");
  EXPECT_EQ(runs[0]->FallbackCandidate(), carlito_);
  EXPECT_EQ(runs[0]->HorizontalOffset(), 10);
  // CR LF is one line break.
  EXPECT_EQ(runs[1]->Text(), u"\n");
  // The no-break space stays with the lira sign's family.
  EXPECT_EQ(runs[2]->Text(), u"\u20BA\u00A0");
  EXPECT_EQ(runs[2]->FallbackCandidate(), dejavu_);
  EXPECT_TRUE(runs[2]->Bold());
  EXPECT_EQ(runs[2]->HorizontalOffset(), 0);
  EXPECT_EQ(runs[3]->FallbackCandidate(), carlito_);

  const auto spaced = Plan(u"a\u00A0b", {carlito_}).ToNamedFallbackTextRuns(*base);
  ASSERT_EQ(spaced.size(), 3u);
  EXPECT_EQ(spaced[1]->Text(), u"\u00A0");
  EXPECT_FALSE(spaced[1]->FontFamily().has_value());
  // The link stays on the text the fallbacks write: not on the space
  // between segments, nor on a blank segment.
  const PdfTextRunPtr link = PdfTextRun::Link(u"x", u"https://example.com/");
  const auto linked = Plan(u"a\u00A0b", {carlito_}).ToNamedFallbackTextRuns(*link);
  ASSERT_EQ(linked.size(), 3u);
  EXPECT_EQ(linked[0]->LinkUri(), u"https://example.com/");
  EXPECT_FALSE(linked[1]->LinkUri().has_value());
  EXPECT_FALSE(linked[1]->LinkContents().has_value());
  EXPECT_EQ(linked[2]->LinkUri(), u"https://example.com/");
  EXPECT_FALSE(Plan(u"\u00A0", {dejavu_}).ToNamedFallbackTextRuns(*link)[0]->LinkUri().has_value());

  EXPECT_THROW(Plan(u"x\u0007y", {carlito_}).ToNamedFallbackTextRuns(*base), core::InvalidOperationError);
  EXPECT_THROW(Plan(u"x", {}), core::ArgumentError);
  EXPECT_THROW(Plan(u"x", {carlito_, nullptr}), core::ArgumentError);
}

TEST_F(PdfTextFallbackPlanTest, StyledFacesFallBackToTheNearestFace) {
  const auto& family = *dejavu_->Family();
  const auto regularOnly = std::make_shared<const PdfEmbeddedFontFallbackCandidate>(
      core::fonts::PdfEmbeddedFontFamily::Create("Only Regular", family.Regular()));
  const auto regularAndBold = std::make_shared<const PdfEmbeddedFontFallbackCandidate>(
      core::fonts::PdfEmbeddedFontFamily::Create("Regular Bold", family.Regular(), family.Bold()));
  struct Case {
    const PdfEmbeddedFontFallbackCandidate* Candidate;
    bool Bold;
    bool Italic;
    core::fonts::PdfEmbeddedFontFamily::Bytes Face;
    bool SynthesizeBold;
    bool SynthesizeItalic;
  };
  const Case cases[] = {
      {dejavu_.get(), false, false, family.Regular(), false, false},
      {dejavu_.get(), true, true, family.BoldItalic(), false, false},
      {regularOnly.get(), true, true, family.Regular(), true, true},
      {regularOnly.get(), false, true, family.Regular(), false, true},
      {regularAndBold.get(), true, true, family.Bold(), false, true},
      {regularAndBold.get(), false, true, family.Regular(), false, true},
  };
  for (const Case& c : cases) {
    const PdfFallbackSlotFace face = c.Candidate->GetSlotFace(c.Bold, c.Italic);
    EXPECT_EQ(face.Face, c.Face) << c.Candidate->FontName() << c.Bold << c.Italic;
    EXPECT_EQ(face.SynthesizeBold, c.SynthesizeBold) << c.Candidate->FontName() << c.Bold << c.Italic;
    EXPECT_EQ(face.SynthesizeItalic, c.SynthesizeItalic) << c.Candidate->FontName() << c.Bold << c.Italic;
  }
  EXPECT_FALSE(regularOnly->RegularFaceCompanion());
}

TEST_F(PdfTextFallbackPlanTest, CandidatesAreCheckedAndKeepTheirIdentityUnderOtherNames) {
  const auto& regular = dejavu_->Family()->Regular();
  const OfficeFontUnicodeRangeSet all({OfficeFontUnicodeRange(0, 0x10FFFF)});
  using Candidate = PdfEmbeddedFontFallbackCandidate;
  EXPECT_THROW(Candidate("F", "", 0, all, nullptr), core::ArgumentNullError);
  EXPECT_THROW(Candidate("F", "", 0, std::nullopt, regular), core::ArgumentNullError);
  EXPECT_THROW(Candidate(" ", "", 0, all, regular), core::ArgumentError);
  EXPECT_THROW(Candidate("F", "", 0, all, std::make_shared<const std::string>()), core::ArgumentError);
  EXPECT_THROW(Candidate{Candidate::FamilyPtr{}}, core::ArgumentNullError);

  const Candidate single(" Sans ", "", Candidate::kBold, all, regular);
  EXPECT_EQ(single.FontName(), "Sans");
  EXPECT_EQ(single.SourceFamilyName(), "Sans");
  EXPECT_EQ(single.Style(), Candidate::kBold);
  EXPECT_FALSE(dejavu_->UnicodeRanges());
  EXPECT_EQ(dejavu_->SourceFamilyName(), "DejaVu Sans");

  const Candidate renamed(*dejavu_, "DejaVu Sans [compatibility Helvetica]");
  EXPECT_EQ(renamed.FontName(), "DejaVu Sans [compatibility Helvetica]");
  EXPECT_EQ(renamed.SourceFamilyName(), "DejaVu Sans");
  EXPECT_EQ(renamed.IdentityToken(), dejavu_->IdentityToken());
  EXPECT_NE(single.IdentityToken(), dejavu_->IdentityToken());
  // The companion is made once and shared with the copy.
  EXPECT_EQ(renamed.RegularFaceCompanion(), dejavu_->RegularFaceCompanion());
  EXPECT_TRUE(renamed.HasSameFaces(*dejavu_));
  EXPECT_FALSE(single.HasSameFaces(*dejavu_));
  // Equal bytes in another buffer are the same face.
  EXPECT_TRUE(Candidate::SameFace(regular, std::make_shared<const std::string>(*regular)));
  EXPECT_FALSE(Candidate::SameFace(regular, nullptr));
  EXPECT_TRUE(Candidate::SameFace(nullptr, nullptr));
}

TEST_F(PdfTextFallbackPlanTest, NamedSetsNeedDistinctNames) {
  const auto renamed = [&](const std::string& name) {
    return std::make_shared<const PdfEmbeddedFontFallbackCandidate>(*dejavu_, name);
  };
  const PdfEmbeddedFontFallbackSet set({renamed(" Noto Sans "), carlito_});
  EXPECT_EQ(set.FontNames(), (std::vector<std::string>{"Noto Sans", "Carlito"}));
  try {
    PdfEmbeddedFontFallbackSet({renamed("Noto Sans"), renamed("noto sans")});
    ADD_FAILURE() << "two names that differ in case were accepted";
  } catch (const core::ArgumentError& error) {
    EXPECT_STREQ(error.what(), "Named embedded font fallback candidates must use distinct font names.");
  }
  EXPECT_THROW(PdfEmbeddedFontFallbackSet({}), core::ArgumentError);
  EXPECT_THROW(PdfEmbeddedFontFallbackSet({carlito_, nullptr}), core::ArgumentError);
}

TEST_F(PdfTextFallbackPlanTest, TextTheStyledFaceLacksGoesToTheRegularFaceCompanion) {
  // DejaVu Sans Oblique has no Arabic; its bold face has.
  const std::u16string arabic = u"\u0645\u0631\u062D\u0628\u0627 \u0628\u0627\u0644\u0639\u0627\u0644\u0645";
  const PdfEmbeddedFontFallbackCandidatePtr& companion = dejavu_->RegularFaceCompanion();
  ASSERT_TRUE(companion);
  EXPECT_EQ(companion->FontName(), "DejaVu Sans Regular Face");
  EXPECT_FALSE(companion->RegularFaceCompanion());
  // The bold face has Arabic; the companion is never split again.
  EXPECT_FALSE(dejavu_->SplitByStyledFaceCoverage(arabic, true, false));
  EXPECT_FALSE(companion->SplitByStyledFaceCoverage(arabic, false, true));
  const std::u16string mixed = u"ab " + arabic;
  const auto split = dejavu_->SplitByStyledFaceCoverage(mixed, false, true);
  ASSERT_TRUE(split);
  const std::vector<PdfStyledFacePiece>& pieces = *split;
  ASSERT_EQ(pieces.size(), 4U);
  EXPECT_EQ(pieces[0].Text, u"ab ");
  EXPECT_FALSE(pieces[0].NeedsRegularFace);
  EXPECT_TRUE(pieces[1].NeedsRegularFace);
  // The space between the words stays in the oblique face.
  EXPECT_EQ(pieces[2].Text, u" ");
  EXPECT_FALSE(pieces[2].NeedsRegularFace);
  EXPECT_TRUE(pieces[3].NeedsRegularFace);

  PdfTextRunParameters parameters;
  parameters.text = u"x";
  parameters.italic = true;
  const PdfTextRunPtr base = PdfTextRun::Create(parameters);
  // The plan gives one run carrying its candidate; the options split it
  // onto the companion when they resolve its family.
  const auto planned = Plan(arabic, {dejavu_}).ToNamedFallbackTextRuns(*base);
  ASSERT_EQ(planned.size(), 1U);
  EXPECT_EQ(planned[0]->FallbackCandidate(), dejavu_);
}

TEST_F(PdfTextFallbackPlanTest, RangesLigaturesAndFindingsOfUncoveredText) {
  const auto ranged = [&](char32_t start, char32_t end) {
    return std::make_shared<const PdfEmbeddedFontFallbackCandidate>(
        dejavu_->Family(), "", 0, OfficeFontUnicodeRangeSet({OfficeFontUnicodeRange(start, end)}));
  };
  const auto latin = ranged(0, 0xFF);
  const auto marks = ranged(0x300, 0x36F);
  // Outside its ranges a candidate writes nothing, white space after its
  // text aside.
  const PdfTextFallbackPlan ranges = Plan(u"a Ж", {ranged(0x400, 0x4FF), latin});
  ASSERT_EQ(ranges.Segments().size(), 2U);
  EXPECT_EQ(ranges.Segments()[0].Text, u"a ");
  EXPECT_EQ(ranges.Segments()[0].CandidateIndex, 1U);
  EXPECT_EQ(ranges.Segments()[1].CandidateIndex, 0U);
  EXPECT_EQ(Plan(u"Ж a", {ranged(0x400, 0x4FF), latin}).Segments()[0].Text, u"Ж ");

  // e and its accent each have a candidate, no one has both.
  const PdfTextFallbackPlan element = Plan(u"xé", {latin, marks});
  ASSERT_EQ(element.Diagnostics().size(), 1U);
  EXPECT_EQ(element.Diagnostics()[0].Code(), "missing-embedded-font-fallback-glyph");
  EXPECT_EQ(element.Diagnostics()[0].Message(),
            "No single embedded font fallback candidate covers the text element at index 1: 'DejaVu Sans', "
            "'DejaVu Sans'. Add a fallback font that covers the entire text element.");

  const PdfTextFallbackPlan han = Plan(u"م 中", {dejavu_});
  ASSERT_EQ(han.Diagnostics().size(), 1U);
  EXPECT_EQ(han.Diagnostics()[0].Message(),
            "Text contains character U+4E2D '中' at index 2 that is not covered by any embedded font "
            "fallback candidate: 'DejaVu Sans'. Add a fallback font that contains this glyph or replace the "
            "character before rendering.");
  // A supplementary character is one finding at its first unit.
  const PdfTextFallbackPlan supplementary = Plan(u"a𠮷", {dejavu_});
  ASSERT_EQ(supplementary.Diagnostics().size(), 1U);
  EXPECT_EQ(supplementary.Diagnostics()[0].Index(), 1);
  EXPECT_EQ(supplementary.Diagnostics()[0].CodePoint(), "U+20BB7");
  const PdfTextFallbackPlan control = Plan(u"xy", {dejavu_});
  ASSERT_EQ(control.Diagnostics().size(), 1U);
  EXPECT_TRUE(control.Diagnostics()[0].IsControlCharacter());
  EXPECT_EQ(control.Diagnostics()[0].Index(), 1);

  // With Latin ligatures on, "ffi" goes to the candidate that has its
  // presentation form (Liberation Serif has none).
  const auto serif = core::fonts::PdfEmbeddedFontFamily::TryFromSystem("Liberation Serif");
  if (!serif) return;
  const PdfEmbeddedFontFallbackCandidates candidates{
      std::make_shared<const PdfEmbeddedFontFallbackCandidate>(serif), dejavu_};
  EXPECT_EQ(Plan(u"ffi", candidates).Segments()[0].CandidateIndex, 0U);
  const PdfTextFallbackPlan ligature = Plan(u"ffix", candidates, Mode::ScalarMappingWithLatinLigatures);
  ASSERT_EQ(ligature.Segments().size(), 2U);
  EXPECT_EQ(ligature.Segments()[0].Text, u"ffi");
  EXPECT_EQ(ligature.Segments()[0].CandidateIndex, 1U);
}

}  // namespace
}  // namespace marlune::pdf
