/*
 * Works out how large bubbles may be drawn and how much room they need at the plot edges. The
 * largest positive size in the data decides whether there is a diameter at all, and the plot's
 * smaller side and the scale percent decide its length. The padding combines half that diameter
 * with half the widest visible outline, so the diameter must be known first.
 */
#include "charts/render/series/BubbleSizing.h"

#include <algorithm>

#include "charts/render/series/SeriesColors.h"

namespace marlune::charts::render {

namespace {

constexpr double kEmuPerPoint = static_cast<double>(core::OfficeLength::kEmuPerPoint);
constexpr double kDefaultBubbleOutlineWidth = 1;

}  // namespace

double GetMaximumBubbleSize(const std::vector<OfficeSeries>& series) {
  // Starting from 0 keeps negative sizes from winning, so the result is not below 0.
  double largest = 0;
  for (const OfficeSeries& one : series) {
    if (!one.BubbleSizes()) continue;
    for (double size : *one.BubbleSizes()) largest = std::max(largest, size);
  }
  return largest;
}

double GetMaximumBubbleDiameter(double width, double height, double scalePercent) {
  // The negated test also turns a NaN percent into 0.
  if (!(scalePercent > 0)) return 0;
  const double side = std::min(width, height);
  // A side of 200 at 100 % gives 32; a side of 10 is raised to 12, then cut to 8 by the 80 % cap.
  return std::min(0.8 * side, scalePercent * std::clamp(0.16 * side, 12.0, 42.0) / 100);
}

double GetBubbleMaximumDiameter(const OfficeChartSnapshot& snapshot, double plotWidth, double plotHeight) {
  if (!(GetMaximumBubbleSize(snapshot.Data().Series()) > 0)) return 0;
  return GetMaximumBubbleDiameter(plotWidth, plotHeight, snapshot.BubbleScalePercent());
}

double GetMaximumBubbleOutlineWidth(const std::vector<OfficeSeries>& series) {
  double widest = 0;
  for (const OfficeSeries& one : series) {
    if (!one.BubbleSizes()) continue;
    const std::vector<double>& sizes = *one.BubbleSizes();
    for (std::size_t i = 0; i < sizes.size(); ++i) {
      if (!(sizes[i] > 0)) continue;
      const auto style = GetPointStyle(one, static_cast<std::int64_t>(i));
      // A point's own visibility setting wins over the series' marker outline, in either
      // direction.
      const bool visible = style && style->ShowOutline() ? *style->ShowOutline() : one.ShowMarkerOutline();
      if (!visible) continue;
      double width = kDefaultBubbleOutlineWidth;
      if (style && style->OutlineWidth()) {
        width = static_cast<double>(style->OutlineWidth()->Emu()) / kEmuPerPoint;
      } else if (one.MarkerOutlineWidth()) {
        width = static_cast<double>(one.MarkerOutlineWidth()->Emu()) / kEmuPerPoint;
      }
      widest = std::max(widest, width);
    }
  }
  return widest;
}

BubblePlotPadding GetBubblePlotPadding(const OfficeChartSnapshot& snapshot, double maximumDiameter,
                                       double plotWidth, double plotHeight) {
  // Half the outline counts because a stroke is centred on the bubble's edge: diameter 32 with
  // outline 2 gives 17.
  const double pad = maximumDiameter > 0 ? GetMaximumBubbleOutlineWidth(snapshot.Data().Series()) * 0.5 +
                                               0.5 * maximumDiameter
                                         : 0.0;
  // A plot 21 points wide is inset by at most 10 a side, and one narrower than a point by 0.
  return {std::min(pad, std::max(0.0, (plotWidth - 1) * 0.5)),
          std::min(pad, std::max(0.0, (plotHeight - 1) * 0.5))};
}

}  // namespace marlune::charts::render
