#include "pdf/model/PdfContentBuilder.h"

#include "pdf/model/PdfBlocks.h"
#include "pdf/model/PdfDocument.h"

namespace marlune::pdf {

PdfContentBuilder& PdfContentBuilder::HR(const PdfHorizontalRuleStylePtr& style,
                                         std::optional<core::OfficeLength> thickness,
                                         std::optional<core::OfficeColor> color,
                                         std::optional<core::OfficeLength> spacingBefore,
                                         std::optional<core::OfficeLength> spacingAfter) {
  const PdfHorizontalRuleStylePtr rule =
      PdfDocument::CreateHorizontalRuleStyle(style, thickness, color, spacingBefore, spacingAfter);
  document_->AddBlock(std::make_shared<HorizontalRuleBlock>(rule));
  return *this;
}

}  // namespace marlune::pdf
