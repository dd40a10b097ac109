#pragma once

#include "pdf/layout/passes/LayoutContext.h"

namespace marlune::pdf {

// One pass over the blocks: places them on pages and hands the pages and
// the content store to the result. On any error the store the context
// owns is disposed before the error passes on.
PdfWriter::LayoutResult Layout(LayoutContext& context, const PdfBlockList& blocks);

}  // namespace marlune::pdf
