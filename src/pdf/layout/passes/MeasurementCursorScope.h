#pragma once

#include <cstddef>

#include "pdf/layout/passes/LayoutContext.h"

namespace marlune::pdf {

// Saves the cursor and puts it back on every exit of a measurement.
class MeasurementCursorScope {
 public:
  explicit MeasurementCursorScope(LayoutContext& context)
      : context_(context), y_(context.y), floatingTables_(context.floatingTables.size()) {}
  // Measurement only adds floating tables: those it placed are dropped.
  ~MeasurementCursorScope() {
    context_.y = y_;
    context_.floatingTables.resize(floatingTables_);
  }
  MeasurementCursorScope(const MeasurementCursorScope&) = delete;
  MeasurementCursorScope& operator=(const MeasurementCursorScope&) = delete;

 private:
  LayoutContext& context_;
  double y_;
  std::size_t floatingTables_;
};

}  // namespace marlune::pdf
