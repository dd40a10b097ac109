/*
 * Measures a run of lines in a table cell and cuts the matching per-line lists out of its layout.
 * The fit function turns an available height into a line count, and the height and slice functions
 * take such a start and count. A layout may record fewer list entries than it has lines, so
 * lookups are bounded by the list's size and fall back to a default.
 */
#include "pdf/layout/tables/cells/TableCellTextMeasure.h"

#include <algorithm>

namespace marlune::pdf {

namespace {

constexpr double kFitTolerance = 0.001;

// The lines a slice covers: [first, first + length), length at least 1 as
// long as something is left.
struct SliceRange {
  int First = 0;
  int Length = 0;
};

SliceRange RangeOf(const TableCellTextLayout& layout, int firstLine, int count) {
  const int first = std::max(0, firstLine);
  return {first, std::max(0, std::min(count, layout.LineCount() - first))};
}

template <typename T>
std::vector<T> SliceList(const std::vector<T>& list, SliceRange range, const T& fallback) {
  if (range.Length == 0) return {fallback};
  std::vector<T> slice;
  slice.reserve(range.Length);
  for (int i = range.First; i < range.First + range.Length; ++i) {
    slice.push_back(i < static_cast<int>(list.size()) ? list[i] : fallback);
  }
  return slice;
}

}  // namespace

double MeasureRichLinesHeight(const std::vector<double>& heights, int count, double defaultHeight) noexcept {
  double sum = 0;
  for (int i = 0; i < count; ++i) sum += GetRichLineHeight(heights, i, defaultHeight);
  return sum;
}

double GetRichLineHeight(const std::vector<double>& heights, int index, double defaultHeight) noexcept {
  return index >= 0 && index < static_cast<int>(heights.size()) ? heights[index] : defaultHeight;
}

double MeasureTableCellTextHeight(const TableCellTextLayout& layout, int firstLine, int lineLimit,
                                  double defaultLineHeight) {
  const int count = std::min(lineLimit, layout.LineCount() - firstLine);
  if (count <= 0) return defaultLineHeight;
  const int recorded = static_cast<int>(layout.LineHeights().size());
  const int end = firstLine + count;
  // Recorded lines come from the prefix sums, the rest count at the default. With 5 recorded
  // heights, firstLine 3 and count 4, cumulative[5] - cumulative[3] covers two lines and two
  // defaults are added. CumulativeHeights must have one entry more than LineHeights, as
  // recordedEnd can equal recorded.
  const int recordedEnd = std::clamp(end, 0, recorded);
  const int recordedStart = std::clamp(firstLine, 0, recordedEnd);
  const auto& cumulative = layout.CumulativeHeights();
  double height = firstLine == 0 ? layout.TopSpacing() : 0;
  height += cumulative[recordedEnd] - cumulative[recordedStart];
  height += defaultLineHeight * (count - (recordedEnd - recordedStart));
  const int last = end - 1;
  if (last < static_cast<int>(layout.Lines().size())) {
    const double advance = GetRichLineHeight(layout.LineHeights(), last, defaultLineHeight);
    const double inkBottom = layout.Lines()[last].InkBottom;
    // With an advance of 12 and ink down to 14, this adds 2.
    if (inkBottom > advance) height += inkBottom - advance;
  }
  return height;
}

int LimitTableCellLineCountToHeight(const TableCellTextLayout& layout, const TableCellLineFit& fit) {
  const int count = std::max(0, std::min(layout.LineCount() - fit.FirstLine, fit.LineLimit));
  if (fit.IgnoreHeight) return count;
  double used = fit.FirstLine == 0 ? layout.TopSpacing() : 0;
  int fitting = 0;
  for (int i = fit.FirstLine; i < fit.FirstLine + count; ++i) {
    const double box = GetRichLineHeight(layout.LineBoxHeights(), i, fit.DefaultLineHeight);
    // The box height decides whether a line fits, but its advance is what gets used up. With 30
    // points free, no top spacing, boxes of 14 and advances of 12, the tests see 14, 26 and 38, so
    // two lines fit.
    if (used + box > fit.AvailableHeight + kFitTolerance) break;
    used += GetRichLineHeight(layout.LineHeights(), i, fit.DefaultLineHeight);
    ++fitting;
  }
  return fitting;
}

std::span<const RichLine> SliceTableCellLines(const TableCellTextLayout& layout, int firstLine, int count) {
  // Static, because the returned span owns nothing and must still point at a line after the call.
  // A span into the layout needs the layout to stay alive.
  static const RichLine kEmptyLine;
  const SliceRange range = RangeOf(layout, firstLine, count);
  // Lines may hold fewer entries than LineCount; this slice then comes out shorter, where the
  // other lists are padded.
  const int available = std::max(0, static_cast<int>(layout.Lines().size()) - range.First);
  const int length = std::min(range.Length, available);
  if (length == 0) return {&kEmptyLine, 1};
  return std::span<const RichLine>(layout.Lines()).subspan(range.First, length);
}

std::vector<double> SliceTableCellLineHeights(const TableCellTextLayout& layout, int firstLine, int count,
                                              double defaultHeight) {
  return SliceList(layout.LineHeights(), RangeOf(layout, firstLine, count), defaultHeight);
}

std::optional<std::vector<std::optional<PdfAlign>>> SliceTableCellLineAlignments(
    const TableCellTextLayout& layout, int firstLine, int count) {
  if (!layout.LineAlignments()) return std::nullopt;
  return SliceList(*layout.LineAlignments(), RangeOf(layout, firstLine, count), std::optional<PdfAlign>());
}

std::optional<std::vector<double>> SliceTableCellLineXOffsets(const TableCellTextLayout& layout,
                                                              int firstLine, int count) {
  if (!layout.LineXOffsets()) return std::nullopt;
  return SliceList(*layout.LineXOffsets(), RangeOf(layout, firstLine, count), 0.0);
}

std::optional<std::vector<double>> SliceTableCellLineWidths(const TableCellTextLayout& layout, int firstLine,
                                                            int count, double defaultWidth) {
  if (!layout.LineWidths()) return std::nullopt;
  return SliceList(*layout.LineWidths(), RangeOf(layout, firstLine, count), defaultWidth);
}

}  // namespace marlune::pdf
