#include "pdf/layout/tables/flow/TableFlowStyle.h"

#include "core/Errors.h"
#include "pdf/layout/tables/PdfTableStyles.h"
#include "pdf/layout/tables/contained/ContainedCellValidation.h"

namespace marlune::pdf {

PdfTableStyleView ResolveEffectiveTableStyle(const LayoutContext& context, const TableBlock& table) {
  if (table.Style()) return table.Style();
  if (PdfTableStyleView fallback = context.currentOptions->DefaultTableStyleSnapshot()) return fallback;
  return PdfTableStyles::Light();
}

void RefuseTableOutsidePageFlow(const LayoutContext& context, const TableBlock& table,
                                const PdfTableStyle& style) {
  if (style.Position)
    throw core::NotSupportedError("Floating tables (a table style with a Position) are not laid out yet.");
  RefuseUnsupportedContainedCells(context, table, style);
}

}  // namespace marlune::pdf
