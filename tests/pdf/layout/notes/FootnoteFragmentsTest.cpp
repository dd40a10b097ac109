/*
 * Checks how a footnote's content is turned into measured units, where a run of units may be cut,
 * and how several notes share the height at a page foot. The cutting rules run on stories built by
 * hand from 10 pt lines, so the expected counts and heights follow from simple sums. Preparation
 * runs on notes defined through a document, where the results depend on the blocks, the options
 * and the page width. Fitting, planning and preparing work on a layout context whose page has
 * already been started.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

#include "core/Errors.h"
#include "pdf/layout/notes/FootnoteFragments.h"
#include "pdf/layout/notes/FootnoteUnits.h"
#include "pdf/layout/passes/LayoutContext.h"
#include "pdf/layout/passes/LayoutPageLifecycle.h"
#include "pdf/model/PdfContentBuilder.h"
#include "pdf/model/PdfDocument.h"
#include "pdf/model/blocks/PdfBlocks.h"
#include "pdf/model/notes/PdfFootnote.h"

namespace marlune::pdf {
namespace {

LayoutContextInputs Inputs(const PdfCreateOptionsPtr& options) {
  LayoutContextInputs inputs;
  inputs.Options = options;
  return inputs;
}

struct Fixture {
  Fixture() : options(std::make_shared<PdfCreateOptions>()), context(Inputs(options)) {
    StartPage(context, options);
  }
  // Stands before the context because members are initialised in declaration order and the context
  // is built from these options. Swapped, Inputs would copy a pointer that has not been
  // constructed yet.
  PdfCreateOptionsPtr options;
  LayoutContext context;
};

// Stores the running sum of heights, each unit's own included, so three 10 pt lines end at 10, 20
// and 30. It has to run again after a unit is inserted, or the sums would still be those of the
// old list.
void CompleteBottoms(FootnoteStory& story) {
  double bottom = 0;
  for (FootnoteUnit& unit : story.Units) unit.Bottom = bottom += unit.Height();
}

// A story of paragraphs of 10 pt lines with the given line counts.
FootnoteStory Paragraphs(const std::vector<std::size_t>& lineCounts, int orphans = 2, int widows = 2) {
  FootnoteStory story;
  for (std::size_t p = 0; p < lineCounts.size(); ++p) {
    for (std::size_t i = 0; i < lineCounts[p]; ++i) {
      FootnoteUnit& unit = story.Units.emplace_back();
      unit.Paragraph = static_cast<std::int32_t>(p);
      unit.LineIndex = i;
      unit.LineCount = lineCounts[p];
      unit.ContentHeight = 10;
      unit.MinimumOrphanLines = orphans;
      unit.MinimumWidowLines = widows;
      unit.Visual = true;
    }
  }
  CompleteBottoms(story);
  return story;
}

TEST(FootnoteFragments, ParagraphsAreCutOnlyWhereOrphansAndWidowsAllow) {
  struct Case {
    std::size_t lines;
    std::vector<std::size_t> legalCounts;
    std::size_t minimum;
  };
  // With two orphans and two widows, a cut after k of n lines needs k >= 2 and n - k >= 2, or k =
  // n. Five lines may be cut at 2 or 3. Three lines cannot be cut, since 1 + 2 and 2 + 1 each
  // strand a line.
  const std::vector<Case> cases{
      {4, {2, 4}, 2},
      {3, {3}, 3},
      {5, {2, 3, 5}, 2},
      {1, {1}, 1},
  };
  for (const Case& c : cases) {
    const FootnoteStory story = Paragraphs({c.lines});
    std::vector<std::size_t> legal;
    for (std::size_t count = 1; count <= c.lines; ++count)
      if (IsLegalFootnoteCut(story, 0, count)) legal.push_back(count);
    EXPECT_EQ(legal, c.legalCounts) << c.lines << " lines";
    // In each case the minimum is the first legal count, which is the whole paragraph when no
    // inner cut is allowed.
    EXPECT_EQ(GetMinimumFootnoteUnits(story, 0), c.minimum) << c.lines << " lines";
  }
}

TEST(FootnoteFragments, AKeptParagraphIsCutOnlyWhenNoPageHoldsIt) {
  FootnoteStory story = Paragraphs({6});
  for (FootnoteUnit& unit : story.Units) {
    unit.KeepLinesTogether = true;
    // Six lines take 60 pt. A maximum of 100 pt holds them, so the smallest start is all six. At
    // 50 pt it does not, the keep gives way, and the orphan and widow rules allow 3 + 3 and a
    // start of two lines.
    unit.MaxHeight = 100;
  }
  EXPECT_FALSE(IsLegalFootnoteCut(story, 0, 3));
  EXPECT_EQ(GetMinimumFootnoteUnits(story, 0), 6u);
  for (FootnoteUnit& unit : story.Units) unit.MaxHeight = 50;
  EXPECT_TRUE(IsLegalFootnoteCut(story, 0, 3));
  EXPECT_EQ(GetMinimumFootnoteUnits(story, 0), 2u);
}

TEST(FootnoteFragments, FittingTakesTheLargestOrSmallestLegalFragment) {
  Fixture fixture;
  const FootnoteStory story = Paragraphs({4, 4});
  // 45 pt hold four lines: the first paragraph whole, not one line more.
  const auto largest = FitNoteFlowUnits(fixture.context, story, false, false, 45, nullptr, 0);
  ASSERT_TRUE(largest);
  EXPECT_EQ(largest->Count, 4u);
  EXPECT_DOUBLE_EQ(largest->Height, 40);
  // The third argument asks for the smallest legal start: two lines, although the same 45 pt hold
  // four.
  const auto smallest = FitNoteFlowUnits(fixture.context, story, true, false, 45, nullptr, 0);
  ASSERT_TRUE(smallest);
  EXPECT_EQ(smallest->Count, 2u);
  // From the second paragraph's first line 15 pt hold no legal fragment.
  EXPECT_FALSE(FitNoteFlowUnits(fixture.context, story, false, false, 15, nullptr, 4));
  // A bookmark stays with the paragraph it marks.
  const BookmarkBlock bookmark(u"Not.2");
  FootnoteStory marked = Paragraphs({2, 2});
  // The list becomes line, line, bookmark, line, line. A cut at 2 sends the bookmark on with the
  // second paragraph, while a cut at 3 would leave it behind at the foot of the first.
  marked.Units.insert(marked.Units.begin() + 2, FootnoteUnit{});
  marked.Units[2].Bookmark = &bookmark;
  CompleteBottoms(marked);
  EXPECT_TRUE(IsLegalFootnoteCut(marked, 0, 2));
  EXPECT_FALSE(IsLegalFootnoteCut(marked, 0, 3));
}

TEST(FootnoteFragments, TheFirstNoteLeavesTheNextItsSmallestStart) {
  Fixture fixture;
  PreparedFootnote first;
  first.Body = Paragraphs({10});
  PreparedFootnote second;
  second.Body = Paragraphs({10});
  std::vector<FootnoteFragment> fragments;
  // The second note needs two lines, 20 pt, to start. That leaves 40 of the 60 pt for the first
  // note, hence four lines and two. Both smallest starts together take 40 pt, more than the 35 pt
  // tried at the end.
  ASSERT_TRUE(TryPlanNewFootnoteFragments(fixture.context, {&first, &second}, fragments, 60));
  ASSERT_EQ(fragments.size(), 2u);
  EXPECT_EQ(fragments[0].Flow.Count, 4u);
  EXPECT_EQ(fragments[1].Flow.Count, 2u);
  EXPECT_TRUE(fragments[0].Continues());
  // Not even both smallest starts fit.
  EXPECT_FALSE(TryPlanNewFootnoteFragments(fixture.context, {&first, &second}, fragments, 35));
}

TEST(FootnoteFragments, ANoteMustHaveSomethingToMeasure) {
  Fixture fixture;
  PdfDocument document;
  const auto define = [&](PdfBlockPtr block) {
    return document.DefineFootnote([&](PdfContentBuilder& content) { content.Document().AddBlock(block); });
  };
  for (const auto& empty :
       {define(std::make_shared<BookmarkBlock>(u"Not.1")), define(std::make_shared<SpacerBlock>(0))}) {
    // Caught by hand instead of with EXPECT_THROW so that the message can be compared as well as
    // the type.
    try {
      PrepareFootnote(fixture.context, *empty);
      ADD_FAILURE() << "an empty note was prepared";
    } catch (const core::ArgumentError& error) {
      EXPECT_STREQ(error.what(), kFootnoteMeasurableMessage);
    }
  }
  const auto spaced = define(std::make_shared<SpacerBlock>(6));
  EXPECT_DOUBLE_EQ(PrepareFootnote(fixture.context, *spaced).Body.Height(), 6);
  // Prepared once for the width.
  EXPECT_EQ(&PrepareFootnote(fixture.context, *spaced), &PrepareFootnote(fixture.context, *spaced));
}

TEST(FootnoteFragments, NotesShareDecorationsOnlyForTheSameBlocksOptionsAndWidth) {
  Fixture fixture;
  PdfDocument document;
  const auto define = [&](const PdfFootnoteOptions& options) {
    return document.DefineFootnote(
        [](PdfContentBuilder& content) { content.Document().AddBlock(std::make_shared<SpacerBlock>(6)); },
        &options);
  };
  PdfFootnoteOptions shared;
  shared.Separator = PdfBlockList{std::make_shared<SpacerBlock>(2)};
  const auto first = define(shared);
  // Called between the two definitions, so the second note is defined from options already tied to
  // the first note's decorations.
  shared.ReuseDecorations(*first);
  const auto second = define(shared);
  // This separator has the same kind and height as the shared one but is a different block object,
  // so the third note gets decorations of its own.
  PdfFootnoteOptions own;
  own.Separator = PdfBlockList{std::make_shared<SpacerBlock>(2)};
  const auto third = define(own);

  // This reference is read again after more notes are prepared and the page options change, so the
  // test relies on prepared notes staying where they are.
  const PreparedFootnote& a = PrepareFootnote(fixture.context, *first);
  EXPECT_DOUBLE_EQ(a.Decorations->Separator.Height(), 2);
  EXPECT_EQ(PrepareFootnote(fixture.context, *second).Decorations, a.Decorations);
  EXPECT_NE(PrepareFootnote(fixture.context, *third).Decorations, a.Decorations);
  // Another page's options, of the same width and then narrower.
  FootnoteLayoutState& state = fixture.context.footnotes;
  // A copy has the same margins but is another object, and that alone is enough to keep the
  // decorations apart.
  state.FootnotePageOptions = std::make_shared<PdfCreateOptions>(*fixture.options);
  const auto fourth = define(shared);
  const PreparedFootnote& d = PrepareFootnote(fixture.context, *fourth);
  EXPECT_NE(d.Decorations, a.Decorations);
  EXPECT_DOUBLE_EQ(d.Decorations->Separator.Height(), 2);
  auto narrow = std::make_shared<PdfCreateOptions>(*fixture.options);
  narrow->SetMargins(PdfPageMargins(core::OfficeLength::FromPoints(72), core::OfficeLength::FromPoints(144),
                                    core::OfficeLength::FromPoints(72), core::OfficeLength::FromPoints(144)));
  state.FootnotePageOptions = narrow;
  // The second note shared the first one's decorations under the earlier options. Prepared again
  // for the narrower page, it gets a third set.
  const PreparedFootnote& e = PrepareFootnote(fixture.context, *second);
  EXPECT_NE(e.Decorations, a.Decorations);
  EXPECT_NE(e.Decorations, d.Decorations);
}

TEST(FootnoteFragments, AStoryHoldsAtMostOneHundredThousandUnits) {
  Fixture fixture;
  const PdfBlockPtr spacer = std::make_shared<SpacerBlock>(0.001);
  // One spacer repeated in the list is enough, because entries are counted, not distinct blocks.
  // The limit itself is still accepted, and one more entry is refused.
  PdfBlockList blocks(kMaxFootnoteUnits, spacer);
  EXPECT_EQ(PrepareFootnoteUnits(fixture.context, blocks).Units.size(), kMaxFootnoteUnits);
  blocks.push_back(spacer);
  try {
    PrepareFootnoteUnits(fixture.context, blocks);
    ADD_FAILURE() << "no error past the unit limit";
  } catch (const core::InvalidDataError& error) {
    EXPECT_STREQ(error.what(), kFootnoteUnitLimitMessage);
  }
}

}  // namespace
}  // namespace marlune::pdf
