/*
 * Lays out small block lists and checks on which page, and how far below its top, named
 * destinations land. Lines have a fixed height, so the room on a page and the place of a paragraph
 * can be told in whole lines. Typically a filler leaves a known amount of room, the paragraph
 * under test follows, and a bookmark behind it shows how many lines went over. All layouts share
 * one options object, which also gives the measures the blocks are built from, so a test that
 * changed it would shift the others.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "core/Errors.h"
#include "pdf/layout/passes/LayoutPassLoop.h"
#include "pdf/model/blocks/PdfBlocks.h"
#include "pdf/model/text/RichParagraphBlock.h"

namespace marlune::pdf {
namespace paragraph_flow_test {
namespace {

constexpr double kLine = 20;

// Takes fractions of a point too, which the tests with computed heights need.
core::OfficeLength Points(double points) {
  return core::OfficeLength::Scale(core::OfficeLength(core::OfficeLength::kEmuPerPoint), points);
}

// Lines of exactly kLine points and no spacing unless a test sets some.
PdfParagraphStylePtr ExactStyle() {
  auto style = std::make_shared<PdfParagraphStyle>();
  // An exact height keeps font metrics out of the results: n lines take n * kLine points.
  style->SetLineSpacing(std::make_shared<PdfLineSpacing>(PdfLineSpacing::Exact(Points(kLine))));
  style->SetSpacingAfter(Points(0));
  return style;
}

// Each "\n" forces a break, so the count doesn't depend on the page width: 3 gives
// "line\nline\nline", and 0 an empty text.
std::u16string LinesText(int count) {
  std::u16string text;
  for (int i = 0; i < count; ++i) text += i == 0 ? u"line" : u"\nline";
  return text;
}

// The default style is made anew for each call, so paragraphs built without a style don't share
// one.
PdfBlockPtr Paragraph(int lines, const PdfParagraphStylePtr& style = ExactStyle()) {
  const PdfRunList runs{PdfTextRun::Normal(LinesText(lines))};
  return std::make_shared<RichParagraphBlock>(&runs, PdfAlign::Left, std::nullopt, style);
}

PdfBlockPtr Mark(const std::u16string& name) {
  return std::make_shared<BookmarkBlock>(name);
}

// Layout runs in the constructor, so a layout error is thrown there and tests that expect one only
// have to construct it. y grows upwards: Top() is the highest y of the body, and destinations
// further down have smaller values.
struct Layout {
  explicit Layout(const PdfBlockList& blocks) : result(LayoutBlocks(blocks, options, {})) {}
  double Top() const { return options->PageHeight().ToPoints() - options->MarginTop().ToPoints(); }
  double Body() const { return Top() - options->MarginBottom().ToPoints(); }

  // The page and y of a destination.
  std::pair<std::size_t, double> Find(const std::u16string& name) const {
    for (std::size_t page = 0; page < result.Pages.size(); ++page)
      for (const auto& destination : result.Pages[page].NamedDestinations)
        if (destination.Name == name) return {page, destination.Y};
    // A missing name fails the test without stopping it; page 99 makes a page comparison that
    // follows fail as well.
    ADD_FAILURE() << "no destination";
    return {99, 0};
  }
  // Lines below the top of the page that holds the destination.
  double LinesAbove(const std::u16string& name) const { return (Top() - Find(name).second) / kLine; }

  // Static, so that BodyHeight() can read the page measures before there is a layout.
  static inline PdfCreateOptionsPtr options = std::make_shared<PdfCreateOptions>();
  PdfWriter::LayoutResult result;
};

double BodyHeight() {
  const auto& options = *Layout::options;
  return options.PageHeight().ToPoints() - options.MarginTop().ToPoints() - options.MarginBottom().ToPoints();
}

// A page filler that leaves room for exactly `lines` lines below it: a spacer
// and one painted line, so the page is kept.
PdfBlockList LeaveRoomFor(int lines) {
  // For 9 lines the spacer is the body less 200.5 points; the painted line takes 20 and leaves
  // 180.5. The half point absorbs rounding in the ninth line and is far too little for a tenth.
  return {std::make_shared<SpacerBlock>(BodyHeight() - (lines + 1) * kLine - 0.5), Paragraph(1)};
}

TEST(ParagraphFlow, WidowAndOrphanControlSplitOrMoveTheParagraph) {
  struct Case {
    const char* Name;
    int Lines;
    int Fitting;
    bool WidowControl;
    int Widows;  // 0: the default minimum
    double LastPageLines;
  };
  const Case cases[] = {
      {"ten lines, nine fit: eight stay, two move", 10, 9, true, 0, 2},
      {"without widow control one line moves", 10, 9, false, 0, 1},
      {"three widows: seven stay", 10, 9, true, 3, 3},
      {"three lines, two fit: the paragraph moves whole", 3, 2, true, 0, 3},
      {"one line fits, below the orphan minimum: it moves whole", 10, 1, true, 0, 10},
      {"all fit", 4, 4, true, 0, 0},
  };
  for (const Case& c : cases) {
    PdfBlockList blocks = LeaveRoomFor(c.Fitting);
    PdfParagraphStylePtr style = ExactStyle();
    style->SetWidowControl(c.WidowControl);
    // Zero leaves the style's own minimum untouched rather than setting a minimum of none.
    if (c.Widows > 0) style->SetMinimumWidowLines(c.Widows);
    blocks.push_back(Paragraph(c.Lines, style));
    blocks.push_back(Mark(u"end"));
    const Layout layout(blocks);
    // An expected count of 0 stands for a paragraph that stays whole on the first page. Otherwise
    // the bookmark behind it is on page two, and its distance from the top is the number of lines
    // moved.
    const bool split = c.LastPageLines > 0;
    EXPECT_EQ(layout.result.Pages.size(), split ? 2u : 1u) << c.Name;
    if (split) {
      EXPECT_NEAR(layout.LinesAbove(u"end"), c.LastPageLines, 1e-6) << c.Name;
    }
  }
}

TEST(ParagraphFlow, SpacingBeforeOnlyBelowAFrameTopAndBookmarksLandOnTheirParagraph) {
  PdfParagraphStylePtr spaced = ExactStyle();
  spaced->SetSpacingBefore(Points(30));
  spaced->SetSpacingAfter(Points(5));
  const Layout layout({Mark(u"first"), Paragraph(2, spaced), Mark(u"second"), Paragraph(1, spaced)});
  ASSERT_EQ(layout.result.Pages.size(), 1u);
  EXPECT_NEAR(layout.Find(u"first").second, layout.Top(), 1e-9);
  // The second paragraph's spacing before lies above its destination.
  EXPECT_NEAR(layout.Find(u"second").second, layout.Top() - 2 * kLine - 5 - 30, 1e-9);
}

TEST(ParagraphFlow, BookmarkFollowsAParagraphThatMovesToTheNextPage) {
  PdfParagraphStylePtr kept = ExactStyle();
  kept->SetKeepTogether(true);
  PdfBlockList blocks = LeaveRoomFor(2);
  blocks.insert(blocks.begin(), Mark(u"stays"));
  // This extra line takes 20 of the 40.5 points left free, so the three kept lines still don't fit
  // and move as a whole.
  blocks.insert(blocks.begin() + 1, Paragraph(1));
  blocks.push_back(Mark(u"kept"));
  blocks.push_back(Mark(u"also"));
  blocks.push_back(Paragraph(3, kept));
  const Layout layout(blocks);
  ASSERT_EQ(layout.result.Pages.size(), 2u);
  ASSERT_EQ(layout.result.Pages[0].NamedDestinations.size(), 1u);
  EXPECT_EQ(layout.result.Pages[0].NamedDestinations[0].Name, u"stays");
  // Both bookmarks directly before the paragraph go with it, not just the nearest.
  for (const std::u16string name : {u"kept", u"also"}) {
    EXPECT_EQ(layout.Find(name).first, 1u);
    EXPECT_NEAR(layout.Find(name).second, layout.Top(), 1e-9);
  }
}

TEST(ParagraphFlow, BookmarksMovingWithTheirParagraphLeaveNoBlankPage) {
  PdfParagraphStylePtr kept = ExactStyle();
  kept->SetKeepTogether(true);
  // Only space stands above the bookmark: that page is dropped, as without it.
  const Layout layout({std::make_shared<SpacerBlock>(BodyHeight() - 10), Mark(u"m"), Paragraph(3, kept)});
  ASSERT_EQ(layout.result.Pages.size(), 1u);
  EXPECT_NEAR(layout.Find(u"m").second, layout.Top(), 1e-9);
}

TEST(ParagraphFlow, AParagraphWithoutLinesPlacesNothing) {
  const PdfRunList none;
  const Layout layout(
      {std::make_shared<RichParagraphBlock>(&none, PdfAlign::Left, std::nullopt, nullptr), Mark(u"after")});
  ASSERT_EQ(layout.result.Pages.size(), 1u);
  // Still at the top: a paragraph without runs adds neither height nor spacing.
  EXPECT_NEAR(layout.Find(u"after").second, layout.Top(), 1e-9);
}

TEST(ParagraphFlow, KeepWithNextMovesTheParagraphWithTheStartOfItsFollower) {
  PdfParagraphStylePtr withNext = ExactStyle();
  withNext->SetKeepWithNext(true);
  PdfParagraphStylePtr follower = ExactStyle();
  follower->SetWidowControl(true);
  PdfBlockList blocks = LeaveRoomFor(3);
  blocks.push_back(Mark(u"heading"));
  blocks.push_back(Paragraph(2, withNext));
  blocks.push_back(Paragraph(4, follower));
  blocks.push_back(Mark(u"end"));
  const Layout layout(blocks);
  // Two lines and the follower's first two do not fit three lines of room.
  EXPECT_EQ(layout.Find(u"heading").first, 1u);
  EXPECT_NEAR(layout.Find(u"heading").second, layout.Top(), 1e-9);
  // Two lines of the first paragraph and all four of its follower stand above the mark.
  EXPECT_NEAR(layout.LinesAbove(u"end"), 6, 1e-6);

  // With room for the whole chain nothing moves.
  PdfBlockList roomy = LeaveRoomFor(4);
  roomy.push_back(Mark(u"heading"));
  roomy.push_back(Paragraph(2, withNext));
  roomy.push_back(Paragraph(4, follower));
  // The chain needs 2 + 2 lines, 80 points, and 80.5 are free; the follower's other two lines may
  // go over without pulling the heading along.
  EXPECT_EQ(Layout(roomy).Find(u"heading").first, 0u);
}

TEST(ParagraphFlow, KeptParagraphTallerThanAPageFailsOrSplitsByItsBehaviour) {
  // At least four lines more than a page can hold, so keeping the paragraph together is impossible
  // even on an empty page.
  const int lines = static_cast<int>(BodyHeight() / kLine) + 5;
  struct Case {
    PdfKeepTogetherOverflowBehavior Behaviour;
    bool Fails;
  };
  const Case cases[] = {{PdfKeepTogetherOverflowBehavior::Reject, true},
                        {PdfKeepTogetherOverflowBehavior::SplitAcrossFrames, false},
                        {PdfKeepTogetherOverflowBehavior::SplitAcrossPages, false}};
  for (const Case& c : cases) {
    PdfParagraphStylePtr kept = ExactStyle();
    kept->SetKeepTogether(true);
    kept->SetKeepTogetherOverflowBehavior(c.Behaviour);
    // The line in front occupies the first page, which makes three pages: that one, a full one and
    // the rest.
    const PdfBlockList blocks{Paragraph(1), Paragraph(lines, kept), Mark(u"end")};
    if (c.Fails) {
      try {
        Layout{blocks};
        // Reached only if the constructor above didn't throw.
        ADD_FAILURE() << "laid out";
      } catch (const core::ArgumentError& error) {
        EXPECT_STREQ(error.what(), "Paragraph height exceeds the available page content height.");
      }
      continue;
    }
    const Layout layout(blocks);
    // The overflowing paragraph starts on a fresh page and splits there.
    ASSERT_EQ(layout.result.Pages.size(), 3u);
    // The small tolerance keeps a body of exactly n lines from counting as n - 1 through rounding.
    // With a 700 point body, 35 of 40 lines would fill the page and 5 go over.
    const int firstPage = static_cast<int>(std::floor((BodyHeight() + 0.001) / kLine));
    EXPECT_NEAR(layout.LinesAbove(u"end"), lines - firstPage, 1e-6);
  }
}

TEST(ParagraphFlow, ALineTallerThanAnyPageFails) {
  auto tall = std::make_shared<PdfParagraphStyle>();
  // One point more than the body, so moving to a fresh page can't help and layout has to fail.
  tall->SetLineSpacing(std::make_shared<PdfLineSpacing>(PdfLineSpacing::Exact(Points(BodyHeight() + 1))));
  try {
    Layout{{Paragraph(1, tall)}};
    FAIL() << "laid out";
  } catch (const core::ArgumentError& error) {
    EXPECT_STREQ(error.what(), "Paragraph line height exceeds the available page content height.");
  }
}

TEST(ParagraphFlow, LongParagraphsFillPagesInOrder) {
  const int perPage = static_cast<int>(std::floor((BodyHeight() + 0.001) / kLine));
  // Two full pages and three lines: the mark lies three lines down the third page only if both
  // earlier pages were filled completely.
  const Layout layout({Paragraph(perPage * 2 + 3), Mark(u"end")});
  ASSERT_EQ(layout.result.Pages.size(), 3u);
  EXPECT_NEAR(layout.LinesAbove(u"end"), 3, 1e-6);
}

}  // namespace
}  // namespace paragraph_flow_test
}  // namespace marlune::pdf
