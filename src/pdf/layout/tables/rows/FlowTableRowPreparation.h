#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "pdf/layout/passes/LayoutContext.h"
#include "pdf/layout/tables/rows/PreparedFlowTableRows.h"
#include "pdf/layout/tables/rows/TableSpanFlow.h"

namespace marlune::pdf {

// About how many bytes of wrapped lines the rows of one table keep: held
// for every row at once, the lines of a table of many thousand rows would
// take hundreds of megabytes before its first page is painted.
inline constexpr std::size_t kKeptTableTextBytes = std::size_t{128} << 20;

// What the rows of a table are prepared from.
struct FlowTableRowsRequest {
  const TableBlock* Table = nullptr;
  const PdfTableStyle* Style = nullptr;
  std::int32_t ColumnCount = 0;
  const std::vector<double>* ColumnWidths = nullptr;
  // The style's cell spacing, once for cell widths and once for the heights
  // of merged cells.
  double HorizontalCellSpacing = 0;
  double VerticalCellSpacing = 0;
  std::int32_t HeaderRowCount = 0;
  std::int32_t FooterStartRow = 0;
  // An earlier preparation of the same table. With a continuation row and
  // consumed lines, that row continues a row split on an earlier page after
  // its first consumed lines; flowing merged cells continue after their
  // placed lines. Rows laid out alike keep its text layouts.
  const PreparedFlowTableRows* PreviousRows = nullptr;
  std::int32_t ContinuationRow = -1;
  std::int32_t ConsumedLineCount = 0;
  // Replaces the options' default font size as the base of the row sizes.
  std::optional<double> FontSizeOverride;
  const TableSpanFlow* SpanFlow = nullptr;
  // Once the rows kept this many bytes of lines, each later body row that
  // may lets its text go after its measurement.
  std::size_t KeptTextBytes = kKeptTableTextBytes;
};

// Prepares every row: its font size, boldness and leading, its cells' text
// wrapped at their content widths (plain cells laid out alike shared), its
// line count and its height, a fixed row height exactly, else at least the
// minimum; then merged cells grow the rows they cover. The cancellation token
// is tested before each row. Past the kept bytes, a body row whose cells
// hold plain text in one row keeps only its measurement and wraps its text
// again when it is read (see TableRowTextWrapping).
PreparedFlowTableRows PrepareFlowTableRows(LayoutContext& context, const FlowTableRowsRequest& request);

}  // namespace marlune::pdf
