/*
 * Tests how the text of a table cell becomes lines: wrapping, paragraph spacing and indents,
 * continuing a layout from a later line, counting the lines that fit a height, and sharing
 * finished layouts between equal cells. Cells are turned into a cell layout first and then laid
 * out under a request that gives the width, font size and line height. Line numbers stay those of
 * the full text throughout, so a continued layout can be indexed like the one it came from. The
 * sharing tests compare layout pointers, not contents.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/Errors.h"
#include "pdf/layout/lines/RichLineMetrics.h"
#include "pdf/layout/tables/TableTestSupport.h"
#include "pdf/layout/tables/TableTextLayoutReuse.h"
#include "pdf/layout/tables/cells/TableCellLayoutCache.h"
#include "pdf/layout/tables/cells/TableCellParagraphRangeText.h"
#include "pdf/layout/tables/cells/TableCellText.h"
#include "pdf/layout/tables/cells/TableCellTextMeasure.h"
#include "pdf/model/PdfContentBuilder.h"
#include "pdf/model/PdfDocument.h"
#include "pdf/model/canvas/PdfCanvasFormFieldItem.h"
#include "pdf/model/forms/PdfInlineFormField.h"
#include "pdf/model/report/PdfConversionReport.h"

using namespace tabletest;

namespace table_cell_text_test {

namespace {

// The font size of 10 and line height of 14 are what the expected heights below build on. The
// options may be null, and the request only borrows them.
TableCellTextRequest Request(double width, PdfCreateOptions* options = nullptr) {
  TableCellTextRequest request;
  request.Options = options;
  request.AvailableWidth = width;
  request.FontSize = 10;
  request.LineHeight = 14;
  return request;
}

TableCellLayout Layout(const PdfTableCellPtr& cell) {
  return TableCellLayout::FromCell(*cell, 0, 1, 1);
}

// Joins the segments of a line so that texts can be compared however the line was cut into
// segments.
std::u16string LineText(const RichLine& line) {
  std::u16string text;
  for (const RichSeg& segment : line.Segments) text += segment.Text();
  return text;
}

// Long enough to wrap at the widths of 100 and 120 used below; a shorter text would leave those
// tests without a second line.
const std::u16string kLongText = u"Teslim edilen malzemelerin listesi ve açıklaması";

}  // namespace

TEST(TableCellText, WrapsPlainRunsAndKeepsNoWrapCellsOnOneLine) {
  const auto empty = CreateTableCellTextLayout(Layout(Cell(u"")), Request(100));
  // An empty cell still has one line and so a height of 14.
  EXPECT_EQ(empty->Lines().size(), 1u);
  EXPECT_DOUBLE_EQ(MeasureTableCellTextHeight(*empty, 0, 10, 14), 14);
  EXPECT_GT(CreateTableCellTextLayout(Layout(Cell(kLongText)), Request(100))->Lines().size(), 1u);
  const TableCellLayout noWrap = Layout(RunsCell({Text(kLongText)}, true));
  // A no-wrap cell stays on one line even where the text is wider than the cell. Only the flag set
  // next lets such a text wrap, and only if it does not fit.
  EXPECT_EQ(CreateTableCellTextLayout(noWrap, Request(100))->Lines().size(), 1u);
  TableCellTextRequest overflowing = Request(100);
  overflowing.WrapOverflowingNoWrap = true;
  const auto wrapped = CreateTableCellTextLayout(noWrap, overflowing);
  EXPECT_GT(wrapped->Lines().size(), 1u);
  // The extra 0.001 allows for rounding when the segment widths are added up.
  for (const RichLine& line : wrapped->Lines()) EXPECT_LE(MeasureRichLineWidth(line), 100.001);
  // List items wrap the same way and keep at least one line.
  EXPECT_GT(CreateListItemTextLayout({Text(kLongText)}, nullptr, Request(100))->Lines().size(), 1u);
  EXPECT_EQ(CreateListItemTextLayout({}, nullptr, Request(100))->Lines().size(), 1u);
  // A short no-wrap text that fits stays as it is.
  EXPECT_EQ(CreateTableCellTextLayout(Layout(RunsCell({Text(u"Kod")}, true)), overflowing)->Lines().size(),
            1u);
  // A run whose advance overflows is refused.
  PdfRunList huge{Text(u"x")->WithHorizontalTextScaling(1.7e308)};
  // The scaling is finite by itself; it is the advance worked out from it that overflows. The
  // exception is caught by hand so that its message can be compared, and ADD_FAILURE covers the
  // case that nothing is thrown.
  try {
    CreateTableCellTextLayout(Layout(RunsCell(huge)), Request(100));
    ADD_FAILURE();
  } catch (const marlune::core::InvalidOperationError& error) {
    EXPECT_STREQ(error.what(),
                 "The requested glyph width and character spacing produce an invalid text advance.");
  }
}

TEST(TableCellText, LaysOutParagraphsWithSpacingIndentsAndAlignment) {
  PdfTableCellParagraph::Fields first;
  first.SpacingBefore = Pt(3);
  first.SpacingAfter = Pt(2);
  first.Align = PdfAlign::Center;
  PdfTableCellParagraph::Fields second;
  second.SpacingBefore = Pt(4);
  second.FirstLineIndent = Pt(10);
  second.LeftIndent = Pt(5);
  const auto cell =
      ParagraphCell({Paragraph({Text(u"Birinci")}, first), Paragraph({Text(kLongText)}, second)});
  const auto layout = CreateTableCellTextLayout(Layout(cell), Request(120));
  ASSERT_NE(layout->ParagraphRanges(), nullptr);
  const auto& ranges = *layout->ParagraphRanges();
  ASSERT_EQ(ranges.size(), 2u);
  EXPECT_EQ(ranges[1].StartLine, 1);
  EXPECT_GT(ranges[1].LineCount, 1);
  // The space before the first paragraph is kept apart as top spacing and is not part of a line's
  // height.
  EXPECT_DOUBLE_EQ(layout->TopSpacing(), 3);
  // The first paragraph's line carries its spacing after and the next one's before.
  EXPECT_DOUBLE_EQ(layout->LineHeights()[0], layout->LineBoxHeights()[0] + 2 + 4);
  EXPECT_EQ((*layout->LineAlignments())[0], PdfAlign::Center);
  // The second paragraph's first line is moved by both indents, 5 + 10 = 15, leaving 120 - 15 =
  // 105 for its text. Its next line keeps only the left indent of 5.
  EXPECT_DOUBLE_EQ((*layout->LineXOffsets())[1], 15);
  EXPECT_DOUBLE_EQ((*layout->LineWidths())[1], 105);
  EXPECT_DOUBLE_EQ((*layout->LineXOffsets())[2], 5);
  EXPECT_TRUE(layout->Lines()[0].Segments.back().Fields().EndsWithHardBreak);

  // Continuing after the second paragraph's first line: placeholders, then
  // the rest without spacing before or first-line indent.
  const auto rest = ContinueTableCellTextLayout(*layout, 2, Layout(cell), Request(120));
  EXPECT_TRUE(rest->Lines()[0].Segments.empty());
  EXPECT_TRUE(rest->Lines()[1].Segments.empty());
  EXPECT_DOUBLE_EQ(rest->LineHeights()[0], 0);
  EXPECT_DOUBLE_EQ(rest->TopSpacing(), 0);
  ASSERT_EQ(rest->ParagraphRanges()->size(), 1u);
  EXPECT_EQ((*rest->ParagraphRanges())[0].StartLine, 2);
  // The rest of the paragraph carries changed values: its spacing before belongs to the part
  // already placed and must not be added a second time.
  EXPECT_EQ((*rest->ParagraphRanges())[0].Paragraph->Values().SpacingBefore, Pt(0));
  EXPECT_DOUBLE_EQ((*rest->LineXOffsets())[2], 5);
  std::u16string remaining;
  for (std::size_t i = 2; i < rest->Lines().size(); ++i) remaining += LineText(rest->Lines()[i]);
  std::u16string expected;
  for (std::size_t i = 2; i < layout->Lines().size(); ++i) expected += LineText(layout->Lines()[i]);
  EXPECT_EQ(remaining, expected);
  // Past the end only the placeholders stay.
  EXPECT_EQ(ContinueTableCellTextLayout(*layout, 10, Layout(cell), Request(120))->Lines().size(), 10u);
}

TEST(TableCellText, CountsTheLinesThatFitAHeight) {
  TableCellTextLayoutParts parts;
  parts.Lines.resize(3);
  parts.LineHeights = {12, 12, 12};
  const TableCellTextLayout layout(std::move(parts));
  // Two lines need 24, so 24.0005 holds both and 23.99 only one.
  EXPECT_EQ(LimitTableCellLineCountToHeight(layout, {0, 10, 12, 24.0005}), 2);
  EXPECT_EQ(LimitTableCellLineCountToHeight(layout, {0, 10, 12, 23.99}), 1);
  EXPECT_EQ(LimitTableCellLineCountToHeight(layout, {1, 10, 12, 0, true}), 2);
  EXPECT_EQ(SliceTableCellLineHeights(layout, 2, 5, 9), (std::vector<double>{12}));
  EXPECT_EQ(SliceTableCellLineHeights(layout, 3, 5, 9), (std::vector<double>{9}));
  // A start past the end still gives one line, so callers do not have to handle an empty slice.
  EXPECT_EQ(SliceTableCellLines(layout, 5, 1).size(), 1u);
  // The layout was built without alignments, which is reported as no value rather than as a list
  // of defaults.
  EXPECT_FALSE(SliceTableCellLineAlignments(layout, 0, 1).has_value());
  // A layout without lines still counts one.
  const TableCellTextLayout none{TableCellTextLayoutParts{}};
  EXPECT_EQ(none.LineCount(), 1);
  // The running heights begin with 0, the top of the first line, and without lines that is the
  // only entry.
  EXPECT_EQ(none.CumulativeHeights(), (std::vector<double>{0}));
}

TEST(TableCellText, ReusesLayoutsOfEqualPlainCellsOnly) {
  PdfCreateOptions options;
  TableTextLayoutReuse reuse(&options);
  const auto a = reuse.Create(Layout(Cell(u"Adet")), Request(50));
  EXPECT_EQ(reuse.Create(Layout(Cell(u"Adet")), Request(50)), a);
  // The width is part of the key, since the same text may break differently at 51 than at 50.
  EXPECT_NE(reuse.Create(Layout(Cell(u"Adet")), Request(51)), a);
  PdfTextRun::Parameters bold;
  bold.text = u"Adet";
  bold.bold = true;
  const PdfRunList boldRun{PdfTextRun::Create(bold)};
  // Each of these differs from a plain short cell in one way: 257 characters where 256 are still
  // taken, a tab, a letter outside ASCII, and a bold run.
  for (const TableCellLayout& fresh : {Layout(Cell(std::u16string(257, u'x'))), Layout(Cell(u"a\tb")),
                                       Layout(Cell(u"ş")), Layout(RunsCell(boldRun))}) {
    EXPECT_FALSE(reuse.CanReuse(fresh));
  }
  EXPECT_TRUE(reuse.CanReuse(Layout(Cell(std::u16string(256, u'x')))));
  PdfCreateOptions reported;
  // Options that report diagnostics switch the sharing off, even for a text that could otherwise
  // be reused.
  reported.ReportDiagnosticsTo(std::make_shared<PdfConversionReport>(), "test");
  EXPECT_FALSE(TableTextLayoutReuse(&reported).CanReuse(Layout(Cell(u"Adet"))));

  // Two cells of the same text citing different notes or showing different
  // fields each keep their own layout, as do cells laid out under a caller's
  // break or hyphenation rules.
  PdfDocument document;
  const auto note = document.DefineFootnote([](PdfContentBuilder& content) {
    content.Document().AddParagraph([](PdfParagraph& p) { p.AddRun(PdfTextRun::Normal(u"Not")); });
  });
  const auto field = std::make_shared<PdfInlineFormField>(
      PdfCanvasFormFieldItem::Text(u"adet", u"1", u"1", 0, 0, 1, 1, 10, nullptr, nullptr), nullptr, nullptr);
  // Both runs show the same text 1, so a key made from the text alone would take them for equal
  // cells.
  for (const PdfTextRunPtr& run : {PdfTextRun::Normal(u"1")->WithFootnoteReference(note),
                                   PdfTextRun::Normal(u"1")->WithFormField(field)}) {
    EXPECT_FALSE(reuse.CanReuse(Layout(RunsCell({run}))));
  }
  PdfCreateOptions breaking;
  breaking.TextLineBreakCallback = [](std::u16string_view) { return std::vector<std::size_t>{}; };
  PdfCreateOptions hyphenating;
  hyphenating.TextHyphenationCallback = [](std::u16string_view) { return std::vector<std::size_t>{}; };
  for (PdfCreateOptions* ruled : {&breaking, &hyphenating}) {
    TableTextLayoutReuse ruledReuse(ruled);
    EXPECT_FALSE(ruledReuse.CanReuse(Layout(Cell(u"Adet"))));
    // Both layouts are alive while they are compared, so different pointers really mean two
    // layouts.
    EXPECT_NE(ruledReuse.Create(Layout(Cell(u"Adet")), Request(50)),
              ruledReuse.Create(Layout(Cell(u"Adet")), Request(50)));
  }

  // 64 entries at most, least recently used out first.
  TableTextLayoutReuse lru(&options);
  const auto first = lru.Create(Layout(Cell(u"k0")), Request(50));
  const auto second = lru.Create(Layout(Cell(u"k1")), Request(50));
  // Keys 2 to 63 differ in their number of x, which fills the store to exactly 64 together with k0
  // and k1. All of them stay well below the length limit.
  for (int i = 2; i < 64; ++i) lru.Create(Layout(Cell(u"k" + std::u16string(i, u'x'))), Request(50));
  EXPECT_EQ(lru.Size(), 64u);
  EXPECT_EQ(lru.Create(Layout(Cell(u"k0")), Request(50)), first);  // now the most recent
  lru.Create(Layout(Cell(u"new")), Request(50));                   // the 65th key evicts k1
  EXPECT_EQ(lru.Size(), 64u);
  EXPECT_EQ(lru.Create(Layout(Cell(u"k0")), Request(50)), first);
  // The test still holds the old layout of k1, so its address cannot be taken again, and a
  // different pointer proves that the text was laid out anew.
  EXPECT_NE(lru.Create(Layout(Cell(u"k1")), Request(50)), second);
}

TEST(TableCellText, AParagraphRangeNamesItsMembersInOrder) {
  TableCellParagraphRange range{nullptr, 3, 2};
  // A range without a paragraph prints nothing after the equals sign; with one, the type name is
  // printed and not its content.
  EXPECT_EQ(ToString(range), "TableCellParagraphRange { Paragraph = , StartLine = 3, LineCount = 2 }");
  range.Paragraph = std::make_shared<PdfTableCellParagraph>(PdfTableCellParagraph::Fields{});
  EXPECT_EQ(ToString(range),
            "TableCellParagraphRange { Paragraph = PdfTableCellParagraph, StartLine = 3, LineCount = 2 }");

  // Equal ranges hash alike; another paragraph with the same fields is
  // another range.
  const std::hash<TableCellParagraphRange> hash;
  TableCellParagraphRange same = range;
  EXPECT_EQ(same, range);
  EXPECT_EQ(hash(same), hash(range));
  // Equality goes by the paragraph object, not by its fields, so a second paragraph built from the
  // same defaults makes the ranges differ.
  same.Paragraph = std::make_shared<PdfTableCellParagraph>(PdfTableCellParagraph::Fields{});
  EXPECT_NE(same, range);
  EXPECT_NE((TableCellParagraphRange{range.Paragraph, 3, 3}), range);
  // The line count has to take part in the hash: here the paragraph and the start line are the
  // same.
  EXPECT_NE(hash(TableCellParagraphRange{range.Paragraph, 3, 3}), hash(range));
}

}  // namespace table_cell_text_test
