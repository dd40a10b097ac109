#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "pdf/layout/lines/RichLine.h"
#include "pdf/layout/lines/RichLineMetrics.h"
#include "pdf/layout/lines/RichTextRowFrame.h"

namespace marlune::pdf {

// Where one line of a composed row goes.
struct RichRowPlacement {
  double Width = 0;
  double X = 0;
  double Gap = 0;
};

// Places the lines of a paragraph in the free intervals of rows that flow
// around exclusions: one row after another, each interval of a row taking one
// line, until the breaker asks for a new row. Lives for one breaker call.
class RichRowComposition {
 public:
  // (row index, consumed height, fit height, requested width) -> the row.
  using FrameSource = std::function<RichTextRowFrame(int, double, std::optional<double>, double)>;

  explicit RichRowComposition(FrameSource frameSource);

  // The placement of the line; needsNewRow is set when the width does not fit
  // the row's remaining intervals, or when the row changed under a line that
  // already took some of its intervals. A frame without intervals is an
  // InvalidOperationError.
  RichRowPlacement Resolve(int lineIndex, double consumedHeight, std::optional<double> fitHeight,
                           double requestedWidth, bool lineEmpty, bool& needsNewRow);
  // Moves the line to the next interval of the row (true), or ends the row.
  bool TryContinue(int lineIndex, bool forceNewRow);
  RichRowPlacement Current(int lineIndex);

  int RowIndex() const noexcept { return rowIndex_; }

  // The lines of each row joined into one composed line, a fragment per
  // placed line, with the row's height (the breaker gives every line but a
  // row's last the height 0).
  struct Composed {
    std::vector<RichLine> Lines;
    std::vector<double> Heights;
  };
  Composed Complete(const std::vector<RichLine>& lines, const std::vector<double>& heights,
                    const RichLineMetricsContext& context) const;
  // The row each line was placed in; -1 for lines never placed.
  int RowOf(int lineIndex) const;

 private:
  struct Entry {
    RichRowPlacement Placement;
    int Row = -1;
  };

  bool SamePreviousIntervals(const RichTextRowFrame& frame) const;
  const RichTextInterval& Interval() const { return (*current_->Intervals)[intervalIndex_]; }

  FrameSource frameSource_;
  std::vector<Entry> placements_;
  std::optional<RichTextRowFrame> current_;
  std::size_t intervalIndex_ = 0;
  int rowIndex_ = 0;
};

}  // namespace marlune::pdf
