/*
 * Tells which inline elements are measured like text, and turns a rule into a box of definite
 * width.
 */
#include "pdf/layout/paragraphs/InlineElementFit.h"

#include <algorithm>

namespace marlune::pdf {

bool UsesInlineRunTextMetrics(const PdfInlineElement* element) noexcept {
  if (dynamic_cast<const PdfInlineRule*>(element)) return true;
  if (const auto* box = dynamic_cast<const PdfInlineBox*>(element)) return box->SourceRule() != nullptr;
  if (const auto* widget = dynamic_cast<const PdfInlineFormWidget*>(element))
    return widget->SourceRun() != nullptr;
  return false;
}

std::shared_ptr<const PdfInlineBox> ResolveInlineRule(const std::shared_ptr<const PdfInlineRule>& rule,
                                                      RichRunMeasureMode mode, double availableWidth) {
  // The negated comparison also sends NaN to 0. With 300 available and a maximum of 120 the box is
  // 120 wide; in intrinsic mode it is 0.
  double width = mode == RichRunMeasureMode::Intrinsic || !(availableWidth >= 0) ? 0 : availableWidth;
  if (rule && rule->MaximumWidth()) width = std::min(width, rule->MaximumWidth()->ToPoints());
  return PdfInlineBox::FromRule(rule, width);
}

}  // namespace marlune::pdf
