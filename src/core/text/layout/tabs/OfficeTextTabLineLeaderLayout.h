#pragma once

#include <optional>

#include "core/CancellationToken.h"
#include "core/office/colors/OfficeColor.h"
#include "core/text/layout/tabs/OfficeTextTabLeaderBudget.h"
#include "core/text/layout/tabs/OfficeTextTabLineLeader.h"
#include "core/text/layout/tabs/OfficeTextTabLineLeaderPaint.h"

namespace marlune::core::text {

// A drawn leader as filled polygons under a tab gap of width advance: the
// line runs 0.1 × font size below the baseline, dots never overhang the
// gap and dashes are cut at its end. The polygons' points come from the
// budget's line leader marks (at most 8,192 per leader); cut is set when
// the budget, a degenerate polygon or unusable sizes shortened or dropped
// the leader. None when nothing is drawn. A cancelled token raises
// OperationCanceledError.
class OfficeTextTabLineLeaderLayout {
 public:
  static constexpr int kMaxMarks = 8192;

  static std::optional<OfficeTextTabLineLeaderPaint> Create(const OfficeTextTabLineLeader* lineLeader,
                                                            OfficeTextTabLeaderBudget& budget, double advance,
                                                            double fontSize, const OfficeColor& color,
                                                            const CancellationToken* cancellation, bool& cut);
};

}  // namespace marlune::core::text
