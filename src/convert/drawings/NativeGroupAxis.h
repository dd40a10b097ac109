#pragma once

#include <optional>
#include <string>

namespace marlune::convert {

// One axis of a floating drawing's page position (points): its reference
// frame ("page", "margin", or on the vertical axis "paragraph"), its
// alignment or offset, the page's extent and near and far margins on that
// axis and the drawing's own extent. An offset wins over an alignment;
// "paragraph" needs an offset. None for any other frame or alignment.
std::optional<double> TryGetNativeGroupAxis(const std::optional<std::string>& relativeFrom,
                                            const std::optional<std::string>& alignment,
                                            std::optional<double> offset, double pageExtent,
                                            double nearMargin, double farMargin, double extent,
                                            bool vertical);

}  // namespace marlune::convert
