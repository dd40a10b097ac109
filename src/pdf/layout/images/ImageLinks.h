#pragma once

#include <vector>

#include "pdf/layout/LayoutContext.h"
#include "pdf/model/ImageBlock.h"
#include "pdf/writer/images/PageImage.h"

namespace marlune::pdf {

// A link annotation over what the picture paints, when the block links
// somewhere; nothing for an empty URI or empty bounds.
void AddImageLinkAnnotation(LayoutContext& context, const ImageBlock& block,
                            const PdfWriter::PageImage& image);
void AddImageLinkAnnotation(std::vector<PdfWriter::LinkAnnotation>& annotations, const ImageBlock& block,
                            const PdfWriter::PageImage& image);

}  // namespace marlune::pdf
