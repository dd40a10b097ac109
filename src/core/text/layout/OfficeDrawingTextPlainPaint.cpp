/*
 * Measures how far the ink of laid-out lines reaches above and below a text block, and grows the
 * block's height to hold it. PaintedBounds works from the block's top with y growing downwards.
 * RequiredFrameHeight turns its result into one number for fit tests, and IncludePaintedHeight
 * stores nearly the same sum in the layout.
 */
#include <algorithm>

#include "core/text/WhiteSpace.h"
#include "core/text/layout/OfficeDrawingTextLayout.h"

namespace marlune::core::text {

namespace {

constexpr double kAscent = 0.84;
constexpr double kDescent = 0.16;
// Overhangs smaller than this are rounding, not ink.
constexpr double kOverhangTolerance = 0.000000001;
constexpr double kWidthTolerance = 0.01;

}  // namespace

std::pair<double, double> OfficeDrawingTextLayout::PaintedBounds(const OfficeTextBlockLayout& layout,
                                                                 const PlainPaint& paint) {
  double top = 0;
  double bottom = 0;
  const double size = layout.FontSize;
  for (std::size_t i = 0; i < layout.Lines.size(); ++i) {
    const std::u16string& text = layout.Lines[i].Text;
    // Blank lines add no ink, yet i still counts them, so later baselines stay in place.
    if (IsBlank(text)) continue;
    // At size 10 and line height 12 the first baseline is 1 + 8.4 = 9.4, and the default ink spans
    // 1 to 11.
    const double baseline = static_cast<double>(i) * layout.LineHeight +
                            std::max(0.0, (layout.LineHeight - size) * 0.5) + kAscent * size;
    const auto [inkTop, inkBottom] = paint ? paint(text, size) : std::pair{-kAscent * size, kDescent * size};
    top = std::min(top, baseline + inkTop);
    bottom = std::max(bottom, baseline + inkBottom);
  }
  return {top, bottom};
}

double OfficeDrawingTextLayout::RequiredFrameHeight(const OfficeTextBlockLayout& layout,
                                                    const PlainPaint& paint) {
  const auto [top, bottom] = PaintedBounds(layout, paint);
  return std::max(bottom, layout.Height) + std::max(0.0, -top);
}

OfficeTextBlockLayout OfficeDrawingTextLayout::IncludePaintedHeight(OfficeTextBlockLayout layout,
                                                                    const PlainPaint& paint,
                                                                    double maxHeight) {
  const auto [top, bottom] = PaintedBounds(layout, paint);
  const double overhang = top < -kOverhangTolerance ? -top : 0;
  double height = std::max(bottom, layout.Height) + overhang;
  // Snapping back keeps a block without real overhang at exactly its line-based height.
  if (height - layout.Height < kOverhangTolerance) height = layout.Height;
  layout.Truncated = layout.Truncated || height > maxHeight + kWidthTolerance;
  layout.Height = height;
  layout.TopOverhang = overhang;
  return layout;
}

}  // namespace marlune::core::text
