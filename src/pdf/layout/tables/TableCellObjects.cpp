/*
 * Sizes and draws the pictures stacked in a table cell. The measuring functions and the renderer
 * share ResolveTableCellImageBox and the same gap, so a row measured with a given content width
 * fits what is later drawn with that width. Rendering goes from the top down, placing each picture
 * on the current page with its link.
 */
#include "pdf/layout/tables/TableCellObjects.h"

#include <algorithm>
#include <cmath>

#include "pdf/layout/images/ImageFlowBox.h"
#include "pdf/layout/images/ImageLinks.h"
#include "pdf/layout/images/PageImages.h"
#include "pdf/layout/tables/TableCellGeometry.h"
#include "pdf/model/PdfImageValidation.h"

namespace marlune::pdf {
namespace {

bool ShrinksToCell(const PdfTableCellImage& image) noexcept {
  return image.Style() && image.Style()->ShrinkToFit();
}

// A picture turned a quarter covers its box exchanged, and that is the box
// it takes in the cell.
bool TurnsAQuarter(const PdfTableCellImage& image) noexcept {
  return image.Style() && TurnsImageAQuarter(*image.Style());
}

// Start and End stand for left and right; justify places a picture left.
double AlignedOffset(PdfAlign alignment, double contentWidth, double boxWidth) noexcept {
  // In a content width of 100 a box of 40 is offset by 30 when centred and by 60 on the right. A
  // box wider than the content starts at the left edge.
  switch (alignment) {
    case PdfAlign::Center:
      return std::max(0.0, (contentWidth - boxWidth) / 2);
    case PdfAlign::Right:
    case PdfAlign::End:
      return std::max(0.0, contentWidth - boxWidth);
    default:
      return 0;
  }
}

bool Overlaps(const ImageAnnotationBounds& bounds, const PdfPaintBox& clip) noexcept {
  // The comparisons are strict, so empty bounds, or bounds that merely touch the clip, do not
  // overlap it.
  return bounds.Left < bounds.Right && bounds.Bottom < bounds.Top && bounds.Right > clip.X &&
         bounds.Left < clip.Right() && bounds.Top > clip.Y && bounds.Bottom < clip.Top();
}

}  // namespace

TableCellImageBox ResolveTableCellImageBox(const PdfTableCellImage& image, double availableWidth) noexcept {
  const double width = image.Width().ToPoints();
  const double height = image.Height().ToPoints();
  const TableCellImageBox natural =
      TurnsAQuarter(image) ? TableCellImageBox{height, width} : TableCellImageBox{width, height};
  // A width of zero asks for the natural size, which the two measuring functions below rely on.
  if (!ShrinksToCell(image) || !(availableWidth > 0)) return natural;
  // Only ever shrinks: a 200 by 100 picture in a width of 150 is scaled by 0.75 to 150 by 75, and
  // in 300 it keeps its size.
  const double scale = std::min(1.0, availableWidth / natural.Width);
  if (!(scale > 0) || !std::isfinite(scale)) return natural;
  return {natural.Width * scale, natural.Height * scale};
}

double MeasureTableCellObjectStackHeight(const TableCellLayout& cell, double contentWidth) noexcept {
  double height = 0;
  for (std::size_t i = 0; i < cell.Images.size(); ++i) {
    if (i > 0) height += kTableCellObjectGap;
    height += ResolveTableCellImageBox(*cell.Images[i], contentWidth).Height;
  }
  return height;
}

// A picture that shrinks can follow a narrow column, so it asks for 1 pt only; the others need
// their natural width.
double MeasureTableCellObjectWidth(const TableCellLayout& cell) noexcept {
  double width = 0;
  for (const PdfTableCellImagePtr& image : cell.Images)
    width = std::max(width, ShrinksToCell(*image) ? 1.0 : ResolveTableCellImageBox(*image, 0).Width);
  return width;
}

// Takes natural widths throughout: a shrinking picture of 200 beside a fixed one of 80 gives 200
// here, but 80 from MeasureTableCellObjectWidth.
double MeasureTableCellObjectLength(const TableCellLayout& cell) noexcept {
  double length = 0;
  for (const PdfTableCellImagePtr& image : cell.Images)
    length = std::max(length, ResolveTableCellImageBox(*image, 0).Width);
  return length;
}

void RenderTableCellObjects(LayoutContext& context, PdfAlign cellAlignment, const TableCellLayout& cell,
                            double contentX, double contentWidth, double top,
                            const std::optional<PdfPaintBox>& clip, bool atDrawTokens) {
  double cursor = top;
  for (std::size_t i = 0; i < cell.Images.size(); ++i) {
    const PdfTableCellImage& image = *cell.Images[i];
    if (i > 0) cursor -= kTableCellObjectGap;
    const PdfAlign alignment = image.Style() ? image.Style()->Align() : MapTableCellAlignment(cellAlignment);
    const std::shared_ptr<ImageBlock> block = image.ToImageBlock(alignment);
    const PdfImageStyle& style = *block->Style();
    PdfImageValidation::ValidateImageStyleForBox(style, block->Width(), block->Height(), "Style");
    PdfImageValidation::ValidateImageFitDimensions(block->Info(), style.Fit(), "Style");
    const TableCellImageBox box = ResolveTableCellImageBox(image, contentWidth);
    const double x = contentX + AlignedOffset(alignment, contentWidth, box.Width);
    const double bottom = cursor - box.Height;
    // A quarter-turned picture keeps its own proportions, centred on the
    // exchanged box, and turns about its centre.
    PdfWriter::PageImage page =
        TurnsImageAQuarter(style)
            ? CreatePageImage(*block, style, x + (box.Width - box.Height) / 2,
                              bottom + (box.Height - box.Width) / 2, box.Height, box.Width)
            : CreatePageImage(*block, style, x, bottom, box.Width, box.Height);
    // Moved before the clip test, so a skipped picture still takes its place and those below it
    // stay where they were measured.
    cursor = bottom;
    if (clip && !Overlaps(GetImageAnnotationBounds(page), *clip)) continue;
    AddImageLinkAnnotation(context.currentPage->Annotations, *context.currentOptions, block->LinkUri(),
                           block->LinkContents(), page, clip);
    // The token goes both into the picture and into the content stream at this point, tying the
    // picture to its position among the cell's other drawing.
    if (atDrawTokens) {
      page.InlineDrawToken = context.currentPage->InlineImageTokens.Allocate();
      context.content.append(*page.InlineDrawToken);
    }
    // The picture is moved away here, so the link and the token have to be handled first.
    context.currentPage->Images.push_back(std::move(page));
    context.SetPageDirty(true);
  }
}

}  // namespace marlune::pdf
