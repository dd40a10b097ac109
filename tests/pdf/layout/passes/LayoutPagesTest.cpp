/*
 * Lays out small block lists and checks how many pages come back, where named destinations land
 * and which inputs are refused. Small helpers build the blocks, Lay runs them through LayoutBlocks
 * with a default cancellation token, and ExpectFailure checks both the type and the exact text of
 * an error. Expected positions are worked out from the height and margins of the same options that
 * are laid out, so no page size is written into the tests. The last test leaves the block walk
 * aside and drives StartPage, SetPageDirty, FlushPage and PassIsKnownRejected on a LayoutContext
 * by hand.
 */
#include <gtest/gtest.h>

#include <memory>

#include "core/Errors.h"
#include "pdf/layout/notes/ContinuedFlow.h"
#include "pdf/layout/paragraphs/PictureAnchorState.h"
#include "pdf/layout/passes/LayoutPageLifecycle.h"
#include "pdf/layout/passes/LayoutPassLoop.h"
#include "pdf/model/PdfDocument.h"
#include "pdf/model/PdfPageSize.h"
#include "pdf/model/blocks/ContainerBlock.h"
#include "pdf/model/blocks/PdfBlocks.h"

namespace marlune::pdf {
namespace layout_pages_test {
namespace {

// A whole number of points becomes an exact integer count of EMU, so no rounding enters the
// margins set with it.
core::OfficeLength Points(std::int64_t points) {
  return core::OfficeLength(points * core::OfficeLength::kEmuPerPoint);
}
PdfBlockPtr Spacer(double height) {
  return std::make_shared<SpacerBlock>(height);
}
PdfBlockPtr Break(bool forced = false) {
  return std::make_shared<PageBreakBlock>(forced);
}
PdfBlockPtr Mark(const std::u16string& name) {
  return std::make_shared<BookmarkBlock>(name);
}

// The group carries options of its own, which lets a test give it a parity, margins or a first
// page number that differ from the options handed to Lay.
std::shared_ptr<PageBlock> Group(const PdfCreateOptionsPtr& options, const PdfBlockList& blocks) {
  auto group = std::make_shared<PageBlock>(options);
  for (const PdfBlockPtr& block : blocks) group->AddBlock(block);
  return group;
}

PdfWriter::LayoutResult Lay(const PdfBlockList& blocks, const PdfCreateOptionsPtr& options) {
  return LayoutBlocks(blocks, options, {});
}

// The height left for blocks once both vertical margins are taken off. A spacer of 1.5 times this
// value covers one page and runs half way down the next.
double BodyHeight(const PdfCreateOptions& options) {
  return options.PageHeight().ToPoints() - options.MarginTop().ToPoints() - options.MarginBottom().ToPoints();
}

// Passes only if the layout throws Error with exactly this message. An exception of an unrelated
// type is not caught here and fails the test through the framework. FAIL returns from the
// enclosing function, which is why this one must return void.
template <typename Error>
void ExpectFailure(const PdfBlockList& blocks, const PdfCreateOptionsPtr& options,
                   const std::string& message) {
  try {
    Lay(blocks, options);
    FAIL() << "expected: " << message;
  } catch (const Error& error) {
    EXPECT_EQ(error.what(), message);
  }
}

TEST(LayoutPages, BreaksKeepOrDropPages) {
  auto options = std::make_shared<PdfCreateOptions>();
  const double body = BodyHeight(*options);
  struct Case {
    const char* Name;
    PdfBlockList Blocks;
    std::size_t Pages;
  };
  // Space alone does not keep a page, while a destination, a forced break or being the last page
  // of a group does. For example, a mark followed by 1.5 bodies of space reaches page 2, but that
  // page holds space only and is dropped, leaving 1. Another mark after the same space lands on
  // page 2 and keeps it, giving 2.
  const std::vector<Case> cases = {
      {"nothing painted, no group", {Spacer(10)}, 0},
      {"empty group", {Group(options, {})}, 1},
      {"two unforced breaks", {Group(options, {Break(), Break()})}, 1},
      {"forced break on an empty page", {Group(options, {Break(true)})}, 2},
      {"spacer then break: the spacer page is dropped", {Group(options, {Spacer(10), Break()})}, 1},
      {"destination only", {Mark(u"only")}, 1},
      {"destination then break", {Group(options, {Mark(u"a"), Break(), Mark(u"b")})}, 2},
      {"space running past the foot brings no page", {Group(options, {Mark(u"a"), Spacer(body * 1.5)})}, 1},
      {"a group of space only keeps its page", {Group(options, {Spacer(body * 1.5)})}, 1},
      {"a destination after the space keeps its page",
       {Group(options, {Mark(u"a"), Spacer(body * 1.5), Mark(u"b")})},
       2},
  };
  for (const Case& c : cases) EXPECT_EQ(Lay(c.Blocks, options).Pages.size(), c.Pages) << c.Name;
}

TEST(LayoutPages, BookmarksBecomeDestinationsAtTheCursor) {
  auto options = std::make_shared<PdfCreateOptions>();
  // Y is measured upwards from the bottom of the page, so the cursor starts at the page height
  // less the top margin.
  const double top = options->PageHeight().ToPoints() - options->MarginTop().ToPoints();
  const PdfWriter::LayoutResult result = Lay({Mark(u"start"), Spacer(30), Mark(u"later")}, options);
  ASSERT_EQ(result.Pages.size(), 1u);
  const auto& destinations = result.Pages[0].NamedDestinations;
  ASSERT_EQ(destinations.size(), 2u);
  EXPECT_EQ(destinations[0].Name, u"start");
  EXPECT_DOUBLE_EQ(destinations[0].Y, top);
  // The spacer moves the cursor down by 30 points, which lowers Y; the first mark takes up no
  // height of its own.
  EXPECT_DOUBLE_EQ(destinations[1].Y, top - 30);
  EXPECT_TRUE(destinations[1].IsBookmark);
}

TEST(LayoutPages, ThePageLimitCountsDroppedPages) {
  auto options = std::make_shared<PdfCreateOptions>();
  const double body = BodyHeight(*options);
  // The spacer fills page 1 (dropped: spacer space only) and continues on page 2.
  const PdfBlockList blocks = {Spacer(body * 1.5), Mark(u"end")};
  // Both pages fit a limit of 2 although just one is returned. With a limit of 1 the same blocks
  // fail, because page 1 was started before it was dropped.
  options->SetMaxGeneratedPages(2);
  EXPECT_EQ(Lay(blocks, options).Pages.size(), 1u);
  options->SetMaxGeneratedPages(1);
  ExpectFailure<core::InvalidDataError>(blocks, options,
                                        "PDF layout exceeded the configured generated page limit.");

  // Two forced breaks make three pages, which meets the limit exactly; the third break would need
  // a fourth page and throws.
  options->SetMaxGeneratedPages(3);
  EXPECT_EQ(Lay({Group(options, {Break(true), Break(true)})}, options).Pages.size(), 3u);
  ExpectFailure<core::InvalidDataError>({Group(options, {Break(true), Break(true), Break(true)})}, options,
                                        "PDF layout exceeded the configured generated page limit.");
}

TEST(LayoutPages, TallSpacersSkipWholePagesWithinTheBound) {
  auto options = std::make_shared<PdfCreateOptions>();
  const double body = BodyHeight(*options);
  const double top = options->PageHeight().ToPoints() - options->MarginTop().ToPoints();
  // Ten full bodies plus 5 points put the mark on the eleventh page, 5 points below the top, and
  // the ten pages of pure space are not returned.
  const PdfBlockList tall = {Spacer(body * 10 + 5), Mark(u"after")};
  options->SetMaxGeneratedPages(11);
  const PdfWriter::LayoutResult result = Lay(tall, options);
  ASSERT_EQ(result.Pages.size(), 1u);
  // A tolerance is used because the remainder of 5 is what is left after large multiples of the
  // body height are taken away in floating point.
  EXPECT_NEAR(result.Pages[0].NamedDestinations[0].Y, top - 5, 1e-6);
  // Nine skipped pages plus the two started ones count against the limit.
  options->SetMaxGeneratedPages(10);
  ExpectFailure<core::InvalidDataError>(tall, options,
                                        "PDF layout exceeded the configured generated page limit.");

  // Removing the page limit does not make spacers unbounded. A separate traversal bound refuses
  // this one, at 1000.5 page heights, with a message of its own.
  options->SetMaxGeneratedPages(std::nullopt);
  ExpectFailure<core::InvalidDataError>({Spacer(options->PageHeight().ToPoints() * 1000.5)}, options,
                                        "PDF spacer exceeds the page traversal bound.");
}

TEST(LayoutPages, GroupsPadToTheirParityAndMirrorByVisibleNumber) {
  auto options = std::make_shared<PdfCreateOptions>();
  auto odd = options->Clone();
  odd->SetPageStartParity(PdfPageParity::Odd);
  // The first group fills pages 1 to 3, so the second would begin on page 4. Odd parity inserts a
  // blank page there and moves the group to page 5, which is why index 3 has no destinations and
  // index 4 has one.
  const PdfWriter::LayoutResult padded =
      Lay({Group(options, {Break(true), Break(true)}), Group(odd, {Mark(u"odd")})}, options);
  ASSERT_EQ(padded.Pages.size(), 5u);
  EXPECT_TRUE(padded.Pages[3].NamedDestinations.empty());
  EXPECT_EQ(padded.Pages[4].NamedDestinations.size(), 1u);

  auto mirrored = options->Clone();
  mirrored->MirrorMargins = true;
  mirrored->SetMargins(PdfPageMargins(Points(72), Points(36), Points(18), Points(36)));
  // Mirroring follows the visible number, not the position in the file. The first page is numbered
  // 2, which is even, so left and right swap and its left margin is 18; the next is numbered 3 and
  // keeps 72.
  mirrored->SetPageNumberStart(2);
  const PdfWriter::LayoutResult result = Lay({Group(mirrored, {Break(true)})}, options);
  ASSERT_EQ(result.Pages.size(), 2u);
  EXPECT_DOUBLE_EQ(result.Pages[0].Options->MarginLeft().ToPoints(), 18);
  EXPECT_DOUBLE_EQ(result.Pages[1].Options->MarginLeft().ToPoints(), 72);
}

TEST(LayoutPages, RunningContentKeepsTheOnlyPage) {
  auto options = std::make_shared<PdfCreateOptions>();
  EXPECT_TRUE(Lay({Spacer(10)}, options).Pages.empty());
  // The callback returns no blocks, yet having running content set is enough to keep a page that
  // holds space only, and even to give an empty block list one page.
  options->SetRunningContent(
      std::make_shared<PdfRunningContent>([](const PdfRunningContentContext&) { return PdfBlockList{}; }, 36,
                                          12, true),
      false, PdfRunningContentVariant::Default);
  EXPECT_EQ(Lay({Spacer(10)}, options).Pages.size(), 1u);
  EXPECT_EQ(Lay({}, options).Pages.size(), 1u);
}

TEST(LayoutPages, CancellationStopsTheWalk) {
  auto options = std::make_shared<PdfCreateOptions>();
  core::CancellationSource source;
  // The source is cancelled before the layout begins, so the outcome does not depend on timing.
  source.Cancel();
  EXPECT_THROW(LayoutBlocks({Mark(u"a")}, options, source.Token()), core::OperationCanceledError);
}

TEST(LayoutPages, RefusesWhatItCannotLayOut) {
  auto options = std::make_shared<PdfCreateOptions>();
  ExpectFailure<core::InvalidOperationError>({std::make_shared<ColumnBreakBlock>()}, options,
                                             "ColumnBreak can only be used inside a Columns block.");
  // A continued story needs the plain body flow.
  const PdfBlockList story{std::make_shared<ContinuedFlowBlock>(
      PdfBlockList{Mark(u"a")}, PdfBlockList{}, PdfBlockList{}, PdfBlockList{}, false, false)};
  ExpectFailure<core::NotSupportedError>({std::make_shared<ContainerBlock>(&story, false, nullptr)}, options,
                                         kContinuedFlowScopeMessage);
}

}  // namespace
TEST(LayoutPages, APassIsKnownRejectedOnlyOnceItsResultCannotSettle) {
  auto options = std::make_shared<PdfCreateOptions>();
  // Makes a page whose running content is either absent or present, and which may or may not
  // depend on page numbers and totals. The rejection check looks at this pair.
  const auto page = [&options](bool running, bool dependsOnContext) {
    PdfWriter::Page made;
    made.Options = options;
    if (running) made.RunningPageContext = PdfRunningContentContext{};
    made.RunningContentDependsOnContext = dependsOnContext;
    return made;
  };
  struct Case {
    const char* Name;
    std::int32_t PreviousTotalPages;
    std::vector<PdfWriter::Page> Finished;
    bool CurrentRunning;
    bool CurrentDirty;
    bool Rejected;
  };
  // A pass is lost once it has more pages than the earlier pass reported and some running content
  // depends on that count. With an earlier count of 1, one finished page and an empty current page
  // prove nothing, as the empty page may still be dropped; once it holds content there are surely
  // 2 pages. With an earlier count of 3, two pages are still within it.
  const std::vector<Case> cases = {
      {"first page only", 1, {}, true, true, false},
      {"second page begun but still empty", 1, {page(true, true)}, true, false, false},
      {"second page holds content", 1, {page(true, true)}, false, true, true},
      {"running content only on the second page", 1, {page(false, false)}, true, true, true},
      {"running content without fields", 1, {page(true, false)}, false, true, false},
      {"within the count of the earlier pass", 3, {page(true, true)}, true, true, false},
      {"beyond the count of the earlier pass", 2, {page(true, true), page(true, true)}, true, true, true},
  };
  for (const Case& c : cases) {
    LayoutContextInputs inputs;
    inputs.Options = options;
    inputs.PreviousTotalPages = c.PreviousTotalPages;
    LayoutContext context(std::move(inputs));
    StartPage(context, options);
    // Each finished page is taken by value because the cases are const and the page is moved into
    // the context.
    for (PdfWriter::Page finished : c.Finished) {
      *context.currentPage = std::move(finished);
      context.SetPageDirty(true);
      FlushPage(context, true);
      StartPage(context, options);
    }
    *context.currentPage = page(c.CurrentRunning, c.CurrentRunning);
    context.SetPageDirty(c.CurrentDirty);
    EXPECT_EQ(PassIsKnownRejected(context), c.Rejected) << c.Name;
  }

  LayoutContextInputs tableOfContents;
  tableOfContents.Options = options;
  LayoutContext first(std::move(tableOfContents));
  EXPECT_FALSE(PassIsKnownRejected(first));
  first.hasTableOfContents = true;
  // This call also records the verdict in the context, so clearing the flag afterwards does not
  // bring the pass back.
  EXPECT_TRUE(PassIsKnownRejected(first)) << "a table of contents in the first pass";
  first.hasTableOfContents = false;
  EXPECT_TRUE(PassIsKnownRejected(first)) << "once rejected, the pass stays rejected";

  LayoutContextInputs settled;
  settled.Options = options;
  // An engaged but empty map is enough to mark this as a later pass; without it, contents or an
  // anchor would reject the pass at once.
  settled.PreviousPageNumbers.emplace();
  LayoutContext later(std::move(settled));
  later.hasTableOfContents = true;
  later.pictureAnchors->Record({});
  EXPECT_FALSE(PassIsKnownRejected(later)) << "a later pass may settle on its contents and anchors";

  LayoutContextInputs anchored;
  anchored.Options = options;
  LayoutContext firstWithAnchor(std::move(anchored));
  firstWithAnchor.pictureAnchors->Record({});
  EXPECT_TRUE(PassIsKnownRejected(firstWithAnchor)) << "a first pass that placed an anchored picture";

  LayoutContextInputs running;
  running.Options = options;
  running.RunningContentMode = true;
  // Shares the anchor state of the context just rejected, so the result below shows that running
  // content mode overrides a recorded anchor.
  running.PictureAnchors = firstWithAnchor.pictureAnchors;
  LayoutContext header(std::move(running));
  EXPECT_FALSE(PassIsKnownRejected(header)) << "running content follows its page's pass, not its own state";
}

}  // namespace layout_pages_test
}  // namespace marlune::pdf
