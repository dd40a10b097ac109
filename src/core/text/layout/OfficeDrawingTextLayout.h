#pragma once

#include <functional>
#include <string_view>
#include <utility>

#include "core/text/layout/OfficeTextBlockLayout.h"

namespace marlune::core::text {

// How drawing text uses its frame: the painted extent of laid-out text,
// which the fitting searches compare with the frame height.
class OfficeDrawingTextLayout {
 public:
  // The ink of a text at a size, (top, bottom) around the baseline, y down.
  using PlainPaint = std::function<std::pair<double, double>(std::u16string_view text, double fontSize)>;

  // (top, bottom) of the painted lines from the block's top, y down, the
  // top edge always included. Without paint a glyph box spans 0.84 of the
  // size above the baseline and 0.16 below.
  static std::pair<double, double> PaintedBounds(const OfficeTextBlockLayout& layout,
                                                 const PlainPaint& paint);
  // The frame height the block and all of its ink need.
  static double RequiredFrameHeight(const OfficeTextBlockLayout& layout, const PlainPaint& paint);
  // The block grown by the ink above its top (TopOverhang) and below its
  // bottom; truncated when it then overflows maxHeight.
  static OfficeTextBlockLayout IncludePaintedHeight(OfficeTextBlockLayout layout, const PlainPaint& paint,
                                                    double maxHeight);
};

}  // namespace marlune::core::text
