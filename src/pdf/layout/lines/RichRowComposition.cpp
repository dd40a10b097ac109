/*
 * Fits the lines of one paragraph into the free intervals of successive rows, then joins the lines
 * that share a row. Resolve fetches the row's frame and picks an interval; TryContinue steps to
 * the next interval or closes the row. Placements are recorded under the line's index through
 * Current, and Complete groups neighbouring lines by those records. TryContinue can stay in a row
 * only after Resolve has stored its frame.
 */
#include "pdf/layout/lines/RichRowComposition.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/Errors.h"

namespace marlune::pdf {

namespace {

// Keeps rounding alone from moving a word on: 100.00000005 still fits an interval of 100.
constexpr double kFitTolerance = 1e-7;

}  // namespace

RichRowComposition::RichRowComposition(FrameSource frameSource) : frameSource_(std::move(frameSource)) {}

// Compares just the gap and the intervals before intervalIndex_, which earlier lines occupy; later
// ones may differ. A NaN gap never matches here, unlike in the frame's operator==. current_ must
// hold a frame.
bool RichRowComposition::SamePreviousIntervals(const RichTextRowFrame& frame) const {
  if (std::isnan(frame.Gap) || std::isnan(current_->Gap) || frame.Gap != current_->Gap) return false;
  if (!frame.Intervals || frame.Intervals->size() < intervalIndex_) return false;
  for (std::size_t i = 0; i < intervalIndex_; ++i)
    if (!((*frame.Intervals)[i] == (*current_->Intervals)[i])) return false;
  return true;
}

RichRowPlacement RichRowComposition::Resolve(int lineIndex, double consumedHeight,
                                             std::optional<double> fitHeight, double requestedWidth,
                                             bool lineEmpty, bool& needsNewRow) {
  needsNewRow = false;
  RichTextRowFrame frame = frameSource_(rowIndex_, consumedHeight, fitHeight, lineEmpty ? requestedWidth : 0);
  if (!frame.Intervals || frame.Intervals->empty())
    throw core::InvalidOperationError("A text row must have an available interval after clearance.");
  // The old frame is kept on a mismatch, so the placement returned still agrees with the lines
  // already in the row.
  if (current_ && intervalIndex_ > 0 && !SamePreviousIntervals(frame)) {
    needsNewRow = true;
    return Current(lineIndex);
  }
  current_ = std::move(frame);
  // The new list may be shorter than the old one; without the clamp Interval() could read past its
  // end.
  intervalIndex_ = std::min(intervalIndex_, current_->Intervals->size() - 1);
  if (lineEmpty && requestedWidth > 0) {
    // With widths 20, 50 and 200, a request of 60 moves the index from 0 to 2.
    while (intervalIndex_ + 1 < current_->Intervals->size() &&
           requestedWidth > Interval().Width + kFitTolerance)
      ++intervalIndex_;
    // At index 0 an overflowing request is accepted, so a word wider than a row's single interval
    // does not ask for another row here.
    if (intervalIndex_ > 0 && requestedWidth > Interval().Width + kFitTolerance) needsNewRow = true;
  }
  return Current(lineIndex);
}

RichRowPlacement RichRowComposition::Current(int lineIndex) {
  if (lineIndex < 0) throw core::ArgumentOutOfRangeError("lineIndex", "Index was out of range.");
  // Skipped entries keep row -1; a repeated call for a line overwrites its entry.
  if (placements_.size() <= static_cast<std::size_t>(lineIndex)) placements_.resize(lineIndex + 1);
  Entry& entry = placements_[lineIndex];
  entry.Placement =
      current_ ? RichRowPlacement{Interval().Width, Interval().X, current_->Gap} : RichRowPlacement{};
  entry.Row = rowIndex_;
  return entry.Placement;
}

bool RichRowComposition::TryContinue(int lineIndex, bool forceNewRow) {
  if (!forceNewRow && current_ && intervalIndex_ + 1 < current_->Intervals->size()) {
    ++intervalIndex_;
    Current(lineIndex);
    return true;
  }
  // With the frame dropped, Current yields a zero placement until the next Resolve.
  ++rowIndex_;
  intervalIndex_ = 0;
  current_.reset();
  return false;
}

int RichRowComposition::RowOf(int lineIndex) const {
  if (lineIndex < 0 || static_cast<std::size_t>(lineIndex) >= placements_.size()) return -1;
  return placements_[lineIndex].Row;
}

RichRowComposition::Composed RichRowComposition::Complete(const std::vector<RichLine>& lines,
                                                          const std::vector<double>& heights,
                                                          const RichLineMetricsContext& context) const {
  Composed result;
  std::size_t i = 0;
  while (i < lines.size()) {
    const int row = RowOf(static_cast<int>(i));
    std::size_t end = i + 1;
    while (end < lines.size() && RowOf(static_cast<int>(end)) == row) ++end;
    const auto placement = [&](std::size_t k) {
      return k < placements_.size() ? placements_[k].Placement : RichRowPlacement{};
    };
    RichLine composed = lines[i].CopyPlacement();
    composed.IsComposedRow = true;
    composed.RowGap = placement(i).Gap;
    composed.BarTabOffset = 0;
    auto fragments = std::make_shared<std::vector<RichLineFragment>>();
    double height = 0;
    for (std::size_t k = i; k < end; ++k) {
      const RichLine& line = lines[k];
      // An empty line adds no fragment beside others, but alone in its row it keeps one, so the
      // row still has a position. The segment count is read before the insert: lines of 3 and 2
      // segments give (0, 3) and (3, 2).
      if (!line.Segments.empty() || end - i == 1)
        fragments->push_back({static_cast<int>(composed.Segments.size()),
                              static_cast<int>(line.Segments.size()), placement(k).X, placement(k).Width});
      composed.Segments.insert(composed.Segments.end(), line.Segments.begin(), line.Segments.end());
      height += k < heights.size() ? heights[k] : 0;
    }
    composed.Fragments = std::move(fragments);
    // The bars leave out the gap above the row: height 20 with gap 6 gives 14.
    composed.BarTabHeight = std::max(height - composed.RowGap, 0.0);
    // Has to follow the joining, since the placement fields depend on all segments of the row.
    RefreshRichLinePlacementMetrics(composed, context);
    result.Lines.push_back(std::move(composed));
    result.Heights.push_back(height);
    i = end;
  }
  return result;
}

}  // namespace marlune::pdf
