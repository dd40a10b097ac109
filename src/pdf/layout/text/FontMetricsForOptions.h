#pragma once

#include <optional>

#include "core/fonts/OfficeOpenTypeMetrics.h"
#include "core/fonts/faces/PdfNamedFontFace.h"
#include "pdf/model/fonts/PdfStandardFont.h"
#include "pdf/model/options/PdfCreateOptions.h"
#include "pdf/model/text/PdfLineSpacing.h"

namespace marlune::pdf {

// Vertical metrics of the face text is written in: the named face's program
// when the options bind one, else the program bound to the standard slot,
// else the standard face's own metrics. Both in points and positive. The
// options and the named face may be null.
double GetAscenderForOptions(PdfStandardFont font, PdfCreateOptions* options, double size,
                             const core::fonts::PdfNamedFontFace* namedFace = nullptr);
double GetDescenderForOptions(PdfStandardFont font, PdfCreateOptions* options, double size,
                              const core::fonts::PdfNamedFontFace* namedFace = nullptr);

// The embedded program's line metrics (fractions of the em), the named
// program first; none without options or without a program that has them.
std::optional<core::fonts::OfficeOpenTypeLineMetrics> ResolveFontLineMetrics(
    PdfStandardFont font, PdfCreateOptions* options, const core::fonts::PdfNamedFontFace* namedFace);

// The vertical shift that a font line alignment other than Baseline gives
// text of the face at the size, from its line metrics in whole device
// pixels (the face's ascender and descender when the program has no line
// metrics); 0 without a rule or with Baseline alignment.
double ResolveFontLineAlignmentRise(PdfStandardFont font, PdfCreateOptions* options,
                                    const PdfLineSpacing* lineSpacing, double size,
                                    const core::fonts::PdfNamedFontFace* namedFace);

}  // namespace marlune::pdf
