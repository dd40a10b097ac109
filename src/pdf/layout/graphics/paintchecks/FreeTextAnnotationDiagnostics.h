#pragma once

#include <vector>

#include "pdf/layout/forms/FreeTextAnnotation.h"
#include "pdf/layout/lines/RichLine.h"
#include "pdf/layout/passes/LayoutContext.h"
#include "pdf/model/options/PdfCreateOptions.h"

namespace marlune::pdf {

// What the free-text annotations of the current page cannot show as
// composed: the text is wrapped in each annotation's
// inner box; a line the appearance admits and can write is checked for
// paint cut by the annotation's rectangle or the page, under the label
// "PdfFreeTextAnnotation[index]"; a non-blank line beyond the admitted ones
// records "free-text-annotation-content-omitted" once per annotation.
// Nothing without a report.
void ReportFreeTextAnnotationDiagnostics(LayoutContext& context,
                                         const std::vector<PdfWriter::FreeTextAnnotation>& annotations);

// Whether every segment's leading space and text can be written in its
// standard face: by the face's embedded program when the options hold one,
// else in WinAnsi.
bool CanEncodeFreeTextAppearanceLine(const RichLine& line, PdfCreateOptions& options);

}  // namespace marlune::pdf
