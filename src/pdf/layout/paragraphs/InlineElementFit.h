#pragma once

#include <memory>

#include "pdf/layout/breaking/RichRunLineBreaker.h"
#include "pdf/model/forms/PdfInlineFormField.h"
#include "pdf/model/text/PdfInlineElement.h"

namespace marlune::pdf {

// Rules, boxes made from rules and form widgets drawn from a run (a check
// box's glyph) take the ascent, descent and line-alignment rise of text;
// other elements are measured by their own box. False for none.
bool UsesInlineRunTextMetrics(const PdfInlineElement* element) noexcept;

// The box a rule becomes on its line: the available width, at most the
// rule's maximum width; an empty box without the band when intrinsic
// measurement asks for no width or nothing is left.
std::shared_ptr<const PdfInlineBox> ResolveInlineRule(const std::shared_ptr<const PdfInlineRule>& rule,
                                                      RichRunMeasureMode mode, double availableWidth);

}  // namespace marlune::pdf
