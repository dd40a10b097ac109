#pragma once

#include <string>

#include "core/fonts/faces/PdfNamedFontFace.h"
#include "pdf/model/fonts/PdfStandardFont.h"

namespace marlune::pdf::PdfWriter {

// The resource a run's text is set in: the named face's own resource when
// there is one, else the standard face's (GetStandardFontResourceName).
std::string GetFontResourceName(PdfStandardFont face, PdfStandardFont defaultFace,
                                const core::fonts::PdfNamedFontFace* namedFace);

}  // namespace marlune::pdf::PdfWriter
