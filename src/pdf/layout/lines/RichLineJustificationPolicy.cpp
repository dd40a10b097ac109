#include "pdf/layout/lines/RichLineJustificationPolicy.h"

#include "pdf/model/text/PdfHeadingStyle.h"
#include "pdf/model/text/PdfParagraphStyle.h"

namespace marlune::pdf {

namespace {

// Paragraph and heading styles name their justification settings alike.
template <typename Style>
RichLineJustificationPolicy PolicyOf(const Style* style, bool isLastLine, bool hasHardBreak) noexcept {
  RichLineJustificationPolicy policy;
  policy.IsLastLine = isLastLine;
  policy.HasHardBreak = hasHardBreak;
  if (!style) return policy;
  policy.Mode = style->JustificationMode();
  policy.JustifyHardBreakLines = style->JustifyLinesEndingInLineBreak();
  policy.JustifyLastLine = style->JustifyLastLine();
  policy.UseWordSpacing = style->UseWordJustificationSpacing();
  return policy;
}

}  // namespace

RichLineJustificationPolicy RichLineJustificationPolicy::FromStyle(const PdfParagraphStyle* style,
                                                                   bool isLastLine,
                                                                   bool hasHardBreak) noexcept {
  return PolicyOf(style, isLastLine, hasHardBreak);
}

RichLineJustificationPolicy RichLineJustificationPolicy::FromHeadingStyle(const PdfHeadingStyle* style,
                                                                          bool isLastLine,
                                                                          bool hasHardBreak) noexcept {
  return PolicyOf(style, isLastLine, hasHardBreak);
}

std::int32_t RichLineJustificationPolicy::GetHashCode() const noexcept {
  const std::int32_t flags = (JustifyHardBreakLines ? 1 : 0) | (JustifyLastLine ? 2 : 0) |
                             (IsLastLine ? 4 : 0) | (HasHardBreak ? 8 : 0) | (UseWordSpacing ? 16 : 0);
  return core::CombineHash(static_cast<std::int32_t>(Mode), flags);
}

}  // namespace marlune::pdf
