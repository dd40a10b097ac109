#pragma once

#include "pdf/model/images/ImageBlock.h"
#include "pdf/model/options/PdfCreateOptions.h"

namespace marlune::pdf {

// The block's own style, else the options' default image style, else the
// default style.
const PdfImageStyle& ResolveImageStyle(const ImageBlock& block, const PdfCreateOptions& options);

}  // namespace marlune::pdf
