#pragma once

#include "pdf/model/blocks/PdfPanelStyle.h"
#include "pdf/model/text/PdfParagraphStyle.h"

namespace marlune::convert {

// The style of a paragraph inside a panel that carries its spacing: a copy
// without spacing before and with only the spacing after the panel's own
// does not give (none without a paragraph style; 0 after without a panel).
pdf::PdfParagraphStylePtr CreateNativePanelParagraphStyle(const pdf::PdfParagraphStylePtr& paragraph,
                                                          const pdf::PdfPanelStylePtr& panel);

}  // namespace marlune::convert
