#pragma once

#include <cstdint>

namespace marlune::pdf {

// The unit a row is placed and painted in: the row, or the range of its
// wrapped lines that stands in one frame (points). A split row is a run of
// segments of one row with increasing StartLine; a whole-row segment starts
// at line 0 and shows every line.
struct TableRowSegment {
  std::int32_t Row = 0;
  std::int32_t StartLine = 0;
  std::int32_t LineCount = 0;
  double Height = 0;
  double SpacingAfter = 0;
  // The segment draws a header row; a repeat is a copy of a header row on a
  // later frame.
  bool IsHeader = false;
  bool IsRepeat = false;
};

}  // namespace marlune::pdf
