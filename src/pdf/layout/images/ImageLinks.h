#pragma once

#include <optional>
#include <string>
#include <vector>

#include "pdf/layout/graphics/shapes/PaintGeometry.h"
#include "pdf/layout/passes/LayoutContext.h"
#include "pdf/model/images/ImageBlock.h"
#include "pdf/writer/images/PageImage.h"

namespace marlune::pdf {

// A link annotation over what the picture paints, cut to the clip when one
// is given; nothing for an absent or empty URI or empty bounds. A relative
// target needs the options' catalog URI base to resolve against: without
// one the picture stays unlinked and "image-link-relative-without-base" is
// reported, rather than the writer refusing the whole file.
void AddImageLinkAnnotation(std::vector<PdfWriter::LinkAnnotation>& annotations, PdfCreateOptions& options,
                            const std::optional<std::u16string>& uri,
                            const std::optional<std::u16string>& contents, const PdfWriter::PageImage& image,
                            const std::optional<PdfPaintBox>& clip = std::nullopt);
// The block's link on the current page.
void AddImageLinkAnnotation(LayoutContext& context, const ImageBlock& block,
                            const PdfWriter::PageImage& image);

}  // namespace marlune::pdf
