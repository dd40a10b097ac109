/*
 * Chooses by a null test on the named face; when there is one, the two standard face arguments are
 * neither used nor checked.
 */
#include "pdf/writer/fonts/PdfFontResourceName.h"

#include "pdf/writer/fonts/PdfWriteFonts.h"

namespace marlune::pdf::PdfWriter {

std::string GetFontResourceName(PdfStandardFont face, PdfStandardFont defaultFace,
                                const core::fonts::PdfNamedFontFace* namedFace) {
  return namedFace ? namedFace->ResourceName() : GetStandardFontResourceName(face, defaultFace);
}

}  // namespace marlune::pdf::PdfWriter
