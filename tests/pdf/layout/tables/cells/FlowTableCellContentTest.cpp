/*
 * Checks how a table cell's content is placed, clipped, turned and linked when it is painted onto
 * a page. The tests build a cell, wrap its text, describe the painting with fixed coordinates and
 * then inspect the page's content stream, annotations, images, fonts or warnings. Page coordinates
 * grow upwards: the cells start at x 100 with their top at y 700, so a cell's bottom is 700 less
 * its height. Expected numbers follow from that origin and the 2 pt paddings, so changing a shared
 * helper shifts expectations in many tests.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../../../images/ImageTestSupport.h"
#include "core/office/OfficeTransform.h"
#include "pdf/layout/graphics/EffectGroups.h"
#include "pdf/layout/lines/RichLineMetrics.h"
#include "pdf/layout/passes/LayoutContext.h"
#include "pdf/layout/passes/LayoutPageLifecycle.h"
#include "pdf/layout/tables/TableTestSupport.h"
#include "pdf/layout/tables/cells/FlowTableCellContent.h"
#include "pdf/layout/tables/cells/OrientedTableCellContent.h"
#include "pdf/layout/tables/cells/TableCellGeometry.h"
#include "pdf/layout/tables/cells/TableCellText.h"
#include "pdf/layout/tables/cells/TableCellTextClip.h"
#include "pdf/layout/text/FontMetricsForOptions.h"
#include "pdf/model/report/PdfConversionReport.h"
#include "pdf/writer/content/ContentStreamBuilder.h"

using namespace tabletest;
using marlune::core::OfficeTransform;

namespace flow_table_cell_content_test {

namespace {

// The page has to be started before anything is painted, since the tests read the current page's
// annotations, images and fonts. A new context per painting keeps the content of one case out of
// the next.
std::unique_ptr<LayoutContext> PageContext() {
  auto options = std::make_shared<PdfCreateOptions>();
  options->SetDefaultFontSize(Pt(10));
  LayoutContextInputs inputs;
  inputs.Options = options;
  auto context = std::make_unique<LayoutContext>(std::move(inputs));
  StartPage(*context, options);
  return context;
}

// 2 pt paddings all round.
PdfTableStylePtr Style() {
  auto style = std::make_shared<PdfTableStyle>();
  style->SetCellPaddingX(Pt(2));
  style->SetCellPaddingY(Pt(2));
  return style;
}

// The width is that of the text, not of the cell, so callers take off the paddings themselves: 36
// for a 40 pt cell, 76 for an 80 pt one. Font size and line height match those set for painting;
// if they differed, the measured lines would not be the painted ones.
std::shared_ptr<const TableCellTextLayout> Wrap(const TableCellLayout& cell, double width) {
  TableCellTextRequest request;
  request.AvailableWidth = width;
  request.FontSize = 10;
  request.LineHeight = 14;
  return CreateTableCellTextLayout(cell, request);
}

// The style, cell and layout are kept as plain pointers, so they must outlive the returned value;
// do not pass temporaries. The line count covers the whole layout, and tests of continued rows set
// the start line and count themselves.
FlowTableCellPaint Paint(const PdfTableStyle& style, const TableCellLayout& cell,
                         const TableCellTextLayout& layout, double width, double height) {
  FlowTableCellPaint paint;
  paint.Style = &style;
  paint.Cell = &cell;
  paint.Layout = &layout;
  paint.LineCount = layout.LineCount();
  paint.CellX = 100;
  paint.RowTop = 700;
  paint.CellWidth = width;
  paint.CellHeight = height;
  paint.FontSize = 10;
  paint.Leading = 14;
  return paint;
}

// Only the rectangle matters to the transform test, so the target and the text stay unset.
PdfWriter::LinkAnnotation Link(double x1, double y1, double x2, double y2) {
  PdfWriter::LinkAnnotation link;
  link.X1 = x1;
  link.Y1 = y1;
  link.X2 = x2;
  link.Y2 = y2;
  return link;
}

// Expected operators are formatted by the writer's own routine, so the string searches do not
// depend on how it rounds or trims numbers.
std::string F(double value) {
  return ContentStreamBuilder::F(value);
}

// Takes the lower left corner and the size, as the PDF "re" operator does. A cell's y is therefore
// its top less its height, such as 700 - 18 = 682.
std::string ClipOf(double x, double y, double width, double height) {
  return F(x) + " " + F(y) + " " + F(width) + " " + F(height) + " re W n\n";
}

}  // namespace

TEST(FlowTableCellContent, PlacesTheTextFrameByAlignmentAndSegment) {
  const auto context = PageContext();
  auto style = Style();
  style->SetCellVerticalAlignments({{{0, 0}, PdfCellVerticalAlign::Middle}});
  // The layout is assembled by hand, with two empty lines of exactly 12 pt and 5 pt above the
  // first, so the placement sums do not depend on font measurement.
  TableCellTextLayoutParts parts;
  parts.Lines.resize(2);
  parts.LineHeights = {12, 12};
  parts.TopSpacing = 5;
  const TableCellTextLayout layout(std::move(parts));
  const TableCellLayout cell = TableCellLayout::FromCell(*Cell(u"x"), 0, 1, 1);
  // 12 pt of content in a 40 pt cell: 12 pt above the text, its top 14 pt down.
  FlowTableCellPaint paint = Paint(*style, cell, layout, 80, 40);
  // Painting starts at the second line, as it does when a row continues on another page. The
  // paddings leave 40 - 4 = 36 pt for a 12 pt line, so centring puts (36 - 12) / 2 = 12 pt above
  // it, and with the top padding the text starts 14 pt down.
  paint.StartLine = 1;
  paint.LineCount = 1;
  const FlowTableCellTextFrame middle = PrepareFlowTableCellTextFrame(*context, paint);
  EXPECT_EQ(middle.LineCount, 1);
  EXPECT_DOUBLE_EQ(middle.VerticalOffset, 12);
  EXPECT_DOUBLE_EQ(middle.TextTop, 700 - 14);
  EXPECT_DOUBLE_EQ(middle.ContentWidth, 76);
  // A continuation segment has no top spacing; the first one has.
  const double ascender =
      GetAscenderForOptions(PdfStandardFont::Helvetica, context->currentOptions.get(), 10);
  EXPECT_DOUBLE_EQ(middle.FirstBaseline, 700 - 14 - ascender);
  paint.StartLine = 0;
  paint.LineCount = 2;
  style->SetCellVerticalAlignments({});
  const FlowTableCellTextFrame first = PrepareFlowTableCellTextFrame(*context, paint);
  EXPECT_DOUBLE_EQ(first.VerticalOffset, 0);
  EXPECT_DOUBLE_EQ(first.FirstBaseline, 700 - 2 - 5 - ascender);
  // Lines that do not fit the box are left to the next segment, unless the
  // style lets the clip hide them; a given offset replaces the alignment.
  paint.CellHeight = 20;
  // The 20 pt cell leaves 16 pt inside, while the first line needs 5 + 12 = 17 pt, so not even one
  // line is taken.
  EXPECT_EQ(PrepareFlowTableCellTextFrame(*context, paint).LineCount, 0);
  style->ClipCellTextToRowHeight = true;
  EXPECT_EQ(PrepareFlowTableCellTextFrame(*context, paint).LineCount, 2);
  // The explicit 3 pt offset adds to the 2 pt top padding, which puts the text 5 pt below the row
  // top.
  paint.VerticalOffset = 3;
  EXPECT_DOUBLE_EQ(PrepareFlowTableCellTextFrame(*context, paint).TextTop, 700 - 5);
}

TEST(FlowTableCellContent, ClipsTextBeyondItsLineOrAtTheInkedEdge) {
  // The word has no place to break, so it stays a single line wider than the 36 pt text width. The
  // assertions below make sure of both before the clip is compared.
  const std::u16string word = u"Cokuzunbirkelimesigmaz";
  for (const bool inked : {false, true}) {
    const auto context = PageContext();
    auto style = Style();
    style->ClipCellContent = inked;
    PdfTextRun::Parameters run;
    run.text = word;
    const TableCellLayout cell =
        TableCellLayout::FromCell(*RunsCell({PdfTextRun::Create(run)}, true), 0, 1, 1);
    const auto layout = Wrap(cell, 36);
    ASSERT_EQ(layout->LineCount(), 1);
    const double lineWidth = MeasureRichLineWidth(layout->Lines()[0]);
    ASSERT_GT(lineWidth, 36);
    EXPECT_EQ(RenderFlowTableCellContent(*context, Paint(*style, cell, *layout, 40, 18)), 1);
    // With content clipping on, the clip is the cell box itself. Otherwise it starts as the box
    // grown by 2 pt on all sides (98, 680, height 18 + 4 = 22), and its right edge moves out to
    // the end of the line plus 2 pt, counted from the text's left edge at 102.
    const std::string expected =
        inked ? ClipOf(100, 682, 40, 18) : ClipOf(98, 680, 102 + lineWidth + 2 - 98, 22);
    EXPECT_NE(context->content.find(expected), std::string::npos) << expected << "\n" << context->content;
    EXPECT_TRUE(context->PageDirty());
  }
}

TEST(FlowTableCellContent, KeepsOverflowingLinesOnlyWhereTheClipShowsThem) {
  const auto context = PageContext();
  auto style = Style();
  style->ClipCellTextToRowHeight = true;
  std::u16string text;
  // Builds the lines L0 to L9 with forced breaks, so the line count does not depend on the width
  // and each line can be found by its digit.
  for (int i = 0; i < 10; ++i) text += (i ? u"\nL" : u"L") + std::u16string(1, char16_t(u'0' + i));
  const TableCellLayout cell = TableCellLayout::FromCell(*Cell(text), 0, 1, 1);
  const auto layout = Wrap(cell, 76);
  ASSERT_EQ(layout->LineCount(), 10);
  // Ten 14 pt lines in a 50 pt box: all are painted, those below the clip empty.
  EXPECT_EQ(RenderFlowTableCellContent(*context, Paint(*style, cell, *layout, 80, 50)), 10);
  // Text starts at 698 and the cell ends at 650. L3 spans 656 to 642 and crosses that edge, so it
  // must still be written, whereas L5 starts at 628 and can be left out.
  const std::string& content = context->content;
  EXPECT_NE(content.find("<4C30"), std::string::npos) << content;  // L0
  EXPECT_NE(content.find("<4C33"), std::string::npos) << content;  // L3, cut by the clip
  EXPECT_EQ(content.find("<4C35"), std::string::npos) << content;  // L5, wholly below it
  EXPECT_EQ(content.find("<4C39"), std::string::npos) << content;
}

TEST(FlowTableCellContent, TurnsQuarterTurnedCellsInsideTheirClip) {
  for (const int rotation : {90, -90}) {
    const auto context = PageContext();
    const auto style = Style();
    PdfTextRun::Parameters linked;
    // Just the first of the two runs is linked, so the annotation covers the start of the line.
    // That makes it possible to tell from its position which way the text reads.
    linked.text = u"Baglanti";
    linked.linkUri = u"https://example.com/";
    PdfTextRun::Parameters rest;
    rest.text = u" ve uzunca bir aciklama metni";
    PdfTableCell::Parameters parameters;
    parameters.Runs = {PdfTextRun::Create(linked), PdfTextRun::Create(rest)};
    parameters.TextRotation = rotation;
    const TableCellLayout cell = TableCellLayout::FromCell(PdfTableCell(parameters), 0, 1, 1);
    const auto layout = Wrap(cell, 56);
    // A 60 x 100 cell: the text wraps at 100 less the paddings.
    FlowTableCellPaint paint = Paint(*style, cell, *layout, 60, 100);
    EXPECT_EQ(RenderFlowTableCellContent(*context, paint), 1);
    const std::string& content = context->content;
    // For 90 degrees a point (x, y) of the turned frame goes to (160 - y, 600 + x), so the text
    // starts at the cell's bottom and runs up. For -90 degrees it goes to (100 + y, 700 - x),
    // starting at the top and running down.
    const std::string turn = rotation == 90 ? "0 1 -1 0 160 600 cm\n" : "0 -1 1 0 100 700 cm\n";
    // The clip has to come before the turn: its rectangle is in page coordinates and would be
    // turned as well if it were written inside the group. The two closing operators at the end
    // restore the turn first, then the clip.
    const std::size_t clip = content.find("q\n" + ClipOf(100, 600, 60, 100));
    const std::size_t group = content.find("q\n" + turn);
    ASSERT_NE(clip, std::string::npos) << content;
    ASSERT_NE(group, std::string::npos) << content;
    EXPECT_LT(clip, group);
    EXPECT_TRUE(content.ends_with("Q\nQ\n")) << content;
    // The link turns with the text: taller than wide, on the first line's
    // side of the cell, reading up from the bottom or down from the top.
    const auto& links = context->currentPage->Annotations;
    ASSERT_EQ(links.size(), 1u);
    const auto& link = links[0];
    EXPECT_GT(link.Y2 - link.Y1, link.X2 - link.X1);
    // The middle of the cell is x = 130. The first line lies near the top of the turned frame,
    // which becomes the left side at 90 degrees and the right side at -90. Its start sits one 2 pt
    // padding inside the cell: 600 + 2 or 700 - 2.
    if (rotation == 90) {
      EXPECT_LT(link.X1, 130);
      EXPECT_NEAR(link.Y1, 602, 0.5);
    } else {
      EXPECT_GT(link.X2, 130);
      EXPECT_NEAR(link.Y2, 698, 0.5);
    }
    // A later segment of the row paints nothing of it.
    paint.StartLine = 1;
    EXPECT_EQ(RenderFlowTableCellContent(*context, paint), 0);
  }
  // The box is given by its left, top, width and height, so the offsets are the right edge 10 + 60
  // = 70 and the bottom 100 - 40 = 60.
  EXPECT_EQ(GetOrientedTableCellTransform(90, {10, 100, 60, 40}), OfficeTransform(0, 1, -1, 0, 70, 60));
}

// A turned cell's text is checked against its clip as the turned text sees
// it: a line cut across the cell's edge is reported, text that fits is not.
TEST(FlowTableCellContent, TurnedCellTextCutByItsClipIsReported) {
  struct Case {
    const char16_t* text;
    double width;
    double height;
    bool cut;
  };
  // The height is the length available to a turned line. The short word has 100 - 4 = 96 pt and
  // fits, while the long sentence gets 30 - 4 = 26 pt and cannot be shown whole.
  const Case cases[] = {{u"Kisa", 50, 100, false},
                        {u"Baglanti ve uzunca bir aciklama metni burada biter", 50, 30, true}};
  for (const Case& c : cases) {
    auto options = std::make_shared<PdfCreateOptions>();
    options->SetDefaultFontSize(Pt(10));
    const auto report = std::make_shared<PdfConversionReport>();
    // The report has to be attached to the options before the context is built and the cell
    // painted, as the warnings are read from it afterwards.
    options->ReportDiagnosticsTo(report, "Test");
    LayoutContextInputs inputs;
    inputs.Options = options;
    LayoutContext context(std::move(inputs));
    StartPage(context, options);
    const auto style = Style();
    PdfTableCell::Parameters parameters;
    parameters.Runs = {PdfTextRun::Normal(c.text)};
    parameters.TextRotation = 90;
    const TableCellLayout cell = TableCellLayout::FromCell(PdfTableCell(parameters), 0, 1, 1);
    const auto layout = Wrap(cell, c.height - 4);
    RenderFlowTableCellContent(context, Paint(*style, cell, *layout, c.width, c.height));
    // Other kinds of warning may be in the report as well, so just the paint codes are compared.
    // The cut case expects exactly one of them, however many lines are affected.
    std::vector<std::string> paint;
    for (const PdfConversionWarning& warning : *report->Warnings())
      if (warning.Code().find("-paint-") != std::string::npos) paint.push_back(warning.Code());
    if (c.cut) {
      EXPECT_EQ(paint, std::vector<std::string>{"table-cell-paint-clipped"});
    } else {
      EXPECT_TRUE(paint.empty()) << paint.front();
    }
  }
}

// A turned cell's pictures stack across it with its text, drawn where
// their tokens stand inside the turn, and its row holds the longest one.
TEST(FlowTableCellContent, TurnedCellsTurnTheirPictures) {
  namespace fx = imagetest::fx;
  fx::PngSpec spec;
  spec.Samples = {1, 2, 3};
  PdfTableCell::Parameters parameters;
  parameters.Images = {
      std::make_shared<const PdfTableCellImage>(imagetest::Shared(fx::Png(spec)), Pt(40), Pt(20), nullptr,
                                                std::u16string(u"https://example.com/"), std::nullopt)};
  parameters.TextRotation = 90;
  const TableCellLayout cell = TableCellLayout::FromCell(PdfTableCell(parameters), 0, 1, 1);
  const auto layout = Wrap(cell, 56);
  // The 40 x 20 pt picture stands on its side, so its 40 pt width is what the row height must
  // hold.
  EXPECT_EQ(MeasureTableCellContentHeight(*layout, 0, cell, 1, 14, 56.0), 40);

  const auto context = PageContext();
  const auto style = Style();
  FlowTableCellPaint paint = Paint(*style, cell, *layout, 60, 100);
  RenderFlowTableCellContent(*context, paint);
  const auto& images = context->currentPage->Images;
  ASSERT_EQ(images.size(), 1u);
  // In the turned frame: 2 pt in along the cell, below the 2 pt padding
  // across it (the frame is 60 high there).
  EXPECT_EQ(images[0].X, 2);
  EXPECT_EQ(images[0].Y, 38);
  // The token marks where the picture is drawn in the content stream. It must lie after the
  // turning matrix and before the two closing operators; outside them the picture would be drawn
  // upright at the wrong place.
  ASSERT_TRUE(images[0].InlineDrawToken);
  const std::string& content = context->content;
  const std::size_t turn = content.find("0 1 -1 0 160 600 cm\n");
  const std::size_t token = content.find(*images[0].InlineDrawToken);
  ASSERT_NE(turn, std::string::npos) << content;
  EXPECT_GT(token, turn);
  EXPECT_LT(token, content.rfind("Q\nQ\n"));
  const auto& links = context->currentPage->Annotations;
  ASSERT_EQ(links.size(), 1u);
  // In the turned frame the picture covers x 2 to 42 and y 38 to 58. The turn maps this to x 160 -
  // 58 = 102 up to 160 - 38 = 122, and y 600 + 2 = 602 up to 600 + 42 = 642.
  EXPECT_EQ(std::vector<double>({links[0].X1, links[0].Y1, links[0].X2, links[0].Y2}),
            std::vector<double>({102, 602, 122, 642}))
      << "the link turns with the picture";

  // A repeated header row does not paint them again.
  const auto again = PageContext();
  paint.SkipObjects = true;
  RenderFlowTableCellContent(*again, paint);
  EXPECT_TRUE(again->currentPage->Images.empty());
}

TEST(FlowTableCellContent, EffectGroupsMoveTheirLinksAndClipWidens) {
  const auto context = PageContext();
  auto& links = context->currentPage->Annotations;
  // A link that is on the page before the group starts must keep its place, so the group may move
  // just those its painter adds.
  links.push_back(Link(0, 0, 5, 5));
  RenderOpaqueEffectGroupInline(
      *context, [&] { links.push_back(Link(10, 20, 30, 25)); }, OfficeTransform(0, 1, -1, 0, 100, 0));
  ASSERT_EQ(links.size(), 2u);
  EXPECT_DOUBLE_EQ(links[0].X2, 5);  // added before: not moved
  // The matrix sends (x, y) to (100 - y, x). The link from (10, 20) to (30, 25) therefore covers x
  // 75 to 80 and y 10 to 30. Its corners swap order in x, so they have to be sorted again after
  // the turn.
  EXPECT_DOUBLE_EQ(links[1].X1, 75);
  EXPECT_DOUBLE_EQ(links[1].X2, 80);
  EXPECT_DOUBLE_EQ(links[1].Y1, 10);
  EXPECT_DOUBLE_EQ(links[1].Y2, 30);
  EXPECT_EQ(context->content, "q\n0 1 -1 0 100 0 cm\nQ\n");
  // The identity writes no "cm"; a singular transform drops the links.
  RenderOpaqueEffectGroupInline(
      *context, [] {}, OfficeTransform());
  EXPECT_TRUE(context->content.ends_with("Q\nq\nQ\n"));
  // This matrix flattens all x values to 0, leaving a link without area. The index 1 tells where
  // to begin, so the first link is outside the transform and survives.
  TransformCanvasRectangles(links, 1, OfficeTransform(0, 0, 0, 1, 0, 0));
  EXPECT_EQ(links.size(), 1u);
  // A failing painter still closes its group.
  EXPECT_THROW(RenderOpaqueEffectGroupInline(
                   *context, [] { throw std::runtime_error("x"); }, OfficeTransform()),
               std::runtime_error);
  // The closing operator must be written even while the exception passes through; without it the
  // saved graphics state would stay open for whatever is painted next.
  EXPECT_TRUE(context->content.ends_with("q\nQ\n"));

  // The two lines start at 0 and -4 from the text's x of 10 and are 30 and 5 wide, so they reach
  // from 6 to 40. With 2 pt of bleed on both sides the clip grows from 10..30 to 4..42.
  PdfPaintBox clip{10, 0, 20, 10};
  ExpandTableCellTextClip({0, -4}, {30, 5}, 10, clip);
  EXPECT_DOUBLE_EQ(clip.X, 4);
  EXPECT_DOUBLE_EQ(clip.Right(), 42);
}

// A paragraph's runs that the cell's runs hold are marked with them; runs of
// a paragraph the cell's runs lack, or hold in another order, still mark
// their own faces.
TEST(FlowTableCellContent, MarksTheFacesOfEveryParagraphRun) {
  const auto styled = [](PdfStandardFont font, bool bold) {
    PdfTextRun::Parameters run;
    run.text = u"Hane";
    run.standardFont = font;
    run.bold = bold;
    return PdfTextRun::Create(run);
  };
  // The same run objects are put into both the cell's run list and the paragraphs, so a paragraph
  // can hold exactly the runs of its cell. The three differ in face, which makes each one visible
  // in the list of used fonts.
  const PdfTextRunPtr plain = styled(PdfStandardFont::Helvetica, false);
  const PdfTextRunPtr courier = styled(PdfStandardFont::Courier, true);
  const PdfTextRunPtr times = styled(PdfStandardFont::TimesRoman, false);
  struct Case {
    const char* Name;
    PdfRunList CellRuns;
    std::vector<PdfRunList> Paragraphs;
    std::vector<PdfStandardFont> Used;
  };
  // The used fonts are compared in order of first use. In "other order" Helvetica is expected
  // first although the Courier paragraph leads: the cell's own run list is marked ahead of what
  // the paragraphs add, and a face already marked is not listed again.
  const std::vector<Case> cases = {
      {"held",
       {plain, PdfTextRun::LineBreak(), courier},
       {{plain}, {courier}},
       {PdfStandardFont::Helvetica, PdfStandardFont::CourierBold}},
      {"own runs",
       {plain},
       {{plain}, {courier, times}},
       {PdfStandardFont::Helvetica, PdfStandardFont::CourierBold, PdfStandardFont::TimesRoman}},
      {"other order",
       {plain, courier},
       {{courier}, {plain, times}},
       {PdfStandardFont::Helvetica, PdfStandardFont::CourierBold, PdfStandardFont::TimesRoman}},
  };
  for (const Case& c : cases) {
    const auto context = PageContext();
    const auto style = Style();
    std::vector<PdfTableCellParagraphPtr> paragraphs;
    for (const PdfRunList& runs : c.Paragraphs) paragraphs.push_back(Paragraph(runs));
    PdfTableCell::Parameters parameters;
    parameters.Runs = c.CellRuns;
    parameters.Paragraphs = paragraphs;
    const TableCellLayout cell = TableCellLayout::FromCell(PdfTableCell(parameters), 0, 1, 1);
    const auto layout = Wrap(cell, 200);
    RenderFlowTableCellContent(*context, Paint(*style, cell, *layout, 200, 100));
    EXPECT_EQ(context->currentPage->UsedFonts.InOrder(), c.Used) << c.Name;
  }
}

// A cell that is a link as a whole: one annotation over its box inside the
// paddings (with the 2 pt text bleed), its runs' own links dropped, and its
// destination placed once however often its row is painted.
TEST(FlowTableCellContent, ALinkedCellIsOneAnnotationAndItsDestinationIsPlacedOnce) {
  struct Case {
    const char* name;
    PdfTableCellTargets targets;
    std::optional<std::u16string> uri;
    std::optional<std::u16string> destination;
    std::u16string contents;
  };
  // The first target also names a destination but gives no link text, so the annotation takes the
  // joined text of the cell's runs. The second has its own link text, which replaces the cell's,
  // and no destination to place.
  PdfTableCellTargets toUri;
  toUri.LinkUri = u"https://example.com/cell";
  toUri.NamedDestinationName = u"cell-a";
  PdfTableCellTargets toBookmark;
  toBookmark.LinkDestinationName = u"chapter";
  toBookmark.LinkContents = u"Go to the chapter";
  const std::vector<Case> cases{
      {"uri", toUri, u"https://example.com/cell", std::nullopt, u"Own link and text"},
      {"bookmark", toBookmark, std::nullopt, u"chapter", u"Go to the chapter"},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    PdfTextRun::Parameters linked;
    linked.text = u"Own link";
    linked.linkUri = u"https://example.com/run";
    PdfTableCell::Parameters parameters;
    parameters.Runs = {PdfTextRun::Create(linked), PdfTextRun::Normal(u" and text")};
    parameters.Targets = test.targets;
    const TableCellLayout cell = TableCellLayout::FromCell(PdfTableCell(parameters), 0, 1, 1);
    const auto layout = Wrap(cell, 196);
    const auto context = PageContext();
    const auto style = Style();
    const FlowTableCellPaint paint = Paint(*style, cell, *layout, 200, 30);
    RenderFlowTableCellContent(*context, paint);
    // The same cell is painted twice on one page, as a repeated row would be. Each painting adds
    // its annotation, but a destination name must stay unique, so the second painting leaves it
    // out.
    RenderFlowTableCellContent(*context, paint);
    const auto& links = context->currentPage->Annotations;
    ASSERT_EQ(links.size(), 2u) << "one per painting, none for the run's own link";
    // Across, the text area 102..298 plus 2 pt on both sides gives 100..300. Upwards, the cell's
    // 670..700 plus 2 pt on both sides gives 668..702.
    EXPECT_EQ(std::vector<double>({links[0].X1, links[0].Y1, links[0].X2, links[0].Y2}),
              std::vector<double>({100, 668, 300, 702}));
    EXPECT_EQ(links[0].Uri, test.uri);
    EXPECT_EQ(links[0].DestinationName, test.destination);
    EXPECT_EQ(links[0].Contents, test.contents);
    const auto& destinations = context->currentPage->NamedDestinations;
    ASSERT_EQ(destinations.size(), test.targets.NamedDestinationName ? 1u : 0u);
    if (!destinations.empty()) {
      EXPECT_EQ(destinations[0].Name, u"cell-a");
      // The destination points at the top of the row, so following it brings the whole cell into
      // view.
      EXPECT_EQ(destinations[0].Y, 700);
    }
  }
}

}  // namespace flow_table_cell_content_test
