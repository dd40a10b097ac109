#pragma once

#include <cstdint>
#include <optional>

#include "pdf/layout/passes/LayoutContext.h"
#include "pdf/layout/tables/autofit/AutoFitTableMeasurement.h"
#include "pdf/layout/tables/autofit/AutoFitTableMeasurements.h"
#include "pdf/model/tables/PdfTableStyle.h"
#include "pdf/model/tables/TableBlock.h"

namespace marlune::pdf {

// What the pass last settled for a table's columns: a framed table resolves
// its frame's width and then its rows in that frame from the same style, so
// its borders are prepared and its cells measured once. Tables are known by
// their instance id, which no later block takes, and styles by the object,
// held so that no other style takes its address.
class TableColumnMemo {
 public:
  // PreparePairedTableBorders of the table and style.
  PdfTableStyleView PairedBorders(const TableBlock& table, const PdfTableStyleView& style);
  // MeasureAutoFitTableColumns of the request, kept by the style its Style
  // was prepared from (TableColumnLayoutRequest::MemoSource) and the options
  // GetTableMemoOptions names.
  const AutoFitTableMeasurements& Measure(const AutoFitTableRequest& request, const PdfTableStyleView& source,
                                          std::uint64_t options);

 private:
  struct PairedSlot {
    std::uint64_t Table = 0;
    PdfTableStyleView Source;
    PdfTableStyleView Prepared;
  };
  struct MeasuredSlot {
    std::uint64_t Table = 0;
    std::uint64_t Options = 0;
    PdfTableStyleView Source;
    std::int32_t ColumnCount = 0;
    double BodyFontSize = 0;
    std::int32_t HeaderRowCount = 0;
    std::int32_t FooterStartRow = 0;
    AutoFitTableMeasurements Measured;
  };

  std::optional<PairedSlot> paired_;
  std::optional<MeasuredSlot> measured_;
};

// The pass's memo, made on first use.
TableColumnMemo& GetPassTableColumnMemo(LayoutContext& context);
// The id of the options the current frame's tables are kept under: a
// panel's content frame counts as the options it was copied from, whose
// fonts and text it shares.
std::uint64_t GetTableMemoOptions(const LayoutContext& context);

}  // namespace marlune::pdf
