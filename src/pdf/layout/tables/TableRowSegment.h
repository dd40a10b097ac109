#pragma once

#include <cstdint>

namespace marlune::pdf {

// The unit a table row is drawn in: a range of its wrapped lines (all of
// them for a whole row) with the height it takes (points). A row split over
// frames is a sequence of segments of one row with growing start lines.
struct TableRowSegment {
  std::int32_t Row = 0;
  std::int32_t StartLine = 0;
  std::int32_t LineCount = 0;
  double Height = 0;
  // The cell spacing below the segment: the gap after the row once it is
  // complete, 0 before.
  double SpacingAfter = 0;
  // The segment draws a header row (a row's first segment only).
  bool IsHeader = false;
  // A copy of a header row repeated at the top of a continuation frame.
  bool IsRepeat = false;
};

}  // namespace marlune::pdf
