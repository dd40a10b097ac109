#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "pdf/layout/graphics/borders/CollapsedTableBorders.h"
#include "pdf/layout/notes/FirstFootnoteSegments.h"
#include "pdf/layout/passes/LayoutContext.h"
#include "pdf/layout/passes/PageStructElement.h"
#include "pdf/layout/running/RunningFrameAdmission.h"
#include "pdf/layout/tables/TableGeometry.h"
#include "pdf/layout/tables/flow/TableCaption.h"
#include "pdf/layout/tables/flow/TablePageSummary.h"
#include "pdf/layout/tables/flow/TableSpanMeasurement.h"
#include "pdf/layout/tables/rows/TableHeldRowGroups.h"
#include "pdf/layout/tables/rows/TableSpanFlow.h"
#include "pdf/layout/tables/rows/ViewportRowGroups.h"
#include "pdf/model/tables/TableBlock.h"

namespace marlune::pdf {

// What the local operations of one table's page flow share. Lengths are
// points, y grows upwards and the cursor (the context's y) moves down;
// "room" is the cursor minus TableBaseBottom.
struct TableFlowState {
  LayoutContext* Context = nullptr;
  const TableBlock* Block = nullptr;
  // Style (the border-continuation style of the current frame's first
  // row), PreparedRows, ColumnWidths, TableWidth and CornerRadius.
  PreparedTableGeometry Geometry;
  // The style with its borders prepared, from which every frame's
  // border-continuation style is made, and the effective style it was
  // prepared from (which keeps the column measurement in the pass's memo).
  PdfTableStyleView BaseStyle;
  PdfTableStyleView Source;
  std::int32_t ColumnCount = 0;
  std::int32_t RowCount = 0;
  std::int32_t HeaderRowCount = 0;
  // The first footer row.
  std::int32_t FooterStart = 0;
  std::int32_t RepeatHeaderRowCount = 0;
  std::int32_t FirstPageBodyRows = 0;
  bool HeadersRepeat = false;
  bool KeepsHeaderWithFirstFragment = false;
  // A cell of the table cites notes.
  bool CitesFootnotes = false;
  // Something stands in the current frame above the table's next row.
  bool PlacedInFrame = false;
  double CellSpacing = 0;
  double FrameHeight = 0;
  double AvailableWidth = 0;
  double TableX = 0;
  // A floating table's position (null for a table in the flow).
  const PdfTablePosition* Position = nullptr;
  // Where the cursor stood when the table began, and on which page:
  // renewed on every page a floating table moves to.
  double AnchorY = 0;
  std::int64_t AnchorPage = 0;
  // Entry i: rows i to the end with their gaps; one entry more than rows.
  std::vector<double> RemainingHeights;
  double TableHeight = 0;
  TableCaption Caption;
  double SpacingBeforeApplied = 0;
  double KeptNextReserve = 0;
  double RepeatHeaderHeight = 0;
  TableSpanFlow SpanFlow;
  // None for a table without page summary rows.
  std::optional<TablePageSummaryState> PageSummary;
  TableHeldRowGroups HeldRows;
  ViewportRowGroups ViewportRows;
  std::optional<CollapsedTableBorders> CollapsedBorders;
  std::string DeferredBorderContent;
  // Tagging: the table's "Table" element and the page (by its start count)
  // it was registered on.
  std::shared_ptr<const PdfWriter::PageStructElement> StructureElement;
  std::int64_t StructurePage = 0;
  bool AllowRoundedTop = true;
  bool AllowRoundedBottom = true;
  const PdfBlockList* SequenceBlocks = nullptr;
  std::size_t SequenceIndex = 0;
  // The situations in which the table asked to wait for the next page's
  // running content.
  RunningFrameAdmissionProfiles RunningProfiles;
  std::int32_t BandOffset = 0;

