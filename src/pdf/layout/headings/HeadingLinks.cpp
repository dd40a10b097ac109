/*
 * Turns one slice of a linked heading into link annotations, a rectangle for each row with
 * measurable width. The slice is first expanded into paint rows where that applies, then walked
 * from the top down with a running height. Alignment and frame width give a row's horizontal
 * extent, while the adjusted baseline and the ink metrics give its vertical one.
 */
#include "pdf/layout/headings/HeadingLinks.h"

#include <algorithm>
#include <optional>

#include "pdf/layout/lines/RichLineMetrics.h"
#include "pdf/layout/paragraphs/ParagraphPainting.h"

namespace marlune::pdf {
namespace {

constexpr double kEmptyLineWidth = 0.001;

bool HasText(const std::optional<std::u16string>& value) {
  return value && !value->empty();
}

// The fallback also covers a null list, so one loop serves both cases: without expanded rows the
// offsets, widths and gaps are null and become 0, the frame width and 0.
double At(const std::vector<double>* values, std::size_t i, double fallback) {
  return values != nullptr && i < values->size() ? (*values)[i] : fallback;
}

}  // namespace

void AddHeadingLinkAnnotations(std::vector<PdfWriter::LinkAnnotation>& annotations,
                               const HeadingLinkRequest& request) {
  const HeadingBlock& block = *request.Block;
  if (!HasText(block.LinkUri()) && !HasText(block.LinkDestinationName())) return;

  // Composed rows are measured fragment by fragment.
  RichPaintRowsRequest rowsRequest;
  rowsRequest.Lines = request.Lines;
  rowsRequest.Heights = request.Heights;
  rowsRequest.FrameWidth = request.FrameWidth;
  rowsRequest.FrameX = request.X;
  rowsRequest.DefaultLineHeight = request.DefaultLineHeight;
  const std::optional<RichPaintRows> rows = ExpandRichPaintRows(rowsRequest);
  const std::vector<RichLine>& lines = rows ? rows->Lines : *request.Lines;
  const std::vector<double>* heights = rows ? &rows->Heights : request.Heights;
  const std::vector<double>* offsets = rows ? &rows->Offsets : nullptr;
  const std::vector<double>* widths = rows ? &rows->Widths : nullptr;
  const std::vector<double>* gaps = rows ? &rows->Gaps : nullptr;

  // Heights of the rows above the current one. An empty row adds its height before it is skipped,
  // so the rectangles below it stay level with their text.
  double running = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const RichLine& line = lines[i];
    const double top = running;
    running += At(heights, i, request.DefaultLineHeight);
    const double width = MeasureRichLineWidth(line);
    if (width <= kEmptyLineWidth) continue;
    const double available = At(widths, i, request.FrameWidth);
    double shift = 0;
    if (block.Align() == PdfAlign::Center) shift = std::max(0.0, (available - width) / 2);
    if (block.Align() == PdfAlign::Right) shift = std::max(0.0, available - width);
    const double baseline =
        AdjustRichLineBaseline(line, *request.Options, request.FirstBaseline - top - At(gaps, i, 0),
                               request.FontSize, &request.Face);
    const RichVerticalMetrics ink = GetRichLineInkMetrics(line.Segments, request.Options);
    PdfWriter::LinkAnnotation annotation;
    annotation.X1 = request.X + At(offsets, i, 0) + shift;
    annotation.Y1 = baseline - ink.Descent;
    // An overwide line gets a rectangle cut at the available width.
    annotation.X2 = annotation.X1 + std::min(available, width);
    annotation.Y2 = baseline + ink.Ascent;
    annotation.Uri = block.LinkUri();
    annotation.DestinationName = block.LinkDestinationName();
    annotation.Contents = block.LinkContents();
    annotation.StructElementIndex = request.StructElementIndex;
    annotations.push_back(std::move(annotation));
  }
}

}  // namespace marlune::pdf
