/*
 * Builds hatch strokes family by family, each stepping an offset across the box and cutting the
 * stroke at the box edges; a pattern that matches no family yields an empty list.
 */
#include "charts/render/series/HatchLines.h"

#include <algorithm>

namespace marlune::charts::render {

namespace {

using Pattern = OfficeChartHatchPattern;

bool Has(Pattern pattern, Pattern a, Pattern b) {
  return pattern == a || pattern == b;
}

}  // namespace

// Spacing stays at 6 until width plus height passes 3072; beyond that a diagonal family holds
// about 512 strokes.
std::vector<HatchLine> GetHatchLines(OfficeChartHatchPattern pattern, double width, double height) {
  // The spacing grows with very large boxes so that the line count stays bounded.
  double spacing = std::max(6.0, (width + height) / 512);
  if (pattern == Pattern::WideForwardDiagonal) spacing = std::max(7.0, spacing);
  std::vector<HatchLine> lines;
  if (Has(pattern, Pattern::Horizontal, Pattern::Cross)) {
    // Starting no later than the middle gives a thin box its stroke: height 4 gets one at y = 2.
    for (double y = std::min(spacing / 2, height / 2); y < height; y += spacing)
      lines.push_back({0, y, width, y});
  }
  if (Has(pattern, Pattern::Vertical, Pattern::Cross)) {
    for (double x = std::min(spacing / 2, width / 2); x < width; x += spacing)
      lines.push_back({x, 0, x, height});
  }
  if (pattern == Pattern::ForwardDiagonal || pattern == Pattern::DiagonalCross ||
      pattern == Pattern::WideForwardDiagonal) {
    // Along a stroke x + y equals d. In a 20 × 10 box, d = 15 runs from (5, 10) to (15, 0).
    for (double d = std::min(spacing / 2, (width + height) / 2); d < width + height; d += spacing) {
      const double endX = std::min(width, d);
      lines.push_back({std::max(0.0, d - height), std::min(d, height), endX, d - endX});
    }
  }
  if (Has(pattern, Pattern::BackwardDiagonal, Pattern::DiagonalCross)) {
    // Here x - y equals e, which runs from -height to width. In a 20 × 10 box the first e is -7,
    // giving (0, 7) to (3, 10).
    for (double e = std::min(spacing / 2 - height, (width - height) / 2); e < width; e += spacing) {
      const double startX = std::max(0.0, e);
      const double endX = std::min(width, e + height);
      lines.push_back({startX, startX - e, endX, endX - e});
    }
  }
  return lines;
}

}  // namespace marlune::charts::render
