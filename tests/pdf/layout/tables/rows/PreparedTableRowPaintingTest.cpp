/*
 * Paints the rows of small tables onto a real layout page and checks the content stream text that
 * comes out. Each test sets only the style features it is about, builds a Painted, which prepares
 * the geometry and the merged-cell flow, and then paints whole rows or hand-made row segments. The
 * expected operators are built with the same ContentStreamBuilder as the real output, so the
 * checks compare exact substrings, with positions worked out from the prepared row heights. Flow
 * and deferred borders carry over from one painted row to the next, so row order matters within a
 * test. Collapsed and deferred borders reach the page only when a test flushes or appends them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "pdf/layout/graphics/borders/CollapsedTableBorders.h"
#include "pdf/layout/graphics/shapes/ShapePaths.h"
#include "pdf/layout/passes/LayoutContext.h"
#include "pdf/layout/passes/LayoutPageLifecycle.h"
#include "pdf/layout/tables/TableBorderPreparation.h"
#include "pdf/layout/tables/TableGeometry.h"
#include "pdf/layout/tables/TableTestSupport.h"
#include "pdf/layout/tables/rows/PreparedTableRowPainting.h"
#include "pdf/layout/tables/rows/TableCellDataBarsAndIcons.h"
#include "pdf/writer/content/ContentStreamBuilder.h"

using namespace tabletest;
using marlune::core::OfficeColor;

namespace prepared_table_row_painting_test {

namespace {

// Within a test each painted role, such as header fill, separator or cell border, gets its own
// colour, so finding a colour operator in the content tells which role produced it.
const OfficeColor kRed(255, 0, 0);
const OfficeColor kBlue(0, 0, 255);
const OfficeColor kGreen(0, 255, 0);

// The page has to be started before anything is painted: the tests read the output from
// context->content and the fonts from context->currentPage. The 10 pt default font size is what
// row heights follow from, which is why tests read heights from the geometry instead of writing
// them down.
std::unique_ptr<LayoutContext> PageContext() {
  auto options = std::make_shared<PdfCreateOptions>();
  options->SetDefaultFontSize(Pt(10));
  LayoutContextInputs inputs;
  inputs.Options = options;
  auto context = std::make_unique<LayoutContext>(std::move(inputs));
  StartPage(*context, options);
  return context;
}

// A style without the default colours, so that only what a test sets paints.
PdfTableStylePtr PlainStyle(std::int32_t headerRows = 0) {
  // Fills and the border colour are optional values, and an empty one means the painter draws
  // nothing for that role. A test then switches on a single role by assigning its colour.
  auto style = std::make_shared<PdfTableStyle>();
  style->SetHeaderRowCount(headerRows);
  style->BorderColor.reset();
  style->HeaderFill.reset();
  style->FooterFill.reset();
  style->AlternateRowFill.reset();
  return style;
}

// A table laid out at two 100 pt columns (or the widths given) and painted
// row by row from y 700 down, as a fragment painter would.
struct Painted {
  // Table is set in the initializer list because the constructor body prepares Geometry from it,
  // and Flow in turn needs the style and column count of Geometry. Deferred gathers the borders
  // that the row painter holds back; it is not part of the page until a test appends it.
  std::shared_ptr<TableBlock> Table;
  PreparedTableGeometry Geometry;
  TableSpanFlow Flow;
  std::string Deferred;

  Painted(LayoutContext& context, const PdfTableRows& rows, const PdfTableStylePtr& style, double width = 200)
      : Table(tabletest::Table(rows, style)) {
    // The prepared style in Geometry.Style can differ from the one passed in: preparation clears
    // CollapseBorders, for example. Painting and the flow therefore work from the prepared style.
    Geometry = PrepareTableGeometry(context, *Table, PreparePairedTableBorders(*Table, Table->Style()), width,
                                    true, true);
    const auto rowCount = static_cast<std::int32_t>(rows.size());
    // The last two arguments bound the body rows, the end being exclusive. Three rows with one
    // header and no footer give 1 and 3, so rows 1 and 2 can hold flowing merged cells, while
    // header and footer rows stay outside the flow.
    Flow = TableSpanFlow(*Table, *Geometry.Style, Geometry.ColumnCount(), style->HeaderRowCount(),
                         rowCount - style->FooterRowCount());
  }

  // The whole row.
  TableRowSegment Row(std::int32_t row) const {
    // StartLine and IsRepeat keep their defaults, which describe a row painted from its first line
    // and not repeated. The segment is returned by value, so a test can change its start, line
    // count or height to get a part of the row without touching the geometry.
    TableRowSegment segment;
    segment.Row = row;
    segment.LineCount = Geometry.Rows.LineCounts[row];
    segment.Height = Geometry.Rows.Heights[row];
    segment.IsHeader = row < Geometry.Style->HeaderRowCount();
    return segment;
  }

  // The request points at this object's own Flow and Deferred, so each call moves the flow on and
  // may add to the buffer. With X at 50 and the default width of 200, the columns start at 50 and
  // 150 and the table ends at 250, the numbers found in the expected strings. A null collector
  // leaves borders to be painted without collapsing.
  void Paint(LayoutContext& context, const TableRowSegment& segment, double top,
             CollapsedTableBorders* collector = nullptr) {
    PaintPreparedTableRowRequest paint;
    paint.Geometry = &Geometry;
    paint.SpanFlow = &Flow;
    paint.Segment = &segment;
    paint.X = 50;
    paint.Top = top;
    paint.DeferredBorders = &Deferred;
    paint.CollapsedBorders = collector;
    PaintPreparedTableRow(context, paint);
  }

  // Every row whole, one below the other.
  void PaintAll(LayoutContext& context, CollapsedTableBorders* collector = nullptr) {
    // Page y grows upwards, so the top of a row is 700 less the heights of the rows before it.
    // Rows must be painted in ascending order for the flow to admit merged cells at their first
    // row.
    double top = 700;
    for (std::int32_t row = 0; row < Geometry.Rows.RowCount(); ++row) {
      Paint(context, Row(row), top, collector);
      top -= Geometry.Rows.Heights[row];
    }
  }
};

// Expected numbers go through the writer's own formatter, so rounding and trailing digits agree
// with the painted text.
std::string F(double value) {
  return ContentStreamBuilder::F(value);
}

// Here y is the bottom edge of the rectangle, not the top: a 40 pt segment painted from 700 is
// expected at 660. The colour operator is part of the string, so a match also requires that the
// rectangle directly follows the setting of its colour.
std::string Fill(const OfficeColor& color, double x, double y, double width, double height) {
  std::string text;
  ContentStreamBuilder(text).FillColor(color);
  return text + F(x) + " " + F(y) + " " + F(width) + " " + F(height) + " re f";
}

// Colour, line width and path must stand together in this order to match, so a rule of the right
// position but the wrong width or colour is not found.
std::string Stroke(const OfficeColor& color, double width, double x1, double y1, double x2, double y2) {
  std::string text;
  ContentStreamBuilder(text).StrokeColor(color);
  return text + F(width) + " w\n" + F(x1) + " " + F(y1) + " m " + F(x2) + " " + F(y2) + " l S";
}

bool Has(const std::string& content, const std::string& text) {
  return content.find(text) != std::string::npos;
}

// The search resumes one character after each hit, so overlapping matches count too: "aa" is found
// twice in "aaa".
std::size_t Count(const std::string& content, const std::string& text) {
  std::size_t count = 0;
  for (std::size_t at = content.find(text); at != std::string::npos; at = content.find(text, at + 1)) ++count;
  return count;
}

}  // namespace

// Alternation counts body rows, not table rows: with one header, the second and fourth body rows
// are table rows 2 and 4. Both passes expect the same blue rows, so the absence of a header fill
// must not shift the count.
TEST(PreparedTableRowPainting, FillsHeaderAndAlternateRows) {
  for (const bool headerFill : {true, false}) {
    const auto context = PageContext();
    auto style = PlainStyle(1);
    if (headerFill) style->HeaderFill = kRed;
    style->AlternateRowFill = kBlue;
    Painted table(*context,
                  {{Cell(u"Sira"), Cell(u"Kod")},
                   {Cell(u"1"), Cell(u"a")},
                   {Cell(u"2"), Cell(u"b")},
                   {Cell(u"3"), Cell(u"c")},
                   {Cell(u"4"), Cell(u"d")}},
                  style);
    table.PaintAll(*context);
    const auto& heights = table.Geometry.Rows.Heights;
    const std::string& content = context->content;
    // The header takes its own fill or none, never the alternate one.
    EXPECT_EQ(Has(content, Fill(kRed, 50, 700 - heights[0], 200, heights[0])), headerFill) << content;
    EXPECT_FALSE(Has(content, Fill(kBlue, 50, 700 - heights[0], 200, heights[0])));
    // The second and fourth body rows take the alternate fill.
    std::string blue;
    // Only the colour operator is counted, which gives one hit for each filled row as a row is
    // filled by one rectangle over both columns. A stray alternate fill anywhere in the table
    // would raise the count above 2.
    ContentStreamBuilder(blue).FillColor(kBlue);
    EXPECT_EQ(Count(content, blue), 2u) << content;
    // This is the bottom edge of table row 2. Adding heights[2] moves up to the bottom of row 1,
    // the first body row, which must stay without a fill.
    const double second = 700 - heights[0] - heights[1] - heights[2];
    EXPECT_TRUE(Has(content, Fill(kBlue, 50, second, 200, heights[2]))) << content;
    EXPECT_FALSE(Has(content, Fill(kBlue, 50, second + heights[2], 200, heights[1])));
    // Header text is bold.
    EXPECT_TRUE(context->currentPage->UsedFonts.Contains(PdfStandardFont::HelveticaBold));
  }
}

// The border colour governs the row outlines and the inner column rule at x 150, where the first
// 100 pt column ends. Separators and cell borders have colours of their own and must not depend on
// it, hence the run with no border colour.
TEST(PreparedTableRowPainting, DrawsRulesSeparatorsAndCellBordersWithOrWithoutABorderColor) {
  for (const bool ruled : {true, false}) {
    const auto context = PageContext();
    auto style = PlainStyle();
    if (ruled) style->BorderColor = kRed;
    style->RowSeparatorColor = kGreen;
    style->SetRowSeparatorWidth(Pt(1));
    auto border = std::make_shared<PdfCellBorder>();
    border->SetColor(kBlue);
    // Cell keys are row first, then column, both from 0, so {1, 1} is the cell "d". Its border is
    // expected at x 150 with width 100, as a single rectangle because its four sides are alike.
    style->SetCellBorders({{{1, 1}, border}});
    Painted table(*context, {{Cell(u"a"), Cell(u"b")}, {Cell(u"c"), Cell(u"d")}}, style);
    table.PaintAll(*context);
    const double h0 = table.Geometry.Rows.Heights[0];
    const double h1 = table.Geometry.Rows.Heights[1];
    const std::string& content = context->content;
    std::string rect;
    ContentStreamBuilder(rect).StrokeColor(kRed);
    rect += "0.5 w\n50 " + F(700 - h0) + " 200 " + F(h0) + " re S";
    EXPECT_EQ(Has(content, rect), ruled) << content;
    EXPECT_EQ(Has(content, Stroke(kRed, 0.5, 150, 700, 150, 700 - h0)), ruled);
    // Separators under every row and the cell's own border are drawn either way.
    EXPECT_TRUE(Has(content, Stroke(kGreen, 1, 50, 700 - h0, 250, 700 - h0))) << content;
    EXPECT_TRUE(Has(content, Stroke(kGreen, 1, 50, 700 - h0 - h1, 250, 700 - h0 - h1)));
    std::string cell;
    ContentStreamBuilder(cell).StrokeColor(kBlue);
    cell += "0.5 w\n150 " + F(700 - h0 - h1) + " 100 " + F(h1) + " re S";
    EXPECT_TRUE(Has(content, cell)) << content;
  }
}

// The header's rule lies below the last header row and the footer's above the first footer row.
// The widths 2, 1.5 and 0.5 differ so that each match identifies one rule.
TEST(PreparedTableRowPainting, SeparatesHeaderAndFooterRowsWithTheirOwnRules) {
  const auto context = PageContext();
  auto style = PlainStyle(1);
  style->SetFooterRowCount(1);
  style->RowSeparatorColor = kGreen;
  style->SetRowSeparatorWidth(Pt(0.5));
  style->HeaderSeparatorColor = kRed;
  style->SetHeaderSeparatorWidth(Pt(2));
  style->FooterSeparatorColor = kBlue;
  style->SetFooterSeparatorWidth(Pt(1.5));
  Painted table(*context, {{Cell(u"h"), Cell(u"h")}, {Cell(u"a"), Cell(u"b")}, {Cell(u"t"), Cell(u"t")}},
                style);
  table.PaintAll(*context);
  const auto& heights = table.Geometry.Rows.Heights;
  const double header = 700 - heights[0];
  const double footer = header - heights[1];
  const std::string& content = context->content;
  EXPECT_TRUE(Has(content, Stroke(kRed, 2, 50, header, 250, header))) << content;
  EXPECT_TRUE(Has(content, Stroke(kBlue, 1.5, 50, footer, 250, footer))) << content;
  // The ordinary separator of the body row falls on the same y as the footer's rule. Both are
  // expected, as the footer's rule is drawn in addition to the separator and does not replace it.
  EXPECT_TRUE(Has(content, Stroke(kGreen, 0.5, 50, footer, 250, footer)));
  EXPECT_TRUE(Has(content, Stroke(kGreen, 0.5, 50, footer - heights[2], 250, footer - heights[2])));
}

TEST(PreparedTableRowPainting, CollapsedBordersFollowTheirPriorities) {
  // The converter leaves the edges between rows to the collector: a
  // Specified side wins over an Unspecified one, an ExplicitNone side hides
  // what it meets. The collector exists because the table collapses its
  // borders before preparation clears the flag.
  for (const auto upperPriority : {PdfCellBorderPriority::Specified, PdfCellBorderPriority::ExplicitNone}) {
    const auto context = PageContext();
    auto style = PlainStyle();
    style->CollapseBorders = true;
    auto upper = std::make_shared<PdfCellBorder>();
    // Clearing the colour of the border as a whole leaves the one side given below as the only
    // coloured one, so the red bottom and the blue top meet on the shared edge without other sides
    // in the way.
    upper->SetColor(std::nullopt);
    upper->Bottom = std::make_shared<PdfCellBorderSide>();
    upper->Bottom->Color = kRed;
    upper->BottomPriority = upperPriority;
    auto lower = std::make_shared<PdfCellBorder>();
    lower->SetColor(std::nullopt);
    lower->Top = std::make_shared<PdfCellBorderSide>();
    lower->Top->Color = kBlue;
    style->SetCellBorders({{{0, 0}, upper}, {{1, 0}, lower}});
    // The flag is checked before Painted is built and again afterwards on the prepared style,
    // since preparation clears it there. Code that decides whether to create a collector has to
    // look at the table's style before that point.
    ASSERT_TRUE(style->CollapseBorders);
    Painted table(*context, {{Cell(u"a")}, {Cell(u"b")}}, style, 100);
    EXPECT_FALSE(table.Geometry.Style->CollapseBorders);
    CollapsedTableBorders collector;
    table.PaintAll(*context, &collector);
    // The edge between the rows is at 700 less the first height. Painting with a collector must
    // leave it undrawn until Flush, when both neighbours have been recorded and their priorities
    // can be compared.
    const double shared = 700 - table.Geometry.Rows.Heights[0];
    EXPECT_FALSE(Has(context->content, F(shared) + " l S")) << context->content;
    collector.Flush(context->content);
    const std::string& content = context->content;
    // With Specified, the red side wins and blue is dropped. With ExplicitNone, the upper side's
    // red is not drawn although it is set, and the blue one it meets is hidden as well, so the
    // edge stays empty.
    const bool red = upperPriority == PdfCellBorderPriority::Specified;
    EXPECT_EQ(Has(content, Stroke(kRed, 0.5, 50, shared, 150, shared)), red) << content;
    EXPECT_FALSE(Has(content, Stroke(kBlue, 0.5, 50, shared, 150, shared))) << content;
  }
}

// Row 1 is filled after row 0 has been painted, so a double border of row 0 drawn at once could be
// partly covered by the red fill below it. The single green border takes the direct path for
// comparison.
TEST(PreparedTableRowPainting, DefersDoubleBordersUntilAfterTheFills) {
  const auto context = PageContext();
  auto style = PlainStyle();
  auto border = std::make_shared<PdfCellBorder>();
  border->SetColor(kBlue);
  border->SetWidth(Pt(1));
  border->SetLineStyle(PdfCellBorderLineStyle::Double);
  auto single = std::make_shared<PdfCellBorder>();
  single->SetColor(kGreen);
  style->SetCellBorders({{{0, 0}, border}, {{0, 1}, single}});
  style->SetCellFills({{{1, 0}, kRed}});
  Painted table(*context, {{Cell(u"a"), Cell(u"b")}, {Cell(u"c"), Cell(u"d")}}, style);
  table.PaintAll(*context);
  std::string blue;
  ContentStreamBuilder(blue).StrokeColor(kBlue);
  std::string green;
  ContentStreamBuilder(green).StrokeColor(kGreen);
  // The double border waits in the deferred buffer, both strokes of each side.
  EXPECT_FALSE(Has(context->content, blue)) << context->content;
  EXPECT_TRUE(Has(context->content, green));
  // Four sides with two strokes each make at least 8 line strokes.
  EXPECT_GE(Count(table.Deferred, " l S"), 8u) << table.Deferred;
  EXPECT_TRUE(Has(table.Deferred, blue));
  // The text is cut to its first nine characters, where the colour is set, because the position
  // and sizes of zero given here are not those of the painted cell.
  const std::size_t fill = context->content.find(Fill(kRed, 50, 0, 0, 0).substr(0, 9));
  EXPECT_NE(fill, std::string::npos);
  // Appending the buffer after the last row is the caller's part of the work. The comparison that
  // follows cannot pass through a missing border, as the buffer was found above to contain the
  // blue stroke.
  context->content += table.Deferred;
  EXPECT_LT(fill, context->content.find(blue));
}

TEST(PreparedTableRowPainting, ACellSpanningColumnsOfASplitRowIsFilledAndBorderedAcrossThem) {
  // Painting only a part of a row must still give a spanning cell its whole
  // width, as its text has: a fill or border over its first column alone
  // would cut through the text on every page the row crosses.
  const auto context = PageContext();
  auto style = PlainStyle();
  style->SetCellFills({{{0, 0}, kRed}});
  auto border = std::make_shared<PdfCellBorder>();
  border->SetColor(kBlue);
  style->SetCellBorders({{{0, 0}, border}});
  std::u16string text;
  for (int i = 0; i < 6; ++i) text += u"Satir\n";
  Painted table(*context, {{Cell(text, 2)}, {Cell(u"x"), Cell(u"y")}}, style);
  ASSERT_GT(table.Geometry.Rows.LineCounts[0], 2);
  for (const std::int32_t start : {0, 2}) {
    TableRowSegment segment = table.Row(0);
    segment.StartLine = start;
    segment.LineCount = 2;
    segment.Height = 40;
    context->content.clear();
    table.Paint(*context, segment, 700);
    EXPECT_TRUE(Has(context->content, Fill(kRed, 50, 660, 200, 40))) << context->content;
    std::string rect;
    ContentStreamBuilder(rect).StrokeColor(kBlue);
    rect += "0.5 w\n50 660 200 40 re S";
    EXPECT_TRUE(Has(context->content, rect)) << context->content;
  }
}

TEST(PreparedTableRowPainting, RoundsTheLastRowOnlyWhereItEnds) {
  const auto context = PageContext();
  auto style = PlainStyle();
  style->BorderColor = kRed;
  style->SetCornerRadius(Pt(6));
  style->SetFixedRowHeights({std::nullopt, Pt(8)});
  Painted table(*context, {{Cell(u"a"), Cell(u"b")}, {Cell(u"c"), Cell(u"d")}}, style);
  // The 6 pt asked for is reduced to 4, half the fixed 8 pt height of the last row, so that the
  // arcs at its top and bottom could not overlap.
  EXPECT_DOUBLE_EQ(table.Geometry.CornerRadius, 4);
  // The last row split in two: square at the bottom of its first part,
  // rounded at the bottom of the part that ends it.
  TableRowSegment first = table.Row(1);
  // No lines and half the height describe a part that stops before the row's text is done, so the
  // row does not end here. Curves show up as the " c " operator; the cell text "c" cannot be
  // mistaken for it because text is written as hex strings.
  first.LineCount = 0;
  first.Height = 4;
  table.Paint(*context, first, 500);
  EXPECT_FALSE(Has(context->content, " c ")) << context->content;
  context->content.clear();
  TableRowSegment last = table.Row(1);
  last.Height = 8;
  table.Paint(*context, last, 300);
  EXPECT_TRUE(Has(context->content, " c ")) << context->content;
  // The first row rounds its top corners.
  context->content.clear();
  table.Paint(*context, table.Row(0), 700);
  EXPECT_TRUE(Has(context->content, " c "));
}

// The merged cell "m" spans two rows, so the last row lists only its second cell. A header
// repeated on a later page must not advance the flow, or body merged cells would be admitted at
// the wrong row.
TEST(PreparedTableRowPainting, RepeatedHeadersAreNotAdmittedToTheMergedCellFlow) {
  const auto context = PageContext();
  auto style = PlainStyle(1);
  style->HeaderFill = kRed;
  Painted table(*context, {{Cell(u"H"), Cell(u"H")}, {Cell(u"m", 1, 2), Cell(u"a")}, {Cell(u"b")}}, style);
  ASSERT_EQ(table.Flow.Spans.size(), 1u);
  TableRowSegment repeat = table.Row(0);
  repeat.IsRepeat = true;
  table.Paint(*context, repeat, 700);
  EXPECT_EQ(table.Flow.NextSpanIndex, 0u);
  EXPECT_TRUE(Has(context->content,
                  Fill(kRed, 50, 700 - table.Geometry.Rows.Heights[0], 200, table.Geometry.Rows.Heights[0])));
  // A body row is admitted; the flowing merged cell is left to its flush.
  context->content.clear();
  table.Paint(*context, table.Row(1), 600);
  EXPECT_EQ(table.Flow.ActiveSpans.size(), 1u);
  EXPECT_FALSE(Has(context->content, "<6D>")) << context->content;  // "m"
  EXPECT_TRUE(Has(context->content, "<61>"));                       // "a"
}

// The debug switches outline each row in magenta, rule its first baseline
// in green and draw the inner column rules in blue; without them nothing of
// it is drawn.
TEST(PreparedTableRowPainting, DebugSwitchesOutlineRowsBaselinesAndColumns) {
  // These are written out here rather than taken from the style because debug marks have fixed
  // colours that no table setting changes.
  const OfficeColor magenta = OfficeColor::FromNormalizedRgb(1, 0, 1, 255);
  const OfficeColor green = OfficeColor::FromNormalizedRgb(0, 0.6, 0, 255);
  const OfficeColor blue = OfficeColor::FromNormalizedRgb(0, 0, 1, 255);
  const auto colour = [](const OfficeColor& color) {
    std::string text;
    ContentStreamBuilder(text).StrokeColor(color);
    return text;
  };
  for (const bool debug : {false, true}) {
    SCOPED_TRACE(debug);
    const auto context = PageContext();
    // The switches are set on the page's current options after the page has started and before the
    // table is prepared and painted. The last three of the five are on, one for each kind of mark
    // checked below.
    if (debug) context->currentOptions->Debug = PdfDebugOptions{false, false, true, true, true};
    auto style = PlainStyle();
    style->BorderColor = kRed;
    // A rule of 0.2 differs from the debug rule of 0.3, and the last two checks show that the
    // debug column rule takes the place of the ordinary one at x 150 instead of being drawn over
    // it.
    style->SetBorderWidth(Pt(0.2));
    Painted table(*context, {{Cell(u"Sira"), Cell(u"Kod")}}, style);
    table.PaintAll(*context);
    const std::string& content = context->content;
    const double height = table.Geometry.Rows.Heights[0];
    EXPECT_EQ(Has(content, colour(magenta) + "0.6 w\n"), debug) << content;
    EXPECT_EQ(Has(content, colour(green) + "0.4 w\n"), debug) << content;
    EXPECT_EQ(Has(content, Stroke(blue, 0.3, 150, 700, 150, 700 - height)), debug) << content;
    EXPECT_EQ(Has(content, Stroke(kRed, 0.2, 150, 700, 150, 700 - height)), !debug) << content;
  }
}

// Worked through for the first cell: the column is 100 wide, less 4 on each side gives 92, and
// half of that is 46, starting at 50 + 4 = 54. The top is 700 - 2 = 698, and the height is the
// row's less both 2 pt paddings. The share of 3 is held to 92, not 276.
TEST(PreparedTableRowPainting, DataBarsFillTheirShareOfTheContentWidthInsideThePaddings) {
  const auto context = PageContext();
  auto style = PlainStyle();
  style->SetCellPaddingX(Pt(4));
  style->SetCellPaddingY(Pt(2));
  auto half = std::make_shared<PdfTableCellDataBar>();
  half->Fraction = 0.5;
  half->Color = kGreen;
  auto over = std::make_shared<PdfTableCellDataBar>();
  over->Fraction = 3;
  over->Color = kRed;
  auto none = std::make_shared<PdfTableCellDataBar>();
  // Fraction is left at its default here, which gives a bar without width; setting a colour alone
  // must not paint anything.
  none->Color = kBlue;
  style->SetCellDataBars({{{0, 0}, half}, {{0, 1}, over}, {{1, 0}, none}});
  Painted table(*context, {{Cell(u"a"), Cell(u"b")}, {Cell(u"c"), Cell(u"d")}}, style);
  table.PaintAll(*context);
  const double height = table.Geometry.Rows.Heights[0] - 4;
  EXPECT_TRUE(Has(context->content, Fill(kGreen, 54, 698 - height, 46, height))) << context->content;
  // A share above the whole is the whole content width; a bar of nothing is not drawn.
  EXPECT_TRUE(Has(context->content, Fill(kRed, 154, 698 - height, 92, height))) << context->content;
  std::string blue;
  ContentStreamBuilder(blue).FillColor(kBlue);
  EXPECT_FALSE(Has(context->content, blue)) << context->content;
}

TEST(PreparedTableRowPainting, IconsStandAtTheContentCornerOfTheFirstSegmentUnderTheText) {
  const auto icon = [](std::string set, std::int32_t index) {
    return std::make_shared<PdfTableCellIcon>(PdfTableCellIcon{std::move(set), index});
  };
  // Builds the whole expected sequence, including the saved state before the colour. The ellipse
  // is placed by its lower edge, so the icon's size is taken from the top given.
  const auto disc = [](const OfficeColor& color, double x, double top) {
    std::string text;
    ContentStreamBuilder builder(text);
    builder.SaveState().FillColor(color);
    AppendEllipsePath(builder, x, top - kTableCellIconSize, kTableCellIconSize, kTableCellIconSize);
    builder.FillPath();
    return text;
  };
  const OfficeColor red = OfficeColor::FromNormalizedRgb(0.86, 0.2, 0.2, 255);
  const OfficeColor amber = OfficeColor::FromNormalizedRgb(0.95, 0.7, 0.1, 255);
  const OfficeColor green = OfficeColor::FromNormalizedRgb(0.2, 0.6, 0.2, 255);
  const auto context = PageContext();
  auto style = PlainStyle();
  style->SetCellPaddingX(Pt(4));
  style->SetCellPaddingY(Pt(2));
  // The lowest icon of a set is red, the middle one amber, the highest (or
  // an index past it) green; a set without a size in its name has three.
  style->SetCellIcons({{{0, 0}, icon("3Arrows", 0)},
                       {{0, 1}, icon("5Quarters", 9)},
                       {{1, 0}, icon("Flags", 1)},
                       {{1, 1}, icon("4Rating", -3)}});
  Painted table(*context,
                {{Cell(u"alpha beta gamma delta epsilon zeta eta theta iota kappa"), Cell(u"b")},
                 {Cell(u"c"), Cell(u"d")}},
                style);
  // The long text has to wrap in its 100 pt column, since a single line could not be split into a
  // first and a later segment.
  ASSERT_GT(table.Geometry.Rows.LineCounts[0], 1);
  TableRowSegment first = table.Row(0);
  first.LineCount = 1;
  first.Height = 20;
  table.Paint(*context, first, 700);
  const std::string& content = context->content;
  EXPECT_TRUE(Has(content, disc(red, 54, 698))) << content;
  EXPECT_TRUE(Has(content, disc(green, 154, 698))) << content;
  // What comes earlier in the stream lies beneath what follows, so the icon must precede the first
  // text object, opened by BT.
  EXPECT_LT(content.find(disc(red, 54, 698)), content.find("BT")) << content;
  EXPECT_EQ(Count(content, " f\n"), 2u) << content;
  // The segment that goes on with later lines shows no icon.
  TableRowSegment rest = table.Row(0);
  rest.StartLine = 1;
  rest.LineCount = table.Geometry.Rows.LineCounts[0] - 1;
  rest.Height = 40;
  context->content.clear();
  table.Paint(*context, rest, 700);
  EXPECT_EQ(Count(context->content, " f\n"), 0u) << context->content;
  table.Paint(*context, table.Row(1), 600);
  EXPECT_TRUE(Has(context->content, disc(amber, 54, 598))) << context->content;
  EXPECT_TRUE(Has(context->content, disc(red, 154, 598))) << context->content;
}

}  // namespace prepared_table_row_painting_test
