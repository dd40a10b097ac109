/*
 * Answers each request to advance running content with false, ignoring its arguments.
 */
#include "pdf/layout/RunningContentAdvance.h"

namespace marlune::pdf {

bool TryAdvanceForRunningContent(LayoutContext&, double, const std::function<void()>&) {
  return false;
}

}  // namespace marlune::pdf
