/*
 * Works out the new count in locals with overflow checks and stores it last: on a count of 90, 3
 * tiles with 4 links pass a limit of 102 but not 101.
 */
#include "pdf/layout/passes/DrawingPatternAnnotationBudget.h"

#include "core/Errors.h"

namespace marlune::pdf {

void DrawingPatternAnnotationBudget::Reserve(std::int64_t tiles, std::int64_t links) {
  std::int64_t added = 0;
  std::int64_t total = 0;
  if (__builtin_mul_overflow(tiles, links, &added) || __builtin_add_overflow(count_, added, &total) ||
      total > limit_) {
    throw core::InvalidOperationError(
        "PDF pattern annotation aggregate expansion exceeds the configured tile-count limit.");
  }
  count_ = total;
}

}  // namespace marlune::pdf
