#pragma once

#include <vector>

#include "core/text/layout/rich/OfficeRichTextLine.h"

namespace marlune::core::text {

// Laid-out rich text: at least one line, the tallest line height, the
// widest line's right edge and the lines' total height. IsClipped says text
// was dropped, cut or overflows; ClipsHorizontally that the only overflow
// is unwrapped text wider than the frame, which the painter clips.
struct OfficeRichTextBlockLayout {
  std::vector<OfficeRichTextLine> Lines;
  double LineHeight = 0;
  double Width = 0;
  double Height = 0;
  bool IsClipped = false;
  bool ClipsHorizontally = false;
  // How far painted ink rises above the first line's top.
  double TopOverhang = 0;
};

}  // namespace marlune::core::text
