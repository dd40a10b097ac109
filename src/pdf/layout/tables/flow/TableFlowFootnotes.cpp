#include <algorithm>
#include <vector>

#include "core/Errors.h"
#include "pdf/layout/notes/FirstFootnoteSegments.h"
#include "pdf/layout/notes/PageFootnotes.h"
#include "pdf/layout/tables/cells/TableCellLayoutCache.h"
#include "pdf/layout/tables/contained/ContainedCellFlow.h"
#include "pdf/layout/tables/flow/TableFlowState.h"
#include "pdf/layout/tables/rows/PreparedTableRowSegments.h"
#include "pdf/layout/tables/rows/TableRowMetrics.h"
#include "pdf/model/notes/PdfFootnoteTraversal.h"
#include "pdf/model/tables/PdfTableCellParagraph.h"

namespace marlune::pdf::table_flow {
namespace {

using CitedNotes = std::vector<const PdfFootnoteDefinition*>;

// Where collected citations go: the notes cited, or the segments citing
// them (whole blocks and runs cite through reference-only segments).
class Citations {
 public:
  Citations(CitedNotes& notes) : notes_(&notes) {}
  Citations(FootnoteSegments& segments) : segments_(&segments) {}

  void Add(const PdfFootnoteDefinitionPtr& note) const {
    if (notes_ != nullptr) {
      notes_->push_back(note.get());
    } else {
      const FootnoteSegments added = FootnoteReferenceSegments({note});
      segments_->insert(segments_->end(), added.begin(), added.end());
    }
  }
  void AddLines(const std::vector<RichLine>& lines, std::size_t skip, std::size_t count) const {
    if (notes_ != nullptr) {
      CollectCitedFootnotes(lines, skip, count, *notes_);
      return;
    }
    for (std::size_t i = skip; i < std::min(lines.size(), skip + count); ++i)
      for (const RichSeg& segment : lines[i].Segments)
        if (segment.Fields().ExtrasOrNone().FootnoteReference) segments_->push_back(segment);
  }

