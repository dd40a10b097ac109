#pragma once

#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "pdf/model/report/PdfConversionWarning.h"
#include "pdf/model/report/PdfLayoutDiagnostic.h"

namespace marlune::core::fonts {
class PdfOpenTypeCffFontProgram;
struct PdfOpenTypeCffCompactFontFile;
}  // namespace marlune::core::fonts

namespace marlune::pdf {

// Why a registered font could not be embedded, or what embedding it costs.
// The source is the font's key ("embedded-font:Helvetica",
// "named-font:ARIAL|10").
struct PdfFontEmbeddingDiagnostic {
  std::string Source;
  std::string FontName;
  std::string Format;
  std::string Code = "unsupported-embedded-font";
  std::string Message;
  PdfWarningDetails Details;
  PdfConversionWarningSeverity Severity = PdfConversionWarningSeverity::Error;
  PdfLayoutDiagnosticKind Kind = PdfLayoutDiagnosticKind::SkippedContent;

  // Details fontName and format first, then the diagnostic's own.
  PdfConversionWarning ToConversionWarning(const std::string& reportSource) const;
};

namespace PdfFontDiagnostics {

// The reason the bytes cannot be embedded, from their scaler type and a
// parse; empty when they parse. Missing bytes raise ArgumentNullError
// "fontData"; errors that are not font-program errors pass through.
std::vector<PdfFontEmbeddingDiagnostic> AnalyzeEmbeddedFontFailure(
    const std::shared_ptr<const std::string>& fontData, const std::string& fontKey,
    const std::exception* error, const std::string& fontName);

// What embedding an OpenType/CFF font costs when its plan kept every glyph
// program: one warning with the plan's sizes and tables; empty for a real
// subset.
std::vector<PdfFontEmbeddingDiagnostic> AnalyzeOpenTypeCffCompactEmbedding(
    const core::fonts::PdfOpenTypeCffFontProgram& font, const std::string& fontKey,
    const core::fonts::PdfOpenTypeCffCompactFontFile& plan);

// Not-supported, argument, arithmetic, format, index and invalid-operation
// errors; never the font input limit's invalid-data error.
bool IsFontProgramException(const std::exception& error) noexcept;

}  // namespace PdfFontDiagnostics
}  // namespace marlune::pdf
