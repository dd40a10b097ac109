/*
 * Checks measurements that keep words and white space intact when text in several runs is broken
 * into lines. One group measures how far a word runs on into later runs, weighs stretching a line
 * against squeezing another word in, and locates words for decoration. The other feeds blank
 * segments into a pending queue and consumes it against an available width: what fits comes out as
 * segments and the rest stays queued for a following call, so the order of calls on one queue
 * matters. Footnote references must survive that cutting without being cited twice.
 */
#include <gtest/gtest.h>

#include <limits>
#include <utility>
#include <vector>

#include "pdf/layout/RichSegFixture.h"
#include "pdf/layout/breaking/PendingSpaceFragments.h"
#include "pdf/layout/breaking/WordContinuations.h"
#include "pdf/model/PdfContentBuilder.h"
#include "pdf/model/PdfDocument.h"
#include "pdf/writer/fonts/PdfStandardFontEstimates.h"

namespace marlune::pdf {
namespace word_continuations_test {
namespace {

// Expected widths come from the estimator, not from literals, so the tests hold whatever widths it
// assigns to single letters.
double W(std::u16string_view text, double size = 10) {
  return PdfWriter::EstimateSimpleTextWidth(text, PdfStandardFont::Helvetica, size);
}

PdfTextRunPtr TextRun(std::u16string text, double size = 10) {
  PdfTextRunFormatting formatting;
  // The size is converted to a length by scaling one point, so fractional point sizes can be
  // passed as well.
  formatting.fontSize = core::OfficeLength::Scale(core::OfficeLength(core::OfficeLength::kEmuPerPoint), size);
  return PdfTextRun::Normal(std::move(text), formatting);
}

TEST(WordContinuations, PiecesThatContinueTheLastWord) {
  struct Case {
    const char* Name;
    std::vector<PdfTextRunPtr> Runs;
    std::vector<double> Widths;
    std::vector<double> Sizes;
  };
  // Entry i measures from the start of run i to the end of the word it continues, and is zero if
  // run i starts a new word. In the second case "de" is followed by "fg" at 14 points: entry 1
  // adds both widths and reports size 14, not its own 10, while entry 2 covers "fg" alone. The
  // first entry is zero because no run comes before it.
  const std::vector<Case> cases = {
      {"one piece", {TextRun(u"abc"), TextRun(u"de fg")}, {0, W(u"de")}, {0, 10}},
      {"continued over a third run",
       {TextRun(u"abc"), TextRun(u"de"), TextRun(u"fg hi", 14)},
       {0, W(u"de") + W(u"fg", 14), W(u"fg", 14)},
       {0, 14, 14}},
      {"a space before the run", {TextRun(u"abc "), TextRun(u"de")}, {0, 0}, {0, 0}},
      {"a run starting with a space", {TextRun(u"abc"), TextRun(u" de")}, {0, 0}, {0, 0}},
      {"a line feed ends the word", {TextRun(u"abc\n"), TextRun(u"de")}, {0, 0}, {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    const RichWordContinuations result =
        MeasureRichWordContinuations(c.Runs, PdfStandardFont::Helvetica, 10, nullptr);
    // This must stop the test on failure, because the loop below indexes the entries by run.
    ASSERT_EQ(result.Entries.size(), c.Runs.size());
    for (std::size_t i = 0; i < c.Runs.size(); ++i) {
      EXPECT_NEAR(result.Entries[i].Width, c.Widths[i], 0.001) << i;
      EXPECT_EQ(result.Entries[i].Size, c.Sizes[i]) << i;
    }
  }
  // A single run has nothing to continue it, so the list is empty instead of holding one zero
  // entry; code that indexes entries by run has to allow for that.
  EXPECT_TRUE(MeasureRichWordContinuations({TextRun(u"abc")}, PdfStandardFont::Helvetica, 10, nullptr)
                  .Entries.empty());
}

TEST(WordContinuations, ProbesSpanTheContinuedPieces) {
  const RichWordContinuations result = MeasureRichWordContinuations(
      {TextRun(u"a"), TextRun(u"b"), TextRun(u"c d")}, PdfStandardFont::Helvetica, 10, nullptr);
  // The probes hold one piece per run that the word touches, starting at the entry's own run. The
  // third run gives just "c", since the word ends at its space.
  ASSERT_EQ(result.Entries[1].Probes.size(), 2u);
  EXPECT_EQ(result.Entries[1].Probes[0].Text(), u"b");
  EXPECT_EQ(result.Entries[1].Probes[1].Text(), u"c");
  ASSERT_EQ(result.Entries[2].Probes.size(), 1u);
}

// Builds a blank segment without text of its own: its whole width is the leading advance, marked
// as a space so that it can be counted and cut.
RichSeg Space(double advance) {
  RichSegFields fields;
  fields.FontSize = 10;
  fields.LeadingAdvance = advance;
  fields.LeadingIsSpace = true;
  return RichSeg(std::move(fields));
}

TEST(PreservedSpaces, ConsumingPendingWhitespace) {
  {
    // 7.5 pt pending, 7.4995 available: within 0.001, so all of it.
    PendingSpaceFragments pending;
    pending.Add(PendingSpaceFragment(Space(2.5)));
    // Each call lengthens the last fragment by one more space of the same width instead of queuing
    // a new fragment, so three 2.5 pt spaces come out below as one segment.
    pending.AddSpaceToLast();
    pending.AddSpaceToLast();
    const std::vector<RichSeg> segments = ConsumePreservedSpaceFragments(pending, 7.4995);
    ASSERT_EQ(segments.size(), 1u);
    EXPECT_NEAR(segments[0].LeadingAdvance(), 7.5, 1e-12);
    EXPECT_EQ(segments[0].Fields().LeadingSpaceCount, 3);
    EXPECT_EQ(pending.Count(), 0u);
  }
  {
    // 6 pt of three 2.5 pt spaces: two spaces and 1 pt, 1.5 pt stay.
    PendingSpaceFragments pending;
    pending.Add(PendingSpaceFragment(Space(2.5)));
    pending.AddSpaceToLast();
    pending.AddSpaceToLast();
    const std::vector<RichSeg> segments = ConsumePreservedSpaceFragments(pending, 6);
    ASSERT_EQ(segments.size(), 1u);
    EXPECT_NEAR(segments[0].LeadingAdvance(), 6, 1e-12);
    EXPECT_EQ(segments[0].Fields().LeadingSpaceCount, 2);
    // The cut space is recorded apart from the whole ones: 2 times the 2.5 unit plus the remainder
    // of 1 gives the advance of 6. The unit keeps the uncut width.
    EXPECT_NEAR(segments[0].Fields().LeadingSpaceRemainder, 1, 1e-9);
    EXPECT_NEAR(segments[0].Fields().LeadingSpaceUnit, 2.5, 1e-12);
    ASSERT_EQ(pending.Count(), 1u);
    EXPECT_NEAR(pending.TotalAdvance(), 1.5, 1e-12);
  }
  {
    // A tab is never cut into spaces.
    PendingSpaceFragments pending;
    pending.Add(PendingSpaceFragment(
        CreatePreservedTabFragment(Space(2.5), nullptr, 20, PdfTabAlignment::Left, PdfTabLeaderStyle::None)));
    // The width of 30 exceeds the tab's 20, so the tab comes out whole, and its count and
    // remainder stay zero although it was made from a space.
    const std::vector<RichSeg> segments = ConsumePreservedSpaceFragments(pending, 30);
    ASSERT_EQ(segments.size(), 1u);
    EXPECT_TRUE(segments[0].Fields().LeadingIsTab);
    EXPECT_EQ(segments[0].Fields().LeadingSpaceCount, 0);
    EXPECT_EQ(segments[0].Fields().LeadingSpaceRemainder, 0);
    EXPECT_NEAR(segments[0].LeadingAdvance(), 20, 1e-12);
  }
}

TEST(PreservedSpaces, TheNoteOfCitingWhitespaceGoesWithItsFirstPiece) {
  PdfDocument document;
  const auto note = document.DefineFootnote([](PdfContentBuilder& content) {
    content.Document().AddParagraph([](PdfParagraph& p) { p.AddRun(PdfTextRun::Normal(u"not")); });
  });
  // The fields are copied out, given the note and used to build a new segment, so the citing blank
  // differs from a plain one just in its extras.
  RichSegFields fields = Space(2.5).Fields();
  auto extras = std::make_shared<RichSegExtras>();
  extras->FootnoteReference = note;
  fields.Extras = extras;
  const RichSeg citing(fields);
  const auto cites = [](const RichSeg& segment) { return segment.Fields().ExtrasOrNone().FootnoteReference; };

  // Three spaces split over two lines: the first line's piece cites the note.
  PendingSpaceFragments pending;
  pending.Add(PendingSpaceFragment(citing));
  pending.AddSpaceToLast();
  pending.AddSpaceToLast();
  // As 6 of the 7.5 pt fit, this call cuts the fragment and leaves 1.5 pt queued, which the second
  // call then collects.
  const std::vector<RichSeg> first = ConsumePreservedSpaceFragments(pending, 6);
  ASSERT_EQ(first.size(), 1u);
  EXPECT_EQ(cites(first[0]), note);
  // The piece also remembers the segment that the reference came from, which stays reachable after
  // the blank has been cut.
  ASSERT_TRUE(first[0].FootnoteReferenceOrigin);
  EXPECT_EQ(first[0].FootnoteReferenceOrigin->Text(), citing.Text());
  ASSERT_EQ(pending.Count(), 1u);
  EXPECT_NEAR(pending.TotalAdvance(), 1.5, 1e-12);
  const std::vector<RichSeg> rest = ConsumePreservedSpaceFragments(pending, 30);
  ASSERT_EQ(rest.size(), 1u);
  // If the remainder kept the reference, the same citation would appear on both lines.
  EXPECT_FALSE(cites(rest[0]));
  EXPECT_NEAR(rest[0].LeadingAdvance(), 1.5, 1e-12);

  // A tab takes the note, and its origin is the piece's own origin.
  const RichSeg tab =
      CreatePreservedTabFragment(first[0], nullptr, 20, PdfTabAlignment::Left, PdfTabLeaderStyle::None);
  EXPECT_EQ(cites(tab), note);
  EXPECT_EQ(tab.FootnoteReferenceOrigin, first[0].FootnoteReferenceOrigin);
  // Without a note the origin stays empty; the metadata copy carries it.
  EXPECT_FALSE(
      CreatePreservedTabFragment(Space(2.5), nullptr, 20, PdfTabAlignment::Left, PdfTabLeaderStyle::None)
          .FootnoteReferenceOrigin);
  RichSeg copy = Space(1);
  copy.CopyLayoutMetadataFrom(tab);
  EXPECT_EQ(copy.FootnoteReferenceOrigin, tab.FootnoteReferenceOrigin);
}

// One queue over many words: the spaces of one blank segment come out alike,
// and a different count, cut or source still makes its own segment.
TEST(PreservedSpaces, SpacesOfOneSourceComeOutAlike) {
  // The source is shared by pointer so that repeated calls pass the very same segment, not an
  // equal copy.
  const auto blank = std::make_shared<const RichSeg>(Space(2.5));
  const auto bold = [] {
    RichSegFields fields = Space(2.5).Fields();
    fields.Bold = true;
    return std::make_shared<const RichSeg>(RichSeg(std::move(fields)));
  }();
  PendingSpaceFragments pending;
  const auto consume = [&](const std::shared_ptr<const RichSeg>& source, int spaces, double width) {
    // Clearing first is needed because a narrow width leaves a remainder queued: three spaces at
    // width 6 leave 1.5 pt, which would otherwise join the next result.
    pending.Clear();
    pending.Add(PendingSpaceFragment(source));
    // Counting starts at 1 because adding the fragment already supplied the first space.
    for (int i = 1; i < spaces; ++i) pending.AddSpaceToLast();
    const std::vector<RichSeg> segments = ConsumePreservedSpaceFragments(pending, width);
    // A fatal assertion cannot be used in a lambda that returns a value, so the next line supplies
    // an empty segment to keep the later checks from reading an empty list.
    EXPECT_EQ(segments.size(), 1u);
    return segments.empty() ? RichSeg(RichSegFields{}) : segments.front();
  };
  const RichSeg first = consume(blank, 1, 10);
  const RichSeg again = consume(blank, 1, 10);
  EXPECT_EQ(again.LeadingAdvance(), first.LeadingAdvance());
  EXPECT_EQ(again.Fields().LeadingSpaceCount, 1);
  EXPECT_EQ(again.Text(), first.Text());
  EXPECT_EQ(consume(blank, 3, 10).Fields().LeadingSpaceCount, 3);
  const RichSeg cut = consume(blank, 3, 6);
  EXPECT_EQ(cut.Fields().LeadingSpaceCount, 2);
  EXPECT_NEAR(cut.Fields().LeadingSpaceRemainder, 1, 1e-9);
  // Switching to the bold source and back shows that neither result carries over to the other,
  // though count and width are equal.
  EXPECT_TRUE(consume(bold, 1, 10).Fields().Bold);
  EXPECT_FALSE(consume(blank, 1, 10).Fields().Bold);
}

TEST(WordContinuations, ExpansionBreakPreference) {
  using testing::TextSegment;
  // The segments add up to 23 and 36, counting the 3 pt gaps, but the widths are passed
  // separately, so a test can set the overflow freely. The smaller ratio wins: 2 / 1.5 = 1.33
  // against 0.5 / 1.5 = 0.33 keeps the word on the line, while 0.5 / 1.5 = 0.33 against 1 / 1.5 =
  // 0.67 breaks before it.
  const std::vector<RichSeg> line = {TextSegment(u"aa", 10), TextSegment(u"bb", 10, 3)};
  const std::vector<RichSeg> withToken = {TextSegment(u"aa", 10), TextSegment(u"bb", 10, 3),
                                          TextSegment(u"cc", 10, 3)};
  // No slack: always break.
  EXPECT_TRUE(PreferWordExpansionBreak(line, withToken, 23, 36, 23));
  // A line without text never prefers the break.
  EXPECT_FALSE(PreferWordExpansionBreak({}, withToken, 0, 36, 23));
  // Slack 2 over expansion 1.5 against overflow 0.5 over compression 1.5.
  EXPECT_FALSE(PreferWordExpansionBreak(line, withToken, 23, 25.5, 25));
  // Slack 0.5 over 1.5 against overflow 1 over 1.5: break.
  EXPECT_TRUE(PreferWordExpansionBreak(line, withToken, 23, 24.5, 23.5));
  // An infinite width is not treated as a huge overflow, which would favour the break; it gives no
  // preference.
  EXPECT_FALSE(PreferWordExpansionBreak(line, withToken, 23, std::numeric_limits<double>::infinity(), 23.5));
}

TEST(WordContinuations, WordAdvancesSkipWhiteSpace) {
  std::vector<std::pair<double, double>> words;
  VisitWordDecorationAdvances(
      u" ab  c", [](std::u16string_view text) { return static_cast<double>(text.size()); },
      [&](double start, double end) { words.emplace_back(start, end); });
  // Positions are advances from the start of the text. White space is not reported but still moves
  // them on: the leading blank puts "ab" at 1 to 3, and the two blanks after it put "c" at 5.
  EXPECT_EQ(words, (std::vector<std::pair<double, double>>{{1, 3}, {5, 6}}));
}

}  // namespace
}  // namespace word_continuations_test
}  // namespace marlune::pdf