 private:
  CitedNotes* notes_ = nullptr;
  FootnoteSegments* segments_ = nullptr;
};

constexpr const char* kRowFragmentMessage =
    "The admitted table row fragment and its footnotes cannot fit within the page content frame.";
constexpr const char* kTableFlowMessage =
    "Footnote references require an ordinary table in vertical document flow.";
constexpr const char* kRepeatedHeaderMessage =
    "Footnote references in repeating table headers are not supported.";
constexpr const char* kRotatedCellMessage = "Footnote references in rotated table cells are not supported.";

bool RunsCite(const PdfRunList& runs) {
  return std::any_of(runs.begin(), runs.end(),
                     [](const PdfTextRunPtr& run) { return run && run->FootnoteReference(); });
}

// The cell's runs, its paragraphs' runs or its blocks cite a note.
bool CellCitesFootnotes(const TableCellLayout& cell) {
  if (RunsCite(cell.Runs)) return true;
  for (const PdfTableCellParagraphPtr& paragraph : cell.Paragraphs)
    if (paragraph && RunsCite(paragraph->Runs())) return true;
  return std::any_of(cell.Blocks.begin(), cell.Blocks.end(), [](const PdfBlockPtr& block) {
    return block && PdfFootnoteTraversal::HasReferences(*block);
  });
}

void CollectRuns(const PdfRunList& runs, Citations cited) {
  for (const PdfTextRunPtr& run : runs)
    if (run && run->FootnoteReference()) cited.Add(run->FootnoteReference());
}

void CollectBlocks(const PdfBlockList& blocks, Citations cited) {
  for (const PdfBlockPtr& block : blocks) {
    if (!block) continue;
    PdfFootnoteTraversal::VisitReferences(*block, [&](const PdfFootnoteDefinitionPtr& note) {
      cited.Add(note);
      return true;
    });
  }
}

// Every note the cell cites: its runs, its paragraphs, then its blocks.
void CollectWholeCell(const TableCellLayout& cell, Citations cited) {
  CollectRuns(cell.Runs, cited);
  for (const PdfTableCellParagraphPtr& paragraph : cell.Paragraphs)
    if (paragraph) CollectRuns(paragraph->Runs(), cited);
  CollectBlocks(cell.Blocks, cited);
}

// The notes cited by lines [start, start + count) of a cell's layout; the
// lines of a cell holding blocks stand for the units of its flow.
void CollectCellLines(const TableCellTextLayout& layout, std::int32_t start, std::int32_t count,
                      Citations cited) {
  const ContainedCellFlow* contained = layout.Contained();
  const auto size =
      static_cast<std::int32_t>(contained ? contained->Story.Units.size() : layout.Lines().size());
  const std::int32_t end = std::min(size, start + count);
  if (contained == nullptr) {
    if (start < end)
      cited.AddLines(layout.Lines(), static_cast<std::size_t>(start), static_cast<std::size_t>(end - start));
    return;
  }
  for (std::int32_t i = start; i < end; ++i) {
    const FootnoteUnit& unit = contained->Story.Units[static_cast<std::size_t>(i)];
    if (unit.IsParagraphLine()) {
      const FootnoteParagraph& paragraph =
          contained->Story.Paragraphs[static_cast<std::size_t>(unit.Paragraph)];
      cited.AddLines(paragraph.Wrap->Lines, static_cast<std::size_t>(unit.LineIndex),
                     static_cast<std::size_t>(unit.LineCount));
    } else {
      CollectBlocks(unit.Block, cited);
    }
  }
}

const TableCellTextLayout& SpanText(const TableFlowState& state, const TableSpanCellFlow& cell) {
  return state.Rows().CellLayout(cell.StartRow, cell.Layout.Column);
}

// A merged cell that flows over the row, and the lines whose notes the
// row's segment reserves: from the first line not reserved yet up to End.
struct SpanCitation {
  std::size_t Span = 0;
  std::int32_t Column = 0;
  std::int32_t End = 0;
  // The segment closes the cell's last fragment: whatever is left of its
  // notes must be reserved with it.
  bool Last = false;
};

// Where the merged cell's text will have reached once the rows from row
// on, standing from rowTop, are placed down to bottomY: the lines its part
// of the fragment admits down there, measured as painting will measure
// them.
std::int32_t PredictSpanLineEnd(const TableFlowState& state, const TableSpanCellFlow& cell, std::int32_t row,
                                double rowTop, double bottomY) {
  const TableSpanMetrics metrics = state.SpanMetrics();
  const bool pending = cell.FragmentHeight > kTolerance;
  double placed = cell.PlacedHeight;
  if (!pending && placed > 0 && cell.LastAdmittedRow < row)
    placed += (row - cell.LastAdmittedRow) * state.CellSpacing;
  TableSpanAdmission admission;
  admission.FragmentLimit = std::max(0.0, ContinuationFrameHeight(state) - state.RepeatHeaderHeight);
  admission.LimitReduction = cell.EndRow() == state.RowCount ? ClosingPadding(state) : 0;
  admission.Available = (pending ? cell.FragmentTop : rowTop) - bottomY;
  admission.Placed = placed;
  admission.Leading = ResolveTableSpanAlignmentLeadingHeight(cell, metrics);
  return cell.PlacedLineCount + GetTableSpanAdmittedLineCount(cell, metrics, admission);
}

// The merged cells citing notes that flow over rows [first, end): those
// admitted and not ended, then those starting there.
template <typename Visit>
void ForNotedSpansOver(const TableSpanFlow& flow, std::int32_t first, std::int32_t end, Visit visit) {
  const auto overlaps = [&](std::size_t index) {
    const TableSpanCellFlow& cell = flow.Spans[index];
    return cell.CitesFootnotes && cell.StartRow < end && first < cell.EndRow();
  };
  for (const std::size_t index : flow.ActiveSpans)
    if (overlaps(index)) visit(index);
  for (std::size_t index = flow.NextSpanIndex; index < flow.Spans.size() && flow.Spans[index].StartRow < end;
       ++index)
    if (overlaps(index)) visit(index);
}

// The notes of a row segment: Own from the cells of the row (a merged cell
// that does not flow whole with the row's first segment), Spans from the
// flowing merged cells over it, in column order.
struct SegmentNotes {
  CitedNotes Own;
  std::vector<SpanCitation> Spans;

