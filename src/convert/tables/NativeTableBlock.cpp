/*
 * Converts one Word table into a table block. Layout and style defaults are resolved first, then
 * each placed cell becomes a PDF cell with its text, objects and spans, and last the table's style
 * is completed. The cell loop gathers borders, paddings and vertical alignments by grid row and
 * column, because the style that receives them is obtained only after the loop. The steps after
 * that change this one style object in turn, so their order matters. A depth above 0 marks a
 * nested table, which gets other placement and width rules.
 */
#include "convert/tables/NativeTableBlock.h"

#include "convert/NativeExportWarnings.h"
#include "convert/WordPdfExportOptions.h"
#include "convert/tables/NativeTableContext.h"
#include "convert/tables/borders/NativeSharedBorders.h"
#include "convert/tables/borders/NativeTableBorderFrame.h"
#include "convert/tables/cells/NativeCellElements.h"
#include "convert/tables/cells/NativeCellMarginWidths.h"
#include "convert/tables/cells/NativeCellPaddings.h"
#include "convert/tables/cells/NativeCellRotation.h"
#include "convert/tables/cells/NativeCellText.h"
#include "convert/tables/cells/NativeDirectCellBorders.h"
#include "convert/tables/cells/NativeTableCellEmbeddedContent.h"
#include "convert/tables/cells/NativeTableCellStyles.h"
#include "convert/tables/layout/NativeColumnAlignments.h"
#include "convert/tables/layout/NativeColumnWidths.h"
#include "convert/tables/layout/NativeContainedTables.h"
#include "convert/tables/layout/NativeTableAlignment.h"
#include "convert/tables/layout/NativeTableLayout.h"
#include "convert/tables/layout/NativeTableLayoutOptions.h"
#include "convert/tables/layout/NativeTablePlacement.h"
#include "convert/tables/layout/NativeTablePosition.h"
#include "convert/tables/layout/NativeTableRowMargins.h"
#include "convert/tables/styles/NativePdfTableStyle.h"
#include "convert/tables/styles/NativeTableStyleResolution.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "word/tables/WordTable.h"
#include "word/tables/WordTableCell.h"
#include "word/tables/WordTableWidthNative.h"

