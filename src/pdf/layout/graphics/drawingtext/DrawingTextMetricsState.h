#pragma once

#include <optional>

#include "core/drawing/OfficeDrawingTextMetrics.h"
#include "pdf/layout/passes/LayoutContext.h"

namespace marlune::pdf {

// What the text of one top-level scene is measured with, handed down its
// nested groups: the metrics are made on first use over the layout
// context's measurement canvases and then kept for the rest of the scene.
class DrawingTextMetricsState {
 public:
  explicit DrawingTextMetricsState(LayoutContext& context) : context_(context) {}
  DrawingTextMetricsState(const DrawingTextMetricsState&) = delete;
  DrawingTextMetricsState& operator=(const DrawingTextMetricsState&) = delete;

  const core::drawing::OfficeDrawingTextMetrics& Metrics();

 private:
  LayoutContext& context_;
  std::optional<core::drawing::OfficeDrawingTextMetrics> metrics_;
};

}  // namespace marlune::pdf
