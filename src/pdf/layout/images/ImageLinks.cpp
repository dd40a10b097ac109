#include "pdf/layout/images/ImageLinks.h"

#include "pdf/layout/images/PageImages.h"

namespace marlune::pdf {

void AddImageLinkAnnotation(LayoutContext& context, const ImageBlock& block,
                            const PdfWriter::PageImage& image) {
  AddImageLinkAnnotation(context.currentPage->Annotations, block, image);
}

void AddImageLinkAnnotation(std::vector<PdfWriter::LinkAnnotation>& annotations, const ImageBlock& block,
                            const PdfWriter::PageImage& image) {
  if (!block.LinkUri() || block.LinkUri()->empty()) return;
  const ImageAnnotationBounds bounds = GetImageAnnotationBounds(image);
  if (bounds.Left >= bounds.Right || bounds.Bottom >= bounds.Top) return;
  PdfWriter::LinkAnnotation link;
  link.X1 = bounds.Left;
  link.Y1 = bounds.Bottom;
  link.X2 = bounds.Right;
  link.Y2 = bounds.Top;
  link.Uri = block.LinkUri();
  link.Contents = block.LinkContents();
  annotations.push_back(std::move(link));
}

}  // namespace marlune::pdf
