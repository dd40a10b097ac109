#pragma once

#include <memory>

#include "pdf/layout/passes/LayoutContext.h"
#include "pdf/model/options/PdfCreateOptions.h"

namespace marlune::pdf {

// The options the paint checks measure and encode text with: a
// text-measurement snapshot of the layout's options, which never reports
// and leaves the document's fonts untouched. Made once and kept while the
// layout's options are the same object measuring with the same fonts.
const std::shared_ptr<PdfCreateOptions>& DiagnosticTextOptions(LayoutContext& context);

}  // namespace marlune::pdf
