/*
 * Prepares the charts found in a cell paragraph's runs and appends one drawing block for each to
 * the list the caller passes in, keeping what is already there.
 */
#include "convert/tables/cells/NativeCellCharts.h"

#include <memory>
#include <optional>

#include "convert/charts/NativeChartPlacement.h"
#include "convert/charts/NativeRunCharts.h"
#include "word/paragraphs/WordParagraph.h"

namespace marlune::convert {

void AddNativeTableCellCharts(std::vector<pdf::PdfTableCellDrawingPtr>& drawings,
                              const std::vector<word::WordParagraph>& runs, pdf::PdfAlign alignment,
                              WordPdfExportOptions* options) {
  std::shared_ptr<pdf::PdfDrawingStyle> style;
  for (const NativeChartDrawing& chart : PrepareNativeRunCharts(runs, options, nullptr, "table cell chart")) {
    // One style, made at the first chart, serves the whole paragraph. It is cloned so that setting
    // the alignment leaves the source style untouched.
    if (!style) {
      style = NativeChartDrawingStyle()->Clone();
      style->SetAlign(alignment);
    }
    drawings.push_back(std::make_shared<pdf::DrawingBlock>(*chart, style, std::nullopt, std::nullopt));
  }
}

}  // namespace marlune::convert
