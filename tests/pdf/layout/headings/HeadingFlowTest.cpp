/*
 * Lays out short block lists and checks where headings land, how they split, and which outline
 * entries, links and bookmarks reach the pages. The helpers give lines a height of 20 points
 * without spacing, so an expected position follows from counting lines. Tests put bookmarks
 * between blocks, run the list through Layout, and read positions back with Find and OutlinePages.
 * LeaveRoomFor fills a page down to a known remainder, which forces the choice between staying and
 * moving. The last two tests bypass Layout and call the heading renderer and the line wrapper
 * directly.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/Errors.h"
#include "pdf/layout/headings/HeadingFlow.h"
#include "pdf/layout/headings/HeadingPreparation.h"
#include "pdf/layout/passes/LayoutContext.h"
#include "pdf/layout/passes/LayoutPageLifecycle.h"
#include "pdf/layout/passes/LayoutPassLoop.h"
#include "pdf/model/blocks/PdfBlocks.h"
#include "pdf/model/text/HeadingBlock.h"
#include "pdf/model/text/RichParagraphBlock.h"

namespace marlune::pdf {
namespace {

constexpr double kLine = 20;

core::OfficeLength Points(double points) {
  // Scales the length of one point, 12700 EMU, so Points(20) is 254000 EMU.
  return core::OfficeLength::Scale(core::OfficeLength(core::OfficeLength::kEmuPerPoint), points);
}

std::u16string LinesText(int count, const std::u16string& word = u"line") {
  std::u16string text;
  // The break goes in front of each word but the first: a count of 3 gives three lines and no
  // trailing break that could add an empty fourth. A count of 0 gives an empty text.
  for (int i = 0; i < count; ++i) text += (i == 0 ? u"" : u"\n") + word;
  return text;
}

// Paragraph lines of exactly kLine points and no spacing.
PdfBlockPtr Paragraph(int lines, bool keepTogether = false) {
  auto style = std::make_shared<PdfParagraphStyle>();
  style->SetLineSpacing(std::make_shared<PdfLineSpacing>(PdfLineSpacing::Exact(Points(kLine))));
  style->SetSpacingAfter(Points(0));
  // A paragraph kept together has to move whole, so a heading above it needs room for its full
  // height and not just for its first line.
  style->SetKeepTogether(keepTogether);
  const PdfRunList runs{PdfTextRun::Normal(LinesText(lines))};
  return std::make_shared<RichParagraphBlock>(&runs, PdfAlign::Left, std::nullopt, style);
}

// Heading lines of exactly kLine points and no spacing unless a test sets some.
PdfHeadingStylePtr ExactHeadingStyle() {
  // Keep-with-next is not set here. Tests that use this style unchanged, such as the one with a
  // kept paragraph above the heading, depend on headings keeping with the next block by default.
  auto style = std::make_shared<PdfHeadingStyle>();
  style->SetLineSpacing(std::make_shared<PdfLineSpacing>(PdfLineSpacing::Exact(Points(kLine))));
  style->SetSpacingAfter(Points(0));
  return style;
}

struct HeadingSpec {
  int Lines = 1;
  // The initializer runs anew for each HeadingSpec, so a test can change the style through the
  // pointer without affecting the headings of other cases.
  PdfHeadingStylePtr Style = ExactHeadingStyle();
  std::optional<std::u16string> Uri;
  bool ExcludeFromOutline = false;
  int Level = 1;
};

PdfBlockPtr Heading(const HeadingSpec& spec) {
  // The lines come from hard breaks and not from wrapping, so with the exact style the height is
  // spec.Lines times 20 points.
  return std::make_shared<HeadingBlock>(spec.Level, LinesText(spec.Lines, u"Heading"), PdfAlign::Left,
                                        std::nullopt, spec.Uri, std::nullopt, std::nullopt, spec.Style,
                                        nullptr, spec.ExcludeFromOutline);
}

// A bookmark takes no height, so it records the position between two blocks without moving either
// of them.
PdfBlockPtr Mark(const std::u16string& name) {
  return std::make_shared<BookmarkBlock>(name);
}

PdfCreateOptionsPtr OutlineOptions(bool outlines = true) {
  auto options = std::make_shared<PdfCreateOptions>();
  options->OutlinesFromHeadings = outlines;
  return options;
}

// The constructor runs the whole layout. An object of this type therefore holds a finished result,
// and a layout error leaves through the constructor, which the test of refused headings relies on.
struct Layout {
  explicit Layout(const PdfBlockList& blocks, PdfCreateOptionsPtr layoutOptions = OutlineOptions())
      : options(std::move(layoutOptions)), result(LayoutBlocks(blocks, options, {})) {}
  // In PDF coordinates y grows upwards, so this is the highest y of the frame and depths are
  // subtracted from it. A page 792 points high with a top margin of 72 gives 720.
  double Top() const { return options->PageHeight().ToPoints() - options->MarginTop().ToPoints(); }
  double Body() const { return Top() - options->MarginBottom().ToPoints(); }

  std::pair<std::size_t, double> Find(const std::u16string& name) const {
    for (std::size_t page = 0; page < result.Pages.size(); ++page)
      for (const auto& destination : result.Pages[page].NamedDestinations)
        if (destination.Name == name) return {page, destination.Y};
    // ADD_FAILURE records the failure and carries on, while a fatal assertion would need a
    // function that returns void. Page 99 is a value no test expects, so a caller that checks the
    // page fails as well.
    ADD_FAILURE() << "no destination";
    return {99, 0};
  }
  // The page of every outline entry, in order.
  std::vector<std::size_t> OutlinePages() const {
    // A page index is repeated for each entry on that page: two headings on the first page give
    // {0, 0}. An empty vector means that no page has an entry.
    std::vector<std::size_t> pages;
    for (std::size_t page = 0; page < result.Pages.size(); ++page)
      for (std::size_t i = 0; i < result.Pages[page].Outlines.size(); ++i) pages.push_back(page);
    return pages;
  }

  // Must stay declared before result. Members are initialised in order of declaration, and the
  // constructor passes options to LayoutBlocks while it initialises result.
  PdfCreateOptionsPtr options;
  PdfWriter::LayoutResult result;
};

// Measured on default options. OutlineOptions changes nothing but the outline switch, so the
// height also holds for a Layout built without options of its own, but not for a page with other
// margins.
double BodyHeight() {
  const PdfCreateOptions options;
  return options.PageHeight().ToPoints() - options.MarginTop().ToPoints() - options.MarginBottom().ToPoints();
}

// A page filler that leaves room for exactly `lines` lines below it.
PdfBlockList LeaveRoomFor(int lines) {
  // With a body of 648 points and lines = 2, the spacer takes 648 - 60 - 0.5 = 587.5 and the
  // paragraph 20, which leaves 40.5. The half point absorbs rounding and is far too little for
  // another line.
  return {std::make_shared<SpacerBlock>(BodyHeight() - (lines + 1) * kLine - 0.5), Paragraph(1)};
}

TEST(HeadingFlow, HeadingsWithoutStyleTakeTheirLevelSizesAndRecordTheirOutlineEntry) {
  struct Case {
    int Level;
    double Leading;  // 1.25 × the level's size; spacing after is a quarter of it
  };
  // The leadings belong to sizes of 24, 18, 14 and 12 points. Level 9 shows that a deep level
  // takes the 12 point size while its outline entry still says 9.
  for (const Case c : {Case{1, 30}, Case{2, 22.5}, Case{3, 17.5}, Case{9, 15}}) {
    HeadingSpec spec;
    spec.Style = nullptr;
    spec.Level = c.Level;
    const Layout layout({Mark(u"h"), Heading(spec), Mark(u"p"), Paragraph(1)});
    ASSERT_EQ(layout.result.Pages.size(), 1u);
    EXPECT_NEAR(layout.Find(u"h").second, layout.Top(), 1e-9) << c.Level;
    // For level 1 the leading of 30 and the spacing after of 7.5 put the paragraph 37.5 points
    // below the top.
    EXPECT_NEAR(layout.Find(u"p").second, layout.Top() - 1.25 * c.Leading, 1e-9) << c.Level;
    const auto& page = layout.result.Pages[0];
    ASSERT_EQ(page.Outlines.size(), 1u);
    EXPECT_EQ(page.Outlines[0].Title, u"Heading");
    EXPECT_EQ(page.Outlines[0].Level, c.Level);
    EXPECT_NEAR(page.Outlines[0].Y, layout.Top(), 1e-9);
    // Bold by default: the page names the bold face it is written in.
    EXPECT_TRUE(page.UsedFonts.Contains(PdfStandardFont::HelveticaBold)) << c.Level;
  }
}

TEST(HeadingFlow, KeepWithNextMovesTheHeadingWithItsParagraph) {
  struct Case {
    const char* Name;
    bool StyleKeeps;
    bool WithStyle;
    std::size_t HeadingPage;
  };
  const Case cases[] = {
      {"a style that keeps with next", true, true, 1},
      {"no style keeps with next", true, false, 1},
      {"a style that does not keep", false, true, 0},
  };
  for (const Case& c : cases) {
    HeadingSpec spec;
    if (c.WithStyle) {
      spec.Style->SetKeepWithNext(c.StyleKeeps);
    } else {
      spec.Style = nullptr;
    }
    // This leaves 40.5 points. The heading alone needs 20 and fits, but with the kept paragraph of
    // 60 it needs 80. The paragraph moves in every case, so the heading's page depends on its keep
    // setting alone.
    PdfBlockList blocks = LeaveRoomFor(2);
    blocks.push_back(Mark(u"before"));
    blocks.push_back(Heading(spec));
    blocks.push_back(Mark(u"paragraph"));
    blocks.push_back(Paragraph(3, true));
    const Layout layout(blocks);
    ASSERT_EQ(layout.result.Pages.size(), 2u) << c.Name;
    EXPECT_EQ(layout.OutlinePages(), std::vector<std::size_t>{c.HeadingPage}) << c.Name;
    // The bookmark before the heading lands where the heading does.
    EXPECT_EQ(layout.Find(u"before").first, c.HeadingPage) << c.Name;
    EXPECT_EQ(layout.Find(u"paragraph").first, 1u) << c.Name;
    // A heading that moved opens its page, so its y must be the frame top. One that stayed stands
    // below the filler.
    if (c.HeadingPage == 1) {
      EXPECT_NEAR(layout.Find(u"before").second, layout.Top(), 1e-9) << c.Name;
      EXPECT_NEAR(layout.result.Pages[1].Outlines[0].Y, layout.Top(), 1e-9) << c.Name;
    }
  }
}

TEST(HeadingFlow, AParagraphKeptWithAHeadingMovesWithTheHeadingAndItsParagraph) {
  // Room for four lines: the kept paragraph, the heading and the first line
  // of a two-line paragraph would fit, but the heading keeps with a kept
  // paragraph of three lines.
  auto keeps = std::make_shared<PdfParagraphStyle>();
  keeps->SetLineSpacing(std::make_shared<PdfLineSpacing>(PdfLineSpacing::Exact(Points(kLine))));
  keeps->SetSpacingAfter(Points(0));
  keeps->SetKeepWithNext(true);
  const PdfRunList runs{PdfTextRun::Normal(u"lead")};
  // The chain needs 20 + 20 + 60 = 100 points and 80.5 are left. The lead and the heading alone
  // take 40, so they would stay if the chain stopped at the heading.
  PdfBlockList blocks = LeaveRoomFor(4);
  blocks.push_back(Mark(u"lead"));
  blocks.push_back(std::make_shared<RichParagraphBlock>(&runs, PdfAlign::Left, std::nullopt, keeps));
  blocks.push_back(Heading({}));
  blocks.push_back(Paragraph(3, true));
  const Layout layout(blocks);
  ASSERT_EQ(layout.result.Pages.size(), 2u);
  EXPECT_EQ(layout.Find(u"lead").first, 1u);
  EXPECT_EQ(layout.OutlinePages(), std::vector<std::size_t>{1});
  // The lead line opens the second page, which puts the heading one line lower.
  EXPECT_NEAR(layout.result.Pages[1].Outlines[0].Y, layout.Top() - kLine, 1e-9);
}

TEST(HeadingFlow, AHeadingMovesWholeUnlessItEndsTheFlowOrIsTallerThanAPage) {
  {
    // Three lines, two fit: the heading moves whole, though it ends the flow.
    PdfBlockList blocks = LeaveRoomFor(2);
    HeadingSpec spec;
    spec.Lines = 3;
    blocks.push_back(Heading(spec));
    blocks.push_back(Mark(u"end"));
    const Layout layout(blocks);
    EXPECT_EQ(layout.OutlinePages(), std::vector<std::size_t>{1});
    // Had the heading split into two lines and one, the end mark would stand a single line below
    // the top.
    EXPECT_NEAR(layout.Find(u"end").second, layout.Top() - 3 * kLine, 1e-9);
  }
  {
    // The last block keeps with nothing: it stays where it fits.
    PdfBlockList blocks = LeaveRoomFor(1);
    blocks.push_back(Heading({}));
    const Layout layout(blocks);
    // The heading's 20 points fit into the 20.5 that are left. With no block after it there is
    // nothing more to make room for.
    EXPECT_EQ(layout.OutlinePages(), std::vector<std::size_t>{0});
    EXPECT_EQ(layout.result.Pages.size(), 1u);
  }
  {
    // Taller than a page: split; the outline entry stays on the first
    // page, the link covers the lines of every fragment.
    const int perPage = static_cast<int>(BodyHeight() / kLine);
    HeadingSpec spec;
    // With a body of 648 points perPage is 32, so the heading has 35 lines: 32 on the first page
    // and 3 on the second.
    spec.Lines = perPage + 3;
    spec.Uri = u"https://example.com/a";
    const Layout layout({Heading(spec), Mark(u"end")});
    ASSERT_EQ(layout.result.Pages.size(), 2u);
    EXPECT_EQ(layout.OutlinePages(), std::vector<std::size_t>{0});
    // Each line gets its own link rectangle, so the number of annotations is the number of lines
    // on the page.
    EXPECT_EQ(layout.result.Pages[0].Annotations.size(), static_cast<std::size_t>(perPage));
    EXPECT_EQ(layout.result.Pages[1].Annotations.size(), 3u);
    EXPECT_NEAR(layout.Find(u"end").second, layout.Top() - 3 * kLine, 1e-9);
  }
}

TEST(HeadingFlow, SpacingBeforeIsDroppedAtAFrameTopUnlessTheStyleKeepsIt) {
  enum class Before { Nothing, Paragraph, PageBreak, TallParagraph };
  struct Case {
    const char* Name;
    Before Preceding;
    bool KeepAtTop;
    double Expected;  // the heading's top below the frame top of its page
  };
  // The style keeps it on the first page only: a later page, begun by a
  // hard break or by the flow, drops it as a plain heading does.
  const Case cases[] = {
      {"at the top", Before::Nothing, false, 0},
      {"at the top, kept", Before::Nothing, true, 30},
      {"below a paragraph", Before::Paragraph, false, kLine + 30},
      {"after a page break, kept", Before::PageBreak, true, 0},
      {"after a full page, kept", Before::TallParagraph, true, 0},
  };
  const int perPage = static_cast<int>(BodyHeight() / kLine);
  for (const Case& c : cases) {
    HeadingSpec spec;
    spec.Style->SetSpacingBefore(Points(30));
    spec.Style->SetKeepSpacingBeforeAtTop(c.KeepAtTop);
    PdfBlockList blocks;
    if (c.Preceding == Before::Paragraph) blocks.push_back(Paragraph(1));
    if (c.Preceding == Before::PageBreak) {
      blocks.push_back(Paragraph(1));
      blocks.push_back(std::make_shared<PageBreakBlock>());
    }
    // With a body of 648 points, 32 lines take 640. The 8 points left cannot hold the heading's
    // line, so the flow starts the new page itself.
    if (c.Preceding == Before::TallParagraph) blocks.push_back(Paragraph(perPage));
    blocks.push_back(Heading(spec));
    const Layout layout(blocks);
    // The heading is the last block, so it stands on the last page.
    const std::size_t page = layout.result.Pages.size() - 1;
    EXPECT_EQ(page, c.Preceding == Before::PageBreak || c.Preceding == Before::TallParagraph ? 1u : 0u)
        << c.Name;
    ASSERT_EQ(layout.result.Pages[page].Outlines.size(), 1u) << c.Name;
    // Below a paragraph the heading starts 20 + 30 = 50 points under the top, since there the
    // spacing counts whatever KeepAtTop says.
    EXPECT_NEAR(layout.result.Pages[page].Outlines[0].Y, layout.Top() - c.Expected, 1e-9) << c.Name;
  }
}

TEST(HeadingFlow, IndentsThatLeaveLessThan36PointsAreDropped) {
  const PdfCreateOptions defaults;
  const double margin = defaults.MarginLeft().ToPoints();
  const double width = defaults.PageWidth().ToPoints() - margin - defaults.MarginRight().ToPoints();
  struct Case {
    double Left;
    double Right;
    double ExpectedX;
  };
  // In a frame 468 points wide, indents of 20 and 10 leave 438 and are kept. Indents of 418 and 20
  // leave 30, so both are dropped and the text starts at the margin again.
  for (const Case c : {Case{20, 10, margin + 20}, Case{width - 50, 20, margin}}) {
    HeadingSpec spec;
    spec.Style->SetLeftIndent(c.Left);
    spec.Style->SetRightIndent(c.Right);
    // The link is there to make the position visible: the left edge of its rectangle is where the
    // text begins.
    spec.Uri = u"https://example.com/";
    const Layout layout({Heading(spec)});
    ASSERT_EQ(layout.result.Pages[0].Annotations.size(), 1u);
    EXPECT_NEAR(layout.result.Pages[0].Annotations[0].X1, c.ExpectedX, 1e-9) << c.Left;
  }
}

TEST(HeadingFlow, LinkRectanglesFollowTheAlignment) {
  const PdfCreateOptions defaults;
  const double left = defaults.MarginLeft().ToPoints();
  const double right = defaults.PageWidth().ToPoints() - defaults.MarginRight().ToPoints();
  // The share of the free width that lies left of the text.
  const std::pair<PdfAlign, double> cases[] = {
      {PdfAlign::Left, 0}, {PdfAlign::Center, 0.5}, {PdfAlign::Right, 1}};
  for (const auto& [align, share] : cases) {
    const Layout layout(
        {std::make_shared<HeadingBlock>(1, u"Linked", align, std::nullopt, u"https://example.com/")});
    ASSERT_EQ(layout.result.Pages[0].Annotations.size(), 1u);
    const auto& link = layout.result.Pages[0].Annotations[0];
    EXPECT_GT(link.X2 - link.X1, 10);
    EXPECT_GT(link.Y2, link.Y1);
    // If the frame is 468 points wide and the text 68, then 400 are free: centred text starts 200
    // points in, and right-aligned text 400.
    const double free = (right - left) - (link.X2 - link.X1);
    EXPECT_NEAR(link.X1 - left, share * free, 1e-6) << share;
  }
}

TEST(HeadingFlow, OutlineEntriesOnlyWhenAskedAndNotForExcludedHeadings) {
  HeadingSpec excluded;
  excluded.ExcludeFromOutline = true;
  EXPECT_TRUE(Layout({Heading({})}, OutlineOptions(false)).OutlinePages().empty());
  EXPECT_TRUE(Layout({Heading(excluded)}).OutlinePages().empty());
  HeadingSpec second;
  second.Level = 2;
  // The vector stands in parentheses because the macro would otherwise take the comma inside its
  // braces as the start of another argument.
  EXPECT_EQ(Layout({Heading({}), Heading(second), Paragraph(1)}).OutlinePages(),
            (std::vector<std::size_t>{0, 0}));
}

TEST(HeadingFlow, APageBreakEndsTheChainAndAHeadingTallerThanAPageIsRefused) {
  // Nothing follows the heading in its frame: a page break ends its chain
  // at no height, and the heading stays where it is.
  const Layout broken({Paragraph(1), Heading({}), std::make_shared<PageBreakBlock>(), Paragraph(1)});
  EXPECT_EQ(broken.OutlinePages(), std::vector<std::size_t>{0});
  EXPECT_EQ(broken.result.Pages.size(), 2u);

  HeadingSpec tallLine;
  // A line this high fits on no page, so moving the heading below the paragraph to a fresh page
  // cannot help.
  tallLine.Style->SetLineSpacing(std::make_shared<PdfLineSpacing>(PdfLineSpacing::Exact(Points(5000))));
  // Spacing kept at the top of the first page; on a later page it would be
  // dropped and the heading would fit.
  HeadingSpec tallSpacing;
  tallSpacing.Style->SetSpacingBefore(Points(5000));
  tallSpacing.Style->SetKeepSpacingBeforeAtTop(true);
  const PdfBlockList refused[] = {{Paragraph(1), Heading(tallLine)}, {Heading(tallSpacing)}};
  for (const PdfBlockList& blocks : refused) {
    try {
      // The braces matter: with parentheses this statement would declare a variable named blocks
      // instead of running a layout.
      Layout{blocks};
      ADD_FAILURE() << "a heading taller than a page was laid out";
    } catch (const core::ArgumentError& error) {
      EXPECT_STREQ(error.what(), "Heading spacing and first line exceed the available page content height.");
    }
  }
  // Below a paragraph the same heading does not fit and moves. At the top of the second page its
  // 5000 points of spacing are dropped, and one line of 20 remains.
  EXPECT_EQ(Layout({Paragraph(1), Heading(tallSpacing)}).OutlinePages(), std::vector<std::size_t>{1});
}

// A heading of many words, wrapped over more than one page.
PdfBlockPtr LongLinkedHeading() {
  std::u16string text;
  // There are no hard breaks in this text, so its lines depend on the frame width alone and show
  // which frame they were wrapped for.
  for (int i = 0; i < 600; ++i) text += u"Ab ";
  return std::make_shared<HeadingBlock>(1, text, PdfAlign::Left, std::nullopt, u"https://example.com/",
                                        std::nullopt, std::nullopt, ExactHeadingStyle());
}

TEST(HeadingFlow, TheRestOfASplitHeadingWrapsAgainForTheFrameOfItsNextPage) {
  // The heading starts at the top of a page of the wide section; the pages
  // it continues on have wider margins.
  auto narrow = OutlineOptions();
  constexpr double kMargin = 150;
  narrow->SetMargins(PdfPageMargins(Points(kMargin), Points(72), Points(kMargin), Points(72)));
  // The spacer has no height, so the heading still starts at the top of the first page.
  const PdfBlockList blocks{std::make_shared<SpacerBlock>(0),
                            std::make_shared<RunningContentSectionBlock>(narrow, 1), LongLinkedHeading(),
                            Mark(u"end")};
  const Layout layout(blocks);
  ASSERT_GE(layout.result.Pages.size(), 2u);
  EXPECT_EQ(layout.OutlinePages(), std::vector<std::size_t>{0});
  const double right = narrow->PageWidth().ToPoints() - kMargin;
  for (std::size_t page = 1; page < layout.result.Pages.size(); ++page) {
    const auto& links = layout.result.Pages[page].Annotations;
    // Fatal, because the loop below would check nothing on a page without links.
    ASSERT_FALSE(links.empty()) << page;
    for (const auto& link : links) {
      EXPECT_NEAR(link.X1, kMargin, 1e-6) << page;
      EXPECT_LE(link.X2, right + 1e-6) << page;
    }
  }
  // The first page's lines take its own, wider frame.
  double widest = 0;
  for (const auto& link : layout.result.Pages[0].Annotations) widest = std::max(widest, link.X2);
  // On a page 612 points wide, right is 462. A link must reach beyond 512, which the narrow frame
  // does not allow.
  EXPECT_GT(widest, right + 50);
}

TEST(HeadingFlow, APlacementCallbackIsToldWhereTheFirstFragmentStarts) {
  struct Case {
    PdfBlockPtr Heading;
    double Below;  // where the cursor stands under the frame top
  };
  // A heading split over pages is told once, where its first line went.
  const Case cases[] = {{Heading({}), 100}, {LongLinkedHeading(), 0}};
  for (const Case& c : cases) {
    auto options = OutlineOptions();
    LayoutContextInputs inputs;
    inputs.Options = options;
    LayoutContext context(std::move(inputs));
    // Puts the cursor at the frame top, so it has to run before context.y is lowered.
    StartPage(context, options);
    context.y -= c.Below;
    const PdfBlockList blocks{c.Heading};
    std::vector<double> placed;
    // The block passed here must be the list's element at the index given, here 0.
    RenderHeadingFlowBlock(
        context, static_cast<const HeadingBlock&>(*blocks[0]), [&](double y) { placed.push_back(y); }, blocks,
        0, nullptr);
    const double top = options->PageHeight().ToPoints() - options->MarginTop().ToPoints();
    // Comparing whole vectors checks the number of calls along with the position: a second call
    // would add an element and fail.
    EXPECT_EQ(placed, std::vector<double>{top - c.Below}) << c.Below;
  }
}

TEST(HeadingFlow, HeadingLinesCarryTheStylesJustificationPolicyPerLine) {
  auto style = ExactHeadingStyle();
  // These three settings differ from what the wrapper uses without a style, so the two rounds
  // below must give different policies.
  style->SetJustificationMode(PdfJustificationMode::Distribute);
  style->SetUseWordJustificationSpacing(true);
  style->SetJustifyLastLine(true);
  const PdfRunList runs{PdfTextRun::Normal(u"one two\nthree four five six seven")};
  RichRunBreakRequest request;
  request.Runs = runs;
  // Narrow enough to wrap the text after the hard break, which gives at least one line that is
  // neither first nor last.
  request.MaxWidth = 60;
  request.FontSize = 10;
  request.LineHeight = 12;
  // Both entries are cast to one pointer type because the element type of the braced list is
  // deduced from them.
  for (const PdfHeadingStyle* used :
       {static_cast<const PdfHeadingStyle*>(style.get()), static_cast<const PdfHeadingStyle*>(nullptr)}) {
    SCOPED_TRACE(used ? "style" : "no style");
    const RichWrapResult wrapped = WrapRichHeadingRuns(request, PdfAlign::Justify, used);
    ASSERT_GE(wrapped.Lines.size(), 3u);
    for (std::size_t i = 0; i < wrapped.Lines.size(); ++i) {
      for (const RichSeg& segment : wrapped.Lines[i].Segments) {
        ASSERT_TRUE(segment.JustificationPolicy);
        const RichLineJustificationPolicy& policy = *segment.JustificationPolicy;
        EXPECT_EQ(policy.IsLastLine, i + 1 == wrapped.Lines.size());
        // The first line ends at the line break.
        EXPECT_EQ(policy.HasHardBreak, i == 0);
        EXPECT_EQ(policy.JustifyLastLine, used != nullptr);
        EXPECT_EQ(policy.UseWordSpacing, used != nullptr);
        EXPECT_EQ(policy.Mode, used ? PdfJustificationMode::Distribute : PdfJustificationMode::InterWord);
      }
    }
  }
}

}  // namespace
}  // namespace marlune::pdf
