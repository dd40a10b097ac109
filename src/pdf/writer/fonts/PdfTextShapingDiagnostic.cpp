/*
 * Holds one text shaping finding and turns it into a conversion warning on request. The
 * constructor derives the code point label and the character text from the scalar, which is not
 * itself kept. ToConversionWarning builds a new warning from the stored values and leaves the
 * object unchanged.
 */
#include "pdf/writer/fonts/PdfTextShapingDiagnostic.h"

#include "core/text/IsBlankUtf8.h"
#include "pdf/model/report/PdfLayoutDiagnostic.h"
#include "pdf/writer/fonts/PdfEmbeddedFontDiagnostics.h"

namespace marlune::pdf {

// The blank test on code is evaluated before the move in the same expression, so it sees the
// caller's text.
PdfTextShapingDiagnostic::PdfTextShapingDiagnostic(std::string source, bool fontHasPresentationForm,
                                                   std::string message, std::string code, std::string script,
                                                   char32_t scalar, std::int32_t index)
    : source_(std::move(source)),
      codePoint_(PdfEmbeddedFontDiagnostics::FormatCodePoint(scalar)),
      text_(PdfEmbeddedFontDiagnostics::CharacterText(scalar)),
      script_(std::move(script)),
      code_(core::text::IsBlankUtf8(code) ? std::string("unsupported-text-shaping") : std::move(code)),
      message_(std::move(message)),
      index_(index),
      fontHasPresentationForm_(fontHasPresentationForm) {}

PdfConversionWarning PdfTextShapingDiagnostic::ToConversionWarning(const std::string& reportSource) const {
  const PdfWarningDetails details{
      {"index", std::to_string(index_)}, {"codePoint", codePoint_}, {"text", text_}, {"script", script_}};
  // The source and message go into both the layout diagnostic and the warning, while reportSource
  // goes to the warning alone.
  PdfLayoutDiagnostic layout(PdfLayoutDiagnosticKind::SimplifiedContent, source_, message_);
  return PdfConversionWarning(reportSource, details, std::move(layout), PdfConversionWarningSeverity::Warning,
                              message_, source_, code_);
}

}  // namespace marlune::pdf
