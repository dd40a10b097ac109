/*
 * Decides whether a table row may be cut after a given line, and shortens a fragment until it may.
 * The cell check compares the cut with one layout's paragraph ranges; the row check asks it for
 * the row's cells that have a layout and stops at the first refusal. The limit functions try ever
 * smaller line counts on a copy of the fragment and return the first one accepted.
 */
#include "pdf/layout/tables/TableFragmentBoundaries.h"

#include <algorithm>

#include "pdf/model/PdfTableCellParagraph.h"

namespace marlune::pdf {
namespace {

constexpr double kTolerance = 0.001;
// A widow-controlled paragraph keeps this many lines on each side of a cut.
constexpr int kWidowControlLines = 2;

bool WidowControlOn(const PdfTableCellParagraph& paragraph) noexcept {
  return paragraph.Values().WidowControl.value_or(false);
}

}  // namespace

bool IsTableCellFragmentBoundaryAllowed(const TableCellTextLayout& layout, const TableRowFragment& fragment) {
  const int boundary = fragment.StartLine + fragment.LineCount;
  // A cut at or past the cell's last line splits nothing here, so a short cell never holds back a
  // taller neighbour.
  if (static_cast<int>(layout.Lines().size()) <= boundary) return true;
  const std::vector<TableCellParagraphRange>* ranges = layout.ParagraphRanges();
  if (fragment.FirstFragment && fragment.StartLine == 0 && fragment.LineCount == 1) {
    if (ranges == nullptr || ranges->empty()) return false;
    for (const TableCellParagraphRange& range : *ranges) {
      // This tests whether the optional is set, not its value. An explicit false passes, and an
      // explicit true is left to the two-line rule below.
      if (range.Paragraph && !range.Paragraph->Values().WidowControl) return false;
    }
  }
  if (ranges == nullptr) return true;
  const std::vector<double>& cumulative = layout.CumulativeHeights();
  const auto heightOf = [&](int from, int to) {
    const auto last = static_cast<int>(cumulative.size()) - 1;
    return cumulative[std::clamp(to, 0, last)] - cumulative[std::clamp(from, 0, last)];
  };
  for (std::size_t i = 0; i < ranges->size(); ++i) {
    const TableCellParagraphRange& range = (*ranges)[i];
    if (!range.Paragraph) continue;
    const PdfTableCellParagraphFields& values = range.Paragraph->Values();
    const int end = range.StartLine + range.LineCount;
    if (boundary == end && values.KeepWithNext && i + 1 < ranges->size()) return false;
    // A cut exactly at a paragraph's start or end falls between paragraphs, so only the
    // keep-with-next test above concerns it.
    if (boundary <= range.StartLine || boundary >= end) continue;
    if (values.KeepTogether && heightOf(range.StartLine, end) <= fragment.FrameHeight + kTolerance)
      return false;
    if (WidowControlOn(*range.Paragraph)) {
      const int before = boundary - std::max(fragment.StartLine, range.StartLine);
      if (before < kWidowControlLines || end - boundary < kWidowControlLines) return false;
    }
  }
  return true;
}

bool IsTableRowFragmentBoundaryAllowed(const TableRowTextLayouts& layouts,
                                       std::span<const TableCellLayout> cells,
                                       const TableRowFragment& fragment) {
  for (const TableCellLayout& cell : cells) {
    if (cell.Column < 0 || cell.Column >= static_cast<std::int32_t>(layouts.size())) continue;
    const TableCellTextLayoutPtr& layout = layouts[cell.Column];
    if (layout && !IsTableCellFragmentBoundaryAllowed(*layout, fragment)) return false;
  }
  return true;
}

int LimitTableRowFragmentToParagraphBoundaries(const TableRowTextLayouts& layouts,
                                               std::span<const TableCellLayout> cells,
                                               const TableRowFragment& fragment, bool strict) {
  TableRowFragment trial = fragment;
  for (int count = fragment.LineCount; count >= 1; --count) {
    trial.LineCount = count;
    if (IsTableRowFragmentBoundaryAllowed(layouts, cells, trial)) return count;
  }
  return strict ? 0 : fragment.LineCount;
}

int LimitTableCellFragmentToParagraphBoundaries(const TableCellTextLayout& layout,
                                                const TableRowFragment& fragment, bool strict) {
  TableRowFragment trial = fragment;
  for (int count = fragment.LineCount; count >= 1; --count) {
    trial.LineCount = count;
    if (IsTableCellFragmentBoundaryAllowed(layout, trial)) return count;
  }
  return strict ? 0 : fragment.LineCount;
}

}  // namespace marlune::pdf