  const PdfTableStyle& Style() const { return *Geometry.Style; }
  PreparedFlowTableRows& Rows() { return Geometry.Rows; }
  const PreparedFlowTableRows& Rows() const { return Geometry.Rows; }
  TableSpanMetrics SpanMetrics() const { return Geometry.RowsView(); }
  double Cursor() const { return Context->y; }
};

// The frame operations (frames, page advance, fragment admission).
namespace table_flow {

inline constexpr double kTolerance = 0.001;

// With the page summary's reserve above the foot.
double TableBaseBottom(const TableFlowState& state);
// The height of a whole frame for the table: the page's for a table whose
// vertical anchor is the page, else the frame's full content height; less
// the page summary's reserve.
double TableFrameHeight(const TableFlowState& state);
double Room(const TableFlowState& state);
// The height of a whole later frame: FrameHeight, or in a column flow the
// larger of it and the measured continuation frame (a table in the flow).
double ContinuationFrameHeight(const TableFlowState& state);
// The closing text padding of the style's SpacingAfter.
double ClosingPadding(const TableFlowState& state);
// The closing padding when the row is the table's last, else 0.
double ClosingPaddingFor(const TableFlowState& state, std::int32_t row);
// CellSpacing after every row but the table's last.
double GapAfter(const TableFlowState& state, std::int32_t row);
double CaptionBlock(const TableFlowState& state);
bool BelowFrameStart(const TableFlowState& state);
// The page holds footnote fragments.
bool PageHoldsFootnotes(const TableFlowState& state);
void RebuildRemainingHeights(TableFlowState& state);
void RecomputeRepeatHeaderHeight(TableFlowState& state);
double ResolveCornerRadius(const TableFlowState& state);

void ReflowTableForCurrentFrame(TableFlowState& state, std::int32_t row, std::int32_t startLine,
                                bool styleChanged);
void AdvanceInitialTablePage(TableFlowState& state, bool pageAdvance);
void NewInitialTablePage(TableFlowState& state);
void AdvanceKeptTable(TableFlowState& state, bool pageAdvance);
double ContinuationKeepHeight(const TableFlowState& state);
// A floating table's start on the current frame: its x, the cursor at its
// top for what it places there, height tall at most the frame's height
// (below the floating tables it would overlap).
void AnchorFloatingTable(TableFlowState& state, double height);
// The same on a frame the table moved to, whose top becomes where the
// text after the table starts when the table ends there.
void AnchorFloatingTableOnNewFrame(TableFlowState& state, double height);
// Keeps text out of a floating table's caption or row segment of the height
// at top on the current page.
void ReserveFloatingTableSegment(TableFlowState& state, double top, double height);
void AdmitKeptTableFrame(TableFlowState& state);
void MovePastShortTableFrames(TableFlowState& state, const std::function<double()>& required,
                              const std::function<void(bool)>& advance, bool mayAskRunningContent);
double CaptionAndFirstRowHeight(const TableFlowState& state);
// rowCount in: the header and first-page body rows; out: the rows that
// must stand in the first frame.
double FirstPageGroupHeight(TableFlowState& state, std::int32_t& rowCount);

struct FrameAdvanceRequest {
  std::int32_t Row = 0;
  std::int32_t StartLine = 0;
  bool WholeRow = false;
  bool SpanContinuation = false;
};
void NewTablePage(TableFlowState& state, const FrameAdvanceRequest& request, bool pageAdvance,
                  bool movePastShortFrames);
void AdvanceTableFrame(TableFlowState& state, const FrameAdvanceRequest& request, bool pageAdvance);
double RequiredContinuationHeight(TableFlowState& state, const FrameAdvanceRequest& request);
double RequiredBodyFragmentHeight(TableFlowState& state, const FrameAdvanceRequest& request);
// On a tagged page, the table's "Table" element there (with the style's
// alternative text), registered the first time the page asks: the table
// has one on every page that shows part of it. None while untagged.
std::shared_ptr<const PdfWriter::PageStructElement> EnsureTableStructureElement(TableFlowState& state);
// Whether a cell of the table cites notes; ArgumentError for a citing cell
// whose notes no page foot can follow: in a floating or out-of-flow table,
// in a repeated header row or with turned text.
bool ValidateTableFootnotePlacement(const TableBlock& table, const PdfTableStyle& style,
                                    std::int32_t columnCount);
// The segments citing notes that the first lineCount lines of row 0,
// height tall from the cursor, show: its cells' lines, and those of the
// merged cells flowing over it that its part will have shown.
FootnoteSegments FirstRowFootnoteSegments(const TableFlowState& state, std::int32_t lineCount, double height);
// Marks the merged cells of the flow that cite notes.
void MarkFootnoteSpans(TableFlowState& state);
// Whether the notes first cited by the segment of the row, lines
// [startLine, startLine + lineCount) height tall from the cursor, can start
// on the page below it: its own lines' notes (a merged cell that does not
// flow whole with the row's first segment), and of each merged cell
// flowing over the row those of the lines its part will have shown once
// the segment is placed.
bool TryReserveTableRowFootnotes(const TableFlowState& state, std::int32_t row, std::int32_t startLine,
                                 std::int32_t lineCount, double height);
// Whether the notes the segment standing from topY must keep on its page
// can start below it: those of its own lines, and of a merged cell it
// closes (the other merged cells' notes may go with their next segment).
bool TableRowOwnFootnotesFit(const TableFlowState& state, std::int32_t row, std::int32_t startLine,
                             std::int32_t lineCount, double topY, double height);
// Reserves them for the segment about to be drawn from the cursor;
// ArgumentError when its own notes cannot start on the page. A merged
// cell's notes that do not fit go with its next segment, except with the
// segment that closes the cell.
void RequireTableRowFootnotes(TableFlowState& state, std::int32_t row, std::int32_t startLine,
                              std::int32_t lineCount, double height);
// A row that merged cells flowing over it made taller than its own
// content ends, when the notes it would show cannot start below it, at the
// tallest height down to its own at which their text ends at a line and
// those notes fit.
void FitCoveredRowToFootnotes(TableFlowState& state, std::int32_t row);
// The height of a continuation of the merged cells ending at the row, at
// most height: height when the notes it shows can start below it, else the
// tallest at which their text ends at a line, some cell shows one more and
// the notes shown can start below; none when no such height exists.
std::optional<double> FitSpanContinuationToFootnotes(const TableFlowState& state, std::int32_t row,
                                                     double height);
// Whether the notes first cited by whole rows [firstRow, firstRow +
// rowCount) standing together from topY, with the first pieceLines lines
// of the row after them, can start on the page below bottomY; with commit
// they are planned on it. True at once for a table citing nothing on a
// page without notes.
bool TryReserveTableGroup(TableFlowState& state, std::int32_t firstRow, std::int32_t rowCount, double topY,
                          double bottomY, bool commit, std::int32_t pieceLines = 0);
// Whether the segment from the cursor would have to find room for notes:
// the page holds some already, or the segment cites one not planned yet.
bool ProspectiveFragmentNeedsFootnotes(const TableFlowState& state, std::int32_t row, std::int32_t startLine,
                                       std::int32_t lineCount, double height);
// The footnote height the page would reserve with the notes of the
// segment standing from topY, height tall, planned below bottomY; none
// when they do not fit.
std::optional<double> PlannedTableSegmentFootnoteHeight(const TableFlowState& state, std::int32_t row,
                                                        std::int32_t startLine, std::int32_t lineCount,
                                                        double topY, double height, double bottomY);
// After merged cells painted their parts above bottomY: the notes of lines
// shown beyond those reserved start on this page, or with the cell's next
// segment; ArgumentError when a cell that has ended cannot keep them here.
void ReserveFlushedSpanFootnotes(TableFlowState& state, double bottomY);

// Row placement and splitting.
bool ShouldBreakBefore(const TableFlowState& state, double height);
void FlushPairedBorders(TableFlowState& state);
std::int32_t GetTableRowSegmentLineCountThatFits(TableFlowState& state, std::int32_t row,
                                                 std::int32_t startLine, double available,
                                                 bool firstFragmentRule, std::optional<bool> mayDefer);
// From the row to the end of its held group, with the closing padding when
// the group ends the table.
double HeldRowGroupHeight(const TableFlowState& state, std::int32_t row);
bool RowMaySplit(const TableFlowState& state, std::int32_t row);
bool CanSplitTableRowIntoRemainingSpace(TableFlowState& state, std::int32_t row);
bool ShouldBreakBeforeFinalBodyRows(const TableFlowState& state, std::int32_t row);
// structureRow: the "TR" the segment continues (a row split over pages);
// none registers one.
void DrawTableRowSegment(TableFlowState& state, std::int32_t row, bool isHeader, std::int32_t startLine,
                         std::int32_t lineCount, bool isRepeat,
                         const std::shared_ptr<const PdfWriter::PageStructElement>& structureRow = nullptr,
                         std::optional<double> height = std::nullopt);
void DrawSplitTableRow(TableFlowState& state, std::int32_t row, bool isHeader);
bool ContinueCompletedRowSpans(TableFlowState& state, std::int32_t row);
void PlaceTableRow(TableFlowState& state, std::int32_t row);
// Paints the pending parts of merged cells (all of them for row −1),
// placed above bottomY, and reserves the notes they show.
void FlushSpanFragments(TableFlowState& state, std::int32_t row, double bottomY);

// Repeated headers and continuation spacing.
// The lines the segment from startLine must show at least: all with whole,
// else up to its first allowed cut.
std::int32_t GetRequiredSegmentLineCount(const TableFlowState& state, std::int32_t row,
                                         std::int32_t startLine, bool whole);
double GetRequiredSegmentHeight(TableFlowState& state, std::int32_t row, std::int32_t startLine, bool whole);
bool CanRepeatHeaderWithSegment(TableFlowState& state, std::int32_t row, std::int32_t startLine, bool whole);
// The spacing above a continuation fits with the height it needs (its
// header included) and the growth of the footnote area its first
// segment's notes bring; none when those notes cannot start below it.
void ApplyTablePageContinuationSpacing(TableFlowState& state, const FrameAdvanceRequest& request,
                                       double required);
// The repeated header rows, then the page summary rows brought forward.
void DrawRepeatHeaders(TableFlowState& state);

// Page summary rows.
// Their height with the spacing after each: kept free at the foot of every
// frame (TableBaseBottom counts it) and under every repeated header; 0
// without a page summary.
double PageSummaryHeight(const TableFlowState& state);
// Draws them at the cursor: at the foot of a frame the table leaves,
// under a repeated header and as the table's closing footer.
void DrawPageSummaryRows(TableFlowState& state);
// The rows the row loop places: all of them, or those before the footer
// when the footer rows are summary rows.
std::int32_t FlowRowCount(const TableFlowState& state);

}  // namespace table_flow
}  // namespace marlune::pdf
