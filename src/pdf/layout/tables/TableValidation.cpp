/*
 * Checks a table's style and merged cells against the grid and raises an error at the first rule
 * broken. ValidateFlowTable is the widest entry: it tests plain values first, then row counts,
 * cell keys, column lists, row lists and row spans, and later steps lean on earlier ones. Small
 * templates do the repeated walking of maps and lists. ValidateTableCellTextWidths stands apart:
 * it needs column widths, may replace the caller's working style, and is not called by
 * ValidateFlowTable.
 */
#include "pdf/layout/tables/TableValidation.h"

#include <cmath>

#include "core/Errors.h"
#include "core/text/WhiteSpace.h"
#include "pdf/layout/tables/TableBorderGeometry.h"
#include "pdf/layout/tables/TableLengths.h"
#include "pdf/layout/tables/cells/TableCellGeometry.h"
#include "pdf/layout/tables/cells/TableCellLayoutCache.h"
#include "pdf/layout/tables/rows/TableRowMetrics.h"

namespace marlune::pdf {

namespace {

// A text width must exceed this rather than zero, so a remainder left by rounding when paddings
// are subtracted does not count as room for text.
constexpr double kPositiveWidth = 0.001;

[[noreturn]] void Fail(const std::string& message) {
  throw core::ArgumentError(message);
}

std::int32_t RowCount(const TableBlock& table) {
  return static_cast<std::int32_t>(table.Rows().size());
}

// Keys of one per-cell map: not negative, then inside the grid, then (for
// alignment maps) a defined value.
template <typename Map, typename ValueIsValid>
void ValidateCellMap(const Map& map, const TableBlock& table, std::int32_t columnCount,
                     const std::string& name, ValueIsValid valueIsValid, const std::string& valueMessage) {
  // The sign is tested before the grid because ValidateTableCellStyleAnchor looks at the upper
  // bounds only: a key at row -1 would pass it. The value comes last, so a key outside the grid is
  // reported as such even when its value is wrong too.
  for (const auto& [key, value] : map) {
    if (key.Row < 0 || key.Column < 0) Fail("Table cell " + name + " coordinates cannot be negative.");
    ValidateTableCellStyleAnchor(table, columnCount, key.Row, key.Column,
                                 "Table cell " + name + " coordinates must fit inside the table grid.");
    if (!valueIsValid(value)) Fail(valueMessage);
  }
}

// For maps whose values need no test. The predicate accepts everything, so the empty message
// handed on is never raised.
template <typename Map>
void ValidateCellMap(const Map& map, const TableBlock& table, std::int32_t columnCount,
                     const std::string& name) {
  ValidateCellMap(map, table, columnCount, name, [](const auto&) { return true; }, {});
}

// Counts entries whatever they hold, so a list one entry too long fails even if that entry is a
// default. Comparing in 64 bits keeps a very long list from wrapping to a small or negative
// number.
template <typename List>
void ValidateListLength(const List& list, std::int32_t count, const std::string& message) {
  if (static_cast<std::int64_t>(list.size()) > count) Fail(message);
}

// No set entry at or beyond the count.
template <typename List>
void ValidateSetEntriesWithin(const List& list, std::int32_t count, const std::string& message) {
  // A negative count is taken as 0, since the cast would otherwise turn it into a huge index. With
  // a count of 3 and five entries, indexes 3 and 4 are looked at; a list within the count gives no
  // iterations and passes.
  for (std::size_t i = static_cast<std::size_t>(std::max(0, count)); i < list.size(); ++i) {
    if (list[i]) Fail(message);
  }
}

bool IsLeftCenterOrRight(PdfAlign align) {
  return align == PdfAlign::Left || align == PdfAlign::Center || align == PdfAlign::Right;
}

// Tests the underlying number, so a value cast from an integer outside 0 to 2 is caught. An
// enumerator numbered 3 or above would be refused until the range here is widened.
bool IsVerticalAlign(PdfCellVerticalAlign align) {
  const auto value = static_cast<std::int32_t>(align);
  return value >= 0 && value <= 2;
}

void NonNegative(core::OfficeLength value, const std::string& message) {
  if (value.Emu() < 0) Fail(message);
}

// An unset length passes, since only a given value is judged; zero fails here, unlike in
// NonNegative.
void Positive(const std::optional<core::OfficeLength>& value, const std::string& message) {
  if (value && value->Emu() <= 0) Fail(message);
}

}  // namespace

void ValidateTableRoleRowCounts(const PdfTableStyle& style, std::int32_t rowCount) {
  if (style.HeaderRowCount() > rowCount) Fail("Table header row count cannot exceed the table row count.");
  if (GetTableRepeatHeaderRowCount(style) > style.HeaderRowCount()) {
    Fail("Table repeating header row count cannot exceed the table header row count.");
  }
  if (style.FooterRowCount() > rowCount) Fail("Table footer row count cannot exceed the table row count.");
  // Subtracting stays in range where adding two large counts could overflow. With 5 rows, 3 header
  // and 3 footer rows each fit alone, but 5 - 3 = 2 is less than 3 and fails.
  if (rowCount - style.HeaderRowCount() < style.FooterRowCount()) {
    Fail("Table header and footer row counts cannot exceed the table row count.");
  }
}

// Expects coordinates already known not to be negative. The bounds are exclusive: in a grid of 4
// rows the last valid row is 3.
void ValidateTableCellStyleAnchor(const TableBlock& table, std::int32_t columnCount, std::int32_t row,
                                  std::int32_t column, const std::string& message) {
  if (row >= RowCount(table) || column >= columnCount) Fail(message);
}

void ValidateTableCellStyleCoordinates(const PdfTableStyle& style, const TableBlock& table,
                                       std::int32_t columnCount) {
  ValidateCellMap(style.CellFills(), table, columnCount, "fill");
  ValidateCellMap(style.CellBorders(), table, columnCount, "border");
  ValidateCellMap(style.CellDataBars(), table, columnCount, "data bar");
  ValidateCellMap(style.CellIcons(), table, columnCount, "icon");
  ValidateCellMap(style.CellPaddings(), table, columnCount, "padding");
  ValidateCellMap(style.CellAlignments(), table, columnCount, "alignment", IsLeftCenterOrRight,
                  "Table cell alignments must be Left, Center, or Right.");
  ValidateCellMap(style.CellVerticalAlignments(), table, columnCount, "vertical alignment", IsVerticalAlign,
                  "Table cell vertical alignments must be defined PDF cell vertical alignment values.");
}

// A set width beyond the grid fails even if it is 0, because the test is whether the optional
// holds a value.
void ValidateOptionalColumnStyleBounds(const std::vector<std::optional<double>>& values,
                                       std::int32_t columnCount, const std::string& message) {
  ValidateSetEntriesWithin(values, columnCount, message);
}

// Two rules are mixed here: alignments and weights are judged by list length, fills and the three
// width lists by their set entries. In a grid of 2 columns a third width left unset passes, but a
// third weight does not.
void ValidateTableColumnStyleBounds(const PdfTableStyle& style, std::int32_t columnCount) {
  ValidateSetEntriesWithin(style.BodyColumnFills, columnCount,
                           "Table body column fills must fit inside the table grid.");
  ValidateListLength(style.Alignments(), columnCount,
                     "Table column alignments must fit inside the table grid.");
  ValidateListLength(style.VerticalAlignments(), columnCount,
                     "Table vertical alignments must fit inside the table grid.");
  ValidateOptionalColumnStyleBounds(ToOptionalPoints(style.ColumnWidths()), columnCount,
                                    "Table fixed column widths must fit inside the table grid.");
  ValidateOptionalColumnStyleBounds(ToOptionalPoints(style.ColumnMinWidths()), columnCount,
                                    "Table minimum column widths must fit inside the table grid.");
  ValidateOptionalColumnStyleBounds(ToOptionalPoints(style.ColumnMaxWidths()), columnCount,
                                    "Table maximum column widths must fit inside the table grid.");
  ValidateListLength(style.ColumnWidthWeights(), columnCount,
                     "Table column width weights must fit inside the table grid.");
}

void ValidateTableRowStyleBounds(const PdfTableStyle& style, std::int32_t rowCount) {
  ValidateSetEntriesWithin(style.RowMinHeights(), rowCount,
                           "Table row minimum heights must fit inside the table grid.");
  ValidateSetEntriesWithin(style.FixedRowHeights(), rowCount,
                           "Table fixed row heights must fit inside the table grid.");
  ValidateSetEntriesWithin(style.RowAllowBreakAcrossPages, rowCount,
                           "Table row break policies must fit inside the table grid.");
}

// Compares the half-open range of rows each merged cell covers with both boundaries. With 2 header
// rows, a cell at row 0 spanning 2 ends at 2 and passes; one at row 1 spanning 2 ends at 3 and
// fails.
void ValidateTableRowSpansWithinRoleBoundaries(const TableBlock& table, std::int32_t columnCount,
                                               TableRoleBoundaries boundaries) {
  for (std::int32_t row = 0; row < RowCount(table); ++row) {
    for (const TableCellLayout& cell : GetTableCellLayouts(table, row, columnCount)) {
      const std::int32_t end = row + cell.RowSpan;
      if (cell.RowSpan <= 1) continue;
      if (row < boundaries.HeaderRowCount && boundaries.HeaderRowCount < end) {
        Fail("Table cell row span cannot cross the table header boundary.");
      }
      // Without footer rows ValidateFlowTable passes the row count as the first footer row, so a
      // span running past the last row is refused here.
      if (row < boundaries.FirstFooterRow && boundaries.FirstFooterRow < end) {
        Fail("Table cell row span cannot cross the table footer boundary.");
      }
    }
  }
}

// Judges each cell by the style as it came in. Relief is collected on the side and put into the
// style after the loop, so a failure leaves the caller's style as it was.
void ValidateTableCellTextWidths(const TableBlock& table, PdfTableStyleView& style, double spacing,
                                 const std::vector<double>& columnWidths, std::int32_t columnCount) {
  // Filled at the first cell that needs relief, so a table without narrow cells costs no map copy
  // and keeps its style object.
  std::optional<PdfTableCellPaddingMap> relieved;
  for (std::int32_t row = 0; row < RowCount(table); ++row) {
    for (const TableCellLayout& cell : GetTableCellLayouts(table, row, columnCount)) {
      const double width = GetTableCellWidth(columnWidths, cell.Column, spacing, cell.ColumnSpan);
      const auto textWidth = [&](double left, double right) { return width - left - right; };
      // A width of 10 with paddings of 6 and 6 gives -2 and goes on to relief; with 4 and 5 it
      // gives 1 and the cell is done.
      if (textWidth(GetTableCellPaddingLeft(*style, row, cell.Column),
                    GetTableCellPaddingRight(*style, row, cell.Column)) > kPositiveWidth) {
        continue;
      }
      if (style->ShrinkPaddingForNarrowCells) {
        if (!relieved) relieved = style->CellPaddings();
        PdfCellPaddingPtr& padding = (*relieved)[{row, cell.Column}];
        // The copied map still points at the source style's padding objects, so an entry is cloned
        // before it is written to. A cell without an entry gets a fresh one, as operator[] has
        // just inserted a null pointer.
        padding = padding ? padding->Clone() : std::make_shared<PdfCellPadding>();
        padding->SetLeft(core::OfficeLength());
        padding->SetRight(core::OfficeLength());
        // Without padding only the clearance of the cell's own double borders stays.
        if (textWidth(GetTablePairedBorderClearance(*style, row, cell.Column, PdfCellBorderEdge::Left),
                      GetTablePairedBorderClearance(*style, row, cell.Column, PdfCellBorderEdge::Right)) >
            kPositiveWidth) {
          continue;
        }
      }
      // Reached when relief is off, and also when the border clearance alone leaves no room for
      // text.
      Fail("Table horizontal cell padding must leave a positive text width.");
    }
  }
  if (relieved) {
    PdfTableStylePtr copy = style->Clone();
    copy->SetCellPaddings(*relieved);
    style = std::move(copy);
  }
}

void ValidateFlowTable(const TableBlock& table, const PdfTableStyle& style, std::int32_t columnCount) {
  if (!IsLeftCenterOrRight(table.Align())) Fail("Table alignment must be Left, Center, or Right.");
  for (const PdfAlign align : style.Alignments()) {
    if (!IsLeftCenterOrRight(align)) Fail("Table column alignments must be Left, Center, or Right.");
  }
  for (const PdfCellVerticalAlign align : style.VerticalAlignments()) {
    if (!IsVerticalAlign(align))
      Fail("Table vertical alignments must be defined PDF cell vertical alignment values.");
  }
  if (!IsLeftCenterOrRight(style.CaptionAlign()))
    Fail("Table caption alignment must be Left, Center, or Right.");
  NonNegative(style.BorderWidth(), "Table border width must be a non-negative finite value.");
  NonNegative(style.RowSeparatorWidth(), "Table row separator width must be a non-negative finite value.");
  NonNegative(style.HeaderSeparatorWidth(),
              "Table header separator width must be a non-negative finite value.");
  NonNegative(style.FooterSeparatorWidth(),
              "Table footer separator width must be a non-negative finite value.");
  NonNegative(style.CellPaddingX(), "Table horizontal cell padding must be a non-negative finite value.");
  NonNegative(style.CellPaddingY(), "Table vertical cell padding must be a non-negative finite value.");
  NonNegative(style.MinRowHeight(), "Table minimum row height must be a non-negative finite value.");
  for (const auto& height : style.RowMinHeights()) {
    if (height) NonNegative(*height, "Table row minimum heights must be non-negative finite values.");
  }
  NonNegative(style.SpacingBefore(), "Table spacing before must be a non-negative finite value.");
  if (style.Caption && core::text::IsBlank(*style.Caption))
    Fail("Table caption cannot be empty or whitespace.");
  Positive(style.CaptionFontSize(), "Table caption font size must be a positive finite value.");
  Positive(style.MinimumShrinkFontSize(), "Table minimum shrink font size must be a positive finite value.");
  NonNegative(style.CaptionSpacingAfter(),
              "Table caption spacing after must be a non-negative finite value.");
  NonNegative(style.SpacingAfter(), "Table spacing after must be a non-negative finite value.");
  NonNegative(style.PageContinuationSpacingBefore(),
              "Table page continuation spacing before must be a non-negative finite value.");
  // Lengths are whole EMU: the row baseline offset is always finite.
  for (const auto& [key, fill] : style.CellFills()) {
    // ValidateTableCellStyleCoordinates tests the sign again. Doing it here as well makes a
    // negative fill or border key win over errors in the row counts and the other maps.
    if (key.Row < 0 || key.Column < 0) Fail("Table cell fill coordinates cannot be negative.");
  }
  for (const auto& [key, border] : style.CellBorders()) {
    if (key.Row < 0 || key.Column < 0) Fail("Table cell border coordinates cannot be negative.");
    // A null border counts as a bad width. Refusing it matters because the column measurement
    // dereferences the border it finds for a cell.
    if (!border || border->Width().Emu() < 0)
      Fail("Table cell border widths must be non-negative finite values.");
  }
  // The signs come first, because ValidateTableRoleRowCounts compares with upper bounds and would
  // let a negative count pass.
  if (style.HeaderRowCount() < 0) Fail("Table header row count cannot be negative.");
  if (style.FooterRowCount() < 0) Fail("Table footer row count cannot be negative.");
  const std::int32_t rowCount = RowCount(table);
  ValidateTableRoleRowCounts(style, rowCount);
  ValidateTableCellStyleCoordinates(style, table, columnCount);
  ValidateTableColumnStyleBounds(style, columnCount);
  ValidateTableRowStyleBounds(style, rowCount);
  // Runs after the count checks because the boundaries mean something only once the counts fit.
  // With 10 rows and 2 footer rows the footer starts at row 8.
  ValidateTableRowSpansWithinRoleBoundaries(table, columnCount,
                                            {style.HeaderRowCount(), rowCount - style.FooterRowCount()});
}

}  // namespace marlune::pdf