  bool Empty() const { return Own.empty() && Spans.empty(); }
};

// The cell's lines [startLine, startLine + lineCount) of the row; a merged
// cell that does not flow cites all of its notes with the row's first
// segment.
void CollectRowCells(const TableFlowState& state, std::int32_t row, std::int32_t startLine,
                     std::int32_t lineCount, Citations cited) {
  for (const TableCellLayout& cell : GetTableCellLayouts(*state.Block, row, state.ColumnCount)) {
    if (cell.RowSpan > 1) {
      if (startLine == 0 && state.SpanFlow.FindByStart(row, cell.Column) == nullptr)
        CollectWholeCell(cell, cited);
    } else {
      CollectCellLines(state.Rows().CellLayout(row, cell.Column), startLine, lineCount, cited);
    }
  }
}

void SortByColumn(std::vector<SpanCitation>& spans) {
  std::stable_sort(spans.begin(), spans.end(),
                   [](const SpanCitation& a, const SpanCitation& b) { return a.Column < b.Column; });
}

// The segment's notes, the row standing from rowTop, height tall.
SegmentNotes RowFootnotesAt(const TableFlowState& state, std::int32_t row, std::int32_t startLine,
                            std::int32_t lineCount, double rowTop, double height) {
  SegmentNotes notes;
  if (!state.CitesFootnotes) return notes;
  CollectRowCells(state, row, startLine, lineCount, notes.Own);
  const bool endsRow = startLine + lineCount >= state.Rows().LineCounts[row];
  ForNotedSpansOver(state.SpanFlow, row, row + 1, [&](std::size_t index) {
    const TableSpanCellFlow& cell = state.SpanFlow.Spans[index];
    const std::int32_t total = SpanText(state, cell).LineCount();
    const std::int32_t end = std::min(total, PredictSpanLineEnd(state, cell, row, rowTop, rowTop - height));
    const bool last = endsRow && row == cell.EndRow() - 1 && end >= total;
    if (end > cell.NoteLineCount) notes.Spans.push_back({index, cell.Layout.Column, end, last});
  });
  SortByColumn(notes.Spans);
  return notes;
}

SegmentNotes RowFootnotes(const TableFlowState& state, std::int32_t row, std::int32_t startLine,
                          std::int32_t lineCount, double height) {
  return RowFootnotesAt(state, row, startLine, lineCount, state.Cursor(), height);
}

// The notes of whole rows [first, end) standing together from topY, then
// those of the first pieceLines lines of row end below them; of each merged
// cell flowing over them, those of the lines its part will have shown down
// to the bottom of its last row there.
SegmentNotes GroupFootnotes(const TableFlowState& state, std::int32_t first, std::int32_t end, double topY,
                            std::int32_t pieceLines) {
  SegmentNotes notes;
  if (!state.CitesFootnotes) return notes;
  const bool piece = pieceLines > 0 && end < state.RowCount;
  const std::int32_t last = piece ? end + 1 : end;
  const std::vector<double>& heights = state.Rows().Heights;
  const double pieceHeight =
      piece ? MeasurePreparedTableRowSegmentHeight(state.Geometry.RowsView(), end, 0, pieceLines, false) : 0;
  // The top of each row of the group.
  std::vector<double> tops;
  double y = topY;
  for (std::int32_t row = first; row < end; ++row) {
    tops.push_back(y);
    CollectRowCells(state, row, 0, state.Rows().LineCounts[row], notes.Own);
    y -= heights[row] + GapAfter(state, row);
  }
  if (piece) {
    tops.push_back(y);
    CollectRowCells(state, end, 0, pieceLines, notes.Own);
  }
  const auto bottomOf = [&](std::int32_t row) {
    return tops[static_cast<std::size_t>(row - first)] - (row < end ? heights[row] : pieceHeight);
  };
  ForNotedSpansOver(state.SpanFlow, first, last, [&](std::size_t index) {
    const TableSpanCellFlow& cell = state.SpanFlow.Spans[index];
    const std::int32_t from = std::max(cell.StartRow, first);
    const std::int32_t to = std::min(cell.EndRow(), last) - 1;
    const std::int32_t total = SpanText(state, cell).LineCount();
    const std::int32_t lineEnd = std::min(
        total,
        PredictSpanLineEnd(state, cell, from, tops[static_cast<std::size_t>(from - first)], bottomOf(to)));
    const bool closes = to == cell.EndRow() - 1 && to < end && lineEnd >= total;
    if (lineEnd > cell.NoteLineCount) notes.Spans.push_back({index, cell.Layout.Column, lineEnd, closes});
  });
  SortByColumn(notes.Spans);
  return notes;
}

CitedNotes AllOf(const TableFlowState& state, const SegmentNotes& notes) {
  CitedNotes cited = notes.Own;
  for (const SpanCitation& span : notes.Spans) {
    const TableSpanCellFlow& cell = state.SpanFlow.Spans[span.Span];
    CollectCellLines(SpanText(state, cell), cell.NoteLineCount, span.End - cell.NoteLineCount, cited);
  }
  return cited;
}

// Reserves the notes of the cell's lines from the first not reserved up to
// end, line by line while they start on the page above bottomY; false
// when some line's notes had to stay for a later page.
bool ReserveSpanLines(const TableFlowState& state, TableSpanCellFlow& cell, std::int32_t end,
                      double bottomY) {
  const TableCellTextLayout& text = SpanText(state, cell);
  for (; cell.NoteLineCount < end; ++cell.NoteLineCount) {
    CitedNotes cited;
    CollectCellLines(text, cell.NoteLineCount, 1, cited);
    if (!cited.empty() && !TryReserveCitedFootnotes(*state.Context, cited, bottomY, true)) return false;
  }
  return true;
}

}  // namespace

bool ValidateTableFootnotePlacement(const TableBlock& table, const PdfTableStyle& style,
                                    std::int32_t columnCount) {
  if (!PdfFootnoteDefinition::AnyDefined()) return false;
  bool cites = false;
  const std::int32_t repeatedHeaderRows = GetTableRepeatHeaderRowCount(style);
  const auto rowCount = static_cast<std::int32_t>(table.Rows().size());
  for (std::int32_t row = 0; row < rowCount; ++row) {
    for (const TableCellLayout& cell : GetTableCellLayouts(table, row, columnCount)) {
      if (!CellCitesFootnotes(cell)) continue;
      cites = true;
      if (style.Position || !style.InlineFlow) throw core::ArgumentError(kTableFlowMessage);
      if (row < repeatedHeaderRows) throw core::ArgumentError(kRepeatedHeaderMessage);
      if (cell.IsRotated()) throw core::ArgumentError(kRotatedCellMessage);
    }
  }
  return cites;
}

void MarkFootnoteSpans(TableFlowState& state) {
  if (!state.CitesFootnotes) return;
  for (TableSpanCellFlow& cell : state.SpanFlow.Spans) {
    CitedNotes cited;
    CollectWholeCell(cell.Layout, cited);
    cell.CitesFootnotes = !cited.empty();
  }
}

FootnoteSegments FirstRowFootnoteSegments(const TableFlowState& state, std::int32_t lineCount,
                                          double height) {
  FootnoteSegments segments;
  if (!state.CitesFootnotes || state.RowCount == 0) return segments;
  CollectRowCells(state, 0, 0, lineCount, segments);
  for (const SpanCitation& span : RowFootnotes(state, 0, 0, lineCount, height).Spans) {
    const TableSpanCellFlow& cell = state.SpanFlow.Spans[span.Span];
    CollectCellLines(SpanText(state, cell), cell.NoteLineCount, span.End - cell.NoteLineCount, segments);
  }
  return segments;
}

bool TryReserveTableRowFootnotes(const TableFlowState& state, std::int32_t row, std::int32_t startLine,
                                 std::int32_t lineCount, double height) {
  const SegmentNotes notes = RowFootnotes(state, row, startLine, lineCount, height);
  return notes.Empty() ||
         TryReserveCitedFootnotes(*state.Context, AllOf(state, notes), state.Cursor() - height, false);
}

bool TableRowOwnFootnotesFit(const TableFlowState& state, std::int32_t row, std::int32_t startLine,
                             std::int32_t lineCount, double topY, double height) {
  const SegmentNotes notes = RowFootnotesAt(state, row, startLine, lineCount, topY, height);
  CitedNotes cited = notes.Own;
  for (const SpanCitation& span : notes.Spans) {
    if (!span.Last) continue;
    const TableSpanCellFlow& cell = state.SpanFlow.Spans[span.Span];
    CollectCellLines(SpanText(state, cell), cell.NoteLineCount, span.End - cell.NoteLineCount, cited);
  }
  return cited.empty() || TryReserveCitedFootnotes(*state.Context, cited, topY - height, false);
}

void RequireTableRowFootnotes(TableFlowState& state, std::int32_t row, std::int32_t startLine,
                              std::int32_t lineCount, double height) {
  const SegmentNotes notes = RowFootnotes(state, row, startLine, lineCount, height);
  if (notes.Empty()) return;
  const double bottom = state.Cursor() - height;
  if (TryReserveCitedFootnotes(*state.Context, AllOf(state, notes), bottom, true)) {
    for (const SpanCitation& span : notes.Spans) state.SpanFlow.Spans[span.Span].NoteLineCount = span.End;
    return;
  }
  // The row's own lines keep their notes on the page; a merged cell's
  // notes that no longer fit go with its next segment, unless this one
  // closes the cell.
  if (!notes.Own.empty() && !TryReserveCitedFootnotes(*state.Context, notes.Own, bottom, true))
    throw core::ArgumentError(kRowFragmentMessage);
  for (const SpanCitation& span : notes.Spans)
    if (!ReserveSpanLines(state, state.SpanFlow.Spans[span.Span], span.End, bottom) && span.Last)
      throw core::ArgumentError(kRowFragmentMessage);
}

void FitCoveredRowToFootnotes(TableFlowState& state, std::int32_t row) {
  PreparedFlowTableRows& rows = state.Rows();
  const double own = rows.OwnHeights[row];
  const double height = rows.Heights[row];
  if (!state.SpanFlow.IsCoveredRow(row) || GetTableRowFixedHeight(state.Style(), row) ||
      height <= own + kTolerance)
    return;
  const std::int32_t lines = rows.LineCounts[row];
  const double closing = ClosingPaddingFor(state, row);
  if (TryReserveTableRowFootnotes(state, row, 0, lines, closing + height)) return;
  for (const double candidate :
       GetTableSpanFragmentHeightCandidates(state.SpanFlow, state.SpanMetrics(), row, height, own)) {
    if (candidate < height && TryReserveTableRowFootnotes(state, row, 0, lines, closing + candidate)) {
      rows.Heights[row] = candidate;
      return;
    }
  }
}

std::optional<double> FitSpanContinuationToFootnotes(const TableFlowState& state, std::int32_t row,
                                                     double height) {
  const std::int32_t lines = state.Rows().LineCounts[row];
  if (TryReserveTableRowFootnotes(state, row, lines, 0, height)) return height;
  // Some cell ending at the row must still show a line.
  const auto advances = [&](double candidate) {
    for (const std::size_t index : state.SpanFlow.ActiveSpans) {
      const TableSpanCellFlow& cell = state.SpanFlow.Spans[index];
      if (cell.EndRow() == row + 1 && PredictSpanLineEnd(state, cell, row, state.Cursor(),
                                                         state.Cursor() - candidate) > cell.PlacedLineCount)
        return true;
    }
    return false;
  };
  for (const double candidate :
       GetTableSpanFragmentHeightCandidates(state.SpanFlow, state.SpanMetrics(), row, height, 0)) {
    if (candidate < height && advances(candidate) &&
        TryReserveTableRowFootnotes(state, row, lines, 0, candidate))
      return candidate;
  }
  return std::nullopt;
}

bool TryReserveTableGroup(TableFlowState& state, std::int32_t firstRow, std::int32_t rowCount, double topY,
                          double bottomY, bool commit, std::int32_t pieceLines) {
  if (!state.CitesFootnotes && !PageHoldsFootnotes(state)) return true;
  const std::int32_t end = std::min(state.RowCount, firstRow + rowCount);
  const SegmentNotes notes = GroupFootnotes(state, firstRow, end, topY, pieceLines);
  if (!TryReserveCitedFootnotes(*state.Context, AllOf(state, notes), bottomY, commit)) return false;
  if (commit)
    for (const SpanCitation& span : notes.Spans) state.SpanFlow.Spans[span.Span].NoteLineCount = span.End;
  return true;
}

std::optional<double> PlannedTableSegmentFootnoteHeight(const TableFlowState& state, std::int32_t row,
                                                        std::int32_t startLine, std::int32_t lineCount,
                                                        double topY, double height, double bottomY) {
  const SegmentNotes notes = RowFootnotesAt(state, row, startLine, lineCount, topY, height);
  return PlanCitedFootnoteHeight(*state.Context, AllOf(state, notes), bottomY);
}

bool ProspectiveFragmentNeedsFootnotes(const TableFlowState& state, std::int32_t row, std::int32_t startLine,
                                       std::int32_t lineCount, double height) {
  if (PageHoldsFootnotes(state)) return true;
  if (!state.CitesFootnotes) return false;
  const CitedNotes cited = AllOf(state, RowFootnotes(state, row, startLine, lineCount, height));
  const auto& scheduled = state.Context->footnotes.ScheduledFootnotes;
  return std::any_of(cited.begin(), cited.end(),
                     [&](const PdfFootnoteDefinition* note) { return !scheduled.contains(note); });
}

void ReserveFlushedSpanFootnotes(TableFlowState& state, double bottomY) {
  if (!state.CitesFootnotes) return;
  for (const std::size_t index : state.SpanFlow.ActiveSpans) {
    TableSpanCellFlow& cell = state.SpanFlow.Spans[index];
    if (!cell.CitesFootnotes || cell.NoteLineCount >= cell.PlacedLineCount) continue;
    // Painting showed more lines than were foreseen: their notes start on
    // this page when they fit, else with the cell's next segment; a cell
    // that has ended has none, so its notes must fit here.
    const bool ended = cell.PlacedLineCount >= SpanText(state, cell).LineCount();
    if (!ReserveSpanLines(state, cell, cell.PlacedLineCount, bottomY) && ended)
      throw core::ArgumentError(kRowFragmentMessage);
  }
}

}  // namespace marlune::pdf::table_flow
