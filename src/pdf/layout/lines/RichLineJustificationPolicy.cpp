#include "pdf/layout/lines/RichLineJustificationPolicy.h"

#include "pdf/layout/lines/JustificationPolicyOf.h"
#include "pdf/model/text/PdfParagraphStyle.h"

namespace marlune::pdf {

RichLineJustificationPolicy RichLineJustificationPolicy::FromStyle(const PdfParagraphStyle* style,
                                                                   bool isLastLine,
                                                                   bool hasHardBreak) noexcept {
  return JustificationPolicyOf(style, isLastLine, hasHardBreak);
}

std::int32_t RichLineJustificationPolicy::GetHashCode() const noexcept {
  const std::int32_t flags = (JustifyHardBreakLines ? 1 : 0) | (JustifyLastLine ? 2 : 0) |
                             (IsLastLine ? 4 : 0) | (HasHardBreak ? 8 : 0) | (UseWordSpacing ? 16 : 0);
  return core::CombineHash(static_cast<std::int32_t>(Mode), flags);
}

}  // namespace marlune::pdf
