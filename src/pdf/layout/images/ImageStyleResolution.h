#pragma once

#include "pdf/model/ImageBlock.h"
#include "pdf/model/PdfCreateOptions.h"

namespace marlune::pdf {

// The block's own style, else the options' default image style, else the
// default style.
const PdfImageStyle& ResolveImageStyle(const ImageBlock& block, const PdfCreateOptions& options);

}  // namespace marlune::pdf
