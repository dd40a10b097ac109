/*
 * Works out which table style defaults apply to a cell from its place in the grid and the table's
 * look mask. Conditional formats are laid one over another on the table's defaults, and a format
 * that declares nothing passes the shared object on without a copy. The class reads the table's
 * defaults, look and header and last-row limits once; each later query only combines them with a
 * cell's placement. The row limits depend on each other: repeated header rows give the visual
 * header rows, and these give the start of the last row.
 */
#include "convert/tables/cells/NativeTableCellStyles.h"

#include <algorithm>

#include "convert/tables/layout/NativeTableLayout.h"
#include "convert/tables/styles/NativeTableStyleResolution.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "core/text/IsBlankUtf8.h"
#include "word/tables/WordTable.h"
#include "word/tables/WordTableRow.h"

namespace marlune::convert {

namespace ox = core::ooxml;
namespace w = ox::names::w;

namespace {

// Half-open range: with BandStartRow 1 and LastRowStart 4, rows 1 to 3 are body rows, so header
// rows and a formatted last row get no bands.
bool InBody(const NativeTableCellPosition& position) {
  return position.Row >= position.BandStartRow && position.Row < position.LastRowStart;
}

// Lets the caller return the same pointer instead of building a copy. The text colour is tested by
// its declared flag, because a declared colour without a value still changes the run. A blank font
// family counts as none.
bool DeclaresNothing(const NativeTableConditionalStyleDefaults& c) {
  return !c.CellFill && c.ParagraphPagination == NativeParagraphPaginationDefaults{} &&
         !c.TextColorDeclared && !c.FontSize && !c.ComplexScript.FontSize && !c.ComplexScript.Enabled &&
         c.TextSpacing == NativeTextSpacing{} && (!c.FontFamily || core::text::IsBlankUtf8(*c.FontFamily)) &&
         !c.Bold && !c.Italic && !c.UnderlineStyle && !c.StrikeStyle && !c.AllCaps && !c.SmallCaps &&
         !c.Baseline && !c.Highlight && !c.CellVerticalAlignment && !c.ParagraphLineHeight &&
         !c.ParagraphLineSpacingPoints && !c.ParagraphLineSpacingRule && !c.LineSpacing.Value &&
         !c.LineSpacing.Rule && !c.LineSpacing.FontAlignment &&
         c.ParagraphSpacing == NativeParagraphSpacing{} && !c.ParagraphSpacingBefore &&
         !c.ParagraphSpacingAfter && !c.ParagraphAlignment && !c.ParagraphLeftIndent &&
         !c.ParagraphRightIndent && !c.ParagraphFirstLineIndent;
}

// An empty value leaves the target alone, so a format can replace a setting but can't clear it
// this way.
template <typename T>
void Over(std::optional<T>& target, const std::optional<T>& value) {
  if (value) target = value;
}

}  // namespace

// The mask used without an element, 0x4A0, is 0x400 + 0x80 + 0x20: first row and first column
// formats on, column bands off, row bands on.
std::int32_t GetNativeTableLook(pugi::xml_node table) {
  return word::WordTable::GetTableLookMask(ox::FirstChild(ox::FirstChild(table, w::tblPr), w::tblLook));
}

const NativeTableConditionalStyleDefaults& GetNativeHorizontalBandStyle(
    std::int32_t look, const NativeTableStyleDefaults& defaults, const NativeTableCellPosition& position) {
  // The band bits work the other way round from the rest: a set bit turns bands off. The size test
  // also keeps the division below from dividing by zero.
  if ((look & kNativeLookNoRowBands) != 0 || defaults.RowBandSize <= 0 || !InBody(position)) {
    return NativeTableConditionalStyleDefaults::Empty();
  }
  // Counting starts at the first body row. With BandStartRow 1 and a band size of 2, rows 1 and 2
  // give band 0 and the first format, rows 3 and 4 give band 1 and the second.
  const std::int32_t band = (position.Row - position.BandStartRow) / defaults.RowBandSize;
  return band % 2 == 0 ? *defaults.Band1HorizontalStyle : *defaults.Band2HorizontalStyle;
}

const NativeTableConditionalStyleDefaults& GetNativeVerticalBandStyle(
    std::int32_t look, const NativeTableStyleDefaults& defaults, const NativeTableCellPosition& position) {
  // With the first column format on, column 0 becomes -1 and gets no band, and column 1 starts the
  // first band.
  const std::int32_t column = (look & kNativeLookFirstColumn) != 0 ? position.Column - 1 : position.Column;
  if ((look & kNativeLookNoColumnBands) != 0 || defaults.ColumnBandSize <= 0 || column < 0 ||
      !InBody(position)) {
    return NativeTableConditionalStyleDefaults::Empty();
  }
  // A spanning cell takes the band of its first column, even when it reaches into the next one.
  const std::int32_t band = column / defaults.ColumnBandSize;
  return band % 2 == 0 ? *defaults.Band1VerticalStyle : *defaults.Band2VerticalStyle;
}

// The input is shared and stays untouched: changes go into a copy, which is returned as a new
// const object. Callers can therefore keep the table's defaults for other cells.
NativeTableStyleDefaultsPtr ApplyNativeTableConditionalStyleDefaults(
    const NativeTableStyleDefaultsPtr& defaults, const NativeTableConditionalStyleDefaults& c) {
  if (DeclaresNothing(c)) return defaults;
  NativeTableStyleDefaults d = *defaults;
  d.ParagraphSpacing = c.ParagraphSpacing.Inherit(defaults->ParagraphSpacing);
  Over(d.CellFill, c.CellFill);
  Over(d.CellVerticalAlignment, c.CellVerticalAlignment);
  Over(d.ParagraphLineHeight, c.ParagraphLineHeight);
  Over(d.ParagraphLineSpacingPoints, c.ParagraphLineSpacingPoints);
  Over(d.ParagraphLineSpacingRule, c.ParagraphLineSpacingRule);
  d.LineSpacing = c.LineSpacing.Inherit(defaults->LineSpacing);
  d.ParagraphPagination = c.ParagraphPagination.Inherit(defaults->ParagraphPagination);
  Over(d.ParagraphSpacingBefore, c.ParagraphSpacingBefore);
  Over(d.ParagraphSpacingAfter, c.ParagraphSpacingAfter);
  Over(d.ParagraphAlignment, c.ParagraphAlignment);
  Over(d.ParagraphLeftIndent, c.ParagraphLeftIndent);
  Over(d.ParagraphRightIndent, c.ParagraphRightIndent);
  Over(d.ParagraphFirstLineIndent, c.ParagraphFirstLineIndent);

  // The run style is also edited in a copy and set as a new object at the end.
  const NativeTableRunStyleDefaults& r = *defaults->RunStyle;
  NativeTableRunStyleDefaults run = r;
  Over(run.FontSize, c.FontSize);
  Over(run.Bold, c.Bold);
  Over(run.Italic, c.Italic);
  Over(run.UnderlineStyle, c.UnderlineStyle);
  Over(run.StrikeStyle, c.StrikeStyle);
  Over(run.AllCaps, c.AllCaps);
  Over(run.SmallCaps, c.SmallCaps);
  Over(run.Baseline, c.Baseline);
  Over(run.Highlight, c.Highlight);
  Over(run.FontFamilies.Ascii, c.FontFamilies.Ascii);
  Over(run.FontFamilies.HighAnsi, c.FontFamilies.HighAnsi);
  // The tests read the merged families, so a family inherited from the defaults also goes before
  // the format's plain FontFamily. That one counts only when both layers leave Ascii and HighAnsi
  // empty.
  if (run.FontFamilies.Ascii) {
    run.FontFamily = run.FontFamilies.Ascii;
  } else if (run.FontFamilies.HighAnsi) {
    run.FontFamily = run.FontFamilies.HighAnsi;
  } else if (c.FontFamily) {
    run.FontFamily = c.FontFamily;
  }
  // A colour declared without a value removes the inherited colour and marks the run as "auto".
  if (c.TextColorDeclared) {
    run.Color = c.TextColor;
    if (!c.TextColor) run.ColorHex = "auto";
  }
  run.ComplexScript = r.ComplexScript.Merge(c.ComplexScript);
  run.TextSpacing = r.TextSpacing.Merge(c.TextSpacing);
  d.RunStyle = NativeTableRunStyle(std::move(run));
  return std::make_shared<const NativeTableStyleDefaults>(std::move(d));
}

NativeTableStyleDefaultsPtr GetNativeTableCellStyleDefaults(std::int32_t look,
                                                            const NativeTableStyleDefaultsPtr& defaults,
                                                            const NativeTableCellPosition& position) {
  // The formats are read from the table's own defaults throughout, while result collects the
  // layers. In cell (0, 0) with both bits on, the first column format is laid over the first row
  // format and wins where both declare a value.
  const NativeTableStyleDefaults& d = *defaults;
  NativeTableStyleDefaultsPtr result =
      ApplyNativeTableConditionalStyleDefaults(defaults, GetNativeHorizontalBandStyle(look, d, position));
  result = ApplyNativeTableConditionalStyleDefaults(result, GetNativeVerticalBandStyle(look, d, position));
  if ((look & kNativeLookFirstRow) != 0 && position.Row == 0) {
    result = ApplyNativeTableConditionalStyleDefaults(result, *d.FirstRowStyle);
  }
  // When no last row is formatted, LastRowStart equals the row count and no row gets here.
  if ((look & kNativeLookLastRow) != 0 && position.Row >= position.LastRowStart) {
    result = ApplyNativeTableConditionalStyleDefaults(result, *d.LastRowStyle);
  }
  if ((look & kNativeLookFirstColumn) != 0 && position.Column == 0) {
    result = ApplyNativeTableConditionalStyleDefaults(result, *d.FirstColumnStyle);
  }
  // A spanning cell counts when its end reaches the grid's edge: column 2 with span 2 in a grid of
  // 4. The sum is taken in 64 bits so that it can't overflow.
  if ((look & kNativeLookLastColumn) != 0 && position.ColumnCount > 0 &&
      std::int64_t{position.Column} + position.ColumnSpan >= position.ColumnCount) {
    result = ApplyNativeTableConditionalStyleDefaults(result, *d.LastColumnStyle);
  }
  return result;
}

std::int32_t GetNativeTableRepeatedHeaderRowCount(word::WordTable& table, std::int32_t rowCount) {
  if (rowCount <= 0) return 0;
  std::int32_t count = 0;
  for (word::WordTableRow* row : table.Rows()) {
    // Only an unbroken run from the top counts; a marked row after an unmarked one is ignored.
    if (count >= rowCount || !row->RepeatHeaderRowAtTheTopOfEachPage()) break;
    ++count;
  }
  return count;
}

std::int32_t GetNativeTableVisualHeaderRowCount(std::int32_t look, std::int32_t rowCount,
                                                std::int32_t repeatedHeaderRows) {
  if (rowCount <= 0) return 0;
  std::int32_t count = repeatedHeaderRows;
  if ((look & kNativeLookFirstRow) != 0 || repeatedHeaderRows > 0) count = std::max(count, 1);
  return std::min(count, rowCount);
}

std::int32_t GetNativeTableLastRowStart(std::int32_t look, std::int32_t rowCount,
                                        std::int32_t visualHeaderRows) {
  // Of 5 rows with 1 header row, row 4 is the last row. A single row that is already a header
  // gives 1, the row count, so it doesn't take the last-row format as well.
  return (look & kNativeLookLastRow) != 0 && visualHeaderRows < rowCount ? rowCount - 1 : rowCount;
}

NativeTableCellStyles::NativeTableCellStyles(word::WordTable& table, const NativeTableLayout& layout,
                                             const NativeDocumentDefaults& defaults,
                                             bool useConfiguredTypography)
    : table_(GetNativeTableStyleDefaults(table, useConfiguredTypography, defaults)),
      look_(GetNativeTableLook(table.Element())),
      columnCount_(layout.ColumnCount()) {
  // The row count comes from the layout, so cells passed to Of should be placements of that same
  // layout.
  const std::int32_t rows = layout.RowCount();
  visualHeaderRows_ =
      GetNativeTableVisualHeaderRowCount(look_, rows, GetNativeTableRepeatedHeaderRowCount(table, rows));
  lastRowStart_ = GetNativeTableLastRowStart(look_, rows, visualHeaderRows_);
}

// The position is filled by order, and all six values are integers: reordering the fields of
// NativeTableCellPosition would still compile but mix them up here.
NativeTableStyleDefaultsPtr NativeTableCellStyles::Of(const NativeTableCellPlacement& cell) const {
  return GetNativeTableCellStyleDefaults(
      look_, table_,
      {cell.Row, cell.Column, cell.ColumnSpan, columnCount_, visualHeaderRows_, lastRowStart_});
}

}  // namespace marlune::convert
