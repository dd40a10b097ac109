#include "pdf/layout/tables/flow/TableGeometryMemo.h"

#include <memory>

#include "pdf/layout/containers/ContainerFragments.h"
#include "pdf/layout/tables/TableBorderPreparation.h"

namespace marlune::pdf {

TablePassGeometry PrepareTableGeometryForPass(LayoutContext& context, const TableBlock& table,
                                              const PdfTableStyleView& source, double width) {
  std::shared_ptr<TableGeometryMemo>& memo = context.tableGeometryMemo;
  const PdfCreateOptions* options = ResolveMarginSourceOptions(context, context.currentOptions.get());
  if (!memo || memo->Table != &table || memo->Options != options || memo->Width != width) {
    auto prepared = std::make_shared<TableGeometryMemo>();
    prepared->Table = &table;
    prepared->Options = options;
    prepared->Width = width;
    prepared->Prepared.BaseStyle = PreparePairedTableBorders(table, source);
    prepared->Prepared.Geometry =
        PrepareTableGeometry(context, table, prepared->Prepared.BaseStyle, width, true, true);
    memo = std::move(prepared);
  }
  // A copy shares the rows' text and owns their heights.
  return memo->Prepared;
}

}  // namespace marlune::pdf
