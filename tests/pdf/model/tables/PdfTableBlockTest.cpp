/*
 * Checks how tables, their cells and the cells' paragraphs validate input, copy what they are
 * given and count nesting. Cells come from plain text or from a Parameters record, a table takes a
 * pointer to rows of shared cells, and a table goes back into a cell through the Blocks list,
 * which is how deep nesting is built up. Refusals are matched on exception type and parameter
 * name, often with the message too, so a case that breaks two rules at once also pins which check
 * runs first. The tests build their own objects and share no state, so their order does not
 * matter.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "../../PdfTestSupport.h"
#include "core/Errors.h"
#include "pdf/model/blocks/PdfBlocks.h"
#include "pdf/model/canvas/DrawingBlock.h"
#include "pdf/model/tables/TableBlock.h"
#include "pdf/model/text/RichParagraphBlock.h"

namespace marlune::pdf {
namespace {

using pdftest::Pt;

// The column span comes before the row span, so Cell(u"b", 1, 3) is one column wide and three rows
// high.
PdfTableCellPtr Cell(const std::u16string& text, std::int32_t columnSpan = 1, std::int32_t rowSpan = 1) {
  return std::make_shared<PdfTableCell>(text, columnSpan, rowSpan);
}

// Several callers pass a braced temporary that is gone once their statement ends, yet go on using
// the block. The block therefore has to keep its own rows and not the address it receives here.
// The null second argument means no style.
std::shared_ptr<TableBlock> Table(const PdfTableRows& rows) {
  return std::make_shared<TableBlock>(&rows, nullptr);
}

// A cell holding the table as its only block.
PdfTableCellPtr Holding(const PdfBlockPtr& block) {
  PdfTableCell::Parameters parameters;
  // A null block is not filtered out: the list then has one empty entry, which the refusal test
  // for ordered content relies on.
  parameters.Blocks = {block};
  return std::make_shared<PdfTableCell>(parameters);
}

// A row span is measured from the row its cell stands in, not from the top of the table.
TEST(PdfTableBlock, RowSpansMustEndInsideTheTable) {
  // The cell b starts in row 1 of rows 0 to 2. A span of 3 would need rows 1, 2 and 3, and row 3
  // does not exist.
  const PdfTableRows tooLong{{Cell(u"a")}, {Cell(u"b", 1, 3)}, {Cell(u"c")}};
  pdftest::ExpectError<core::ArgumentError>(
      [&] { Table(tooLong); }, "rows", "Table cell row span cannot extend beyond the available table rows.");
  // With a span of 2 the same cell covers rows 1 and 2 and ends exactly at the last row, which is
  // the longest span that fits there.
  const PdfTableRows fits{{Cell(u"a")}, {Cell(u"b", 1, 2)}, {Cell(u"c")}};
  EXPECT_EQ(Table(fits)->Rows().size(), 3u);
}

// The column count is the widest extent over the rows, counting column spans as well as columns
// still occupied by a cell from a row above.
TEST(PdfTableBlock, ColumnCountFollowsSpansAndRowsStillCovered) {
  struct Case {
    const char* Name;
    PdfTableRows Rows;
    std::int32_t Columns;
  };
  // In the first case A takes columns 0 and 1 and B takes column 2, so the count is 3 although the
  // second row has a single cell. A table without rows and a row without cells are both accepted
  // and count 0 columns.
  const Case cases[] = {
      {"a column span widens its row", {{Cell(u"A", 2), Cell(u"B")}, {Cell(u"C")}}, 3},
      // B cannot take column 0, which A still covers: it goes to column 1.
      {"a row span pushes the next row's cell right", {{Cell(u"A", 1, 2)}, {Cell(u"B")}}, 2},
      {"no rows", {}, 0},
      {"an empty row", {{}}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(Table(c.Rows)->ColumnCount(), c.Columns);
  }
}

TEST(PdfTableBlock, RefusesMissingRowsNullCellsAndJustifiedTables) {
  // A null pointer is a different error from an empty list of rows: the empty list builds a table
  // with 0 columns, while the null pointer throws ArgumentNullError.
  pdftest::ExpectError<core::ArgumentNullError>([] { TableBlock(nullptr, nullptr); }, "rows",
                                                "Parameter 'rows' cannot be null.");
  // The null stands after a valid cell, so looking at the first cell of a row is not enough.
  const PdfTableRows nullCell{{Cell(u"a"), nullptr}};
  pdftest::ExpectError<core::ArgumentError>([&] { Table(nullCell); }, "rows",
                                            "Table cells cannot contain null entries.");
  const PdfTableRows rows{{Cell(u"a")}};
  pdftest::ExpectError<core::ArgumentError>([&] { TableBlock(&rows, nullptr, PdfAlign::Justify); }, "align",
                                            "Table alignment must be Left, Center, Right, Start, or End.");
  // Start and End are turned into Left and Right during construction, so code reading Align() here
  // sees the resolved side. Justify has no such counterpart and is refused.
  EXPECT_EQ(TableBlock(&rows, nullptr, PdfAlign::End).Align(), PdfAlign::Right);
  EXPECT_EQ(TableBlock(&rows, nullptr, PdfAlign::Start).Align(), PdfAlign::Left);
}

// Cells without blocks are shared by pointer with the caller, while a cell that holds blocks is
// replaced by a clone. Code that compares cell pointers must allow for both.
TEST(PdfTableBlock, KeepsAPrivateStyleAndClonesOnlyCellsWithBlocks) {
  auto style = std::make_shared<PdfTableStyle>();
  const PdfTableCellPtr plain = Cell(u"plain");
  const PdfTableCellPtr nested = Holding(Table({{Cell(u"inner")}}));
  const PdfTableRows rows{{plain, nested}};
  const TableBlock table(&rows, style, PdfAlign::Center);
  EXPECT_EQ(table.Rows()[0][0], plain);
  EXPECT_NE(table.Rows()[0][1], nested);
  // The clone must still carry its inner table: a cell holding a table of plain cells has depth 1.
  EXPECT_EQ(table.Rows()[0][1]->NestedTableDepth(), 1);
  ASSERT_TRUE(table.Style());
  EXPECT_NE(table.Style(), style);
  // The source style is changed after the table was built. The table still reports 1, the default
  // header row count, because it holds a copy.
  style->SetHeaderRowCount(3);
  EXPECT_EQ(table.Style()->HeaderRowCount(), 1);
  // A missing style stays null; no default style is filled in, so readers of Style() have to
  // handle null.
  EXPECT_EQ(TableBlock(&rows, nullptr).Style(), nullptr);
}

// Depth counts the tables below a table, so a table of plain text cells has depth 0. The limit of
// 128 is tested on both sides: 128 must pass and 129 must fail.
TEST(PdfTableBlock, NestingStopsAtTheLevelLimit) {
  std::shared_ptr<TableBlock> table = Table({{Cell(u"x")}});
  EXPECT_EQ(table->NestingDepth(), 0);
  // Each pass puts the current table in a cell and that cell in a new table, which adds exactly
  // one level. After 127 passes the depth is 127.
  for (int level = 1; level <= 127; ++level) table = Table({{Holding(table)}});
  EXPECT_EQ(table->NestingDepth(), 127);
  // A table 127 deep still goes into a cell, which holds it one level deeper.
  const PdfTableCellPtr holder = Holding(table);
  EXPECT_EQ(holder->NestedTableDepth(), 128);
  // A table takes its depth from its cells and adds nothing itself: the holder has 128, so the
  // table around it has 128 too.
  const std::shared_ptr<TableBlock> deepest = Table({{holder}});
  EXPECT_EQ(deepest->NestingDepth(), 128);
  // Putting this table into a cell would give 129. The refusal names blocks and not rows, because
  // it comes from building the cell, before any outer table exists.
  pdftest::ExpectError<core::ArgumentError>([&] { Holding(deepest); }, "blocks",
                                            "Nested table content exceeded the 128-level limit.");
}

TEST(PdfTableCell, OrderedContentTakesParagraphsAndTablesOnly) {
  // The paragraph block, like the table block, takes its list by pointer, so the runs need a named
  // variable.
  const PdfRunList runs{PdfTextRun::Normal(u"p")};
  const auto paragraph = std::make_shared<RichParagraphBlock>(&runs, PdfAlign::Center, std::nullopt, nullptr);
  const PdfTableCellPtr cell = Holding(paragraph);
  ASSERT_EQ(cell->Blocks().size(), 1u);
  // The cell stores a copy of the paragraph, so the pointers differ; the alignment below shows
  // that the copy kept its settings.
  EXPECT_NE(cell->Blocks()[0], paragraph);
  EXPECT_EQ(BlockAs<RichParagraphBlock>(cell->Blocks()[0])->Align(), PdfAlign::Center);
  // Only tables add nesting. A cell with a paragraph block stays at depth 0, the same as a cell
  // with plain text.
  EXPECT_EQ(cell->NestedTableDepth(), 0);
  // Both entries are spelled as PdfBlockPtr so that the braced list has a single element type. The
  // null entry gets the same message as the spacer, not a separate one about null entries.
  for (const PdfBlockPtr& refused : {PdfBlockPtr(std::make_shared<SpacerBlock>(4)), PdfBlockPtr()}) {
    pdftest::ExpectError<core::ArgumentError>(
        [&] { Holding(refused); }, "blocks",
        "Ordered table cell content supports captured paragraphs and inline tables.");
  }
}

// Two of the cases break two rules on purpose. The expected parameter shows which check comes
// first: spans before runs, and runs before rotation.
TEST(PdfTableCell, ChecksSpansRunsParagraphsAndRotationInOrder) {
  struct Case {
    const char* Name;
    std::function<void(PdfTableCell::Parameters&)> Edit;
    std::string Param;
    std::string Message;
  };
  const Case cases[] = {
      {"column span 0 before the null run",
       [](auto& p) {
         // The null run below is also invalid, but the error must name columnSpan. Moving the run
         // check ahead of the span check would fail this case.
         p.ColumnSpan = 0;
         p.Runs = {nullptr};
       },
       "columnSpan", "Table cell column span must be at least 1."},
      {"row span 0", [](auto& p) { p.RowSpan = 0; }, "rowSpan", "Table cell row span must be at least 1."},
      {"a null run before a half turn",
       [](auto& p) {
         // 180 is invalid as well, as the last case shows on its own, yet the null run has to be
         // reported.
         p.Runs = {nullptr};
         p.TextRotation = 180;
       },
       "runs", "Table cell text runs cannot contain null entries."},
      {"a null paragraph", [](auto& p) { p.Paragraphs = {nullptr}; }, "paragraphs",
       "Table cell paragraphs cannot contain null entries."},
      {"a null drawing", [](auto& p) { p.Drawings = {nullptr}; }, "drawings",
       "Table cell drawings cannot contain null entries."},
      {"a half turn", [](auto& p) { p.TextRotation = 180; }, "textRotation",
       "Cell text orientation must be horizontal or a quarter turn."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // Each case starts from default parameters, so the fields touched by Edit are the only ones
    // that can cause the refusal.
    PdfTableCell::Parameters parameters;
    c.Edit(parameters);
    pdftest::ExpectError<core::ArgumentError>([&] { PdfTableCell cell(parameters); }, c.Param, c.Message);
  }
  // The text constructor checks spans too. A row span of 0 is refused there as an out-of-range
  // error on the same parameter name.
  pdftest::ExpectError<core::ArgumentOutOfRangeError>([] { PdfTableCell(u"x", 1, 0); }, "rowSpan");
  // These three are the accepted rotations: horizontal and a quarter turn either way.
  for (const std::int32_t rotation : {0, 90, -90}) {
    PdfTableCell::Parameters parameters;
    parameters.TextRotation = rotation;
    EXPECT_EQ(PdfTableCell(parameters).TextRotation(), rotation);
  }
}

// Sets a value other than the default in many fields at once, so that a field forgotten in Clone()
// shows up as a mismatch.
TEST(PdfTableCell, TextJoinsTheRunsAndClonesKeepEveryValue) {
  PdfTableCell::Parameters parameters;
  // The text is split in the middle of a word to show that the runs are joined with nothing
  // between them: "Ka" and "rş" give "Karş".
  parameters.Runs = {PdfTextRun::Normal(u"Ka"), PdfTextRun::Normal(u"rş")};
  parameters.ColumnSpan = 2;
  parameters.TextRotation = -90;
  parameters.NoWrap = true;
  parameters.ShrinkTextToFit = true;
  parameters.Paragraphs = {std::make_shared<PdfTableCellParagraph>(PdfTableCellParagraph::Fields{})};
  parameters.Drawings = {std::make_shared<const DrawingBlock>(core::drawing::OfficeDrawing(20, 10), nullptr,
                                                              std::nullopt, std::nullopt)};
  PdfTableCell cell(parameters);
  EXPECT_EQ(cell.Text(), u"Karş");
  // This height is not set through Parameters but by a setter on the finished cell. Clone() has to
  // carry it over as well, or a cloned cell would lose it.
  cell.SetOrientedRowTextHeight(40);
  const auto clone = cell.Clone();
  EXPECT_EQ(clone->Text(), u"Karş");
  EXPECT_EQ(clone->ColumnSpan(), 2);
  EXPECT_EQ(clone->TextRotation(), -90);
  EXPECT_TRUE(clone->NoWrap());
  EXPECT_TRUE(clone->ShrinkTextToFit());
  EXPECT_EQ(clone->OrientedRowTextHeight(), 40);
  ASSERT_EQ(clone->Paragraphs().size(), 1u);
  // Equal pointers are expected here, unlike for block content, which is copied when a cell takes
  // it in.
  EXPECT_EQ(clone->Paragraphs()[0], cell.Paragraphs()[0]) << "cell paragraphs are immutable and shared";
  EXPECT_EQ(clone->Drawings(), cell.Drawings()) << "drawings are immutable and shared";
  EXPECT_EQ(PdfTableCell(u"").Runs().size(), 1u);
}

TEST(PdfTableCell, LinkTargetsAreCheckedInTheirOrder) {
  struct Case {
    const char* Name;
    // The braces below fill this record in order: URI, bookmark, named destination, contents.
    PdfTableCellTargets Targets;
    std::string Param;
    std::string Message;
  };
  // A named destination marks the cell as a place to jump to and is not a link target. That is why
  // contents with only the destination "d" are refused, while the same field may stand beside a
  // bookmark further down.
  const Case cases[] = {
      {"a blank URI",
       {u" ", std::nullopt, std::nullopt, std::nullopt},
       "linkUri",
       "Parameter 'linkUri' cannot be empty or whitespace."},
      {"a control character",
       {u"https://a.example/\u0007", std::nullopt, std::nullopt, std::nullopt},
       "linkUri",
       "Parameter 'linkUri' must be an absolute URI or a relative URI action target."},
      {"a URI and a bookmark",
       {u"https://a.example/", u"here", std::nullopt, std::nullopt},
       "linkDestinationName",
       "A table cell link can target either a URI or a bookmark, not both."},
      {"a blank bookmark",
       {std::nullopt, u"", std::nullopt, std::nullopt},
       "linkDestinationName",
       "Parameter 'linkDestinationName' cannot be empty or whitespace."},
      {"a blank destination",
       {std::nullopt, std::nullopt, u"\t", std::nullopt},
       "namedDestinationName",
       "Parameter 'namedDestinationName' cannot be empty or whitespace."},
      {"contents without a target",
       {std::nullopt, std::nullopt, u"d", u"Go"},
       "linkContents",
       "Link annotation contents require a link target."},
      {"blank contents",
       {std::nullopt, u"here", std::nullopt, u" "},
       "linkContents",
       "Parameter 'linkContents' cannot be empty or whitespace."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // Every case runs through both constructors, first with the text form and then with
    // Parameters, so neither way of building a cell can skip a check or word it differently.
    pdftest::ExpectError<core::ArgumentError>([&] { PdfTableCell(u"x", 1, 1, c.Targets); }, c.Param,
                                              c.Message);
    PdfTableCell::Parameters parameters;
    parameters.Targets = c.Targets;
    pdftest::ExpectError<core::ArgumentError>([&] { PdfTableCell cell(parameters); }, c.Param, c.Message);
  }
  // Contents default to the text of a link cell, unless it is blank.
  const PdfTableCellTargets link{u"https://a.example/", std::nullopt, std::nullopt, std::nullopt};
  EXPECT_EQ(PdfTableCell(u"Go", 1, 1, link).LinkContents(), u"Go");
  // Blank cell text just leaves the contents unset. Blank contents given explicitly are an error,
  // as the last case above shows.
  EXPECT_FALSE(PdfTableCell(u" ", 1, 1, link).LinkContents());
  EXPECT_FALSE(PdfTableCell(u"Go").LinkContents());
  // A bookmark link and a named destination can be combined in one cell. The given contents "Jump"
  // win over the cell text "Go".
  const PdfTableCell bookmark(u"Go", 1, 1, {std::nullopt, u"here", u"there", u"Jump"});
  EXPECT_EQ(bookmark.LinkContents(), u"Jump");
  EXPECT_EQ(bookmark.LinkDestinationName(), u"here");
  EXPECT_EQ(bookmark.NamedDestinationName(), u"there");
}

TEST(PdfTableCell, AViewportTakesNoFormFields) {
  PdfTableCell::Parameters parameters;
  parameters.Viewport = PdfTableCellViewport(40, 20);
  // One check box is enough to count as an interactive form field.
  parameters.CheckBoxes = {std::make_shared<const PdfTableCellCheckBox>(
      u"box", true, PdfTableCellCheckBox::kDefaultSize, u"Yes", nullptr)};
  pdftest::ExpectError<core::ArgumentError>(
      [&] { PdfTableCell cell(parameters); }, "viewport",
      "A table cell viewport does not support interactive form fields; place them separately.");
  // The same parameters are reused with only the check boxes removed. Since the cell now builds,
  // the combination was the cause and not the viewport itself.
  parameters.CheckBoxes.clear();
  const PdfTableCell cell(parameters);
  ASSERT_TRUE(cell.Clone()->Viewport());
  EXPECT_EQ(cell.Clone()->Viewport()->Height(), 20);
  pdftest::ExpectError<core::ArgumentOutOfRangeError>([] { PdfTableCellViewport(0, 20); }, "width");
  // The third argument is the horizontal offset. It may be left out, but NaN is refused when it is
  // given.
  pdftest::ExpectError<core::ArgumentOutOfRangeError>([] { PdfTableCellViewport(1, 1, std::nan("")); },
                                                      "offsetX");
}

// Replacement returns a new cell. The callback reaches the cell's runs and the runs of its
// paragraphs, while spans, targets and the row text height are carried over.
TEST(PdfTableCell, WithReplacedTextMapsRunsAndParagraphsAndKeepsTheRest) {
  PdfTableCell::Parameters parameters;
  // Each token lies whole within one run. The expected "3 of 9" is the join of "3" and " of 9".
  parameters.Runs = {PdfTextRun::Normal(u"{page}"), PdfTextRun::Normal(u" of {pages}")};
  PdfTableCellParagraph::Fields fields;
  fields.Runs = {PdfTextRun::Normal(u"{page}")};
  parameters.Paragraphs = {std::make_shared<PdfTableCellParagraph>(fields)};
  parameters.ColumnSpan = 2;
  // A bookmark makes this a link cell without explicit contents, so its contents default to the
  // cell text and must read as the replaced text afterwards.
  parameters.Targets.LinkDestinationName = u"top";
  PdfTableCell cell(parameters);
  cell.SetOrientedRowTextHeight(12);
  const auto replaced = cell.WithReplacedText([](const std::u16string& text) {
    std::u16string result = text;
    // The inner loop searches from the start again after each replacement and ends when no token
    // is found. That works because "9" and "3" contain no token; a value containing its own token
    // would loop forever.
    for (const auto& [token, value] :
         {std::pair<std::u16string, std::u16string>{u"{pages}", u"9"}, {u"{page}", u"3"}})
      for (std::size_t at; (at = result.find(token)) != std::u16string::npos;)
        result.replace(at, token.size(), value);
    return result;
  });
  EXPECT_EQ(replaced->Text(), u"3 of 9");
  EXPECT_EQ(replaced->Paragraphs()[0]->Runs()[0]->Text(), u"3");
  // The source cell keeps its tokens, so one cell can be used again for the next page with other
  // values.
  EXPECT_EQ(cell.Text(), u"{page} of {pages}");
  EXPECT_EQ(replaced->ColumnSpan(), 2);
  EXPECT_EQ(replaced->LinkDestinationName(), u"top");
  EXPECT_EQ(replaced->LinkContents(), u"3 of 9");
  EXPECT_EQ(replaced->OrientedRowTextHeight(), 12);
}

TEST(PdfTableBlock, NamedDestinationsAreUniqueAndTextRowsFollowTheCells) {
  // Builds a one by one cell whose only target is the named destination, so the uniqueness check
  // is the only rule these cells can break.
  const auto named = [](const std::u16string& text, std::optional<std::u16string> name) {
    return std::make_shared<PdfTableCell>(
        text, 1, 1, PdfTableCellTargets{std::nullopt, std::nullopt, std::move(name), std::nullopt});
  };
  pdftest::ExpectError<core::ArgumentError>(
      [&] {
        // The two "x" names are in different rows, so the check has to cover the whole table and
        // not one row at a time.
        Table({{named(u"a", u"x"), named(u"b", u"y")}, {named(u"c", u"x")}});
      },
      "rows", "Table cell named destinations must be unique.");
  // "x" and "X" count as different names, since the comparison is case-sensitive. The unnamed cell
  // in the second row does not take part.
  const auto table = Table({{named(u"a", u"x"), named(u"b", u"X")}, {Cell(u"c")}});
  // One string per cell and one list per row: the second row stays shorter and is not padded to
  // the column count.
  EXPECT_EQ(table->TextRows(), (std::vector<std::vector<std::u16string>>{{u"a", u"b"}, {u"c"}}));
  EXPECT_EQ(table->Clone()->TextRows(), table->TextRows());
}

TEST(PdfTableCell, OrientedRowTextHeightMustBeNonNegativeAndFinite) {
  PdfTableCell cell(u"x");
  // NaN needs its own entry because a plain comparison with 0 is false for it and would let it
  // through.
  for (const double bad : {std::nan(""), -0.5, std::numeric_limits<double>::infinity()}) {
    pdftest::ExpectError<core::ArgumentOutOfRangeError>(
        [&] { cell.SetOrientedRowTextHeight(bad); }, "value",
        "Oriented row text height must be non-negative and finite.");
  }
  // Zero is a real height and reads back as 0; clearing with nullopt leaves no value at all.
  // Callers must not treat the two as the same.
  cell.SetOrientedRowTextHeight(0);
  EXPECT_EQ(cell.OrientedRowTextHeight(), 0);
  cell.SetOrientedRowTextHeight(std::nullopt);
  EXPECT_FALSE(cell.OrientedRowTextHeight());
}

TEST(PdfTableCellParagraph, ChecksInTheirOrder) {
  // The lambdas that use this variable capture by reference, so it has to outlive the case table.
  const double nan = std::nan("");
  struct Case {
    const char* Name;
    std::function<void(PdfTableCellParagraph::Fields&)> Edit;
    std::string Param;
    std::string Message;
  };
  const Case cases[] = {
      {"spacing before ahead of the line height and a null run",
       [&](auto& f) {
         // All three fields are invalid and only the spacing is reported. The later case with line
         // height and a null run gives the rest of the order: spacing, line height, runs.
         f.SpacingBefore = Pt(-1);
         f.LineHeight = nan;
         f.Runs = {nullptr};
       },
       "spacingBefore", "Table cell paragraph spacing must be a non-negative finite value."},
      {"spacing after", [](auto& f) { f.SpacingAfter = Pt(-1); }, "spacingAfter",
       "Table cell paragraph spacing must be a non-negative finite value."},
      {"line height ahead of a null run",
       [&](auto& f) {
         f.LineHeight = nan;
         f.Runs = {nullptr};
       },
       "lineHeight", "Table cell paragraph line height must be a positive finite value."},
      {"default tab stop width", [](auto& f) { f.DefaultTabStopWidth = Pt(0); }, "defaultTabStopWidth",
       "Table cell paragraph default tab stop width must be a positive finite value."},
      {"font size", [](auto& f) { f.FontSize = Pt(-2); }, "fontSize",
       "Table cell paragraph font size must be a positive finite value."},
      {"a null run",
       [](auto& f) {
         // The null follows a valid run, so every entry has to be looked at, not just the first.
         f.Runs = {PdfTextRun::Normal(u"a"), nullptr};
       },
       "runs", "Table cell paragraph runs cannot contain null entries."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    PdfTableCellParagraph::Fields fields;
    c.Edit(fields);
    pdftest::ExpectError<core::ArgumentError>([&] { PdfTableCellParagraph paragraph(fields); }, c.Param,
                                              c.Message);
  }
  PdfTableCellParagraph::Fields fields;
  // The cast produces a value that is not a defined mode. It is refused at construction, so later
  // code does not have to deal with it.
  fields.JustificationMode = static_cast<PdfJustificationMode>(2);
  pdftest::ExpectError<core::ArgumentOutOfRangeError>([&] { PdfTableCellParagraph paragraph(fields); },
                                                      "justificationMode");
  // The mode has to be put right before the layout generation is broken. Otherwise the error could
  // still be about justificationMode.
  fields.JustificationMode = PdfJustificationMode::InterWord;
  fields.LayoutGeneration = static_cast<PdfLayoutGeneration>(0);
  pdftest::ExpectError<core::ArgumentOutOfRangeError>([&] { PdfTableCellParagraph paragraph(fields); },
                                                      "layoutGeneration");
}

TEST(PdfTableCellParagraph, ToBlockCarriesTheSettingsAndCopiesKeepBothFlags) {
  PdfTableCellParagraph::Fields fields;
  fields.Runs = {PdfTextRun::Normal(u"a")};
  fields.Align = PdfAlign::Right;
  fields.FontSize = Pt(9);
  fields.SpacingAfter = Pt(3);
  // A negative first line indent is valid and gives a hanging indent, while negative spacing is
  // refused.
  fields.FirstLineIndent = Pt(-6);
  fields.KeepWithNext = true;
  fields.TabStops = {PdfTabStop(Pt(72), PdfTabAlignment::Right, PdfTabLeaderStyle::Dots)};
  fields.FitText = true;
  fields.AllowLoneFirstLine = true;
  fields.LayoutGeneration = PdfLayoutGeneration::Legacy;
  // The paragraph keeps its own values, so changing fields further down does not alter it.
  const PdfTableCellParagraph paragraph(fields);

  const auto block = paragraph.ToBlock();
  EXPECT_EQ(block->Align(), PdfAlign::Right);
  ASSERT_EQ(block->Runs().size(), 1u);
  const PdfParagraphStyle& style = *block->Style();
  EXPECT_EQ(style.FontSize(), Pt(9));
  EXPECT_EQ(style.SpacingAfter(), Pt(3));
  EXPECT_EQ(style.FirstLineIndent(), Pt(-6));
  EXPECT_TRUE(style.KeepWithNext());
  // Widow control was left at its default and arrives as false. The line that sets it to true
  // proves that the block follows the field and does not hold a constant.
  EXPECT_FALSE(style.WidowControl());
  EXPECT_EQ(style.LayoutGeneration(), PdfLayoutGeneration::Legacy);
  ASSERT_EQ(style.TabStops().size(), 1u);
  EXPECT_EQ(style.TabStops()[0].Leader(), PdfTabLeaderStyle::Dots);
  fields.WidowControl = true;
  EXPECT_TRUE(PdfTableCellParagraph(fields).ToBlock()->Style()->WidowControl());

  // WithRuns swaps the runs and keeps the other settings. The two flags are read through Values(),
  // since a copy that dropped them would still have the right runs.
  const auto other = paragraph.WithRuns({PdfTextRun::Normal(u"b"), PdfTextRun::Normal(u"c")});
  EXPECT_EQ(other->Runs().size(), 2u);
  EXPECT_TRUE(other->Values().FitText);
  EXPECT_TRUE(other->Values().AllowLoneFirstLine);
  EXPECT_EQ(other->Values().Align, PdfAlign::Right);
}

}  // namespace
}  // namespace marlune::pdf
