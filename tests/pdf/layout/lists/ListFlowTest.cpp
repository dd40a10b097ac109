/*
 * Lays out lists and checks where their items land, how their markers are coloured and how much
 * height they ask for before they start. Most tests run the full layout and read the result back,
 * either from the bookmarks that name the items or from the text of the page content. The last
 * test calls the measuring functions directly on a context with a started page and changes the
 * state of that context step by step, so the order of its checks matters.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../FlowTestSupport.h"
#include "core/Errors.h"
#include "pdf/layout/lists/ListFlow.h"
#include "pdf/layout/lists/ListLayoutPreparation.h"
#include "pdf/layout/passes/ClosingContainerSpace.h"
#include "pdf/layout/passes/ContinuationFrameHeights.h"
#include "pdf/layout/passes/LayoutPageLifecycle.h"
#include "pdf/layout/passes/LayoutPassLoop.h"
#include "pdf/model/blocks/PdfBlocks.h"
#include "pdf/model/blocks/PdfListBlock.h"
#include "pdf/model/text/RichParagraphBlock.h"

namespace marlune::pdf {
namespace list_flow_test {
namespace {

core::OfficeLength Points(double points) {
  return core::OfficeLength::Scale(core::OfficeLength(core::OfficeLength::kEmuPerPoint), points);
}

// Items named by their bookmarks "i0", "i1", ...
std::vector<PdfListItemPtr> Items(int count, const std::u16string& text = u"item") {
  std::vector<PdfListItemPtr> items;
  for (int i = 0; i < count; ++i) {
    const PdfRunList runs{PdfTextRun::Normal(text)};
    // The digit wraps after ten items, so in longer lists names repeat and a lookup by name would
    // find the earliest one.
    items.push_back(
        std::make_shared<PdfListItem>(&runs, std::nullopt, u"i" + std::u16string(1, u'0' + i % 10)));
  }
  return items;
}

// Runs a layout with default options and keeps both, so that expected positions can be derived
// from the page size and margins actually used.
struct Layout {
  explicit Layout(const PdfBlockList& blocks)
      : options(std::make_shared<PdfCreateOptions>()), result(LayoutBlocks(blocks, options, {})) {}
  // Y grows upwards from the bottom of the page, so the body starts at the height less the top
  // margin and later items have smaller values.
  double Top() const { return options->PageHeight().ToPoints() - options->MarginTop().ToPoints(); }
  double BodyHeight() const { return Top() - options->MarginBottom().ToPoints(); }
  // Gives the page index and Y of the first destination with that name, searching the pages in
  // order.
  std::pair<std::size_t, double> Find(const std::u16string& name) const {
    for (std::size_t page = 0; page < result.Pages.size(); ++page)
      for (const auto& destination : result.Pages[page].NamedDestinations)
        if (destination.Name == name) return {page, destination.Y};
    // A fatal assertion cannot be used in a function that returns a value, so the failure is
    // recorded and a page index is returned that matches no expectation here.
    ADD_FAILURE() << "no destination";
    return {99, 0};
  }
  // Must stay declared before the result: members are initialised in declaration order, and the
  // layout call reads the options.
  PdfCreateOptionsPtr options;
  PdfWriter::LayoutResult result;
};

TEST(ListFlow, ListsWithoutStyleTakeTheDefaultLeadingAndItemSpacing) {
  const auto items = Items(3);
  const Layout layout(
      {std::make_shared<NumberedListBlock>(&items, 1, nullptr, std::nullopt, PdfAlign::Left),
       std::make_shared<BookmarkBlock>(u"after"),
       std::make_shared<RichParagraphBlock>(&items[0]->Runs(), PdfAlign::Left, std::nullopt, nullptr)});
  const double size = layout.options->DefaultFontSize().ToPoints();
  const double leading = 1.4 * size;
  // With a size of 10 the leading is 14 and the spacing 0.15 * 14 = 2.1, so items follow each
  // other every 16.1 pt.
  const double pitch = leading + 0.15 * leading;
  EXPECT_NEAR(layout.Find(u"i0").second, layout.Top(), 1e-9);
  EXPECT_NEAR(layout.Find(u"i1").second, layout.Top() - pitch, 1e-9);
  EXPECT_NEAR(layout.Find(u"i2").second, layout.Top() - 2 * pitch, 1e-9);
  // The spacing after the list is the item spacing.
  EXPECT_NEAR(layout.Find(u"after").second, layout.Top() - 3 * pitch, 1e-9);
}

TEST(ListFlow, KeptListsTallerThanAPageFailOrSplitByTheirOverflowBehaviour) {
  const auto items = Items(80);
  auto style = std::make_shared<PdfListStyle>();
  style->SetKeepTogether(true);
  const auto list = [&](PdfKeepTogetherOverflowBehavior behaviour) {
    // Cloned so that each list has a behaviour of its own; setting it on the shared style would
    // change both lists.
    auto kept = style->Clone();
    kept->SetKeepTogetherOverflowBehavior(behaviour);
    return std::make_shared<BulletListBlock>(&items, kept, std::nullopt, PdfAlign::Left);
  };
  // Caught by hand because the message is checked as well as the type. Without an exception FAIL
  // ends the test here.
  try {
    Layout({list(PdfKeepTogetherOverflowBehavior::Reject)});
    FAIL() << "no error";
  } catch (const core::ArgumentError& error) {
    EXPECT_STREQ(error.what(), "List height exceeds the available page content height.");
  }
  const Layout split({list(PdfKeepTogetherOverflowBehavior::SplitAcrossPages)});
  EXPECT_GE(split.result.Pages.size(), 2u);
}

TEST(ListFlow, AKeptListThatFitsAPageMovesWhole) {
  const auto items = Items(3);
  auto style = std::make_shared<PdfListStyle>();
  style->SetKeepTogether(true);
  // No spacing, so the distance between two items is exactly one line and the sums below come out.
  style->SetItemSpacing(Points(0));
  const Layout probe({std::make_shared<BulletListBlock>(&items, style, std::nullopt, PdfAlign::Left)});
  // Leaves room for two lines, one fewer than the list has. A list that could split would put two
  // items on the first page.
  const double filler = probe.BodyHeight() - 2 * (1.4 * probe.options->DefaultFontSize().ToPoints());
  // Something painted before the filler keeps the first page.
  const double line = probe.Top() - probe.Find(u"i1").second;
  // The paragraph takes one line and the spacer the filler less that line, so together they use up
  // exactly the filler.
  const Layout layout(
      {std::make_shared<RichParagraphBlock>(&items[0]->Runs(), PdfAlign::Left, std::nullopt, nullptr),
       std::make_shared<SpacerBlock>(filler - line),
       std::make_shared<BulletListBlock>(&items, style, std::nullopt, PdfAlign::Left)});
  EXPECT_EQ(layout.Find(u"i0").first, 1u);
  // The first item at the very top of the second page shows that the list moved as a whole.
  EXPECT_NEAR(layout.Find(u"i0").second, layout.Top(), 1e-9);
}

// The fill colour set in the text object that shows the glyphs (hex, as
// written), or "none".
std::string ColourOfText(const std::string& content, const std::string& glyphs) {
  const std::size_t shown = content.find("<" + glyphs + ">");
  if (shown == std::string::npos) return "not shown";
  const std::size_t begin = content.rfind("BT\n", shown);
  // The nearest colour before the glyphs counts if it was set after the text object began; one set
  // earlier belongs to other content and gives \"none\".
  const std::size_t colour = content.rfind(" rg\n", shown);
  if (colour == std::string::npos || colour < begin) return "none";
  // Cuts out the operands of the operator's line: \"0 0 1 rg\" gives \"0 0 1\". If no line comes
  // before it, npos + 1 wraps to 0, the start of the content.
  const std::size_t line = content.rfind('\n', colour) + 1;
  return content.substr(line, colour - line);
}

TEST(ListFlow, MarkersTakeTheirOwnColourElseTheColourOfTheItemText) {
  const auto items = Items(1, u"text");
  const core::OfficeColor red(255, 0, 0), blue(0, 0, 255);
  // The cases give the order of precedence. A marker colour changes the marker and leaves the text
  // alone, while a list colour beats the style's text colour for both.
  struct Case {
    const char* name;
    std::optional<core::OfficeColor> listColour, styleColour, markerColour;
    const char* marker;
    const char* text;
  } const cases[] = {
      {"the style's marker colour", std::nullopt, red, blue, "0 0 1", "1 0 0"},
      {"the list's colour", blue, red, std::nullopt, "0 0 1", "0 0 1"},
      {"the style's text colour", std::nullopt, red, std::nullopt, "1 0 0", "1 0 0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto style = std::make_shared<PdfListStyle>();
    style->SetColor(c.styleColour);
    style->SetMarkerColor(c.markerColour);
    const layoutflowtest::FlowLayout layout(
        {std::make_shared<NumberedListBlock>(&items, 1, style, c.listColour, PdfAlign::Left)});
    const std::string content = layout.Content(0);
    EXPECT_EQ(ColourOfText(content, "312E"), c.marker) << content;  // "1."
    EXPECT_EQ(ColourOfText(content, "7465"), c.text) << content;    // "te"
  }
}

TEST(ListFlow, FirstVisualHeights) {
  LayoutContextInputs inputs;
  inputs.Options = std::make_shared<PdfCreateOptions>();
  LayoutContext context(inputs);
  StartPage(context, inputs.Options);
  // Lines of 20 pt, no item spacing, 4 pt after the list.
  auto style = std::make_shared<PdfListStyle>();
  style->SetLineSpacing(std::make_shared<PdfLineSpacing>(PdfLineSpacing::Exact(Points(20))));
  style->SetItemSpacing(Points(0));
  style->SetSpacingAfter(Points(4));
  // Read after the page has been started, since the measurements below all use this width.
  const double width = context.contentWidth;

  // A kept list of 30 lines measures whole while it fits what a page holds
  // less the paddings of the panels measured around it.
  const auto thirty = Items(30);
  auto kept = style->Clone();
  kept->SetKeepTogether(true);
  kept->SetKeepTogetherOverflowBehavior(PdfKeepTogetherOverflowBehavior::SplitAcrossPages);
  const BulletListBlock keptList(&thirty, kept, std::nullopt, PdfAlign::Left);
  const double whole = MeasurePreparedListHeight(context, *PrepareListLayout(context, keptList, width), true);
  // 30 lines of 20 pt and the 4 pt after the list make 604.
  EXPECT_NEAR(whole, 604, 1);
  EXPECT_DOUBLE_EQ(MeasureListFirstVisual(context, keptList, width), whole);
  // The reserve is chosen so that the room left is the list's height less 1 pt. The list just
  // fails to fit, may split, and so asks for its first line alone.
  context.measurementPaddingReserve = GetMaximumBlockContinuationHeight(context) - whole + 1;
  EXPECT_DOUBLE_EQ(MeasureListFirstVisual(context, keptList, width), 20);
  auto rejecting = kept->Clone();
  rejecting->SetKeepTogetherOverflowBehavior(PdfKeepTogetherOverflowBehavior::Reject);
  const BulletListBlock rejectingList(&thirty, rejecting, std::nullopt, PdfAlign::Left);
  // Under the same reserve a list that may not split still reports its full height, since a first
  // line on its own would be no valid start for it.
  EXPECT_DOUBLE_EQ(MeasureListFirstVisual(context, rejectingList, width), whole);
  // The context is shared with the checks below, which must see the full page height again.
  context.measurementPaddingReserve = 0;

  // A list of one line above a panel that closes in full needs the line,
  // the closing space and the list's spacing after; a longer list only its
  // first line.
  const auto one = Items(1);
  const auto two = Items(2);
  const BulletListBlock oneLine(&one, style, std::nullopt, PdfAlign::Left);
  const BulletListBlock twoLines(&two, style, std::nullopt, PdfAlign::Left);
  EXPECT_DOUBLE_EQ(MeasureListFirstVisual(context, oneLine, width), 20);
  // Takes effect through its lifetime, so it needs a name and has to come after the check without
  // closing space; a temporary would end at once.
  const ClosingSpaceMeasurementScope closing(context, ContainerClosingSpace{5, true});
  // The only line is also the last: 20 for the line, 5 of closing space and 4 after the list.
  EXPECT_DOUBLE_EQ(MeasureListFirstVisual(context, oneLine, width), 29);
  // The first of two lines is not the last, so neither the closing space nor the spacing after the
  // list is added to it.
  EXPECT_LE(MeasureListFirstVisual(context, twoLines, width), 20 + 1e-9);
}

}  // namespace
}  // namespace list_flow_test
}  // namespace marlune::pdf
