#include "pdf/layout/tables/flow/TableFlowStyle.h"

#include "core/Errors.h"
#include "pdf/layout/tables/PdfTableStyles.h"

namespace marlune::pdf {

PdfTableStyleView ResolveEffectiveTableStyle(const LayoutContext& context, const TableBlock& table) {
  if (table.Style()) return table.Style();
  if (PdfTableStyleView fallback = context.currentOptions->DefaultTableStyleSnapshot()) return fallback;
  return PdfTableStyles::Light();
}

bool HasContainedCellBlocks(const TableBlock& table) {
  for (const PdfTableRow& row : table.Rows()) {
    for (const PdfTableCellPtr& cell : row) {
      if (!cell->Blocks().empty()) return true;
    }
  }
  return false;
}

void RefuseTableOutsidePageFlow(const TableBlock& table, const PdfTableStyle& style) {
  if (style.Position)
    throw core::NotSupportedError("Floating tables (a table style with a Position) are not laid out yet.");
  if (HasContainedCellBlocks(table))
    throw core::NotSupportedError("Tables whose cells hold blocks are not laid out yet.");
}

}  // namespace marlune::pdf
