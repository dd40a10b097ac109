/*
 * Turns a reference frame and an offset or alignment into a start coordinate on one axis, leaving
 * the caller to check that the result fits the page.
 */
#include "convert/drawings/NativeGroupAxis.h"

namespace marlune::convert {

std::optional<double> TryGetNativeGroupAxis(const std::optional<std::string>& relativeFrom,
                                            const std::optional<std::string>& alignment,
                                            std::optional<double> offset, double pageExtent,
                                            double nearMargin, double farMargin, double extent,
                                            bool vertical) {
  if (!relativeFrom) return std::nullopt;
  const bool margin = *relativeFrom == "margin";
  const bool paragraph = vertical && *relativeFrom == "paragraph";
  if (!margin && !paragraph && *relativeFrom != "page") return std::nullopt;
  const double base = margin ? nearMargin : 0;
  const double free = margin ? pageExtent - nearMargin - farMargin : pageExtent;
  if (offset) return base + *offset;
  if (paragraph || !alignment) return std::nullopt;
  if (*alignment == "center") return base + (free - extent) * 0.5;
  // On a page of 600 with margins 50 and 70, an extent of 100 aligned right to the margin starts
  // at 50 + 480 - 100 = 430 and ends at 530, on the far margin; centred it starts at 240.
  if (*alignment == "right" || *alignment == "bottom") return base + free - extent;
  if (*alignment == "left" || *alignment == "top") return base;
  return std::nullopt;
}

}  // namespace marlune::convert
