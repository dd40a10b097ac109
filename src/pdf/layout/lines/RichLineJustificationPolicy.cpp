#include "pdf/layout/lines/RichLineJustificationPolicy.h"

#include "pdf/model/text/PdfParagraphStyle.h"

namespace marlune::pdf {

RichLineJustificationPolicy RichLineJustificationPolicy::FromStyle(const PdfParagraphStyle* style,
                                                                   bool isLastLine,
                                                                   bool hasHardBreak) noexcept {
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

}  // namespace marlune::pdf
