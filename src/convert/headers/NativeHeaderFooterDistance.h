#pragma once

#include <cstdint>

namespace marlune::convert {

// Checks a header or footer distance from its page edge, in twips: a
// negative one, or one past the 14,400 points a PDF page can have a side,
// which would put the story off every page, is an OverflowError.
void CheckNativeHeaderFooterDistanceTwips(double twips);

}  // namespace marlune::convert
