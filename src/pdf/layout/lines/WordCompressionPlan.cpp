#include "pdf/layout/lines/WordCompressionPlan.h"

#include <utility>

namespace marlune::pdf {

WordCompressionPlan::WordCompressionPlan(double naturalWidth, double targetWidth,
                                         std::vector<double> adjustments)
    : naturalWidth_(naturalWidth),
      targetWidth_(targetWidth),
      adjustments_(std::move(adjustments)),
      compressedWidth_(naturalWidth) {
  for (double adjustment : adjustments_) {
    compressedWidth_ += adjustment;
    if (adjustment < 0) hasCompression_ = true;
  }
}

}  // namespace marlune::pdf
