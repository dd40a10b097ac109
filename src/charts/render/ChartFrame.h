#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "charts/model/OfficeChartRenderingResult.h"
#include "charts/model/OfficeChartSnapshot.h"
#include "core/drawing/OfficeDrawing.h"
#include "core/drawing/OfficeDrawingQualityAnalyzer.h"
#include "core/images/export/OfficeImageExportDiagnostic.h"

namespace marlune::charts::render {

// Receives what a rendering approximates; empty means nobody listens.
using ChartDiagnosticSink = std::function<void(const core::images::OfficeImageExportDiagnostic&)>;

// The drawing of one chart at its size (at least 240 × 150 points with the
// minimum size on): chart area, title, legend bands, plot area, axis lines
// and ticks, grid lines, series, axis labels and titles, legend. Each call
// builds a new drawing, and its data labels avoid only each other.
std::unique_ptr<core::drawing::OfficeDrawing> Render(const OfficeChartSnapshot& snapshot,
                                                     bool enforceMinimumSize,
                                                     const ChartDiagnosticSink& sink = {});

// The drawing with the quality report of its scene; per-point area styles,
// which are not drawn, add an unsupported-appearance entry.
OfficeChartRenderingResult RenderWithQuality(const OfficeChartSnapshot& snapshot, bool enforceMinimumSize,
                                             const core::drawing::OfficeDrawingQualityOptions& options = {});

}  // namespace marlune::charts::render
