/*
 * Stores the facts about one form field, turning a missing name into an empty string and refusing
 * to construct with a widget count below one.
 */
#include "pdf/model/report/PdfGeneratedFormAccessibilityEvidence.h"

#include "core/Errors.h"

namespace marlune::pdf {

PdfGeneratedFormAccessibilityEvidence::PdfGeneratedFormAccessibilityEvidence(
    const std::optional<std::u16string>& fieldName, bool hasToolTip, std::int32_t widgetCount)
    : fieldName_(fieldName.value_or(std::u16string())), hasToolTip_(hasToolTip), widgetCount_(widgetCount) {
  if (widgetCount <= 0)
    throw core::ArgumentOutOfRangeError("widgetCount", "PDF form evidence widget count must be positive.");
}

}  // namespace marlune::pdf
