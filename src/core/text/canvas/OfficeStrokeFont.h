#pragma once

#include <array>
#include <string_view>

#include "core/text/canvas/OfficeTextInkBox.h"

namespace marlune::core::text {

// The built-in stroke font that gives every text a size and an ink box
// when no font file serves it: characters as dots on a grid of 5 × 7 cells
// of max(1, size / 7) (a space 3 cells wide), 0.9 of a cell between
// characters. Lower-case letters use the capitals.
class OfficeStrokeFont {
 public:
  using Rows = std::array<std::string_view, 7>;
  struct Point {
    double X = 0;
    double Y = 0;
  };

  // The advances and gaps without the last gap; 0 for an empty text.
  static double MeasureStrokeText(std::u16string_view text, double size) noexcept;
  // Every dot drawn as a stroke (wider when bold), sheared for italic and
  // stretched by scaleX from left; empty without a dot.
  static OfficeTextInkBox MeasureStrokeTextBounds(std::u16string_view text, double scaleX, bool italic,
                                                  bool bold, double size, double top, double left) noexcept;
  static const Rows& GlyphRows(char32_t character) noexcept;
  // The centre of the dot in that column and row.
  static Point GlyphPoint(int column, int row, double cell, double top, double left) noexcept;
  static double CellSize(double size) noexcept;
};

}  // namespace marlune::core::text
