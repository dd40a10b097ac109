#pragma once

#include "pdf/layout/passes/LayoutContext.h"
#include "pdf/writer/images/PageImage.h"

namespace marlune::pdf {

// On tagged output, a picture that opens marked content of its own, is no
// background decoration and has alternative text is a figure of the
// structure, registered under the current structure parent for the key;
// its drawing then carries the figure's marked-content id. Nothing while
// untagged.
void RegisterImageFigure(LayoutContext& context, PdfWriter::PageImage& image, const void* key);

}  // namespace marlune::pdf
