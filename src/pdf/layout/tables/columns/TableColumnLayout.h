#pragma once

#include <cstdint>
#include <vector>

#include "core/CancellationToken.h"
#include "pdf/layout/tables/autofit/AutoFitTableMeasurements.h"
#include "pdf/model/options/PdfCreateOptions.h"
#include "pdf/model/tables/PdfTableStyle.h"
#include "pdf/model/tables/TableBlock.h"

namespace marlune::pdf {

class TableColumnMemo;

// The resolved widths of one table for one frame width (points).
struct TableColumnLayout {
  // All columns and the spacing between them, without the left indent.
  double TableWidth = 0;
  std::vector<double> ColumnWidths;
};

// What the columns of a table are resolved for.
struct TableColumnLayoutRequest {
  const TableBlock* Table = nullptr;
  PdfCreateOptions* Options = nullptr;
  std::int32_t ColumnCount = 0;
  // The width the table's frame leaves it (ResolveTableFrameWidth).
  double FrameWidth = 0;
  double BodyFontSize = 11;
  std::int32_t HeaderRowCount = 0;
  std::int32_t FooterStartRow = 0;
  core::CancellationToken Cancellation;
  // Where the pass keeps the content measurement of an auto-fit table, the
  // id of the options it counts as there, and the style it is kept by: the
  // one the style given was prepared from (borders paired, relative table
  // width made absolute, which the measurement does not read). Null: measured
  // afresh.
  TableColumnMemo* Memo = nullptr;
  std::uint64_t MemoOptions = 0;
  PdfTableStyleView MemoSource;
};

// The width of every grid column and of the table: fixed columns keep their
// widths (fitted into the frame when too wide), the others share the rest by
// weight within their minimums and maximums, auto-fit tables measure their
// content first, and tables imported from word-processing documents try
// Word's percentage and preferred widths before. Depends only on its
// inputs. style is the layout's working style: narrow-cell relief replaces
// it by a relieved copy. ArgumentErrors name the width that cannot be
// honoured; more than 128 distribution passes are an InvalidOperationError.
TableColumnLayout ResolveTableColumnLayout(const TableColumnLayoutRequest& request, PdfTableStyleView& style);

// The frame width less the left indent; ArgumentError "Table left indent must
// leave a positive table width." when nothing is left.
double ResolveTableFrameWidth(const PdfTableStyle& style, double frameWidth);
// The frame width, limited by MaxWidth (which alone counts for a table that
// may pass its frame and is not auto-fit).
double ResolveTableAvailableWidth(const PdfTableStyle& style, double frameWidth);
// The width the table aims at: its preferred width, its content for a
// fit-to-contents table, else the available width.
double ResolveTableLayoutWidth(const PdfTableStyle& style, const AutoFitTableMeasurements* measured,
                               double spacing, std::int32_t columnCount, double frameWidth);
// The x of the table's left edge in a frame: centred or right-aligned in the
// frame's slack, which is negative (the table overhangs) only for a table
// allowed beyond its frame.
double ResolveTableX(PdfAlign alignment, const PdfTableStyle& style, double frameLeft, double frameWidth,
                     double tableWidth);

}  // namespace marlune::pdf
