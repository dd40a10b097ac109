/*
 * Decides after which line a table row, or a single cell, may be cut between fragments. The cell
 * test applies the pagination settings of the paragraph around the cut, and the row test asks that
 * every cell accepts the same cut. The limiting functions start from a proposed line count and
 * step down through one of these tests until a cut is accepted.
 */
#include "pdf/layout/tables/rows/TableFragmentBoundaries.h"

#include <algorithm>

#include "pdf/layout/tables/contained/ContainedCellFlow.h"
#include "pdf/model/tables/PdfTableCellParagraph.h"

namespace marlune::pdf {

namespace {

constexpr double kTolerance = 0.001;
constexpr std::int32_t kWidowLines = 2;

std::int32_t End(const TableCellParagraphRange& range) noexcept {
  return range.StartLine + range.LineCount;
}

// Unset is not the same as off. An unset value only helps to refuse a lone first line, while the
// two-line rule needs the value to be set to true.
bool HasUnsetWidowControl(const std::vector<TableCellParagraphRange>& ranges) {
  return std::any_of(ranges.begin(), ranges.end(), [](const TableCellParagraphRange& range) {
    return !range.Paragraph->Values().WidowControl.has_value();
  });
}

template <typename Allowed>
std::int32_t Limit(const TableFragmentBoundary& boundary, bool strict, Allowed allowed) {
  TableFragmentBoundary candidate = boundary;
  for (candidate.LineCount = boundary.LineCount; candidate.LineCount >= 1; --candidate.LineCount) {
    if (allowed(candidate)) return candidate.LineCount;
  }
  // Outside strict mode the proposed count stands although its cut was refused, so a positive
  // count never drops to 0.
  return strict ? 0 : boundary.LineCount;
}

}  // namespace

bool IsTableCellFragmentBoundaryAllowed(const TableCellTextLayout& text,
                                        const TableFragmentBoundary& boundary) {
  const std::int32_t cut = boundary.StartLine + boundary.LineCount;
  // From here on the cell has at least one line after the cut.
  if (text.LineCount() <= cut) return true;
  // Contained content is judged by its own rules, and the paragraph checks below do not apply to
  // it.
  if (const ContainedCellFlow* flow = text.Contained())
    return IsContainedCellFragmentBoundaryAllowed(*flow, boundary);
  const std::vector<TableCellParagraphRange>* ranges = text.ParagraphRanges();
  if (boundary.FirstFragment && boundary.StartLine == 0 && boundary.LineCount == 1 &&
      (!ranges || HasUnsetWidowControl(*ranges))) {
    return false;
  }
  if (!ranges || ranges->empty()) return true;
  // Ranges follow each other in line order: only the one ending at or
  // reaching over the cut can refuse it.
  const auto range =
      std::lower_bound(ranges->begin(), ranges->end(), cut,
                       [](const TableCellParagraphRange& r, std::int32_t line) { return End(r) < line; });
  if (range == ranges->end()) return true;
  const PdfTableCellParagraph::Fields& paragraph = range->Paragraph->Values();
  const std::int32_t end = End(*range);
  // The cut falls between two paragraphs, so keeping lines together and widow control have no say.
  if (cut == end) return !paragraph.KeepWithNext || range + 1 == ranges->end();
  // The cut lies before this paragraph's first line and so does not divide it.
  if (cut <= range->StartLine) return true;
  const auto& cumulative = text.CumulativeHeights();
  const auto heightIndex = [&](std::int32_t line) {
    return std::clamp<std::size_t>(line, 0, cumulative.size() - 1);
  };
  // The difference of two cumulative entries is the height of the whole paragraph, including lines
  // shown in earlier fragments.
  const double height = cumulative[heightIndex(end)] - cumulative[heightIndex(range->StartLine)];
  // A paragraph of 120 points with KeepHeight 100 could not stay whole in a frame either, so it
  // may be cut, still subject to widow control.
  if (paragraph.KeepTogether && height <= boundary.KeepHeight + kTolerance) return false;
  if (paragraph.WidowControl.value_or(false)) {
    const std::int32_t before = cut - std::max(boundary.StartLine, range->StartLine);
    if (before < kWidowLines || end - cut < kWidowLines) return false;
  }
  return true;
}

bool IsTableRowFragmentBoundaryAllowed(const PreparedFlowTableRows& rows, std::int32_t row,
                                       std::span<const TableCellLayout> cells,
                                       const TableFragmentBoundary& boundary) {
  // One refusing cell is enough to refuse the cut for the row; a row without cells accepts any
  // cut.
  return std::all_of(cells.begin(), cells.end(), [&](const TableCellLayout& cell) {
    return IsTableCellFragmentBoundaryAllowed(rows.CellLayout(row, cell.Column), boundary);
  });
}

std::int32_t LimitTableCellFragmentToParagraphBoundaries(const TableCellTextLayout& text,
                                                         const TableFragmentBoundary& boundary, bool strict) {
  return Limit(boundary, strict, [&](const TableFragmentBoundary& candidate) {
    return IsTableCellFragmentBoundaryAllowed(text, candidate);
  });
}

std::int32_t LimitTableRowFragmentToParagraphBoundaries(const PreparedFlowTableRows& rows, std::int32_t row,
                                                        std::span<const TableCellLayout> cells,
                                                        const TableFragmentBoundary& boundary, bool strict) {
  return Limit(boundary, strict, [&](const TableFragmentBoundary& candidate) {
    return IsTableRowFragmentBoundaryAllowed(rows, row, cells, candidate);
  });
}

}  // namespace marlune::pdf
