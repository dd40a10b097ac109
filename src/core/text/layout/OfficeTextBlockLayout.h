#pragma once

#include <string>
#include <vector>

namespace marlune::core::text {

// One laid-out line of plain drawing text: its text, its measured width
// and the x of its start (the indent).
struct OfficeTextLine {
  double Width = 0;
  double Offset = 0;
  std::u16string Text;
};

// Plain drawing text laid out in one size: at least one line, the distance
// between line tops, the widest line's right edge and the block's height.
// Truncated says text was dropped, cut or shortened.
struct OfficeTextBlockLayout {
  std::vector<OfficeTextLine> Lines;
  double FontSize = 0;
  double LineHeight = 0;
  double Width = 0;
  double Height = 0;
  bool Truncated = false;
  // How far painted ink rises above the first line's top.
  double TopOverhang = 0;
};

}  // namespace marlune::core::text
