/*
 * Widens a cell's clip around its lines, and blanks lines that would paint outside a clip. The
 * second step walks the lines downwards from the first baseline, working out each line's position
 * from its alignment and its ink, and changes the caller's lines in place.
 */
#include "pdf/layout/tables/cells/TableCellTextClip.h"

#include <algorithm>

#include "pdf/layout/lines/RichLineMetrics.h"
#include "pdf/layout/lines/RichLineResolution.h"

namespace marlune::pdf {

namespace {

constexpr double kClipReach = 2;

template <typename T>
const T* Entry(const std::vector<T>* list, std::size_t index) noexcept {
  return list && index < list->size() ? &(*list)[index] : nullptr;
}

}  // namespace

void ExpandTableCellTextClip(const std::vector<double>& xOffsets, const std::vector<double>& widths,
                             double baseX, PdfPaintBox& clip) {
  double left = clip.X;
  double right = clip.Right();
  for (std::size_t i = 0; i < std::min(xOffsets.size(), widths.size()); ++i) {
    const double start = baseX + xOffsets[i];
    left = std::min(left, start - kClipReach);
    right = std::max(right, start + std::max(0.0, widths[i]) + kClipReach);
  }
  clip.X = left;
  clip.Width = right - left;
}

void OmitInvisibleTableCellViewportLines(const TableCellVisibleLines& cell) {
  std::vector<RichLine>& lines = *cell.Lines;
  const PdfPaintBox& clip = cell.Clip;
  const bool emptyClip = clip.Width <= 0 || clip.Height <= 0;
  double running = cell.FirstBaseline;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    RichLine& line = lines[i];
    // The adjustment applies to this line only; running moves on by the plain advances.
    const double baseline = AdjustRichLineBaseline(line, *cell.Options, running, cell.FontSize, &cell.Font);
    const double width = MeasureRichLineWidth(line);
    const double box = Entry(cell.Widths, i) ? *Entry(cell.Widths, i) : cell.DefaultWidth;
    double x = cell.ContentX + (Entry(cell.XOffsets, i) ? *Entry(cell.XOffsets, i) : 0);
    const PdfAlign align = ResolveRichLineAlignment(cell.DefaultAlignment, cell.Alignments, i);
    if (align == PdfAlign::Center) {
      // A line wider than its box starts at the box's left edge: in a box of 100, a width of 60
      // shifts by 20 and a width of 120 by 0.
      x += std::max(0.0, (box - width) * 0.5);
    } else if (align == PdfAlign::Right) {
      x += std::max(0.0, box - width);
    }
    const RichVerticalMetrics ink = GetRichLineInkMetrics(line.Segments, cell.Options);
    const bool overlaps = x < clip.Right() && x + width > clip.X && baseline - ink.Descent < clip.Top() &&
                          baseline + ink.Ascent > clip.Y;
    // The entry is replaced, not erased, so that the per-line lists still match by index.
    if (emptyClip || !overlaps) line = line.CopyPlacement();
    running -= Entry(cell.Advances, i) ? *Entry(cell.Advances, i) : cell.DefaultAdvance;
  }
}

}  // namespace marlune::pdf
