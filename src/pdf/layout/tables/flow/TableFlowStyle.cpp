/*
 * Takes the first style source that is set, so the result depends on the options current in the
 * context at the time of the call, and hands the refusal check on, letting its error pass through.
 */
#include "pdf/layout/tables/flow/TableFlowStyle.h"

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
  RefuseUnsupportedContainedCells(context, table, style);
}

}  // namespace marlune::pdf
