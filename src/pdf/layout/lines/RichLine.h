#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/office/OfficeValueHash.h"
#include "pdf/layout/text/RichSeg.h"
#include "pdf/model/text/PdfTabStop.h"

namespace marlune::pdf {

// One piece of a row composed around an exclusion. Equal member by member,
// NaN equal to NaN.
struct RichLineFragment {
  int Start = 0;  // index of the piece's first segment in the composed line
  int Count = 0;
  double Origin = 0;  // x relative to the line origin
  double Width = 0;   // available width of the piece

  friend bool operator==(const RichLineFragment& a, const RichLineFragment& b) noexcept {
    return a.Start == b.Start && a.Count == b.Count && core::SameDouble(a.Origin, b.Origin) &&
           core::SameDouble(a.Width, b.Width);
  }
  std::int32_t GetHashCode() const noexcept;
  // "RichLineFragment { Start = 0, Count = 2, Origin = 10, Width = 80 }".
  std::string ToString() const;
};

// A place inside a line where a separating space between two segments was
// absorbed: the index of the segment after it.
struct RichLineSeparatorPosition {
  int SegmentIndex = 0;
};

// A wrapped line: its segments in visual order, first painted first, and its
// placement. A new line is empty with every number 0 and every flag false.
class RichLine {
 public:
  std::vector<RichSeg> Segments;
  double RowGap = 0;
  double BaselineOffset = 0;
  // BaselineOffset plus the ink descent; 0 under a line-spacing rule.
  double InkBottom = 0;
  double BarTabOffset = 0;
  double BarTabHeight = 0;
  double SpaceBefore = 0;
  double SpaceAfter = 0;
  std::shared_ptr<const std::vector<RichLineFragment>> Fragments;
  // Bar tab stops drawn on this line, resolved against the frame.
  std::shared_ptr<const std::vector<PdfTabStop>> BarTabs;
  // Rebuilding the line's runs puts a space back at each of these.
  std::vector<RichLineSeparatorPosition> SeparatorPositions;
  bool IsComposedRow = false;
  bool IsFirstParagraphLine = false;
  bool IsLastParagraphLine = false;
  std::optional<double> FitHeight;

  // An empty line with this line's placement; segments, fragments and
  // RowGap stay behind.
  RichLine CopyPlacement() const;
};

}  // namespace marlune::pdf

template <>
struct std::hash<marlune::pdf::RichLineFragment>
    : marlune::core::GetHashCodeHasher {};
