#pragma once

#include <string_view>

namespace marlune::core::text {

// The built-in stroke font that gives every text a size when no font file
// serves it: characters on a grid of 5 × 7 cells of max(1, size / 7), a
// space 3 cells wide, 0.9 of a cell between characters.
class OfficeStrokeFont {
 public:
  // The advances and gaps without the last gap; 0 for an empty text.
  static double MeasureStrokeText(std::u16string_view text, double size) noexcept;
  static double CellSize(double size) noexcept;
};

}  // namespace marlune::core::text