namespace marlune::convert {

namespace {

namespace ox = core::ooxml;
namespace w = ox::names::w;

// Numbers other than 1 and 2, negative ones included, come out as left.
pdf::PdfAlign ToPdfAlign(std::int32_t alignment) {
  switch (alignment) {
    case 1:
      return pdf::PdfAlign::Center;
    case 2:
      return pdf::PdfAlign::Right;
    default:
      return pdf::PdfAlign::Left;
  }
}

}  // namespace

// A count of zero or less adds nothing. Each slot gets a cell object of its own, so that a change
// to one does not show in the others.
void AddNativeTableGridBeforePlaceholders(pdf::PdfTableRow& row, std::int32_t count) {
  for (std::int32_t i = 0; i < count; ++i)
    row.push_back(std::make_shared<pdf::PdfTableCell>(std::u16string()));
}

std::shared_ptr<pdf::TableBlock> BuildNativeTableBlock(word::WordTable& table,
                                                       std::optional<double> availableWidth,
                                                       std::int32_t depth,
                                                       const NativeTableContext& context) {
  // Checked before the layout is asked for, so that nesting that is too deep stops here and not
  // further down the recursion.
  EnsureNativeTableDepth(depth);
  const NativeTableLayout& layout = context.Layouts.GetLayout(table, depth);
  const NativeTableCellStyles cellStyles(table, layout, context.Defaults,
                                         UsesNativeConfiguredTableStyle(context.Options));
  const NativeTableStyleDefaultsPtr& defaults = cellStyles.Table();
  const pugi::xml_node tableProperties = ox::FirstChild(table.Element(), w::tblPr);

  // Nested tables are built as tables where the layout can hold them, else
  // read as text in their cells.
  const bool holdsTables = static_cast<bool>(ox::FirstDescendant(table.Element(), w::tbl));
  // The projection test looks into the nested tables, so it comes last, after the plain conditions
  // have passed. If one of them fails, nested tables are flattened to text and, with options
  // present, the warning below says so.
  const bool projectTables = holdsTables && context.ProjectContainedTables && context.FontMap != nullptr &&
                             CanProjectNativeContainedTable(table, context, depth, availableWidth);
  if (context.Options != nullptr && holdsTables && !projectTables) {
    AddNativeExportWarning(
        *context.Options, "native-nested-table-layout-approximated", "table",
        "This nested table profile retains its text through flattened cell flow; its inner "
        "grid and mixed-content placement are approximated.");
  }

  const bool autoFit = ShouldUseNativeAutoFitTableLayout(tableProperties, *defaults);
  // The cells' runs read for their alignment serve their conversion below.
  NativeRunsCollectedAhead cellRuns;
  NativeTableAlignments alignments = CreateNativeTableAlignments(layout, cellRuns);
  pdf::PdfTableRows rows;
  pdf::PdfTableCellVerticalAlignMap verticalAlignments;
  NativeDirectCellBorders directBorders;
  pdf::PdfTableCellMap<NativeCellPaddingPtr> directPaddings;
  // Running headers and footers keep their controls as text and draw no
  // charts.
  const bool bodyStory = context.Defaults.RunningContentContext == nullptr;
  const core::CancellationToken token =
      context.Options != nullptr ? context.Options->CancellationToken : core::CancellationToken();
  for (std::size_t r = 0; r < layout.Rows.size(); ++r) {
    pdf::PdfTableRow& row = rows.emplace_back();
    // A row whose first cell starts at column 2 gets two empty cells first, which keeps the later
    // cells in their grid columns.
    AddNativeTableGridBeforePlaceholders(row, layout.RowStartColumns[r]);
    for (const NativeTableCellPlacement& placement : layout.Rows[r]) {
      // The cell that began the merge covers these columns through its ColumnSpan; another cell
      // here would push the rest of the row to the right.
      if (placement.ContinuesHorizontalMerge) continue;
      // The key holds grid coordinates, not the index in the row's vector, which can be smaller
      // once merged cells have been left out.
      const pdf::PdfTableCellKey key{placement.Row, placement.Column};
      // A merged-away cell still pads its own slot.
      if (auto padding = CreateNativeTableCellPadding(*placement.Cell))
        directPaddings[key] = std::move(padding);
      // Left only after the padding is recorded. No cell is pushed, since the RowSpan of the cell
      // above covers this slot: a cell that spans three rows stands in the first of them only.
      if (placement.ContinuesVerticalMerge) continue;
      const NativeTableStyleDefaultsPtr cellStyle = cellStyles.Of(placement);
      // Elements kept by an earlier walk are asked for by the cell's node; without a store the
      // cell is given none.
      NativeCellElements elements(*placement.Cell, token,
                                  context.KeptCellElements != nullptr
                                      ? context.KeptCellElements->Take(placement.Cell->Element())
                                      : std::nullopt);
      // The projection test found no picture, check box or field in the
      // cells of a projected table: its nested tables are not walked again.
      NativeTableCellEmbeddedContent embedded =
          projectTables
              ? NativeTableCellEmbeddedContent()
              : CreateNativeTableCellEmbeddedContent(elements, bodyStory, bodyStory, context.Options,
                                                     context.Defaults.FormFieldNames, *cellStyle);
      // projectTables speaks for the whole table, this for one cell: only a cell with a table
      // directly inside asks for blocks, its neighbours keep plain runs.
      const bool blocks = projectTables && ox::FirstChild(placement.Cell->Element(), w::tbl);
      // When a field replaces the text, the text stays empty, or the same content would be given
      // twice.
      NativeCellText text =
          embedded.FieldReplacesText
              ? NativeCellText()
              : CreateNativeCellText(elements, depth, *cellStyle, context, embedded.InlineImages, blocks);
      pdf::PdfTableCellParameters parameters;
      parameters.Runs = std::move(text.Runs);
      parameters.Blocks = std::move(text.Blocks);
      parameters.Paragraphs = std::move(text.Paragraphs);
      // A turned cell holding pictures, check boxes or fields takes no
      // height from its mark.
      const bool holdsObjects = !embedded.Images.empty() || !embedded.Drawings.empty() ||
                                !embedded.CheckBoxes.empty() || !embedded.FormFields.empty();
      parameters.Images = std::move(embedded.Images);
      parameters.Drawings = std::move(embedded.Drawings);
      parameters.CheckBoxes = std::move(embedded.CheckBoxes);
      parameters.FormFields = std::move(embedded.FormFields);
      parameters.ColumnSpan = placement.ColumnSpan;
      parameters.RowSpan = placement.RowSpan;
      // Only an auto-fit table can turn wrapping off, and only for a cell that allows it and has
      // its own wrapping switched off.
      parameters.NoWrap = autoFit && word::WordTableWidthNative::CanDisableCellWrapping(*placement.Cell) &&
                          !placement.Cell->WrapText();
      parameters.TextRotation = GetNativeCellTextRotation(placement.Cell->TextDirection());
      auto cell = std::make_shared<pdf::PdfTableCell>(parameters);
      if (!holdsObjects) {
        // The runs are read back from the finished cell, because text.Runs was moved into the
        // parameters.
        cell->SetOrientedRowTextHeight(GetNativeOrientedCellMarkHeight(
            *placement.Cell, cell->Runs(), context.Defaults, *cellStyle, context.FontMap));
      }
      row.push_back(std::move(cell));
      // Only the address of the borders is stored, so the table's cells must stay alive and in
      // place until the borders are applied below.
      if (HasNativeDirectCellBorder(placement.Cell->Borders()))
        directBorders.emplace_back(key, &placement.Cell->Borders());
      if (const auto vertical = ResolveNativeTableCellVerticalAlignment(*placement.Cell, *cellStyle))
        verticalAlignments[key] = *vertical;
    }
    AddNativeTableGridBeforePlaceholders(row, layout.RowEndGaps[r]);
  }
  // A layout without rows gives no block, so callers must be ready for null.
  if (rows.empty()) return nullptr;

  // Null means that no style was held ready for this table, and one is made instead. The steps
  // below change either one in place.
  std::shared_ptr<pdf::PdfTableStyle> style = TakeNativeContainedTableStyle(table, availableWidth, context);
  if (!style)
    style =
        CreateNativeTableStyle(table, availableWidth, context.Defaults, *defaults, layout, context.FontMap);
  ApplyNativeDirectCellBorders(*style, layout, directBorders);
  // Follows the direct borders, which have to be in the style before it is asked for cell borders
  // and the shared edges are reconciled. Tables whose cells keep separate borders have no shared
  // edges to settle.
  if (!style->CellBorders().empty() && !UsesNativeSeparateTableCellBorders(table, *style, *defaults)) {
    ReconcileNativeSharedBorders(GetNativeTableLook(table.Element()), layout, context.Options, directBorders,
                                 *defaults, *style);
  }
  if (!directPaddings.empty()) {
    // Works on a copy of the style's map, so cells without padding of their own keep what the
    // style gave them. For the others the style's padding, or null, is the base and the cell's own
    // is merged with it.
    pdf::PdfTableCellPaddingMap paddings = style->CellPaddings();
    for (const auto& [key, padding] : directPaddings) {
      const auto found = paddings.find(key);
      const NativeCellPaddingPtr merged =
          MergeNativeCellPadding(found != paddings.end() ? found->second : nullptr, padding);
      // The clone gives the style a padding object that it shares with nobody.
      paddings[key] = merged->Clone();
    }
    style->SetCellPaddings(paddings);
  }
  if (!alignments.Cells.empty()) style->SetCellAlignments(std::move(alignments.Cells));
  if (!verticalAlignments.empty()) {
    // Laid over the style's map: where both have a value for a cell, the cell's own wins. The
    // horizontal alignments above replace the style's map as a whole.
    pdf::PdfTableCellVerticalAlignMap merged = style->CellVerticalAlignments();
    for (const auto& [key, value] : verticalAlignments) merged[key] = value;
    style->SetCellVerticalAlignments(std::move(merged));
  }
  // A floating table stands at its position where the flow places one;
  // elsewhere it keeps its place in the flow, so what follows starts below it.
  if (const pugi::xml_node position = ox::FirstChild(tableProperties, w::tblpPr)) {
    if (depth == 0 && context.PositionTables) {
      // A missing w:tblOverlap differs from "never" as well, so overlap is allowed unless the
      // document forbids it.
      const auto overlap = ox::Attribute(ox::FirstChild(tableProperties, ox::QName{"w:tblOverlap"}), w::val);
      style->InlineFlow = false;
      style->Position = CreateNativeTablePosition(position, overlap != "never");
      // Cleared so that an indent cannot shift the table away from its position.
      style->SetLeftIndent(core::OfficeLength(0));
    } else if (context.Options != nullptr) {
      AddNativeExportWarning(
          *context.Options, "native-positioned-table-wrap-approximation", "table",
          "Positioned table wrapping in a flow container without positioned-table support is "
          "approximated.");
    }
  }
  ApplyNativeTablePercentageWidth(table, layout, *defaults, availableWidth, *style);
  ApplyNativeTableBorderFrame(table, layout, *defaults, *style);
  ApplyNativeUnspacedTableRowMargins(table, layout, *style);
  // A configured default table style places a table without a Word table
  // style as that style says.
  if (!UsesNativeConfiguredTableStyle(context.Options) || ResolveNativeWordTableStyle(table))
    ApplyNativeInlineTablePlacement(table, layout, depth > 0, *defaults, *style);
  if (depth > 0) {
    // A nested table of fixed columns may grow to its cell, and shrinks
    // above its columns' minimums when it is too wide.
    if (!style->AutoFitLayout) style->ShrinkColumnsProportionally = true;
    ApplyNativeContainedTablePercentageWidth(table, layout, *defaults, *style);
  }
  // The last argument is read from the style at this moment, so a step that sets this flag has to
  // run before this call.
  ApplyNativeFixedTableMinimumWidths(layout, *style, style->ApplyColumnMinimumsToAutoFit);
  ApplyNativeZeroSpacingCellMargins(layout, *style);
  ApplyNativeFixedPercentageColumnPreferences(layout, *style);
  ApplyNativeAutomaticTableFrameWidth(layout, *style, availableWidth);
  ApplyNativeColumnWidths(layout, availableWidth, IsNativeTableAutoFitToContents(tableProperties), *style);
  ApplyNativeCellMarginMinimumWidths(layout, *style);
  // Without column alignments of its own the table keeps those of the style; the same holds for
  // the vertical ones.
  if (alignments.Columns) style->SetAlignments(std::move(*alignments.Columns));
  if (alignments.VerticalColumns) style->SetVerticalAlignments(std::move(*alignments.VerticalColumns));
  // Resolved from the table element and the style defaults, not from the finished style, so the
  // placement steps above do not affect it.
  const pdf::PdfAlign alignment =
      ToPdfAlign(MapNativeTableAlignment(ResolveNativeTableAlignment(table.Element(), *defaults)));
  // rows is a local passed by address, so the pointer must not be used after this function
  // returns.
  return std::make_shared<pdf::TableBlock>(&rows, style, alignment);
}

}  // namespace marlune::convert
