#pragma once

#include "pdf/layout/lines/RichLineJustificationPolicy.h"

namespace marlune::pdf {

// The policy of a line from a paragraph's or a heading's style, which name
// their justification settings alike; all settings zero and false without
// a style.
template <typename Style>
RichLineJustificationPolicy JustificationPolicyOf(const Style* style, bool isLastLine,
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
