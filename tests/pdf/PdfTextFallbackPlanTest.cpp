/*
 * Tests the plan that decides which embedded font writes which part of a text.
 * PlanEmbeddedFontFallbackText cuts the text into segments, each tied to a candidate's index, and
 * counts what nothing can write; ToNamedFallbackTextRuns then turns the plan into styled runs.
 * Results depend on the real glyph coverage of Carlito and DejaVu Sans, so the fixture skips its
 * tests if either is not installed. The later tests cover a candidate's styled faces and its
 * companion for text they lack.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Errors.h"
#include "core/fonts/discovery/PdfEmbeddedFontFamily.h"
#include "pdf/model/PdfTextFallbackPlan.h"

namespace marlune::pdf {
namespace {

// Null means the family is not installed, which SetUp turns into a skip rather than a failure.
PdfEmbeddedFontFallbackCandidatePtr Installed(const std::string& name) {
  const auto family = core::fonts::PdfEmbeddedFontFamily::TryFromSystem(name);
  return family ? std::make_shared<const PdfEmbeddedFontFallbackCandidate>(family) : nullptr;
}

class PdfTextFallbackPlanTest : public ::testing::Test {
 protected:
  void SetUp() override {
    carlito_ = Installed("Carlito");
    dejavu_ = Installed("DejaVu Sans");
    // A skip in SetUp keeps the test body from running, so the bodies can use both candidates
    // without a check.
    if (!carlito_ || !dejavu_) GTEST_SKIP() << "Carlito or DejaVu Sans is not installed";
  }
  PdfEmbeddedFontFallbackCandidatePtr carlito_;
  PdfEmbeddedFontFallbackCandidatePtr dejavu_;
};

TEST_F(PdfTextFallbackPlanTest, SegmentsGoToTheFirstCandidateThatWritesThem) {
  struct Segment {
    std::u16string Text;
    // Counted in UTF-16 code units of the whole text, including units that belong to no segment.
    std::size_t Start;
    std::size_t Candidate;
  };
  struct Case {
    std::u16string Text;
    std::vector<Segment> Segments;
    std::size_t Uncovered;
  };
  // Index 0 is Carlito and 1 is DejaVu Sans, in the order passed to the planner. A tab belongs to
  // no segment and is no finding, while the control character U+0007 is one. The supplementary
  // character takes units 0 and 1, so the letter after it starts at 2.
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
    const PdfTextFallbackPlan plan = PlanEmbeddedFontFallbackText(c.Text, {carlito_, dejavu_});
    EXPECT_EQ(plan.UncoveredCount(), c.Uncovered);
    ASSERT_EQ(plan.Segments().size(), c.Segments.size());
    for (std::size_t i = 0; i < c.Segments.size(); ++i) {
      EXPECT_EQ(plan.Segments()[i].Text, c.Segments[i].Text);
      EXPECT_EQ(plan.Segments()[i].Start, c.Segments[i].Start);
      EXPECT_EQ(plan.Segments()[i].Length, c.Segments[i].Text.size());
      EXPECT_EQ(plan.Segments()[i].CandidateIndex, c.Segments[i].Candidate);
    }
  }
  // White space nothing writes splits without a finding.
  EXPECT_EQ(PlanEmbeddedFontFallbackText(u"a\u00A0b", {carlito_}).Segments().size(), 2u);
}

TEST_F(PdfTextFallbackPlanTest, RunsFromAPlanKeepTheBaseStyle) {
  PdfTextRun::Parameters parameters;
  // Runs take their text from the plan, so this text must not turn up in them.
  parameters.text = u"ignored";
  parameters.bold = true;
  parameters.fontFamily = u"Carlito";
  // The offset should reach the first run only: runs[0] has 10, runs[2] has 0.
  const PdfTextRunPtr base = PdfTextRun::Create(parameters)->WithHorizontalOffset(10);
  const auto runs =
      PlanEmbeddedFontFallbackText(u"a\r\n\u20BA\u00A0b", {carlito_, dejavu_}).ToNamedFallbackTextRuns(*base);
  ASSERT_EQ(runs.size(), 4u);
  EXPECT_EQ(runs[0]->Text(), u"a");
  EXPECT_EQ(runs[0]->FontFamily(), u"Carlito");
  EXPECT_EQ(runs[0]->HorizontalOffset(), 10);
  // CR LF is one line break.
  EXPECT_EQ(runs[1]->Text(), u"\n");
  // The no-break space stays with the lira sign's family.
  EXPECT_EQ(runs[2]->Text(), u"\u20BA\u00A0");
  EXPECT_EQ(runs[2]->FontFamily(), u"DejaVu Sans");
  EXPECT_TRUE(runs[2]->Bold());
  EXPECT_EQ(runs[2]->HorizontalOffset(), 0);
  EXPECT_EQ(runs[3]->FontFamily(), u"Carlito");

  // Carlito alone lacks the no-break space, so the gap between the two segments comes back as a
  // run without a font family, and no text is lost.
  const auto spaced = PlanEmbeddedFontFallbackText(u"a\u00A0b", {carlito_}).ToNamedFallbackTextRuns(*base);
  ASSERT_EQ(spaced.size(), 3u);
  EXPECT_EQ(spaced[1]->Text(), u"\u00A0");
  EXPECT_FALSE(spaced[1]->FontFamily().has_value());

  // Planning only counts an uncovered character; making runs from such a plan throws.
  EXPECT_THROW(PlanEmbeddedFontFallbackText(u"x\u0007y", {carlito_}).ToNamedFallbackTextRuns(*base),
               core::InvalidOperationError);
  EXPECT_THROW(PlanEmbeddedFontFallbackText(u"x", {}), core::ArgumentError);
  EXPECT_THROW(PlanEmbeddedFontFallbackText(u"x", {carlito_, nullptr}), core::ArgumentError);
}

TEST_F(PdfTextFallbackPlanTest, StyledFacesFallBackToTheNearestFace) {
  const auto& family = *dejavu_->Family();
  EXPECT_EQ(dejavu_->GetSlotFace(false, false), family.Regular());
  EXPECT_EQ(dejavu_->GetSlotFace(true, true), family.BoldItalic());
  const auto regularOnly = std::make_shared<const PdfEmbeddedFontFallbackCandidate>(
      core::fonts::PdfEmbeddedFontFamily::Create("Only Regular", family.Regular()));
  EXPECT_EQ(regularOnly->GetSlotFace(true, true), family.Regular());
  EXPECT_FALSE(regularOnly->RegularFaceCompanion());
  const auto regularAndBold = std::make_shared<const PdfEmbeddedFontFallbackCandidate>(
      core::fonts::PdfEmbeddedFontFamily::Create("Regular Bold", family.Regular(), family.Bold()));
  // The arguments are bold, then italic. Bold italic keeps the weight and drops the slant, while
  // italic alone goes to the regular face.
  EXPECT_EQ(regularAndBold->GetSlotFace(true, true), family.Bold());
  EXPECT_EQ(regularAndBold->GetSlotFace(false, true), family.Regular());
}

TEST_F(PdfTextFallbackPlanTest, TextTheStyledFaceLacksGoesToTheRegularFaceCompanion) {
  // DejaVu Sans Oblique has no Arabic; its bold face has.
  const std::u16string arabic = u"\u0645\u0631\u062D\u0628\u0627 \u0628\u0627\u0644\u0639\u0627\u0644\u0645";
  const PdfEmbeddedFontFallbackCandidatePtr& companion = dejavu_->RegularFaceCompanion();
  ASSERT_TRUE(companion);
  EXPECT_EQ(companion->FontName(), "DejaVu Sans Regular Face");
  // The companion has none of its own, which ends the chain.
  EXPECT_FALSE(companion->RegularFaceCompanion());
  EXPECT_EQ(dejavu_->SplitByStyledFaceCoverage(arabic, true, false).size(), 1U);
  const std::u16string mixed = u"ab " + arabic;
  // The faces alternate: "ab " oblique, first word regular, space oblique, second word regular.
  const std::vector<PdfStyledFacePiece> pieces = dejavu_->SplitByStyledFaceCoverage(mixed, false, true);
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
  // Both words go to the companion's family and the space between them to the styled one, which
  // makes three runs.
  const auto runs = PlanEmbeddedFontFallbackText(arabic, {dejavu_}).ToNamedFallbackTextRuns(*base);
  ASSERT_EQ(runs.size(), 3U);
  EXPECT_EQ(runs[0]->FontFamily(), u"DejaVu Sans Regular Face");
  EXPECT_EQ(runs[1]->FontFamily(), u"DejaVu Sans");
  // The run stays italic although its family name points to the regular face.
  EXPECT_TRUE(runs[0]->Italic());
}

}  // namespace
}  // namespace marlune::pdf
