#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "pdf/layout/passes/LayoutContext.h"
#include "pdf/layout/passes/PageStructElement.h"
#include "pdf/layout/tables/TableGeometry.h"
#include "pdf/layout/tables/flow/TableSpanMeasurement.h"
#include "pdf/layout/tables/rows/TableRowSegment.h"
#include "pdf/layout/tables/rows/TableSpanFlow.h"

namespace marlune::pdf {

inline constexpr std::size_t kTableFragmentSegmentLimit = 100'000;

// Where the next fragment of a table starts.
struct TableFlowCursor {
  TableSpanFlow SpanFlow;
  // The first row not yet complete and its first line still to place.
  std::int32_t NextRow = 0;
  std::int32_t StartLine = 0;
  // Every line of NextRow is placed; only merged cells ending at it go on.
  bool InSpanContinuation = false;
};

// A planned segment and the merged-cell lines committed after it.
struct PlannedTableRowSegment {
  TableRowSegment Segment;
  std::optional<TableSpanLineCounts> SpanLines;
};

// A table fragment planned ahead of painting (points).
struct TableFragmentPlan {
  // The style's SpacingBefore on a first fragment, the page continuation
  // spacing on a later one.
  double SpacingBefore = 0;
  // SpacingAfter when the fragment ends the table.
  double ClosingSpacing = 0;
  double Height = 0;
  double FrameHeightBelowHeader = 0;
  // The geometry planned with: the continuation style and its rows.
  PreparedTableGeometry Geometry;
  TableFlowCursor Start;
  TableFlowCursor Next;
  // Repeated header copies first, then the planned segments.
  std::vector<PlannedTableRowSegment> Segments;
  // Merged-cell lines committed when the fragment closes.
  TableSpanLineCounts SpanLines;

  bool Continues() const noexcept {
    return Next.NextRow < static_cast<std::int32_t>(Geometry.Table->Rows().size());
  }
};

struct TableFragmentPlanRequest {
  const PreparedTableGeometry* Geometry = nullptr;
  // None: the table's first fragment.
  const TableFlowCursor* Start = nullptr;
  double AvailableHeight = 0;
  double FrameHeight = 0;
  // Stop after the rows the table must start with (the whole table when
  // it is kept together and fits a frame).
  bool LeadingPartOnly = false;
  // Room to keep below the table's last row.
  double ExtraBelow = 0;
  // The fragment ends before this row at the latest.
  std::optional<std::int32_t> EndRow;
};

// The rows and row segments of the table that fit the available height
// from the cursor, under the keep rules of the table flow; none when
// nothing fits beyond the repeated header, or when a kept table does not
// fit whole. More than 100,000 segments are an InvalidDataError.
std::optional<TableFragmentPlan> PlanTableFragment(LayoutContext& context,
                                                   const TableFragmentPlanRequest& request);

struct TableFragmentPaintRequest {
  const TableFragmentPlan* Plan = nullptr;
  double XOffset = 0;
  double AvailableWidth = 0;
  // The left margin when absent.
  std::optional<double> LeftX;
  // Tagging: the element the fragment's "Table" goes under; without one, a
  // "Note" opened for it when asked, else the current structure element.
  std::shared_ptr<const PdfWriter::PageStructElement> StructureParent;
  bool OpenNoteParent = false;
};

// Paints the plan from the cursor y down (y is left below the fragment); on
// a tagged page its rows stand in a "Table" element of their own.
void PaintTableFragment(LayoutContext& context, const TableFragmentPaintRequest& request, double& y);

// The frame of the container that wraps the table, while one is open for
// it: before the table continues at the row in a new frame, the frame's
// continuation top padding becomes that row's measured top outset (false
// when no container frames the table, or the outset is unknown); and where
// the table's rows have ended so far (the frame closes there).
bool PrepareTableFrameContinuation(const LayoutContext& context, const TableBlock& table, std::int32_t row);
void RecordTableFrameContentBottom(LayoutContext& context, const TableBlock& table, double y);

}  // namespace marlune::pdf
