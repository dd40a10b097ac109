/*
 * Pairs a drawing with its quality report under shared, read-only ownership, so copies of a result
 * refer to the same two objects.
 */
#pragma once

#include <memory>

#include "core/drawing/OfficeDrawing.h"
#include "core/drawing/OfficeDrawingQualityAnalyzer.h"

namespace marlune::charts {

// A rendered chart with the quality report of its drawing.
class OfficeChartRenderingResult {
 public:
  OfficeChartRenderingResult(std::shared_ptr<const core::drawing::OfficeDrawing> drawing,
                             std::shared_ptr<const core::drawing::OfficeDrawingQualityReport> qualityReport);

  // Dereferences without a test, relying on the constructor having rejected null.
  const core::drawing::OfficeDrawing& Drawing() const noexcept { return *drawing_; }
  // For callers that must keep the drawing alive beyond this result; copy the pointer, as the
  // reference itself ends with the result.
  const std::shared_ptr<const core::drawing::OfficeDrawing>& SharedDrawing() const noexcept {
    return drawing_;
  }
  const core::drawing::OfficeDrawingQualityReport& QualityReport() const noexcept { return *qualityReport_; }

 private:
  std::shared_ptr<const core::drawing::OfficeDrawing> drawing_;
  std::shared_ptr<const core::drawing::OfficeDrawingQualityReport> qualityReport_;
};

}  // namespace marlune::charts
