#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/drawing/OfficeDrawing.h"
#include "pdf/model/blocks/PdfAlign.h"
#include "word/drawings/WordChart.h"

namespace marlune::convert {

class INativePdfFlow;
class NativeObjectParagraphSpacing;
class WordPdfExportOptions;

using NativeChartDrawing = std::shared_ptr<const core::drawing::OfficeDrawing>;

// The first run of the paragraph's own w:p that holds a chart, with its
// chart; none for both when there is none.
struct NativeParagraphChartRun {
  const word::WordParagraph* Run = nullptr;
  std::optional<word::WordChart> Chart;
};
NativeParagraphChartRun FindNativeParagraphChartRun(const std::vector<word::WordParagraph>& runs);

// The drawings of the charts of every run but the paragraph's chart run
// (none: every run), in run order; their warnings name the source.
std::vector<NativeChartDrawing> PrepareNativeRunCharts(const std::vector<word::WordParagraph>& runs,
                                                       WordPdfExportOptions* options,
                                                       const word::WordParagraph* chartRun,
                                                       const std::string& source);

// One drawing block per chart: the first with firstSpacingBefore, the
// others 2 points before; the last with lastSpacingAfter, the others 0
// after; into the collector when there is one.
void RenderNativeRunCharts(INativePdfFlow& flow, const std::vector<NativeChartDrawing>& charts,
                           std::optional<pdf::PdfAlign> alignment, double firstSpacingBefore,
                           double lastSpacingAfter, NativeObjectParagraphSpacing* collector);

// One chart drawing block, into the collector when there is one.
void PlaceNativeChartDrawing(INativePdfFlow& flow, const NativeChartDrawing& drawing,
                             std::optional<pdf::PdfAlign> alignment, std::optional<double> spacingBefore,
                             double spacingAfter, NativeObjectParagraphSpacing* collector);

}  // namespace marlune::convert
