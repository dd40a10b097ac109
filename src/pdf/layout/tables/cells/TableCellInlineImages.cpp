/*
 * Swaps inline pictures for turned copies, first in a run list and then through a cell's
 * paragraphs, and leaves the input lists untouched.
 */
#include "pdf/layout/tables/cells/TableCellInlineImages.h"

#include <memory>

#include "pdf/model/images/PdfInlineImage.h"
#include "pdf/model/text/PdfTextRun.h"

namespace marlune::pdf {

PdfRunList ProjectTableCellInlineImages(const PdfRunList& runs, std::int32_t textRotation) {
  if (textRotation == 0 || runs.empty()) return runs;
  PdfRunList projected;
  for (std::size_t i = 0; i < runs.size(); ++i) {
    const auto* image =
        runs[i] ? dynamic_cast<const PdfInlineImage*>(runs[i]->InlineElement().get()) : nullptr;
    if (image == nullptr) continue;
    // The copy waits for the first picture. An empty list can mark "none found yet" because empty
    // input has already returned.
    if (projected.empty()) projected = runs;
    // Builds a new run, since the old one is still shared with the source list.
    projected[i] =
        std::make_shared<PdfTextRun>(*runs[i], std::make_shared<const PdfInlineImage>(*image, textRotation));
  }
  return projected.empty() ? runs : projected;
}

std::vector<PdfTableCellParagraphPtr> ProjectTableCellInlineImageParagraphs(
    const std::vector<PdfTableCellParagraphPtr>& paragraphs, std::int32_t textRotation) {
  if (textRotation == 0 || paragraphs.empty()) return paragraphs;
  std::vector<PdfTableCellParagraphPtr> projected = paragraphs;
  for (PdfTableCellParagraphPtr& paragraph : projected) {
    if (!paragraph) continue;
    PdfRunList runs = ProjectTableCellInlineImages(paragraph->Runs(), textRotation);
    // Runs are compared by pointer, so one replaced run is enough to rebuild the paragraph.
    if (runs != paragraph->Runs()) paragraph = paragraph->WithRuns(std::move(runs));
  }
  return projected;
}

}  // namespace marlune::pdf
