#pragma once

#include <optional>

#include "core/office/OfficeColor.h"
#include "core/office/OfficeLength.h"
#include "pdf/model/PdfHorizontalRuleStyle.h"

namespace marlune::pdf {

class PdfDocument;

// Adds body blocks to the document through its current sink. The block
// factories arrive with the blocks they build.
class PdfContentBuilder {
 public:
  explicit PdfContentBuilder(PdfDocument* document) : document_(document) {}
  PdfDocument& Document() const noexcept { return *document_; }

  // A horizontal rule whose style is CreateHorizontalRuleStyle of the five
  // values (none when nothing is given); the block keeps its own copy.
  PdfContentBuilder& HR(const PdfHorizontalRuleStylePtr& style = nullptr,
                        std::optional<core::OfficeLength> thickness = {},
                        std::optional<core::OfficeColor> color = {},
                        std::optional<core::OfficeLength> spacingBefore = {},
                        std::optional<core::OfficeLength> spacingAfter = {});

 private:
  PdfDocument* document_;
};

}  // namespace marlune::pdf
