#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "core/office/OfficeValueHash.h"
#include "core/office/colors/OfficeColor.h"
#include "pdf/layout/passes/LayoutContext.h"
#include "pdf/layout/passes/PageStructElement.h"
#include "pdf/layout/tables/cells/TableCellLayout.h"
#include "pdf/layout/tables/cells/TableCellTextLayout.h"
#include "pdf/model/tables/PdfTableStyle.h"
#include "pdf/model/text/RichParagraphBlock.h"

namespace marlune::pdf {

// One cell of a painted row segment: the lines it shows and its box on the
// page (points, y upwards; the box hangs from RowTop).
struct FlowTableCellPaint {
  const PdfTableStyle* Style = nullptr;
  const TableCellLayout* Cell = nullptr;
  const TableCellTextLayout* Layout = nullptr;
  std::int32_t Row = 0;
  std::int32_t StartLine = 0;
  std::int32_t LineCount = 0;
  double CellX = 0;
  double RowTop = 0;
  double CellWidth = 0;
  double CellHeight = 0;
  // The row's type settings.
  double FontSize = 0;
  double Leading = 0;
  bool Bold = false;
  std::optional<core::OfficeColor> TextColor;
  // The space left above the text, fixed by the caller; without it the
  // cell's vertical alignment decides.
  std::optional<double> VerticalOffset;
  // The cell's objects are not painted with this segment (a repeated
  // header row, a merged cell flushed in parts).
  bool SkipObjects = false;
  // Tagging: the row element the cell goes under, whether the segment is a
  // header row's and shows its whole row, and the rows a flushed merged
  // cell's part covers (its row span there).
  std::shared_ptr<const PdfWriter::PageStructElement> RowElement;
  bool IsHeaderRow = false;
  bool WholeRow = false;
  std::optional<std::int32_t> RowSpanOverride;
};

// Where a cell's text goes in its box (points).
struct FlowTableCellTextFrame {
  // The cell's content frame: its box.
  double FrameX = 0;
  double FrameTop = 0;
  double FrameWidth = 0;
  double FrameHeight = 0;
  // The lines of the segment that fit between the paddings (all of them when
  // the style lets the clip hide overflowing lines); one for a rotated cell
  // from line 0, else none.
  std::int32_t LineCount = 0;
  double ContentWidth = 0;
  double VerticalOffset = 0;
  double TextHeight = 0;
  double TextTop = 0;
  double FirstBaseline = 0;

  // Member by member, NaN equal to NaN and +0 to -0.
  friend bool operator==(const FlowTableCellTextFrame& a, const FlowTableCellTextFrame& b) noexcept;
  std::int32_t GetHashCode() const noexcept;
  // "FlowTableCellTextFrame { FrameX = 10, ..., FirstBaseline = 690 }".
  std::string ToString() const;
};

FlowTableCellTextFrame PrepareFlowTableCellTextFrame(LayoutContext& context, const FlowTableCellPaint& paint);

// Paints the cell's lines of the segment inside its box on the current page,
// clipped to the cell 2 pt beyond its box and its lines (exactly at the
// inked edge with ClipCellContent), aligned as the cell asks; a rotated
// cell is turned within its box. The objects of an unrotated cell follow
// below its text in the segment that starts at its first line, unless
// skipped. Marks the page dirty and the cell's fonts used. Returns the
// number of lines painted.
std::int32_t RenderFlowTableCellContent(LayoutContext& context, const FlowTableCellPaint& paint);

// The default font of the cell text: the options' default family, bold for
// a bold row.
PdfStandardFont GetTableCellTextFont(const PdfCreateOptions& options, bool bold) noexcept;

}  // namespace marlune::pdf

template <>
struct std::hash<marlune::pdf::FlowTableCellTextFrame> : marlune::core::GetHashCodeHasher {};
