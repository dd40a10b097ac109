/*
 * Serves a table's prepared style and geometry from a single entry held by the layout context, and
 * rebuilds that entry when the instance id, options id or exact width differs.
 */
#include "pdf/layout/tables/flow/TableGeometryMemo.h"

#include <memory>

#include "pdf/layout/tables/columns/TableColumnMemo.h"

namespace marlune::pdf {

TablePassGeometry PrepareTableGeometryForPass(LayoutContext& context, const TableBlock& table,
                                              const PdfTableStyleView& source, double width) {
  std::shared_ptr<TableGeometryMemo>& memo = context.tableGeometryMemo;
  const std::uint64_t options = GetTableMemoOptions(context);
  if (!memo || memo->TableId != table.InstanceId() || memo->OptionsId != options || memo->Width != width) {
    auto prepared = std::make_shared<TableGeometryMemo>();
    prepared->TableId = table.InstanceId();
    prepared->OptionsId = options;
    prepared->Width = width;
    prepared->Prepared.BaseStyle = GetPassTableColumnMemo(context).PairedBorders(table, source);
    // The geometry is prepared with the style stored just before it, so the two assignments must
    // keep this order.
    prepared->Prepared.Geometry =
        PrepareTableGeometry(context, table, prepared->Prepared.BaseStyle, width, true, true, source);
    // The entry is replaced after both preparations return, so an exception leaves the previous
    // one usable.
    memo = std::move(prepared);
  }
  // A copy shares the rows' text and owns their heights.
  return memo->Prepared;
}

}  // namespace marlune::pdf
