/*
 * Builds a line's justification policy from a paragraph style and gives policies a hash and a text
 * form. The style rules themselves sit in JustificationPolicyOf, to which FromStyle hands its
 * arguments unchanged.
 */
#include "pdf/layout/lines/RichLineJustificationPolicy.h"

#include "core/text/RecordText.h"
#include "pdf/layout/lines/JustificationPolicyOf.h"
#include "pdf/model/text/PdfParagraphStyle.h"

namespace marlune::pdf {

RichLineJustificationPolicy RichLineJustificationPolicy::FromStyle(const PdfParagraphStyle* style,
                                                                   bool isLastLine,
                                                                   bool hasHardBreak) noexcept {
  return JustificationPolicyOf(style, isLastLine, hasHardBreak);
}

std::int32_t RichLineJustificationPolicy::GetHashCode() const noexcept {
  // Each flag has its own bit, so different flag sets give different numbers: JustifyLastLine with
  // IsLastLine is 2 | 4 = 6. A new flag needs the next free bit, 32.
  const std::int32_t flags = (JustifyHardBreakLines ? 1 : 0) | (JustifyLastLine ? 2 : 0) |
                             (IsLastLine ? 4 : 0) | (HasHardBreak ? 8 : 0) | (UseWordSpacing ? 16 : 0);
  return core::CombineHash(static_cast<std::int32_t>(Mode), flags);
}

std::string RichLineJustificationPolicy::ToString() const {
  // A mode other than Distribute prints as InterWord, so a further mode would need its own name
  // here.
  return core::text::RecordText("RichLineJustificationPolicy")
      .Add("Mode", Mode == PdfJustificationMode::Distribute ? "Distribute" : "InterWord")
      .Add("JustifyHardBreakLines", JustifyHardBreakLines)
      .Add("JustifyLastLine", JustifyLastLine)
      .Add("IsLastLine", IsLastLine)
      .Add("HasHardBreak", HasHardBreak)
      .Add("UseWordSpacing", UseWordSpacing)
      .Finish();
}

}  // namespace marlune::pdf
