#pragma once

#include <memory>
#include <optional>
#include <string>

#include "charts/model/OfficeChartSnapshot.h"
#include "core/drawing/OfficeDrawing.h"
#include "pdf/model/canvas/PdfDrawingStyle.h"

namespace marlune::word {
class WordChart;
}

namespace marlune::convert {

class WordPdfExportOptions;

// The drawing of a chart, ready for the flow: rendered from its snapshot,
// or the framed "Chart" placeholder of its size when it cannot be read or
// drawn. Warnings (with the source naming where the chart stands) go to
// the options; none without options. None only without a chart.
std::shared_ptr<const core::drawing::OfficeDrawing> PrepareNativeChart(
    const std::optional<word::WordChart>& chart, WordPdfExportOptions* options, const std::string& source);
std::shared_ptr<const core::drawing::OfficeDrawing> CreateNativeChartPlaceholder(
    const word::WordChart& chart);
// The title when it is not blank, else the name.
std::u16string GetNativeWordChartDisplayName(const charts::OfficeChartSnapshot& snapshot);
// The style chart drawings are placed with: a chart wider than its frame
// is scaled down to it, never up.
const pdf::PdfDrawingStylePtr& NativeChartDrawingStyle();

}  // namespace marlune::convert
