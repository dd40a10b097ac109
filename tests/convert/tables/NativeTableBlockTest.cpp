/*
 * The tests write small tables as WordprocessingML, convert them and compare the resulting PDF
 * table block: its grid, cell text, paragraph values, style entries and warnings. Most go through
 * Build, which loads a document, wraps its first body table, builds the block at 400 pt and
 * returns it with everything it was built from. Two of the column width tests skip that path and
 * call the width functions on a layout filled in by hand. Lengths in the markup are mostly twips,
 * 20 to the point, and font sizes are half-points.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "../PdfFixture.h"
#include "../StyleSheetFixture.h"
#include "convert/PdfExportWarning.h"
#include "convert/WordPdfExportOptions.h"
#include "convert/styles/NativeDocumentDefaults.h"
#include "convert/tables/NativeTableBlock.h"
#include "convert/tables/NativeTableContext.h"
#include "convert/tables/TableStyleFixture.h"
#include "convert/tables/layout/NativeColumnWidths.h"
#include "convert/tables/layout/NativeTableLayout.h"
#include "core/Errors.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "core/text/Utf.h"
#include "pdf/model/tables/PdfTableStyle.h"
#include "word/WordFixture.h"

namespace marlune::convert {
namespace {

using testing::Cell;
using testing::Table;

// Holds the result together with its sources. The facade is constructed from the document, so the
// document is declared first and outlives it. Both sit behind pointers, so moving a Built does not
// move the objects themselves.
struct Built {
  std::unique_ptr<word::WordDocument> Document;
  std::unique_ptr<word::WordTable> Facade;
  std::shared_ptr<pdf::TableBlock> Block;
  std::vector<std::string> Warnings;
};

// The caller hands over the document, which lets a test choose how it is loaded, for example with
// a compatibility mode. The options, the defaults and the layout cache are local, so whatever a
// test needs from them has to be copied into the result before returning.
Built Build(std::unique_ptr<word::WordDocument> document, bool positionTables = false) {
  Built built;
  built.Document = std::move(document);
  built.Facade = std::make_unique<word::WordTable>(
      *built.Document, core::ooxml::FirstChild(built.Document->BodyRoot(), core::ooxml::names::w::tbl), false,
      true);
  const NativeDocumentDefaults defaults = GetNativeDocumentDefaults(*built.Document);
  WordPdfExportOptions options;
  TableLayoutCache layouts;
  NativeTableContext context{&options, defaults, nullptr, layouts};
  // Off unless a test asks for it; the two floating table tests near the end cover both settings.
  context.PositionTables = positionTables;
  built.Block = BuildNativeTableBlock(*built.Facade, 400.0, 0, context);
  // Code and source are joined as "code | source", so a test can compare the complete list,
  // including how many warnings there are, with one vector of strings.
  for (const PdfExportWarning& warning : options.ExportWarnings)
    built.Warnings.push_back(warning.Code() + " | " + warning.Source());
  return built;
}

// Shorthand for tests that need no special loading. An empty paragraph closes the body after the
// table, and floating tables are not positioned.
Built Build(const std::string& table, const std::string& styles = "") {
  return Build(testing::LoadWithStyles(styles, table + "<w:p/>"));
}

// Each row's cells as "text/column span/row span".
std::vector<std::vector<std::string>> Grid(const pdf::TableBlock& block) {
  // A row lists just the cells it owns. A position covered by a merge from the left or from above
  // has no entry, so rows of the same table may differ in length.
  std::vector<std::vector<std::string>> rows;
  for (const pdf::PdfTableRow& row : block.Rows()) {
    auto& cells = rows.emplace_back();
    for (const pdf::PdfTableCellPtr& cell : row) {
      cells.push_back(core::text::Utf16ToUtf8(cell->Text()) + "/" + std::to_string(cell->ColumnSpan()) + "/" +
                      std::to_string(cell->RowSpan()));
    }
  }
  return rows;
}

// The text goes into the XML as it is, so it must hold no markup characters. Member, further down,
// also preserves spaces at the ends.
std::string Text(const std::string& text) {
  return "<w:p><w:r><w:t>" + text + "</w:t></w:r></w:p>";
}

TEST(NativeTableBlock, CellsFollowTheGridWithMergesAndPlaceholders) {
  using Rows = std::vector<std::vector<std::string>>;
  struct Case {
    const char* name;
    std::string table;
    Rows grid;
  };
  // Skips two grid columns before the row's cells and one after. With one real cell in a
  // four-column grid, the row comes out as two empty placeholders, the cell and another
  // placeholder, each one column wide.
  const std::string before = "<w:trPr><w:gridBefore w:val=\"2\"/><w:gridAfter w:val=\"1\"/></w:trPr>";
  const Case cases[] = {
      {"span and vertical merge",
       Table("", {1000, 1000, 1000},
             {Cell("<w:gridSpan w:val=\"2\"/>", "s") + Cell("", "c"),
              Cell("", "a") + Cell("", "b") + Cell("<w:vMerge w:val=\"restart\"/>", "m"),
              Cell("", "d") + Cell("", "e") + Cell("<w:vMerge/>", "lost")}),
       Rows{{"s/2/1", "c/1/1"}, {"a/1/1", "b/1/1", "m/1/2"}, {"d/1/1", "e/1/1"}}},
      {"horizontal merge",
       Table("", {1000, 1000}, {Cell("<w:hMerge w:val=\"restart\"/>", "h") + Cell("<w:hMerge/>", "gone")}),
       Rows{{"h/2/1"}}},
      {"grid before and after", Table("", {500, 500, 500, 500}, {before + Cell("", "x")}),
       Rows{{"/1/1", "/1/1", "x/1/1", "/1/1"}}},
      // A continuation that no merge covers is an ordinary cell, as Word shows it.
      {"uncovered continuation", Table("", {1000, 1000}, {Cell("<w:vMerge/>", "top") + Cell("", "b")}),
       Rows{{"top/1/1", "b/1/1"}}},
  };
  // In the first case the m cell starts a vertical merge in row 1 and the cell below continues it,
  // so m spans two rows and row 2 keeps two entries. The text of a covered cell, "lost" or "gone",
  // is dropped with it.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Built built = Build(c.table);
    ASSERT_TRUE(built.Block);
    EXPECT_EQ(Grid(*built.Block), c.grid);
  }
}

// The builder answers with a null block here, not an empty one, so its result has to be tested
// before use.
TEST(NativeTableBlock, ATableWithoutRowsIsNoBlock) {
  EXPECT_FALSE(Build("<w:tbl><w:tblPr/><w:tblGrid/></w:tbl>").Block);
}

TEST(NativeTableBlock, NestedTablesReadAsLinesOfTheirCellsWithOneWarning) {
  const std::string nested =
      Table("", {500, 500}, {Cell("", "a") + Cell("", "b"), Cell("", "c") + Cell("", "d")});
  // A nested table whose one cell has no text adds no line, not even an empty one.
  const std::string empty = Table("", {500}, {Cell("")});
  const Built built =
      Build(Table("", {2000}, {"<w:tc>" + Text("head") + nested + empty + Text("tail") + "</w:tc>"}));
  ASSERT_TRUE(built.Block);
  // The nested cells are read row by row, one paragraph each: head, a, b, c, d and tail make six.
  // The cell holds two nested tables, yet the warning list must contain exactly one entry.
  EXPECT_EQ(built.Block->Rows()[0][0]->Text(), u"head\na\nb\nc\nd\ntail");
  EXPECT_EQ(built.Block->Rows()[0][0]->Paragraphs().size(), 6u);
  EXPECT_EQ(built.Warnings, std::vector<std::string>{"native-nested-table-layout-approximated | table"});
}

TEST(NativeTableBlock, CellParagraphSpacingTakesTheLargerGap) {
  auto paragraph = [](int before, int after) {
    return "<w:p><w:pPr><w:spacing w:before=\"" + std::to_string(before) + "\" w:after=\"" +
           std::to_string(after) + "\"/></w:pPr><w:r><w:t>x</w:t></w:r></w:p>";
  };
  struct Case {
    int firstAfter, secondBefore;
    // The gap between two paragraphs is the larger of the two spacings, and the second paragraph
    // carries just what the first has not already given. With 240 after and 120 before, 12 pt
    // already covers 6 pt and 0 is left; with 120 after and 240 before, 12 - 6 = 6 pt remains.
    double gap;
  } const cases[] = {{240, 120, 0}, {120, 240, 6}};
  for (const Case& c : cases) {
    const Built built = Build(Table(
        "", {2000}, {"<w:tc>" + paragraph(0, c.firstAfter) + paragraph(c.secondBefore, 0) + "</w:tc>"}));
    const auto& paragraphs = built.Block->Rows()[0][0]->Paragraphs();
    ASSERT_EQ(paragraphs.size(), 2u);
    EXPECT_NEAR(paragraphs[1]->Values().SpacingBefore.ToPoints(), c.gap, 1e-6);
  }
}

// An empty paragraph disappears only if its mark is hidden. The plain empty paragraph after it
// still counts as a line, which is where the trailing line break in the text comes from.
TEST(NativeTableBlock, HiddenEmptyParagraphsAddNoLine) {
  const std::string hidden = "<w:p><w:pPr><w:rPr><w:vanish/></w:rPr></w:pPr></w:p>";
  const Built built = Build(Table("", {2000}, {"<w:tc>" + Text("a") + hidden + "<w:p/>" + "</w:tc>"}));
  EXPECT_EQ(built.Block->Rows()[0][0]->Paragraphs().size(), 2u);
  EXPECT_EQ(built.Block->Rows()[0][0]->Text(), u"a\n");
}

// A cell paragraph with the given paragraph properties and text; a hidden
// mark joins it to the next paragraph.
std::string Member(const std::string& text, bool hiddenMark, const std::string& properties = "") {
  return "<w:p><w:pPr>" + properties + (hiddenMark ? "<w:rPr><w:vanish/></w:rPr>" : "") +
         "</w:pPr><w:r><w:t xml:space=\"preserve\">" + text + "</w:t></w:r></w:p>";
}

TEST(NativeTableBlock, HiddenMarksJoinCellParagraphs) {
  // Set on the last member alone, so the joined paragraph can only have it from there.
  const std::string keep = "<w:keepNext/>";
  // Word 2013's layout, where cell paragraphs keep with the next.
  const Built joined =
      Build(testing::LoadLetter(Table("", {2000},
                                      {"<w:tc>" + Member("one ", true) + Member("two ", true) +
                                       Member("three", false, keep) + "</w:tc>"}) +
                                    "<w:p/>",
                                testing::kLetterSection, 15));
  const auto& cell = *joined.Block->Rows()[0][0];
  ASSERT_EQ(cell.Paragraphs().size(), 1u);
  EXPECT_EQ(cell.Text(), u"one two three");
  EXPECT_TRUE(cell.Paragraphs()[0]->Values().KeepWithNext);
  EXPECT_TRUE(joined.Warnings.empty());

  // A page break before the second member refuses the group once: the first
  // stands alone, the second joins the third afresh.
  const Built refused =
      Build(Table("", {2000},
                  {"<w:tc>" + Member("one ", true) + Member("two ", true, "<w:pageBreakBefore/>") +
                   Member("three", false) + "</w:tc>"}));
  // The two paragraphs are "one " by itself and "two three" joined.
  EXPECT_EQ(refused.Block->Rows()[0][0]->Paragraphs().size(), 2u);
  EXPECT_EQ(refused.Warnings,
            std::vector<std::string>{"native-hidden-paragraph-join-unsupported | table cell"});

  // A nested table after the hidden mark: nothing joins, nothing is said.
  const std::string nested = Table("", {1000}, {Cell("", "inner")});
  const Built beforeTable = Build(
      Table("", {2000}, {"<w:tc>" + Member("one ", true) + nested + Member("after", false) + "</w:tc>"}));
  // The nested table may raise a warning of its own, so the check looks for the hidden paragraph
  // code instead of expecting an empty list.
  for (const std::string& warning : beforeTable.Warnings)
    EXPECT_EQ(warning.find("hidden-paragraph"), std::string::npos) << warning;
}

TEST(NativeTableBlock, AJoinedLineIsMeasuredOverTheMembersShowingText) {
  // Lines of exactly 15 pt on the first member, sizes on marks and runs.
  const auto member = [](const std::string& text, int halfPoints, bool first) {
    const std::string size = "<w:sz w:val=\"" + std::to_string(halfPoints) + "\"/>";
    // One flag sets both the exact line and the hidden mark, so the first member always joins the
    // next. Without text it has no run at all, and its size then stands on the mark alone.
    return "<w:p><w:pPr>" + std::string(first ? "<w:spacing w:line=\"300\" w:lineRule=\"exact\"/>" : "") +
           "<w:rPr>" + (first ? "<w:vanish/>" : "") + size + "</w:rPr></w:pPr>" +
           (text.empty()
                ? ""
                : "<w:r><w:rPr>" + size + "</w:rPr><w:t xml:space=\"preserve\">" + text + "</w:t></w:r>") +
           "</w:p>";
  };
  struct Case {
    const char* name;
    std::string first;
  } const cases[] = {
      {"a larger first member", member("big ", 40, true)},
      {"an empty first member", member("", 40, true)},
  };
  // The first member is 20 pt and the second 10 pt. In one case 10 is the smaller of two sizes
  // that count; in the other the first member shows no text, so its 20 pt has no say.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Built built =
        Build(Table("", {4000}, {"<w:tc>" + c.first + member("small", 20, false) + "</w:tc>"}));
    const auto& paragraphs = built.Block->Rows()[0][0]->Paragraphs();
    ASSERT_EQ(paragraphs.size(), 1u);
    // The smallest size of the members with text, under the first member's
    // exact 15 pt line.
    const auto& values = paragraphs[0]->Values();
    EXPECT_NEAR(values.FontSize->ToPoints(), 10, 1e-9);
    // The line height is a multiple of the font size, not a length. An exact 15 pt line over 10 pt
    // text is a factor of 1.5, so the factor must be worked out from the same size the paragraph
    // ends up with.
    EXPECT_NEAR(*values.LineHeight * values.FontSize->ToPoints(), 15, 1e-6);
  }
}

TEST(NativeTableBlock, ColumnsTakeTheAlignmentsTheirCellsAgreeOn) {
  const std::string centred = "<w:jc w:val=\"center\"/>";
  const std::string bottom = "<w:vAlign w:val=\"bottom\"/>";
  auto cell = [](const std::string& properties, const std::string& paragraphs) {
    return "<w:tc><w:tcPr>" + properties + "</w:tcPr>" + paragraphs + "</w:tc>";
  };
  // Column 0: centred and bottom throughout (an empty paragraph says
  // nothing); column 1: one cell disagrees with itself, one has no w:vAlign.
  const Built built = Build(
      Table("", {2000, 2000},
            {cell(bottom, Member("a", false, centred) + "<w:p/>") +
                 cell(bottom, Member("b", false, centred) + Member("c", false, "<w:jc w:val=\"right\"/>")),
             cell(bottom, Member("d", false, centred)) + cell("", Member("e", false, centred))}));
  const pdf::PdfTableStyle& style = *built.Block->Style();
  // Column 1 falls back to left and top because its cells do not agree; a single dissenting or
  // silent cell is enough.
  EXPECT_EQ(style.Alignments(), (std::vector<pdf::PdfAlign>{pdf::PdfAlign::Center, pdf::PdfAlign::Left}));
  EXPECT_EQ(style.VerticalAlignments(),
            (std::vector<pdf::PdfCellVerticalAlign>{pdf::PdfCellVerticalAlign::Bottom,
                                                    pdf::PdfCellVerticalAlign::Top}));
  // Keys are row first, then column. A cell that agrees with itself gets its own entry even where
  // its column has no common alignment, so the cell at row 1, column 1 stays centred in a column
  // that defaults to left.
  EXPECT_EQ(style.CellAlignments().at({0, 0}), pdf::PdfAlign::Center);
  EXPECT_FALSE(style.CellAlignments().contains({0, 1}));  // centre and right: no agreement
  EXPECT_EQ(style.CellAlignments().at({1, 1}), pdf::PdfAlign::Center);
}

// Three things must hold together: the cell asks for no wrapping, the table is not of fixed
// layout, and the cell's width is not absolute. A percentage width, here 2500 fiftieths of a
// percent or 50 %, still qualifies.
TEST(NativeTableBlock, AutoFitCellsWithoutAFixedWidthMayKeepToOneLine) {
  const std::string noWrap = "<w:noWrap/>";
  struct Case {
    const char* layout;
    std::string cell;
    bool noWrapped;
  } const cases[] = {
      {"", "<w:tcW w:w=\"0\" w:type=\"auto\"/>" + noWrap, true},
      {"", "<w:tcW w:w=\"2500\" w:type=\"pct\"/>" + noWrap, true},
      {"", "<w:tcW w:w=\"2000\" w:type=\"dxa\"/>" + noWrap, false},  // an absolute width wraps
      {"", "<w:tcW w:w=\"0\" w:type=\"auto\"/>", false},
      {"<w:tblLayout w:type=\"fixed\"/>", "<w:tcW w:w=\"0\" w:type=\"auto\"/>" + noWrap, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.layout + c.cell);
    const Built built = Build(Table(c.layout, {2000}, {Cell(c.cell, "a")}));
    EXPECT_EQ(built.Block->Rows()[0][0]->NoWrap(), c.noWrapped);
  }
}

// 7200 twips are 360 pt, and each 2400 twip column is 120 pt. The columns fill the table width
// exactly and stay below the 400 pt available, so nothing needs scaling.
TEST(NativeTableBlock, AFixedGridGivesFixedColumnWidths) {
  const Built built = Build(Table("<w:tblW w:w=\"7200\" w:type=\"dxa\"/><w:tblLayout w:type=\"fixed\"/>",
                                  {2400, 2400, 2400}, {Cell("", "a") + Cell("", "b") + Cell("", "c")}));
  const auto& widths = built.Block->Style()->ColumnWidths();
  ASSERT_EQ(widths.size(), 3u);
  for (const auto& width : widths) EXPECT_NEAR(width->ToPoints(), 120, 0.01);
  EXPECT_NEAR(built.Block->Style()->MaxWidth()->ToPoints(), 360, 0.01);
}

TEST(NativeColumnWidths, ASpanMinimumFollowsTheGrid) {
  NativeTableLayout layout;
  layout.ColumnWidths = {30, 90};
  struct Case {
    NativeColumnMinimums start;
    std::vector<double> result;
  } const cases[] = {{{std::nullopt, std::nullopt}, {30, 90}}, {{100.0, std::nullopt}, {100, 20}}};
  // A minimum of 120 pt is spread over both columns. With none set, it divides as the grid does,
  // 30 to 90. With 100 pt already held by the first column, that value is kept and the second
  // takes the remaining 20.
  for (const Case& c : cases) {
    NativeColumnMinimums minimums = c.start;
    ApplyNativeSpanMinimum(layout, minimums, 120, 2, 0);
    ASSERT_EQ(minimums.size(), 2u);
    // A missing minimum reads as -1, which matches no expected value, so the check fails instead
    // of reading an empty optional.
    EXPECT_NEAR(minimums[0].value_or(-1), c.result[0], 1e-9);
    EXPECT_NEAR(minimums[1].value_or(-1), c.result[1], 1e-9);
  }
}

TEST(NativeColumnWidths, AutoFitGridsGiveMinimumsAndWeights) {
  struct Case {
    std::vector<double> grid;
    std::optional<double> maxWidth;
    bool gridMinimums;
    std::vector<std::optional<double>> minimums;
    std::vector<double> weights;
  } const cases[] = {
      // Four fifths of each column's share of the width: the 400 pt
      // available, else the table's maximum.
      {{100, 300}, std::nullopt, false, {80, 240}, {100, 300}},
      {{100, 300}, 500, false, {100, 300}, {100, 300}},
      {{200, 200}, std::nullopt, false, {160, 160}, {}},  // a uniform grid gets no weights
      // Grid minimums keep only columns under a cell of absolute or nil
      // width, and there is none.
      {{100, 300}, std::nullopt, true, {std::nullopt, std::nullopt}, {100, 300}},
  };
  // In the first case the shares of 400 pt are 100 and 300, and four fifths of them give 80 and
  // 240. A maximum of 500 pt raises the shares to 125 and 375, giving 100 and 300. The weights
  // stay at the grid's own values in both.
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.grid) + " " + std::to_string(c.maxWidth.value_or(0)));
    NativeTableLayout layout;
    for (const double width : c.grid) layout.ColumnWidths.push_back(static_cast<float>(width));
    pdf::PdfTableStyle style;
    style.AutoFitLayout = true;
    style.CompressColumnMinimums = c.gridMinimums;
    if (c.maxWidth) style.SetMaxWidth(core::OfficeLength::FromPoints(*c.maxWidth));
    ApplyNativeColumnWidths(layout, 400.0, false, style);
    std::vector<std::optional<double>> minimums;
    // Rounded to a thousandth of a point so that the exact comparison below is not upset by float
    // widths and length conversion. A column without a minimum stays empty, which is distinct from
    // zero.
    for (const auto& minimum : style.ColumnMinWidths())
      minimums.push_back(minimum ? std::optional(std::round(minimum->ToPoints() * 1000) / 1000)
                                 : std::nullopt);
    EXPECT_EQ(minimums, c.minimums);
    EXPECT_EQ(style.ColumnWidthWeights(), c.weights);
  }
}

TEST(NativeColumnWidths, FixedTablesKeepTheirCellMarginsVisible) {
  const Built built =
      Build(Table("<w:tblLayout w:type=\"fixed\"/>", {1000, 1000}, {Cell("", "a") + Cell("", "b")}));
  const auto& minimums = built.Block->Style()->ColumnMinWidths();
  ASSERT_EQ(minimums.size(), 2u);
  // 5.4 pt of margin on each side makes 10.8 pt, and one more point gives 11.8, so a fixed column
  // cannot shrink to less than its margins.
  EXPECT_NEAR(minimums[0]->ToPoints(), 11.8, 1e-6);
  // Without w:tblW the grid sum caps the width.
  EXPECT_NEAR(built.Block->Style()->MaxWidth()->ToPoints(), 100, 1e-6);
}

TEST(NativeTableBlock, DirectCellBordersAndMarginsGoToTheirCell) {
  const std::string borders =
      "<w:tcBorders><w:bottom w:val=\"double\" w:sz=\"4\" w:color=\"FF0000\"/><w:top w:val=\"nil\"/>"
      "</w:tcBorders><w:tcMar><w:left w:w=\"0\" w:type=\"dxa\"/><w:right w:w=\"-10\" "
      "w:type=\"dxa\"/></w:tcMar>";
  const Built built = Build(Table("", {1000, 1000}, {Cell(borders, "a") + Cell("", "b")}));
  const pdf::PdfTableStyle& style = *built.Block->Style();
  // The second cell declares no borders and must not get an entry of its own.
  ASSERT_EQ(style.CellBorders().size(), 1u);
  const pdf::PdfCellBorder& border = *style.CellBorders().at({0, 0});
  ASSERT_TRUE(border.Bottom);
  EXPECT_TRUE(border.ShowBottom);
  EXPECT_TRUE(border.Bottom->IsDouble());
  EXPECT_EQ(border.Bottom->Color, core::OfficeColor(255, 0, 0));
  // Border sizes count eighths of a point: 4 / 8 = 0.5 pt.
  EXPECT_NEAR(border.Bottom->Width().ToPoints(), 0.5, 1e-9);
  // "nil" hides the side; undeclared sides stay undrawn.
  EXPECT_FALSE(border.ShowTop);
  // The hidden top side still has a border object, one that cannot be rendered, so both the flag
  // and the object have to be checked.
  ASSERT_TRUE(border.Top);
  EXPECT_FALSE(border.Top->IsRenderable());
  EXPECT_FALSE(border.ShowLeft);
  const auto& padding = *style.CellPaddings().at({0, 0});
  // A margin of zero is a real value and is kept, while the negative right margin is dropped and
  // leaves that side unset.
  EXPECT_EQ(padding.Left(), core::OfficeLength(0));
  EXPECT_FALSE(padding.Right());
}

TEST(NativeTableBlock, TheTableStyleIsTheLayerBelowTheParagraphStyles) {
  const std::string styles =
      "<w:docDefaults><w:pPrDefault><w:pPr><w:spacing w:after=\"160\" w:line=\"259\" w:lineRule=\"auto\"/>"
      "</w:pPr></w:pPrDefault></w:docDefaults>" +
      testing::TableStyle("Grid", "",
                          "<w:pPr><w:spacing w:after=\"0\" w:line=\"240\" w:lineRule=\"auto\"/><w:jc "
                          "w:val=\"center\"/></w:pPr><w:tblStylePr w:type=\"firstRow\"><w:rPr><w:b/></w:rPr>"
                          "</w:tblStylePr>") +
      "<w:style w:type=\"paragraph\" w:styleId=\"Plain\"><w:rPr><w:b w:val=\"0\"/></w:rPr></w:style>";
  const std::string plain =
      "<w:tc><w:p><w:pPr><w:pStyle w:val=\"Plain\"/></w:pPr><w:r><w:t>p</w:t></w:r></w:p></w:tc>";
  // Each cell of the first row tests one layer: the first takes everything from the table style,
  // the second has a paragraph style that turns bold off, and the third sets its own alignment.
  const Built built = Build(
      Table("<w:tblStyle w:val=\"Grid\"/>", {1000, 1000, 1000},
            {Cell("", "head") + plain +
                 "<w:tc><w:p><w:pPr><w:jc w:val=\"right\"/></w:pPr><w:r><w:t>r</w:t></w:r></w:p></w:tc>",
             Cell("", "body") + Cell("") + Cell("")}),
      styles);
  ASSERT_TRUE(built.Block);
  const auto& rows = built.Block->Rows();
  const auto& head = *rows[0][0]->Paragraphs()[0];
  EXPECT_TRUE(head.Runs()[0]->Bold());
  // The document defaults ask for 160 twips (8 pt) after a paragraph; the table style's zero
  // replaces them, so the table style ranks above the defaults.
  EXPECT_EQ(head.Values().SpacingAfter, core::OfficeLength(0));
  EXPECT_EQ(head.Values().Align, pdf::PdfAlign::Center);
  // The paragraph style's bold off wins over the first-row format.
  EXPECT_FALSE(rows[0][1]->Paragraphs()[0]->Runs()[0]->Bold());
  EXPECT_EQ(rows[0][2]->Paragraphs()[0]->Values().Align, pdf::PdfAlign::Right);
  // The first-row format must not reach the second row.
  EXPECT_FALSE(rows[1][0]->Paragraphs()[0]->Runs()[0]->Bold());
}

// Where the flow cannot place floating tables, such a table keeps its place
// in the flow (what follows starts below it) and says so.
TEST(NativeTableBlock, AFloatingTableStaysInAFlowWithoutPositionedTables) {
  const Built built =
      Build(Table("<w:tblpPr w:tblpXSpec=\"center\" w:tblpY=\"200\"/>", {1000}, {Cell("", "x")}));
  ASSERT_TRUE(built.Block);
  EXPECT_TRUE(built.Block->Style()->InlineFlow);
  EXPECT_FALSE(built.Block->Style()->Position);
  // The horizontal centring requested by the floating position survives as the block's alignment,
  // although the position itself is not applied.
  EXPECT_EQ(built.Block->Align(), pdf::PdfAlign::Center);
  EXPECT_EQ(built.Warnings, std::vector<std::string>{"native-positioned-table-wrap-approximation | table"});
}

TEST(NativeTableBlock, AFloatingTableTakesItsPositionWhereTheFlowPlacesOne) {
  for (const bool never : {false, true}) {
    const std::string overlap = never ? "<w:tblOverlap w:val=\"never\"/>" : "";
    const Built built =
        Build(testing::LoadWithStyles("", Table("<w:tblpPr w:tblpX=\"200\" w:tblpY=\"55\"/>" + overlap +
                                                    "<w:tblInd w:w=\"300\" w:type=\"dxa\"/>",
                                                {1000}, {Cell("", "x")}) +
                                              "<w:p/>"),
              true);
    ASSERT_TRUE(built.Block);
    const pdf::PdfTableStyle& style = *built.Block->Style();
    EXPECT_FALSE(style.InlineFlow);
    ASSERT_TRUE(style.Position);
    // 55 twips are 2.75 pt. The table also declares an indent of 300 twips, 15 pt, which would
    // move it a second time if it were kept next to the position.
    EXPECT_EQ(style.Position->Values().VerticalOffset, core::OfficeLength::FromPoints(2.75));
    EXPECT_EQ(style.Position->Values().AllowOverlap, !never);
    EXPECT_EQ(style.LeftIndent(), core::OfficeLength(0)) << "the position replaces the indent";
    EXPECT_TRUE(built.Warnings.empty());
  }
}

TEST(NativeTableBlock, NestingAndGridLimitsEndTheConversion) {
  std::string nested = Table("", {500}, {Cell("", "core")});
  // The innermost table is level 1 and the loop adds 127 more, so exactly 128 levels are built.
  // Each wrapper puts an empty paragraph after its nested table, which explains the 127 line
  // breaks expected below.
  for (int level = 1; level < 128; ++level) nested = Table("", {500}, {"<w:tc>" + nested + "<w:p/></w:tc>"});
  const Built deepest = Build(nested);
  ASSERT_TRUE(deepest.Block);
  // Each level keeps the empty line of the paragraph after its table.
  EXPECT_EQ(deepest.Block->Rows()[0][0]->Text(), u"core" + std::u16string(127, u'\n'));
  // One more wrapper makes 129 levels, the first depth that is refused.
  nested = Table("", {500}, {"<w:tc>" + nested + "<w:p/></w:tc>"});
  EXPECT_THROW(
      {
        try {
          // The inner catch checks the message and then rethrows, because EXPECT_THROW sees only
          // the type and would fail if the error were swallowed here.
          Build(nested);
        } catch (const core::InvalidDataError& error) {
          EXPECT_STREQ(error.what(), "Table nesting exceeds the supported limit of 128 levels.");
          throw;
        }
      },
      core::InvalidDataError);
  // The grid is declared empty, so the row alone sets the width: 16380 skipped columns and five
  // cells make 16385.
  const std::string wide = Table("", {},
                                 {"<w:trPr><w:gridBefore w:val=\"16380\"/></w:trPr>" + Cell("") + Cell("") +
                                  Cell("") + Cell("") + Cell("")});
  EXPECT_THROW(Build(wide), core::InvalidDataError);
}

// Both keep settings are ignored for cell paragraphs in compatibility mode 14 and honoured from 15
// on. A test that relies on them, such as the joined paragraph one, has to load its document with
// mode 15.
TEST(NativeTableBlock, CellPaginationFollowsTheLayoutGeneration) {
  const std::string kept =
      "<w:tc><w:p><w:pPr><w:keepNext/><w:keepLines/></w:pPr><w:r><w:t>k</w:t></w:r></w:p></w:tc>";
  for (const int mode : {14, 15}) {
    SCOPED_TRACE(mode);
    const Built built =
        Build(testing::LoadLetter(Table("", {2000}, {kept}) + "<w:p/>", testing::kLetterSection, mode));
    const auto& values = built.Block->Rows()[0][0]->Paragraphs()[0]->Values();
    EXPECT_EQ(values.KeepWithNext, mode > 14);
    EXPECT_EQ(values.KeepTogether, mode > 14);
  }
}

}  // namespace
}  // namespace marlune::convert
