/*
 * Collects the charts of a cell as drawing blocks: it visits the cell's paragraphs, prepares the
 * charts found in each one's runs and wraps them with a style aligned like that paragraph. The
 * blocks keep the order of the visit.
 */
#include "convert/tables/NativeCellCharts.h"

#include <memory>
#include <optional>

#include "convert/NativeContentRuns.h"
#include "convert/NativeTabStops.h"
#include "convert/WordPdfExportOptions.h"
#include "convert/charts/NativeChartPlacement.h"
#include "convert/charts/NativeRunCharts.h"
#include "convert/tables/NativeCellParagraphs.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "word/paragraphs/WordParagraph.h"
#include "word/tables/WordTableCell.h"

namespace marlune::convert {

namespace ox = core::ooxml;

std::vector<pdf::PdfTableCellDrawingPtr> PrepareNativeTableCellCharts(const word::WordTableCell& cell,
                                                                      WordPdfExportOptions* options) {
  std::vector<pdf::PdfTableCellDrawingPtr> drawings;
  // Charts stand in drawings: a cell without one is not walked.
  if (!ox::FirstDescendant(cell.Element(), ox::names::w::drawing)) return drawings;
  const core::CancellationToken token =
      options != nullptr ? options->CancellationToken : core::CancellationToken();
  EnumerateNativeTableCellParagraphs(cell, token, [&](const word::WordParagraph& element) {
    // The same test as for the whole cell, now for one paragraph, spares collecting runs where no
    // drawing stands.
    if (!ox::FirstDescendant(element.Paragraph(), ox::names::w::drawing)) return;
    const word::WordParagraph paragraph(element.Document(), element.Paragraph());
    const std::vector<word::WordParagraph> runs = CollectNativeContentRuns(paragraph);
    std::shared_ptr<pdf::PdfDrawingStyle> style;
    for (const NativeChartDrawing& chart :
         PrepareNativeRunCharts(runs, options, nullptr, "table cell chart")) {
      // Made at a paragraph's first chart and shared by its others, so three charts in one
      // paragraph point to one style. The alignment is set on a clone to leave the style it came
      // from unchanged.
      if (!style) {
        style = NativeChartDrawingStyle()->Clone();
        style->SetAlign(ResolveNativeParagraphAlign(paragraph, false));
      }
      drawings.push_back(std::make_shared<pdf::DrawingBlock>(*chart, style, std::nullopt, std::nullopt));
    }
  });
  return drawings;
}

}  // namespace marlune::convert
