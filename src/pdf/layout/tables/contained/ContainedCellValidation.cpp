/*
 * Checks, before layout, that a table whose cells hold blocks stands where their ordered flow is
 * supported, and throws at the first condition that fails. The checks go from the frame over the
 * table's style and its row spans to single rows and cells, so a table with several problems
 * reports the outermost. Tables without such cells pass untouched.
 */
#include "pdf/layout/tables/contained/ContainedCellValidation.h"

#include <algorithm>
#include <span>

#include "core/Errors.h"
#include "pdf/layout/graphics/PictureAnchoring.h"
#include "pdf/layout/tables/cells/TableCellLayoutCache.h"
#include "pdf/layout/tables/floating/FloatingTables.h"
#include "pdf/layout/tables/rows/TableRowMetrics.h"
#include "pdf/model/text/RichParagraphBlock.h"

namespace marlune::pdf {
namespace {

constexpr const char* kFrameMessage =
    "Ordered table cell content requires an ordinary stable-width single-column frame.";
constexpr const char* kFlowMessage =
    "Ordered table cell content requires inline table flow without captions or table text shrinking.";
constexpr const char* kSpanMessage =
    "Ordered table cell content does not yet support spanning physical rows.";
constexpr const char* kRowHeightMessage = "Ordered table cell content requires flexible row height.";
constexpr const char* kCellMessage =
    "Ordered table cell content requires horizontal flowing cells without viewports, shrinking, or sidecar "
    "objects.";

constexpr const char* kParagraphMessage =
    "Ordered cell paragraphs cannot contain anchored canvases or interactive form fields.";

// Anchored canvases and interactive form fields have no place in a cell's
// ordered flow.
void RefuseCanvasOrFormFieldParagraphs(const PdfBlockList& blocks) {
  // Looks only at the paragraphs directly in the list; null blocks and nested tables are passed
  // over.
  for (const PdfBlockPtr& block : blocks) {
    if (!block || block->Kind() != PdfBlockKind::RichParagraph) continue;
    const auto& paragraph = static_cast<const RichParagraphBlock&>(*block);
    const PdfRunList& runs = paragraph.Runs();
    if ((paragraph.Style() && paragraph.Style()->AnchoredCanvas()) ||
        std::any_of(runs.begin(), runs.end(),
                    [](const PdfTextRunPtr& run) { return run && run->FormField(); }))
      throw core::NotSupportedError(kParagraphMessage);
  }
}

bool RowHoldsBlocks(std::span<const TableCellLayout> cells) {
  for (const TableCellLayout& cell : cells)
    if (!cell.Blocks.empty()) return true;
  return false;
}

}  // namespace

// Reads the model's rows directly and stops at the first cell with blocks, so no cell layouts are
// needed for the answer.
bool HasContainedCellBlocks(const TableBlock& table) {
  for (const PdfTableRow& row : table.Rows()) {
    for (const PdfTableCellPtr& cell : row) {
      if (!cell->Blocks().empty()) return true;
    }
  }
  return false;
}

void RefuseUnsupportedContainedCells(const LayoutContext& context, const TableBlock& table,
                                     const PdfTableStyle& style) {
  // The limits below apply to block content only, so a table of plain text may still float, span
  // rows or carry a caption.
  if (!HasContainedCellBlocks(table)) return;
  // These conditions concern the place, not the table: the same table may be refused on one page
  // and accepted on another.
  if (context.runningContentMode || context.columnScope != nullptr ||
      context.measuringColumnScope != nullptr || HasFloatingTables(context) ||
      !CurrentTextExclusions(context).empty())
    throw core::NotSupportedError(kFrameMessage);
  if (style.Caption || !style.InlineFlow || style.ShrinkTextToFit)
    throw core::NotSupportedError(kFlowMessage);
  const std::int32_t columns = table.ColumnCount();
  const auto rowCount = static_cast<std::int32_t>(table.Rows().size());
  // Spans are refused in the whole table, also in rows without blocks: a text cell spanning rows 0
  // and 1 refuses a table whose only blocks are in row 5.
  for (std::int32_t row = 0; row < rowCount; ++row) {
    for (const TableCellLayout& cell : GetTableCellLayouts(table, row, columns))
      if (cell.RowSpan > 1) throw core::NotSupportedError(kSpanMessage);
  }
  for (std::int32_t row = 0; row < rowCount; ++row) {
    const std::span<const TableCellLayout> cells = GetTableCellLayouts(table, row, columns);
    // From here on only rows that hold blocks are checked, so a row of plain text may keep a fixed
    // height or rotated cells.
    if (!RowHoldsBlocks(cells)) continue;
    if (GetTableRowFixedHeight(style, row)) throw core::NotSupportedError(kRowHeightMessage);
    // Every cell of such a row is checked, including those with text only, since they share the
    // row's height and its splits.
    for (const TableCellLayout& cell : cells) {
      if (cell.IsRotated() || cell.NoWrap || cell.ShrinkTextToFit || cell.HasObjects())
        throw core::NotSupportedError(kCellMessage);
      RefuseCanvasOrFormFieldParagraphs(cell.Blocks);
    }
  }
}

}  // namespace marlune::pdf
