/*
 * Keeps the latest border preparation and the latest content measurement, so that repeated layouts
 * of one table can reuse them. There is one slot for each, and a request with a different key
 * replaces it.
 */
#include "pdf/layout/tables/columns/TableColumnMemo.h"

#include <memory>
#include <utility>

#include "pdf/layout/containers/ContainerFragments.h"
#include "pdf/layout/tables/TableBorderPreparation.h"

namespace marlune::pdf {

PdfTableStyleView TableColumnMemo::PairedBorders(const TableBlock& table, const PdfTableStyleView& style) {
  if (paired_ && paired_->Table == table.InstanceId() && paired_->Source == style) return paired_->Prepared;
  PdfTableStyleView prepared = PreparePairedTableBorders(table, style);
  // Keyed by the source style, not the prepared one, because the source is what the next call
  // passes in.
  paired_ = PairedSlot{table.InstanceId(), style, prepared};
  return prepared;
}

const AutoFitTableMeasurements& TableColumnMemo::Measure(const AutoFitTableRequest& request,
                                                         const PdfTableStyleView& source,
                                                         std::uint64_t options) {
  const std::uint64_t table = request.Table->InstanceId();
  // The style in the request is not compared; source stands for it, so the two must belong
  // together.
  if (measured_ && measured_->Table == table && measured_->Options == options &&
      measured_->Source == source && measured_->ColumnCount == request.ColumnCount &&
      measured_->BodyFontSize == request.BodyFontSize &&
      measured_->HeaderRowCount == request.HeaderRowCount &&
      measured_->FooterStartRow == request.FooterStartRow) {
    return measured_->Measured;
  }
  // Measured before the slot is touched, so an exception leaves the earlier entry intact.
  AutoFitTableMeasurements measured = MeasureAutoFitTableColumns(request);
  measured_ = MeasuredSlot{table,
                           options,
                           source,
                           request.ColumnCount,
                           request.BodyFontSize,
                           request.HeaderRowCount,
                           request.FooterStartRow,
                           std::move(measured)};
  // The reference points into the slot and ends with the next measurement under another key.
  return measured_->Measured;
}

TableColumnMemo& GetPassTableColumnMemo(LayoutContext& context) {
  // Created on first use; later calls on this context get the same memo.
  if (!context.tableColumns) context.tableColumns = std::make_shared<TableColumnMemo>();
  return *context.tableColumns;
}

std::uint64_t GetTableMemoOptions(const LayoutContext& context) {
  return ResolveMarginSourceOptions(context, context.currentOptions.get())->InstanceId();
}

}  // namespace marlune::pdf
